/*
 * Draws a practice session in three places: the target's outline on the board, the same outline
 * shrunk onto the pad, and wrapped lines of text in the HUD. The constructor works the outline out
 * once as closed loops in board pixels, so drawing only scales and shifts it. shows() takes a
 * snapshot of the session as texts and a map revision, and the sizing and drawing methods work
 * from it. compose() wraps a snapshot's texts into lines and keeps them until the snapshot, the
 * width or the font changes.
 */
#include "practice/practice_overlay.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "match/hud_text.h"
#include "practice/practice_session.h"

namespace {

const double PI = 3.14159265358979323846;
const int ARC_STEPS = 12;  // per sector's arc: smooth at 1080 pixels, cheap at every size

}  // namespace

PracticeOverlay::PracticeOverlay(const PracticeSession& session, int boardSize, int padX, int padY,
                                 int padSize)
    : session(session),
      boardSize(boardSize),
      padX(padX),
      padY(padY),
      padSize(padSize)
{
    const int radius = boardSize >> 1;
    centre = static_cast<float>(radius);
    const Target& target = session.target();
    int inner = 0;
    int outer = 0;
    target.band(session.rims(), inner, outer);
    // centre doubles as the board's radius in pixels: on a 1080 pixel board it is 540, so a rim at
    // 50 percent lies 270 pixels out.
    const float rIn = static_cast<float>(inner) * centre * 0.01f;
    const float rOut = static_cast<float>(outer) * centre * 0.01f;

    // The bull is a disc, so its rim is enough; the outer bull is a ring and takes both loops, as
    // many as there are.
    if (target.ring == Ring::Bull || target.ring == Ring::OuterBull) {
        addCircle(loops[loopCount++], rOut);
        if (target.ring == Ring::OuterBull)
            addCircle(loops[loopCount++], rIn);
    } else {
        // The segment's edge: along the inner arc, out along one wire, back along the outer arc.
        Loop& loop = loops[loopCount++];
        const double middle = target.angleDegrees() * PI / 180.0;
        // A sector spans 18 degrees, so its wires lie 9 either side of the middle: at 261 and 279
        // for a middle of 270.
        const double half = 9.0 * PI / 180.0;
        for (int i = 0; i <= ARC_STEPS; ++i) {
            const double a = middle - half + 2.0 * half * i / ARC_STEPS;
            loop.points[loop.count++] = {centre + static_cast<float>(rIn * std::cos(a)),
                                         centre + static_cast<float>(rIn * std::sin(a))};
        }
        // Counting down starts the outer arc on the wire where the inner one ended; counting up
        // would cut across the segment.
        for (int i = ARC_STEPS; i >= 0; --i) {
            const double a = middle - half + 2.0 * half * i / ARC_STEPS;
            loop.points[loop.count++] = {centre + static_cast<float>(rOut * std::cos(a)),
                                         centre + static_cast<float>(rOut * std::sin(a))};
        }
    }
    aimPixelX = centre + session.aimX() * centre;
    aimPixelY = centre + session.aimY() * centre;
}

void PracticeOverlay::addCircle(Loop& loop, float radius)
{
    // The first point is not repeated at the end, because drawOutline joins the last one back to
    // it.
    const int steps = MOST_POINTS - 1;
    for (int i = 0; i < steps; ++i) {
        const double a = 2.0 * PI * i / steps;
        loop.points[loop.count++] = {centre + static_cast<float>(radius * std::cos(a)),
                                     centre + static_cast<float>(radius * std::sin(a))};
    }
}

int PracticeOverlay::outlineColour()
{
    return inkColour(Ink::Cyan);
}

bool PracticeOverlay::mapShown(const TurnView& view) const
{
    // A map asked for too early is not forgotten: mapAsked stays set and takes effect once there
    // is a map.
    if (!session.mapReady())
        return false;
    return mapAsked || view.phase == Phase::Pause;
}

void PracticeOverlay::drawOutline(BITMAP* target, float scale, int left, int top,
                                  int thickness) const
{
    const int colour = outlineColour();
    auto px = [&](float v) { return left + static_cast<int>(std::lround(v * scale)); };
    auto py = [&](float v) { return top + static_cast<int>(std::lround(v * scale)); };
    for (int t = 0; t < thickness; ++t) {
        // A thicker line is the same line again one pixel further out, right and down.
        for (int l = 0; l < loopCount; ++l) {
            const Loop& loop = loops[l];
            for (int i = 0; i < loop.count; ++i) {
                const Point& a = loop.points[i];
                const Point& b = loop.points[(i + 1) % loop.count];
                line(target, px(a.x) + t, py(a.y), px(b.x) + t, py(b.y), colour);
                line(target, px(a.x), py(a.y) + t, px(b.x), py(b.y) + t, colour);
            }
        }
        // The point aimed at, as a small cross.
        const int arm = thickness > 1 ? 5 : 2;
        const int x = px(aimPixelX);
        const int y = py(aimPixelY);
        hline(target, x - arm, y + t, x + arm, colour);
        vline(target, x + t, y - arm, y + arm, colour);
    }
}

