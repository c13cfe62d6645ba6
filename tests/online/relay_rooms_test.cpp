/*
 * Checks the table that pairs two online players by a room code: a host enters and waits, and a
 * joiner with the same code becomes its partner. Each test drives a fresh table through enter and
 * leave and reads the outcome back through partner, hosts and rooms. Peer number 0 stands for
 * nobody, both as an answer and as an argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/relay_rooms.h"

namespace {

using Entry = RelayRooms::Entry;

TEST(RelayRooms, pairsAHostAndAJoinerOfTheSameCodeOnly)
{
    RelayRooms rooms;
    // A join that finds no room must leave peer 2 unbound, or its later join would get Again
    // instead of Paired.
    EXPECT_EQ(Entry::NoRoom, rooms.enter(2, "club", false));
    EXPECT_EQ(Entry::Waiting, rooms.enter(1, "club", true));
    EXPECT_EQ(0u, rooms.partner(1));
    EXPECT_EQ(Entry::NoRoom, rooms.enter(2, "Club", false));
    EXPECT_EQ(Entry::Paired, rooms.enter(2, "club", false));
    EXPECT_EQ(2u, rooms.partner(1));
    EXPECT_EQ(1u, rooms.partner(2));
    EXPECT_TRUE(rooms.hosts(1));
    EXPECT_FALSE(rooms.hosts(2));
    EXPECT_FALSE(rooms.hosts(3));

    struct Refusal {
        RelayRooms::Peer peer;
        const char* code;
        bool hosts;
        Entry entry;
    };
    const Refusal refusals[] = {
        {3, "club", true, Entry::Taken},                                     // hosted already
        {3, "club", false, Entry::Taken},                                    // both players are in
        {1, "other", true, Entry::Again},                                    // in a room already
        {2, "other", true, Entry::Again}, {0, "other", true, Entry::Again},  // no such peer
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(r.entry, rooms.enter(r.peer, r.code, r.hosts)) << r.peer << " " << r.code;
    EXPECT_EQ(1, rooms.rooms());
}

TEST(RelayRooms, aJoinerLeavingLetsAnotherInAndAHostLeavingClosesTheRoom)
{
    RelayRooms rooms;
    ASSERT_EQ(Entry::Waiting, rooms.enter(1, "a", true));
    ASSERT_EQ(Entry::Paired, rooms.enter(2, "a", false));
    EXPECT_EQ(1u, rooms.leave(2));
    EXPECT_EQ(0u, rooms.partner(1));
    EXPECT_EQ(Entry::Paired, rooms.enter(3, "a", false));
    // leave answers with the partner left behind, here 3, which must then have no partner itself.
    EXPECT_EQ(3u, rooms.leave(1));
    EXPECT_EQ(0u, rooms.partner(3));
    EXPECT_EQ(0, rooms.rooms());
    EXPECT_EQ(Entry::NoRoom, rooms.enter(4, "a", false));
    EXPECT_EQ(0u, rooms.leave(99));
}

TEST(RelayRooms, holdsABoundedNumberOfRooms)
{
    RelayRooms rooms;
    // Peers count from 100 so that peer 1 is new when it is refused as Full; peer 100 hosts room0,
    // and its leaving frees one place.
    for (int i = 0; i < RelayRooms::MOST_ROOMS; ++i)
        ASSERT_EQ(Entry::Waiting, rooms.enter(100 + i, "room" + std::to_string(i), true));
    EXPECT_EQ(Entry::Full, rooms.enter(1, "one-more", true));
    EXPECT_EQ(RelayRooms::MOST_ROOMS, rooms.rooms());
    rooms.leave(100);
    EXPECT_EQ(Entry::Waiting, rooms.enter(1, "one-more", true));
}

}  // namespace
