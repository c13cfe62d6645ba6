/*
 * Builds calls from numbers with addNumber and reads them back through spokenText, so a wrong
 * piece shows up as a wrong sentence. Each number from 1 to MOST_CALLED must give a phrase of its
 * own that leaves one slot free, and a full CallWords must ignore further words.
 */
#include "caller/call_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The call as the words it says, for reading a failure.
std::string said(const CallWords& words)
{
    // Adds nothing but spaces: the comma in "twenty, one" belongs to the pieces' own texts.
    std::string text;
    for (std::size_t i = 0; i < words.count; ++i)
        text += std::string(i ? " " : "") + spokenText(words.words[i]);
    return text;
}

std::string number(int n)
{
    CallWords words;
    addNumber(words, n);
    return said(words);
}

}  // namespace

TEST(CallWordsTest, NumbersAreSaidAsACallerSaysThem)
{
    // 0, -5 and 181 lie outside the numbers that can be called and add no words, so they read back
    // as an empty text.
    const struct {
        int n;
        const char* said;
    } cases[] = {
        {1, "one"},
        {7, "seven"},
        {13, "thirteen"},
        {19, "nineteen"},
        {20, "twenty"},
        {21, "twenty, one"},
        {45, "forty, five"},
        {60, "sixty"},
        {99, "ninety, nine"},
        {100, "one hundred"},
        {101, "one hundred and, one"},
        {119, "one hundred and, nineteen"},
        {140, "one hundred and, forty"},
        {167, "one hundred and, sixty, seven"},
        {179, "one hundred and, seventy, nine"},
        {180, "one hundred and eighty!"},
        {0, ""},
        {-5, ""},
        {181, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.said, number(c.n)) << c.n;
}

// Every number is said, each in its own words: read back through the texts, no two numbers
// sound alike and every piece but the calls' own is used by some number.
TEST(CallWordsTest, EveryNumberHasItsOwnWordsAndNoPieceIsLeftOver)
{
    std::set<std::string> heard;
    std::set<int> used;
    for (int n = 1; n <= MOST_CALLED; ++n) {
        CallWords words;
        addNumber(words, n);
        ASSERT_GT(words.count, 0u) << n;
        ASSERT_LE(words.count + 1, MOST_CALL_WORDS) << n << ": no room for \"you require\"";
        EXPECT_TRUE(heard.insert(said(words)).second) << n << " sounds like another number";
        for (std::size_t i = 0; i < words.count; ++i)
            used.insert(words.words[i]);
    }
    for (int w = 0; w < CALL_WORD_COUNT; ++w) {
        const CallWord word = static_cast<CallWord>(w);
        EXPECT_STRNE("", spokenText(word)) << w;
        // These three belong to calls and not to numbers. The comparison below fails both when a
        // number uses one of them and when another piece is used by no number.
        const bool call = word == WORD_NO_SCORE || word == WORD_GAME_SHOT || word == WORD_YOU_REQUIRE;
        EXPECT_EQ(!call, used.count(w) == 1) << spokenText(word);
    }
    EXPECT_STREQ("", spokenText(CALL_WORD_COUNT));
}

TEST(CallWordsTest, AFullCallTakesNoMoreWords)
{
    CallWords words;
    for (std::size_t i = 0; i < MOST_CALL_WORDS + 2; ++i)
        words.add(WORD_GAME_SHOT);
    EXPECT_EQ(MOST_CALL_WORDS, words.count);
    CallWords other;
    // Filled exactly to the limit, so equality shows that the two surplus adds changed neither the
    // count nor the stored words.
    for (std::size_t i = 0; i < MOST_CALL_WORDS; ++i)
        other.add(WORD_GAME_SHOT);
    EXPECT_EQ(other, words);
    other.words[1] = WORD_NO_SCORE;
    EXPECT_NE(other, words);
}
