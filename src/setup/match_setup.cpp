/*
 * Gives both players their default names, settles the name a match is played under and compares
 * two setups.
 */
#include "setup/match_setup.h"

MatchSetup::MatchSetup()
{
    players[0].name = defaultName(0);
    players[1].name = defaultName(1);
}

std::string MatchSetup::defaultName(int player)
{
    return "Player " + std::to_string(player + 1);
}

std::string MatchSetup::playedName(int player) const
{
    const std::string& name = players[player & 1].name;
    // A name of spaces alone counts as none: "   " for player 0 gives "Player 1".
    return name.find_first_not_of(' ') == std::string::npos ? defaultName(player) : name;
}

bool MatchSetup::operator==(const MatchSetup& other) const
{
    for (int p = 0; p < 2; ++p) {
        const PlayerSetup& a = players[p];
        const PlayerSetup& b = other.players[p];
        if (a.name != b.name || a.computer != b.computer || a.level != b.level)
            return false;
    }
    // A field missing from this comparison would let two setups that differ only there count as
    // equal.
    return game == other.game && target == other.target && format.legs == other.format.legs &&
           format.sets == other.format.sets && hints == other.hints && stats == other.stats &&
           caller == other.caller && online == other.online;
}
