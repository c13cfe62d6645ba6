/*
 * Pairs peers in a fixed table that is scanned on every call, where a host of 0 marks a free slot.
 * Entering claims a slot or fills its joiner, and leaving undoes that, with `used` counting hosted
 * slots.
 */
#include "online/relay_rooms.h"

RelayRooms::Room* RelayRooms::roomOf(Peer peer)
{
    // Without the host test, a peer of 0 would match a free slot.
    for (Room& room : table)
        if (room.host != 0 && (room.host == peer || room.joiner == peer))
            return &room;
    return nullptr;
}

const RelayRooms::Room* RelayRooms::roomOf(Peer peer) const
{
    for (const Room& room : table)
        if (room.host != 0 && (room.host == peer || room.joiner == peer))
            return &room;
    return nullptr;
}

RelayRooms::Entry RelayRooms::enter(Peer peer, const std::string& code, bool hosts)
{
    // Peer 0 is turned away too: stored as host, it would raise `used` while its slot still looked
    // free.
    if (peer == 0 || roomOf(peer))
        return Entry::Again;
    Room* named = nullptr;
    Room* free = nullptr;
    // No early exit: the named room may lie beyond the first free slot.
    for (Room& room : table) {
        if (room.host != 0 && room.code == code)
            named = &room;
        else if (room.host == 0 && !free)
            free = &room;
    }
    if (hosts) {
        if (named)
            return Entry::Taken;
        if (!free)
            return Entry::Full;
        free->code = code;
        free->host = peer;
        free->joiner = 0;
        ++used;
        return Entry::Waiting;
    }
    if (!named)
        return Entry::NoRoom;
    if (named->joiner != 0)
        return Entry::Taken;
    named->joiner = peer;
    return Entry::Paired;
}

RelayRooms::Peer RelayRooms::partner(Peer peer) const
{
    const Room* room = roomOf(peer);
    if (!room)
        return 0;
    return room->host == peer ? room->joiner : room->host;
}

RelayRooms::Peer RelayRooms::leave(Peer peer)
{
    Room* room = roomOf(peer);
    if (!room)
        return 0;
    if (room->joiner == peer) {
        room->joiner = 0;
        return room->host;
    }
    // Read before the reset, which clears it; the joiner is then in no room and may enter another.
    const Peer joiner = room->joiner;
    *room = Room();
    --used;
    return joiner;
}

bool RelayRooms::hosts(Peer peer) const
{
    const Room* room = roomOf(peer);
    return room && room->host == peer;
}
