#pragma once

#include <atomic>
#include <cstdio>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "engine/match_score.h"
#include "history/history_database.h"
#include "history/history_session.h"
#include "history/sqlite_statement.h"
#include "history/stored_figures.h"
#include "match/match_observer.h"
#include "result/status.h"
#include "stats/stats_tally.h"

// Records every whole turn of every game in the history: the darts of a turn are kept in
// memory and written together, in one transaction, when the turn ends, so a game killed
// in the middle of a turn loses that turn only. A game's row is written with its first
// turn; a game left before a whole turn leaves nothing.
//
// The history never stops the game. A turn that cannot be written for a reason that
// passes (locked by another program beyond a short wait, a full disk) is kept in memory
// and tried again, with every turn after it, at the next turn's end, so recording resumes
// by itself; turns still kept when the recorder ends are counted in one line on
// `messages`. A history that cannot be used at all (damaged, read-only, a newer schema,
// not a file) is said once on `messages` and nothing more is recorded in this run.
// status() tells the window which of these holds, without waiting.
//
// The history is opened on a thread of its own when the first dart of the run is thrown:
// a run that throws none neither makes the file nor loads SQLite's pages and heap, and the
// first turn's end finds the file, its schema and the prepared statements ready. Everything
// that needs the database waits for that opening first; the darts of a turn are kept in
// memory without waiting. The turns themselves are written on the caller's thread.
class HistoryRecorder : public MatchObserver {
public:
    HistoryRecorder(const std::string& path, const HistorySession& session,
                    std::FILE* messages = stderr);
    // Waits for an opening begun, so the file is there (or its failure said) once it is gone.
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    void matchStarted(const MatchFormat& format) override;
    void gameStarted(const X01Rules& rules) override;
    void dartThrown(const DartEvent& dart) override;
    void dartTakenBack(int player) override;
    void turnEnded(int player) override;
    void gameWon(int player) override;
    void soloGameEnded(int result) override;
    void matchWon(int player) override;

    // False once the history has failed for good (or never opened). Opens it if no dart
    // has yet, and waits for the opening: once it returns, the file exists, with its
    // schema, or its failure has been said.
    bool recording();

    enum class State { Recording, Waiting, Stopped };
    struct Status {
        State state = State::Recording;
        HistoryProblem problem = HistoryProblem::None;
        int turnsKept = 0;  // whole turns waiting in memory
    };
    // Where recording stands; cheap and never waits, for each frame.
    Status status() const;

private:
    // A whole turn as it will be written, its player's figures after it included.
    struct KeptTurn {
        std::size_t game = 0;  // index into games
        DartEvent darts[3];
        int count = 0;
        bool hasFigures = false;
        PlayerGameStats figures;
    };
    // A match of more than one leg in this run, its row once written and its winner once
    // known (written after its last kept turn).
    struct MatchRow {
        MatchFormat format;
        long long id = 0;
        int winner = -1;
        bool winnerWritten = false;
    };
    // A game of this run, by the rules and start it had, and its row once written.
    struct GameRow {
        X01Rules rules;
        char startedAt[24] = {};
        std::size_t match = 0;  // index into matches; unused when there are none
        bool inMatch = false;
        int setNumber = 1;
        int legNumber = 1;
        long long id = 0;
        bool hasResult = false;  // a solo game's, written with its last turn
        int result = 0;
    };

    // Runs on the opener thread: touches only the database, the statements, `working` and
    // its failure line; the caller's thread leaves them alone until awaitOpen.
    void openDatabase();
    // Begins the opening, once; the first dart calls it, so the turn's end need not wait.
    void startOpening();
    // The one join point with the opener; everything that needs the database calls it.
    void awaitOpen();
    ::Status prepareStatements();
    // Ends the turn in progress: it joins the kept turns, which are then written in order
    // as far as the history lets them.
    void writeTurn();
    void writeKept();
    ::Status writeTurnStatements(const KeptTurn& kept);
    // The game's row (and its match's, before the match's first game) with the first turn.
    ::Status insertGameRow(GameRow& game);
    // Winners of matches whose turns are all written; false on a failure, said.
    bool writeMatchWinners();
    // Says a failed write: kept for later when it passes, the end of recording when not.
    void writeFailed(const std::string& error);
    // Opens again after a passing failure at the opening; true when it now works.
    bool reopen();
    void fail(const std::string& what, HistoryProblem problem);
    void wait(HistoryProblem problem);
    void publish();
    void closeDatabase();
    void stampStart();

    std::string path;
    HistorySession session;
    std::FILE* messages;
    HistoryDatabase database;
    bool working = false;
    // Set by the opener when its failure passes, so a later turn opens again.
    bool openAgain = false;
    HistoryProblem problem = HistoryProblem::None;
    // What status() reads: the state, the problem and the count in one word, written
    // on the caller's thread (and by the opener before it is joined).
    std::atomic<long> shown{0};
    // Started by the first dart, joined, once, by the first call that needs the database.
    bool openingStarted = false;
    std::thread opener;

    SqliteStatement begin, commit, rollback;
    SqliteStatement insertGame, insertDart, setWinner;
    StoredFigures figures;
    SqliteStatement insertMatch, setMatchWinner, insertSession;
    long long sessionId = 0;  // this run's row in sessions, written with its first game

    // The match's legs and sets as the games are won, for each game's set and leg numbers.
    MatchScore match;
    std::vector<MatchRow> matches;  // this run's matches of more than one leg, the one in play last
    std::vector<GameRow> games;     // the games of this run, the one in play last
    std::deque<KeptTurn> kept;   // whole turns not yet written, oldest first
    std::size_t dropped = 0;     // turns beyond what is kept
    StatsTally tallies[2];
    DartEvent turn[3];  // the turn in progress
    int turnDarts = 0;
};
