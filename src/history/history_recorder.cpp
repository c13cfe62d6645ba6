/*
 * Turns the events of a match into rows of an SQLite history. Darts gather in `turn`; writeTurn
 * closes them into a KeptTurn with its figures, queues it in `kept`, and writeKept drains that
 * queue oldest first, one transaction a turn, then names the match winners due. Each kept turn
 * points by index to a row in `games`, and that to one in `matches`, whose ids stay 0 until
 * inserted. Each failure ends in wait(), which keeps the queue, or fail(), which empties it and
 * closes the database for the run. The opener thread shares `working`, `openAgain` and `problem`
 * with the caller, so awaitOpen must come before they are read.
 */
#include "history/history_recorder.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace {

// These words are stored in the `ring` column of `darts`, so changing one would split old rows
// from new. Miss leaves the switch and shares the final return with a value outside the enum.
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

// Far more turns than a session plays; a history gone for that long keeps memory bounded.
const std::size_t MOST_KEPT_TURNS = 20000;

}  // namespace

HistoryRecorder::HistoryRecorder(const std::string& historyFile, const HistorySession& given,
                                 std::FILE* messageFile)
    : path(historyFile),
      session(given),
      messages(messageFile)
{
}

// Turns still queued and turns dropped beyond the limit are counted together. After fail() both
// are zero, so a history already reported as stopped gets no second line here.
HistoryRecorder::~HistoryRecorder()
{
    // No dart thrown, no turn kept: there is nothing to write and no file to make.
    if (!openingStarted)
        return;
    // Joins the opener, since destroying a std::thread that is still joinable ends the program.
    awaitOpen();
    // A last try for what a passing failure kept; what is still kept is lost with the run.
    writeKept();
    const std::size_t lost = kept.size() + dropped;
    if (lost > 0) {
        std::fprintf(messages, "tarvelin: history: %s: %zu turn%s not recorded (%s)\n",
                     path.c_str(), lost, lost == 1 ? " was" : "s were",
                     HistoryProblems::shortName(problem));
        std::fflush(messages);
    }
}

// Opens the file and prepares the statements; both must succeed before `working` is set. A passing
// failure leaves `openAgain` set for writeKept to act on, any other ends recording.
void HistoryRecorder::openDatabase()
{
    ::Status ready = Failure{"no home directory to keep it in"};
    // Stands as the reason when the path is empty and no open is tried; Other does not pass, so
    // that case goes to fail().
    problem = HistoryProblem::Other;
    if (!path.empty()) {
        ready = database.open(path, HistoryDatabase::Access::ReadWrite);
        problem = database.problem();
        if (ready.ok()) {
            ready = prepareStatements();
            problem = ready.ok() ? HistoryProblem::None : HistoryProblems::of(database.handle());
        }
    }
    working = ready.ok();
    if (working)
        return;
    const HistoryProblem why = problem;
    // wait() prints its line only while `problem` is None, so the reason is moved aside first or
    // the first failure would go unsaid.
    problem = HistoryProblem::None;
    if (HistoryProblems::passing(why)) {
        closeDatabase();
        openAgain = true;
        wait(why);
    } else {
        fail(ready.error(), why);
    }
}

// Called for every dart, but only the first call does anything. The flag is set before the thread
// starts and also tells the destructor and matchWon whether a dart was ever thrown.
void HistoryRecorder::startOpening()
{
    if (openingStarted)
        return;
    openingStarted = true;
    try {
        opener = std::thread(&HistoryRecorder::openDatabase, this);
    } catch (const std::system_error&) {
        openDatabase();  // no thread to spare: opened here, as the first turn's end would
    }
}

void HistoryRecorder::awaitOpen()
{
    startOpening();
    // The join also makes what the opener wrote visible to this thread. Afterwards the thread is
    // no longer joinable, so later calls cost next to nothing.
    if (opener.joinable())
        opener.join();
}

bool HistoryRecorder::recording()
{
    awaitOpen();
    // Still true while the opening waits for another try, as turns are kept then.
    return working || openAgain;
}

HistoryRecorder::Status HistoryRecorder::status() const
{
    // One atomic word gives a state, problem and count that belong together, without a lock. For
    // example, 777 is 3 * 256 + 2 * 4 + 1: three turns kept, Full, Waiting.
    const long word = shown.load(std::memory_order_relaxed);
    Status status;
    status.state = static_cast<State>(word & 3);
    status.problem = static_cast<HistoryProblem>((word >> 2) & 15);
    status.turnsKept = static_cast<int>(word >> 8);
    return status;
}

