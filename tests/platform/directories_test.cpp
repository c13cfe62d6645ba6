/*
 * Checks which base folder xdgBaseDirectory picks for given values of the XDG variables and HOME.
 * Each row sets both through the fixture, which remembers what was there before. An absolute
 * variable wins; an unset, empty or relative one gives way to the default subfolder of the home,
 * and a HOME that is unset or relative gives way to the home in the user database.
 */
#include "platform/directories.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>

namespace {

// Sets or unsets variables for one test and puts them back after it.
class EnvironmentTest : public ::testing::Test {
protected:
    void set(const char* name, const char* value)
    {
        // emplace keeps the first value stored for a name, so calls from later rows do not
        // overwrite the original. The \x01 mark stands for unset, which differs from set but
        // empty.
        saved.emplace(name, std::getenv(name) ? std::getenv(name) : "\x01");
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value == "\x01")
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::map<std::string, std::string> saved;
};

TEST_F(EnvironmentTest, BaseFoldersFollowTheVariablesElseTheHome)
{
    const std::string users = getpwuid(getuid())->pw_dir;
    const struct {
        XdgBase base;
        const char* variable;
        const char* value;
        const char* home;
        std::string expected;
    } cases[] = {
        {XdgBase::Config, "XDG_CONFIG_HOME", "/my/config", "/home/ann", "/my/config"},
        {XdgBase::Config, "XDG_CONFIG_HOME", nullptr, "/home/ann", "/home/ann/.config"},
        {XdgBase::Config, "XDG_CONFIG_HOME", "relative", "/home/ann", "/home/ann/.config"},
        {XdgBase::Config, "XDG_CONFIG_HOME", nullptr, "relative", users + "/.config"},
        {XdgBase::Config, "XDG_CONFIG_HOME", nullptr, nullptr, users + "/.config"},
        {XdgBase::Data, "XDG_DATA_HOME", "/my/data", "/home/ann", "/my/data"},
        {XdgBase::Data, "XDG_DATA_HOME", "", "/home/ann", "/home/ann/.local/share"},
        {XdgBase::Cache, "XDG_CACHE_HOME", nullptr, "/home/ann", "/home/ann/.cache"},
    };
    for (const auto& c : cases) {
        set(c.variable, c.value);
        set("HOME", c.home);
        EXPECT_EQ(xdgBaseDirectory(c.base), c.expected) << c.variable << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
