/*
 * Runs one ENet connection on a worker thread, which shares two rings and a few flags with the
 * callers under `lock`. `listen` and `connect` prepare the host and start `run`, which repeats
 * `service`: queued messages, a close and a redial go out first, then events pass through `take`
 * into the inbound ring, where `next` finds them in order. Pointer positions skip that ring, and
 * `pointer` hands out the newest. Once started, the worker alone drives the host until the
 * destructor has joined it.
 */
#include "online/net_link.h"

#include <enet/enet.h>

#include <chrono>
#include <utility>

#include "online/message_codec.h"

namespace {

// A side that goes silent is taken as lost after this long, so the other can say so soon.
const enet_uint32 TIMEOUT_MIN_MS = 2000;
const enet_uint32 TIMEOUT_MAX_MS = 5000;
const enet_uint32 SAID_BYE = BYE_ON_CLOSE;

enet_uint32 byeData(ByeReason reason)
{
    return SAID_BYE + static_cast<enet_uint32>(reason);
}

// The static runs enet_initialize once, however many links are made, and its result is kept: after
// a failure, later calls fail too.
Status startLibrary()
{
    static const bool started = enet_initialize() == 0;
    if (!started)
        return Failure{"the network library would not start"};
    return Status();
}

}  // namespace

NetLink::NetLink() = default;

Result<std::unique_ptr<NetLink>> NetLink::listen(std::uint16_t port)
{
    const Status started = startLibrary();
    if (!started.ok())
        return Failure{started.error()};
    std::unique_ptr<NetLink> link(new NetLink());
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    // Room for one more than the game: a second player is told it is busy, not ignored.
    link->host = enet_host_create(&address, 2, 2, 0, 0);
    if (!link->host)
        return Failure{"cannot wait for a player on port " + std::to_string(port) +
                       " (is another game using it?)"};
    link->listening = true;
    // Started last, when the fields it reads are set. The raw pointer stays valid because the
    // destructor joins the thread before the object goes.
    link->worker = std::thread([raw = link.get()] { raw->run(); });
    return link;
}

Result<std::unique_ptr<NetLink>> NetLink::connect(const std::string& hostName,
                                                  std::uint16_t port)
{
    const Status started = startLibrary();
    if (!started.ok())
        return Failure{started.error()};
    std::unique_ptr<NetLink> link(new NetLink());
    link->host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!link->host)
        return Failure{"cannot open a connection"};
    ENetAddress address;
    // Returning early destroys `link`: with no worker to join and no peer yet, the destructor only
    // frees the host.
    if (enet_address_set_host(&address, hostName.c_str()) != 0)
        return Failure{"no such host: " + hostName};
    address.port = port;
    link->dialHost = hostName;
    link->dialPort = port;
    link->peer = enet_host_connect(link->host, &address, 2, 0);
    if (!link->peer)
        return Failure{"cannot connect to " + hostName};
    enet_peer_timeout(link->peer, 0, TIMEOUT_MIN_MS, TIMEOUT_MAX_MS);
    link->worker = std::thread([raw = link.get()] { raw->run(); });
    return link;
}

NetLink::~NetLink()
{
    // The worker must be gone before the host is touched, since ENet does not guard a host against
    // two threads. The join is short, as one wait in `service` lasts at most 5 ms.
    stopping = true;
    if (worker.joinable())
        worker.join();
    if (host) {
        if (peer) {
            enet_peer_disconnect_now(peer, byeData(closeReason));
            enet_host_flush(host);
        }
        enet_host_destroy(host);
    }
}

// True means queued, not delivered. When the ring is full the message is not taken and the caller
// is told.
bool NetLink::send(const Message& message)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (outCount == QUEUE)
        return false;
    outbound[(outHead + outCount) % QUEUE] = message;
    ++outCount;
    return true;
}

bool NetLink::next(LinkEvent& event)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (inCount == 0)
        return false;
    event = inbound[inHead];
    inHead = (inHead + 1) % INBOUND;
    --inCount;
    return true;
}

bool NetLink::pointer(Message& message)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (!pointerFresh)
        return false;
    message = newestPointer;
    pointerFresh = false;
    return true;
}

void NetLink::redial()
{
    const std::lock_guard<std::mutex> guard(lock);
    redialAsked = true;
}

std::uint16_t NetLink::port() const
{
    return host ? host->address.port : 0;
}

void NetLink::close(ByeReason reason)
{
    const std::lock_guard<std::mutex> guard(lock);
    closeAsked = true;
    closeReason = reason;
}

// The free slot follows the newest entry, wrapping round: in a ring of 4 with the head at 3 and
// two entries held, it is (3 + 2) % 4 = 1.
void NetLink::push(const LinkEvent& event)
{
    // Called with the lock held.
    if (inCount == INBOUND)
        return;
    inbound[(inHead + inCount) % INBOUND] = event;
    ++inCount;
}