// Packs the state in bits 0 and 1, the problem in bits 2 to 5 and the count of kept turns from bit
// 8; status() unpacks the same layout, so the two must change together. A working database with a
// problem still set counts as Waiting, because its queue is not yet written.
void HistoryRecorder::publish()
{
    State state = State::Recording;
    if (!working && !openAgain)
        state = State::Stopped;
    else if (problem != HistoryProblem::None)
        state = State::Waiting;
    shown.store(static_cast<long>(state) | (static_cast<long>(problem) << 2) |
                    (static_cast<long>(kept.size()) << 8),
                std::memory_order_relaxed);
}

::Status HistoryRecorder::prepareStatements()
{
    sqlite3* db = database.handle();
    // The order of the question marks is the order of the bind numbers in insertGameRow,
    // writeTurnStatements and writeMatchWinners; a column added here needs its number there.
    const struct {
        SqliteStatement& statement;
        const char* sql;
    } statements[] = {
        {begin, "BEGIN IMMEDIATE"},
        {commit, "COMMIT"},
        {rollback, "ROLLBACK"},
        {insertGame, "INSERT INTO games (started_at, max_points, double_in, double_out,"
                     " rim1, rim2, rim3, rim4, rim5, rim6, mode, practice_target,"
                     " player1, player2, match, set_number, leg, session, game)"
                     " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        {insertDart, "INSERT INTO darts (game, player, turn, dart, x, y, ring, sector,"
                     " points, score_before, score_after, bust)"
                     " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"},
        {setWinner, "UPDATE games SET winner = ?, result = ? WHERE id = ?"},
        {insertMatch, "INSERT INTO matches (legs, sets) VALUES (?,?)"},
        {setMatchWinner, "UPDATE matches SET winner = ? WHERE id = ?"},
        {insertSession, "INSERT INTO sessions (started_at) VALUES (?)"},
    };
    for (const auto& s : statements) {
        if (::Status prepared = s.statement.prepare(db, s.sql); !prepared.ok())
            return prepared;
    }
    return figures.prepare(db);
}

void HistoryRecorder::closeDatabase()
{
    // Statements hold the file open.
    begin.finalize();
    commit.finalize();
    rollback.finalize();
    insertGame.finalize();
    insertDart.finalize();
    figures.finalize();
    setWinner.finalize();
    insertMatch.finalize();
    setMatchWinner.finalize();
    insertSession.finalize();
    database.close();
}

// Ends recording for the run: with both flags false, writeTurn discards each later turn and
// writeKept returns at once.
void HistoryRecorder::fail(const std::string& what, HistoryProblem why)
{
    working = false;
    openAgain = false;
    problem = why;
    std::fprintf(messages, "tarvelin: history: %s: %s; playing on without recording\n",
                 path.empty() ? "(none)" : path.c_str(), what.c_str());
    std::fflush(messages);
    // A failed history is not touched again in this run.
    closeDatabase();
    // The opener fails with nothing kept, while a new game may look at `kept`: only read it.
    if (!kept.empty())
        kept.clear();
    dropped = 0;
    // Published last, so that the window sees Stopped with no turns kept.
    publish();
}

// Says a passing failure once, however many turns it lasts: `problem` stays set until writeKept
// has written everything and clears it, and only then can a new failure print again.
void HistoryRecorder::wait(HistoryProblem why)
{
    if (problem == HistoryProblem::None) {
        std::fprintf(messages,
                     "tarvelin: history: %s: %s; the turns are kept and written when it passes\n",
                     path.c_str(), HistoryProblems::shortName(why));
        std::fflush(messages);
    }
    problem = why;
    publish();
}

// Runs only from writeKept, when something is due. A further passing failure keeps `openAgain`
// set, so the next turn's end tries once more.
bool HistoryRecorder::reopen()
{
    ::Status ready = database.open(path, HistoryDatabase::Access::ReadWrite);
    if (ready.ok())
        ready = prepareStatements();
    if (ready.ok()) {
        working = true;
        openAgain = false;
        return true;
    }
    // The reason has to be read before closeDatabase() takes the handle away. Without a handle,
    // the database's own record of the problem is used.
    const HistoryProblem why = database.handle() ? HistoryProblems::of(database.handle())
                                                 : database.problem();
    closeDatabase();
    if (HistoryProblems::passing(why))
        wait(why);
    else
        fail(ready.error(), why);
    return false;
}

void HistoryRecorder::matchStarted(const MatchFormat& format)
{
    // The score starts afresh for each match, so its first game is numbered set 1, leg 1.
    match = MatchScore(format);
    // Only the match in play and those with something kept are ever written again.
    bool pending = !kept.empty();
    for (const MatchRow& m : matches)
        pending = pending || (m.winner >= 0 && !m.winnerWritten && m.id != 0);
    // Kept turns hold indexes into `games`, and games hold indexes into `matches`; clearing either
    // vector while something is pending would leave those indexes pointing at the wrong rows.
    if (!pending) {
        matches.clear();
        games.clear();
    }
    // Practice and matches of a single leg get no MatchRow, so their games are stored without a
    // match, set or leg.
    if (!session.practice && format.isMatch()) {
        matches.emplace_back();
        matches.back().format = format;
    }
}

void HistoryRecorder::gameStarted(const X01Rules& newRules)
{
    turnDarts = 0;  // a turn left unfinished is not a whole turn
    for (StatsTally& tally : tallies)
        tally.start(newRules);
    // Only the game in play and those with kept turns are ever written again.
    if (kept.empty())
        games.clear();
    games.emplace_back();
    GameRow& game = games.back();
    game.rules = newRules;
    game.inMatch = !session.practice && match.format().isMatch() && !matches.empty();
    game.match = matches.empty() ? 0 : matches.size() - 1;
    // Numbered from the legs and sets won so far: the game about to be played is the next.
    game.setNumber = match.sets(0) + match.sets(1) + 1;
    // With sets at 1 and 0 and legs at 2 and 1, this is set 2, leg 4.
    game.legNumber = match.legs(0) + match.legs(1) + 1;
    stampStart();
}

// Stores the start in UTC, as text whose alphabetical order is also its order in time. It takes 20
// characters and the terminator, within the 24 of `startedAt`.
void HistoryRecorder::stampStart()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc;
    gmtime_r(&now, &utc);
    std::strftime(games.back().startedAt, sizeof games.back().startedAt, "%Y-%m-%dT%H:%M:%SZ",
                  &utc);
}

