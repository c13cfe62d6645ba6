#include "platform/sealed_memory_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/process_control.h"

namespace {

TEST(SealedMemoryFile, HoldsTheBytesUnderItsOwnNameAndRefusesAWrite)
{
    const std::string bytes = "checked bytes";
    const Result<std::unique_ptr<SealedMemoryFile>> file =
        SealedMemoryFile::make(bytes.data(), bytes.size());
    ASSERT_TRUE(file.ok()) << file.error();
    const std::string path = file.value()->path();
    // Sealed: not even the file's own process can change the bytes by their name.
    std::FILE* out = std::fopen(path.c_str(), "r+");
    ASSERT_NE(nullptr, out);
    const bool changed = std::fputs("changed", out) != EOF && std::fflush(out) == 0;
    std::fclose(out);
    EXPECT_FALSE(changed);
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(bytes, read.str());
}

// With no file left to open, the failure says which step it was and why.
TEST(SealedMemoryFile, AProcessWithoutFilesToOpenIsToldWhy)
{
    const ChildLimits limits{64u << 20, 10, 10000};
    const ChildOutcome outcome = runInChild(limits, [] {
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NOFILE, &none) != 0)
            return false;
        const Result<std::unique_ptr<SealedMemoryFile>> file = SealedMemoryFile::make("x", 1);
        return !file.ok() &&
               file.error() == "no file in memory for the checked bytes: Too many open files";
    });
    EXPECT_EQ(ChildOutcome::Passed, outcome);
}

}  // namespace
