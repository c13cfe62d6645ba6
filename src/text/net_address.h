#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Where two games meet, as a player types it on the command line or the setup page:
// HOST or HOST:PORT, HOST a name or an IPv4 address of letters, digits, '.' and '-'; and the
// room code a relay pairs them by.
struct NetAddress {
    static const int DEFAULT_PORT = 27960;
    static constexpr std::size_t MOST_HOST_BYTES = 253;
    static constexpr std::size_t MOST_ROOM_BYTES = 24;

    std::string host;
    int port = DEFAULT_PORT;

    static std::optional<NetAddress> parse(const std::string& text);
    // A port from 1 to 65535, in plain digits.
    static std::optional<int> parsePort(const std::string& text);
    // Letters, digits, '-' and '_', at most MOST_ROOM_BYTES of them.
    static bool isRoomCode(const std::string& text);
    // What may stand in an address at all, for typing one.
    static bool addressCharacter(char c);
};
