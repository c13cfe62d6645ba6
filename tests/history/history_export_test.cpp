#include "history/history_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "rules/bobs_27.h"
#include "stats/worked_games.h"
#include "support/played_cricket.h"
#include "support/played_game.h"
#include "support/played_solo.h"

namespace {

const char* const HEADER =
    "game,started_at,set,leg,turn,dart,player,seat,aim,x,y,x_mm,y_mm,ring,sector,points,"
    "score_before,score_after,bust,rules,game_kind,match\r\n";

class HistoryExportTest : public HistoryFixture {
public:
    void record(const std::string& first, const std::string& second, const std::vector<int>& games,
                bool practice = false)
    {
        HistorySession session;
        session.names[0] = first;
        session.names[1] = second;
        session.practice = practice;
        session.practiceTarget = practice ? "T20" : "";
        HistoryRecorder recorder(path, session, messages);
        for (int g : games)
            playGame(workedGames()[g].rules, workedGames()[g].turns, &recorder);
    }

    struct Written {
        int status;
        std::string out, err;
    };

    Written exportTo(const std::string& file, const std::string& name = "")
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        Written w{exportHistory(path, file, name, out, err), read(out), read(err)};
        std::fclose(out);
        std::fclose(err);
        return w;
    }

    static std::string read(std::FILE* f)
    {
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    static std::string fileText(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<std::string> records(const std::string& text)
    {
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    std::vector<std::string> folder()
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(root + "/data/tarvelin"))
            found.push_back(e.path().filename().string());
        return found;
    }
};

// Worked game 1 (301 double out) between Ann and Bob: every dart a line, in the game's
// order of turn, then player; the landing point also in millimetres (the double's outer
// rim, 93 % of the radius, is 170 mm).
TEST_F(HistoryExportTest, EveryDartALineUnderTheHeader)
{
    record("Ann", "Bob", {0});
    record("Ann", "", {0}, true);  // a practice session at T20
    const Written w = exportTo("-");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    ASSERT_EQ(w.out.compare(0, std::string(HEADER).size(), HEADER), 0) << w.out;
    const std::vector<std::string> lines = records(w.out);
    ASSERT_EQ(static_cast<long long>(lines.size()),
              1 + queryNumber("SELECT COUNT(*) FROM darts"));
    const std::string started = lines[1].substr(2, 20);
    // The first dart (T20 from 301, played at 0.0, 0.5), then Bob's first, in turn order.
    EXPECT_EQ(lines[1], "1," + started + ",1,1,1,1,Ann,1,,0.000000,0.500000,0.00,91.40,triple,20,60,"
                        "301,241,0,301 double out,x01,");
    EXPECT_EQ(lines[4].rfind("1," + started + ",1,1,1,1,Bob,2,,0.030000,0.485000,", 0), 0u)
        << lines[4];
    // The bust: S3 from 4 leaves 1, back to 121 (the game's ninth dart).
    EXPECT_NE(w.out.find(",1,1,2,3,Ann,1,,0.080000,0.460000,14.62,84.09,single,3,3,4,121,1,"
                         "301 double out,x01,\r\n"),
              std::string::npos)
        << w.out;
    // The practice session's darts: their target and no rules to play by.
    EXPECT_NE(w.out.find(",Ann,1,T20,"), std::string::npos);
    EXPECT_EQ(w.out.substr(w.out.size() - 16), ",practice,x01,\r\n");
}

// Names are written as they were stored; a comma, a quote or a line break puts the field
// in quotes. NAME matches the stored name as --report's does: only that player's darts.
TEST_F(HistoryExportTest, NamesAsStoredAndOnePlayersDarts)
{
    const std::string odd = "Zoë \"Z\", of\nTórshavn";
    record(odd, "Bob", {2});
    const Written all = exportTo("-");
    EXPECT_NE(all.out.find(",\"Zoë \"\"Z\"\", of\nTórshavn\",1,,"), std::string::npos) << all.out;
    const Written zoe = exportTo("-", odd);
    EXPECT_EQ(zoe.status, 0) << zoe.err;
    EXPECT_EQ(zoe.out.find(",Bob,"), std::string::npos);
    // Her darts of the straight-out game, and no others.
    EXPECT_EQ(static_cast<long long>(records(zoe.out).size()),
              1 + queryNumber("SELECT COUNT(*) FROM darts WHERE player = 0"));
    EXPECT_NE(zoe.out.find(",101 straight out,x01,\r\n"), std::string::npos);

    const Written none = exportTo("-", "Cid");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no darts of \"Cid\" in the history"), std::string::npos) << none.err;
}

