/*
 * Reads a match setup from the text of "setup.ini" and merges one back into it. Both directions go
 * through split(), which marks the lines that belong to the game: parse() hands their values to
 * take(), and withSetup() replaces them with what valueOf() gives. Because load and save share
 * that one view of the text, the line that is read is also the line that is rewritten. save()
 * reads the file afresh before merging, so lines edited since the last load are kept.
 */
#include "setup/setup_file.h"

#include <vector>

#include "platform/atomic_replace.h"
#include "platform/directories.h"
#include "platform/regular_file.h"
#include "text/net_address.h"
#include "text/shown_name.h"

namespace {

const char* const SECTION = "setup";

// The order is that of KEY_NAMES and also the order in which missing keys are written. A new key
// needs a name there and a case in both take() and valueOf().
enum Key {
    Player1,
    Player2,
    Computer,
    Game,
    TargetKey,
    Legs,
    Sets,
    Hints,
    Stats,
    CallerKey,
    Online,
    Port,
    Address,
    Room,
    Relay,
    KEY_COUNT
};
const char* const KEY_NAMES[KEY_COUNT] = {"player1", "player2", "computer", "game",
                                          "target",  "legs",    "sets",     "hints",
                                          "stats",   "caller",  "online",   "port",
                                          "address", "room",    "relay"};

std::string trimmed(const std::string& text)
{
    // The carriage return is trimmed too, so that a file with CRLF line ends gives the same keys
    // and values.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string lowered(std::string text)
{
    // Only ASCII letters change, whatever the locale; other bytes pass through untouched.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One line split as the file is read: a section header, a key's line or anything else.
struct Line {
    std::string text;  // without its line feed
    bool header = false;
    std::string section;  // a header's name, lowered
    // Stays -1 for a line the game does not own, which withSetup() then copies as it stands.
    int key = -1;         // one of Key, in the setup section only
    std::string value;
};

std::vector<Line> split(const std::string& text)
{
    std::vector<Line> lines;
    // The section carries over from line to line until the next header, so keys in a second
    // [setup] block are recognised as well.
    std::string section;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may lack its line feed. A text that ends with one gives no extra empty
        // line, since `at` then equals the size and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        Line line;
        line.text = text.substr(at, end - at);
        at = end + 1;
        const std::string bare = trimmed(line.text);
        if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
            line.header = true;
            line.section = lowered(trimmed(bare.substr(1, bare.size() - 2)));
            section = line.section;
        } else if (section == SECTION && !bare.empty() && bare[0] != '#' && bare[0] != ';') {
            // Only the first equals sign splits the line: "player1 = a = b" gives the value "a =
            // b".
            const std::size_t equals = bare.find('=');
            if (equals != std::string::npos) {
                const std::string name = lowered(trimmed(bare.substr(0, equals)));
                for (int k = 0; k < KEY_COUNT; ++k)
                    if (name == KEY_NAMES[k])
                        line.key = k;
                line.value = trimmed(bare.substr(equals + 1));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// A plain whole number from `least` to `most`.
bool readNumber(const std::string& text, int least, int most, int& value)
{
    // At most three digits are taken, so the sum below stays under 1000 and cannot overflow. "007"
    // reads as 7, while "0007" is refused.
    if (text.empty() || text.size() > 3)
        return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < least || n > most)
        return false;
    // Written only on success. Callers pass the setup's own field and ignore the result, so a bad
    // value leaves the field as it was.
    value = n;
    return true;
}

bool readFlag(const std::string& text, bool& value)
{
    int n = 0;
    if (!readNumber(text, 0, 1, n))
        return false;
    value = n == 1;
    return true;
}

// Puts one value into the setup. Each case checks before it stores, so a value that does not fit
// its key changes nothing and the default shows through.
void take(MatchSetup& setup, int key, const std::string& value)
{
    switch (key) {
    case Player1:
    case Player2: {
        // Shown through ShownName like every name; kept to what the page could have typed.
        const std::string name = ShownName::limited(value, MatchSetup::NAME_CHARACTERS);
        if (!name.empty())
            setup.players[key == Player1 ? 0 : 1].name = name;
        break;
    }
    case Computer: {
        int level = 0;
        // One number holds two fields: "4" means the computer at level 4, while "0" means a person
        // and leaves the level alone.
        if (readNumber(value, 0, MatchSetup::MOST_LEVEL, level)) {
            setup.players[1].computer = level > 0;
            if (level > 0)
                setup.players[1].level = level;
        }
        break;
    }
    case Game: {
        const int game = GameChoice::indexOf(lowered(value).c_str());
        if (game >= 0)
            setup.game = game;
        break;
    }
    case TargetKey: {
        const auto target = Target::parse(value);
        if (target)
            setup.target = *target;
        break;
    }
    case Legs:
        // Legs start at 1 but sets at 0, which stands for a match without sets.
        readNumber(value, 1, MatchFormat::MOST_LEGS, setup.format.legs);
        break;
    case Sets:
        readNumber(value, 0, MatchFormat::MOST_SETS, setup.format.sets);
        break;
    case Hints:
        readFlag(value, setup.hints);
        break;
    case Stats:
        readFlag(value, setup.stats);
        break;
    case CallerKey:
        readFlag(value, setup.caller);
        break;
    case Online:
        OnlineChoice::wayOf(lowered(value), setup.online.way);
        break;
    case Port:
        if (NetAddress::parsePort(value))
            setup.online.port = value;
        break;
    case Address:
    case Relay:
        // Only what the page could have typed, so that the page shows it whole.
        if (value.size() <= OnlineChoice::ADDRESS_CHARACTERS && NetAddress::parse(value))
            (key == Address ? setup.online.address : setup.online.relay) = value;
        break;
    case Room:
        if (NetAddress::isRoomCode(value))
            setup.online.room = value;
        break;
    default:
        break;
    }
}

std::string valueOf(const MatchSetup& setup, int key)
{
    switch (key) {
    case Player1:
        return setup.players[0].name;
    case Player2:
        return setup.players[1].name;
    case Computer:
        // A person is written as 0, so the level set aside for the computer does not reach the
        // file and loads as the default.
        return std::to_string(setup.players[1].computer ? setup.players[1].level : 0);
    case Game:
        return setup.gameChoice().key;
    case TargetKey:
        return setup.target.name();
    case Legs:
        return std::to_string(setup.format.legs);
    case Sets:
        return std::to_string(setup.format.sets);
    case Hints:
        return setup.hints ? "1" : "0";
    case CallerKey:
        return setup.caller ? "1" : "0";
    case Stats:
        return setup.stats ? "1" : "0";
    case Online:
        return OnlineChoice::key(setup.online.way);
    case Port:
        return setup.online.port;
    case Address:
        return setup.online.address;
    case Room:
        return setup.online.room;
    // Relay is the remaining key. A new key without its own case would be written with the relay's
    // address as its value.
    default:
        return setup.online.relay;
    }
}

}  // namespace

std::string SetupFile::defaultPath()
{
    // The empty path is passed on as it is: load() answers it with the defaults and save() with a
    // failure.
    const std::string directory = gameDirectory(XdgBase::Config);
    return directory.empty() ? directory : directory + "/setup.ini";
}

MatchSetup SetupFile::parse(const std::string& text, const MatchSetup& defaults)
{
    MatchSetup setup = defaults;
    bool seen[KEY_COUNT] = {};
    // The first line of a key counts, as the line that a save rewrites.
    for (const Line& line : split(text)) {
        if (line.key < 0 || seen[line.key])
            continue;
        // Marked before the value is checked, so a bad first line is not made good by a later
        // duplicate; the key then keeps its default.
        seen[line.key] = true;
        take(setup, line.key, line.value);
    }
    return setup;
}

// Works in three passes: find where missing keys go, build their lines, then copy the text with
// the owned lines replaced.
std::string SetupFile::withSetup(const std::string& text, const MatchSetup& setup)
{
    const std::vector<Line> lines = split(text);
    bool written[KEY_COUNT] = {};
    // Missing keys go after the last line that is not blank of the first [setup] block.
    int lastOfSection = -1;
    int blocksSeen = 0;
    bool inSection = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].header) {
            // Only the first [setup] block counts. Its header counts as a line, so an empty block
            // gets the keys right below it, and blank lines at the end of a block stay below the
            // added keys.
            inSection = lines[i].section == SECTION && blocksSeen == 0;
            if (lines[i].section == SECTION)
                ++blocksSeen;
        }
        if (inSection && (lines[i].header || !trimmed(lines[i].text).empty()))
            lastOfSection = i;
    }

