#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/game.h"
#include "loading/fonts.h"
#include "match/hud_text.h"
#include "platform/screen_output.h"
#include "scene/holder_layout.h"
#include "scene/panel.h"
#include "text/shown_name.h"

namespace {

const char* const continueText = "press any key to continue...";

int holderTop()
{
    return SCREEN_H - holderAboveBottom(SCREEN_W - SCREEN_H);
}

// [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct Box {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

const int MOST_COVERS = 3;

// The smallest box that holds every pixel of `area` left uncovered by the boxes in
// `covers`. Coverage only changes at the covers' top and bottom edges, so each band
// between two such edges is looked at once, along one row of it.
Box uncoveredBox(const Box& area, const Box* covers, int n)
{
    int edges[2 + 2 * MOST_COVERS] = {area.y0, area.y1};
    int edgeCount = 2;
    for (int i = 0; i < n; ++i) {
        edges[edgeCount++] = std::clamp(covers[i].y0, area.y0, area.y1);
        edges[edgeCount++] = std::clamp(covers[i].y1, area.y0, area.y1);
    }
    std::sort(edges, edges + edgeCount);

    Box box{area.x1, area.y1, area.x0, area.y0};
    for (int e = 0; e + 1 < edgeCount; ++e) {
        const int top = edges[e];
        const int bottom = edges[e + 1];
        if (top >= bottom)
            continue;
        Box across[MOST_COVERS];
        int m = 0;
        for (int i = 0; i < n; ++i)
            if (!covers[i].empty() && covers[i].y0 <= top && covers[i].y1 >= bottom)
                across[m++] = covers[i];

        // Step in from the left over the covers that touch to the first uncovered column,
        // and in from the right to the last one.
        int left = area.x0;
        for (bool moved = true; moved;) {
            moved = false;
            for (int i = 0; i < m; ++i)
                if (across[i].x0 <= left && across[i].x1 > left) {
                    left = across[i].x1;
                    moved = true;
                }
        }
        if (left >= area.x1)
            continue;  // the whole band is covered
        int right = area.x1;
        for (bool moved = true; moved;) {
            moved = false;
            for (int i = 0; i < m; ++i)
                if (across[i].x1 >= right && across[i].x0 < right) {
                    right = across[i].x0;
                    moved = true;
                }
        }

        box.x0 = std::min(box.x0, left);
        box.x1 = std::max(box.x1, right);
        box.y0 = std::min(box.y0, top);
        box.y1 = std::max(box.y1, bottom);
    }
    return box;
}

// Where a blit of `picture` (w x h asked) at (x, y) writes every pixel, whatever was there.
Box blitBox(BITMAP* picture, int x, int y, int w, int h)
{
    if (!picture)
        return Box{0, 0, 0, 0};
    return Box{x, y, x + std::min(w, picture->w), y + std::min(h, picture->h)};
}

// Clears only what the opaque pictures of the frame (board, pad, holder) leave uncovered:
// a pixel they cover is written by them whatever it held, and nothing drawn later reads
// it before they do, so the frame is the same as after a full clear, at a fraction of it.
void clearUncovered(BITMAP* buffer, const Board& board, const Pad& pad, BITMAP* holder)
{
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    get_clip_rect(buffer, &cx0, &cy0, &cx1, &cy1);
    if (!get_clip_state(buffer)) {
        clear_bitmap(buffer);
        return;
    }
    // Drawing reaches only the clipping rectangle, so only that needs clearing.
    const Box area{cx0, cy0, cx1 + 1, cy1 + 1};
    BITMAP* const boardPicture = board.bitmap.get();
    const Box covers[MOST_COVERS] = {
        blitBox(boardPicture, static_cast<int>(board.x), static_cast<int>(board.y),
                boardPicture ? boardPicture->w : 0, boardPicture ? boardPicture->h : 0),
        blitBox(pad.scaled.get(), static_cast<int>(pad.x), static_cast<int>(pad.y), pad.size,
                pad.size),
        blitBox(holder, SCREEN_H, holderTop(), holder ? holder->w : 0, holder ? holder->h : 0),
    };
    const Box box = uncoveredBox(area, covers, MOST_COVERS);
    if (box.empty())
        return;
    set_clip_rect(buffer, box.x0, box.y0, box.x1 - 1, box.y1 - 1);
    clear_bitmap(buffer);
    set_clip_rect(buffer, cx0, cy0, cx1, cy1);
}

// Which picture is in use, as a value of the frame's key.
long identity(const void* p)
{
    return static_cast<long>(reinterpret_cast<std::intptr_t>(p));
}

// Whatever pivot_sprite draws of the dart sprite spun about its centre at (x, y): within
// the distance of its farthest corner, and two pixels more for the rounding.
PresentBox dartBox(const Dart& dart)
{
    BITMAP* const sprite = dartSprite.get();
    if (!sprite)
        return PresentBox{};
    const int halfW = sprite->w - sprite->w / 2;
    const int halfH = sprite->h - sprite->h / 2;
    const double corner = std::sqrt(static_cast<double>(halfW * halfW + halfH * halfH));
    const int reach = static_cast<int>(std::ceil(corner)) + 2;
    return PresentBox{static_cast<int>(dart.x) - reach, static_cast<int>(dart.y) - reach,
                      2 * reach + 1, 2 * reach + 1};
}

// A menu line's text, centred as textout_centre_ex places it, with room around it for a
// glyph that reaches past the font's height (a loaded font only states its height).
PresentBox menuLineBox(const MenuItem& line)
{
    FONT* const f = line.highlighted ? bigFont : smallFont;
    const int length = text_length(f, line.text().c_str());
    const int height = text_height(f);
    const int margin = 2 + height / 2;
    const int left = static_cast<int>(line.x) - length / 2;
    return PresentBox{left - margin, static_cast<int>(line.y) - margin, length + 2 * margin,
                      height + 2 * margin};
}

}  // namespace

