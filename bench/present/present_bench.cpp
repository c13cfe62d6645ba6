// A whole frame as the player gets it: composed and copied to a real window. Needs an X
// display; scripts/bench-present.sh starts an Xvfb of its own and runs this.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "support/game_seam.h"

namespace fs = std::filesystem;

namespace {

// How a frame reaches the screen: composed whole and copied whole (as the game first
// did), composed whole and compared with the last one to copy the changed rows, or
// composed and copied only where the state says something changed (as the game does now).
enum class Path { WholeCopy, WholeCompared, OnlyChanged };
// What moves between frames: nothing, the pointer over the board, the menu's lines.
enum class Scene { Still, Pointer, Menu };

const char* pathName(Path path)
{
    switch (path) {
    case Path::WholeCopy:
        return "WholeCopy";
    case Path::WholeCompared:
        return "WholeCompared";
    case Path::OnlyChanged:
        return "OnlyChanged";
    }
    return "";
}

const char* sceneName(Scene scene)
{
    switch (scene) {
    case Scene::Still:
        return "Still";
    case Scene::Pointer:
        return "Pointer";
    case Scene::Menu:
        return "Menu";
    }
    return "";
}

// One game per window size, made when the size is first asked for; the window is set to
// that size first. The scene's files come from TARVELIN_ASSETS.
Game* gameOfSize(int width, int height)
{
    static std::unique_ptr<Game> game;
    static int madeW = 0;
    static int madeH = 0;
    if (game && madeW == width && madeH == height)
        return game.get();
    game.reset();
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0) != 0)
        return nullptr;
    game = std::make_unique<Game>();
    if (!game->makeBackBuffer() || game->initScene().isError()) {
        game.reset();
        return nullptr;
    }
    game->begin();
    madeW = width;
    madeH = height;
    return game.get();
}

void presentedFrame(benchmark::State& state, Path path, Scene scene, int width, int height)
{
    Game* const game = gameOfSize(width, height);
    if (!game) {
        state.SkipWithError("no window of this size");
        return;
    }
    if (scene == Scene::Menu)
        game->showMenu();
    else
        game->hideMenu();
    mouse_x = SCREEN_H + 20;
    mouse_y = 40;
    game->draw();
    game->flip();
    game->showFrame();

    long presented = 0;
    int step = 0;
    for (auto _ : state) {
        if (scene == Scene::Pointer) {
            // A path over the board, as a hand moving the mouse gives one position a tick.
            mouse_x = 100 + (step * 7) % 300;
            mouse_y = 100 + (step * 3) % 200;
        } else if (scene == Scene::Menu) {
            GameSeam(*game).menu().update();
        }
        ++step;
        switch (path) {
        case Path::WholeCopy:
            game->draw();
            acquire_screen();
            blit(game->backBuffer(), screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            release_screen();
            ++presented;
            break;
        case Path::WholeCompared:
            game->draw();
            acquire_screen();
            presented +=
                GameSeam(*game).presenter().present(game->backBuffer(), screen) > 0 ? 1 : 0;
            release_screen();
            break;
        case Path::OnlyChanged:
            presented += game->showFrame() > 0 ? 1 : 0;
            break;
        }
    }
    // The share of frames that copied anything to the screen.
    state.counters["presented"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv)
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "the library did not start\n");
        return 1;
    }
    if (const char* assets = std::getenv("TARVELIN_ASSETS"))
        fs::current_path(assets);
    const int sizes[2][2] = {{640, 480}, {1920, 1080}};
    // Registered size by size, so the window changes size only once.
    for (const auto& size : sizes)
        for (Scene scene : {Scene::Still, Scene::Pointer, Scene::Menu})
            for (Path path : {Path::WholeCopy, Path::WholeCompared, Path::OnlyChanged}) {
                const std::string name = std::string("BM_PresentedFrame/") + sceneName(scene) +
                                         "/" + pathName(path) + "/" + std::to_string(size[0]) +
                                         "x" + std::to_string(size[1]);
                const int w = size[0];
                const int h = size[1];
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                    presentedFrame(state, path, scene, w, h);
                })->Unit(benchmark::kMicrosecond);
            }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
