/*
 * Keeps two games at one match by exchanging messages over a NetLink. Each tick calls poll, which
 * hands link events to handle and received, feeds arrived darts to the hands, sends what is left
 * of a replay and redials. The state goes from Connecting through Handshake to Playing; a lost
 * connection leads to Lost and back by a new hello and setup, and Stopped is final. The log holds
 * the current match's darts in order, and the counts sent in a setup or resume tell which are
 * missing after a break. Hashes of each turn are compared to catch games that drift apart.
 */
#include "online/online_session.h"

#include <cstdio>
#include <thread>

#include "online/link_event.h"
#include "online/net_link.h"
#include "online/remote_hand.h"
#include "text/shown_name.h"

OnlineSession::OnlineSession(std::unique_ptr<NetLink> link, const Role& role)
    : link(std::move(link)),
      role(role)
{
    agreed.names[localPlayer()] = ShownName::limited(role.name);
}

OnlineSession::~OnlineSession()
{
    if (link && current != State::Stopped)
        link->close(ByeReason::Quit);
}

void OnlineSession::offer(const OnlineSetup& setup)
{
    agreed = setup;
    // Comes after the copy, which would otherwise replace the host's name with the one in the
    // setup. The joiner's name is filled in by helloHeard.
    agreed.names[0] = ShownName::limited(role.name);
}

void OnlineSession::attach(RemoteHand* remote, RemoteHand* own, int height)
{
    hand = remote;
    catchUp = own;
    screenH = height;
    // Darts may have come in before there were hands to throw them; they wait in incoming until
    // both are attached. The hands are borrowed and must stay valid while the session uses them.
    feedHands();
}

void OnlineSession::feedHands()
{
    // A resumed match's darts go to whichever hand threw them, in the order thrown.
    if (!hand || !catchUp)
        return;
    // Entries from incomingFed up to incomingCount still wait. One refused push ends the round
    // even if the other hand has room, since going past it would change the order of the throws.
    while (incomingFed < incomingCount) {
        const Logged& dart = incoming[incomingFed];
        RemoteHand* thrower = dart.player == localPlayer() ? catchUp : hand;
        if (!thrower->push(dart.x, dart.y))
            return;  // the rest when the hand has thrown some
        ++incomingFed;
    }
}

void OnlineSession::sleepBriefly()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void OnlineSession::setState(State next)
{
    // Only the step into Lost starts the clock, so being told of the loss again does not lengthen
    // the wait.
    if (next == State::Lost && current != State::Lost)
        lostAt = std::chrono::steady_clock::now();
    current = next;
    ++changes;
}

int OnlineSession::secondsLeft() const
{
    const auto gone = std::chrono::steady_clock::now() - lostAt;
    const long seconds =
        static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(gone).count());
    // Part seconds gone are cut off, so 5.9 seconds count as 5, and the result never falls below
    // 0. It means something only after setState has set lostAt.
    return seconds >= REJOIN_SECONDS ? 0 : static_cast<int>(REJOIN_SECONDS - seconds);
}

std::string OnlineSession::statusLine() const
{
    const int other = 1 - localPlayer();
    const std::string otherName = ShownName::forWindow(agreed.names[other], 24);
    switch (current) {
    case State::Connecting:
    case State::Handshake:
        if (resuming || resending)
            return "Taking up the match with " + otherName + " again";
        if (roomTaken && current == State::Connecting)
            return "Room " + role.room + " is taken: trying again";
        if (role.hosts)
            return role.room.empty() ? "Waiting for a player on port " + role.where
                                     : "Waiting in room " + role.room;
        return "Connecting to " + role.where;
    case State::Playing:
        return std::string();
    case State::Lost: {
        const int left = secondsLeft();
        char count[16];
        std::snprintf(count, sizeof count, "%d:%02d", left / 60, left % 60);
        return "Connection to " + otherName + " lost: waiting " + count;
    }
    case State::Stopped:
        return "Stopped: " + why;
    }
    return std::string();
}

