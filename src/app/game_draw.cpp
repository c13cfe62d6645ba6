#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    // The buffer now holds a frame that showFrame did not make: it starts afresh.
    shownView = FrameView::none();
    compose(frameView());
}

ScoreShown Game::scoreShown() const
{
    const TurnView view = turnView();
    // What the score board draws is its own copy, so the view compares that very copy.
    const Settings& shown = scoreBoard->shownSettings();
    ScoreShown score;
    score.pictures = scoreBoard->complete();
    score.x01 = x01Shown();
    score.solo = engine.scoringGame() && engine.scoringGame()->solo();
    score.currentPlayer = view.currentPlayer;
    score.scores[0] = view.scores[0];
    score.scores[1] = view.scores[1];
    score.points = view.points;
    score.turnTotal = view.turnTotal;
    if (view.pauseTicks > 0)
        score.pauseLine = practising() ? ScoreShown::NEXT_TURN
                          : engine.legOver() ? ScoreShown::NEXT_LEG
                                       : ScoreShown::NEXT_PLAYER;
    score.maxPoints = shown.maxPoints;
    score.doubleIn = shown.doubleIn;
    score.doubleOut = shown.doubleOut;
    if (!score.x01)
        std::snprintf(score.gameName, sizeof score.gameName, "%s",
                      engine.scoringGame()->displayName());
    return score;
}

FrameView Game::frameView()
{
    readPointer();
    FrameView view;
    FrameScene& scene = view.scene;
    BITMAP* const target = buffer.get();
    scene.clipped = get_clip_state(target);
    get_clip_rect(target, &scene.clip[0], &scene.clip[1], &scene.clip[2], &scene.clip[3]);
    scene.boardPicture = board->bitmap.get();
    scene.boardRevision = board->revision();
    scene.boardX = static_cast<int>(board->x);
    scene.boardY = static_cast<int>(board->y);
    scene.padPicture = pad->scaled.get();
    scene.padX = static_cast<int>(pad->x);
    scene.padY = static_cast<int>(pad->y);
    scene.holderPicture = holder.get();
    scene.cursorPicture = cursorSprite;
    scene.dartPicture = dartSprite.get();
    scene.score = scoreShown();

    const bool menuShown = turn.menuShown();
    const bool pageShown = menuShown && page.shown();
    scene.menuShown = menuShown;
    scene.pageShown = pageShown;
    if (pageShown)
        scene.pageRevision = page.revision();
    if (menuShown && !pageShown) {
        scene.menuLeft = menu.left;
        scene.menuTop = menu.top;
        scene.menuPanel = menu.panel.get();
        scene.menuLines = static_cast<int>(menu.items.size());
        for (const MenuItem& line : menu.items) {
            if (view.lineCount == FrameView::MOST_LINES) {
                view.overflow = true;
                break;
            }
            FrameSprite& sprite = view.lines[view.lineCount++];
            sprite.box = menuLineBox(line);
            sprite.x = static_cast<int>(line.x);
            sprite.y = static_cast<int>(line.y);
            sprite.look = (line.highlighted ? 1 : 0) + 2L * line.current;
        }
    }

    if (!overlays.empty()) {
        const TurnView play = turnView();
        const int count = static_cast<int>(overlays.size());
        view.overflow = view.overflow || count > FrameScene::MOST_OVERLAYS;
        scene.overlayCount = std::min(count, FrameScene::MOST_OVERLAYS);
        for (int i = 0; i < scene.overlayCount; ++i)
            scene.overlays[i] = overlays[i]->shown(play);
    }

    if (pointerDrawn()) {
        view.pointer.box = PresentBox{pointerX, pointerY, cursorSprite->w, cursorSprite->h};
        view.pointer.x = pointerX;
        view.pointer.y = pointerY;
    }
    for (int i = 0; i < FrameView::MOST_DARTS; ++i) {
        FrameSprite& sprite = view.darts[i];
        sprite.box = dartBox(darts[i]);
        sprite.x = static_cast<int>(darts[i].x);
        sprite.y = static_cast<int>(darts[i].y);
        sprite.look = darts[i].angle;
    }
    if (!overlays.empty())
        placeOverlays(view);
    return view;
}

void Game::placeOverlays(FrameView& view)
{
    FrameScene& scene = view.scene;
    // The layout follows the scene and what the overlays' wants follow, all of which the
    // view holds: while the view is as last shown, so are the panels' places, and the
    // layout (which measures the result's lines) is not looked at again.
    if (shownView.valid() && shownView.scene.overlayCount == scene.overlayCount) {
        std::copy(shownView.scene.places, shownView.scene.places + scene.overlayCount,
                  scene.places);
        if (view.sameScene(shownView))
            return;
    }
    arrangeFor(view);
    for (int i = 0; i < scene.overlayCount; ++i)
        scene.places[i] = hudLayout.place(i);
}

void Game::arrangeFor(const FrameView& view)
{
    long wantKeys[FrameScene::MOST_OVERLAYS] = {};
    for (int i = 0; i < view.scene.overlayCount; ++i)
        wantKeys[i] = view.scene.overlays[i].wantKey();
    arrangeHud(view.overflow ? nullptr : wantKeys);
}

