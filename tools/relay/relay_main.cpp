// tarvelin-relay: pairs two players who give the same room code and forwards their
// messages, for players who cannot reach each other directly. It keeps nothing on disk and
// reads no more of a message than its type, before the pairing.
#include <enet/enet.h>

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "online/message.h"
#include "online/message_codec.h"
#include "online/relay_rooms.h"

namespace {

const char* const VERSION = "tarvelin-relay 1.0.0\n";
const int DEFAULT_PORT = 27960;
// Two players for every room, and a few more who are told it is full.
const std::size_t MOST_PEERS = 2 * RelayRooms::MOST_ROOMS + 16;

// As the games take a side for lost.
const enet_uint32 SILENT_MIN_MS = 2000;
const enet_uint32 SILENT_MAX_MS = 5000;

std::atomic<bool> stopping{false};

void onSignal(int)
{
    stopping = true;
}

RelayRooms::Peer idOf(ENetPeer* peer)
{
    return reinterpret_cast<RelayRooms::Peer>(peer);
}

ENetPeer* peerOf(RelayRooms::Peer id)
{
    return reinterpret_cast<ENetPeer*>(id);
}

void sendMessage(ENetPeer* peer, const Message& message)
{
    std::uint8_t bytes[Message::MOST_BYTES];
    const std::size_t size = MessageCodec::encode(message, bytes);
    ENetPacket* packet = enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

void refuse(ENetPeer* peer, ByeReason reason)
{
    Message bye;
    bye.type = MessageType::Bye;
    bye.reason = reason;
    sendMessage(peer, bye);
    enet_peer_disconnect_later(peer, BYE_ON_CLOSE + static_cast<enet_uint32>(reason));
}

void received(RelayRooms& rooms, ENetPeer* peer, const ENetPacket* packet, std::uint8_t channel)
{
    const RelayRooms::Peer partner = rooms.partner(idOf(peer));
    if (packet->dataLength > Message::MOST_BYTES) {
        refuse(peer, ByeReason::Malformed);
        return;
    }
    if (partner != 0) {
        // Forwarded as it came, on its channel and as reliable as it was sent.
        ENetPacket* copy = enet_packet_create(packet->data, packet->dataLength, packet->flags);
        if (copy && enet_peer_send(peerOf(partner), channel, copy) != 0)
            enet_packet_destroy(copy);
        return;
    }
    const Result<Message> decoded = MessageCodec::decode(packet->data, packet->dataLength);
    if (!decoded.ok()) {
        refuse(peer, ByeReason::Malformed);
        return;
    }
    const Message& message = decoded.value();
    if (message.type != MessageType::Room)
        return;  // a host's message before its partner came: there is no one to tell
    switch (rooms.enter(idOf(peer), message.room, message.hostsRoom)) {
    case RelayRooms::Entry::Waiting:
        break;
    case RelayRooms::Entry::Paired: {
        Message paired;
        paired.type = MessageType::Paired;
        sendMessage(peer, paired);
        sendMessage(peerOf(rooms.partner(idOf(peer))), paired);
        break;
    }
    case RelayRooms::Entry::Taken:
        refuse(peer, ByeReason::RoomTaken);
        break;
    case RelayRooms::Entry::NoRoom:
        refuse(peer, ByeReason::NoRoom);
        break;
    case RelayRooms::Entry::Full:
        refuse(peer, ByeReason::RelayFull);
        break;
    case RelayRooms::Entry::Again:
        refuse(peer, ByeReason::Malformed);
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("Pairs two tarvelin players who give the same room code and forwards their "
                 "messages; keeps nothing on disk.",
                 "tarvelin-relay");
    int port = DEFAULT_PORT;
    bool version = false;
    app.add_option("--port", port, "listen on PORT (27960)")
        ->type_name("PORT")
        ->check(CLI::Range(1, 65535));
    app.add_flag("--version", version, "show the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (version) {
        std::fputs(VERSION, stdout);
        return 0;
    }
    if (enet_initialize() != 0) {
        std::fputs("tarvelin-relay: the network library would not start\n", stderr);
        return 1;
    }
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    ENetHost* host = enet_host_create(&address, MOST_PEERS, 2, 0, 0);
    if (!host) {
        std::fprintf(stderr, "tarvelin-relay: cannot listen on port %d\n", port);
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::fprintf(stderr, "tarvelin-relay: listening on port %d\n", port);

    RelayRooms rooms;
    while (!stopping.load()) {
        ENetEvent event;
        if (enet_host_service(host, &event, 100) <= 0)
            continue;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // A player gone silent is seen as soon as the games see it, so that a host
            // started again finds its room free and its joiner is told to call again.
            enet_peer_timeout(event.peer, 0, SILENT_MIN_MS, SILENT_MAX_MS);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            received(rooms, event.peer, event.packet, event.channelID);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: {
            // A joiner who went silent may come back: its host is told and waits in the
            // room. Otherwise the partner is told as the leaver told the relay.
            const RelayRooms::Peer leaver = idOf(event.peer);
            const bool wasHost = rooms.hosts(leaver);
            const RelayRooms::Peer partner = rooms.leave(leaver);
            if (partner == 0)
                break;
            if (!wasHost && event.data == 0) {
                Message parted;
                parted.type = MessageType::Parted;
                sendMessage(peerOf(partner), parted);
            } else {
                enet_peer_disconnect_later(peerOf(partner), event.data);
            }
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
