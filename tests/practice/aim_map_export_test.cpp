/*
 * Turns lists of practice darts into a PNG of the aim map and checks the file, the caption and the
 * reasons given when there is no map. The expected scores come from a planted source, which counts
 * its calls, keeps the error it was handed and can be told to fail. The saved file is compared
 * with a sheet built separately from the same darts, so both paths have to draw the same pixels.
 */
#include "practice/aim_map_export.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/png_file.h"
#include "support/headless.h"
#include "support/planted_expected_scores.h"

namespace {

// Ring edges from the centre outwards, in percent of the board's radius: 48 is the inner edge of
// the treble ring.
const int RIMS[6] = {3, 7, 48, 53, 88, 93};

// Sideways the darts repeat every 5 and up and down every 7, so the first 35 all land on different
// points. Dart 12, for example, has x = 0.02 - 0.02 = 0 and y = -0.505 + 0.075 - 0.04 = -0.47.
std::vector<PracticeDart> spreadDarts(int count)
{
    std::vector<PracticeDart> darts;
    for (int i = 0; i < count; ++i) {
        PracticeDart d;
        d.aimY = -0.505f;
        d.x = 0.01f * (i % 5) - 0.02f;
        d.y = d.aimY + 0.015f * (i % 7) - 0.04f;
        darts.push_back(d);
    }
    return darts;
}

class AimMapExportTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(640, 480, 32); }
    PlantedExpectedScores source;
    TempWorkDir dir;
};

TEST_F(AimMapExportTest, SavesThePictureOfThePlayersMap)
{
    const std::vector<PracticeDart> darts = spreadDarts(45);
    const std::string path = dir.path() + "/aim.png";
    AimMapExport::Request request;
    request.title = "Ann, 45 darts";
    const Status saved = AimMapExport::savePng(darts, RIMS, source, request, path);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Checked before the build below, which is handed the same source.
    EXPECT_EQ(source.calls, 1);
    EXPECT_EQ(source.lastError.count(), 45);

    Result<std::unique_ptr<AimMapSheet>> built =
        AimMapExport::build(darts.data(), 45, RIMS, source, request);
    ASSERT_TRUE(built.ok()) << built.error();
    const std::unique_ptr<AimMapSheet> sheet = std::move(built).value();
    EXPECT_EQ(sheet->bitmap()->w, 640);
    EXPECT_EQ(sheet->bitmap()->h, 480);
    EXPECT_EQ(sheet->layout().gameMap.w, 480) << "the library's small font leaves the map whole";
    // Encoding the second sheet gives the exact bytes to expect, so anything that varied between
    // two runs, such as a time in the picture, would fail here.
    const std::vector<unsigned char> expected = PngFile::encode(sheet->bitmap());
    const std::string written = dir.read("aim.png");
    EXPECT_EQ(std::vector<unsigned char>(written.begin(), written.end()), expected);
}

// Before, "Zo\xc3\xab" read "Zo\xc3\x83\xc2\xab" under the map and a long name pushed the count off
// the picture; now the name is in the picture's own text and cut to leave the count whole.
TEST_F(AimMapExportTest, TheCaptionShowsTheNameAndKeepsTheCountOnThePicture)
{
    // The two UTF-8 bytes of the e with dots become the one byte eb, and the control byte 1b
    // becomes four visible characters. In the last case 240 pixels less two margins of 6 leave
    // 228: at 8 pixels a character the 28 shown take 224, and one more letter of the name would
    // need 232.
    const struct {
        const char* name;
        int size;
        const char* caption;
    } cases[] = {
        {"Zo\xc3\xab", 480, "Zo\xeb, 45 practice darts"},
        {"Ann\x1b[2J", 480, "Ann\\x1b[2J, 45 practice darts"},
        {"Bartholomew Maximilian Fitzgerald-Longname", 240,
         "Bartho..., 45 practice darts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caption = AimMapExport::caption(c.name, 45, c.size);
        EXPECT_EQ(c.caption, caption);
        EXPECT_LE(6 + text_length(font, caption.c_str()), c.size - 6);
    }
}

TEST_F(AimMapExportTest, SaysWhyThereIsNoMap)
{
    // Forty darts are more than the 30 needed, so what stops this case is their lack of spread and
    // not their number.
    std::vector<PracticeDart> onePoint(40);
    for (PracticeDart& d : onePoint)
        d.x = 0.1f;
    const std::vector<PracticeDart> few = spreadDarts(12);
    // Exactly the least number that is enough, so the failure of the planted source is what gets
    // reported.
    const std::vector<PracticeDart> enough = spreadDarts(30);
    const std::vector<PracticeDart> none;
    struct Case {
        const char* what;
        const std::vector<PracticeDart>* darts;
        bool succeed;
        // A part of the message is enough to match; the number in brackets is what is still
        // needed, 30 - 12 = 18.
        const char* says;
    } const cases[] = {
        {"no darts", &none, true, "there are 0 (30 more"},
        {"twelve darts", &few, true, "there are 12 (18 more"},
        {"all on one point", &onePoint, true, "do not spread"},
        {"the expected scores fail", &enough, false, "could not be worked out"},
    };
    for (const Case& c : cases) {
        PlantedExpectedScores planted;
        planted.succeed = c.succeed;
        const std::string path = dir.path() + "/none.png";
        AimMapExport::Request request;
        request.width = 320;
        request.height = 240;
        const Status saved = AimMapExport::savePng(*c.darts, RIMS, planted, request, path);
        EXPECT_FALSE(saved.ok()) << c.what;
        EXPECT_NE(saved.error().find(c.says), std::string::npos) << c.what << ": " << saved.error();
        EXPECT_EQ(dir.read("none.png"), "") << c.what << ": no file is left behind";
    }
}

}  // namespace
