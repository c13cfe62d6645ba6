#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/error_code.h"
#include "app/frame_presenter.h"
#include "app/frame_view.h"
#include "app/live_ticks.h"
#include "app/match_events.h"
#include "app/mouse_input.h"
#include "app/options.h"
#include "board/board.h"
#include "board/player.h"
#include "engine/match_engine.h"
#include "engine/match_event.h"
#include "engine/play_settings.h"
#include "engine/pointer_input.h"
#include "engine/scoring_game.h"
#include "engine/turn_view.h"
#include "hud/score_board.h"
#include "loading/owned.h"
#include "match/hud_layout.h"
#include "match/hud_overlay.h"
#include "match/input_source.h"
#include "match/match_observer.h"
#include "menu/main_menu.h"
#include "opponent/hand_layout.h"
#include "replay/tick_source.h"
#include "scene/dart.h"
#include "scene/pad.h"
#include "settings/settings.h"
#include "setup/match_setup.h"
#include "setup/setup_page.h"

struct BITMAP;
class DatafileTrial;
class PassedTrials;
class MatchScoreOverlay;
class MatchSession;
class OnlineSession;

// The colour depth tried once more when the display refuses the configured one.
int secondTryDepth(int bpp);

// The one game: owns every resource for the whole run, plays the match through its engine
// and turns what the engine did into the observers' calls, the sounds and the frames.
class Game {
public:
    Game();
    // The plain two-player game unless the options switch something on.
    explicit Game(const Options& options);
    ~Game();

    // Brings up the library, the window and the scene; the first failing step gives its code.
    ErrorCode init();
    // The start-up steps after the timer: fonts, random seed and every scene object.
    // Separate so that tests can build the scene on a headless library. A trial of
    // "font.dat" started earlier is finished here; without it the file is read and checked
    // now. The sounds are loaded here too, unless init leaves them for after the first frame.
    ErrorCode initScene(DatafileTrial* fontTrial = nullptr);
    // The library and the scene without a window, sound or timer, for a replay that shows
    // nothing: the frames are composed in memory all the same.
    ErrorCode initHeadless();
    // Plays with these settings in place of "darts.ini", which is then neither read nor
    // written (a replay's, or a test's). Before init or initScene.
    void useSettings(const Settings& given)
    {
        settings = given;
        settingsGiven = true;
    }
    // The settings the game plays by: "darts.ini"'s or the given ones, with every choice
    // applied since; the ones "darts.ini" gets at the end.
    const Settings& currentSettings() const { return settings; }
    // Plays by `next` from now on: the rules, the throw window and the pause, the score
    // display and the menu's drift follow at once, and a board of other rims is painted
    // anew. The scores stay.
    void applySettings(const Settings& next);

    // The back buffer, the screen's size: made after the graphics mode in a start-up, or by
    // a test on a headless library before initScene. False when out of memory.
    bool makeBackBuffer();
    // What run does before its loop: the match, its first game and its first turn begin.
    // Separate so that tests can tick the game themselves.
    void begin();
    void run();
    // The ticks of the tick source one after another, as fast as they come, until it has no
    // more or the game ends; no frame is shown.
    void runHeadless();
    // Presents the buffer; the number of boxes copied to the screen.
    int flip();

    // One logic tick; true when the game is to end.
    bool update();
    void newGame();
    // A player has won: shows the final frame and the result once and waits for a key
    // in the ticks that follow (the GameOver phase).
    void gameOver();

    // Composes the whole frame in the buffer, the pointer where it stands now.
    void draw();
    // Shows the frame of the present state: nothing when it looks as the last one shown,
    // only the boxes of the things that moved when nothing else changed, else the whole
    // frame. The screen then holds what draw and flip would give. Returns the number of
    // boxes copied to the screen.
    int showFrame();
    // The score display as the play stands, into the buffer.
    void drawHud();
    void drawDarts();
    // What the frame of the present state shows, the pointer where it stands now; lays
    // the overlays' panels out for it.
    FrameView frameView();

    // Makes this a practice session: player 1 throws every turn at an unchanging score, with
    // no bust, win or game over; false makes it a match again. Before run, or by a session
    // as it is made or dropped.
    void playPractice(bool practice = true);

