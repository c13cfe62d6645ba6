#include <allegro.h>

#include <algorithm>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/match_session.h"
#include "app/online_play.h"
#include "app/setup_options.h"
#include "hud/sound.h"
#include "platform/timing.h"
#include "settings/settings.h"
#include "setup/setup_file.h"

bool Game::update()
{
    if (!ticks->next(tick))
        return true;
    return step(tick);
}

bool Game::step(const TickInput& input)
{
    mouse.set(input.pointer);
    // Backspace counts when it goes down, not for as long as it is held.
    const bool backspacePressed = input.backspace && !backspaceHeld;
    backspaceHeld = input.backspace;

    events.ticked(turnView());
    if (turn.playPhase() == Phase::GameOver) {
        // The result stays on the screen until a key; the window's close button is seen
        // by the main loop meanwhile, and no ticks pile up behind a blocking wait.
        // A Backspace that took a dart back waits in the buffer as every key of play does;
        // it did its work then, and answering the result with it would hide the result at
        // once, so with take-backs agreed the wait passes over it.
        const bool backspaceUsed = playSettings().backspaceTakesBack;
        int typed = 0;
        while (readKey(typed)) {
            if (backspaceUsed && (typed >> 8) == KEY_BACKSPACE)
                continue;
            newGame();
            hideMenu();
            break;
        }
        return false;
    }

    // Where the pointer stood last tick: each frame shows the dart in hand one tick
    // behind the pointer, as it always has, but the spin no longer counts frames.
    carryDart(handPointer);

    if (turn.menuShown() && page.shown())
        return setupTick();
    if (turn.menuShown()) {
        menu.update();
        // Every waiting key goes to the menu, also after one of them has closed it.
        int typed = 0;
        while (readKey(typed)) {
            const int scancode = typed >> 8;
            // Tab is no key of the menu's: it opens the setup page over it, the menu as it is.
            if (scancode == KEY_TAB && page.valid()) {
                page.open(menu.shownRules(settings));
                return setupTick();
            }
            menu.handleKey(scancode);
            // Applied before the next key: "New game" starts with the rules just chosen.
            const MenuCommand command = menu.command(settings);
            if (command.kind == MenuCommand::Kind::None)
                continue;
            if (command.kind != MenuCommand::Kind::Resume)
                applySettings(command.settings);
            if (command.kind == MenuCommand::Kind::NewGame)
                newGame();
            menu.resetSelection();
            hideMenu();
            if (command.kind == MenuCommand::Kind::Exit)
                return true;
        }
        // Under the menu a dart in hand follows the mouse, which no source is asked for.
        if (currentIsMouse())
            handPointer = input.pointer;
        else if (turn.menuShown() && inputs[engine.currentPlayer()]->playsUnderMenu())
            playTick();
        return false;
    }

    playTick(input.escape, backspacePressed);
    return false;
}

bool Game::setupTick()
{
    // The menu's lines keep their drift under the page, as they do under nothing else.
    menu.update();
    SetupCommand command = page.pointer(tick.pointer);
    int typed = 0;
    while (command == SetupCommand::None && readKey(typed))
        command = page.handleKey(typed >> 8, typed & 0xff);
    if (command == SetupCommand::Back)
        page.close();
    else if (command == SetupCommand::Start)
        startSetup();
    if (currentIsMouse())
        handPointer = tick.pointer;
    return false;
}

void Game::startSetup()
{
    // The rules shown on the page are the menu's lines, applied as "New game" applies them.
    Settings chosen = settings;
    menu.applyOptions(chosen);
    applySettings(chosen);
    const MatchSetup& setup = page.setup();
    if (!setupPath.empty()) {
        const Status saved = SetupFile::save(setupPath, setup);
        if (!saved.ok())
            std::fprintf(stderr, "tarvelin: %s not saved: %s\n", setupPath.c_str(),
                         saved.error().c_str());
    }
    Options next = optionsOfSetup(options, setup);
    // The other side's darts are no input of this computer's: a recording could not replay
    // them, so it ends with this tick, and a replay goes no further.
    if (next.online != Options::Online::None && options.replaying) {
        page.tell("a replay plays no online match");
        return;
    }
    if (next.online != Options::Online::None)
        ticks->endRecording("online play is not recorded");
    // The match under the page ends here: an online one frees its port and says goodbye.
    session.reset();
    std::shared_ptr<OnlineSession> online;
    if (next.online != Options::Online::None) {
        online = meetOnline(next);
        if (!online) {
            // The page stays, saying why; the game under it plays on here alone.
            options.online = Options::Online::None;
            session = std::make_unique<MatchSession>(*this, options);
            return;
        }
    }
    options = next;
    takeMatchFormat();
    session = std::make_unique<MatchSession>(*this, options, stderr, online);
    page.close();
    menu.resetSelection();
    newGame();
    hideMenu();
}

void Game::beginSession(std::shared_ptr<OnlineSession> online)
{
    session.reset();
    session = std::make_unique<MatchSession>(*this, options, stderr, std::move(online));
}

