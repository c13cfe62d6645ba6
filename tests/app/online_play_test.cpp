/*
 * Checks the outcomes of OnlinePlay::connect that need no second player: a failure with its
 * reason, and a success without a session when no match was asked for. The options are built by
 * hand, and the two callbacks stand for the player, one being told messages and the other giving
 * up the wait.
 */
#include "app/online_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/net_link.h"
#include "online/online_session.h"
#include "settings/settings.h"

namespace {

Options online(Options::Online way, const std::string& host, int port)
{
    Options options;
    options.online = way;
    options.onlineHost = host;
    options.onlinePort = port;
    return options;
}

// No match to play is a failure saying why, as the player reads it after "online: ".
TEST(OnlinePlay, NoMatchToPlaySaysWhy)
{
    // Port 0 lets the system pick a free port. The listener is held until the test ends, so the
    // first row finds that port taken.
    Result<std::unique_ptr<NetLink>> taken = NetLink::listen(0);
    ASSERT_TRUE(taken.ok()) << taken.error();
    const int port = taken.value()->port();
    const struct {
        const char* what;
        Options options;
        std::string said;
    } cases[] = {
        {"a host on a port already waited on", online(Options::Online::Host, "", port),
         "cannot wait for a player on port " + std::to_string(port) +
             " (is another game using it?)"},
        {"a joiner to no such host", online(Options::Online::Join, "no..such..host", port),
         "no such host: no..such..host"},
        {"a host whose player gives up the wait", online(Options::Online::Host, "", 0),
         "no one came, and the wait was given up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options options = c.options;
        const Result<std::shared_ptr<OnlineSession>> met = OnlinePlay::connect(
            options, Settings(), [](const std::string&) {}, [] { return true; });
        EXPECT_FALSE(met.ok());
        EXPECT_EQ(c.said, met.error());
    }
}

TEST(OnlinePlay, OptionsAskingForNoMatchMeetNoOne)
{
    Options options;
    // A success holding a null pointer means that no online match was asked for, so a caller must
    // check the pointer as well as ok().
    const Result<std::shared_ptr<OnlineSession>> met = OnlinePlay::connect(
        options, Settings(), [](const std::string&) { FAIL() << "nothing to wait for"; },
        [] { return true; });
    ASSERT_TRUE(met.ok()) << met.error();
    EXPECT_EQ(nullptr, met.value());
}

}  // namespace
