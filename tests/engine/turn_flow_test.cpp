/*
 * Drives one TurnFlow through a list of steps and checks its phase and both countdowns after each.
 * The steps run in order on the same object, so a step starts from what the ones before it left,
 * and moving or removing one changes what the later ones must expect.
 */
#include "engine/turn_flow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// act changes the flow and may check a return value itself; the other fields are the state
// expected right after it.
struct Step {
    const char* what;
    std::function<void(TurnFlow&)> act;
    Phase phase;
    int throwTicks;
    // -1 means that no pause is running, while 0 is a pause on its last tick. startPause(2)
    // therefore needs three calls of lowerPause: to 1, to 0, and the one that returns true and
    // leaves -1.
    int pauseTicks;
};

}  // namespace

TEST(TurnFlowTest, PhasesFollowTheCourseOfATurn)
{
    const Step steps[] = {
        {"start-up shows the menu", [](TurnFlow&) {}, Phase::Menu, 0, -1},
        {"the menu closes", [](TurnFlow& t) { t.hideMenu(); }, Phase::Waiting, 0, -1},
        {"a window of 0 takes no dart", [](TurnFlow& t) { t.takeDart(0); }, Phase::Waiting, 0, -1},
        {"a dart is taken", [](TurnFlow& t) { t.takeDart(8); }, Phase::DartInHand, 8, -1},
        {"the window runs", [](TurnFlow& t) { EXPECT_FALSE(t.lowerWindow()); }, Phase::DartInHand,
         7, -1},
        {"holding in the holder fills it", [](TurnFlow& t) { t.takeDart(8); }, Phase::DartInHand, 8,
         -1},
        {"the menu covers the dart", [](TurnFlow& t) { t.showMenu(); }, Phase::Menu, 8, -1},
        {"resume finds it in hand", [](TurnFlow& t) { t.hideMenu(); }, Phase::DartInHand, 8, -1},
        {"thrown", [](TurnFlow& t) { t.dartThrown(); }, Phase::Waiting, 0, -1},
        {"the last dart starts the pause", [](TurnFlow& t) { t.startPause(2); }, Phase::Pause, 0,
         2},
        {"no dart during the pause", [](TurnFlow& t) { t.takeDart(8); }, Phase::Pause, 0, 2},
        {"the pause runs", [](TurnFlow& t) { EXPECT_FALSE(t.lowerPause()); }, Phase::Pause, 0, 1},
        {"down to 0", [](TurnFlow& t) { EXPECT_FALSE(t.lowerPause()); }, Phase::Pause, 0, 0},
        {"the turn passes a tick later", [](TurnFlow& t) { EXPECT_TRUE(t.lowerPause()); },
         Phase::Waiting, 0, -1},
        {"no pause, nothing passes", [](TurnFlow& t) { EXPECT_FALSE(t.lowerPause()); },
         Phase::Waiting, 0, -1},
        {"a win", [](TurnFlow& t) { t.gameOver(); }, Phase::GameOver, 0, -1},
        {"no dart after a win", [](TurnFlow& t) { t.takeDart(8); }, Phase::GameOver, 0, -1},
        {"a new game", [](TurnFlow& t) { t.startGame(); }, Phase::Waiting, 0, -1},
        {"the menu over a pause",
         [](TurnFlow& t) {
             t.startPause(5);
             // The menu only covers the pause: its 5 ticks stay as they are underneath.
             t.showMenu();
         },
         Phase::Menu, 0, 5},
        {"New game cancels it",
         [](TurnFlow& t) {
             // startGame drops the covered pause, so closing the menu leads to Waiting and not
             // back to Pause.
             t.startGame();
             t.hideMenu();
         },
         Phase::Waiting, 0, -1},
    };
    TurnFlow turn;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(turn);
        EXPECT_EQ(step.phase, turn.phase());
        EXPECT_EQ(step.throwTicks, turn.throwTicks());
        EXPECT_EQ(step.pauseTicks, turn.pauseTicks());
        EXPECT_EQ(turn.throwTicks() != 0, turn.dartInHand())
            << "a dart is in hand exactly while its window runs";
    }
}