// The pointer the frame shows: the mouse for a person, else where the other source put it.
void Game::readPointer()
{
    // The setup page is the person's, whoever's turn it covers.
    const bool mouseShown = currentIsMouse() || (turn.menuShown() && page.shown());
    const PointerInput mouseNow = ticks->framePointer();
    pointerX = mouseShown ? mouseNow.x : handPointer.x;
    pointerY = mouseShown ? mouseNow.y : handPointer.y;
}

void Game::draw()
{
    readPointer();
    // The buffer now holds a frame that showFrame did not make: it starts afresh.
    shownKey.forget();
    compose();
}

FrameKey Game::frameKey() const
{
    FrameKey key;
    key.start();
    BITMAP* const target = buffer.get();
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    get_clip_rect(target, &cx0, &cy0, &cx1, &cy1);
    key.addScene(get_clip_state(target));
    key.addScene(cx0);
    key.addScene(cy0);
    key.addScene(cx1);
    key.addScene(cy1);

    key.addScene(board->revision());
    key.addScene(identity(board->bitmap.get()));
    key.addScene(static_cast<int>(board->x));
    key.addScene(static_cast<int>(board->y));
    key.addScene(identity(pad->scaled.get()));
    key.addScene(static_cast<int>(pad->x));
    key.addScene(static_cast<int>(pad->y));
    key.addScene(identity(holder.get()));
    key.addScene(identity(cursorSprite));
    key.addScene(identity(dartSprite.get()));

    // The score display.
    key.addScene(scoreBoard->complete());
    key.addScene(engine.currentPlayer());
    key.addScene(shownScore(0));
    key.addScene(shownScore(1));
    if (engine.scoringGame())
        key.addScene(engine.scoringGame()->revision());
    key.addScene(engine.points());
    key.addScene(engine.turnTotal());
    key.addScene(turn.pauseTicks() > 0);
    key.addScene(settings.maxPoints);
    key.addScene(settings.doubleIn);
    key.addScene(settings.doubleOut);

    const bool menuShown = turn.menuShown();
    const bool pageShown = menuShown && page.shown();
    key.addScene(menuShown);
    key.addScene(pageShown);
    if (pageShown)
        key.addScene(page.revision());
    if (menuShown && !pageShown) {
        key.addScene(menu.left);
        key.addScene(menu.top);
        key.addScene(identity(menu.panel.get()));
        key.addScene(static_cast<long>(menu.items.size()));
    }

    key.addScene(static_cast<long>(overlays.size()));
    if (!overlays.empty()) {
        const TurnView view = turnView();
        key.addScene(static_cast<long>(view.phase));
        key.addScene(static_cast<long>(view.playPhase));
        key.addScene(view.dartsLeft);
        key.addScene(view.turnStart);
        // The throw window's and the pause's counters run down every tick and no overlay
        // shows them: counted, they would make every such tick a whole frame.
        key.addScene(view.pauseTicks >= 0);
        key.addScene(view.fps);
        key.addScene(view.rules.maxPoints);
        key.addScene(view.rules.doubleIn);
        key.addScene(view.rules.doubleOut);
        for (const HudOverlay* overlay : overlays)
            key.addScene(overlay->revision());
    }

    const bool pointerShown = pointerDrawn();
    key.addSprite(pointerShown ? PresentBox{pointerX, pointerY, cursorSprite->w, cursorSprite->h}
                               : PresentBox{},
                  0);
    for (const Dart& dart : darts)
        key.addSprite(dartBox(dart), dart.angle);
    if (menuShown && !pageShown)
        for (const MenuItem& line : menu.items)
            key.addSprite(menuLineBox(line), (line.highlighted ? 1 : 0) + 2L * line.current);
    return key;
}

