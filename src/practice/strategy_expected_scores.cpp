#include "practice/strategy_expected_scores.h"

#include <algorithm>
#include <memory>
#include <new>

#include "practice/board_rings.h"
#include "strategy/expected_score_map.h"
#include "strategy/target.h"

StrategyExpectedScores::StrategyExpectedScores(bool regulation) : regulationBoard(regulation) {}
StrategyExpectedScores::~StrategyExpectedScores() = default;

Status StrategyExpectedScores::fill(const ScatterEstimate& error, const int rims[6],
                                    ExpectedScoreGrid& grid)
{
    if (grid.w <= 0 || grid.w != grid.h ||
        grid.values.size() != static_cast<std::size_t>(grid.w) * grid.h)
        return Failure{"the expected scores are worked out on a square of the board's pixels"};
    if (!error.positiveDefinite())
        return Failure{"the practice darts do not spread enough for expected scores"};
    if (!map || mapSize != grid.w || !std::equal(rims, rims + 6, mapRims)) {
        // The map's transform is the large part: a board too big for the memory left is
        // told, not the end of the game.
        map.reset();
        try {
            map = std::make_unique<ExpectedScoreMap>(
                regulationBoard ? ScoreGrid::regulationOnBoard(grid.w, rims[5] / 100.0)
                                : ScoreGrid::fromRims(grid.w, rims));
        } catch (const std::bad_alloc&) {
            return Failure{"not enough memory to work out the expected scores"};
        }
        mapSize = grid.w;
        std::copy(rims, rims + 6, mapRims);
    }
    map->compute(Covariance{error.covXX(), error.covXY(), error.covYY()},
                 Point2{error.biasX(), error.biasY()});

    // The map's cells are the grid's, one for one: cell i is the board pixel i.
    const std::vector<float>& values = map->values();
    if (values.size() != grid.values.size())
        return Failure{"the expected scores came out of another size than the board"};
    std::copy(values.begin(), values.end(), grid.values.begin());
    const AimValue best = map->best();
    grid.bestX = static_cast<float>(best.point.x);
    grid.bestY = static_cast<float>(best.point.y);
    grid.bestValue = static_cast<float>(best.value);
    const BoardRings rings =
        regulationBoard ? BoardRings::regulationOver(rims) : BoardRings::game(rims);
    grid.t20Value = static_cast<float>(map->valueAt(rings.centre(Target{Ring::Triple, 20})));
    grid.bullValue = static_cast<float>(map->valueAt(Point2{0.0, 0.0}));
    // The best cell can fall a hair short of the interpolated treble 20 when the error was
    // worked out on a coarser grid; the aim shown is then the treble's middle itself.
    if (grid.t20Value > grid.bestValue) {
        const Point2 t20 = rings.centre(Target{Ring::Triple, 20});
        grid.bestX = static_cast<float>(t20.x);
        grid.bestY = static_cast<float>(t20.y);
        grid.bestValue = grid.t20Value;
    }
    return Status();
}