// Adds a dart to the turn in progress. Writing out a full or different turn first keeps the index
// within the three places of `turn` and gives all darts of a turn one player and turn number,
// which writeTurnStatements relies on when it takes the player from the first dart.
void HistoryRecorder::dartThrown(const DartEvent& dart)
{
    startOpening();
    // A turn whose end was not told is written before another one begins.
    if (turnDarts == 3 ||
        (turnDarts > 0 && (turn[0].player != dart.player || turn[0].turn != dart.turn)))
        writeTurn();
    turn[turnDarts++] = dart;
}

void HistoryRecorder::dartTakenBack(int player)
{
    // The turn is written only at its end, so its darts are still here to drop.
    if (turnDarts > 0 && turn[turnDarts - 1].player == player)
        --turnDarts;
}

void HistoryRecorder::turnEnded(int player)
{
    (void)player;
    // The darts carry their player already. If gameWon has written this turn, no darts are left
    // and the call does nothing.
    writeTurn();
}

void HistoryRecorder::gameWon(int player)
{
    // The winning turn is whole even when the win is told before the turn's end.
    writeTurn();
    // Counted after the turn is written, for the numbers of the next game; the game just won keeps
    // those it got at its start.
    match.legWon(player);
}

// The result reaches the database only through setWinner, together with a turn that holds a
// winning dart, so it must be told before that turn is written. A turn still waiting in `kept`
// picks it up later.
void HistoryRecorder::soloGameEnded(int result)
{
    if (games.empty())
        return;
    games.back().hasResult = true;
    games.back().result = result;
}

void HistoryRecorder::matchWon(int player)
{
    if (matches.empty())
        return;
    // Remembered even if nothing can be written now; writeKept names the winner once the match has
    // an id and the queue is empty.
    matches.back().winner = player;
    // A match without a dart has no row to name its winner in.
    if (!openingStarted)
        return;
    awaitOpen();
    writeKept();
}