void OnlineSession::poll()
{
    if (!link)
        return;
    LinkEvent event;
    while (current != State::Stopped && link->next(event))
        handle(event);
    Message pointer;
    // The link is asked before the other conditions, so a pointer that comes outside play is used
    // up and not shown later as a stale one.
    if (link->pointer(pointer) && hand && screenH > 0 && current == State::Playing) {
        // Both axes are scaled by the height, the reverse of sendPointer: half of POINTER_UNITS on
        // a screen 600 high becomes 300 pixels, whatever the sender's size.
        hand->show(pointer.pointerX * screenH / Message::POINTER_UNITS,
                   pointer.pointerY * screenH / Message::POINTER_UNITS, pointer.buttons);
        ++changes;
    }
    feedHands();
    sendReplays();
    if ((current == State::Lost && !role.hosts) || (roomTaken && current == State::Connecting)) {
        // The joiner calls again, once a second, to the same address or relay; so does a
        // host whose room the relay still holds.
        const auto since = std::chrono::steady_clock::now() -
                           (current == State::Lost ? lostAt : roomTakenAt);
        const long second =
            static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
        // Several polls fall in one second: at 1.2 and 1.9 seconds the number is 1 both times, and
        // only the first redials.
        if (second != lastRedial) {
            lastRedial = second;
            link->redial();
        }
    }
    if (current == State::Lost && secondsLeft() == 0)
        stop(ShownName::forWindow(agreed.names[1 - localPlayer()], 24) +
                 " did not come back within two minutes",
             ByeReason::Quit, false);
}

void OnlineSession::handle(const LinkEvent& event)
{
    switch (event.kind) {
    case LinkEvent::Kind::Connected:
        // Lost is left as it is on a reconnect: helloHeard and setupHeard take it as the sign that
        // a match goes on instead of starting.
        if (current == State::Connecting)
            setState(State::Handshake);
        // Through a relay the room is asked for first, and the joiner's hello waits for Paired. On
        // a direct connection the joiner speaks first and the host only answers.
        if (!role.room.empty() && !inRoom) {
            Message room;
            room.type = MessageType::Room;
            room.room = role.room;
            room.hostsRoom = role.hosts;
            link->send(room);
        } else if (!role.hosts) {
            sayHello();
        }
        break;
    case LinkEvent::Kind::Received:
        received(event.message);
        break;
    case LinkEvent::Kind::Refused:
        // A stranger's garbage while the host waits costs it nothing but that stranger.
        if (role.hosts && role.room.empty() &&
            (current == State::Connecting || current == State::Handshake)) {
            std::fprintf(stderr, "tarvelin: online: refused a player: %s\n", event.error.c_str());
            waitAgain();
            break;
        }
        stop("a message from the other side could not be read (" + event.error + ")",
             ByeReason::Malformed, false);
        break;
    case LinkEvent::Kind::Lost:
        if (event.saidBye && waitsForRoom(event.message.reason)) {
            // It calls again, from poll.
        } else if (event.saidBye) {
            if (event.message.reason != ByeReason::Versions || why.empty())
                stop(byeText(event.message.reason), event.message.reason, false);
            else
                stop(why, ByeReason::Versions, false);
        } else if (role.hosts && role.room.empty() &&
                   (current == State::Connecting || current == State::Handshake)) {
            // Someone came and went before the match: the host waits on.
            waitAgain();
        } else if (current == State::Playing || current == State::Lost) {
            if (current == State::Playing)
                setState(State::Lost);
            // The new connection starts its greeting over: without this the returning side's hello
            // would count as a second one, and the room would not be asked for again.
            heardHello = false;
            inRoom = false;
        } else {
            stop(role.hosts || current == State::Handshake
                     ? "the connection was lost before the match began"
                     : "no answer from " + role.where,
                 ByeReason::Quit, false);
        }
        break;
    }
}

// Forgets a half-finished greeting, with darts of a resume that had begun to arrive, so that the
// next player starts from nothing. The last name heard stays until a new hello replaces it.
void OnlineSession::waitAgain()
{
    heardHello = false;
    answerAwaited = false;
    resuming = false;
    replaysHeard = 0;
    incomingCount = 0;
    incomingFed = 0;
    setState(State::Connecting);
}

void OnlineSession::sayHello()
{
    Message hello;
    hello.type = MessageType::Hello;
    hello.protocol = PROTOCOL;
    hello.version = role.version;
    hello.names[0] = agreed.names[localPlayer()];
    link->send(hello);
}

Message OnlineSession::setupMessage() const
{
    Message setup;
    setup.type = MessageType::Setup;
    setup.game = agreed.game;
    setup.maxPoints = agreed.rules.maxPoints;
    setup.doubleIn = agreed.rules.doubleIn;
    setup.doubleOut = agreed.rules.doubleOut;
    setup.legs = agreed.format.legs;
    setup.sets = agreed.format.sets;
    setup.rims = agreed.rims;
    setup.names = agreed.names;
    return setup;
}

