#include "loading/datafile_trial.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "loading/file_guard.h"
#include "loading/passed_trials.h"
#include "support/datafile_writer.h"
#include "support/headless.h"

// Both trials start before either is loaded, the files then change on disk and the
// colour depth changes (as when a window takes another depth than asked): what loads
// is what was read at the start, checked at the depth it is loaded at.
TEST(DatafileTrial, TrialsMadeTogetherLoadTheBytesReadWhenMade)
{
    startHeadless();
    TempWorkDir dir;
    writeDatafile("good.dat", {sampleObject(300), sampleObject(500)});
    const std::string whole = dir.read("good.dat");
    dir.write("cut.dat", whole.substr(0, whole.size() - 100));

    const int depth = get_color_depth();
    set_color_depth(32);
    DatafileTrial good("good.dat");
    DatafileTrial cut("cut.dat");
    DatafileTrial missing("missing.dat");
    dir.write("good.dat", "not a datafile");
    std::remove("cut.dat");
    set_color_depth(16);

    DATAFILE* loaded = good.load();
    ASSERT_TRUE(datafileObjectIs(loaded, 1, DAT_SAMPLE));
    EXPECT_EQ(500u, static_cast<SAMPLE*>(loaded[1].dat)->len);
    unload_datafile(loaded);
    EXPECT_EQ(nullptr, cut.load());
    EXPECT_EQ(nullptr, missing.load());
    set_color_depth(depth);
}

// A check passed before is not run again for the same bytes at the same depth, and only a
// passed check is remembered. Shown with a cut file, which the library alone would load
// but the check refuses: remembered as passed, it loads unchecked.
TEST(DatafileTrial, RemembersPassedChecksByBytesAndDepth)
{
    startHeadless();
    TempWorkDir dir;
    writeDatafile("good.dat", {sampleObject(300), sampleObject(500)});
    const std::string good = dir.read("good.dat");
    const std::string cut = good.substr(0, good.size() - 100);
    dir.write("cut.dat", cut);
    DATAFILE* loaded = load_datafile("cut.dat");
    ASSERT_NE(nullptr, loaded) << "the library no longer loads a cut file";
    unload_datafile(loaded);
    const auto* goodBytes = reinterpret_cast<const unsigned char*>(good.data());
    const auto* cutBytes = reinterpret_cast<const unsigned char*>(cut.data());
    const int depth = get_color_depth();
    set_color_depth(32);
    const std::string list = dir.path() + "/passed";

    PassedTrials passed(list);
    EXPECT_EQ(nullptr, DatafileTrial(cutBytes, cut.size(), &passed).load());
    loaded = DatafileTrial(goodBytes, good.size(), &passed).load();
    ASSERT_NE(nullptr, loaded);
    unload_datafile(loaded);
    const std::string goodAt32 = DatafileTrial::entryFor(goodBytes, good.size());
    EXPECT_EQ(goodAt32 + "\n", dir.read("passed"));

    PassedTrials trusted(list);
    trusted.add(DatafileTrial::entryFor(cutBytes, cut.size()));
    loaded = DatafileTrial(cutBytes, cut.size(), &trusted).load();
    EXPECT_NE(nullptr, loaded);
    if (loaded)
        unload_datafile(loaded);

    set_color_depth(16);
    EXPECT_NE(goodAt32, DatafileTrial::entryFor(goodBytes, good.size()));
    PassedTrials atOtherDepth(list);
    EXPECT_EQ(nullptr, DatafileTrial(cutBytes, cut.size(), &atOtherDepth).load());
    set_color_depth(depth);
}
