/*
 * Runs the built executable as a child process and checks its exit status and printed text. A
 * short game is first recorded through the history classes, and the executable then reads that
 * history for its report and export. The statuses tell the cases apart: 0 for output, 1 for a
 * player not found, 2 for a wrong command line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "support/played_game.h"

namespace {

// Runs the game's executable with these arguments, without a display; its stdout and
// stderr together (stderr last), and its exit status.
int runGame(const std::string& arguments, std::string& output)
{
    // The line goes through a shell, so quotes in the arguments are interpreted there.
    const std::string command =
        std::string("env -u DISPLAY ") + TARVELIN_GAME + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    output.clear();
    // The int keeps EOF distinct from a byte of value 255. Reading to the end before pclose also
    // keeps the child from blocking on a full pipe.
    for (int c; (c = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(c);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MainTest : public HistoryFixture {};

TEST_F(MainTest, ReportPrintsFromTheHistoryWithoutAWindow)
{
    {
        HistorySession session;
        session.names[0] = "Ann";
        HistoryRecorder recorder(path, session, messages);
        // Ann scores 60 + 20 + 1, leaving 20, then 10 and 10: 101 points in 5 darts, and 101 / 5 x
        // 3 = 60.60. One leg won from three checkout darts gives 33.3%. The block ends the
        // recorder before the executable reads the history.
        playGame({101, false, false}, {{"T20", "S20", "S1"}, {"M", "M", "M"}, {"S10", "S10"}},
                 &recorder);
    }
    std::string output;
    EXPECT_EQ(runGame("--report Ann", output), 0) << output;
    // The S1 at 21 and both S10 are checkout darts; none is at a double (straight out).
    EXPECT_EQ(output, "Ann\n"
                      "                          all time     last 10     session\n"
                      "  games                          1           1           1\n"
                      "  wins                           1           1           1\n"
                      "  three-dart average         60.60       60.60       60.60\n"
                      "  first-nine average         60.60       60.60       60.60\n"
                      "  checkout percentage        33.3%       33.3%       33.3%\n"
                      "  at a double                    -           -           -\n"
                      "  100+                           0           0           0\n"
                      "  140+                           0           0           0\n"
                      "  180                            0           0           0\n"
                      "  best leg (darts)               5           5           5\n"
                      "  darts per leg won           5.00        5.00        5.00\n"
                      "\n"
                      "A bust turn is three darts and no points; the first nine, a leg's first 3 "
                      "turns.\n");
    EXPECT_EQ(runGame("--report Bob", output), 1);
    EXPECT_EQ(output, "tarvelin: no games of \"Bob\" in the history (" + path + ")\n");

    // The export of the same history: a header and Ann's five darts.
    EXPECT_EQ(runGame("--export - Ann", output), 0) << output;
    EXPECT_EQ(output.rfind("game,started_at,", 0), 0u) << output;
    int records = 0;
    // Each record ends in CR LF; stepping by 2 moves past the pair just found. The opponent's
    // three misses are not among the six.
    for (size_t at = 0; (at = output.find("\r\n", at)) != std::string::npos; at += 2)
        ++records;
    EXPECT_EQ(records, 1 + 5) << output;
    EXPECT_EQ(runGame("--export - Cid", output), 1);
    EXPECT_EQ(output, "tarvelin: no darts of \"Cid\" in the history (" + path + ")\n");
    EXPECT_EQ(runGame("--export - --stats", output), 2);
    EXPECT_EQ(output, "tarvelin: --stats and --export do not go together (see tarvelin --help)\n");
}

// A target the game cannot aim at is refused before any window opens.
TEST_F(MainTest, AnUnknownPracticeTargetIsACommandLineError)
{
    // The last target is a pair of quotes, which the shell passes on as an empty argument rather
    // than none.
    for (const char* target : {"T21", "X20", "D0", "\"\""}) {
        SCOPED_TRACE(target);
        std::string output;
        EXPECT_EQ(runGame(std::string("--practice ") + target, output), 2);
        EXPECT_EQ(output.rfind("tarvelin: ", 0), 0u) << output;
        // The first line break must be the last character. Empty output would pass this check, but
        // the prefix check before it fails then.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    }
}

}  // namespace