std::shared_ptr<OnlineSession> Game::meetOnline(Options& next)
{
    // The wait has the window to itself; Escape or the close button gives it up.
    Result<std::shared_ptr<OnlineSession>> online =
        OnlinePlay::connect(next, settings, OnlinePlay::showWaiting,
                            [] { return closeRequested.load() || key[KEY_ESC] != 0; });
    // Its ticks are not played after it, nor its keys read, and the frame is shown whole.
    tickCount = 0;
    clear_keybuf();
    presenter.invalidate();
    shownView = FrameView::none();
    if (!online.ok()) {
        std::fprintf(stderr, "tarvelin: online: %s\n", online.error().c_str());
        page.tell(online.error());
        return nullptr;
    }
    return std::move(online).value();
}

void Game::offerSetup(const MatchSetup& setup, const std::string& savePath)
{
    page.setSetup(setup);
    setupPath = savePath;
}

void Game::playTick(bool escape, bool takeBack)
{
    takeRulesFromSettings();
    engine.setPad(pad->area());
    PlayInput play;
    // The view is taken before this tick takes a dart or lowers the window: the computer's
    // hand counts the ticks it has left to let go from it.
    play.pointer = inputs[engine.currentPlayer()]->pointer(turnView());
    play.escape = escape;
    play.takeBack = takeBack;
    handPointer = play.pointer;
    engine.tick(play);
    tellEvents();
}

void Game::tellEvents()
{
    // By index: an observer may make the engine tell more, which follows in turn.
    for (int i = 0; i < engine.events().size(); ++i) {
        const MatchEvent& event = engine.events()[i];
        if (event.kind == MatchEventKind::LegStarted || event.kind == MatchEventKind::TurnPassed) {
            resetDarts();
            board->repaint();
        } else if (event.kind == MatchEventKind::DartTakenBack) {
            dartTakenBack(event.dart);
        }
        events.tell(event);
        // The bust sounded in the player's step; the win sounds once the observers know.
        if (event.kind == MatchEventKind::GameWon)
            playSample(SND_WIN, 1000);
        else if (event.kind == MatchEventKind::GameOver)
            showResult();
    }
    engine.clearEvents();
}

void Game::dartTakenBack(int dart)
{
    if (dart >= 0 && dart < 3)
        darts[dart].reset();
    board->repaint();
    const TurnTakeBack& thrown = engine.takeBacks();
    for (int i = 0; i < thrown.thrown(); ++i)
        board->drawMark(thrown.dart(i).boardX, thrown.dart(i).boardY);
    stopDartSounds();
}

void Game::newGame()
{
    takeRulesFromSettings();
    engine.newGame();
    tellEvents();
}

void Game::resetDarts()
{
    for (Dart& dart : darts)
        dart.reset();
}

void Game::gameOver()
{
    engine.gameOver();
    tellEvents();
}

void Game::showResult()
{
    draw();
    flip();
    drawGameOverOverlay();
}

void Game::carryDart(const PointerInput& pointer)
{
    if (!turn.dartInHand())
        return;
    const int inHand = engine.player(engine.currentPlayer()).dartsLeft() - 1;
    if (inHand >= 0 && inHand < 3)
        darts[inHand].moveTo(pointer.x, pointer.y);
}

void Game::takeBoardAndRules(const Settings& next)
{
    applySettings(next);
    engine.resetPlayers();
}

void Game::applySettings(const Settings& next)
{
    settings = next;
    takeRulesFromSettings();
    if (scoreBoard)
        scoreBoard->show(settings);
    menu.followTickRate(settings.fps);
    if (!board || std::equal(settings.rims, settings.rims + 6, board->rims))
        return;
    // Without memory for a new one, the board shown stays.
    Result<std::unique_ptr<Board>> repainted = Board::make(SCREEN_H, settings.rims);
    if (repainted.ok()) {
        board = std::move(repainted).value();
        engine.setBoard(board.get());
    }
}

HandLayout Game::handLayout() const
{
    // The pad maps onto the board square, which is as tall as the screen.
    return handLayoutOf(*pad, darts, SCREEN_H, SCREEN_W, SCREEN_H);
}

void Game::takeRulesFromSettings()
{
    engine.configure(playSettings());
}

PlaySettings Game::playSettings() const
{
    PlaySettings given;
    given.rules = rulesOf(settings);
    given.fps = settings.fps;
    given.difficulty = settings.difficulty;
    given.takeBacks = options.takeBacks;
    // A dart taken back is the players' own agreement: not against the computer or online.
    given.backspaceTakesBack =
        options.takeBacks && options.computerLevel == 0 && options.online == Options::Online::None;
    return given;
}

TurnView Game::turnView() const
{
    return engine.view();
}

void Game::playPractice(bool practice)
{
    engine.playPractice(practice);
}

void Game::setInputSource(int player, InputSource* source)
{
    if (player < 0 || player > 1)
        return;
    inputs[player] = source ? source : &mouse;
}

void Game::addObserver(MatchObserver* observer)
{
    events.add(observer);
}

void Game::addOverlay(HudOverlay* overlay)
{
    if (overlay)
        overlays.push_back(overlay);
}

void Game::removeInputSource(const InputSource* source)
{
    for (InputSource*& input : inputs)
        if (input == source)
            input = &mouse;
}

void Game::removeObserver(const MatchObserver* observer)
{
    events.remove(observer);
}

void Game::removeOverlay(const HudOverlay* overlay)
{
    overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
}

bool Game::currentIsMouse() const
{
    return inputs[engine.currentPlayer()] == &mouse;
}

int Game::shownScore(int player) const
{
    return engine.shownScore(player);
}
