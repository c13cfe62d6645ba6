/*
 * Checks which texts NetAddress accepts as a host with an optional port, and which it accepts as a
 * room code, with rows on both sides of each limit.
 */
#include "text/net_address.h"

#include <gtest/gtest.h>

TEST(NetAddress, ReadsAHostAndItsPortOrRefusesTheText)
{
    // Without a colon the default port applies, but a colon must be followed by a port from 1 to
    // 65535 with no leading zero. Refused rows leave host and port as fillers that are not
    // compared.
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"127.0.0.1", true, "127.0.0.1", NetAddress::DEFAULT_PORT},
        {"127.0.0.1:4000", true, "127.0.0.1", 4000},
        {"darts-club.example:65535", true, "darts-club.example", 65535},
        {"host:1", true, "host", 1},
        {"", false, "", 0},
        {":4000", false, "", 0},
        {"-host", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:04000", false, "", 0},
        {"host:40:00", false, "", 0},
        {"host/etc", false, "", 0},
        {"ho st", false, "", 0},
        {"[::1]:4000", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = NetAddress::parse(c.text);
        // Must stop the test on a mismatch, since the lines below read through the optional.
        ASSERT_EQ(c.ok, address.has_value());
        if (c.ok) {
            EXPECT_EQ(c.host, address->host);
            EXPECT_EQ(c.port, address->port);
        }
    }
    // A host may have 253 characters at most, so 254 is the first length refused.
    EXPECT_FALSE(NetAddress::parse(std::string(254, 'a')).has_value());
    EXPECT_TRUE(NetAddress::parse(std::string(253, 'a')).has_value());
}

TEST(NetAddress, RoomCodesAreLettersDigitsDashesAndUnderscores)
{
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"club-7", true}, {"A_b_9", true}, {"", false}, {"club 7", false},
        {"club/7", false}, {"club.7", false}, {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, NetAddress::isRoomCode(c.text)) << c.text;
    // The same kind of limit for room codes: 24 characters pass and 25 do not.
    EXPECT_TRUE(NetAddress::isRoomCode(std::string(24, 'r')));
    EXPECT_FALSE(NetAddress::isRoomCode(std::string(25, 'r')));
}
