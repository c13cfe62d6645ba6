#include "app/practice_trend_report.h"

#include <cmath>
#include <string>

#include "history/history_fixture.h"
#include "history/history_recorder.h"

namespace {

class PracticeTrendReportTest : public HistoryFixture {
protected:
    // A session of the game's own recorder: `count` darts at the corners of a square of
    // half side `half` (board radii) round the treble 20's middle, in turns of three.
    void practise(const std::string& name, const char* target, float half, int count,
                  int rim6 = 93)
    {
        HistorySession session;
        session.names[0] = name;
        session.practice = true;
        session.practiceTarget = target;
        session.rims[5] = rim6;
        HistoryRecorder recorder(path, session, messages);
        recorder.gameStarted(X01Rules{501, false, false});
        const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < count; ++i) {
            DartEvent e;
            e.turn = i / 3 + 1;
            e.dart = i % 3 + 1;
            e.boardX = half * corners[i % 4][0];
            e.boardY = -(0.48f + 0.53f) / 2.0f + half * corners[i % 4][1];
            recorder.dartThrown(e);
            if (i % 3 == 2)
                recorder.turnEnded(0);
        }
    }
    std::string report(const std::string& name, bool afterRecords = false)
    {
        std::FILE* out = std::tmpfile();
        const bool printed = PracticeTrendReport::print(path, name, afterRecords, out, messages);
        std::string text;
        std::rewind(out);
        for (int c; (c = std::fgetc(out)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(out);
        EXPECT_EQ(printed, !text.empty());
        return text;
    }
};

// The corners' spread: half side times the root of count / (count - 1), in mm.
std::string mm(float half, int count, int rim6 = 93)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f",
                  half * std::sqrt(count / (count - 1.0)) * 170.0 / (rim6 / 100.0));
    return text;
}

}  // namespace

TEST_F(PracticeTrendReportTest, EachPlayerWhoPractisedGetsALineOfTheirSessions)
{
    practise("Ann", "T20", 0.12f, 30);
    practise("Bob", "BULL", 0.05f, 12);
    practise("Ann", "T20", 0.10f, 30);
    practise("Ann", "T19", 0.08f, 30, 100);  // another target, on a board of other rims
    const std::string heading =
        "Practice spread by session, oldest first (mm, one standard deviation):\n";
    EXPECT_EQ(report(""), heading + "  Ann: " + mm(0.12f, 30) + "  " + mm(0.10f, 30) + "  " +
                              mm(0.08f, 30, 100) + " mm, 8.5 mm narrower over 3 sessions\n" +
                              "  Bob: " + mm(0.05f, 12) + " mm in 1 session\n");
    EXPECT_EQ(report("Bob", true), "\n" + heading + "  Bob: " + mm(0.05f, 12) + " mm in 1 session\n");
    EXPECT_EQ(report("Cid"), "");
}

TEST_F(PracticeTrendReportTest, NoHistoryPrintsNothing)
{
    EXPECT_EQ(report(""), "");
}