void PracticeOverlay::drawShownOverBoard(BITMAP* target, const PracticeShown& shows)
{
    if (!target)
        return;
    // The map's picture is made once for the darts it counts: its revision stands for it.
    if (shows.mapRevision >= 0) {
        // shows() sets a revision only when mapReady() holds, and the session reports that only
        // after drawing into its picture, so picture() is not null here.
        BITMAP* const map = session.picture()->bitmap();
        blit(map, target, 0, 0, 0, 0, map->w, map->h);
    }
    drawOutline(target, 1.0f, 0, 0, boardSize >= 720 ? 3 : 2);
    // A 108 pixel pad for a 1080 pixel board gives a scale of 0.1. A board size of zero would
    // divide by zero, so the pad is then skipped.
    if (boardSize > 0)
        drawOutline(target, static_cast<float>(padSize) / static_cast<float>(boardSize), padX, padY,
                    1);
}

PracticeShown PracticeOverlay::shows(const TurnView& view) const
{
    PracticeShown now;
    if (mapShown(view))
        now.mapRevision = session.mapRevision();
    now.darts = session.dartsThrown();
    // Marks the next text's colour and hands out its buffer, without a bounds check: the longest
    // path below adds six texts, exactly MOST_TEXTS, so another line needs a larger array.
    auto add = [&](bool cyan) {
        now.cyan[now.texts] = cyan ? 1 : 0;
        return now.text[now.texts++];
    };
    const int size = PracticeShown::TEXT_CHARS;
    std::snprintf(add(true), size, "Practice: %s", session.target().label());
    std::snprintf(add(false), size, "Darts: %d", now.darts);
    const ScatterEstimate& estimate = session.estimate();
    // The estimate can be ready in the middle of a turn, before the session has made a map from
    // it; the count then reads "0 more darts".
    if (!estimate.ready() || !session.mapReady()) {
        const int needed = estimate.ready() ? 0 : estimate.dartsNeeded();
        std::snprintf(add(false), size, "%d more dart%s", needed, needed == 1 ? "" : "s");
        std::snprintf(add(false), size, "for your aim map");
        now.shortTexts = now.texts;
        return now;
    }
    const AimMapReading& reading = session.reading();
    std::snprintf(add(true), size, "Aim %s", reading.where.c_str());
    // The short form ends with where to aim; what it is worth and the spread follow.
    now.shortTexts = now.texts;
    // At 640 x 480 "T20: 107.2 a visit" is wider than the strip: wrapped, not cut.
    std::snprintf(add(false), size, "%.1f a visit", reading.bestVisit);
    std::snprintf(add(false), size, "T20: %.1f a visit", reading.t20Visit);
    std::snprintf(add(false), size, "Spread: %.0f mm", reading.spreadMm());
    return now;
}

long PracticeOverlay::wantKey(const PracticeShown& shows) const
{
    PracticeShown lines = shows;
    lines.mapRevision = -1;
    lines.darts = 0;
    // Index 1 is the dart count because shows() adds it second; if that order changes, this index
    // must follow.
    std::memset(lines.text[1], 0, sizeof lines.text[1]);  // "Darts: n"
    return HudOverlayOf<PracticeShown>::wantKey(lines);
}

void PracticeOverlay::compose(const PracticeShown& shows, int width, FONT* text)
{
    // Comparing raw bytes works because a snapshot starts out zeroed, the unused text included; a
    // field without an initial value could make equal snapshots differ.
    if (composed && composedWidth == width && composedFont == text &&
        std::memcmp(&composedFor, &shows, sizeof shows) == 0)
        return;
    composed = true;
    composedFor = shows;
    composedWidth = width;
    composedFont = text;
    lines.clear();
    shortCount = 0;
    for (int t = 0; t < shows.texts; ++t) {
        for (std::string& line : wrapWords(shows.text[t], text, width))
            lines.push_back({std::move(line), shows.cyan[t] != 0});
        // shortTexts counts texts, shortCount the lines they wrap into: three texts of 1, 1 and 2
        // lines make it 4.
        if (t + 1 == shows.shortTexts)
            shortCount = static_cast<int>(lines.size());
    }
}

HudWant PracticeOverlay::want(int width, FONT* text) const
{
    // Worded for the width asked about, not the one drawn at: a copy keeps this const.
    PracticeOverlay worded(*this);
    // A default view will do, since the view decides only whether the map covers the board, not
    // the texts.
    worded.compose(shows(TurnView()), width, text);
    const int pitch = hudLinePitch(text);
    HudWant w;
    w.rank = HudRank::GAME;
    // Room kept for the aim map's lines from the start, so that the panels below stay put
    // when the map comes: its aim in two lines, its worth in two and the spread.
    const int mapLines = 2 + 2 + 2 + 1;
    w.full = std::max(static_cast<int>(worded.lines.size()), mapLines) * pitch;
    w.least = std::max(worded.shortCount, 2 + 2) * pitch;
    return w;
}

void PracticeOverlay::drawShown(BITMAP* target, const HudArea& area, const PracticeShown& shows)
{
    if (!target)
        return;
    compose(shows, area.w, area.text);
    const int pitch = hudLinePitch(area.text);
    // Either everything fits or the short form is drawn: seven lines at a pitch of 20 need 140
    // pixels, so in an area 100 high, with a shortCount of 4, min(4, 5) leaves the first four.
    const int shown = static_cast<int>(lines.size()) * pitch <= area.h
                          ? static_cast<int>(lines.size())
                          : std::min(shortCount, area.h / std::max(1, pitch));
    const HudPen white = hudWhitePen(area.text);
    const HudPen cyan = hudPen(area.text, Ink::Cyan);
    for (int i = 0; i < shown; ++i) {
        const HudPen& pen = lines[i].cyan ? cyan : white;
        textout_ex(target, pen.font, lines[i].text.c_str(), area.x, area.y + i * pitch,
                   pen.colour, -1);
    }
}

