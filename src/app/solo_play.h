#pragma once

#include <memory>

#include "app/options.h"

class Game;
class SoloPanelOverlay;
class SoloReferee;

// A solo game (Around the Clock, Bob's 27, 121) when the options ask for one: the game plays
// it in place of X01, player 1 alone, and shows its panel. Registers with the game, which
// keeps pointers into it until this goes, which takes them back out. For any other game it
// leaves the game as it is.
class SoloPlay {
public:
    SoloPlay(Game& game, const Options& options);
    ~SoloPlay();
    SoloPlay(const SoloPlay&) = delete;
    SoloPlay& operator=(const SoloPlay&) = delete;

    // Null unless a solo game is played.
    const SoloReferee* referee() const { return rules.get(); }

private:
    Game& game;
    std::unique_ptr<SoloReferee> rules;
    std::unique_ptr<SoloPanelOverlay> panel;
};
