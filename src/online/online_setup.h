#pragma once

#include <array>
#include <string>

#include "engine/match_format.h"
#include "rules/game_kind.h"
#include "rules/x01.h"

// What an online match is played by: the host's game, rules, format and board, and who
// plays.
// Player 1 is the host, player 2 the one who joined.
struct OnlineSetup {
    GameKind game = GameKind::X01;
    X01Rules rules;
    MatchFormat format;
    std::array<int, 6> rims = {3, 7, 48, 53, 88, 93};
    std::array<std::string, 2> names = {"Player 1", "Player 2"};
};