int Game::showFrame()
{
    readPointer();
    const FrameKey now = frameKey();
    BITMAP* const target = buffer.get();
    ChangedBoxes changed(target->w, target->h);
    if (now.sameScene(shownKey)) {
        now.addChangedSprites(shownKey, changed);
        if (changed.count() == 0)
            return 0;
        // Past a third of the frame, composing it whole and comparing costs less than boxes.
        if (changed.area() * 3 <= static_cast<long>(target->w) * target->h) {
            int cx0 = 0;
            int cy0 = 0;
            int cx1 = 0;
            int cy1 = 0;
            get_clip_rect(target, &cx0, &cy0, &cx1, &cy1);
            const int clipped = get_clip_state(target);
            // The draw steps all keep to the clipping rectangle, so each box comes out as
            // in the whole frame, and outside the boxes nothing has changed.
            for (int i = 0; i < changed.count(); ++i) {
                const PresentBox& box = changed.boxes()[i];
                set_clip_rect(target, box.x, box.y, box.x + box.w - 1, box.y + box.h - 1);
                if (clipped)
                    add_clip_rect(target, cx0, cy0, cx1, cy1);
                compose();
            }
            set_clip_rect(target, cx0, cy0, cx1, cy1);
            set_clip_state(target, clipped);
            acquire_screen();
            const int copied =
                presenter.presentBoxes(target, screen, changed.boxes(), changed.count());
            release_screen();
            sendScreenNow();
            shownKey = now;
            return copied;
        }
    }
    compose();
    const int copied = flip();
    shownKey = now;
    return copied;
}

void Game::compose()
{
    BITMAP* const target = buffer.get();
    clearUncovered(target, *board, *pad, holder.get());
    board->draw(target);
    pad->draw(target);
    if (!overlays.empty()) {
        const TurnView view = turnView();
        for (HudOverlay* overlay : overlays)
            overlay->drawOverBoard(target, view);
    }
    drawHud();
    if (!overlays.empty()) {
        arrangeHud();
        const TurnView view = turnView();
        for (size_t i = 0; i < overlays.size(); ++i) {
            const HudArea& place = hudLayout.place(static_cast<int>(i));
            if (place.h > 0)
                overlays[i]->drawHud(target, place, view);
        }
    }
    if (holder)
        blit(holder.get(), target, 0, 0, SCREEN_H, holderTop(), holder->w, holder->h);
    drawDarts();
    if (turn.menuShown() && page.shown())
        page.draw(target);
    else if (turn.menuShown())
        menu.draw(target);
    drawPointer();
}

