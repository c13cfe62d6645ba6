#pragma once

#include <cstdint>
#include <memory>

#include "app/options.h"

class AimPlanner;
class ComputerHand;
class CricketPlanner;
class CricketReferee;
class ComputerLabel;
class Game;

// Player 2 as the computer at the level the options ask for: its planner, the hand that
// throws through the game's own pad and holder, and the label that says who it is.
// Registers them with the game, which must have been set up (init or initScene); the game
// keeps them without owning them until this goes, which takes them back out of the game.
// Without a level it leaves the game as it is.
class ComputerPlay {
public:
    // Seeded from the clock, so that no two games play alike. With `cricket` it plays that
    // game of Cricket, else X01.
    explicit ComputerPlay(Game& game, const Options& options,
                          const CricketReferee* cricket = nullptr);
    // A fixed seed throws the same darts at every run.
    ComputerPlay(Game& game, const Options& options, std::uint32_t seed,
                 const CricketReferee* cricket = nullptr);
    ~ComputerPlay();
    ComputerPlay(const ComputerPlay&) = delete;
    ComputerPlay& operator=(const ComputerPlay&) = delete;

private:
    Game& game;
    std::unique_ptr<AimPlanner> planner;
    std::unique_ptr<CricketPlanner> cricketPlanner;
    std::unique_ptr<ComputerHand> hand;
    std::unique_ptr<ComputerLabel> label;
};
