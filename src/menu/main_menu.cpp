#include "menu/main_menu.h"

#include <allegro.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "loading/fonts.h"
#include "rules/game_type.h"
#include "scene/panel.h"
#include "settings/settings.h"

namespace {

const int difficultyCount = 5;

int yesNoIndex(int flag)
{
    return flag == 1 ? 0 : 1;
}

// The menu is mostly shown over a still scene, and blending the same panel over the same
// pixels gives the same pixels. So the blend is kept together with the two inputs it was
// made from, and while both are unchanged it is copied rather than blended again. One
// menu at a time holds it (the game has one); it is made with the panel at start-up.
struct BlendedPanel {
    const MainMenu* owner = nullptr;
    BitmapPtr panelSeen;  // the panel as it was blended
    BitmapPtr under;      // the target's pixels it was blended over
    BitmapPtr result;
    bool filled = false;
};

BlendedPanel blended;

void dropBlendedPanel()
{
    blended = BlendedPanel();
}

void keepBlendedPanelFor(const MainMenu* menu, BITMAP* panel)
{
    dropBlendedPanel();
    const int depth = bitmap_color_depth(panel);
    blended.panelSeen.reset(create_bitmap_ex(depth, panel->w, panel->h));
    blended.under.reset(create_bitmap_ex(depth, panel->w, panel->h));
    blended.result.reset(create_bitmap_ex(depth, panel->w, panel->h));
    if (!blended.panelSeen || !blended.under || !blended.result) {
        dropBlendedPanel();
        return;
    }
    blended.owner = menu;
}

// Same pixels in the row of w pixels at (ax, ay) of a and at (0, by) of b (same depth).
bool sameRow(BITMAP* a, int ax, int ay, BITMAP* b, int by, int w)
{
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    return std::memcmp(a->line[ay] + static_cast<std::ptrdiff_t>(ax) * bytes, b->line[by],
                       static_cast<size_t>(w) * bytes) == 0;
}

// The kept blend serves a panel wholly inside the target's clipping rectangle, on a memory
// bitmap of the panel's depth (whose rows can be compared in place).
bool blendCanBeKept(const MainMenu* menu, BITMAP* target, BITMAP* panel, int left, int top)
{
    if (blended.owner != menu || !is_memory_bitmap(target) || !get_clip_state(target))
        return false;
    const int depth = bitmap_color_depth(panel);
    if (bitmap_color_depth(target) != depth || bitmap_color_depth(blended.result.get()) != depth ||
        blended.result->w != panel->w || blended.result->h != panel->h)
        return false;
    int cx0 = 0;
    int cy0 = 0;
    int cx1 = 0;
    int cy1 = 0;
    get_clip_rect(target, &cx0, &cy0, &cx1, &cy1);
    return left >= cx0 && top >= cy0 && left + panel->w - 1 <= cx1 && top + panel->h - 1 <= cy1;
}

void drawTranslucentPanel(const MainMenu* menu, BITMAP* target, BITMAP* panel, int left, int top)
{
    const int w = panel->w;
    const int h = panel->h;
    if (!blendCanBeKept(menu, target, panel, left, top)) {
        draw_trans_sprite(target, panel, left, top);
        return;
    }
    bool panelSame = blended.filled;
    for (int y = 0; panelSame && y < h; ++y)
        panelSame = sameRow(panel, 0, y, blended.panelSeen.get(), y, w);
    if (!panelSame) {
        blit(panel, blended.panelSeen.get(), 0, 0, 0, 0, w, h);
        blit(target, blended.under.get(), left, top, 0, 0, w, h);
        draw_trans_sprite(target, panel, left, top);
        blit(target, blended.result.get(), left, top, 0, 0, w, h);
        blended.filled = true;
        return;
    }

    // Each row blends on its own, so only the rows from the first to the last that changed
    // underneath (as under a dart moving in hand) are blended again, clipped to them.
    int first = 0;
    while (first < h && sameRow(target, left, top + first, blended.under.get(), first, w))
        ++first;
    int last = h - 1;
    while (last >= first && sameRow(target, left, top + last, blended.under.get(), last, w))
        --last;
    if (first <= last) {
        const int rows = last - first + 1;
        blit(target, blended.under.get(), left, top + first, 0, first, w, rows);
        int cx0 = 0;
        int cy0 = 0;
        int cx1 = 0;
        int cy1 = 0;
        get_clip_rect(target, &cx0, &cy0, &cx1, &cy1);
        set_clip_rect(target, cx0, top + first, cx1, top + last);
        draw_trans_sprite(target, panel, left, top);
        set_clip_rect(target, cx0, cy0, cx1, cy1);
        blit(target, blended.result.get(), left, top + first, 0, first, w, rows);
    }
    blit(blended.result.get(), target, 0, 0, left, top, w, first);
    blit(blended.result.get(), target, 0, last + 1, left, top + last + 1, w, h - 1 - last);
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
    if (blended.owner == this)
        dropBlendedPanel();
}

void MainMenu::build(const Settings& shown)
{
    tickRate = shown.fps;
    const int cx = SCREEN_W / 2;
    width = 15 * text_length(smallFont, "A");
    left = (SCREEN_W - width) / 2;
    const int step = text_height(smallFont) - 2;
    height = 7 * step + 16;
    top = (SCREEN_H - height) / 2;

    if (!panel) {
        panel.reset(create_bitmap(width, height));
        if (panel)
            clear_to_color(panel.get(), makecol(128, 128, 144));
    }
    if (panel)
        keepBlendedPanelFor(this, panel.get());

    // A hand-edited difficulty outside the five choices would index past the options.
    const int difficulty = std::clamp(shown.difficulty, 0, difficultyCount - 1);

    const std::vector<std::string> none;
    const std::vector<std::string> yesNo = {"yes", "no"};
    // Constructed one after another so the drift draws its random values in line order.
    MenuItem lines[] = {
        MenuItem(cx, top + 8 + EntryNewGame * step, "New game", none, 0, true, tickRate),
        MenuItem(cx, top + 8 + EntryGameType * step, "Game type", {"301", "501", "701", "901"},
                 gameTypeIndex(shown.maxPoints), false, tickRate),
        MenuItem(cx, top + 8 + EntryDoubleIn * step, "Double in", yesNo,
                 yesNoIndex(shown.doubleIn), false, tickRate),
        MenuItem(cx, top + 8 + EntryDoubleOut * step, "Double out", yesNo,
                 yesNoIndex(shown.doubleOut), false, tickRate),
        MenuItem(cx, top + 8 + EntryDifficulty * step, "Difficulty", {"1", "2", "3", "4", "5"},
                 difficulty, false, tickRate),
        MenuItem(cx, top + 8 + EntryResume * step, "Resume", none, 0, true, tickRate),
        MenuItem(cx, top + 8 + EntryExit * step, "Exit", none, 0, true, tickRate),
    };
    lines[EntryNewGame].highlighted = true;
    for (const MenuItem& line : lines)
        add(line);
}

void MainMenu::action()
{
    // The chosen rules leave the menu only as the command the game reads after the key.
    if (selected == EntryExit)
        quit = true;
}

MenuCommand MainMenu::command(const Settings& current) const
{
    MenuCommand command;
    command.settings = current;
    if (!closed)
        return command;
    switch (selected) {
    case EntryNewGame:
        command.kind = MenuCommand::Kind::NewGame;
        applyOptions(command.settings);
        break;
    case EntryExit:
        command.kind = MenuCommand::Kind::Exit;
        applyOptions(command.settings);
        break;
    default:
        command.kind = MenuCommand::Kind::Resume;
        break;
    }
    return command;
}

void MainMenu::applyOptions(Settings& into) const
{
    if (items.size() <= EntryDifficulty)
        return;
    into.maxPoints = GAME_TYPES[items[EntryGameType].current];
    into.doubleIn = items[EntryDoubleIn].current != 1 ? 1 : 0;
    into.doubleOut = items[EntryDoubleOut].current != 1 ? 1 : 0;
    into.difficulty = items[EntryDifficulty].current;
}

X01Rules MainMenu::shownRules(const Settings& current) const
{
    Settings shown = current;
    applyOptions(shown);
    return rulesOf(shown);
}

void MainMenu::draw(BITMAP* target)
{
    if (panel) {
        drawPanel(target, panel.get(), left, top, [this](BITMAP* t, BITMAP* p, int l, int tp) {
            drawTranslucentPanel(this, t, p, l, tp);
        });
    }
    Menu::draw(target);
}