    std::string missing;
    for (int k = 0; k < KEY_COUNT; ++k) {
        // A key found in any [setup] block is present, even outside the first one, and is
        // rewritten there instead of being added again.
        bool present = false;
        for (const Line& line : lines)
            present = present || line.key == k;
        if (!present)
            missing += std::string(KEY_NAMES[k]) + " = " + valueOf(setup, k) + "\n";
    }

    std::string out;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[i];
        // Only the first line of a key is rewritten. Later duplicates are copied unchanged, and
        // parse() ignores them.
        if (line.key >= 0 && !written[line.key]) {
            written[line.key] = true;
            out += std::string(KEY_NAMES[line.key]) + " = " + valueOf(setup, line.key) + "\n";
        } else {
            // Each line gets a line feed, so a last line without one gains it and nothing added
            // later runs into it.
            out += line.text + "\n";
        }
        if (i == lastOfSection)
            out += missing;
    }
    if (lastOfSection < 0) {
        // A blank line sets the new section apart unless the text already ends in one. `out` is
        // non-empty only when there is at least one line, which back() needs.
        if (!out.empty() && !trimmed(lines.back().text).empty())
            out += "\n";
        out += std::string("[") + SECTION + "]\n" + missing;
    }
    return out;
}

MatchSetup SetupFile::load(const std::string& path)
{
    std::string text;
    if (path.empty() || readRegularFile(path.c_str(), MOST_BYTES, text) != ReadStatus::Read)
        return MatchSetup();
    return parse(text);
}

Status SetupFile::save(const std::string& path, const MatchSetup& setup)
{
    if (path.empty())
        return Failure{"there is no configuration folder"};
    const std::size_t slash = path.rfind('/');
    // A path without a slash, or with its only slash at the start, has no folder to make.
    if (slash != std::string::npos && slash > 0) {
        Status made = makeDirectories(path.substr(0, slash));
        if (!made.ok())
            return made;
    }
    std::string text;
    // Going on with an unreadable file would replace its content with the game's keys alone. After
    // any other status an empty text simply becomes a new [setup] block.
    if (readRegularFile(path.c_str(), MOST_BYTES, text) == ReadStatus::Unreadable)
        return Failure{path + ": the file there cannot be read, so it is kept as it is"};
    return replaceFile(path, withSetup(text, setup));
}
