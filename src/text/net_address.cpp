/*
 * Checks typed addresses, ports and room codes by character and length alone, without looking a
 * host up. parse() splits at the first colon, checks the host and hands the rest to parsePort().
 */
#include "text/net_address.h"

namespace {

bool letterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<int> NetAddress::parsePort(const std::string& text)
{
    // Refusing a leading zero also rules out port 0, and five digits reach 99999 at most, which
    // fits an int before the range check.
    if (text.empty() || text.size() > 5 || text[0] == '0')
        return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > 65535)
        return std::nullopt;
    return n;
}

std::optional<NetAddress> NetAddress::parse(const std::string& text)
{
    const std::size_t colon = text.find(':');
    NetAddress address;
    address.host = text.substr(0, colon);
    if (address.host.empty() || address.host.size() > MOST_HOST_BYTES || address.host[0] == '-')
        return std::nullopt;
    for (char c : address.host)
        if (!letterOrDigit(c) && c != '.' && c != '-')
            return std::nullopt;
    // Without a colon the port stays DEFAULT_PORT; "host:" is refused, as its port is empty, and
    // so is "a:1:2", as the second colon is no digit.
    if (colon == std::string::npos)
        return address;
    const std::optional<int> port = parsePort(text.substr(colon + 1));
    if (!port)
        return std::nullopt;
    address.port = *port;
    return address;
}

bool NetAddress::isRoomCode(const std::string& text)
{
    if (text.empty() || text.size() > MOST_ROOM_BYTES)
        return false;
    for (char c : text)
        if (!letterOrDigit(c) && c != '-' && c != '_')
            return false;
    return true;
}

bool NetAddress::addressCharacter(char c)
{
    return letterOrDigit(c) || c == '.' || c == '-' || c == ':';
}
