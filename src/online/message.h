#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/game_kind.h"

// What two games (and the relay between them) say to each other. A message carries only
// what the match needs: the rules it is played by, the players' names, where a dart was let
// go and where the pointer is; never a score, a file or a setting beyond the match's rules.
enum class MessageType : std::uint8_t {
    Hello = 1,     // first from each side: the versions, and the sender's name
    Setup = 2,     // from the host: the rules, the format and both names
    Dart = 3,      // a dart let go by the sender's player
    Pointer = 4,   // where the sender's pointer is now (unreliable, for the watching side)
    TurnHash = 5,  // the sender's hash of the match at the end of a turn
    Bye = 6,       // the sender leaves, and why
    Room = 7,      // to a relay: the room to host or join
    Paired = 8,    // from a relay: the other player of the room is there
    Replay = 9,    // a dart of the match so far: to a player who comes back, or from the
                   // joiner to a host started again
    Parted = 10,   // from a relay to the host: the other player went, the room waits
    Ready = 11,    // from the joiner: it plays the host's setup from the first dart
    Resume = 12,   // from the joiner to a host started again: the match it kept, as a
                   // Setup, each of its darts following as a Replay
};
const unsigned MESSAGE_TYPE_LAST = 12;

enum class ByeReason : std::uint8_t {
    Quit = 0,       // the player closed the game
    Versions = 1,   // the versions differ
    Mismatch = 2,   // the match states differ
    Malformed = 3,  // a message could not be read
    Busy = 4,       // a game is already being played here
    RoomTaken = 5,  // a relay: the room is hosted already, or full
    NoRoom = 6,     // a relay: no game is hosted in that room
    RelayFull = 7,  // a relay: it holds as many rooms as it may
};
const int BYE_REASON_LAST = 7;
// A goodbye's reason also rides on the connection's closing as this plus the reason;
// a close with 0 is a side gone silent.
constexpr std::uint32_t BYE_ON_CLOSE = 100;

// One message, decoded. Only the fields of its type have meaning.
struct Message {
    static constexpr std::size_t MOST_BYTES = 512;  // no message is longer
    static constexpr std::size_t MOST_NAME_BYTES = 160;
    static constexpr std::size_t MOST_VERSION_BYTES = 32;
    static constexpr std::size_t MOST_ROOM_BYTES = 24;
    // Board radii beyond which a release point is refused; a pointer anywhere on the
    // screen lies well within.
    static constexpr double MOST_RADII = 64.0;
    // Pointer positions in units of 1/10000 of the window's height.
    static constexpr int POINTER_UNITS = 10000;

    MessageType type = MessageType::Bye;

    // Hello
    std::uint16_t protocol = 0;
    std::string version;
    // Hello: the sender's name; Setup: the names of players 1 and 2
    std::array<std::string, 2> names;

    // Setup and Resume: the game, its rules, as X01Rules and MatchFormat hold them, and the
    // board's rims;
    // the host's match (from 1, 0 before the first) and how many darts it has thrown, each
    // of which follows as a Replay
    GameKind game = GameKind::X01;
    int maxPoints = 0;
    bool doubleIn = false;
    bool doubleOut = false;
    int legs = 1;
    int sets = 0;
    std::array<int, 6> rims = {0, 0, 0, 0, 0, 0};
    std::uint32_t match = 0;  // TurnHash too: the match the turn is in
    std::uint32_t darts = 0;

    // Dart: the sender's darts before it, the sender's play tick when it was let go and
    // the release point in board radii from the centre (x right, y down). Replay: its
    // number in the match from 0 (serial), its player and the release point.
    std::uint32_t serial = 0;
    std::uint32_t tick = 0;
    double x = 0.0;
    double y = 0.0;
    int player = 0;

    // Pointer: a sequence number (later ones win), position and buttons
    std::uint32_t sequence = 0;
    int pointerX = 0;
    int pointerY = 0;
    int buttons = 0;

    // TurnHash: the turn's number in the match from 0 and the hash
    std::uint32_t turn = 0;
    std::uint64_t hash = 0;

    // Bye
    ByeReason reason = ByeReason::Quit;

    // Room: the code, and whether the sender hosts it
    std::string room;
    bool hostsRoom = false;
};
