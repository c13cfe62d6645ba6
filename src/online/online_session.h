#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/pointer_input.h"
#include "match/match_observer.h"
#include "online/lockstep_hash.h"
#include "online/message.h"
#include "online/online_setup.h"

class NetLink;
class RemoteHand;
struct LinkEvent;

// One online match seen from this side: the handshake, the darts and pointer going out and
// coming in, and the check at every turn's end that both games hold the same match. Told of
// the match as an observer; works the connection off once per tick, without waiting.
class OnlineSession : public MatchObserver {
public:
    static const std::uint16_t PROTOCOL = 2;
    static const int REJOIN_SECONDS = 120;
    // Darts of the match kept for a player who comes back; a longer match cannot resume.
    static constexpr std::uint32_t MOST_LOGGED = 4096;

    enum class State { Connecting, Handshake, Playing, Lost, Stopped };

    struct Role {
        bool hosts = true;
        std::string room;  // empty: a direct connection, else the room at the relay
        std::string name;  // this side's player
        std::string version;
        // Where it waits or connects to, as the player gave it, for the texts.
        std::string where;
    };

    OnlineSession(std::unique_ptr<NetLink> link, const Role& role);
    ~OnlineSession() override;
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // The host's rules, format and name (names[0]); sent when the other says hello.
    void offer(const OnlineSetup& setup);
    // Works off what the connection reported.
    void poll();
    // Polls until the match can start (true) or cannot (false, problem() says why), or
    // `stop` becomes true. For the time before the window opens.
    template <typename Stop>
    bool waitForMatch(Stop stop);
    // Where the remote player's darts and pointer go, and where this side's own darts go
    // when a match is resumed here; `screenH` is this window's height.
    void attach(RemoteHand* hand, RemoteHand* catchUp, int screenH);
    // This side's pointer, for the other to watch.
    void sendPointer(const PointerInput& pointer, int screenH);

    State state() const { return current; }
    bool playing() const { return current == State::Playing; }
    bool hosts() const { return role.hosts; }
    int localPlayer() const { return role.hosts ? 0 : 1; }
    const OnlineSetup& setup() const { return agreed; }
    // Why the match stopped, or could not start.
    const std::string& problem() const { return why; }
    // While lost: whole seconds left for the other to come back.
    int secondsLeft() const;
    // Changes with everything the online label shows.
    long revision() const { return changes; }
    // What the label shows of the connection: one line, "" while playing.
    std::string statusLine() const;

    void ticked(const TurnView& view) override;
    void matchStarted(const MatchFormat& format) override;
    void gameStarted(const X01Rules& rules) override;
    void dartThrown(const DartEvent& dart) override;
    void turnEnded(int player) override;
    void gameWon(int player) override;
    void matchWon(int player) override;

private:
    void handle(const LinkEvent& event);
    void received(const Message& message);
    void helloHeard(const Message& message);
    void setupHeard(const Message& message);
    Message setupMessage() const;
    void sayHello();
    // The host, before its match: whoever came has gone, and it waits for another.
    void waitAgain();
    void stop(const std::string& problem, ByeReason reason, bool tellOther);
    void compareTurn(std::uint32_t match, std::uint32_t turn);
    void welcomeBack();
    void replayHeard(const Message& message);
    void resumeHeard(const Message& message);
    void hostReplayHeard(const Message& message);
    void offerResume();
    bool sameMatch(const Message& message) const;
    // True when the relay's refusal for `reason` is waited out, calling again.
    bool waitsForRoom(ByeReason reason);
    void sendReplays();
    void feedHands();
    void setState(State next);
    std::string byeText(ByeReason reason) const;
    static void sleepBriefly();

    static const int KEPT_TURNS = 64;
    struct TurnMark {
        std::uint32_t match = 0;
        std::uint32_t turn = 0;
        std::uint64_t hash = 0;
        bool known = false;
    };

    std::unique_ptr<NetLink> link;
    Role role;
    OnlineSetup agreed;
    State current = State::Connecting;
    bool heardHello = false;
    bool inRoom = false;
    std::string why;
    long changes = 0;
    RemoteHand* hand = nullptr;
    RemoteHand* catchUp = nullptr;
    // The darts of this match as thrown here, and those of a resumed match still to throw.
    struct Logged {
        int player = 0;
        double x = 0.0;
        double y = 0.0;
    };
    Logged log[MOST_LOGGED];
    std::uint32_t logged = 0;
    Logged incoming[MOST_LOGGED];
    std::uint32_t incomingCount = 0;
    std::uint32_t incomingFed = 0;
    // Replays still to send: the host's to a player who came back, the joiner's to a host
    // started again (`resending`, before the joiner plays on).
    std::uint32_t replaysSent = 0;
    std::uint32_t replaysToSend = 0;
    bool resending = false;
    // The host, having offered its setup: the joiner's answer is awaited, and a resumed
    // match's darts are still coming (`resuming`).
    bool answerAwaited = false;
    bool resuming = false;
    // Darts of this match the other side has already (it sent them, or was sent them), how
    // many replays have come, and (the joiner) how many darts this side knew when they began.
    std::uint32_t otherKnows = 0;
    std::uint32_t replaysHeard = 0;
    std::uint32_t knownAtSetup = 0;
    bool anySerial = true;  // the next dart's number starts a new count
    bool started = false;   // a match has started here
    std::uint32_t firstMatch = 1;
    std::uint32_t matchNumber = 0;
    long lastRedial = -1;
    // The host: the relay held its room when it asked for it, since `roomTakenAt`.
    bool roomTaken = false;
    std::chrono::steady_clock::time_point roomTakenAt;
    int screenH = 0;
    std::uint32_t tick = 0;
    std::uint32_t sentDarts = 0;
    std::uint32_t heardDarts = 0;
    std::uint32_t pointerSequence = 0;
    LockstepHash hash;
    TurnMark localTurns[KEPT_TURNS];
    TurnMark remoteTurns[KEPT_TURNS];
    std::chrono::steady_clock::time_point lostAt;
};

template <typename Stop>
bool OnlineSession::waitForMatch(Stop stop)
{
    while (!stop()) {
        poll();
        if (current == State::Playing)
            return true;
        if (current == State::Stopped || current == State::Lost)
            return false;
        sleepBriefly();
    }
    return false;
}
