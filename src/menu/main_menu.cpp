#include "menu/main_menu.h"

#include <allegro.h>

#include <algorithm>

#include "app/fonts.h"
#include "settings/settings.h"

namespace {

const int gameTypes[] = {301, 501, 701, 901};
const int difficultyCount = 5;

int gameTypeIndex(int maxPoints)
{
    for (int i = 0; i < 4; ++i)
        if (gameTypes[i] == maxPoints)
            return i;
    return 0;
}

int yesNoIndex(int flag)
{
    return flag == 1 ? 0 : 1;
}

}  // namespace

// The line numbers are compared by reference too (in the tests' checks), so they need storage.
const int MainMenu::EntryNewGame;
const int MainMenu::EntryGameType;
const int MainMenu::EntryDoubleIn;
const int MainMenu::EntryDoubleOut;
const int MainMenu::EntryDifficulty;
const int MainMenu::EntryResume;
const int MainMenu::EntryExit;

MainMenu::~MainMenu()
{
    if (panel)
        destroy_bitmap(panel);
}

void MainMenu::build()
{
    const int cx = SCREEN_W / 2;
    width = 15 * text_length(smallFont, "A");
    left = (SCREEN_W - width) / 2;
    const int step = text_height(smallFont) - 2;
    height = 7 * step + 16;
    top = (SCREEN_H - height) / 2;

    if (!panel) {
        panel = create_bitmap(width, height);
        if (panel)
            clear_to_color(panel, makecol(128, 128, 144));
    }

    // A hand-edited difficulty outside the five choices would index past the options.
    const int difficulty = std::clamp(settings.difficulty, 0, difficultyCount - 1);

    const std::vector<std::string> none;
    const std::vector<std::string> yesNo = {"yes", "no"};
    // Constructed one after another so the drift draws its random values in line order.
    MenuItem lines[] = {
        MenuItem(cx, top + 8 + EntryNewGame * step, "New game", none, 0, true),
        MenuItem(cx, top + 8 + EntryGameType * step, "Game type", {"301", "501", "701", "901"},
                 gameTypeIndex(settings.maxPoints), false),
        MenuItem(cx, top + 8 + EntryDoubleIn * step, "Double in", yesNo,
                 yesNoIndex(settings.doubleIn), false),
        MenuItem(cx, top + 8 + EntryDoubleOut * step, "Double out", yesNo,
                 yesNoIndex(settings.doubleOut), false),
        MenuItem(cx, top + 8 + EntryDifficulty * step, "Difficulty", {"1", "2", "3", "4", "5"},
                 difficulty, false),
        MenuItem(cx, top + 8 + EntryResume * step, "Resume", none, 0, true),
        MenuItem(cx, top + 8 + EntryExit * step, "Exit", none, 0, true),
    };
    lines[EntryNewGame].highlighted = true;
    for (const MenuItem& line : lines)
        add(line);
}

void MainMenu::action()
{
    if (selected == EntryNewGame) {
        applyOptions();
    } else if (selected == EntryExit) {
        quit = true;
        applyOptions();
    }
}

void MainMenu::applyOptions()
{
    settings.maxPoints = gameTypes[items[EntryGameType].current];
    settings.doubleIn = items[EntryDoubleIn].current != 1 ? 1 : 0;
    settings.doubleOut = items[EntryDoubleOut].current != 1 ? 1 : 0;
    settings.difficulty = items[EntryDifficulty].current;
}

void MainMenu::draw(BITMAP* target)
{
    if (panel) {
        // Translucency in 256 colours needs a colour map the game never makes,
        // so there the panel is drawn opaque.
        if (bitmap_color_depth(target) == 8) {
            blit(panel, target, 0, 0, left, top, panel->w, panel->h);
        } else {
            set_trans_blender(0, 0, 0, 128);
            draw_trans_sprite(target, panel, left, top);
        }
    }
    Menu::draw(target);
}