void OnlineSession::helloHeard(const Message& message)
{
    if (heardHello) {
        stop("the other side said hello twice", ByeReason::Malformed, true);
        return;
    }
    heardHello = true;
    // The host answers before it compares versions, so that the joiner too learns both versions
    // and can name them.
    if (role.hosts)
        sayHello();
    if (message.protocol != PROTOCOL || message.version != role.version) {
        why = "the other game is " + ShownName::forWindow(message.version) + " (protocol " +
              std::to_string(message.protocol) + "), this one is " + role.version + " (protocol " +
              std::to_string(PROTOCOL) + ")";
        stop(why, ByeReason::Versions, true);
        return;
    }
    ++changes;
    if (current == State::Lost) {
        // The other has come back: the match goes on from the same dart.
        if (role.hosts)
            welcomeBack();
        return;
    }
    agreed.names[1 - localPlayer()] = ShownName::limited(message.names[0]);
    if (role.hosts) {
        // The joiner answers: a new match, or the one it kept while this side was away.
        link->send(setupMessage());
        // The joiner's first dart may carry any number, and it then sets the count. Just one Ready
        // or Resume is taken as the answer.
        anySerial = true;
        answerAwaited = true;
    }
}

void OnlineSession::setupHeard(const Message& message)
{
    if (role.hosts || !heardHello || (current != State::Handshake && current != State::Lost)) {
        stop("a setup out of turn", ByeReason::Malformed, true);
        return;
    }
    // The darts the host has thrown (or been sent) follow one by one; this side throws
    // again those it does not have yet.
    otherKnows = message.darts;
    replaysHeard = 0;
    // Counts the darts thrown here and those still waiting to be. With 10 logged, 2 in incoming
    // and 1 in a hand the sum is 13, so of 15 replayed darts replayHeard queues only numbers 13
    // and 14.
    knownAtSetup = logged + (incomingCount - incomingFed) + (hand ? hand->pending() : 0) +
                   (catchUp ? catchUp->pending() : 0);
    anySerial = true;
    if (current == State::Lost && started && message.match == 0) {
        // The host was started again and has no match: it takes up the one kept here.
        offerResume();
        return;
    }
    if (current == State::Lost) {
        setState(State::Playing);
        // With no darts on the host's side no Replay will follow, so replayHeard is called with
        // the setup itself, to send this side's own darts.
        if (otherKnows == 0)
            replayHeard(message);
        return;
    }
    // The host's match number is kept for matchStarted; 0, which stands for a new match, becomes
    // 1.
    firstMatch = message.match > 0 ? message.match : 1;
    agreed.game = message.game;
    agreed.rules = X01Rules{message.maxPoints, message.doubleIn, message.doubleOut};
    agreed.format.legs = message.legs;
    agreed.format.sets = message.sets;
    agreed.rims = message.rims;
    agreed.names[0] = ShownName::limited(message.names[0]);
    // A host with a match under way sends it on at once; a new one waits for the word.
    if (message.match == 0) {
        Message ready;
        ready.type = MessageType::Ready;
        link->send(ready);
    }
    setState(State::Playing);
}

void OnlineSession::offerResume()
{
    // The resume goes before its darts, because resumeHeard sets the count that hostReplayHeard
    // checks each one against.
    Message resume = setupMessage();
    resume.type = MessageType::Resume;
    resume.match = matchNumber;
    resume.darts = logged;
    link->send(resume);
    // The host will have every dart logged so far, so dartThrown sends only from this index on.
    // With an empty log sendReplays goes straight on to Playing.
    otherKnows = logged;
    replaysSent = 0;
    replaysToSend = logged;
    resending = true;
    // Handshake until every dart has gone: a dart thrown here meanwhile would overtake them.
    setState(State::Handshake);
    sendReplays();
}

// True when a goodbye is not the end: the state is then Lost for a joiner or Connecting for a
// host, the two in which poll redials.
bool OnlineSession::waitsForRoom(ByeReason reason)
{
    // Through a relay, a host that went has closed its room until it is started again;
    // and the relay may not yet have seen that it went, when it comes back for the room.
    if (!role.hosts && current == State::Lost && reason == ByeReason::NoRoom) {
        inRoom = false;
        return true;
    }
    if (!role.hosts || role.room.empty() || started || reason != ByeReason::RoomTaken ||
        (current != State::Connecting && current != State::Handshake))
        return false;
    // The time is taken at the first refusal only, so that repeated refusals use up one common
    // wait of REJOIN_SECONDS.
    if (!roomTaken) {
        roomTaken = true;
        roomTakenAt = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - roomTakenAt >
               std::chrono::seconds(REJOIN_SECONDS)) {
        return false;
    }
    inRoom = false;
    heardHello = false;
    setState(State::Connecting);
    return true;
}

