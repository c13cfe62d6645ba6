/*
 * Plays sound ids against differently made sound files and compares the starts and stops the log
 * records. A test loads a set of sounds, calls playSample and reads the log, where "+2@1000" is a
 * start of id 2 at frequency 1000 and "-0" is a stop of id 0. An object's position in sounds.dat
 * is the id that plays it. The loaded set is global, so it has to be unloaded between tests.
 */
#include "hud/sound.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/datafile_writer.h"
#include "support/headless.h"
#include "support/sound_log.h"

using Summary = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
    // Runs even when an ASSERT leaves a test early, so the next test does not begin with this
    // one's sounds loaded.
    void TearDown() override { unloadSounds(); }

    TempWorkDir dir;
    SoundLog log;
};

TEST_F(SoundTest, EachIdStartsItsOwnSampleOnceAtFullVolumeCentredWithoutLoop)
{
    loadSevenSounds();
    ASSERT_NE(sounds.get(), nullptr);
    // The thud appears at two frequencies to show that the caller's value is passed on unchanged.
    // In Allegro 1000 is the recorded pitch.
    const struct {
        SampleId id;
        int frequency;
    } cases[] = {
        {SND_OUTER_BULL, 1000}, {SND_BULL, 1000}, {SND_DOUBLE, 1000},
        {SND_THUD, 975},        {SND_THUD, 1024}, {SND_TRIPLE, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        log.clear();
        playSample(c.id, c.frequency);
        // An ASSERT, because the next line reads element 0, which an empty log would not have.
        ASSERT_EQ(log.events().size(), 1u);
        const SoundEvent& e = log.events()[0];
        EXPECT_TRUE(e.play);
        EXPECT_EQ(e.object, static_cast<int>(c.id));
        EXPECT_EQ(e.volume, 255);
        EXPECT_EQ(e.pan, 128);
        EXPECT_EQ(e.frequency, c.frequency);
        EXPECT_EQ(e.loop, 0);
    }
}

TEST_F(SoundTest, BustAndWinFirstStopTheScoringSoundsInOrder)
{
    loadSevenSounds();
    // The stops cover ids 0, 1, 3 and 5, the two bulls, the double and the triple. Id 4, the thud,
    // is left to ring out. The stops are expected although nothing was started before.
    const struct {
        SampleId id;
        Summary expected;
    } cases[] = {
        {SND_BUST, {"-0", "-1", "-3", "-5", "+2@1000"}},
        {SND_WIN, {"-0", "-1", "-3", "-5", "+6@1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        log.clear();
        playSample(c.id, 1000);
        EXPECT_EQ(log.summary(), c.expected);
    }
}

TEST_F(SoundTest, SamplesOverlapUnlessABustOrWinCutsThem)
{
    loadSevenSounds();
    playSample(SND_TRIPLE, 1000);
    playSample(SND_THUD, 990);
    playSample(SND_DOUBLE, 1000);
    playSample(SND_DOUBLE, 1000);
    playSample(SND_BUST, 1000);
    // The double was started twice but gets a single "-3", since stops go by sample and not by
    // start. The thud, "+4@990", has no matching stop.
    const Summary expected = {"+5@1000", "+4@990", "+3@1000", "+3@1000", "-0",
                              "-1",      "-3",     "-5",      "+2@1000"};
    EXPECT_EQ(log.summary(), expected);
}

TEST_F(SoundTest, UnusableSoundFilesLeaveTheGameSilent)
{
    const struct {
        const char* name;
        bool write;
        std::string content;
    } cases[] = {
        {"missing", false, ""},
        {"not a datafile", true, "this is not a datafile at all, just text"},
        {"empty", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the case before, so that "missing" does not depend on its place
        // in the table.
        std::remove("sounds.dat");
        if (c.write)
            dir.write("sounds.dat", c.content);
        loadSounds();
        EXPECT_EQ(sounds.get(), nullptr);
        for (int id = 0; id < SAMPLE_COUNT; ++id)
            playSample(static_cast<SampleId>(id), 1000);
        EXPECT_TRUE(log.events().empty());
        unloadSounds();
    }
}

// A file whose positions do not all hold samples: every missing or foreign position is
// skipped, the others play as usual, and a bust or win stops only what exists.
TEST_F(SoundTest, PositionsWithoutASampleAreSkipped)
{
    // Ids are played in order from 0, so the bust comes third and the win last. With raw data at
    // 1, 3 and 6, the bust gives "-0", "-5", "+2@1000"; the win still stops 0 and 5 but has no
    // sample of its own to start. In the last case the eighth sample lies past the final id and is
    // never played.
    const struct {
        const char* name;
        std::vector<DatafileObject> objects;
        Summary afterAllIds;
    } cases[] = {
        {"no objects", {}, {}},
        {"three samples",
         {sampleObject(8), sampleObject(9), sampleObject(10)},
         {"+0@1000", "+1@1000", "-0", "-1", "+2@1000", "-0", "-1"}},
        {"raw data at 1, 3 and 6",
         {sampleObject(8), rawObject("abc"), sampleObject(9), rawObject("12345678"),
          sampleObject(10), sampleObject(11), rawObject("")},
         {"+0@1000", "-0", "-5", "+2@1000", "+4@1000", "+5@1000", "-0", "-5"}},
        {"eight samples",
         {sampleObject(8), sampleObject(8), sampleObject(8), sampleObject(8), sampleObject(8),
          sampleObject(8), sampleObject(8), sampleObject(8)},
         {"+0@1000", "+1@1000", "-0", "-1", "-3", "-5", "+2@1000", "+3@1000", "+4@1000", "+5@1000",
          "-0", "-1", "-3", "-5", "+6@1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeDatafile("sounds.dat", c.objects);
        loadSounds();
        // Holds for "no objects" too: a valid datafile with nothing in it counts as loaded, unlike
        // an empty file on disk.
        ASSERT_NE(sounds.get(), nullptr);
        log.clear();
        for (int id = 0; id < SAMPLE_COUNT; ++id)
            playSample(static_cast<SampleId>(id), 1000);
        EXPECT_EQ(log.summary(), c.afterAllIds);
        unloadSounds();
    }
}

TEST_F(SoundTest, NothingPlaysAfterUnloading)
{
    loadSevenSounds();
    playSample(SND_BULL, 1000);
    ASSERT_EQ(log.events().size(), 1u);
    unloadSounds();
    EXPECT_EQ(sounds.get(), nullptr);
    for (int id = 0; id < SAMPLE_COUNT; ++id)
        playSample(static_cast<SampleId>(id), 1000);
    // The one event is the bull from before the unload, so an unchanged count means that no id
    // added a start or a stop.
    EXPECT_EQ(log.events().size(), 1u);
    unloadSounds();  // a second unload is harmless
    EXPECT_EQ(sounds.get(), nullptr);
}

TEST_F(SoundTest, AnIdPastTheTableIsIgnored)
{
    loadSevenSounds();
    // SAMPLE_COUNT is still a value the enum can hold, one past the last sound.
    playSample(static_cast<SampleId>(SAMPLE_COUNT), 1000);
    EXPECT_TRUE(log.events().empty());
}

TEST_F(SoundTest, LoadingAgainReplacesThePreviousFile)
{
    loadSevenSounds();
    // The new file has position 0 only. Were the old set still in use, the bull would add
    // "+1@1000" to the summary.
    writeDatafile("sounds.dat", {sampleObject(5)});
    loadSounds();
    playSample(SND_BULL, 1000);
    playSample(SND_OUTER_BULL, 1000);
    EXPECT_EQ(log.summary(), (Summary{"+0@1000"}));
}

// What follows a dart's sounds learns how long the longest of them goes on, at its pitch;
// asking clears it, and a sound that did not start is not waited for.
TEST_F(SoundTest, TheLongestSampleStartedIsToldOnceInMilliseconds)
{
    std::vector<DatafileObject> objects;
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        objects.push_back(sampleObject(i == SND_WIN ? 22050 : 1103));  // at 11025 Hz: 2 s, 0.1 s
    writeDatafile("sounds.dat", objects);
    loadSounds();
    (void)takeLongestStartedSound();
    // Length scales with 1000 / frequency: the 100 ms thud lasts 200 ms at 500, and the 2000 ms
    // win 1000 ms at 2000. The case with three sounds expects the maximum, neither the sum nor the
    // last one started.
    const struct {
        std::vector<SampleId> played;
        int frequency;
        int longest;
    } cases[] = {
        {{}, 1000, 0},
        {{SND_THUD}, 1000, 100},
        {{SND_THUD}, 500, 200},
        {{SND_THUD, SND_WIN, SND_TRIPLE}, 1000, 2000},
        {{SND_WIN}, 2000, 1000},
    };
    for (const auto& c : cases) {
        for (SampleId id : c.played)
            playSample(id, c.frequency);
        EXPECT_EQ(c.longest, takeLongestStartedSound()) << c.played.size() << "@" << c.frequency;
        EXPECT_EQ(0, takeLongestStartedSound());
    }
    const SampleOutput listening = sampleOutput;
    // A negative result is how Allegro's play_sample reports that it got no voice. The hook is
    // global, so the saved one is put back before the check.
    sampleOutput.play = [](const SAMPLE*, int, int, int, int) { return -1; };
    playSample(SND_WIN, 1000);
    sampleOutput = listening;
    EXPECT_EQ(0, takeLongestStartedSound()) << "a sound that did not start";
}
