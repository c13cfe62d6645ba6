#pragma once

#include <memory>

#include "app/options.h"

class CricketReferee;
class Game;
class MarksTableOverlay;

// Cricket when the options ask for it: the game plays it in place of X01 and shows its
// marks table. Registers with the game, which keeps pointers into it until this goes,
// which takes them back out. Without --game cricket it leaves the game as it is.
class CricketPlay {
public:
    CricketPlay(Game& game, const Options& options);
    ~CricketPlay();
    CricketPlay(const CricketPlay&) = delete;
    CricketPlay& operator=(const CricketPlay&) = delete;

    // Null unless Cricket is played.
    const CricketReferee* referee() const { return rules.get(); }

private:
    Game& game;
    std::unique_ptr<CricketReferee> rules;
    std::unique_ptr<MarksTableOverlay> table;
};
