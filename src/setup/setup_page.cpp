/*
 * Runs the page on which a match is set up, one selectable line for each choice. Keys and clicks
 * change the setup in `chosen`, and compose() then rebuilds the line texts, so draw() only paints
 * what is ready. available() derives from the game and the online way which lines can be reached,
 * and both move() and pointer() obey it. Drawing and clicking use the positions from layOut(),
 * which has to run first and again when the screen or the fonts change. The page starts no match
 * itself: it returns a SetupCommand for its caller to act on.
 */
#include "setup/setup_page.h"

#include <allegro.h>

#include <algorithm>

#include "loading/fonts.h"
#include "scene/panel.h"
#include "text/net_address.h"
#include "text/shown_name.h"

namespace {

// Indexed by line number, so the order must follow the Line constants. compose() replaces the
// opponent's and the address line's label when the setup calls for another.
const char* const LABELS[SetupPage::LINE_COUNT] = {
    "Start", "Player 1",   "Player 2", "Name",   "Game",    "Target", "Legs", "Sets",
    "Hints", "Statistics", "Caller",   "Online", "Address", "Room",   "Back"};

// Printable ASCII alone: what the window's fonts hold and every terminal shows.
bool printable(char c)
{
    return c >= 32 && c < 127;
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

bool roomCharacter(char c)
{
    // Filters single keystrokes only; whether the whole code will do is judged by
    // OnlineChoice::problem() when the match is started.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '-' || c == '_';
}

// What the address line is called for the way the match is played online.
const char* addressLabel(OnlineChoice::Way way)
{
    switch (way) {
    case OnlineChoice::Way::Host:
        return "Port";
    case OnlineChoice::Way::HostRoom:
    case OnlineChoice::Way::JoinRoom:
        return "Relay";
    // With the way off the line cannot be reached, but it is still drawn and needs a label.
    default:
        return "Address";
    }
}

// The order in which Enter steps the practice target: the trebles and the bulls that
// players practise most, then the doubles they finish on, then the singles.
const Target& targetAt(int index)
{
    // Filled on the first call. The 20 trebles, 2 bulls, 20 doubles and 20 singles make 62
    // entries, and TARGET_COUNT has to match: a smaller one would let the loops write past the
    // end, a larger one would leave unset targets in the round.
    static Target order[TARGET_COUNT];
    static bool made = false;
    if (!made) {
        int n = 0;
        for (int sector = 20; sector >= 1; --sector)
            order[n++] = Target{Ring::Triple, sector};
        order[n++] = Target{Ring::Bull, 0};
        order[n++] = Target{Ring::OuterBull, 0};
        for (Ring ring : {Ring::Double, Ring::Single})
            for (int sector = 20; sector >= 1; --sector)
                order[n++] = Target{ring, sector};
        made = true;
    }
    return order[index];
}

Target nextTarget(const Target& target)
{
    // Treble 1 is followed by the bull, and single 1, the last entry, by treble 20. A target that
    // is not in the list starts again at treble 20.
    for (int i = 0; i < TARGET_COUNT; ++i)
        if (targetAt(i) == target)
            return targetAt((i + 1) % TARGET_COUNT);
    return targetAt(0);
}

const char* yesNo(bool on)
{
    return on ? "yes" : "no";
}

}  // namespace

SetupPage::SetupPage()
{
    compose();
}

void SetupPage::layOut(int screenW, int screenH)
{
    const int bigH = text_height(bigFont);
    const int smallH = text_height(smallFont);
    // The selected line is drawn in the big font: a row holds it clear of the next.
    step = std::max(smallH - 2, bigH + 2);
    const int margin = text_length(smallFont, "A");
    // The longest texts the lines are expected to hold, with N as a wide letter and the underscore
    // that marks typing. They are measured in the big font because any of them can be the selected
    // line.
    const std::string longest[] = {
        std::string("Player 1 - ") + std::string(MatchSetup::NAME_CHARACTERS, 'N') + "_",
        "Game - X01 901 double in/out", "Statistics - yes",
        std::string("Address - ") + std::string(OnlineChoice::ADDRESS_CHARACTERS, 'N') + "_"};
    int widest = 0;
    for (const std::string& text : longest)
        widest = std::max(widest, text_length(bigFont, text.c_str()));
    // On a narrow screen the panel stops 8 pixels short of each side.
    width = std::min(screenW - 16, widest + 2 * margin);
    left = (screenW - width) / 2;
    // Eight pixels stay free above the first row and below the last. With 15 rows of 30 pixels the
    // height is 466, which puts the top at 7 on a screen 480 high; on a lower screen the top stays
    // at 0 and the lower end is cut off.
    height = LINE_COUNT * step + 16;
    top = std::max(0, (screenH - height) / 2);
    for (int k = 0; k < LINE_COUNT; ++k)
        lineTop[k] = top + 8 + k * step;

    // When no bitmap can be made the panel stays empty and draw() paints the texts without a
    // background.
    panel.reset(create_bitmap(width, height));
    // The menu's panel colour, so that the page reads as part of the menu.
    if (panel)
        clear_to_color(panel.get(), makecol(128, 128, 144));
    ++changes;
}

void SetupPage::open(const X01Rules& menuRules)
{
    // Kept for compose(), which shows the menu's rules on the game line; the page itself does not
    // change them.
    rules = menuRules;
    selected = LineStart;
    isOpen = true;
    // A button still held from the click that led here is not a click on the page.
    buttonWasDown = true;
    compose();
}

void SetupPage::setSetup(const MatchSetup& setup)
{
    chosen = setup;
    // Names from outside get the same limit as typed ones, because the panel's width is worked out
    // for that many characters.
    for (PlayerSetup& player : chosen.players)
        player.name = ShownName::limited(player.name, MatchSetup::NAME_CHARACTERS);
    compose();
}

bool SetupPage::available(int line) const
{
    // Online, each side sets its own player; the host's game and format are the match's.
    const bool online = chosen.playsOnline();
    // The joiner plays as player 2, so the opponent line holds their own name while player 1, the
    // game, the target and the format are closed to them. For the host it is the other way round.
    const bool joins = online && !chosen.online.hosts();
    switch (line) {
    case LinePlayer1:
        return !joins;
    case LinePlayer2:
        return chosen.usesPlayer2() && !online;
    case LineOpponent:
        return chosen.usesPlayer2() && (!online || joins);
    case LineGame:
        return !joins;
    case LineTarget:
        return chosen.usesTarget() && !joins;
    case LineLegs:
    case LineSets:
        return chosen.usesFormat() && !joins;
    case LineOnline:
        // A solo game closes this line but keeps the chosen way, which counts again once a game
        // for two is chosen.
        return !chosen.gameChoice().solo;
    case LineAddress:
        return online;
    case LineRoom:
        return online && chosen.online.relayed();
    case LineHints:
        return chosen.usesHints();
    case LineStats:
        return chosen.usesStats();
    case LineCaller:
        return chosen.usesCaller();
    default:
        // Start and Back end up here and can be reached in every setup, so move() has somewhere to
        // go.
        return line >= 0 && line < LINE_COUNT;
    }
}

bool SetupPage::typesText() const
{
    switch (selected) {
    case LinePlayer1:
    case LineAddress:
    case LineRoom:
        return true;
    case LineOpponent:
        // Against the computer this line is a level to step through. Online it is a name whatever
        // the computer flag says, as that flag is kept but not used there.
        return !chosen.players[1].computer || chosen.playsOnline();
    default:
        return false;
    }
}

// Tells handleKey() which string to edit, how long it may get and which characters it takes. The
// pointer leads into `chosen`, so it must not be held after the setup is replaced; it is null on a
// line that is not typed.
SetupPage::Typed SetupPage::typed()
{
    if (!typesText())
        return Typed();
    OnlineChoice& online = chosen.online;
    switch (selected) {
    case LineAddress:
        // Five digits can still make a number such as 99999; the range is checked only when the
        // match is started.
        if (online.way == OnlineChoice::Way::Host)
            return Typed{&online.port, OnlineChoice::PORT_CHARACTERS, digit};
        return Typed{&online.where(), OnlineChoice::ADDRESS_CHARACTERS, NetAddress::addressCharacter};
    case LineRoom:
        return Typed{&online.room, NetAddress::MOST_ROOM_BYTES, roomCharacter};
    default:
        return Typed{&chosen.players[selected == LinePlayer1 ? 0 : 1].name,
                     MatchSetup::NAME_CHARACTERS, printable};
    }
}

void SetupPage::tell(const std::string& note)
{
    told = note;
    ++changes;
}

SetupCommand SetupPage::handleKey(int scancode, int character)
{
    // Any key clears the note, and this comes first so that a note set by activate() further down
    // survives until the next key.
    if (!told.empty())
        tell(std::string());
    switch (scancode) {
    case KEY_ESC:
        return SetupCommand::Back;
    // Left and right move between lines even while typing, as text is only added or removed at its
    // end.
    case KEY_UP:
    case KEY_LEFT:
        move(-1);
        return SetupCommand::None;
    case KEY_DOWN:
    case KEY_RIGHT:
        move(1);
        return SetupCommand::None;
    default:
        break;
    }
    const Typed line = typed();
    // On a typed line Enter goes to the next line and space is an ordinary character; on the
    // others both keys activate.
    if (line.text) {
        std::string& text = *line.text;
        if (scancode == KEY_BACKSPACE) {
            if (!text.empty())
                text.pop_back();
        } else if (scancode == KEY_ENTER) {
            move(1);
            return SetupCommand::None;
        } else if (character > 0 && character < 128 && line.allows(static_cast<char>(character))) {
            // A full line swallows the character without a message.
            if (text.size() < line.most)
                text += static_cast<char>(character);
        } else {
            // Nothing has changed, so the texts need no rebuilding.
            return SetupCommand::None;
        }
        compose();
        return SetupCommand::None;
    }
    if (scancode == KEY_ENTER || scancode == KEY_SPACE)
        return activate();
    return SetupCommand::None;
}

SetupCommand SetupPage::pointer(const PointerInput& input)
{
    const bool down = input.buttons != 0;
    const bool pressed = down && !buttonWasDown;
    // Updated before the early returns: a button pressed beside the panel and then dragged onto it
    // is not taken for a new press, and one held down acts once.
    buttonWasDown = down;
    if (!pressed || input.x < left || input.x >= left + width)
        return SetupCommand::None;
    if (!told.empty())
        tell(std::string());
    for (int k = 0; k < LINE_COUNT; ++k) {
        if (input.y < lineTop[k] || input.y >= lineTop[k] + step || !available(k))
            continue;
        if (selected != k) {
            selected = k;
            compose();
        }
        // A click on a typed line chooses it for typing; anywhere else it steps the value.
        return typesText() ? SetupCommand::None : activate();
    }
    return SetupCommand::None;
}

SetupCommand SetupPage::activate()
{
    switch (selected) {
    // Offline, or in a solo game, nothing typed on the online lines can hold up the start.
    case LineStart: {
        // A match online needs somewhere to meet: the line that lacks it is chosen.
        const std::string lacking = chosen.playsOnline() ? chosen.online.problem() : std::string();
        if (lacking.empty())
            return SetupCommand::Start;
        // problem() looks at the relay first, so a relay that parses means the room is what is
        // missing. In the direct ways the fault can only be on the address line.
        selected = chosen.online.relayed() && NetAddress::parse(chosen.online.relay) ? LineRoom
                                                                                     : LineAddress;
        compose();
        tell(lacking);
        return SetupCommand::None;
    }
    case LineBack:
        return SetupCommand::Back;
    case LinePlayer2:
        chosen.players[1].computer = !chosen.players[1].computer;
        break;
    case LineOpponent:
        // Steps through 1..5 and back: 3 gives 4, and 5 gives 5 % 5 + 1 = 1.
        chosen.players[1].level = chosen.players[1].level % MatchSetup::MOST_LEVEL + 1;
        break;
    case LineGame:
        // The new game can close other lines but not this one, so the selection stays on a line in
        // use.
        chosen.game = (chosen.game + 1) % GameChoice::count();
        break;
    case LineTarget:
        chosen.target = nextTarget(chosen.target);
        break;
    case LineLegs:
        chosen.format.legs = chosen.format.legs % MatchFormat::MOST_LEGS + 1;
        break;
    case LineSets:
        // The range has one value more than MOST_SETS because 0, no sets, is part of the round.
        chosen.format.sets = (chosen.format.sets + 1) % (MatchFormat::MOST_SETS + 1);
        break;
    case LineHints:
        chosen.hints = !chosen.hints;
        break;
    case LineStats:
        chosen.stats = !chosen.stats;
        break;
    case LineCaller:
        chosen.caller = !chosen.caller;
        break;
    case LineOnline:
        // Each kind of typed text has its own field, so going through all the ways loses nothing.
        chosen.online.way = static_cast<OnlineChoice::Way>(
            (static_cast<int>(chosen.online.way) + 1) % OnlineChoice::WAY_COUNT);
        break;
    default:
        break;
    }
    compose();
    return SetupCommand::None;
}

// Up or down to the next line the game uses, round the ends as the menu goes.
void SetupPage::move(int direction)
{
    int line = selected;
    for (int tried = 0; tried < LINE_COUNT; ++tried) {
        line = (line + direction + LINE_COUNT) % LINE_COUNT;
        if (available(line))
            break;
    }
    selected = line;
    compose();
}

// The texts are made when something changes, never while a frame is drawn.
void SetupPage::compose()
{
    const PlayerSetup& opponent = chosen.players[1];
    // The same test as in typesText(): online the opponent is shown by name even when the computer
    // flag is still set.
    const bool computer = opponent.computer && !chosen.playsOnline();
    const OnlineChoice& online = chosen.online;
    std::string values[LINE_COUNT];
    values[LinePlayer1] = ShownName::forWindow(chosen.players[0].name);
    values[LinePlayer2] = chosen.playsOnline() ? "online" : computer ? "computer" : "person";
    values[LineOpponent] = computer ? std::to_string(opponent.level)
                                    : ShownName::forWindow(opponent.name);
    values[LineGame] = chosen.gameChoice().menuRules ? rulesText(rules) : chosen.gameChoice().shown;
    values[LineTarget] = chosen.target.name();
    values[LineLegs] = std::to_string(chosen.format.legs);
    values[LineSets] = chosen.format.sets == 0 ? "none" : std::to_string(chosen.format.sets);
    values[LineHints] = yesNo(chosen.hints);
    values[LineStats] = yesNo(chosen.stats);
    values[LineCaller] = yesNo(chosen.caller);
    values[LineOnline] = OnlineChoice::shown(online.way);
    // The host's port shows the one it plays on when none is typed, unless it is typed now.
    values[LineAddress] = online.way == OnlineChoice::Way::Host && online.port.empty() &&
                                  selected != LineAddress
                              ? std::to_string(NetAddress::DEFAULT_PORT)
                              : online.where();
    values[LineRoom] = online.room;
    for (int k = 0; k < LINE_COUNT; ++k) {
        const char* label = k == LineOpponent && computer      ? "Level"
                            : k == LineAddress                 ? addressLabel(online.way)
                                                               : LABELS[k];
        // Start and Back have no value and show the label alone. An empty typed line keeps its
        // dash, so that it reads as a place to fill in.
        texts[k] = values[k].empty() && (k == LineStart || k == LineBack)
                       ? std::string(label)
                       : std::string(label) + " - " + values[k];
    }
    // The underscore belongs to the shown text only; the string being typed does not hold it.
    if (typesText())
        texts[selected] += "_";
    ++changes;
}

// Gives the full row across the panel, the same area in which pointer() accepts a click.
void SetupPage::lineBox(int line, int& x, int& y, int& w, int& h) const
{
    x = left;
    y = lineTop[line];
    w = width;
    h = step;
}

void SetupPage::draw(BITMAP* target) const
{
    if (panel)
        drawPanel(target, panel.get(), left, top);
    const int cx = left + width / 2;
    const int smallH = text_height(smallFont);
    const int bigH = text_height(bigFont);
    const int dimmed = makecol(168, 168, 184);
    // With the library's font for both there is no big line to see: the selected one is
    // told apart by colour instead.
    const int chosenColour = bigFont == smallFont ? makecol(255, 255, 0) : -1;
    for (int k = 0; k < LINE_COUNT; ++k) {
        const bool big = k == selected;
        FONT* const f = big ? bigFont : smallFont;
        // A small text is moved down by half the difference in height, so that it sits in the
        // middle of a row sized for the big font.
        const int y = lineTop[k] + (big ? 0 : std::max(0, (bigH - smallH) / 2));
        // Lines not in use are dimmed, not left out, so the rows stay where they are when the game
        // changes. A colour of -1 makes Allegro use a colour font's own colours.
        const int colour = !available(k) ? dimmed : big ? chosenColour : -1;
        textout_centre_ex(target, f, texts[k].c_str(), cx, y, colour, -1);
    }
    if (!told.empty()) {
        // On black, to be read over whatever of the board lies under it.
        const int w = text_length(smallFont, told.c_str());
        const int y = top + height + 4;
        rectfill(target, cx - w / 2 - 4, y - 2, cx + w / 2 + 4, y + smallH + 1, makecol(0, 0, 0));
        textout_centre_ex(target, smallFont, told.c_str(), cx, y, makecol(255, 96, 64), -1);
    }
}
