#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/match_format.h"
#include "setup/game_choice.h"
#include "setup/online_choice.h"
#include "strategy/target.h"

// One player as the setup page sets them: a person with a name, or (player 2 only) the
// computer at a level.
struct PlayerSetup {
    std::string name;
    bool computer = false;
    int level = 3;  // 1..5, kept while a person plays so that switching back finds it
};

// A match as the setup page sets it. The default is the plain two-person game.
struct MatchSetup {
    // What the page lets a player type, and what it keeps of a name read from a file.
    static constexpr std::size_t NAME_CHARACTERS = 16;
    static constexpr int MOST_LEVEL = 5;

    MatchSetup();

    std::array<PlayerSetup, 2> players;
    int game = 0;  // index into GameChoice::all()
    Target target{Ring::Triple, 20};
    MatchFormat format;
    bool hints = false;
    bool stats = false;
    bool caller = false;
    OnlineChoice online;

    const GameChoice& gameChoice() const { return GameChoice::all()[game]; }
    // What the game leaves out: a solo game has no player 2 and no legs or sets, a game
    // without a target no target.
    bool usesPlayer2() const { return !gameChoice().solo; }
    bool usesTarget() const { return gameChoice().target; }
    bool usesFormat() const { return !gameChoice().solo; }
    // A checkout route only helps where the score comes down to a finish.
    bool usesHints() const { return gameChoice().menuRules; }
    bool usesStats() const { return gameChoice().stats; }
    // Every game has a turn to call, if only its win.
    bool usesCaller() const { return true; }
    // Played with a friend elsewhere: a game of two, player 1 the host's and player 2 the
    // joiner's, neither of them the computer.
    bool playsOnline() const { return online.on() && !gameChoice().solo; }
    // The name the game plays under: the typed one, or "Player N" when none was typed.
    std::string playedName(int player) const;
    static std::string defaultName(int player);

    bool operator==(const MatchSetup& other) const;
    bool operator!=(const MatchSetup& other) const { return !(*this == other); }
};