    // Where each tick's input comes from; null gives the library's back. Not owned.
    void setTickSource(TickSource* source) { ticks = source ? source : &live; }
    // The person at this computer as an input source, following the tick's pointer.
    InputSource& person() { return mouse; }

    // Who throws for `player` (0 or 1); null gives the player back to the mouse. Not owned.
    void setInputSource(int player, InputSource* source);
    // Plays this game in place of X01. Not owned; set before run.
    void setScoringGame(ScoringGame* game) { engine.setScoringGame(game); }
    // Told of every game, dart and turn. Not owned; registered before run.
    void addObserver(MatchObserver* observer);
    // Draws over the frame. Not owned; registered before run.
    void addOverlay(HudOverlay* overlay);
    // Each undoes its add (a source gives its players back to the mouse) when what it
    // registered goes before the game does; nothing when it is not registered.
    void removeInputSource(const InputSource* source);
    void removeObserver(const MatchObserver* observer);
    void removeOverlay(const HudOverlay* overlay);

    // Wires what the options ask for (the computer, the aids, practice, the match agreed
    // online) for the run. Before run; Start on the setup page drops it and wires the page's
    // setup in its place.
    void beginSession(std::shared_ptr<OnlineSession> online = nullptr);
    // What the setup page opens on, and where its Start keeps the setup ("" keeps it nowhere).
    void offerSetup(const MatchSetup& setup, const std::string& savePath);
    const SetupPage& setupPage() const { return page; }
    // Where the play stands now, for sources, overlays and observers.
    TurnView turnView() const;
    // The overlays as registered, and where the last frame laid their panels out.
    const std::vector<HudOverlay*>& hudOverlays() const { return overlays; }
    const HudLayout& hudPanels() const { return hudLayout; }
    // What the additions' panels must keep clear of, the result's panel included.
    HudScene hudScene() const;
    // The match's legs and sets; a single leg unless the options ask for more.
    const MatchScore& matchScore() const { return engine.matchScore(); }
    // Moves the dart in hand, if there is one, to the pointer; it spins by the distance.
    void carryDart(const PointerInput& pointer);

    // The board and the pad are made (initScene passed): what sources and aids lay
    // themselves out by.
    bool sceneMade() const { return board && pad; }
    // The six rims the board is painted by, bull first; the scene must be made.
    const int* boardRims() const { return board->rims; }
    // Where the pad and the holder's darts are on the screen; the scene must be made.
    HandLayout handLayout() const;
    // The options the next session is wired from (a host's, with the names it has learnt).
    // Before beginSession.
    void setOptions(const Options& newOptions) { options = newOptions; }
    // Plays by `next` as a joiner does by the host's: applySettings, and both players start
    // again from the starting score.
    void takeBoardAndRules(const Settings& next);
    // Escape's menu over the play, and play going on from the next tick with it closed.
    void showMenu() { engine.showMenu(); }
    void hideMenu() { engine.hideMenu(); }
    // Read-only, for tests and for what lays itself out by the game: a player's X01 record
    // (`turnView()` gives the scores shown), a dart of the holder's three, the menu, the
    // options the session was wired from, whether this is practice, the presenter.
    const Player& player(int i) const { return players[i & 1]; }
    const Dart& dart(int i) const { return darts[i]; }
    const MainMenu& mainMenu() const { return menu; }
    const Options& currentOptions() const { return options; }
    bool practising() const { return engine.practice(); }
    const FramePresenter& framePresenter() const { return presenter; }
    // For a screen of its own in the game's window (the aim map), presented with flip: the
    // back buffer, and the board with its marks drawn into it.
    BITMAP* backBuffer() const { return buffer.get(); }
    void drawBoard(BITMAP* target) { board->draw(target); }

private:
    // Tests set up positions and scenes that no play reaches at once through it
    // (tests/support/game_seam.h).
    friend class GameSeam;

