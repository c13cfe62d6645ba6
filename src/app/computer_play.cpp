/*
 * Sets up a computer opponent for one game and takes it out again. The constructor picks a
 * planner, for Cricket when a referee is given and for X01 otherwise, wraps it in a function from
 * the turn's view to a target point, and hands that to the throwing hand. One sigma, taken from
 * the level, goes to both planner and hand.
 */
#include "app/computer_play.h"

#include <allegro.h>

#include <chrono>
#include <random>
#include <utility>

#include "app/game.h"
#include "cricket/cricket_referee.h"
#include "opponent/computer_hand.h"
#include "opponent/computer_label.h"
#include "opponent/hand_layout.h"
#include "strategy/aim_planner.h"
#include "strategy/cricket_planner.h"
#include "strategy/levels.h"
#include "strategy/plan_state.h"

namespace {

// The computer throws for player 2.
const int COMPUTER_PLAYER = 1;

std::uint32_t clockSeed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high half into the low one, so the bits the cast drops still affect the seed.
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

PlanState planStateOf(const TurnView& view)
{
    PlanState state;
    state.remaining = view.scores[view.currentPlayer];
    state.dartsLeft = view.dartsLeft;
    state.turnStart = view.turnStart;
    state.rules = view.rules;
    return state;
}

}  // namespace

ComputerPlay::ComputerPlay(Game& game, const Options& options, const CricketReferee* cricket)
    : ComputerPlay(game, options, options.seed ? *options.seed : clockSeed(), cricket)
{
}

ComputerPlay::ComputerPlay(Game& game, const Options& options, std::uint32_t seed,
                           const CricketReferee* cricket)
    : game(game)
{
    const int level = options.computerLevel;
    if (level < 1 || !game.sceneMade())
        return;
    const double sigma = levelSigma(level);
    AimFunction aim;
    if (cricket) {
        cricketPlanner.reset(new CricketPlanner(game.boardRims(), sigma));
        // The lambda keeps a bare pointer, which stays good because the planner is declared before
        // the hand and so is destroyed after it.
        const CricketPlanner* const brain = cricketPlanner.get();
        aim = [brain, cricket](const TurnView& view) {
            const Point2 point = brain->aimPoint(cricket->cricket(), view.currentPlayer);
            return TargetPoint{point.x, point.y};
        };
    } else {
        planner.reset(new AimPlanner(game.boardRims(), sigma));
        const AimPlanner* const brain = planner.get();
        aim = [brain](const TurnView& view) {
            const Point2 point = brain->next(planStateOf(view)).point;
            return TargetPoint{point.x, point.y};
        };
    }
    const HandLayout layout = game.handLayout();
    hand.reset(new ComputerHand(layout, std::move(aim), sigma, std::mt19937(seed)));
    label.reset(new ComputerLabel(COMPUTER_PLAYER, level));
    game.setInputSource(COMPUTER_PLAYER, hand.get());
    game.addOverlay(label.get());
}

// Here, where the owned classes are complete.
ComputerPlay::~ComputerPlay()
{
    // This body runs before the members are freed, so the game drops both pointers while they are
    // still valid. After an early return in the constructor both are null.
    game.removeInputSource(hand.get());
    game.removeOverlay(label.get());
}
