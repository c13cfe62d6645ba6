/*
 * Converts game kinds to their text names and back, with parseGameKind comparing against
 * gameKindName's own output so that the two directions agree.
 */
#include "rules/game_kind.h"

namespace {

// parseGameKind tries only these entries, so a kind left out here would have a name that cannot be
// parsed.
const GameKind KINDS[] = {GameKind::X01, GameKind::Cricket, GameKind::AroundTheClock,
                          GameKind::Bobs27, GameKind::OneTwoOne};

}  // namespace

const char* gameKindName(GameKind kind)
{
    switch (kind) {
    case GameKind::Cricket:
        return "cricket";
    case GameKind::AroundTheClock:
        return "around-the-clock";
    case GameKind::Bobs27:
        return "bobs-27";
    case GameKind::OneTwoOne:
        return "121";
    case GameKind::X01:
        break;
    }
    return "x01";
}

std::optional<GameKind> parseGameKind(const std::string& text)
{
    for (GameKind kind : KINDS)
        if (text == gameKindName(kind))
            return kind;
    return std::nullopt;
}

bool soloGame(GameKind kind)
{
    return kind == GameKind::AroundTheClock || kind == GameKind::Bobs27 ||
           kind == GameKind::OneTwoOne;
}
