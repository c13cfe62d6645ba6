// libFuzzer target for the readers of the history: whatever bytes lie in
// "history.sqlite3" (a damaged page, a wrong header, a schema of another version, tables
// that are not ours), --report for everyone and for one player and the aim map's read of
// the practice darts each end with a status or a message, and leave the folder exactly
// as they found it: a reader writes nothing, makes no log and removes nothing.
//
// With HISTORY_FUZZ_SEEDS=DIR set, it writes seed histories (the current schema and the
// first one, with a match, its figures and practice darts) into DIR and exits.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "history/history_report.h"
#include "history/history_schema.h"
#include "history/recorded_practice_dart.h"

namespace {

std::string folder;
std::string path;

std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        std::abort();
}

std::set<std::string> listing()
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "history reader broken: %s\n", what);
        std::abort();
    }
}

// Rows of both kinds of game, as the game writes them.
const char* const ROWS =
    "INSERT INTO games (id, started_at, max_points, double_in, double_out, rim1, rim2, rim3,"
    " rim4, rim5, rim6, mode, practice_target, player1, player2, winner) VALUES"
    " (1, '2026-01-01T00:00:00Z', 301, 0, 1, 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann',"
    " 'Bob', 0),"
    " (2, '2026-01-02T00:00:00Z', 501, 0, 0, 3, 7, 48, 53, 88, 93, 'practice', 'T20', 'Ann',"
    " NULL, NULL);"
    "INSERT INTO darts VALUES (1, 0, 1, 1, 0.0, 0.0, 'bull', 0, 50, 301, 251, 0),"
    " (1, 1, 1, 1, 0.1, -0.6, 'triple', 20, 60, 301, 241, 0),"
    " (2, 0, 1, 1, 0.02, -0.58, 'triple', 20, 60, 501, 441, 0),"
    " (2, 0, 1, 2, -0.1, -0.7, 'single', 20, 20, 441, 421, 0);"
    "INSERT INTO game_players VALUES (1, 0, 'Ann', 1, 50, 1, 50, 1, 1, 0, 0, 0, 50, 1),"
    " (1, 1, 'Bob', 1, 60, 1, 60, 0, 0, 0, 0, 0, 60, 0);";

void makeSeed(const std::string& file, int version)
{
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || !migrateHistory(db, version).ok() ||
        sqlite3_exec(db, ROWS, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    if (version >= 2 &&
        sqlite3_exec(db,
                     "INSERT INTO matches VALUES (1, 2, 0, 0);"
                     "UPDATE games SET match = 1, set_number = 1, leg = 1 WHERE id = 1;",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("HISTORY_FUZZ_SEEDS")) {
        const std::string dir = seeds;
        makeSeed(dir + "/current", HISTORY_SCHEMA_VERSION);
        makeSeed(dir + "/first-schema", 1);
        std::exit(0);
    }
    // In memory where possible: the library syncs nothing on a read, but the folder is
    // listed after every input.
    char dir[] = "/dev/shm/tarvelin-history-fuzz-XXXXXX";
    char fallback[] = "/tmp/tarvelin-history-fuzz-XXXXXX";
    const char* made = mkdtemp(dir);
    if (!made)
        made = mkdtemp(fallback);
    if (!made)
        std::abort();
    folder = made;
    path = folder + "/history.sqlite3";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const auto& e : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(e.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    writeFile(path, bytes);
    const std::set<std::string> before = listing();

    std::FILE* sink = std::fopen("/dev/null", "w");
    check(sink != nullptr, "/dev/null opens");
    for (const char* name : {"", "Ann", "Bob"}) {
        const int status = printHistoryReport(path, name, sink, sink);
        check(status == 0 || status == 1, "the report's status is 0 or 1");
    }
    std::fclose(sink);
    const Result<std::vector<RecordedPracticeDart>> darts = readPracticeDarts(path, "Ann");
    if (!darts.ok())
        check(!darts.error().empty(), "a failed read says why");

    check(listing() == before, "the folder is as it was");
    check(readFile(path) == bytes, "the history is as it was");
    return 0;
}
