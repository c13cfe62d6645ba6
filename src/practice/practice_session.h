#pragma once

#include <memory>
#include <vector>

#include "match/match_observer.h"
#include "practice/aim_map_picture.h"
#include "practice/aim_map_reading.h"
#include "practice/expected_score_grid.h"
#include "practice/expected_score_source.h"
#include "practice/practice_dart.h"
#include "practice/scatter_estimate.h"
#include "strategy/target.h"

// The darts a session keeps; more are still counted in the estimate.
const int PRACTICE_SESSION_CAPACITY = 4096;

// A practice session at one target: keeps the darts thrown at it, estimates the player's
// scatter from them (and from earlier practice darts handed in), and once there are enough
// darts, redraws the aim map at the end of each turn, never while a dart flies.
// Everything the map needs is made at construction, so a dart allocates nothing; a new map
// at the end of a turn allocates only its few words.
class PracticeSession : public MatchObserver {
public:
    // `mapSize` is the aim map's side in pixels (the board's); `source` may be null, and then
    // the session counts darts and estimates scatter but makes no map.
    PracticeSession(const Target& target, const int rims[6], int mapSize,
                    ExpectedScoreSource* source);

    // Earlier practice darts (for example from the history): they count toward the estimate
    // and the darts an aim map needs, but not as darts of this session.
    void addEarlierDarts(const PracticeDart* earlier, int count);

    void dartThrown(const DartEvent& dart) override;
    void dartTakenBack(int player) override;
    void turnEnded(int player) override;

    // Asks the source for a new map when the estimate is ready; true when a map is shown.
    bool refreshMap();

    const Target& target() const { return aimedAt; }
    float aimX() const { return aimPointX; }
    float aimY() const { return aimPointY; }
    const int* rims() const { return rimsInForce; }
    // Darts thrown in this session, all of them (also past the kept ones).
    int dartsThrown() const { return thrown; }
    // The kept darts of this session, at most PRACTICE_SESSION_CAPACITY.
    const std::vector<PracticeDart>& darts() const { return kept; }
    const ScatterEstimate& estimate() const { return scatter; }
    bool mapReady() const { return haveMap; }
    const ExpectedScoreGrid& grid() const { return scores; }
    // Null when the session makes no map: without a source, or without memory for it.
    const AimMapPicture* picture() const { return mapPicture.get(); }
    // What the map says in words and millimetres; with mapReady().
    const AimMapReading& reading() const { return said; }
    // Changes whenever a new map is made.
    int mapRevision() const { return mapDarts; }

private:
    Target aimedAt;
    int rimsInForce[6] = {0, 0, 0, 0, 0, 0};
    float aimPointX = 0.0f;
    float aimPointY = 0.0f;
    ExpectedScoreSource* scoreSource = nullptr;
    std::vector<PracticeDart> kept;
    int thrown = 0;
    ScatterEstimate scatter;
    // The estimate before each dart of the turn in play, and whether that dart was kept.
    ScatterEstimate scatterBefore[3];
    bool keptDart[3] = {false, false, false};
    int turnDarts = 0;
    ExpectedScoreGrid scores;
    std::unique_ptr<AimMapPicture> mapPicture;
    AimMapReading said;
    bool haveMap = false;
    int mapDarts = -1;  // the estimate's count when the map was last made
    char caption[64] = "";
};
