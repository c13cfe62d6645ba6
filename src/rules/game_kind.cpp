#include "rules/game_kind.h"

const char* gameKindName(GameKind kind)
{
    return kind == GameKind::Cricket ? "cricket" : "x01";
}

std::optional<GameKind> parseGameKind(const std::string& text)
{
    for (GameKind kind : {GameKind::X01, GameKind::Cricket})
        if (text == gameKindName(kind))
            return kind;
    return std::nullopt;
}
