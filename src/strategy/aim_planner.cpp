#include "strategy/aim_planner.h"

#include <algorithm>
#include <cmath>

#include "strategy/checkout_planner.h"

namespace {

bool busts(int left, const Target& hit, bool doubleOut)
{
    if (left < 0)
        return true;
    return doubleOut && (left == 1 || (left == 0 && hit.ring != Ring::Double));
}

}  // namespace

AimPlanner::AimPlanner(const int rims[6], double sigma, int gridPixels)
    : sigma_(sigma),
      spread_(rims, Covariance::circular(sigma))
{
    for (int i = 0; i < 6; ++i)
        rims_[i] = rims[i];
    ExpectedScoreMap map(ScoreGrid::fromRims(gridPixels, rims));
    map.compute(Covariance::circular(sigma));
    scoringAim_ = map.best();
    scoringIndex_ = spread_.addAim(scoringAim_.point);
    // The opening double under double in comes from the same tables, built here rather
    // than in a tick.
    prepareGameCheckoutTables();
    doubleOut_.doubleOut = true;
    straightOut_.doubleOut = false;
    solver_ = std::thread([this] {
        solve(doubleOut_);
        solve(straightOut_);
    });
}

AimPlanner::~AimPlanner()
{
    ready();
}

void AimPlanner::ready() const
{
    std::call_once(solved_, [this] { solver_.join(); });
}

template <typename Next>
int16_t AimPlanner::choose(int s, double x, Next next, Linear& value) const
{
    int16_t chosen = -1;
    double bestAt = 0.0;
    for (int a = 0; a < spread_.aimCount(); ++a) {
        Linear v{1.0, 0.0};  // the dart itself
        for (const LandingSpread::Outcome& o : spread_.outcomes(a)) {
            const Linear n = next(s - o.hit.points(), o.hit);
            v.value += o.chance * n.value;
            v.slope += o.chance * n.slope;
        }
        const double at = v.value + v.slope * x;
        if (chosen < 0 || at < bestAt - 1e-12) {
            chosen = static_cast<int16_t>(a);
            bestAt = at;
            value = v;
        }
    }
    return chosen;
}

void AimPlanner::solve(Programme& p) const
{
    const size_t scores = MAX_SCORE + 1;
    p.turnValue.assign(scores, 0.0);
    p.turnAim.assign(scores, -1);
    p.sharedValue.assign(2 * scores, 0.0);
    p.sharedAim.assign(2 * scores, -1);
    p.startAim.assign(scores * START_SPAN, -1);
    // A dart scores at most 60: from here on no outcome of one dart busts, nor of two.
    p.sharedFrom[0] = p.doubleOut ? 62 : 60;
    p.sharedFrom[1] = p.sharedFrom[0] + 60;
    TurnWork work;
    for (int t = p.doubleOut ? 2 : 1; t <= MAX_SCORE; ++t) {
        solveStart(p, t, work);
        share(p, t);
    }
}

void AimPlanner::solveStart(Programme& p, int t, TurnWork& work) const
{
    const size_t scores = MAX_SCORE + 1;
    const int lowest = p.doubleOut ? 2 : 1;
    int16_t* start = &p.startAim[static_cast<size_t>(t) * START_SPAN];
    // What a dart that leaves `left` with `darts` more to come is worth, in darts still to
    // throw, as a line in x, the unknown value of t.
    auto after = [&](int darts, int left, const Target& hit) -> Linear {
        if (busts(left, hit, p.doubleOut))
            return {0.0, 1.0};
        if (left == 0)
            return {0.0, 0.0};
        if (darts == 0)
            return left == t ? Linear{0.0, 1.0} : Linear{p.turnValue[left], 0.0};
        if (left < t && left >= p.sharedFrom[darts - 1])
            return {p.sharedValue[(darts - 1) * scores + left], 0.0};
        return darts == 1 ? work.one[left - (t - 120)] : work.two[left - (t - 60)];
    };
    auto solveTurn = [&](double x, Linear& first) {
        for (int s = std::max(lowest, t - 120); s <= t; ++s) {
            const int i = s - (t - 120);
            start[i] = -1;
            if (s >= t || s < p.sharedFrom[0])
                start[i] = choose(
                    s, x, [&](int left, const Target& hit) { return after(0, left, hit); },
                    work.one[i]);
        }
        for (int s = std::max(lowest, t - 60); s <= t; ++s) {
            const int i = s - (t - 60);
            start[121 + i] = -1;
            if (s >= t || s < p.sharedFrom[1])
                start[121 + i] = choose(
                    s, x, [&](int left, const Target& hit) { return after(1, left, hit); },
                    work.two[i]);
        }
        p.turnAim[t] = choose(
            t, x, [&](int left, const Target& hit) { return after(2, left, hit); }, first);
    };

    // The turn's value is a fixed point, x = f(x), where f is the least of lines in x with
    // slopes under 1 (a bust or a turn of misses comes back to t): Newton's steps on the
    // line in force reach it in a few rounds.
    double x = t > lowest ? p.turnValue[t - 1] + 1.0 : 3.0;
    Linear first;
    for (int round = 0; round < 50; ++round) {
        solveTurn(x, first);
        const double nextX = first.value / (1.0 - first.slope);
        const bool settled = std::fabs(nextX - x) < 1e-9;
        x = nextX;
        if (settled)
            break;
    }
    solveTurn(x, first);
    p.turnValue[t] = x;
}