    BitmapPtr buffer;
    BitmapPtr holder;
    std::unique_ptr<Board> board;
    std::unique_ptr<Pad> pad;
    std::optional<ScoreBoard> scoreBoard;
    // The one copy of the settings in the run; everything else is handed them, or what it
    // needs of them.
    Settings settings;
    bool settingsGiven = false;
    // The match as it stands; the settings are given to it afresh at every tick and every
    // new game, and the players read its rules at every use.
    MatchEngine engine;
    // The phase, for drawing: the engine's own.
    const TurnFlow& turn = engine.flow();
    Player players[2] = {Player(engine.rules()), Player(engine.rules())};
    Dart darts[3];
    MainMenu menu;
    // Only a game that read "darts.ini" may write it back: an early start-up failure
    // must leave the player's file as it was.
    bool settingsLoaded = false;
    // "darts.ini" into the settings, unless they were given.
    void readSettingsFile();
    Options options;
    // Copies each frame to the screen, only where it changed.
    FramePresenter presenter;

    void takeRulesFromSettings();
    // What the engine is played by: the settings' rules and pace, the options' take-backs.
    PlaySettings playSettings() const;
    void resetDarts();
    // The menu's ticks while the setup page is shown; true when the game is to end.
    bool setupTick();
    // The page's Start: its setup replaces the options and the session, and a match begins.
    void startSetup();
    // For a Start online: the other player found and the match agreed, or null with the
    // reason on the page, which stays open.
    std::shared_ptr<OnlineSession> meetOnline(Options& next);
    // The match's format and its score overlay from `options`.
    void takeMatchFormat();
    // The tick's play; `input` its input.
    bool step(const TickInput& input);
    // The next key typed in this tick, as readkey gives it; false when none waits.
    bool readKey(int& typed) { return ticks->readKey(typed); }
    // One tick of play from the input source of the player to throw, with the keys of
    // play (Escape held, Backspace gone down) when play is not under the menu.
    void playTick(bool escape = false, bool takeBack = false);
    // What the engine did since it was last asked, done here in the same order: the
    // observers told, the darts and the board reset, the sounds, the result's frame.
    void tellEvents();
    // The turn's last dart is taken back: its dart goes home and its mark off the board.
    void dartTakenBack(int dart);
    // The final frame with the result over it, shown once; it stays until a key.
    void showResult();
    bool currentIsMouse() const;
    void drawGameOverOverlay();
    bool pointerDrawn() const;
    // The draw steps, into the buffer within its clipping rectangle, from `view` alone.
    void compose(const FrameView& view);
    ScoreShown scoreShown() const;
    void drawScore(BITMAP* target, const ScoreShown& score);
    // True while the score display shows X01's starting score and double rules; another
    // game may show its name there instead.
    bool x01Shown() const;
    // Lays the overlays' panels out again when something they depend on changed: the scene,
    // or what an overlay's wants follow (`wantKeys`, one per overlay).
    void arrangeHud(const long* wantKeys);
    // The same for what `view`'s overlays show.
    void arrangeFor(const FrameView& view);
    // Gives each overlay of `view` its place.
    void placeOverlays(FrameView& view);
    // The result's line for the winner: the described sentence for a player left unnamed,
    // else "Ann wins", "Computer, level 3 wins".
    std::string winnerLine(int player) const;
    // The result's panel: as described, wider only for a winner's name that needs it.
    HudBox resultPanel() const;

    // The score the display shows for the player: X01's, or the other game's.
    int shownScore(int player) const;

    MouseInput mouse;
    LiveTicks live;
    TickSource* ticks = &live;
    TickInput tick;
    bool backspaceHeld = false;
    InputSource* inputs[2] = {&mouse, &mouse};
    // Where the dart in hand goes at the start of the next tick: the pointer of this
    // tick, so that each frame shows it where the pointer stood one tick before.
    PointerInput handPointer;
    MatchEvents events;
    std::unique_ptr<MatchScoreOverlay> matchOverlay;
    std::vector<HudOverlay*> overlays;
    HudLayout hudLayout;
    // Where the pointer is drawn: read once per frame, as its view is taken.
    void readPointer();
    int pointerX = 0;
    int pointerY = 0;
    // What the screen shows, as far as showFrame knows.
    FrameView shownView = FrameView::none();
    SetupPage page;
    std::string setupPath;
    std::unique_ptr<MatchSession> session;
    // Set by init and used once the first frame is out, to check and load the sounds:
    // reading and sealing them then costs the first frame nothing, and no dart needs them
    // before.
    std::unique_ptr<PassedTrials> passedTrials;
    void loadSoundsAfterFirstFrame();
};
