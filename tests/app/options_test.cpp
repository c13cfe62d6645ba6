#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ParseResult parse(std::vector<const char*> args, Options& options, std::string& error)
{
    args.insert(args.begin(), "tarvelin");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

// A match's format from --legs and --sets: sets alone are of three legs.
TEST(OptionsTest, LegsAndSetsMakeTheMatch)
{
    struct Case {
        std::vector<const char*> args;
        int legs, sets;
    } const cases[] = {
        {{}, 1, 0},
        {{"--legs", "2"}, 2, 0},
        {{"--legs", "11"}, 11, 0},
        {{"--sets", "2"}, 3, 2},
        {{"--sets", "7", "--legs", "1"}, 1, 7},
        {{"--legs", "4", "--sets", "1", "--computer", "3"}, 4, 1},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        EXPECT_EQ(parse(c.args, options, error), ParseResult::Ok) << error;
        EXPECT_EQ(options.match.legs, c.legs) << error;
        EXPECT_EQ(options.match.sets, c.sets) << error;
    }
}

TEST(OptionsTest, LegsAndSetsOutOfRangeOrWithPracticeAreRefused)
{
    const std::vector<const char*> bad[] = {
        {"--legs", "0"},
        {"--legs", "12"},
        {"--legs", "02"},
        {"--legs", "-1"},
        {"--legs", "x"},
        {"--legs", ""},
        {"--legs"},
        {"--sets", "0"},
        {"--sets", "8"},
        {"--sets", "2.5"},
        {"--legs", "2", "--practice", "T20"},
        {"--sets", "1", "--practice", "BULL"},
    };
    for (const auto& args : bad) {
        Options options;
        std::string error;
        EXPECT_EQ(parse(args, options, error), ParseResult::Error) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
