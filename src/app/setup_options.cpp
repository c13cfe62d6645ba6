/*
 * Translates between start options and the setup page's choices, working on copies so neither
 * input changes. Towards options, the page's choices replace those in `base`, and fields it does
 * not cover pass through. Towards a setup, only what the command line asked for replaces kept
 * choices, and later steps override earlier ones.
 */
#include "app/setup_options.h"

#include <string>

#include "strategy/target.h"
#include "text/net_address.h"
#include "text/shown_name.h"

Options optionsOfSetup(const Options& base, const MatchSetup& setup)
{
    Options options = base;
    const bool solo = setup.gameChoice().solo;
    const PlayerSetup& opponent = setup.players[1];
    const bool online = setup.playsOnline();
    // The page may still hold a computer opponent at level 3 while a solo or online game is
    // chosen; the level is then 0.
    options.computerLevel = !solo && !online && opponent.computer ? opponent.level : 0;
    for (int p = 0; p < 2; ++p) {
        options.playerNames[p] = setup.playedName(p);
        options.nameGiven[p] = options.playerNames[p] != MatchSetup::defaultName(p);
    }
    options.practiceTarget = setup.usesTarget() ? setup.target.name() : std::string();
    options.match = setup.usesFormat() ? setup.format : MatchFormat();
    options.matchGiven = setup.usesFormat();
    options.hints = setup.usesHints() && setup.hints;
    options.stats = setup.usesStats() && setup.stats;
    options.caller = setup.usesCaller() && setup.caller;
    options.game = setup.gameChoice().kind;
    // Cleared first because `base` may carry an online match of its own, which must not leak into
    // a local one.
    options.online = Options::Online::None;
    options.room.clear();
    options.onlineHost.clear();
    options.onlinePort = NetAddress::DEFAULT_PORT;
    if (online) {
        const OnlineChoice& choice = setup.online;
        options.online = choice.hosts() ? Options::Online::Host : Options::Online::Join;
        if (choice.relayed())
            options.room = choice.room;
        // Only Way::Host takes just a port. Every other online way, relayed hosting included,
        // needs the address from where(); if that does not parse, the host stays empty and the
        // port keeps its default.
        if (choice.way == OnlineChoice::Way::Host) {
            options.onlinePort = NetAddress::parsePort(choice.port).value_or(NetAddress::DEFAULT_PORT);
        } else if (const auto address = NetAddress::parse(choice.where())) {
            options.onlineHost = address->host;
            options.onlinePort = address->port;
        }
    }
    return options;
}

MatchSetup setupPresetBy(const MatchSetup& kept, const Options& options)
{
    MatchSetup setup = kept;
    if (options.computerLevel > 0) {
        setup.players[1].computer = true;
        setup.players[1].level = options.computerLevel;
    }
    for (int p = 0; p < 2; ++p) {
        if (options.nameGiven[p])
            setup.players[p].name = ShownName::limited(options.playerNames[p], MatchSetup::NAME_CHARACTERS);
    }
    // --player2 names a person: the computer has no name.
    if (options.nameGiven[1])
        setup.players[1].computer = false;
    const auto target = Target::parse(options.practiceTarget);
    // X01 is also the default, so it counts as no request by itself. Another game wins over a
    // practice target, and with none of these options given the kept game stays.
    if (options.game != GameKind::X01) {
        setup.game = GameChoice::indexOf(gameKindName(options.game));
    } else if (!options.practiceTarget.empty() && target) {
        setup.game = GameChoice::indexOf("practice");
        setup.target = *target;
    } else if (options.computerLevel > 0 || options.nameGiven[1] || options.matchGiven) {
        // A second player or a match: the command line's game is the two-player one.
        setup.game = GameChoice::indexOf("x01");
    }
    if (options.matchGiven)
        setup.format = options.match;
    // The computer or practice asked for on the command line is played here, not online.
    if (options.computerLevel > 0 || (!options.practiceTarget.empty() && target))
        setup.online.way = OnlineChoice::Way::Off;
    // The command line can switch these on but not off: hints kept from before stay on without
    // --hints.
    setup.hints = setup.hints || options.hints;
    setup.stats = setup.stats || options.stats;
    setup.caller = setup.caller || options.caller;
    return setup;
}