// Closes the turn in progress and tries to write all that is queued. With no darts it returns
// without waiting for the opener.
void HistoryRecorder::writeTurn()
{
    if (turnDarts == 0)
        return;
    awaitOpen();
    if (!working && !openAgain) {
        turnDarts = 0;
        return;
    }
    // Darts can arrive without a gameStarted; they get a game with default rules, so that the
    // index below is valid.
    if (games.empty()) {
        games.emplace_back();
        stampStart();
    }
    KeptTurn next;
    next.game = games.size() - 1;
    next.count = turnDarts;
    for (int i = 0; i < turnDarts; ++i)
        next.darts[i] = turn[i];
    turnDarts = 0;
    // The figures are taken once, when the turn ends, however often its write is tried.
    const int player = next.darts[0].player;
    // Figures exist only for X01 outside practice, and the range check guards both `tallies` here
    // and `session.names` when they are written.
    if (!session.practice && session.game == GameKind::X01 && player >= 0 && player <= 1) {
        StatsTally& tally = tallies[player];
        for (int i = 0; i < next.count; ++i)
            tally.add(next.darts[i]);
        tally.endTurn();
        next.hasFigures = true;
        next.figures = tally.stats();
    }
    // At the limit the newest turn is the one given up, and only its count remains for the
    // destructor's line.
    if (kept.size() < MOST_KEPT_TURNS)
        kept.push_back(next);
    else
        ++dropped;
    writeKept();
}

// Writes as much as the history allows and stops at the first failure, so turns are stored in the
// order played. It returns early when nothing is due, which also spares a needless reopening.
void HistoryRecorder::writeKept()
{
    bool winnerDue = false;
    for (const MatchRow& m : matches)
        winnerDue = winnerDue || (m.winner >= 0 && !m.winnerWritten && m.id != 0);
    if ((kept.empty() && !winnerDue) || (!working && !(openAgain && reopen())))
        return;
    while (!kept.empty()) {
        GameRow& game = games[kept.front().game];
        // insertGameRow sets these ids inside the transaction. After a rollback they would name
        // rows that do not exist, and the next try would skip the inserts, so the values from
        // before are put back. For a game's first turn that means 0 again.
        const long long gameBefore = game.id;
        const long long matchBefore = game.inMatch ? matches[game.match].id : 0;
        const long long sessionBefore = sessionId;
        const ::Status written = writeTurnStatements(kept.front());
        if (written.ok()) {
            // Removed only after its commit succeeded, so a failed turn stays at the front.
            kept.pop_front();
            continue;
        }
        // The rows written in the transaction went with its rollback.
        writeFailed(written.error());
        game.id = gameBefore;
        if (game.inMatch)
            matches[game.match].id = matchBefore;
        sessionId = sessionBefore;
        return;
    }
    if (!writeMatchWinners())
        return;
    // Everything due is stored, so the state goes back to Recording and a later failure will be
    // said anew.
    problem = HistoryProblem::None;
    publish();
}

void HistoryRecorder::writeFailed(const std::string& error)
{
    // Read before the rollback, which is itself a call on the same connection and would replace
    // the error code.
    const HistoryProblem why = HistoryProblems::of(database.handle());
    // The write's own failure is what is said, not the rollback's.
    (void)rollback.run();
    if (HistoryProblems::passing(why))
        wait(why);
    else
        fail(error, why);
}

// Called with the queue empty and no transaction open, so each update commits by itself. A failure
// leaves the winners already marked as written, and the next try goes on with the rest.
bool HistoryRecorder::writeMatchWinners()
{
    for (MatchRow& m : matches) {
        if (m.winner < 0 || m.winnerWritten || m.id == 0)
            continue;
        sqlite3_bind_int(setMatchWinner.get(), 1, m.winner);
        sqlite3_bind_int64(setMatchWinner.get(), 2, m.id);
        if (const ::Status written = setMatchWinner.run(); !written.ok()) {
            writeFailed(written.error());
            return false;
        }
        m.winnerWritten = true;
    }
    return true;
}

