#include "caller/caller.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hud/sound.h"
#include "support/datafile_writer.h"
#include "support/call_log.h"
#include "support/headless.h"

namespace {

class CallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless();
        writeDatafile("caller.dat", voicePieces());
        // The thud lasts a second at its own pitch; the ring sounds a tenth of one.
        std::vector<DatafileObject> sounds;
        for (int i = 0; i < SAMPLE_COUNT; ++i)
            sounds.push_back(sampleObject(i == SND_THUD ? 11025 : 1103));
        writeDatafile("sounds.dat", sounds);
        loadSounds();
        (void)takeLongestStartedSound();
    }

    void TearDown() override { unloadSounds(); }

    // The turn flow's side of a turn: each dart's sound, then the dart, then the turn's end.
    void playTurn(Caller& caller, int player, const std::vector<int>& points, int score, bool won = false)
    {
        for (std::size_t i = 0; i < points.size(); ++i) {
            playSample(SND_THUD, 1000);
            DartEvent dart;
            dart.player = player;
            dart.dart = static_cast<int>(i) + 1;
            dart.landing.points = points[i];
            dart.scoreBefore = score;
            score -= points[i];
            dart.scoreAfter = score;
            dart.won = won && i + 1 == points.size();
            caller.dartThrown(dart);
        }
        caller.turnEnded(player);
    }

    void tick(Caller& caller, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            log.tick();
            caller.ticked(view);
        }
    }

    TempWorkDir dir;
    CallLog log;
    TurnView view;
};

}  // namespace

// At 50 ticks a second: the thud's second (50 ticks) and a breath of a quarter second (12).
TEST_F(CallerTest, TheTotalIsCalledOnceTheLastDartsSoundHasEnded)
{
    Caller caller(CalledGame::X01);
    ASSERT_TRUE(caller.voice().loaded());
    view.scores[0] = 501;
    view.scores[1] = 501;
    caller.turnStarted(0);
    tick(caller);
    playTurn(caller, 0, {60, 60, 60}, 501);
    tick(caller, 62);
    EXPECT_TRUE(log.heard().empty()) << log.heard().front().tick;
    tick(caller);
    ASSERT_EQ(1u, log.heard().size());
    EXPECT_EQ("one hundred and eighty!", log.heard()[0].words);
    EXPECT_EQ(64, log.heard()[0].tick);
    tick(caller, 200);
    EXPECT_EQ(1u, log.heard().size()) << "a call is said once";
}

TEST_F(CallerTest, TheCallWaitsForTheLongestSoundOfTheLastDartAtItsPitch)
{
    const struct {
        int frequency;  // the thud's relative frequency
        int callTick;   // after the turn's end, whose tick is 1
    } cases[] = {
        {1000, 1 + 50 + 12},
        {2000, 1 + 25 + 12},  // the thud's half second outlasts the double's tenth
        {500, 1 + 100 + 12},
    };
    for (const auto& c : cases) {
        log.clear();
        Caller caller(CalledGame::X01);
        DartEvent dart;
        dart.scoreBefore = 301;
        dart.scoreAfter = 281;
        dart.landing.points = 20;
        playSample(SND_DOUBLE, 1000);
        playSample(SND_THUD, c.frequency);
        caller.dartThrown(dart);
        caller.turnEnded(0);
        tick(caller, 150);
        ASSERT_EQ(1u, log.heard().size()) << c.frequency;
        EXPECT_EQ("twenty", log.heard()[0].words);
        EXPECT_EQ(c.callTick, log.heard()[0].tick) << c.frequency;
    }
}

// Player 2 on 40 under double out steps up while the caller is still on player 1's total:
// "you require forty" comes after it, a breath later, not over it.
TEST_F(CallerTest, YouRequireFollowsTheTurnsCallWhenThePlayerToThrowCanFinish)
{
    Caller caller(CalledGame::X01);
    view.rules = X01Rules{501, false, true};
    view.scores[0] = 401;
    view.scores[1] = 40;
    playTurn(caller, 0, {60, 20, 20}, 501);
    tick(caller, 63);
    ASSERT_EQ(1u, log.heard().size());
    EXPECT_EQ("one hundred", log.heard()[0].words);
    EXPECT_EQ(63, log.heard()[0].tick);
    // Right away, no pause between the turns: "one hundred" (1350 frames at 11025 Hz,
    // 7 ticks) is still being said until tick 70, and a breath follows it.
    view.currentPlayer = 1;
    caller.turnStarted(1);
    tick(caller, 81 - 63);
    EXPECT_EQ(1u, log.heard().size()) << "said over the turn's call";
    tick(caller);
    ASSERT_EQ(2u, log.heard().size());
    EXPECT_EQ("you require, forty", log.heard()[1].words);
    EXPECT_EQ(82, log.heard()[1].tick);
}

TEST_F(CallerTest, YouRequireIsCalledAtOnceAsTheTurnStartsOnAFinishAndNotOtherwise)
{
    const struct {
        int score;
        const char* call;  // "" for none
    } cases[] = {
        {40, "you require, forty"},
        {121, "you require, one hundred and, twenty, one"},
        {159, ""},
        {501, ""},
    };
    view.rules = X01Rules{501, false, true};
    for (const auto& c : cases) {
        log.clear();
        Caller caller(CalledGame::X01);
        view.scores[0] = c.score;
        caller.turnStarted(0);
        tick(caller, 100);
        if (*c.call == 0) {
            EXPECT_TRUE(log.heard().empty()) << c.score;
            continue;
        }
        ASSERT_EQ(1u, log.heard().size()) << c.score;
        EXPECT_EQ(c.call, log.heard()[0].words);
        EXPECT_EQ(1, log.heard()[0].tick);
    }
}

