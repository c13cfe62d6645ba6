/*
 * Checks which words are chosen at the two ends of a turn. For the end, darts are fed one by one
 * into a TurnTally, and turnCall picks the words from the tally and the kind of game; for the
 * start, requireCall picks them from the score and the rules. Both results are compared as text,
 * where an empty text means that nothing is called.
 */
#include "caller/turn_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string said(const CallWords& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.count; ++i)
        text += std::string(i ? " " : "") + spokenText(words.words[i]);
    return text;
}

// Both scores are spelled out because they do not always differ by the points: a bust returns to
// the score the turn began with, and a dart before the opening double leaves the score as it was.
struct Dart {
    int points;
    int scoreBefore;
    int scoreAfter;
    bool bust;
    bool won;
};

// The darts must be given in the order thrown, each one's scoreBefore matching the scoreAfter of
// the dart before it.
TurnTally tallyOf(const std::vector<Dart>& darts)
{
    TurnTally tally;
    for (const Dart& d : darts) {
        DartEvent event;
        event.landing.points = d.points;
        event.scoreBefore = d.scoreBefore;
        event.scoreAfter = d.scoreAfter;
        event.bust = d.bust;
        event.won = d.won;
        tally.add(event);
    }
    return tally;
}

}  // namespace

TEST(TurnCallTest, ATurnIsCalledByWhatItDid)
{
    // In X01 the total must agree with the scores, not just the landings: the turn not yet started
    // lands 20 + 60 + 19 = 99 but moves nothing, so it is "no score". In practice the scores stay
    // 0 and the points count, 60 + 20 + 1 = 81. Cricket calls no totals, only the win. A win takes
    // the place of the total, and a turn without darts is silent, unlike one of three misses.
    const struct {
        const char* name;
        CalledGame game;
        std::vector<Dart> darts;
        const char* call;
    } cases[] = {
        {"three trebles", CalledGame::X01,
         {{60, 501, 441, false, false}, {60, 441, 381, false, false}, {60, 381, 321, false, false}},
         "one hundred and eighty!"},
        {"a ton forty", CalledGame::X01,
         {{60, 301, 241, false, false}, {60, 241, 181, false, false}, {20, 181, 161, false, false}},
         "one hundred and, forty"},
        {"twenty six", CalledGame::X01,
         {{20, 501, 481, false, false}, {5, 481, 476, false, false}, {1, 476, 475, false, false}},
         "twenty, six"},
        {"three misses", CalledGame::X01,
         {{0, 501, 501, false, false}, {0, 501, 501, false, false}, {0, 501, 501, false, false}},
         "no score"},
        // Under double in the darts before the opening double take nothing off.
        {"not yet started", CalledGame::X01,
         {{20, 301, 301, false, false}, {60, 301, 301, false, false}, {19, 301, 301, false, false}},
         "no score"},
        // The bust puts the score back; what the darts before it took off is not scored.
        {"a bust on the third dart", CalledGame::X01,
         {{20, 60, 40, false, false}, {20, 40, 20, false, false}, {60, 20, 60, true, false}},
         "no score"},
        {"a bust on the first dart", CalledGame::X01, {{60, 40, 40, true, false}}, "no score"},
        {"the win on the second dart", CalledGame::X01,
         {{20, 60, 40, false, false}, {40, 40, 0, false, true}}, "game shot"},
        {"a practice visit", CalledGame::Practice,
         {{60, 0, 0, false, false}, {20, 0, 0, false, false}, {1, 0, 0, false, false}},
         "eighty, one"},
        {"a practice visit of misses", CalledGame::Practice,
         {{0, 0, 0, false, false}, {0, 0, 0, false, false}, {0, 0, 0, false, false}}, "no score"},
        {"a Cricket turn", CalledGame::Cricket,
         {{60, 0, 40, false, false}, {20, 40, 60, false, false}, {60, 60, 120, false, false}}, ""},
        {"a Cricket win", CalledGame::Cricket, {{50, 200, 250, false, true}}, "game shot"},
        {"no darts", CalledGame::X01, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.call, said(turnCall(tallyOf(c.darts), c.game))) << c.name;
}

// The game's board scores the bull as a single 50, so under double out the bull finishes
// nothing: 170 and 167 are no finish here, 160 (T20 T20 D20) is the highest.
TEST(TurnCallTest, YouRequireIsCalledOnlyWhereTheTurnsDartsCanFinish)
{
    const X01Rules doubleOut{501, false, true};
    const X01Rules straightOut{501, false, false};
    const X01Rules doubleInOut{301, true, true};
    // The edges of what three darts can finish. Under double out, 2 is the lowest (double 1), and
    // 101 goes by 51 + 10 + 40, while 159 has no route although it is below 160. Under straight
    // out, 180 is three treble 20s and the next total down is 60 + 60 + 57 = 177, so 179 is not
    // called.
    const struct {
        int score;
        X01Rules rules;
        CalledGame game;
        const char* call;
    } cases[] = {
        {40, doubleOut, CalledGame::X01, "you require, forty"},
        {2, doubleOut, CalledGame::X01, "you require, two"},
        {1, doubleOut, CalledGame::X01, ""},
        {160, doubleOut, CalledGame::X01, "you require, one hundred and, sixty"},
        {159, doubleOut, CalledGame::X01, ""},
        {161, doubleOut, CalledGame::X01, ""},
        {170, doubleOut, CalledGame::X01, ""},
        {101, doubleOut, CalledGame::X01, "you require, one hundred and, one"},
        {1, straightOut, CalledGame::X01, "you require, one"},
        {180, straightOut, CalledGame::X01, "you require, one hundred and eighty!"},
        {179, straightOut, CalledGame::X01, ""},
        {181, straightOut, CalledGame::X01, ""},
        {501, straightOut, CalledGame::X01, ""},
        {32, doubleInOut, CalledGame::X01, "you require, thirty, two"},
        {0, doubleOut, CalledGame::X01, ""},
        {40, doubleOut, CalledGame::Practice, ""},
        {40, doubleOut, CalledGame::Cricket, ""},
    };
    // Done once, before the first requireCall; it serves all three sets of rules in the table.
    prepareRequireCalls();
    for (const auto& c : cases)
        EXPECT_EQ(c.call, said(requireCall(c.score, c.rules, c.game)))
            << c.score << (c.rules.doubleOut ? " double out" : " straight out");
}
