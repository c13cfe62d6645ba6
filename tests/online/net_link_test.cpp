/*
 * Tries to listen on a port already held and to connect to an impossible host, and compares each
 * error text in full.
 */
#include "online/net_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// A link that cannot be made says why, in the words the player is shown.
TEST(NetLink, ALinkThatCannotBeMadeSaysWhy)
{
    // Port 0 lets the system choose a free one. This link has to live through the loop, or its
    // port would be free again.
    Result<std::unique_ptr<NetLink>> first = NetLink::listen(0);
    ASSERT_TRUE(first.ok()) << first.error();
    const std::uint16_t taken = first.value()->port();
    const struct {
        const char* what;
        // A function, so that the link is made inside the loop, under the trace of its case.
        std::function<Result<std::unique_ptr<NetLink>>()> make;
        std::string said;
    } cases[] = {
        {"a port another game waits on", [&] { return NetLink::listen(taken); },
         "cannot wait for a player on port " + std::to_string(taken) +
             " (is another game using it?)"},
        {"a host name that cannot be", [] { return NetLink::connect("no..such..host", 1); },
         "no such host: no..such..host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<std::unique_ptr<NetLink>> link = c.make();
        EXPECT_FALSE(link.ok());
        EXPECT_EQ(c.said, link.error());
    }
}

}  // namespace
