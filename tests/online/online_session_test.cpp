/*
 * Connects two online sessions over loopback, and raw ENet clients to a host alone. The tests take
 * the place of the game: they poll the sessions, attach the hands that receive darts, and report
 * each dart and turn. A pair starts with the host listening and its setup offered; a test then
 * joins, polls until both sides are playing, attaches the hands and starts the match, in that
 * order. The raw joiner services its own connection while it polls the host, so a test can send a
 * kept match dart by dart and look at the answers.
 */
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/message_codec.h"
#include "online/net_link.h"
#include "online/online_session.h"
#include "online/remote_hand.h"

namespace {

// Two sessions on loopback in one process, each side's connection on its own thread.
struct Pair {
    // The default equals the host's version; any other makes the two refuse each other.
    explicit Pair(const std::string& joinerVersion = "tarvelin 1.0.0")
    {
        // Port 0 takes any free port, so the tests do not depend on a fixed one.
        Result<std::unique_ptr<NetLink>> listened = NetLink::listen(0);
        // A constructor cannot stop on a failed assertion: the failure is reported, then the
        // value asked of it ends the test run.
        EXPECT_TRUE(listened.ok()) << listened.error();
        std::unique_ptr<NetLink> listening = std::move(listened).value();
        // Read now, because the link is moved into the session below.
        port = listening->port();
        OnlineSession::Role hostRole;
        hostRole.hosts = true;
        hostRole.name = "Ann";
        hostRole.version = "tarvelin 1.0.0";
        host = std::make_unique<OnlineSession>(std::move(listening), hostRole);
        OnlineSetup setup;
        setup.rules = X01Rules{301, false, true};
        setup.format.legs = 2;
        // Offered before join(), so the setup is there when a joiner says hello: 301, double out,
        // first to 2 legs.
        host->offer(setup);
        joinerRole.hosts = false;
        joinerRole.name = "Bob";
        joinerRole.version = joinerVersion;
    }
    // Apart from the constructor, so that a test can first deal with the host alone. If connecting
    // fails, the assertion leaves only this method and joiner stays null.
    void join()
    {
        Result<std::unique_ptr<NetLink>> link = NetLink::connect("127.0.0.1", port);
        ASSERT_TRUE(link.ok()) << link.error();
        joiner = std::make_unique<OnlineSession>(std::move(link).value(), joinerRole);
    }
    // Polls both until `done`, for at most five seconds.
    bool until(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            // Both sides are polled in each round, since each waits for what the other sends. The
            // joiner may not exist yet.
            host->poll();
            if (joiner)
                joiner->poll();
            // Checked after the polls, so at least one round has run even if the condition already
            // held.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Polls both for a moment, for what is not to happen.
    void settle()
    {
        // 60 waits of 5 ms, about a third of a second, because there is no event to wait for when
        // nothing should happen. The joiner must exist.
        for (int i = 0; i < 60; ++i) {
            host->poll();
            joiner->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void attach()
    {
        // The first hand takes the other side's darts, the second those of the session's own
        // player that a kept match brings back.
        host->attach(&hostSees, &hostAgain, 480);
        joiner->attach(&joinerSees, &joinerAgain, 480);
    }

    std::uint16_t port = 0;
    OnlineSession::Role joinerRole;
    std::unique_ptr<OnlineSession> host;
    std::unique_ptr<OnlineSession> joiner;
    // Declared before the hands, since members are built in this order and each hand takes the
    // layout.
    HandLayout layout;
    RemoteHand hostSees{layout}, hostAgain{layout}, joinerSees{layout}, joinerAgain{layout};
};

// The turn is 1 and the place the same for every dart. The score after it is derived: 301 - 50 =
// 251.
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

// Each session starts from its own copy of the setup, so the two start alike only if the joiner
// took over the host's.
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
    // Index 0 is the host and 1 the joiner, on both sides alike.
    EXPECT_EQ("Ann", agreed.names[0]);
    EXPECT_EQ("Bob", agreed.names[1]);
    EXPECT_EQ("Bob", pair.host->setup().names[1]);
    EXPECT_EQ(1, pair.joiner->localPlayer());

    pair.attach();
    startMatch(*pair.host);
    startMatch(*pair.joiner);
    // The host's dart goes to the joiner's hand for the host's player, and only there.
    pair.host->dartThrown(dartOf(0, 1, 50, 301));
    // The dart has to cross the network first, so its arrival is waited for.
    ASSERT_TRUE(pair.until([&] { return pair.joinerSees.pending() == 1; }));
    EXPECT_EQ(0, pair.hostSees.pending());
    // The joiner's own copy of that dart is not sent back.
    pair.joiner->dartThrown(dartOf(0, 1, 50, 301));
    pair.joiner->dartThrown(dartOf(1, 1, 20, 301));
    // Two darts were reported by the joiner, but just the one of player 1, its own, is meant to
    // arrive.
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
    // Each side knows only its own version at first, so naming both shows that the other's arrived
    // before the connection ended.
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
    // A complaint would take a moment to arrive, so a check made at once would prove nothing.
    pair.settle();
    EXPECT_TRUE(pair.host->playing());
    EXPECT_TRUE(pair.joiner->playing());
    // This dart leaves 281 on one side and 296 on the other. The hashes are compared by turn, so
    // both sides have to end it.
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
    // Without an address of its own this is a client, with one peer and two channels.
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(nullptr, client);
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
    ENetEvent event;
    bool connected = false;
    bool gone = false;
    // Up to 200 rounds with a wait of 10 ms. The session is not polled meanwhile, so the host's
    // connection thread has to close the connection by itself.
    for (int i = 0; i < 200 && !gone; ++i) {
        while (enet_host_service(client, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT && !connected) {
                connected = true;
                // Sent once, after the connection stands. ENet takes over a packet that it has
                // queued.
                enet_peer_send(peer, 0, enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                gone = true;
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // A received packet belongs to the receiver and would leak if it were not
                // destroyed.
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
    // In turn: an unknown type, a message 8 bytes over the limit, and a setup for 0x2c + 256 = 300
    // points that also ends before its rims.
    const std::uint8_t unknown[] = {0x63, 1, 2};
    const std::uint8_t tooLong[Message::MOST_BYTES + 8] = {1};
    const std::uint8_t badSetup[] = {2, 0x2c, 1, 0, 1, 0};
    sendRaw(pair.port, unknown, sizeof unknown);
    sendRaw(pair.port, tooLong, sizeof tooLong);
    sendRaw(pair.port, badSetup, sizeof badSetup);
    // Lets the session take in whatever the three clients left behind before its state is checked.
    pair.host->poll();
    EXPECT_NE(OnlineSession::State::Stopped, pair.host->state()) << pair.host->problem();
    // A real player still gets the match.
    pair.join();
    ASSERT_TRUE(pair.until([&] { return pair.host->playing() && pair.joiner->playing(); }));
}

// A joiner of the test's own, over raw ENet: it says what a game that kept a match would.
struct RawJoiner {
    explicit RawJoiner(std::uint16_t port)
    {
        client = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address;
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        // If the client could not be created both pointers are null, which until() and the
        // destructor check for.
        peer = client ? enet_host_connect(client, &address, 2, 0) : nullptr;
    }
    ~RawJoiner()
    {
        if (client)
            enet_host_destroy(client);
    }
    // The ENet host is held by a raw pointer, so a copy would destroy it a second time.
    RawJoiner(const RawJoiner&) = delete;
    RawJoiner& operator=(const RawJoiner&) = delete;

    void send(const Message& message)
    {
        std::uint8_t bytes[Message::MOST_BYTES];
        const std::size_t size = MessageCodec::encode(message, bytes);
        // The peer must be connected by now, so until() has to have seen the connect event.
        enet_peer_send(peer, 0, enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE));
        // Sends at once instead of at the next service call.
        enet_host_flush(client);
    }
    // Services the connection and the host's session until `done`, for at most five seconds.
    bool until(OnlineSession& host, const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            ENetEvent event;
            // The wait of 2 ms is the only pause in this method. The inner loop takes the waiting
            // events before the host is polled again.
            while (client && enet_host_service(client, &event, 2) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    connected = true;
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    gone = true;
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    const Result<Message> message =
                        MessageCodec::decode(event.packet->data, event.packet->dataLength);
                    // A message that does not decode is dropped, so a test that waits for it runs
                    // into the time limit.
                    if (message.ok())
                        heard.push_back(message.value());
                    enet_packet_destroy(event.packet);
                }
            }
            host.poll();
            if (done())
                return true;
        }
        return false;
    }
    const Message* last(MessageType type) const
    {
        // Searched from the end to find the newest. The pointer leads into heard and may dangle
        // once another message is added, so copy what has to last.
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    // Hello, and the host's setup heard.
    bool greet(OnlineSession& host)
    {
        // ENet does not queue a packet for a peer that is not yet connected, so the hello waits
        // for the connection.
        if (!until(host, [&] { return connected; }))
            return false;
        Message hello;
        hello.type = MessageType::Hello;
        hello.protocol = OnlineSession::PROTOCOL;
        // Has to equal the host's version, as a different one would stop the session.
        hello.version = "tarvelin 1.0.0";
        hello.names[0] = "Bob";
        send(hello);
        return until(host, [&] { return last(MessageType::Setup) != nullptr; });
    }

    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    bool gone = false;
    std::vector<Message> heard;
};

// The match as the joiner kept it: the host's setup, the third match, `darts` darts.
Message keptMatch(const Message& setup, std::uint32_t darts)
{
    // Starts from the host's own setup, so rules and board agree unless a test changes them.
    Message resume = setup;
    resume.type = MessageType::Resume;
    // Not 0, which means no match and is refused.
    resume.match = 3;
    resume.darts = darts;
    return resume;
}

Message replayOf(std::uint32_t serial, int player)
{
    Message replay;
    replay.type = MessageType::Replay;
    replay.serial = serial;
    replay.player = player;
    // Moves with the serial, so no two darts share a place.
    replay.x = 0.01 * serial;
    replay.y = -0.25;
    return replay;
}

TEST(OnlineSession, aHostStartedAgainTakesUpTheMatchTheJoinerKept)
{
    Pair pair;
    RawJoiner joiner(pair.port);
    ASSERT_TRUE(joiner.greet(*pair.host));
    const Message setup = *joiner.last(MessageType::Setup);
    EXPECT_EQ(0u, setup.match) << "a host started again has no match of its own";
    // Four darts kept there: the host's three of the first turn and one of the joiner's.
    joiner.send(keptMatch(setup, 4));
    for (std::uint32_t serial = 0; serial < 4; ++serial) {
        // Checked before each send. Even at serial 3 just three of the four darts have gone, so
        // the host must still be waiting.
        EXPECT_FALSE(pair.host->playing()) << "playing before the whole match has come";
        joiner.send(replayOf(serial, serial < 3 ? 0 : 1));
        // Each call returns after one round, so this makes 20 rounds of some 2 ms.
        for (int i = 0; i < 20; ++i)  // a moment for it to arrive
            joiner.until(*pair.host, [] { return true; });
    }
    ASSERT_TRUE(joiner.until(*pair.host, [&] { return pair.host->playing(); }))
        << pair.host->problem();
    // Each dart goes to its own player's hand, to be thrown here again in order.
    pair.host->attach(&pair.hostSees, &pair.hostAgain, 480);
    EXPECT_EQ(3, pair.hostAgain.pending());
    EXPECT_EQ(1, pair.hostSees.pending());

    // The darts thrown again are not sent back; the host's next one is, in the kept match.
    startMatch(*pair.host);
    // The scores before the darts are 301, 281 and 261, which leaves the 241 that the host's next
    // turn starts from.
    for (int dart = 1; dart <= 3; ++dart)
        pair.host->dartThrown(dartOf(0, dart, 20, 301 - 20 * (dart - 1)));
    pair.host->turnEnded(0);
    pair.host->dartThrown(dartOf(1, 1, 5, 301));
    pair.host->turnEnded(1);
    // Turn hashes do go out for darts thrown again, although the darts themselves do not.
    ASSERT_TRUE(joiner.until(*pair.host, [&] { return joiner.last(MessageType::TurnHash); }));
    EXPECT_EQ(3u, joiner.last(MessageType::TurnHash)->match);
    EXPECT_EQ(nullptr, joiner.last(MessageType::Dart));
    pair.host->dartThrown(dartOf(0, 1, 60, 241));
    ASSERT_TRUE(joiner.until(*pair.host, [&] { return joiner.last(MessageType::Dart); }));
    // The first dart sent has serial 0, so the three thrown again do not raise the count.
    EXPECT_EQ(0u, joiner.last(MessageType::Dart)->serial);
}

TEST(OnlineSession, aKeptMatchThatIsNotTheHostsIsRefused)
{
    const struct {
        const char* what;
        // Alters one field of a resume that the host would otherwise take up.
        std::function<void(Message&)> change;
        const char* problem;
    } cases[] = {
        {"another game type", [](Message& m) { m.maxPoints = 501; }, "other rules"},
        {"Cricket", [](Message& m) { m.game = GameKind::Cricket; }, "other rules"},
        {"double in", [](Message& m) { m.doubleIn = true; }, "other rules"},
        {"more legs", [](Message& m) { m.legs = 3; }, "other rules"},
        {"another board", [](Message& m) { m.rims[2] = 50; }, "other rules"},
        {"no match", [](Message& m) { m.match = 0; }, "cannot be taken up"},
        {"too many darts", [](Message& m) { m.darts = OnlineSession::MOST_LOGGED + 1; },
         "cannot be taken up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pair for each case, since the host has stopped at the end of the one before.
        Pair pair;
        RawJoiner joiner(pair.port);
        ASSERT_TRUE(joiner.greet(*pair.host));
        // Two darts are announced and none follows: the resume alone has to be refused.
        Message resume = keptMatch(*joiner.last(MessageType::Setup), 2);
        c.change(resume);
        joiner.send(resume);
        ASSERT_TRUE(joiner.until(*pair.host, [&] {
            return pair.host->state() == OnlineSession::State::Stopped;
        }));
        EXPECT_NE(std::string::npos, pair.host->problem().find(c.problem)) << pair.host->problem();
    }
}

TEST(OnlineSession, aReplayBeyondTheKeptMatchOrOutOfOrderStopsTheHost)
{
    const struct {
        const char* what;
        // Two darts are announced, so serials 0 and 1 are due. The first row breaks this at its
        // third serial, the others at their second.
        std::uint32_t serials[3];
    } cases[] = {
        {"one more than announced", {0, 1, 2}},
        {"a dart skipped", {0, 2, 1}},
        {"a dart twice", {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair;
        RawJoiner joiner(pair.port);
        ASSERT_TRUE(joiner.greet(*pair.host));
        Message resume = keptMatch(*joiner.last(MessageType::Setup), 2);
        joiner.send(resume);
        // Sent without waiting in between, so the last may come when the host has already stopped.
        for (std::uint32_t serial : c.serials)
            joiner.send(replayOf(serial, 0));
        ASSERT_TRUE(joiner.until(*pair.host, [&] {
            return pair.host->state() == OnlineSession::State::Stopped;
        }));
        EXPECT_NE(std::string::npos, pair.host->problem().find("out of turn"))
            << pair.host->problem();
    }
}

}  // namespace
