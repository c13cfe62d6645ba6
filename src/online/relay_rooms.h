#pragma once

#include <cstdint>
#include <string>

// The relay's rooms: a room holds the player who hosts it and, once paired, the one who
// joined. Peers are the relay's own numbers for its connections (never 0). Bounded: a relay
// holds at most MOST_ROOMS rooms, and nothing of a room outlasts its host.
class RelayRooms {
public:
    static constexpr int MOST_ROOMS = 128;
    using Peer = std::uintptr_t;

    enum class Entry { Waiting, Paired, Taken, NoRoom, Full, Again };

    // `peer` hosts or joins room `code`. Waiting: the host is in its new room; Paired: the
    // joiner is in, with partner() the host; Taken: the room has its host (or both
    // players) already; NoRoom: nobody hosts it; Full: no room is free; Again: the peer is
    // in a room already.
    Entry enter(Peer peer, const std::string& code, bool hosts);
    // The other player in the peer's room, 0 when there is none.
    Peer partner(Peer peer) const;
    // The peer hosts a room.
    bool hosts(Peer peer) const;
    // The peer has gone: a host's room closes, a joiner's waits for another. The partner
    // it leaves, 0 when none.
    Peer leave(Peer peer);
    int rooms() const { return used; }

private:
    struct Room {
        std::string code;
        Peer host = 0;
        Peer joiner = 0;
    };
    Room* roomOf(Peer peer);
    const Room* roomOf(Peer peer) const;

    Room table[MOST_ROOMS];
    int used = 0;
};