::Status HistoryRecorder::insertGameRow(GameRow& game)
{
    // A match of more than one leg has a row of its own, written with its first game.
    if (game.inMatch && matches[game.match].id == 0) {
        MatchRow& m = matches[game.match];
        sqlite3_bind_int(insertMatch.get(), 1, m.format.legs);
        sqlite3_bind_int(insertMatch.get(), 2, m.format.sets);
        if (::Status written = insertMatch.run(); !written.ok())
            return written;
        // The row id is that of the connection's latest insert, so it must be taken before the
        // next table is written.
        m.id = sqlite3_last_insert_rowid(database.handle());
    }
    // One row serves the whole run, and its start is that of the first game written, not the
    // moment of writing.
    if (sessionId == 0) {
        sqlite3_bind_text(insertSession.get(), 1, game.startedAt, -1, SQLITE_STATIC);
        if (::Status written = insertSession.run(); !written.ok())
            return written;
        sessionId = sqlite3_last_insert_rowid(database.handle());
    }
    sqlite3_stmt* s = insertGame.get();
    sqlite3_bind_text(s, 1, game.startedAt, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 2, game.rules.maxPoints);
    sqlite3_bind_int(s, 3, game.rules.doubleIn ? 1 : 0);
    sqlite3_bind_int(s, 4, game.rules.doubleOut ? 1 : 0);
    // The six rims fill parameters 5 to 10.
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_int(s, 5 + i, session.rims[i]);
    const bool solo = soloGame(session.game);
    sqlite3_bind_text(s, 11, session.practice ? "practice" : solo ? "solo" : "match", -1,
                      SQLITE_STATIC);
    if (session.practice)
        sqlite3_bind_text(s, 12, session.practiceTarget.c_str(), -1, SQLITE_STATIC);
    else
        sqlite3_bind_null(s, 12);
    sqlite3_bind_text(s, 13, session.names[0].c_str(), -1, SQLITE_STATIC);
    if (session.practice || solo)
        sqlite3_bind_null(s, 14);
    else
        sqlite3_bind_text(s, 14, session.names[1].c_str(), -1, SQLITE_STATIC);
    if (game.inMatch) {
        sqlite3_bind_int64(s, 15, matches[game.match].id);
        sqlite3_bind_int(s, 16, game.setNumber);
        sqlite3_bind_int(s, 17, game.legNumber);
    } else {
        // SQLite keeps bound values when a statement is reset, so a game outside a match must
        // clear these three or it could carry those of an earlier one.
        for (int i = 15; i <= 17; ++i)
            sqlite3_bind_null(s, i);
    }
    sqlite3_bind_int64(s, 18, sessionId);
    sqlite3_bind_text(s, 19, gameKindName(session.game), -1, SQLITE_STATIC);
    if (::Status written = insertGame.run(); !written.ok())
        return written;
    game.id = sqlite3_last_insert_rowid(database.handle());
    return {};
}

::Status HistoryRecorder::writeTurnStatements(const KeptTurn& k)
{
    // BEGIN IMMEDIATE asks for the write lock at once, so another program's lock shows up here,
    // before any row is inserted. An early return from here on leaves the rollback to writeFailed.
    if (::Status begun = begin.run(); !begun.ok())
        return begun;
    GameRow& game = games[k.game];
    // Only the game's first written turn inserts the row; later turns use its id.
    if (game.id == 0) {
        if (::Status inserted = insertGameRow(game); !inserted.ok())
            return inserted;
    }

    const int player = k.darts[0].player;
    bool won = false;
    for (int i = 0; i < k.count; ++i) {
        const DartEvent& d = k.darts[i];
        sqlite3_stmt* s = insertDart.get();
        sqlite3_bind_int64(s, 1, game.id);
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
        if (::Status written = insertDart.run(); !written.ok())
            return written;
        // Taken from the darts, not from gameWon, so a turn written late still names its winner.
        won = won || d.won;
    }

    if (k.hasFigures) {
        if (::Status written = figures.write(game.id, player, session.names[player], k.figures);
            !written.ok())
            return written;
    }

    if (won) {
        sqlite3_bind_int(setWinner.get(), 1, player);
        if (game.hasResult)
            sqlite3_bind_int(setWinner.get(), 2, game.result);
        else
            sqlite3_bind_null(setWinner.get(), 2);
        sqlite3_bind_int64(setWinner.get(), 3, game.id);
        if (::Status written = setWinner.run(); !written.ok())
            return written;
    }
    // Until this succeeds none of the turn's rows count; a failure here is handled like that of
    // any insert and the whole turn is tried again or given up.
    return commit.run();
}