TEST_F(CallerTest, AWinIsGameShotAndABustNoScore)
{
    const struct {
        const char* name;
        std::vector<int> points;
        int score;
        bool won;
        bool bust;
        const char* call;
    } cases[] = {
        {"win", {20, 20}, 40, true, false, "game shot"},
        {"bust", {60}, 40, false, true, "no score"},
    };
    for (const auto& c : cases) {
        log.clear();
        Caller caller(CalledGame::X01);
        int score = c.score;
        for (int points : c.points) {
            DartEvent dart;
            dart.landing.points = points;
            dart.scoreBefore = score;
            dart.scoreAfter = c.bust ? c.score : score - points;
            score = dart.scoreAfter;
            dart.won = c.won && score == 0;
            dart.bust = c.bust;
            caller.dartThrown(dart);
        }
        caller.turnEnded(0);
        tick(caller, 100);
        ASSERT_EQ(1u, log.heard().size()) << c.name;
        EXPECT_EQ(c.call, log.heard()[0].words) << c.name;
    }
}

// With no voice the caller says nothing, whatever the turn; so also when the file's pieces
// are not all there or not all alike, which the game would otherwise play at a wrong pitch.
TEST_F(CallerTest, AMissingOrUnusableVoiceLeavesTheCallerSilent)
{
    std::vector<DatafileObject> short1 = voicePieces();
    short1.pop_back();
    std::vector<DatafileObject> deep = voicePieces();
    deep[5] = filledSampleObject(pieceFrames(5), 6, 16);
    std::vector<DatafileObject> fast = voicePieces();
    fast[40] = filledSampleObject(pieceFrames(40), 41, 8, 22050);
    std::vector<DatafileObject> raw = voicePieces();
    raw[0] = rawObject("one");
    std::vector<DatafileObject> empty = voicePieces();
    empty[12] = filledSampleObject(0, 13);
    const struct {
        const char* name;
        bool write;
        std::vector<DatafileObject> objects;
    } cases[] = {
        {"missing", false, {}},
        {"a piece short", true, short1},
        {"a 16-bit piece", true, deep},
        {"a piece at another rate", true, fast},
        {"raw data for a piece", true, raw},
        {"an empty piece", true, empty},
    };
    for (const auto& c : cases) {
        log.clear();
        std::remove("caller.dat");
        if (c.write)
            writeDatafile("caller.dat", c.objects);
        Caller caller(CalledGame::X01);
        EXPECT_FALSE(caller.voice().loaded()) << c.name;
        view.scores[0] = 40;
        caller.turnStarted(0);
        playTurn(caller, 0, {60, 60, 60}, 501);
        tick(caller, 200);
        EXPECT_TRUE(log.heard().empty()) << c.name;
    }
}

// A call whose sound does not start leaves no silence behind it: the next call is not held
// back for a call that was never heard.
TEST_F(CallerTest, ACallThatDoesNotStartHoldsNothingBack)
{
    Caller caller(CalledGame::X01);
    view.rules = X01Rules{501, false, true};
    view.scores[1] = 40;
    log.answer(-1);
    playTurn(caller, 0, {60, 20, 20}, 501);
    tick(caller, 63);
    ASSERT_EQ(1u, log.heard().size());
    log.answer(0);
    view.currentPlayer = 1;
    caller.turnStarted(1);
    tick(caller, 12);
    ASSERT_EQ(2u, log.heard().size());
    EXPECT_EQ("you require, forty", log.heard()[1].words);
    EXPECT_EQ(75, log.heard()[1].tick);
}

// A turn over before what it required was said (a quick hand while the last turn's call
// still ran): its own call follows, not the stale "you require".
TEST_F(CallerTest, WhatATurnRequiredIsDroppedOnceTheTurnIsOver)
{
    Caller caller(CalledGame::X01);
    view.rules = X01Rules{501, false, true};
    view.scores[1] = 40;
    playTurn(caller, 0, {60, 20, 20}, 501);
    tick(caller, 63);
    ASSERT_EQ(1u, log.heard().size());
    view.currentPlayer = 1;
    caller.turnStarted(1);
    tick(caller, 5);
    playTurn(caller, 1, {20, 20}, 40, true);
    tick(caller, 200);
    std::vector<std::string> words;
    for (const HeardCall& call : log.heard())
        words.push_back(call.words);
    EXPECT_EQ((std::vector<std::string>{"one hundred", "game shot"}), words);
}

// A dart taken back is not called: the turn's call is the total of the darts still thrown.
TEST_F(CallerTest, ADartTakenBackIsNotInTheTurnsCall)
{
    Caller caller(CalledGame::X01);
    ASSERT_TRUE(caller.voice().loaded());
    view.scores[0] = 501;
    caller.turnStarted(0);
    tick(caller);
    const auto dart = [](int number, int points, int before) {
        DartEvent d;
        d.dart = number;
        d.landing.points = points;
        d.scoreBefore = before;
        d.scoreAfter = before - points;
        return d;
    };
    caller.dartThrown(dart(1, 60, 501));
    caller.dartThrown(dart(2, 1, 441));
    caller.dartTakenBack(0);
    caller.dartThrown(dart(2, 60, 441));
    caller.dartThrown(dart(3, 5, 381));
    caller.dartTakenBack(0);
    caller.dartThrown(dart(3, 60, 381));
    caller.turnEnded(0);
    tick(caller, 100);
    ASSERT_EQ(1u, log.heard().size());
    EXPECT_EQ("one hundred and eighty!", log.heard()[0].words);
}
