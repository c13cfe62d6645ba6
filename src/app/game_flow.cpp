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
#include "setup/setup_file.h"
#include "settings/settings.h"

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
        int typed = 0;
        if (readKey(typed)) {
            newGame();
            turn.hideMenu();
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
            turn.hideMenu();
            if (command.kind == MenuCommand::Kind::Exit)
                return true;
        }
        // Under the menu a dart in hand follows the mouse, which no source is asked for.
        if (currentIsMouse())
            handPointer = input.pointer;
        else if (turn.menuShown() && inputs[currentPlayer]->playsUnderMenu())
            playTick();
        return false;
    }

    playTick();
    if (turn.playPhase() == Phase::GameOver)
        return false;
    // A dart taken back is the players' own agreement: not against the computer or online.
    if (backspacePressed && options.takeBacks && options.computerLevel == 0 &&
        options.online == Options::Online::None)
        takeBackDart();

    if (input.escape)
        turn.showMenu();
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
    turn.hideMenu();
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
    shownKey = FrameKey();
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

void Game::playTick()
{
    // The view is taken before this tick takes a dart or lowers the window: the computer's
    // hand counts the ticks it has left to let go from it.
    const PointerInput pointer = inputs[currentPlayer]->pointer(turnView());
    handPointer = pointer;

    if (pointer.buttons != 0 && pad->inHolderArea(pointer) && turn.playPhase() != Phase::Pause)
        turn.takeDart(settings.fps / (settings.difficulty + 4));

    if (turn.dartInHand()) {
        const bool runOut = turn.lowerWindow();
        int boardX = 0;
        int boardY = 0;
        const bool released = pad->aim(pointer, boardX, boardY);
        if (released || runOut) {
            turn.dartThrown();
            throwDart(boardX, boardY);
            if (turn.playPhase() == Phase::GameOver)
                return;
        }
    }

    if (turn.lowerPause())
        passTurn();
}

void Game::throwDart(int boardX, int boardY)
{
    Player& player = players[currentPlayer];
    TurnTakeBack::Before before;
    before.player = player;
    before.points = points;
    before.turnTotal = turnTotal;
    before.boardX = boardX;
    before.boardY = boardY;
    const Landing landing = board->hit(boardX, boardY);
    points = landing.points;
    DartOutcome outcome;
    if (turn.practice()) {
        outcome = throwUnscoredDart(player);
        turnTotal += points;
    } else if (scoring) {
        outcome = scoring->throwDart(currentPlayer, landing, throwUnscoredDart(player));
        // Alone, the display's points are the board's, as in X01; the game's own score is
        // on the score line and the panel.
        if (!scoring->solo())
            points = outcome.scoreAfter - outcome.scoreBefore;
        turnTotal += points;
    } else {
        outcome = player.throwDart(points, landing.multiplier);
        turnTotal += displayedPoints(points, outcome.scoreAfter, rules);
    }

    const bool won = outcome.won;
    takeBacks.dartThrown(before, won || outcome.bust);
    const float radius = static_cast<float>(board->radius());
    DartEvent event;
    event.player = currentPlayer;
    event.turn = events.turnOf(currentPlayer);
    event.boardX = radius > 0.0f ? (static_cast<float>(boardX) - radius) / radius : 0.0f;
    event.boardY = radius > 0.0f ? (static_cast<float>(boardY) - radius) / radius : 0.0f;
    event.landing = landing;
    event.take(outcome);
    events.dartThrown(event);

    if (won) {
        // The result first: the history writes it with the game's last turn.
        if (scoring && scoring->solo())
            events.soloGameEnded(scoring->result());
        events.turnEnded(currentPlayer);
        events.gameWon(currentPlayer);
        playSample(SND_WIN, 1000);
        if (match.legWon(currentPlayer) != MatchStep::Match) {
            // The winning dart stays in view for the pause, as a turn's last dart does.
            legOver = true;
            turn.startPause(2 * settings.fps);
            return;
        }
        events.matchWon(currentPlayer);
        gameOver();
        return;
    }
    if (outcome.turnOver) {
        // The third dart can still be taken back in the pause; a bust ends the turn there.
        if (options.takeBacks && !outcome.bust) {
            turnEndPending = true;
        } else {
            takeBacks.closeTurn();
            events.turnEnded(currentPlayer);
        }
        turn.startPause(2 * settings.fps);
    }
}

