#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/game.h"
#include "bench_support.h"
#include "settings/settings.h"
#include "support/game_seam.h"

namespace fs = std::filesystem;

namespace {

// The generated pictures and fonts: TARVELIN_ASSETS, else the build tree's assets folder
// beside the benchmark's own folder. Empty when neither exists, and the game then draws
// its substitutes (the label says so, as those figures are not the real frame's).
fs::path assetDir()
{
    if (const char* env = std::getenv("TARVELIN_ASSETS"))
        return fs::is_directory(env) ? fs::path(env) : fs::path();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const fs::path dir = exe.parent_path().parent_path() / "assets";
    return fs::is_regular_file(dir / "pad.tga", ec) ? dir : fs::path();
}

// A working directory of its own with a copy of the assets and no settings file, made once.
const fs::path& sceneDir()
{
    // A plain array, still there when the removal runs at exit after the statics are gone.
    static char name[] = "/tmp/tarvelin-frame-bench-XXXXXX";
    static const fs::path made = [] {
        if (!mkdtemp(name))
            std::abort();
        const fs::path dir = name;
        const fs::path from = assetDir();
        if (!from.empty())
            for (const auto& entry : fs::directory_iterator(from))
                fs::copy_file(entry.path(), dir / entry.path().filename());
        std::atexit([] { fs::remove_all(name); });
        return dir;
    }();
    return made;
}

bool realAssets()
{
    return fs::exists(sceneDir() / "pad.tga");
}

// A game as start-up leaves it for this screen size, the first player to throw, the
// pointer over the pad. Scene files are read from the scene directory only while it is
// built, so the other benchmarks keep their working directory.
std::unique_ptr<Game> makeGame(int width, int height, bool menuShown)
{
    useBenchScreen(width, height);
    const fs::path previous = fs::current_path();
    fs::current_path(sceneDir());
    Settings settings;
    loadSettings("darts.ini", settings);
    auto game = std::make_unique<Game>();
    game->useSettings(settings);
    const bool built = game->makeBackBuffer() && !game->initScene().isError();
    fs::current_path(previous);
    if (!built)
        return nullptr;
    game->begin();
    if (menuShown)
        game->showMenu();
    else
        game->hideMenu();
    mouse_x = SCREEN_H + (SCREEN_W - SCREEN_H) / 2;
    mouse_y = game->handLayout().padY + game->handLayout().padSize / 2;
    mouse_b = 0;
    return game;
}

// With `dartMoving`, a dart in hand moves under the menu's panel every frame, so the
// scene beneath the panel is never the same twice.
void frame(benchmark::State& state, bool menuShown, bool dartMoving = false)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::unique_ptr<Game> game = makeGame(width, height, menuShown);
    if (!game) {
        state.SkipWithError("the scene did not build");
        return;
    }
    if (dartMoving) {
        GameSeam(*game).turn().takeDart(4);
        mouse_y = game->mainMenu().top + game->mainMenu().height / 2;
    }
    int step = 0;
    for (auto _ : state) {
        if (dartMoving)
            game->carryDart(PointerInput{game->mainMenu().left + 20 + step++ % 100, mouse_y, 0});
        game->draw();
        benchmark::DoNotOptimize(game->backBuffer()->line[0]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(width) * height * 4);
    state.SetLabel(realAssets() ? "generated assets" : "substitutes (no assets found)");
}

void BM_FrameMenuHidden(benchmark::State& state)
{
    frame(state, false);
}

void BM_FrameMenuShown(benchmark::State& state)
{
    frame(state, true);
}

void BM_FrameMenuShownDartMoving(benchmark::State& state)
{
    frame(state, true, true);
}

// The floor: copying as many bytes as a 32-bit back buffer of the size holds.
void BM_FrameFloorMemcpy(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrameFloorMemcpy)->Apply(sizes);
BENCHMARK(BM_FrameMenuHidden)->Apply(sizes);
BENCHMARK(BM_FrameMenuShown)->Apply(sizes);
BENCHMARK(BM_FrameMenuShownDartMoving)->Apply(sizes);

}  // namespace
