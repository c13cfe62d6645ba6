#include "history/history_recorder.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace {

const char* ringName(Ring ring)
{
    switch (ring) {
    case Ring::Bull:
        return "bull";
    case Ring::OuterBull:
        return "outer";
    case Ring::Triple:
        return "triple";
    case Ring::Double:
        return "double";
    case Ring::Single:
        return "single";
    case Ring::Miss:
        break;
    }
    return "miss";
}

}  // namespace

HistoryRecorder::HistoryRecorder(const std::string& historyFile, const HistorySession& given,
                                 std::FILE* messageFile)
    : path(historyFile),
      session(given),
      messages(messageFile)
{
    stampStart();
    try {
        opener = std::thread(&HistoryRecorder::openDatabase, this);
    } catch (const std::system_error&) {
        openDatabase();  // no thread to spare: opened before the first frame, as it was
    }
}

HistoryRecorder::~HistoryRecorder()
{
    awaitOpen();
}

void HistoryRecorder::openDatabase()
{
    std::string error;
    if (path.empty())
        error = "no home directory to keep it in";
    else if (database.open(path, HistoryDatabase::Access::ReadWrite, error) &&
             prepareStatements(error))
        working = true;
    if (!working)
        fail(error);
}

void HistoryRecorder::awaitOpen() const
{
    if (opener.joinable())
        opener.join();
}

bool HistoryRecorder::recording() const
{
    awaitOpen();
    return working;
}

