#pragma once

#include <optional>
#include <string>

// The games the turn flow plays.
enum class GameKind { X01, Cricket, AroundTheClock, Bobs27, OneTwoOne };

// "x01", "cricket", "around-the-clock", "bobs-27" or "121", as the command line and the
// history write them.
const char* gameKindName(GameKind kind);
std::optional<GameKind> parseGameKind(const std::string& text);
// Played by player 1 alone.
bool soloGame(GameKind kind);
