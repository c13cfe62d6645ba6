#pragma once

#include <cstdio>
#include <string>
#include <thread>

#include "engine/match_score.h"
#include "history/history_database.h"
#include "history/history_session.h"
#include "history/sqlite_statement.h"
#include "match/match_observer.h"
#include "stats/stats_tally.h"

// Records every whole turn of every game in the history: the darts of a turn are kept in
// memory and written together, in one transaction, when the turn ends, so a game killed
// in the middle of a turn loses that turn only. A game's row is written with its first
// turn; a game left before a whole turn leaves nothing.
//
// The history never stops the game: when it cannot be opened or written (locked by
// another program beyond a short wait, damaged, read-only, a full disk, a newer schema)
// the recorder says so once on `messages` and records nothing more in this run.
//
// The history is opened on a thread of its own, so the file, its schema and the prepared
// statements cost nothing on the way to the first frame. Everything that needs the
// database waits for that opening first; the darts of a turn are kept in memory without
// waiting. The turns themselves are written on the caller's thread.
class HistoryRecorder : public MatchObserver {
public:
    HistoryRecorder(const std::string& path, const HistorySession& session,
                    std::FILE* messages = stderr);
    // Waits for the opening, so the file is there (or its failure said) once it is gone.
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    void matchStarted(const MatchFormat& format) override;
    void gameStarted(const X01Rules& rules) override;
    void dartThrown(const DartEvent& dart) override;
    void turnEnded(int player) override;
    void gameWon(int player) override;
    void matchWon(int player) override;

    // False once the history has failed (or never opened). Waits for the opening: once
    // it returns, the file exists, with its schema, or its failure has been said.
    bool recording() const;

private:
    // Runs on the opener thread: touches only the database, the statements, `working` and
    // its failure line; the caller's thread leaves them alone until awaitOpen.
    void openDatabase();
    // The one join point with the opener; everything that needs the database calls it.
    void awaitOpen() const;
    bool prepareStatements(std::string& error);
    // Writes the kept darts as one turn; on failure gives up recording.
    void writeTurn();
    bool writeTurnStatements(std::string& error);
    // The game's row (and its match's, before the match's first game) with the first turn.
    bool insertGameRow(std::string& error);
    void fail(const std::string& what);
    void stampStart();

    std::string path;
    HistorySession session;
    std::FILE* messages;
    HistoryDatabase database;
    bool working = false;
    // Joined, once, by the first call that needs the database.
    mutable std::thread opener;

    SqliteStatement begin, commit, rollback;
    SqliteStatement insertGame, insertDart, savePlayer, setWinner;
    SqliteStatement insertMatch, setMatchWinner;

    X01Rules rules;
    char startedAt[24] = {};
    long long gameId = 0;  // 0 until the game's first turn is written
    // The match's legs and sets as the games are won, for each game's set and leg numbers.
    MatchScore match;
    long long matchId = 0;  // 0 until the match's first game is written, and for one leg
    int setNumber = 1;
    int legNumber = 1;
    StatsTally tallies[2];
    DartEvent turn[3];  // the turn in progress
    int turnDarts = 0;
};
