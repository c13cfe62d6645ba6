#pragma once

#include "match/match_observer.h"
#include "stats/player_record.h"
#include "stats/stats_tally.h"

// The statistics of the games it is told about: each player's figures for the game in
// play, and their record over every game it has seen (a game counts once it is won or
// a new one starts after at least one dart).
class MatchStats : public MatchObserver {
public:
    // In a practice session player 1 throws alone and each dart counts what it hit.
    explicit MatchStats(bool practice = false) : practice(practice) {}
    bool practiceSession() const { return practice; }

    void matchStarted(const MatchFormat& format) override;
    void gameStarted(const X01Rules& rules) override;
    void dartThrown(const DartEvent& dart) override;
    void dartTakenBack(int player) override;
    void turnEnded(int player) override;
    void gameWon(int player) override;

    const PlayerGameStats& game(int player) const { return tallies[player].stats(); }
    const StatsTally& tally(int player) const { return tallies[player]; }
    // The finished games so far, the game in play not included.
    const PlayerRecord& record(int player) const { return records[player]; }
    // The match's figures so far, its finished games (legs) added up: the last turn is the
    // last leg's, the highest turn the match's. A match of one leg has its game's figures
    // once the game is won.
    const PlayerGameStats& match(int player) const { return matchTotals[player]; }

private:
    // Moves the game in play into the records, once.
    void closeGame();

    bool practice;
    StatsTally tallies[2];
    PlayerRecord records[2];
    PlayerGameStats matchTotals[2];
    bool open = false;  // the game in play has darts not yet in the records
};
