/*
 * Writes files into a temporary folder and reads them back through the platform's directory,
 * replace and read calls. One test takes non-ASCII folder and file names through that whole path,
 * first making sure the file is missing. The other checks the reader's answer at its size bound,
 * for a folder and for missing names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_replace.h"
#include "platform/directories.h"
#include "platform/regular_file.h"
#include "support/headless.h"

namespace {

// "Päivä" and a Greek word: outside every narrow code page at once.
const std::string FOLDER = "P\xc3\xa4iv\xc3\xa4 \xce\xb2\xce\xbf\xce\xbb\xce\xae";

}  // namespace

// The files the game writes and reads, in folders and under names beyond ASCII, as a
// player's own folder may be.
TEST(FileNames, FilesBeyondAsciiAreMadeReplacedAndRead)
{
    TempWorkDir work;
    // The folder stands inside another of the same name, so one call has to create a parent and
    // its child.
    const std::string dir = work.path() + "/" + FOLDER + "/" + FOLDER;
    const Status made = makeDirectories(dir);
    ASSERT_TRUE(made.ok()) << made.error();
    const Status again = makeDirectories(dir);
    EXPECT_TRUE(again.ok()) << "an existing one is no failure: " << again.error();
    const std::string file = dir + "/darts-\xc3\xa4.ini";

    std::string bytes;
    EXPECT_EQ(ReadStatus::Missing, readRegularFile(file.c_str(), 100, bytes));
    // Sixteen bytes, then one: a replacement that wrote over the start alone would leave 15 old
    // bytes after the x.
    for (const std::string& content : {std::string("[GENERAL]\nw=800\n"), std::string("x")}) {
        const Status replaced = replaceFile(file, content);
        ASSERT_TRUE(replaced.ok()) << replaced.error();
        EXPECT_EQ("", replaced.error());
        EXPECT_EQ(ReadStatus::Read, readRegularFile(file.c_str(), 100, bytes));
        EXPECT_EQ(content, bytes);
    }
    // u8path takes the string as UTF-8; a path made from it directly would use the narrow code
    // page on Windows.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(dir)),
                               std::filesystem::directory_iterator()))
        << "no temporary file is left beside it";
}

TEST(FileNames, OnlyRegularFilesWithinTheBoundAreRead)
{
    TempWorkDir work;
    // 101 and 100 bytes lie on either side of the bound of 100, which is itself allowed.
    work.write("big", std::string(101, 'b'));
    work.write("fits", std::string(100, 'f'));
    const Status made = makeDirectories(work.path() + "/folder");
    ASSERT_TRUE(made.ok()) << made.error();
    struct Case {
        const char* name;
        ReadStatus expected;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"fits", ReadStatus::Read, 100},
        {"big", ReadStatus::Unreadable, 0},
        {"folder", ReadStatus::Unreadable, 0},
        {"none", ReadStatus::Missing, 0},
        {"none/inside", ReadStatus::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so a size of 0 after a refused read shows that the old five bytes
        // were cleared.
        std::string bytes = "stale";
        EXPECT_EQ(c.expected, readRegularFile((work.path() + "/" + c.name).c_str(), 100, bytes));
        EXPECT_EQ(c.bytes, bytes.size());
    }
    const Status refused = replaceFile(work.path() + "/folder", "x");
    EXPECT_FALSE(refused.ok()) << "a folder is not replaced";
    EXPECT_FALSE(refused.error().empty());
}
