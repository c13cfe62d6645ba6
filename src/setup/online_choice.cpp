/*
 * Picks the typed text that the chosen way needs, checks it, and turns ways into file keys or page
 * words and back.
 */
#include "setup/online_choice.h"

#include "text/net_address.h"

namespace {

// Both tables are indexed by the number of the Way, so their order must follow the enum.
const char* const KEYS[OnlineChoice::WAY_COUNT] = {"off", "host", "join", "host-room",
                                                   "join-room"};
const char* const SHOWN[OnlineChoice::WAY_COUNT] = {"no", "host", "join", "host a room",
                                                    "join a room"};

}  // namespace

const std::string& OnlineChoice::where() const
{
    // Off shares the address with Join, so there is a string to refer to for every way.
    return way == Way::Host ? port : relayed() ? relay : address;
}

std::string& OnlineChoice::where()
{
    return way == Way::Host ? port : relayed() ? relay : address;
}

std::string OnlineChoice::problem() const
{
    switch (way) {
    case Way::Off:
        return std::string();
    case Way::Host:
        // An empty port passes because it stands for the default one.
        return port.empty() || NetAddress::parsePort(port) ? std::string()
                                                          : "a port is from 1 to 65535";
    case Way::Join:
        return NetAddress::parse(address) ? std::string() : "type the host's address";
    case Way::HostRoom:
    case Way::JoinRoom:
        // The relay is checked before the room; SetupPage::activate() relies on this order to
        // choose the line that the message is about.
        if (!NetAddress::parse(relay))
            return "type the relay's address";
        return NetAddress::isRoomCode(room) ? std::string() : "type a room code";
    }
    return std::string();
}

const char* OnlineChoice::key(Way way)
{
    return KEYS[static_cast<int>(way)];
}

const char* OnlineChoice::shown(Way way)
{
    return SHOWN[static_cast<int>(way)];
}

bool OnlineChoice::wayOf(const std::string& key, Way& way)
{
    for (int i = 0; i < WAY_COUNT; ++i)
        if (key == KEYS[i]) {
            way = static_cast<Way>(i);
            return true;
        }
    // An unknown key leaves `way` as the caller had it.
    return false;
}

bool OnlineChoice::operator==(const OnlineChoice& other) const
{
    return way == other.way && port == other.port && address == other.address &&
           room == other.room && relay == other.relay;
}
