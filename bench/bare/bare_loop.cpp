// The yardstick the game's costs are measured against: a bare program on the same library
// that starts up as the game does, minus its checks and fallbacks, and then shows the same
// scene in play (board, pad, score display, holder, three darts, pointer) in the classic
// fixed-rate loop: every tick worked off, a whole frame composed and copied after it, and a
// 1 ms rest in between. A reference, not a game: nothing moves, nothing is thrown.
//   tarvelin_bare_loop W H    (run in a folder holding the game's assets)
// scripts/measure-cpu.sh and scripts/measure-start.sh run it beside the game.
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "board/board.h"
#include "scene/holder_layout.h"
#include "scene/pad.h"

namespace {

volatile int ticks = 0;
volatile int closeClicked = 0;

void onTick()
{
    ++ticks;
}
END_OF_FUNCTION(onTick)

void onClose()
{
    closeClicked = 1;
}
END_OF_FUNCTION(onClose)

// Three digits of the score display's glyph strip, as the game writes each number.
void drawNumber(BITMAP* target, BITMAP* digits, int n, int x, int y)
{
    const int g = digits->w / 10;
    const int shown[3] = {n / 100, (n / 10) % 10, n % 10};
    for (int i = 0; i < 3; ++i)
        masked_blit(digits, target, shown[i] * g, 0, x + i * (g + 1), y, g, digits->h);
}

}  // namespace

int main(int argc, char** argv)
{
    const int w = argc > 2 ? std::atoi(argv[1]) : 640;
    const int h = argc > 2 ? std::atoi(argv[2]) : 480;
    const bool idle = argc > 3 && std::strcmp(argv[3], "idle") == 0;

    // Start-up in the game's order, each step taken as it comes.
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return 1;
    install_keyboard();
    install_timer();
    install_mouse();
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_window_title("Bare loop");
    LOCK_FUNCTION(onClose);
    LOCK_VARIABLE(closeClicked);
    set_close_button_callback(onClose);
    set_color_depth(32);  // the game's default depth
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0)
        return 1;
    BITMAP* buffer = create_bitmap(SCREEN_W, SCREEN_H);
    LOCK_FUNCTION(onTick);
    LOCK_VARIABLE(ticks);
    install_int_ex(onTick, BPS_TO_TIMER(50));

    DATAFILE* fonts = load_datafile("font.dat");
    set_palette(static_cast<RGB*>(fonts[2].dat));
    BITMAP* cursor = load_bitmap("cursor.tga", nullptr);
    // The scene's layout: the board fills the left square; the strip right of it holds the
    // score display at the top, the pad, and the holder with its darts at the bottom.
    // The board and the pad are the game's own, so that painting them is the same work: the
    // board drawn from its rims (the assets hold no board picture), the pad stretched once.
    const int strip = SCREEN_W - SCREEN_H;
    auto* board = new Board(SCREEN_H);
    auto* pad = new Pad(SCREEN_H, (5 * SCREEN_H - 3 * SCREEN_W) / 2, strip);
    BITMAP* dart = load_bitmap("dart.tga", nullptr);
    BITMAP* score = load_bitmap("score1.tga", nullptr);
    BITMAP* scoreLit = load_bitmap("score2.tga", nullptr);
    BITMAP* digits = load_bitmap("numbers.tga", nullptr);
    BITMAP* holder = load_bitmap("holder.tga", nullptr);
    DATAFILE* sounds = load_datafile("sounds.dat");

    const int holderY = SCREEN_H - holderAboveBottom(strip);
    const int dartY = SCREEN_H - dartRestAboveBottom(strip);
    // The game's darts turn by the rows they travel, and they first travel from the top.
    const int dartAngle = dartY % 256;
    const int cellW = score->w / 2;
    const int cellH = score->h / 4;

    int pointerX = 0;
    int pointerY = 0;
    bool quit = false;
    bool drawn = false;
    while (!quit) {
        bool ticked = false;
        while (ticks > 0) {
            // The update: nothing moves; only the input is read, as every tick does.
            pointerX = mouse_x;
            pointerY = mouse_y;
            // A tap shorter than a tick never shows in key[], so the key buffer is read.
            while (keypressed())
                quit = quit || (readkey() >> 8) == KEY_ESC;
            quit = quit || key[KEY_ESC] || closeClicked;
            --ticks;
            ticked = true;
        }
        if ((ticked && !idle) || !drawn) {
            clear_bitmap(buffer);
            board->draw(buffer);
            pad->draw(buffer);
            // The score display: player 1 lit, both scores, the points and the turn's total.
            blit(score, buffer, 0, 0, SCREEN_H, 0, score->w, score->h);
            blit(scoreLit, buffer, 0, 0, SCREEN_H, 0, cellW, cellH);
            blit(scoreLit, buffer, cellW / 2, 2 * cellH, SCREEN_H + cellW / 2, 2 * cellH, cellW / 2,
                 cellH);  // 501, the second game type
            const int numberY = cellH + 4;
            drawNumber(buffer, digits, 501, SCREEN_H + 6, numberY);
            drawNumber(buffer, digits, 0, SCREEN_H + cellW / 2 + 6, numberY);
            drawNumber(buffer, digits, 0, SCREEN_H + cellW + 6, numberY);
            drawNumber(buffer, digits, 501, SCREEN_H + 3 * cellW / 2 + 6, numberY);
            blit(holder, buffer, 0, 0, SCREEN_H, holderY, holder->w, holder->h);
            for (int i = 0; i < HOLDER_DARTS; ++i)
                pivot_sprite(buffer, dart, SCREEN_H + dartRestX(strip, i), dartY, dart->w / 2,
                             dart->h / 2, itofix(dartAngle));
            draw_sprite(buffer, cursor, pointerX, pointerY);
            blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            drawn = true;
        }
        rest(1);
    }

    remove_int(onTick);
    delete pad;
    delete board;
    for (BITMAP* b : {buffer, cursor, dart, score, scoreLit, digits, holder})
        destroy_bitmap(b);
    unload_datafile(sounds);
    unload_datafile(fonts);
    return 0;
}
END_OF_MAIN()
