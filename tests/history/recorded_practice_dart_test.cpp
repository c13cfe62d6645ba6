/*
 * Records short games with HistoryRecorder and reads them back with readPracticeDarts, checking
 * which darts return, in what order and with which target. Calls of practise within a test add to
 * one history at `path`, so a read covers the games recorded before it. The later tests put
 * nothing, garbage or a FIFO at or beside `path` and look at the Result.
 */
#include "history/recorded_practice_dart.h"

#include <sys/stat.h>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "support/played_game.h"

namespace {

class RecordedPracticeDartTest : public HistoryFixture {
protected:
    // An empty target makes the game a match, any other makes it practice at that target. The
    // recorder is destroyed on return, so it is gone before a test reads the history.
    void practise(const std::string& name, const std::string& target,
                  const std::vector<std::vector<std::string>>& turns)
    {
        HistorySession session;
        session.names[0] = name;
        session.practice = !target.empty();
        session.practiceTarget = target;
        HistoryRecorder recorder(path, session, messages);
        playGame({501, false, false}, turns, &recorder);
    }
};

TEST_F(RecordedPracticeDartTest, APlayersPracticeDartsWithTheirTargets)
{
    practise("Ann", "T20", {{"T20", "S20", "S5"}});
    practise("Ann", "", {{"T20", "T20", "T20"}, {"M", "M", "M"}});  // a match: not practice
    practise("Bob", "BULL", {{"B", "O", "M"}});
    practise("Ann", "D16", {{"D16", "S8", "M"}});

    const Result<std::vector<RecordedPracticeDart>> read = readPracticeDarts(path, "Ann");
    ASSERT_TRUE(read.ok()) << read.error();
    const std::vector<RecordedPracticeDart>& darts = read.value();
    // Ann's first and last games give 3 darts each; the 6 of her match and Bob's 3 stay out.
    ASSERT_EQ(darts.size(), 6u);
    // Each game's darts are numbered from the first as playGame places them.
    const float xs[] = {0.0f, 0.01f, 0.02f, 0.0f, 0.01f, 0.02f};
    const char* const targets[] = {"T20", "T20", "T20", "D16", "D16", "D16"};
    for (size_t i = 0; i < darts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(darts[i].x, xs[i]);
        // i % 3 is the dart's place in its game: i = 4 is the second dart at D16, so x is 0.01 and
        // y is 0.5 - 0.005 = 0.495.
        EXPECT_FLOAT_EQ(darts[i].y, 0.5f - 0.005f * static_cast<float>(i % 3));
        EXPECT_EQ(darts[i].target, targets[i]);
    }
    const Result<std::vector<RecordedPracticeDart>> bob = readPracticeDarts(path, "Bob");
    ASSERT_TRUE(bob.ok());
    EXPECT_EQ(bob.value().size(), 3u);
    const Result<std::vector<RecordedPracticeDart>> cid = readPracticeDarts(path, "Cid");
    ASSERT_TRUE(cid.ok());
    EXPECT_TRUE(cid.value().empty());
}

TEST_F(RecordedPracticeDartTest, NoHistoryIsNoDartsAndADamagedOneAnError)
{
    const Result<std::vector<RecordedPracticeDart>> none = readPracticeDarts(path, "Ann");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().empty());
    std::filesystem::create_directories(root + "/data/tarvelin");
    std::FILE* f = std::fopen(path.c_str(), "w");
    // An SQLite database starts with a fixed header text, which this run of z lacks.
    std::fputs(std::string(4096, 'z').c_str(), f);
    std::fclose(f);
    const Result<std::vector<RecordedPracticeDart>> damaged = readPracticeDarts(path, "Ann");
    EXPECT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("not a database"), std::string::npos) << damaged.error();
}

// The aim map reads the history before its window: a FIFO there once hung it for good.
TEST_F(RecordedPracticeDartTest, AHistoryThatIsNoRegularFileIsAnErrorAtOnce)
{
    std::filesystem::create_directories(root + "/data/tarvelin");
    const struct {
        const char* what;
        std::string fifo;
        const char* said;
    } cases[] = {
        {"the history", path, "not a regular file"},
        {"its log", path + "-wal", "its \"-wal\" is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        // In the log case the history must be a real database, so that its "-wal" is the one thing
        // amiss. In the first case the name has to stay free, since mkfifo fails on one that
        // exists.
        if (c.fifo != path)
            practise("Ann", "T20", {{"T20", "S20", "S5"}});
        // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a
        // plain open would hang the test.
        ASSERT_EQ(0, mkfifo(c.fifo.c_str(), 0600));
        const Result<std::vector<RecordedPracticeDart>> read = readPracticeDarts(path, "Ann");
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.said), std::string::npos) << read.error();
        std::filesystem::remove(c.fifo);
    }
}

}  // namespace