// Names are not compared, so a player who now goes by another name can still take up the match.
bool OnlineSession::sameMatch(const Message& message) const
{
    return message.game == agreed.game && message.maxPoints == agreed.rules.maxPoints &&
           message.doubleIn == agreed.rules.doubleIn &&
           message.doubleOut == agreed.rules.doubleOut && message.legs == agreed.format.legs &&
           message.sets == agreed.format.sets && message.rims == agreed.rims;
}

void OnlineSession::resumeHeard(const Message& message)
{
    if (!role.hosts || !answerAwaited || started || current != State::Handshake) {
        stop("a match to take up, out of turn", ByeReason::Malformed, true);
        return;
    }
    answerAwaited = false;
    // Taken up only as this side would play it: the same game, rules, format and board.
    if (!sameMatch(message)) {
        stop("the match kept there was played by other rules than this game's",
             ByeReason::Mismatch, true);
        return;
    }
    // hostReplayHeard relies on this limit when it writes to incoming: it keeps incomingCount from
    // passing MOST_LOGGED.
    if (message.match == 0 || message.darts > MOST_LOGGED) {
        stop("the match kept there cannot be taken up", ByeReason::Malformed, true);
        return;
    }
    firstMatch = message.match;
    otherKnows = message.darts;
    replaysHeard = 0;
    incomingCount = 0;
    incomingFed = 0;
    // Without darts there is nothing to wait for, and play begins at once. Otherwise otherKnows
    // also keeps dartThrown from sending the rethrown darts back.
    resuming = otherKnows > 0;
    ++changes;
    if (!resuming)
        setState(State::Playing);
}

void OnlineSession::hostReplayHeard(const Message& message)
{
    // The numbers must run from 0 without a gap: for 3 darts 0, 1 and 2 are taken, the third lets
    // play begin, and a further one is refused.
    if (!resuming || current != State::Handshake || message.serial != replaysHeard ||
        replaysHeard >= otherKnows) {
        stop("a dart of the match out of turn", ByeReason::Malformed, true);
        return;
    }
    // Every dart of the match is thrown here again, each by its own player's hand.
    incoming[incomingCount++] = Logged{message.player, message.x, message.y};
    ++replaysHeard;
    if (replaysHeard < otherKnows)
        return;
    resuming = false;
    setState(State::Playing);
    feedHands();
}

void OnlineSession::received(const Message& message)
{
    switch (message.type) {
    case MessageType::Hello:
        helloHeard(message);
        break;
    case MessageType::Setup:
        setupHeard(message);
        break;
    case MessageType::Dart:
        // The push comes last, so a dart that fails another check never reaches the hand. A hand
        // that will take no more ends the match too.
        if (current != State::Playing || (!anySerial && message.serial != heardDarts) || !hand ||
            !hand->push(message.x, message.y)) {
            stop("a dart out of turn", ByeReason::Malformed, true);
            return;
        }
        // After a dart numbered 7 was let in by anySerial, the next must be 8.
        anySerial = false;
        heardDarts = message.serial + 1;
        break;
    case MessageType::Ready:
        if (!role.hosts || !answerAwaited || current != State::Handshake) {
            stop("a joiner ready out of turn", ByeReason::Malformed, true);
            return;
        }
        answerAwaited = false;
        setState(State::Playing);
        break;
    case MessageType::Resume:
        resumeHeard(message);
        break;
    case MessageType::Replay:
        if (role.hosts) {
            hostReplayHeard(message);
            return;
        }
        if (current != State::Playing || message.serial != replaysHeard ||
            replaysHeard >= otherKnows) {
            stop("a dart of the match out of turn", ByeReason::Malformed, true);
            return;
        }
        replayHeard(message);
        break;
    case MessageType::TurnHash: {
        // The slot is shared by turns KEPT_TURNS apart, the newer mark replacing the older;
        // compareTurn checks the numbers for that reason.
        TurnMark& mark = remoteTurns[message.turn % KEPT_TURNS];
        mark = TurnMark{message.match, message.turn, message.hash, true};
        compareTurn(message.match, message.turn);
        break;
    }
    case MessageType::Parted:
        // The relay says the other player went; the room waits for them.
        if (!role.hosts || role.room.empty()) {
            stop("a relay's message out of turn", ByeReason::Malformed, true);
            return;
        }
        // The connection to the relay still stands, so inRoom stays set and only the greeting is
        // begun anew when the next Paired and hello come.
        if (current == State::Playing)
            setState(State::Lost);
        heardHello = false;
        break;
    case MessageType::Paired:
        if (role.room.empty() || (inRoom && !role.hosts)) {
            stop("a relay's message on a direct connection", ByeReason::Malformed, true);
            return;
        }
        inRoom = true;
        roomTaken = false;
        if (!role.hosts)
            sayHello();
        break;
    case MessageType::Bye:
        if (!waitsForRoom(message.reason))
            stop(byeText(message.reason), message.reason, false);
        break;
    case MessageType::Pointer:
    case MessageType::Room:
        stop("a message that has no place in a match", ByeReason::Malformed, true);
        break;
    }
}