void NetLink::run()
{
    while (!stopping.load())
        service();
}

void NetLink::service()
{
    sendQueued();
    ENetEvent event;
    // Waits without the lock, so callers are not held up meanwhile. The lock is then taken once
    // for this event and those already waiting behind it.
    if (enet_host_service(host, &event, 5) <= 0)
        return;
    const std::lock_guard<std::mutex> guard(lock);
    do
        take(event);
    while (enet_host_check_events(host, &event) > 0);
}

void NetLink::sendQueued()
{
    const std::lock_guard<std::mutex> guard(lock);
    const bool connected = peer && peer->state == ENET_PEER_STATE_CONNECTED;
    // Until the peer is connected, messages stay in the ring and keep their order.
    while (outCount > 0 && connected) {
        const Message& message = outbound[outHead];
        std::uint8_t bytes[Message::MOST_BYTES];
        const std::size_t size = MessageCodec::encode(message, bytes);
        const bool reliable = message.type != MessageType::Pointer;
        ENetPacket* packet = enet_packet_create(
            bytes, size, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        // ENet owns the packet once the send succeeds; after a refusal it is still ours to free.
        if (packet && enet_peer_send(peer, reliable ? CHANNEL_MATCH : CHANNEL_POINTER, packet) != 0)
            enet_packet_destroy(packet);
        outHead = (outHead + 1) % QUEUE;
        --outCount;
    }
    // Comes after the queue, and disconnect_later lets packets already handed to ENet leave before
    // the connection closes.
    if (closeAsked && peer) {
        enet_peer_disconnect_later(peer, byeData(closeReason));
        closeAsked = false;
    }
    // A redial asked for while the old peer is still there waits until `take` has cleared it. The
    // new connection is announced later by its own Connected event.
    if (redialAsked && !peer && !listening) {
        redialAsked = false;
        ENetAddress address;
        if (enet_address_set_host(&address, dialHost.c_str()) == 0) {
            address.port = dialPort;
            peer = enet_host_connect(host, &address, 2, 0);
            if (peer)
                enet_peer_timeout(peer, 0, TIMEOUT_MIN_MS, TIMEOUT_MAX_MS);
        }
    }
}

void NetLink::take(const ENetEvent& event)
{
    // Called with the lock held.
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        // The first player keeps the place. The second never becomes `peer`, so its packets and
        // its leaving are ignored below.
        if (listening && peer && peer != event.peer) {
            enet_peer_disconnect(event.peer, byeData(ByeReason::Busy));
            break;
        }
        peer = event.peer;
        enet_peer_timeout(peer, 0, TIMEOUT_MIN_MS, TIMEOUT_MAX_MS);
        LinkEvent connected;
        connected.kind = LinkEvent::Kind::Connected;
        push(connected);
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE:
        if (event.peer == peer)
            takeMessage(event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (event.peer == peer) {
            peer = nullptr;
            LinkEvent lost;
            lost.kind = LinkEvent::Kind::Lost;
            lost.message.type = MessageType::Bye;
            // The closing number carries the reason: 102 is 100 plus Mismatch (2). Numbers outside
            // 100 to 107, such as the 0 of a timeout, count as silence.
            lost.saidBye = event.data >= SAID_BYE &&
                           event.data <= SAID_BYE + static_cast<enet_uint32>(BYE_REASON_LAST);
            if (lost.saidBye)
                lost.message.reason = static_cast<ByeReason>(event.data - SAID_BYE);
            push(lost);
        }
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void NetLink::takeMessage(const std::uint8_t* data, std::size_t size)
{
    // Called with the lock held.
    LinkEvent received;
    received.kind = LinkEvent::Kind::Received;
    Result<Message> decoded = MessageCodec::decode(data, size);
    if (!decoded.ok()) {
        received.kind = LinkEvent::Kind::Refused;
        received.error = decoded.error();
        enet_peer_disconnect(peer, byeData(ByeReason::Malformed));
        push(received);
        return;
    }
    received.message = std::move(decoded).value();
    // Kept out of the ring, so that frequent pointer moves cannot crowd out darts.
    if (received.message.type == MessageType::Pointer) {
        // Only the newest counts; an older one that overtook it is dropped.
        if (!pointerFresh || received.message.sequence > newestPointer.sequence) {
            newestPointer = received.message;
            pointerFresh = true;
        }
        return;
    }
    if (inCount == INBOUND) {
        received.kind = LinkEvent::Kind::Refused;
        received.error = "more messages at once than a match sends";
        enet_peer_disconnect(peer, byeData(ByeReason::Malformed));
        // Gives up the newest waiting entry so that the refusal itself fits; `push` would drop it
        // from a full ring.
        inCount = INBOUND - 1;
    }
    push(received);
}
