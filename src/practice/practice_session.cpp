#include "practice/practice_session.h"

#include <cstdio>
#include <utility>

PracticeSession::PracticeSession(const Target& target, const int rims[6], int mapSize,
                                 ExpectedScoreSource* source)
    : aimedAt(target),
      scoreSource(source)
{
    for (int i = 0; i < 6; ++i)
        rimsInForce[i] = rims[i];
    const Point2 aim = aimedAt.centre(rimsInForce);
    aimPointX = static_cast<float>(aim.x);
    aimPointY = static_cast<float>(aim.y);
    kept.reserve(PRACTICE_SESSION_CAPACITY);
    // Without a source there is never a map, so neither grid nor picture is made.
    if (!source || mapSize <= 0)
        return;
    Result<std::unique_ptr<AimMapPicture>> picture = AimMapPicture::make(mapSize);
    if (!picture.ok())
        return;
    mapPicture = std::move(picture).value();
    scores.resize(mapSize, mapSize);
}

void PracticeSession::addEarlierDarts(const PracticeDart* earlier, int count)
{
    for (int i = 0; i < count; ++i)
        scatter.add(earlier[i]);
}

void PracticeSession::dartThrown(const DartEvent& dart)
{
    PracticeDart d;
    d.x = dart.boardX;
    d.y = dart.boardY;
    d.aimX = aimPointX;
    d.aimY = aimPointY;
    if (turnDarts == 3) {
        // A turn whose end was not told: its oldest dart can no longer be taken back.
        for (int i = 0; i < 2; ++i) {
            scatterBefore[i] = scatterBefore[i + 1];
            keptDart[i] = keptDart[i + 1];
        }
        turnDarts = 2;
    }
    scatterBefore[turnDarts] = scatter;
    keptDart[turnDarts] = kept.size() < kept.capacity();
    ++turnDarts;
    ++thrown;
    scatter.add(d);
    if (kept.size() < kept.capacity())
        kept.push_back(d);
    // The map is shown in the pause after the third dart, which may come before the turn's
    // end is told (a dart can be taken back until the pause is over).
    if (dart.dart == DARTS_PER_TURN)
        refreshMap();
}

void PracticeSession::dartTakenBack(int player)
{
    (void)player;
    if (turnDarts == 0)
        return;
    --turnDarts;
    scatter = scatterBefore[turnDarts];
    if (keptDart[turnDarts] && !kept.empty())
        kept.pop_back();
    --thrown;
}

void PracticeSession::turnEnded(int player)
{
    (void)player;
    turnDarts = 0;
    refreshMap();
}

bool PracticeSession::refreshMap()
{
    if (!scoreSource || !mapPicture || !scatter.ready() || !scatter.positiveDefinite())
        return haveMap;
    if (haveMap && mapDarts == scatter.count())
        return true;
    if (!scoreSource->fill(scatter, rimsInForce, scores).ok())
        return haveMap = false;
    mapDarts = scatter.count();
    std::snprintf(caption, sizeof caption, "%s practice\n%d darts", aimedAt.label(),
                  scatter.count());
    const BoardRings rings = BoardRings::game(rimsInForce);
    AimMapMarks marks;
    marks.grouping = &scatter;
    mapPicture->render(scores, rings, caption, marks);
    said = AimMapReading::of(scatter, scores, rings);
    return haveMap = true;
}