// Called when either side's hash comes in, as the two games may end a turn in any order. It stays
// silent until both marks are there for the same match and turn.
void OnlineSession::compareTurn(std::uint32_t match, std::uint32_t turn)
{
    const TurnMark& mine = localTurns[turn % KEPT_TURNS];
    const TurnMark& theirs = remoteTurns[turn % KEPT_TURNS];
    if (!mine.known || !theirs.known || mine.turn != turn || theirs.turn != turn ||
        mine.match != match || theirs.match != match)
        return;
    if (mine.hash != theirs.hash)
        stop("the two games differ after turn " + std::to_string(turn + 1) +
                 " of the match: it is stopped here",
             ByeReason::Mismatch, true);
}

void OnlineSession::welcomeBack()
{
    // Its hello is said already: the setup, then the match so far.
    Message setup = setupMessage();
    setup.match = matchNumber;
    setup.darts = logged;
    link->send(setup);
    replaysSent = 0;
    replaysToSend = logged;
    anySerial = true;
    setState(State::Playing);
    sendReplays();
}

void OnlineSession::sendReplays()
{
    // A few a tick, so that neither side's queue of messages overflows.
    const int MOST_A_TICK = 8;
    const bool sending = current == State::Playing || (resending && current == State::Handshake);
    // With 20 darts to send, three calls take 8, 8 and 4.
    for (int i = 0; i < MOST_A_TICK && replaysSent < replaysToSend && sending; ++i) {
        Message replay;
        replay.type = MessageType::Replay;
        replay.serial = replaysSent;
        replay.player = log[replaysSent].player;
        replay.x = log[replaysSent].x;
        replay.y = log[replaysSent].y;
        // A full queue leaves replaysSent where it was, so the same dart is tried again at the
        // next poll.
        if (!link->send(replay))
            return;
        ++replaysSent;
    }
    if (resending && replaysSent == replaysToSend && current == State::Handshake) {
        resending = false;
        setState(State::Playing);
    }
}

void OnlineSession::replayHeard(const Message& message)
{
    if (message.type == MessageType::Replay) {
        // Darts this side has already are not thrown twice.
        if (replaysHeard >= knownAtSetup) {
            if (incomingCount == MOST_LOGGED) {
                stop("the match is too long to resume", ByeReason::Quit, true);
                return;
            }
            incoming[incomingCount++] = Logged{message.player, message.x, message.y};
        }
        // Counted even when the dart is skipped, since the next serial and the end of the replay
        // are measured by it.
        ++replaysHeard;
    }
    if (replaysHeard < otherKnows)
        return;
    // All of the host's darts are here: this side's own that the host never had go again.
    for (std::uint32_t i = otherKnows; i < logged; ++i) {
        // If the host has 10 darts and the log 12, entries 10 and 11 are looked at. This side's go
        // as plain darts under new numbers; the other player's are passed over.
        if (log[i].player != localPlayer())
            continue;
        Message dart;
        dart.type = MessageType::Dart;
        dart.serial = sentDarts++;
        dart.tick = tick;
        dart.x = log[i].x;
        dart.y = log[i].y;
        link->send(dart);
    }
    // Darts below the larger of the two counts need no more sending, and dartThrown keeps silent
    // about them.
    otherKnows = logged > otherKnows ? logged : otherKnows;
    feedHands();
}