bool HistoryRecorder::prepareStatements(std::string& error)
{
    sqlite3* db = database.handle();
    return begin.prepare(db, "BEGIN IMMEDIATE", error) && commit.prepare(db, "COMMIT", error) &&
           rollback.prepare(db, "ROLLBACK", error) &&
           insertGame.prepare(db,
                              "INSERT INTO games (started_at, max_points, double_in, double_out,"
                              " rim1, rim2, rim3, rim4, rim5, rim6, mode, practice_target,"
                              " player1, player2, match, set_number, leg)"
                              " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                              error) &&
           insertDart.prepare(db,
                              "INSERT INTO darts (game, player, turn, dart, x, y, ring, sector,"
                              " points, score_before, score_after, bust)"
                              " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                              error) &&
           savePlayer.prepare(db,
                              "INSERT OR REPLACE INTO game_players (game, player, name, darts,"
                              " points, first_nine_darts, first_nine_points, checkout_darts,"
                              " checkout_hits, tons, ton_forties, one_eighties, highest_turn,"
                              " won) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                              error) &&
           setWinner.prepare(db, "UPDATE games SET winner = ? WHERE id = ?", error) &&
           insertMatch.prepare(db, "INSERT INTO matches (legs, sets) VALUES (?,?)", error) &&
           setMatchWinner.prepare(db, "UPDATE matches SET winner = ? WHERE id = ?", error);
}

void HistoryRecorder::fail(const std::string& what)
{
    working = false;
    std::fprintf(messages, "tarvelin: history: %s: %s; playing on without recording\n",
                 path.empty() ? "(none)" : path.c_str(), what.c_str());
    std::fflush(messages);
    // Statements hold the file open; a failed history is not touched again in this run.
    begin.finalize();
    commit.finalize();
    rollback.finalize();
    insertGame.finalize();
    insertDart.finalize();
    savePlayer.finalize();
    setWinner.finalize();
    insertMatch.finalize();
    setMatchWinner.finalize();
    database.close();
}

void HistoryRecorder::matchStarted(const MatchFormat& format)
{
    match = MatchScore(format);
    matchId = 0;
}

void HistoryRecorder::gameStarted(const X01Rules& newRules)
{
    // Numbered from the legs and sets won so far: the game about to be played is the next.
    setNumber = match.sets(0) + match.sets(1) + 1;
    legNumber = match.legs(0) + match.legs(1) + 1;
    rules = newRules;
    gameId = 0;
    turnDarts = 0;  // a turn left unfinished is not a whole turn
    for (StatsTally& tally : tallies)
        tally.start(rules);
    stampStart();
}

void HistoryRecorder::stampStart()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc;
    gmtime_r(&now, &utc);
    std::strftime(startedAt, sizeof startedAt, "%Y-%m-%dT%H:%M:%SZ", &utc);
}

void HistoryRecorder::dartThrown(const DartEvent& dart)
{
    // A turn whose end was not told is written before another one begins.
    if (turnDarts == 3 ||
        (turnDarts > 0 && (turn[0].player != dart.player || turn[0].turn != dart.turn)))
        writeTurn();
    turn[turnDarts++] = dart;
}

void HistoryRecorder::turnEnded(int player)
{
    (void)player;
    writeTurn();
}

void HistoryRecorder::gameWon(int player)
{
    // The winning turn is whole even when the win is told before the turn's end.
    writeTurn();
    match.legWon(player);
}

void HistoryRecorder::matchWon(int player)
{
    if (matchId == 0)
        return;
    awaitOpen();
    if (!working)
        return;
    std::string error;
    sqlite3_bind_int(setMatchWinner.get(), 1, player);
    sqlite3_bind_int64(setMatchWinner.get(), 2, matchId);
    if (!setMatchWinner.run(error))
        fail(error);
}

void HistoryRecorder::writeTurn()
{
    if (turnDarts == 0)
        return;
    awaitOpen();
    if (!working) {
        turnDarts = 0;
        return;
    }
    std::string error;
    const bool written = writeTurnStatements(error);
    turnDarts = 0;
    if (!written) {
        std::string ignored;
        rollback.run(ignored);
        fail(error);
    }
}

bool HistoryRecorder::insertGameRow(std::string& error)
{
    // A match of more than one leg has a row of its own, written with its first game.
    const bool inMatch = !session.practice && match.format().isMatch();
    if (inMatch && matchId == 0) {
        sqlite3_bind_int(insertMatch.get(), 1, match.format().legs);
        sqlite3_bind_int(insertMatch.get(), 2, match.format().sets);
        if (!insertMatch.run(error))
            return false;
        matchId = sqlite3_last_insert_rowid(database.handle());
    }
    sqlite3_stmt* s = insertGame.get();
    sqlite3_bind_text(s, 1, startedAt, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 2, rules.maxPoints);
    sqlite3_bind_int(s, 3, rules.doubleIn ? 1 : 0);
    sqlite3_bind_int(s, 4, rules.doubleOut ? 1 : 0);
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_int(s, 5 + i, session.rims[i]);
    sqlite3_bind_text(s, 11, session.practice ? "practice" : "match", -1, SQLITE_STATIC);
    if (session.practice)
        sqlite3_bind_text(s, 12, session.practiceTarget.c_str(), -1, SQLITE_STATIC);
    else
        sqlite3_bind_null(s, 12);
    sqlite3_bind_text(s, 13, session.names[0].c_str(), -1, SQLITE_STATIC);
    if (session.practice)
        sqlite3_bind_null(s, 14);
    else
        sqlite3_bind_text(s, 14, session.names[1].c_str(), -1, SQLITE_STATIC);
    if (inMatch) {
        sqlite3_bind_int64(s, 15, matchId);
        sqlite3_bind_int(s, 16, setNumber);
        sqlite3_bind_int(s, 17, legNumber);
    } else {
        for (int i = 15; i <= 17; ++i)
            sqlite3_bind_null(s, i);
    }
    if (!insertGame.run(error))
        return false;
    gameId = sqlite3_last_insert_rowid(database.handle());
    return true;
}

bool HistoryRecorder::writeTurnStatements(std::string& error)
{
    if (!begin.run(error))
        return false;
    if (gameId == 0 && !insertGameRow(error))
        return false;

    const int player = turn[0].player;
    bool won = false;
    for (int i = 0; i < turnDarts; ++i) {
        const DartEvent& d = turn[i];
        sqlite3_stmt* s = insertDart.get();
        sqlite3_bind_int64(s, 1, gameId);
        sqlite3_bind_int(s, 2, d.player);
        sqlite3_bind_int(s, 3, d.turn);
        sqlite3_bind_int(s, 4, d.dart);
        sqlite3_bind_double(s, 5, d.boardX);
        sqlite3_bind_double(s, 6, d.boardY);
        sqlite3_bind_text(s, 7, ringName(d.landing.ring), -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 8, d.landing.sector);
        sqlite3_bind_int(s, 9, d.landing.points);
        sqlite3_bind_int(s, 10, d.scoreBefore);
        sqlite3_bind_int(s, 11, d.scoreAfter);
        sqlite3_bind_int(s, 12, d.bust ? 1 : 0);
        if (!insertDart.run(error))
            return false;
        won = won || d.won;
    }

    if (!session.practice && player >= 0 && player <= 1) {
        StatsTally& tally = tallies[player];
        for (int i = 0; i < turnDarts; ++i)
            tally.add(turn[i]);
        tally.endTurn();
        const PlayerGameStats& f = tally.stats();
        sqlite3_stmt* s = savePlayer.get();
        sqlite3_bind_int64(s, 1, gameId);
        sqlite3_bind_int(s, 2, player);
        sqlite3_bind_text(s, 3, session.names[player].c_str(), -1, SQLITE_STATIC);
        const int values[] = {f.darts,         f.points,       f.firstNineDarts, f.firstNinePoints,
                              f.checkoutDarts, f.checkoutHits, f.tons,           f.tonForties,
                              f.oneEighties,   f.highestTurn,  f.won ? 1 : 0};
        for (int i = 0; i < 11; ++i)
            sqlite3_bind_int(s, 4 + i, values[i]);
        if (!savePlayer.run(error))
            return false;
    }

    if (won) {
        sqlite3_bind_int(setWinner.get(), 1, player);
        sqlite3_bind_int64(setWinner.get(), 2, gameId);
        if (!setWinner.run(error))
            return false;
    }
    return commit.run(error);
}