void AimPlanner::share(Programme& p, int t) const
{
    // With t's own value known, the states at t that no bust can reach are shared by every
    // turn that passes through them.
    const size_t scores = MAX_SCORE + 1;
    for (int darts = 1; darts <= 2; ++darts) {
        if (t < p.sharedFrom[darts - 1])
            continue;
        Linear v;
        p.sharedAim[(darts - 1) * scores + t] = choose(
            t, 0.0,
            [&](int left, const Target&) -> Linear {
                if (left == 0)
                    return {0.0, 0.0};
                return {darts == 1 ? p.turnValue[left] : p.sharedValue[left], 0.0};
            },
            v);
        p.sharedValue[(darts - 1) * scores + t] = v.value;
    }
}

AimChoice AimPlanner::aimAt(const Target& dart, bool finishing) const
{
    return {dart.centre(rims_), dart, finishing};
}

AimChoice AimPlanner::aimOf(int aim, int remaining, bool doubleOut) const
{
    if (aim < 0 || aim == scoringIndex_)
        return {scoringAim_.point, Target{}, false};
    // The spread's own aim point: a single at the bed this thrower hits more often.
    const Target& dart = allTargets()[aim];
    return {spread_.aim(aim), dart,
            doubleOut && dart.ring == Ring::Double && dart.points() == remaining};
}

double AimPlanner::dartsToFinish(int remaining, bool doubleOut) const
{
    if (remaining < 1 || remaining > MAX_SCORE)
        return 0.0;
    ready();
    return (doubleOut ? doubleOut_ : straightOut_).turnValue[remaining];
}

AimChoice AimPlanner::next(const PlanState& state) const
{
    if (!state.started()) {
        if (const auto route = checkoutRoute(state))
            return aimAt(route->darts[0], route->count == 1 && state.rules.doubleOut);
        if (const auto opening = openingDouble(state))
            return aimAt(*opening, false);
    }
    const int s = state.remaining;
    const int darts = std::clamp(state.dartsLeft, 1, 3);
    if (s < 1 || s > MAX_SCORE)
        return aimOf(-1, s, false);
    ready();
    const Programme& p = state.rules.doubleOut ? doubleOut_ : straightOut_;
    const size_t scores = MAX_SCORE + 1;
    // Without a known start of this turn in reach, the turn is taken to start here.
    int t = state.turnStart;
    if (t < s || t > MAX_SCORE || t - s > 60 * (3 - darts))
        t = s;
    if (darts == 3)
        return aimOf(p.turnAim[s], s, p.doubleOut);
    if (s < t && s >= p.sharedFrom[darts - 1])
        return aimOf(p.sharedAim[(darts - 1) * scores + s], s, p.doubleOut);
    const int16_t* start = &p.startAim[static_cast<size_t>(t) * START_SPAN];
    const int aim = darts == 1 ? start[s - (t - 120)] : start[121 + s - (t - 60)];
    if (aim < 0 && s >= p.sharedFrom[darts - 1])
        return aimOf(p.sharedAim[(darts - 1) * scores + s], s, p.doubleOut);
    return aimOf(aim, s, p.doubleOut);
}