// Each dart names its game as --game does and, in a match of more than one leg, the
// match: a reader can tell a Cricket dart or a solo game's from an X01 leg's, and the legs
// of one match from those of another.
TEST_F(HistoryExportTest, EachDartNamesItsGameAndItsMatch)
{
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.names[1] = "Bob";
        HistoryRecorder recorder(path, session, messages);
        for (int match = 0; match < 2; ++match) {
            recorder.matchStarted({2, 0});
            for (int g : {0, 2})
                playGame(workedGames()[g].rules, workedGames()[g].turns, &recorder);
        }
        recorder.matchStarted({1, 0});
        playGame(workedGames()[0].rules, workedGames()[0].turns, &recorder);
    }
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.names[1] = "Bob";
        session.game = GameKind::Cricket;
        HistoryRecorder recorder(path, session, messages);
        playCricket({{"T20", "M", "M"}, {"T19", "M", "M"}}, recorder);
    }
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.game = GameKind::Bobs27;
        HistoryRecorder recorder(path, session, messages);
        Bobs27 bobs;
        playSolo(bobs, "D1 MISS MISS", recorder);
    }
    const Written w = exportTo("-");
    ASSERT_EQ(w.status, 0) << w.err;
    // By game id from 1: the two last fields its every dart ends in.
    const std::vector<std::string> expected = {",x01,1",  ",x01,1",     ",x01,2",   ",x01,2",
                                               ",x01,",   ",cricket,", ",bobs-27,"};
    const std::vector<std::string> lines = records(w.out);
    std::vector<long long> seen;
    for (size_t i = 1; i < lines.size(); ++i) {
        const long long game = std::stoll(lines[i].substr(0, lines[i].find(',')));
        ASSERT_GE(game, 1) << lines[i];
        ASSERT_LE(game, static_cast<long long>(expected.size())) << lines[i];
        const std::string& end = expected[static_cast<size_t>(game - 1)];
        EXPECT_EQ(lines[i].substr(lines[i].size() - end.size()), end) << lines[i];
        if (seen.empty() || seen.back() != game)
            seen.push_back(game);
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 4, 5, 6, 7}));
}

// The file is written all or nothing through a link to its target; anything but a regular
// file is refused and left as it is; the history only read, nothing left beside it.
TEST_F(HistoryExportTest, TheFileIsReplacedWholeAndTheHistoryOnlyRead)
{
    record("Ann", "Bob", {0});
    const std::vector<std::string> before = folder();
    const std::string file = root + "/darts.csv";
    {
        std::ofstream(file) << "old";
    }
    Written w = exportTo(file);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out, "");
    const std::string csv = fileText(file);
    EXPECT_EQ(csv.compare(0, std::string(HEADER).size(), HEADER), 0);
    EXPECT_EQ(folder(), before);

    // Through a link: the target gets the darts, the link stays a link.
    const std::string target = root + "/target.csv";
    ASSERT_EQ(symlink(target.c_str(), (root + "/link.csv").c_str()), 0);
    w = exportTo(root + "/link.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(fileText(target), csv);
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/link.csv"));

    // A FIFO is never opened, and a read-only file is kept.
    ASSERT_EQ(mkfifo((root + "/fifo.csv").c_str(), 0600), 0);
    w = exportTo(root + "/fifo.csv");
    EXPECT_EQ(w.status, 1);
    EXPECT_NE(w.err.find("not a regular file"), std::string::npos) << w.err;
    {
        std::ofstream(root + "/kept.csv") << "kept";
    }
    ASSERT_EQ(chmod((root + "/kept.csv").c_str(), 0444), 0);
    w = exportTo(root + "/kept.csv");
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(fileText(root + "/kept.csv"), "kept");

    // Without a history there is nothing to write, and no file is made.
    std::filesystem::remove_all(root + "/data");
    w = exportTo(root + "/new.csv");
    EXPECT_EQ(w.status, 1);
    EXPECT_NE(w.err.find("no games in the history yet"), std::string::npos) << w.err;
    EXPECT_FALSE(std::filesystem::exists(root + "/new.csv"));
}

}  // namespace