void Game::takeBackDart()
{
    const Phase phase = turn.playPhase();
    if ((phase != Phase::Waiting && phase != Phase::Pause) || legOver || !takeBacks.canTakeBack())
        return;
    if (scoring && !scoring->takeBack(currentPlayer))
        return;
    const TurnTakeBack::Before before = takeBacks.takeBack();
    Player& player = players[currentPlayer];
    static_cast<X01State&>(player) = before.player;
    points = before.points;
    turnTotal = before.turnTotal;
    turnEndPending = false;
    turn.dartTakenBack();
    // The dart goes back to the holder, and its mark off the board.
    const int dart = player.dartsLeft() - 1;
    if (dart >= 0 && dart < 3)
        darts[dart].reset();
    board->repaint();
    for (int i = 0; i < takeBacks.thrown(); ++i)
        board->drawMark(takeBacks.dart(i).boardX, takeBacks.dart(i).boardY);
    stopDartSounds();
    events.dartTakenBack(currentPlayer);
}

void Game::endPendingTurn()
{
    takeBacks.closeTurn();
    if (!turnEndPending)
        return;
    turnEndPending = false;
    events.turnEnded(currentPlayer);
}

void Game::passTurn()
{
    endPendingTurn();
    if (legOver) {
        startLeg();
        return;
    }
    resetDarts();
    board->repaint();
    points = 0;
    turnTotal = 0;
    if (!turn.practice() && !(scoring && scoring->solo()))
        currentPlayer = (currentPlayer + 1) % 2;
    players[currentPlayer].startTurn();
    takeBacks.startTurn();
    events.turnStarted(currentPlayer);
}

void Game::newGame()
{
    match.reset();
    events.matchStarted(match.format());
    startLeg();
}

void Game::startLeg()
{
    endPendingTurn();
    takeRulesFromSettings();
    players[0].reset();
    players[1].reset();
    resetDarts();
    board->repaint();
    currentPlayer = match.firstThrower();
    points = 0;
    turnTotal = 0;
    legOver = false;
    turn.startGame();
    if (scoring)
        scoring->startGame();
    players[currentPlayer].startTurn();
    takeBacks.startTurn();
    events.gameStarted(rules);
    events.turnStarted(currentPlayer);
}

void Game::resetDarts()
{
    for (Dart& dart : darts)
        dart.reset();
}

void Game::gameOver()
{
    takeBacks.closeTurn();
    turn.gameOver();
    draw();
    flip();
    drawGameOverOverlay();
}

void Game::carryDart(const PointerInput& pointer)
{
    if (!turn.dartInHand())
        return;
    const int inHand = players[currentPlayer].dartsLeft() - 1;
    if (inHand >= 0 && inHand < 3)
        darts[inHand].moveTo(pointer.x, pointer.y);
}

void Game::takeBoardAndRules(const Settings& next)
{
    applySettings(next);
    players[0].reset();
    players[1].reset();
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
    if (repainted.ok())
        board = std::move(repainted).value();
}

HandLayout Game::handLayout() const
{
    // The pad maps onto the board square, which is as tall as the screen.
    return handLayoutOf(*pad, darts, SCREEN_H, SCREEN_W, SCREEN_H);
}

void Game::takeRulesFromSettings()
{
    rules = rulesOf(settings);
}

TurnView Game::turnView() const
{
    TurnView view;
    view.phase = turn.phase();
    view.playPhase = turn.playPhase();
    view.currentPlayer = currentPlayer;
    view.dartsLeft = players[currentPlayer].dartsLeft();
    view.scores[0] = shownScore(0);
    view.scores[1] = shownScore(1);
    view.turnStart = players[currentPlayer].turnStart;
    view.points = points;
    view.turnTotal = turnTotal;
    view.throwTicks = turn.throwTicks();
    view.pauseTicks = turn.pauseTicks();
    view.fps = settings.fps;
    view.rules = rules;
    return view;
}

void Game::playPractice(bool practice)
{
    turn.playPractice(practice);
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
    return inputs[currentPlayer] == &mouse;
}

int Game::shownScore(int player) const
{
    return scoring ? scoring->score(player) : players[player].score();
}
