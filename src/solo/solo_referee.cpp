/*
 * Runs a solo game's rules behind the interface of the turn flow. Each dart first has the state
 * before it copied into a slot, then goes to the rules, whose answer overwrites the score, bust
 * and win fields of the outcome passed in. Taking a dart back restores the latest slot, so undo
 * reaches back to the start of the last visit thrown. Only player 0 plays; darts of others pass
 * through unchanged.
 */
#include "solo/solo_referee.h"

#include <cstdio>

#include "rules/around_the_clock.h"
#include "rules/bobs_27.h"
#include "rules/one_two_one.h"

namespace {

std::unique_ptr<SoloGame> rulesOf(GameKind kind)
{
    switch (kind) {
    case GameKind::Bobs27:
        return std::make_unique<Bobs27>();
    case GameKind::OneTwoOne:
        return std::make_unique<OneTwoOne>();
    default:
        return std::make_unique<AroundTheClock>();
    }
}

}  // namespace

SoloReferee::SoloReferee(GameKind kind) : played(kind), game(rulesOf(kind))
{
    // The slots are built with the same kind as the game, so copies always run between rules of
    // one class.
    for (std::unique_ptr<SoloGame>& before : beforeDart)
        before = rulesOf(kind);
}

const char* SoloReferee::title(GameKind kind)
{
    switch (kind) {
    case GameKind::Bobs27:
        return "Bob's 27";
    case GameKind::OneTwoOne:
        return "121";
    default:
        return "Around the Clock";
    }
}

const char* SoloReferee::displayName() const
{
    return played == GameKind::AroundTheClock ? "Round the Clock" : title(played);
}

void SoloReferee::startGame()
{
    game->reset();
    line[0] = '\0';
    visitDarts = 0;
}

bool SoloReferee::takeBack(int player)
{
    if (player != 0 || visitDarts == 0)
        return false;
    // After two darts the count drops to 1 and slot 1, the state before the second dart, comes
    // back; the next dart then overwrites that slot.
    return game->restore(*beforeDart[--visitDarts]);
}

DartOutcome SoloReferee::throwDart(int player, const Landing& landing, DartOutcome counted)
{
    if (player != 0)
        return counted;
    // The count is reset at the next visit's first dart and not when a turn ends, so a finished
    // visit can still be taken back. The test for 3 also keeps the index inside the array.
    if (counted.dart == 1 || visitDarts == 3)
        visitDarts = 0;
    beforeDart[visitDarts++]->copyFrom(*game);
    const SoloDart dart = game->throwDart(landing);
    counted.scoreBefore = dart.scoreBefore;
    counted.scoreAfter = dart.scoreAfter;
    counted.bust = dart.bust;
    counted.won = dart.ended;
    // The rules can end a turn early but cannot prolong one that the caller already counted as
    // over.
    counted.turnOver = counted.turnOver || dart.turnOver || dart.ended;
    if (dart.ended) {
        // Made once, as the game ends: the game-over panel shows it until a key.
        const int r = game->result();
        if (played == GameKind::Bobs27)
            std::snprintf(line, sizeof line, "Final score %d", r);
        else if (played == GameKind::OneTwoOne && r == 0)
            std::snprintf(line, sizeof line, "No target finished");
        else if (played == GameKind::OneTwoOne)
            std::snprintf(line, sizeof line, "Best finish %d", r);
        else
            std::snprintf(line, sizeof line, "Round in %d darts", r);
    }
    return counted;
}

int SoloReferee::score(int player) const
{
    return player == 0 ? game->view().score : 0;
}
