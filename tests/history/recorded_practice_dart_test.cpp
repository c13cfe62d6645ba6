#include "history/recorded_practice_dart.h"

#include <sys/stat.h>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "support/played_game.h"

namespace {

class RecordedPracticeDartTest : public HistoryFixture {
protected:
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

    std::vector<RecordedPracticeDart> darts;
    std::string error;
    ASSERT_TRUE(readPracticeDarts(path, "Ann", darts, error)) << error;
    ASSERT_EQ(darts.size(), 6u);
    // Each game's darts are numbered from the first as playGame places them.
    const float xs[] = {0.0f, 0.01f, 0.02f, 0.0f, 0.01f, 0.02f};
    const char* const targets[] = {"T20", "T20", "T20", "D16", "D16", "D16"};
    for (size_t i = 0; i < darts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(darts[i].x, xs[i]);
        EXPECT_FLOAT_EQ(darts[i].y, 0.5f - 0.005f * static_cast<float>(i % 3));
        EXPECT_EQ(darts[i].target, targets[i]);
    }
    ASSERT_TRUE(readPracticeDarts(path, "Bob", darts, error));
    EXPECT_EQ(darts.size(), 3u);
    ASSERT_TRUE(readPracticeDarts(path, "Cid", darts, error));
    EXPECT_TRUE(darts.empty());
}

TEST_F(RecordedPracticeDartTest, NoHistoryIsNoDartsAndADamagedOneAnError)
{
    std::vector<RecordedPracticeDart> darts(2);
    std::string error;
    EXPECT_TRUE(readPracticeDarts(path, "Ann", darts, error));
    EXPECT_TRUE(darts.empty());
    std::filesystem::create_directories(root + "/data/tarvelin");
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(std::string(4096, 'z').c_str(), f);
    std::fclose(f);
    EXPECT_FALSE(readPracticeDarts(path, "Ann", darts, error));
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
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
        if (c.fifo != path)
            practise("Ann", "T20", {{"T20", "S20", "S5"}});
        ASSERT_EQ(0, mkfifo(c.fifo.c_str(), 0600));
        std::vector<RecordedPracticeDart> darts;
        std::string error;
        EXPECT_FALSE(readPracticeDarts(path, "Ann", darts, error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        std::filesystem::remove(c.fifo);
    }
}

}  // namespace
