#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "online/net_link.h"
#include "online/online_session.h"
#include "online/remote_hand.h"

namespace {

// Two sessions on loopback in one process, each side's connection on its own thread.
struct Pair {
    explicit Pair(const std::string& joinerVersion = "tarvelin 1.0.0")
    {
        std::string error;
        std::unique_ptr<NetLink> listening = NetLink::listen(0, error);
        EXPECT_TRUE(listening) << error;
        port = listening->port();
        OnlineSession::Role hostRole;
        hostRole.hosts = true;
        hostRole.name = "Ann";
        hostRole.version = "tarvelin 1.0.0";
        host = std::make_unique<OnlineSession>(std::move(listening), hostRole);
        OnlineSetup setup;
        setup.rules = X01Rules{301, false, true};
        setup.format.legs = 2;
        host->offer(setup);
        joinerRole.hosts = false;
        joinerRole.name = "Bob";
        joinerRole.version = joinerVersion;
    }
    void join()
    {
        std::string error;
        std::unique_ptr<NetLink> link = NetLink::connect("127.0.0.1", port, error);
        ASSERT_TRUE(link) << error;
        joiner = std::make_unique<OnlineSession>(std::move(link), joinerRole);
    }
    // Polls both until `done`, for at most five seconds.
    bool until(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            host->poll();
            if (joiner)
                joiner->poll();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Polls both for a moment, for what is not to happen.
    void settle()
    {
        for (int i = 0; i < 60; ++i) {
            host->poll();
            joiner->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void attach()
    {
        host->attach(&hostSees, &hostAgain, 480);
        joiner->attach(&joinerSees, &joinerAgain, 480);
    }

    std::uint16_t port = 0;
    OnlineSession::Role joinerRole;
    std::unique_ptr<OnlineSession> host;
    std::unique_ptr<OnlineSession> joiner;
    HandLayout layout;
    RemoteHand hostSees{layout}, hostAgain{layout}, joinerSees{layout}, joinerAgain{layout};
};

DartEvent dartOf(int player, int dart, int points, int before)
{
    DartEvent event;
    event.player = player;
    event.turn = 1;
    event.dart = dart;
    event.boardX = 0.125f;
    event.boardY = -0.5f;
    event.landing.points = points;
    event.scoreBefore = before;
    event.scoreAfter = before - points;
    return event;
}

void startMatch(OnlineSession& session)
{
    session.matchStarted(session.setup().format);
    session.gameStarted(session.setup().rules);
}

TEST(OnlineSession, theJoinerGetsTheHostsSetupAndEachSidesDartsReachTheOther)
{
    Pair pair;
    pair.join();
    ASSERT_TRUE(pair.until([&] { return pair.host->playing() && pair.joiner->playing(); }));
    const OnlineSetup& agreed = pair.joiner->setup();
    EXPECT_EQ(301, agreed.rules.maxPoints);
    EXPECT_TRUE(agreed.rules.doubleOut);
    EXPECT_EQ(2, agreed.format.legs);
    EXPECT_EQ("Ann", agreed.names[0]);
    EXPECT_EQ("Bob", agreed.names[1]);
    EXPECT_EQ("Bob", pair.host->setup().names[1]);
    EXPECT_EQ(1, pair.joiner->localPlayer());

    pair.attach();
    startMatch(*pair.host);
    startMatch(*pair.joiner);
    // The host's dart goes to the joiner's hand for the host's player, and only there.
    pair.host->dartThrown(dartOf(0, 1, 50, 301));
    ASSERT_TRUE(pair.until([&] { return pair.joinerSees.pending() == 1; }));
    EXPECT_EQ(0, pair.hostSees.pending());
    // The joiner's own copy of that dart is not sent back.
    pair.joiner->dartThrown(dartOf(0, 1, 50, 301));
    pair.joiner->dartThrown(dartOf(1, 1, 20, 301));
    ASSERT_TRUE(pair.until([&] { return pair.hostSees.pending() == 1; }));
    EXPECT_EQ(1, pair.joinerSees.pending());
}

TEST(OnlineSession, differentVersionsAreRefusedNamingBoth)
{
    Pair pair("tarvelin 0.9.0");
    pair.join();
    ASSERT_TRUE(pair.until([&] {
        return pair.host->state() == OnlineSession::State::Stopped &&
               pair.joiner->state() == OnlineSession::State::Stopped;
    }));
    for (const OnlineSession* side : {pair.host.get(), pair.joiner.get()}) {
        EXPECT_NE(std::string::npos, side->problem().find("tarvelin 1.0.0")) << side->problem();
        EXPECT_NE(std::string::npos, side->problem().find("tarvelin 0.9.0")) << side->problem();
    }
}

TEST(OnlineSession, aTurnScoredDifferentlyStopsBothSides)
{
    Pair pair;
    pair.join();
    ASSERT_TRUE(pair.until([&] { return pair.host->playing() && pair.joiner->playing(); }));
    pair.attach();
    startMatch(*pair.host);
    startMatch(*pair.joiner);
    // The same turn alike on both sides passes; then one side scores a dart otherwise.
    for (OnlineSession* side : {pair.host.get(), pair.joiner.get()}) {
        side->dartThrown(dartOf(0, 1, 60, 301));
        side->turnEnded(0);
    }
    pair.settle();
    EXPECT_TRUE(pair.host->playing());
    EXPECT_TRUE(pair.joiner->playing());
    pair.host->dartThrown(dartOf(1, 1, 20, 301));
    pair.joiner->dartThrown(dartOf(1, 1, 5, 301));
    pair.host->turnEnded(1);
    pair.joiner->turnEnded(1);
    ASSERT_TRUE(pair.until([&] {
        return pair.host->state() == OnlineSession::State::Stopped &&
               pair.joiner->state() == OnlineSession::State::Stopped;
    }));
    EXPECT_NE(std::string::npos, pair.host->problem().find("differ")) << pair.host->problem();
    EXPECT_NE(std::string::npos, pair.joiner->problem().find("differ")) << pair.joiner->problem();
}

// A client of its own that speaks ENet but sends what no game would.
void sendRaw(std::uint16_t port, const std::uint8_t* bytes, std::size_t size)
{
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(nullptr, client);
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
    ENetEvent event;
    bool connected = false;
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        while (enet_host_service(client, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT && !connected) {
                connected = true;
                enet_peer_send(peer, 0, enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                gone = true;
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
        }
    }
    EXPECT_TRUE(connected);
    EXPECT_TRUE(gone) << "the game did not close the connection";
    enet_host_destroy(client);
}

TEST(OnlineSession, aStrangersMalformedMessagesAreRefusedAndTheHostWaitsOn)
{
    Pair pair;
    const std::uint8_t unknown[] = {0x63, 1, 2};
    const std::uint8_t tooLong[Message::MOST_BYTES + 8] = {1};
    const std::uint8_t badSetup[] = {2, 0x2c, 1, 0, 1, 0};
    sendRaw(pair.port, unknown, sizeof unknown);
    sendRaw(pair.port, tooLong, sizeof tooLong);
    sendRaw(pair.port, badSetup, sizeof badSetup);
    pair.host->poll();
    EXPECT_NE(OnlineSession::State::Stopped, pair.host->state()) << pair.host->problem();
    // A real player still gets the match.
    pair.join();
    ASSERT_TRUE(pair.until([&] { return pair.host->playing() && pair.joiner->playing(); }));
}

}  // namespace
