#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "online/link_event.h"
#include "online/message.h"
#include "result/result.h"

// ENet's own names, declared here so that the game's files need not include the library.
typedef struct _ENetHost ENetHost;    // NOLINT(bugprone-reserved-identifier)
typedef struct _ENetPeer ENetPeer;    // NOLINT(bugprone-reserved-identifier)
typedef struct _ENetEvent ENetEvent;  // NOLINT(bugprone-reserved-identifier)

// One connection to one other program over ENet: channel 0 reliable and ordered for the
// match, channel 1 unreliable for the pointer. A thread of its own services it, so that the
// connection stays alive whatever the game is doing (a menu, a result on the screen); the
// game hands messages over and takes events out between ticks, without waiting.
class NetLink {
public:
    static const int CHANNEL_MATCH = 0;
    static const int CHANNEL_POINTER = 1;
    static const std::uint16_t DEFAULT_PORT = 27960;

    // Waits for one other side on `port` of every address; a second one is sent away
    // while the first is connected. Fails when the port cannot be had.
    static Result<std::unique_ptr<NetLink>> listen(std::uint16_t port);
    // Connects to `host` (a name or an address) on `port`.
    static Result<std::unique_ptr<NetLink>> connect(const std::string& host, std::uint16_t port);
    ~NetLink();
    NetLink(const NetLink&) = delete;
    NetLink& operator=(const NetLink&) = delete;

    // Queues a message for the other side; dropped while none is connected. Pointers go
    // unreliable, everything else reliable and in order. False when the queue is full.
    bool send(const Message& message);
    // The next event, if any.
    bool next(LinkEvent& event);
    // The newest pointer received since the last call, if any.
    bool pointer(Message& message);
    // A connecting side that lost the other tries again, to the same address.
    void redial();
    // The port it waits on (the one the system chose for a port of 0).
    std::uint16_t port() const;
    // Says goodbye for `reason` once what is queued has gone, and closes.
    void close(ByeReason reason);

private:
    NetLink();
    void run();
    void service();
    void sendQueued();
    void take(const ENetEvent& event);
    void takeMessage(const std::uint8_t* data, std::size_t size);
    void push(const LinkEvent& event);

    static const int QUEUE = 64;
    // Room for a resumed match's darts while a game that joins sets itself up.
    static const int INBOUND = 1024;

    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;  // the connected (or connecting) other side
    bool listening = false;
    std::string dialHost;
    std::uint16_t dialPort = 0;

    std::mutex lock;
    // Bounded rings, so a flood cannot grow them: a full inbound ring closes the link.
    LinkEvent inbound[INBOUND];
    int inHead = 0;
    int inCount = 0;
    Message outbound[QUEUE];
    int outHead = 0;
    int outCount = 0;
    Message newestPointer;
    bool pointerFresh = false;
    bool redialAsked = false;
    bool closeAsked = false;
    ByeReason closeReason = ByeReason::Quit;

    std::atomic<bool> stopping{false};
    std::thread worker;
};