void Game::drawHud()
{
    BITMAP* const target = buffer.get();
    if (scoreBoard->complete()) {
        if (x01Shown()) {
            scoreBoard->drawState(target, engine.currentPlayer(), shownScore(0), shownScore(1),
                                  engine.points(), engine.turnTotal());
        } else {
            // Played alone, player 2's window has no score to show.
            scoreBoard->drawScores(target, engine.currentPlayer(), shownScore(0),
                                   engine.scoringGame()->solo() ? ScoreBoard::NO_NUMBER
                                                                : shownScore(1),
                                   engine.points(), engine.turnTotal());
            // Cut to the band's width should a name be wider than the display.
            const std::string name = fitted(engine.scoringGame()->displayName(), smallFont,
                                            scoreBoard->normalImage->w - 4);
            scoreBoard->drawGameName(target, name.c_str(), smallFont);
        }
        return;
    }

    const int x0 = SCREEN_H + 12;
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    textprintf_ex(target, font, x0, 10, white, -1, "Player 1: %d", shownScore(0));
    if (!engine.scoringGame() || !engine.scoringGame()->solo())
        textprintf_ex(target, font, x0, 20, white, -1, "Player 2: %d", shownScore(1));
    circlefill(target, x0 - 6, engine.currentPlayer() == 0 ? 14 : 24, 2, makecol(0, 255, 0));
    textprintf_ex(target, font, x0 + 12, 34, yellow, -1, "points = %d", engine.points());
    textprintf_ex(target, font, x0 + 12, 48, yellow, -1, "total = %d", engine.turnTotal());
    if (turn.pauseTicks() > 0)
        textprintf_ex(target, font, x0 + 12, SCREEN_H - 30, white, -1, "%s",
                      turn.practice()    ? "Next turn..."
                      : engine.legOver() ? "Next leg..."
                                         : "Next player...");
}

void Game::drawDarts()
{
    for (Dart& dart : darts)
        dart.draw(buffer.get());
}

// The setup page is clicked with the pointer, whatever it covers; elsewhere in the menu
// there is none.
bool Game::pointerDrawn() const
{
    if (!cursorSprite)
        return false;
    if (turn.menuShown())
        return page.shown();
    return !turn.dartInHand();
}

// The dart in hand is the pointer while it is held; it is moved in the tick, not here.
// Another source's pointer is shown where that source put it in the last tick, so that the
// computer is seen reaching for the holder; the person's mouse is not shown meanwhile.
void Game::drawPointer()
{
    if (!pointerDrawn())
        return;
    draw_sprite(buffer.get(), cursorSprite, pointerX, pointerY);
}

HudScene Game::hudScene() const
{
    HudScene scene;
    scene.screenW = SCREEN_W;
    scene.screenH = SCREEN_H;
    const int strip = SCREEN_W - SCREEN_H;
    if (scoreBoard->complete()) {
        const int x = static_cast<int>(scoreBoard->x);
        const int y = static_cast<int>(scoreBoard->y);
        scene.scoreDisplay =
            HudBox{x, y, x + scoreBoard->normalImage->w, y + scoreBoard->shownHeight(x01Shown())};
    } else {
        // The text display's four lines; its pause line lies in the holder's room.
        scene.scoreDisplay = HudBox{SCREEN_H, 0, SCREEN_W, 60};
    }
    const int padX = static_cast<int>(pad->x);
    const int padY = static_cast<int>(pad->y);
    scene.pad = HudBox{padX, padY, padX + pad->size, padY + pad->size};
    if (holder)
        scene.holder = HudBox{SCREEN_H, holderTop(), SCREEN_H + holder->w, holderTop() + holder->h};
    const int dartReach = dartSprite ? std::max(dartSprite->w, dartSprite->h) : 0;
    scene.restDarts =
        HudBox{SCREEN_H, SCREEN_H - dartRestAboveBottom(strip) - dartReach, SCREEN_W, SCREEN_H};
    scene.result = resultPanel();
    return scene;
}

