#pragma once

#include <cstddef>
#include <string>

// How the setup page's match is played with a friend on another computer: not at all,
// hosting or joining directly, or hosting or joining a room at a relay. What was typed for
// each way is kept when another is chosen, so that switching back finds it.
struct OnlineChoice {
    enum class Way { Off, Host, Join, HostRoom, JoinRoom };
    static const int WAY_COUNT = 5;
    // An address typed on the page: enough for a name and its port, and what the panel holds.
    static constexpr std::size_t ADDRESS_CHARACTERS = 40;
    static constexpr std::size_t PORT_CHARACTERS = 5;

    Way way = Way::Off;
    std::string port;     // the host's port; empty for the default
    std::string address;  // HOST[:PORT] of the host to join
    std::string room;     // the room code at the relay
    std::string relay;    // HOST[:PORT] of the relay

    bool on() const { return way != Way::Off; }
    bool hosts() const { return way == Way::Host || way == Way::HostRoom; }
    bool relayed() const { return way == Way::HostRoom || way == Way::JoinRoom; }
    // The text the way meets the other player at: the port, the address or the relay's.
    const std::string& where() const;
    std::string& where();
    // What the typed lines lack for this way, for the page to say; empty when nothing.
    std::string problem() const;

    // The way's value in setup.ini and on the page; the way of a setup.ini value, Off for
    // none.
    static const char* key(Way way);
    static const char* shown(Way way);
    static bool wayOf(const std::string& key, Way& way);

    bool operator==(const OnlineChoice& other) const;
};