int Game::showFrame()
{
    const FrameView now = frameView();
    BITMAP* const target = buffer.get();
    ChangedBoxes changed(target->w, target->h);
    if (now.sameScene(shownView)) {
        now.addChangedSprites(shownView, changed);
        if (changed.count() == 0)
            return 0;
        // Past a third of the frame, composing it whole and comparing costs less than boxes.
        if (changed.area() * 3 <= static_cast<long>(target->w) * target->h) {
            const FrameScene& scene = now.scene;
            // The draw steps all keep to the clipping rectangle, so each box comes out as
            // in the whole frame, and outside the boxes nothing has changed.
            for (int i = 0; i < changed.count(); ++i) {
                const PresentBox& box = changed.boxes()[i];
                set_clip_rect(target, box.x, box.y, box.x + box.w - 1, box.y + box.h - 1);
                if (scene.clipped)
                    add_clip_rect(target, scene.clip[0], scene.clip[1], scene.clip[2],
                                  scene.clip[3]);
                compose(now);
            }
            set_clip_rect(target, scene.clip[0], scene.clip[1], scene.clip[2], scene.clip[3]);
            set_clip_state(target, scene.clipped);
            acquire_screen();
            const int copied =
                presenter.presentBoxes(target, screen, changed.boxes(), changed.count());
            release_screen();
            sendScreenNow();
            shownView = now;
            return copied;
        }
    }
    compose(now);
    const int copied = flip();
    shownView = now;
    return copied;
}

// Everything here is drawn from `view`; what else it reads (the pictures, the menu's and
// the page's lines) the view stands for.
void Game::compose(const FrameView& view)
{
    BITMAP* const target = buffer.get();
    const FrameScene& scene = view.scene;
    clearUncovered(target, *board, *pad, holder.get());
    board->draw(target);
    pad->draw(target);
    const int count = static_cast<int>(overlays.size());
    // Past the most a view holds, an overlay shows what it shows now; such a view is
    // never taken for another, so every frame of it is composed whole.
    auto shownBy = [&](int i) {
        return i < scene.overlayCount ? scene.overlays[i] : overlays[i]->shown(turnView());
    };
    for (int i = 0; i < count; ++i)
        overlays[i]->drawOverBoard(target, shownBy(i));
    drawScore(target, scene.score);
    for (int i = 0; i < count; ++i) {
        const HudArea& place = i < scene.overlayCount ? scene.places[i] : hudLayout.place(i);
        if (place.h > 0)
            overlays[i]->drawHud(target, place, shownBy(i));
    }
    if (holder)
        blit(holder.get(), target, 0, 0, SCREEN_H, holderTop(), holder->w, holder->h);
    for (const FrameSprite& sprite : view.darts) {
        Dart dart;
        dart.x = static_cast<float>(sprite.x);
        dart.y = static_cast<float>(sprite.y);
        dart.angle = static_cast<int>(sprite.look);
        dart.draw(target);
    }
    if (scene.pageShown)
        page.draw(target);
    else if (scene.menuShown)
        menu.draw(target);
    if (!view.pointer.box.w)
        return;
    draw_sprite(target, cursorSprite, view.pointer.x, view.pointer.y);
}

void Game::drawHud()
{
    drawScore(buffer.get(), scoreShown());
}

void Game::drawScore(BITMAP* target, const ScoreShown& score)
{
    if (score.pictures) {
        const int player = score.currentPlayer;
        const int* scores = score.scores;
        if (score.x01) {
            scoreBoard->drawState(target, player, scores[0], scores[1], score.points,
                                  score.turnTotal);
        } else {
            // Played alone, player 2's window has no score to show.
            scoreBoard->drawScores(target, player, scores[0],
                                   score.solo ? ScoreBoard::NO_NUMBER : scores[1], score.points,
                                   score.turnTotal);
            // Cut to the band's width should a name be wider than the display.
            const std::string name =
                fitted(score.gameName, smallFont, scoreBoard->normalImage->w - 4);
            scoreBoard->drawGameName(target, name.c_str(), smallFont);
        }
        return;
    }

    const int x0 = SCREEN_H + 12;
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    textprintf_ex(target, font, x0, 10, white, -1, "Player 1: %d", score.scores[0]);
    if (!score.solo)
        textprintf_ex(target, font, x0, 20, white, -1, "Player 2: %d", score.scores[1]);
    circlefill(target, x0 - 6, score.currentPlayer == 0 ? 14 : 24, 2, makecol(0, 255, 0));
    textprintf_ex(target, font, x0 + 12, 34, yellow, -1, "points = %d", score.points);
    textprintf_ex(target, font, x0 + 12, 48, yellow, -1, "total = %d", score.turnTotal);
    const char* const pauseLines[] = {"", "Next player...", "Next turn...", "Next leg..."};
    if (score.pauseLine != ScoreShown::NONE)
        textprintf_ex(target, font, x0 + 12, SCREEN_H - 30, white, -1, "%s",
                      pauseLines[score.pauseLine]);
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

void Game::arrangeHud(const long* wantKeys)
{
    const HudScene scene = hudScene();
    if (!hudLayout.current(scene, overlays, smallFont, wantKeys))
        hudLayout.arrange(scene, overlays, smallFont, wantKeys);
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
    shownView = FrameView::none();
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
        // Laid out as for the frame of the win beneath.
        arrangeFor(frameView());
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