std::string OnlineSession::byeText(ByeReason reason) const
{
    const std::string other = ShownName::forWindow(agreed.names[1 - localPlayer()], 24);
    switch (reason) {
    case ByeReason::Quit:
        return other + " left the match";
    case ByeReason::Versions:
        return "the other game refused this one's version, " + role.version + " (protocol " +
               std::to_string(PROTOCOL) + ")";
    case ByeReason::Mismatch:
        return "the two games differ: the match is stopped here";
    case ByeReason::Malformed:
        return "the other side could not read a message from this one";
    case ByeReason::Busy:
        return "a match is already being played at " + role.where;
    case ByeReason::RoomTaken:
        return "room " + role.room + " is taken";
    case ByeReason::NoRoom:
        return "no one is waiting in room " + role.room;
    case ByeReason::RelayFull:
        return "the relay holds as many rooms as it can";
    }
    return "the other side left";
}

void OnlineSession::stop(const std::string& problem, ByeReason reason, bool tellOther)
{
    // The first reason stands: later calls neither change the text shown nor send another goodbye.
    if (current == State::Stopped)
        return;
    why = problem;
    if (tellOther && link) {
        Message bye;
        bye.type = MessageType::Bye;
        bye.reason = reason;
        link->send(bye);
        link->close(reason);
    }
    setState(State::Stopped);
    std::fprintf(stderr, "tarvelin: online: %s\n", ShownName::forTerminal(why).c_str());
}

void OnlineSession::sendPointer(const PointerInput& pointer, int height)
{
    if (current != State::Playing || height <= 0)
        return;
    Message message;
    message.type = MessageType::Pointer;
    message.sequence = ++pointerSequence;
    // Screen pixels become parts of the height, so the two screens may differ in size. At 600 high
    // an x of 900 is one and a half POINTER_UNITS; x may reach four heights, y one, and negative
    // values become 0.
    const auto units = [height](int v, int most) {
        const long scaled = static_cast<long>(v) * Message::POINTER_UNITS / height;
        return static_cast<int>(scaled < 0 ? 0 : (scaled > most ? most : scaled));
    };
    message.pointerX = units(pointer.x, 4 * Message::POINTER_UNITS);
    message.pointerY = units(pointer.y, Message::POINTER_UNITS);
    message.buttons = pointer.buttons & 7;
    link->send(message);
}

void OnlineSession::ticked(const TurnView& view)
{
    (void)view;
    ++tick;
    poll();
}

void OnlineSession::matchStarted(const MatchFormat& format)
{
    hash.matchStarted(format);
    // The log covers one match only, so a replay never reaches back into an earlier one.
    logged = 0;
    if (!started) {
        // A resumed match is the host's, numbered as there.
        started = true;
        // otherKnows is left alone here, unlike below: darts of a resumed match are still to be
        // rethrown and must not be sent back.
        matchNumber = firstMatch;
        return;
    }
    ++matchNumber;
    otherKnows = 0;
}

void OnlineSession::gameStarted(const X01Rules& rules)
{
    hash.gameStarted(rules);
}

void OnlineSession::dartThrown(const DartEvent& dart)
{
    hash.dartThrown(dart);
    // Taken before the log grows: with otherKnows at 5, indexes 0 to 4 stay silent and index 5 is
    // the first that can be sent. Darts thrown while the connection is lost are still logged, for
    // the exchange after the reconnect.
    const std::uint32_t index = logged;
    if (logged < MOST_LOGGED)
        log[logged++] = Logged{dart.player, dart.boardX, dart.boardY};
    // A dart of a resumed match that the host had is not sent back to it.
    if (dart.player != localPlayer() || current != State::Playing || index < otherKnows)
        return;
    Message message;
    message.type = MessageType::Dart;
    message.serial = sentDarts++;
    message.tick = tick;
    message.x = dart.boardX;
    message.y = dart.boardY;
    link->send(message);
}

void OnlineSession::turnEnded(int player)
{
    hash.turnEnded(player);
    const std::uint32_t turn = hash.turns() - 1;
    // Kept even when it cannot be sent, for a hash from the other side that comes later.
    localTurns[turn % KEPT_TURNS] = TurnMark{matchNumber, turn, hash.value(), true};
    if (current == State::Playing) {
        Message message;
        message.type = MessageType::TurnHash;
        message.match = matchNumber;
        message.turn = turn;
        message.hash = hash.value();
        link->send(message);
    }
    compareTurn(matchNumber, turn);
}

// A won game or match is not sent to the other side: it only goes into this side's hash.
void OnlineSession::gameWon(int player)
{
    hash.gameWon(player);
}

void OnlineSession::matchWon(int player)
{
    hash.matchWon(player);
}
