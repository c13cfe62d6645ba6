#include "loading/datafile_trial.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "loading/file_guard.h"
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