bool Game::x01Shown() const
{
    return !engine.scoringGame() || !engine.scoringGame()->displayName();
}

void Game::arrangeHud()
{
    const HudScene scene = hudScene();
    if (!hudLayout.current(scene, overlays, smallFont))
        hudLayout.arrange(scene, overlays, smallFont);
}

std::string Game::winnerLine(int player) const
{
    // A solo game's end is its result rather than a win over anyone.
    if (engine.scoringGame() && engine.scoringGame()->solo())
        return engine.scoringGame()->resultLine();
    if (player == 1 && options.computerLevel > 0)
        return "Computer, level " + std::to_string(options.computerLevel) + " wins";
    const std::string unnamed = "Player " + std::to_string(player + 1);
    const std::string& name = options.playerNames[player & 1];
    if (name.empty() || name == unnamed)
        return unnamed + " is the winner!";
    // As much of the name as the window holds beside " wins".
    const int room = SCREEN_W - 20 - text_length(bigFont, " wins");
    return fitted(ShownName::forWindow(name, ShownName::MOST_CHARACTERS), bigFont, room) + " wins";
}

HudBox Game::resultPanel() const
{
    const int tw = text_length(smallFont, continueText);
    const int hs = text_height(smallFont);
    int panelW = tw + 30;
    if (engine.scoringGame() && engine.scoringGame()->solo()) {
        // A solo game's result line may be wider than the winner's.
        panelW = std::max(tw, text_length(bigFont, engine.scoringGame()->resultLine())) + 30;
    } else {
        // A name may be wider than the described line; the panel grows to hold it, never
        // past the window.
        for (int p = 0; p < 2; ++p)
            panelW = std::max(panelW,
                              std::min(SCREEN_W, text_length(bigFont, winnerLine(p).c_str()) + 20));
    }
    const int panelH = 4 * hs + 20;
    const int left = (SCREEN_W - panelW) / 2;
    const int top = (SCREEN_H - panelH) / 2;
    return HudBox{left, top, left + panelW, top + panelH};
}

void Game::drawGameOverOverlay()
{
    // The overlay goes past the presenter, which must copy the whole next frame over it.
    presenter.invalidate();
    shownKey.forget();
    const int hs = text_height(smallFont);
    const int hb = text_height(bigFont);
    const HudBox box = resultPanel();
    const int panelW = box.x1 - box.x0;
    const int panelH = box.y1 - box.y0;
    const int left = box.x0;
    const int top = box.y0;

    // Without a panel the texts still tell who won.
    BITMAP* panel = create_bitmap(panelW, panelH);
    if (panel) {
        clear_to_color(panel, makecol(128, 128, 144));
        drawPanel(screen, panel, left, top);
        destroy_bitmap(panel);
    }

    const int cx = SCREEN_W / 2;
    textprintf_centre_ex(screen, bigFont, cx, top + 10, -1, -1, "Game Over!");
    const std::string winner = winnerLine(engine.currentPlayer());
    textout_centre_ex(screen, bigFont, winner.c_str(), cx, top + 10 + hb, -1, -1);
    textprintf_centre_ex(screen, smallFont, cx, top + 10 + hb + 2 * hs, -1, -1, "%s", continueText);

    if (!overlays.empty()) {
        arrangeHud();
        const TurnView view = turnView();
        for (size_t i = 0; i < overlays.size(); ++i) {
            const int at = static_cast<int>(i);
            if (hudLayout.resultParts(at) > 0)
                overlays[i]->drawGameOver(screen, hudLayout.resultPlaces(at),
                                          hudLayout.resultParts(at), view);
        }
    }
    sendScreenNow();
}
