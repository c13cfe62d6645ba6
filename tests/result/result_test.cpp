/*
 * Checks the two ways a call reports its outcome: Status for work without a value, and Result for
 * work that yields one. Two small helpers produce successes and failures, and the tests read them
 * through ok, error and value.
 */
#include "result/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

Status saveNamed(const std::string& name)
{
    if (name.empty())
        return Failure{"a file needs a name"};
    // Done, but with something to tell: ok() is true although error() is not empty, so an empty
    // message is no test of success.
    if (name == "unsynced")
        return Status::doneWithNote("syncing the folder: Input/output error");
    return {};
}

Result<int> parsedCount(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return Failure{"\"" + text + "\" is not a count"};
    // Only digits get this far; the number must also fit an int, or stoi throws.
    return std::stoi(text);
}

}  // namespace

TEST(Status, TellsDoneFromFailedAndKeepsTheMessage)
{
    const struct {
        const char* name;
        bool ok;
        const char* error;
    } cases[] = {
        {"scores.csv", true, ""},
        {"", false, "a file needs a name"},
        {"unsynced", true, "syncing the folder: Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Status status = saveNamed(c.name);
        EXPECT_EQ(c.ok, status.ok());
        EXPECT_EQ(c.error, status.error());
    }
}

TEST(Result, HoldsTheValueOrWhyThereIsNone)
{
    const Result<int> read = parsedCount("501");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(501, read.value());
    EXPECT_EQ("", read.error());

    // The last character is a letter l. stoi alone would stop there and return 50.
    const Result<int> refused = parsedCount("50l");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ("\"50l\" is not a count", refused.error());
}

TEST(Result, PassesAFailureOnAsAStatus)
{
    const Status passed = parsedCount("").status();
    EXPECT_FALSE(passed.ok());
    EXPECT_EQ("\"\" is not a count", passed.error());
    const Status done = parsedCount("3").status();
    EXPECT_TRUE(done.ok());
    EXPECT_EQ("", done.error());
}

TEST(Result, GivesUpAValueThatCannotBeCopied)
{
    Result<std::unique_ptr<int>> made(std::make_unique<int>(60));
    ASSERT_TRUE(made.ok());
    // A unique_ptr can only be moved, so value() must be called on an rvalue to give it up.
    const std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(60, *taken);
}

TEST(ResultDeathTest, AskingAFailureForItsValueEndsTheProgram)
{
    const Result<int> refused = parsedCount("x");
    // The statement runs in a child process, so its death does not end the test run.
    EXPECT_DEATH((void)refused.value(), "");
}
