#pragma once

#include <optional>
#include <string>

// The games the turn flow plays.
enum class GameKind { X01, Cricket };

// "x01" or "cricket" as the command line and the history write them.
const char* gameKindName(GameKind kind);
std::optional<GameKind> parseGameKind(const std::string& text);
