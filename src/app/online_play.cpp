#include "app/online_play.h"

#include <allegro.h>

#include <cstdio>
#include <new>

#include "app/game.h"
#include "history/history_name.h"
#include "loading/fonts.h"
#include "online/local_hand.h"
#include "online/net_link.h"
#include "online/online_label.h"
#include "online/online_session.h"
#include "online/remote_hand.h"
#include "opponent/hand_layout.h"
#include "settings/settings.h"

struct OnlinePlay::Parts {
    explicit Parts(Game& game) : game(game) {}
    Game& game;
    std::unique_ptr<RemoteHand> remote;
    std::unique_ptr<LocalHand> local;
    std::unique_ptr<OnlineLabel> label;
    OnlineSession* session = nullptr;
    // The joiner's own rules and rims, put back for "darts.ini" when the match ends.
    bool restore = false;
    Settings own;
};

Result<std::shared_ptr<OnlineSession>>
OnlinePlay::connect(Options& options, const Settings& own,
                    const std::function<void(const std::string&)>& show,
                    const std::function<bool()>& stop)
{
    if (options.online == Options::Online::None)
        return std::shared_ptr<OnlineSession>();
    const bool hosts = options.online == Options::Online::Host;
    const bool relayed = !options.room.empty();
    const auto port = static_cast<std::uint16_t>(options.onlinePort);
    Result<std::unique_ptr<NetLink>> link = hosts && !relayed
                                                ? NetLink::listen(port)
                                                : NetLink::connect(options.onlineHost, port);
    if (!link.ok())
        return Failure{link.error()};

    OnlineSession::Role role;
    role.hosts = hosts;
    role.room = options.room;
    role.name = options.playerNames[hosts ? 0 : 1];
    std::string version = versionText();
    while (!version.empty() && version.back() == '\n')
        version.pop_back();
    role.version = version;
    role.where = hosts && !relayed ? std::to_string(options.onlinePort)
                                   : options.onlineHost + ":" + std::to_string(options.onlinePort);
    auto session = std::make_shared<OnlineSession>(std::move(link).value(), role);
    if (hosts) {
        // The host's own rules and board, as its game read them.
        OnlineSetup setup;
        setup.game = options.game;
        setup.rules = rulesOf(own);
        setup.format = options.match;
        for (int i = 0; i < 6; ++i)
            setup.rims[static_cast<std::size_t>(i)] = own.rims[i];
        session->offer(setup);
    }
    show(session->statusLine());
    if (!session->waitForMatch(stop))
        return Failure{session->problem().empty() ? "no one came, and the wait was given up"
                                                  : session->problem()};
    const OnlineSetup& agreed = session->setup();
    // The names the history records: the other player's as one from elsewhere.
    for (int p = 0; p < 2; ++p) {
        options.playerNames[p] =
            p == session->localPlayer() ? agreed.names[p] : onlineHistoryName(agreed.names[p]);
        options.nameGiven[p] = true;
    }
    options.match = agreed.format;
    options.game = agreed.game;
    // The X01 aids have no Cricket to show, whatever this side asked for.
    if (agreed.game != GameKind::X01) {
        options.hints = false;
        options.stats = false;
    }
    return session;
}

void OnlinePlay::showWaiting(const std::string& text)
{
    acquire_screen();
    clear_to_color(screen, makecol(0, 0, 0));
    // The game's own lettering, in its own colours; the library's font only without "font.dat".
    const int own = smallFont == font ? makecol(255, 255, 255) : -1;
    textout_centre_ex(screen, smallFont, text.c_str(), SCREEN_W / 2, SCREEN_H / 2, own, -1);
    textout_centre_ex(screen, smallFont, "Escape gives up", SCREEN_W / 2,
                      SCREEN_H / 2 + text_height(smallFont) + 8, own, -1);
    release_screen();
}

OnlinePlay::OnlinePlay(Game& game, OnlineSession* session)
{
    if (!session || !game.sceneMade())
        return;
    parts = std::make_unique<Parts>(game);
    Parts& p = *parts;
    const OnlineSetup& setup = session->setup();
    if (!session->hosts()) {
        p.restore = true;
        p.own = game.currentSettings();
        Settings hosts = p.own;
        for (int i = 0; i < 6; ++i)
            hosts.rims[i] = setup.rims[static_cast<std::size_t>(i)];
        hosts.maxPoints = setup.rules.maxPoints;
        hosts.doubleIn = setup.rules.doubleIn ? 1 : 0;
        hosts.doubleOut = setup.rules.doubleOut ? 1 : 0;
        game.takeBoardAndRules(hosts);
    }
    const int localPlayer = session->localPlayer();
    const HandLayout layout = game.handLayout();
    p.remote = std::make_unique<RemoteHand>(layout);
    p.local = std::make_unique<LocalHand>(game.person(), *session, SCREEN_H, layout);
    p.label = std::make_unique<OnlineLabel>(*session, *p.remote);
    session->attach(p.remote.get(), &p.local->catchUp(), SCREEN_H);
    game.setInputSource(localPlayer, p.local.get());
    game.setInputSource(1 - localPlayer, p.remote.get());
    p.session = session;
    game.addObserver(session);
    game.addOverlay(p.label.get());
    // The match is agreed and the other is there: play starts at once, on both sides alike.
    // The menu's "New game" would start a match the other side does not play.
    game.hideMenu();
}

OnlinePlay::~OnlinePlay()
{
    if (!parts)
        return;
    // Everything registered goes, so that the game can play on without the other side.
    Parts& p = *parts;
    p.game.removeOverlay(p.label.get());
    p.game.removeObserver(p.session);
    p.game.removeInputSource(p.local.get());
    p.game.removeInputSource(p.remote.get());
    if (!p.restore)
        return;
    // Only what the host's match changed goes back: a choice applied meanwhile (the
    // difficulty) stays.
    Settings own = p.game.currentSettings();
    own.maxPoints = p.own.maxPoints;
    own.doubleIn = p.own.doubleIn;
    own.doubleOut = p.own.doubleOut;
    for (int i = 0; i < 6; ++i)
        own.rims[i] = p.own.rims[i];
    p.game.applySettings(own);
}
