#include "app/game.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/main_loop.h"
#include "app/match_score_overlay.h"
#include "app/match_session.h"
#include "hud/sound.h"
#include "loading/datafile_trial.h"
#include "loading/file_guard.h"
#include "loading/fonts.h"
#include "loading/passed_trials.h"
#include "platform/compose_cache.h"
#include "platform/display_hold.h"
#include "platform/large_pages.h"
#include "platform/process_control.h"
#include "platform/screen_output.h"
#include "platform/tick_wait.h"
#include "platform/timing.h"
#include "platform/window_class.h"
#include "scene/holder_layout.h"
#include "settings/settings.h"

namespace {

const char* const settingsFile = "darts.ini";

// The layout needs a mode wider than it is tall, and the library aborts the whole process
// on some sizes it cannot open, so only sizes a window on this desktop can hold are tried.
bool modeFitsLayout(int w, int h)
{
    if (h < 200 || w <= h)
        return false;
    int desktopW = 0;
    int desktopH = 0;
    if (get_desktop_resolution(&desktopW, &desktopH) == 0)
        return w <= desktopW && h <= desktopH;
    return w <= 4096 && h <= 4096;
}

}  // namespace

int secondTryDepth(int bpp)
{
    switch (bpp) {
    case 16:
        return 15;
    case 24:
        return 32;
    case 32:
        return 24;
    default:
        return 16;
    }
}

Game::Game()
{
    engine.seat(players[0], players[1]);
}

Game::Game(const Options& options) : options(options)
{
    engine.seat(players[0], players[1]);
    takeMatchFormat();
}

void Game::takeMatchFormat()
{
    engine.setFormat(options.match);
    if (matchOverlay) {
        removeOverlay(matchOverlay.get());
        matchOverlay.reset();
    }
    if (options.match.isMatch()) {
        matchOverlay = std::make_unique<MatchScoreOverlay>(engine.matchScore());
        addOverlay(matchOverlay.get());
    }
}

ErrorCode Game::init()
{
    // The settings file is read byte by byte as ASCII: in UTF-8, stray bytes can make the
    // library's config parser loop forever or swallow a line. The game's texts are ASCII.
    set_uformat(U_ASCII);
    nameWindowClass("tarvelin", "Tarvelin");
    keepComposeCache();
    DisplayHold display;
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        if (!display.problem().empty())
            std::fprintf(stderr, "tarvelin: %s\n", display.problem().c_str());
        return ERR_ALLEGRO;
    }
    // Before any child is forked: the children would hold it open.
    display.release();
    closeOnTerminationSignals();
    if (install_keyboard() != 0)
        return ERR_KEYBOARD;
    if (install_timer() != 0)
        return ERR_TIMER;
    if (install_mouse() < 0)
        return ERR_MOUSE;
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0)
        return ERR_SOUND;

    readSettingsFile();

    set_window_title("Tarvelin");
    set_close_button_callback(onCloseButton);
    set_display_switch_mode(SWITCH_BACKGROUND);

    if (!modeFitsLayout(settings.w, settings.h))
        return ERR_GFX;
    const int card = settings.fullscreen != 0 ? GFX_AUTODETECT : GFX_AUTODETECT_WINDOWED;
    set_color_depth(settings.bpp);
    // The fonts' check runs in a child of its own while the window opens, the sounds' after
    // the first frame; bytes that passed before at this depth need none.
    passedTrials = std::make_unique<PassedTrials>(PassedTrials::defaultPath());
    DatafileTrial fontTrial("font.dat", passedTrials.get());
    if (set_gfx_mode(card, settings.w, settings.h, 0, 0) != 0) {
        set_color_depth(secondTryDepth(settings.bpp));
        if (set_gfx_mode(card, settings.w, settings.h, 0, 0) != 0)
            return ERR_GFX;
    }

    if (!makeBackBuffer())
        return ERR_MEMORY;

    if (install_int_ex(onTimerTick, BPS_TO_TIMER(settings.fps)) < 0)
        return ERR_TIMER;

    return initScene(&fontTrial);
}

ErrorCode Game::initScene(DatafileTrial* fontTrial)
{
    loadFonts(fontTrial);

    srand(options.seed ? *options.seed : static_cast<unsigned>(time(nullptr)));

    // Start-up tells every such failure by its one message for memory.
    Result<std::unique_ptr<Board>> madeBoard = Board::make(SCREEN_H, settings.rims);
    if (!madeBoard.ok())
        return ERR_MEMORY;
    board = std::move(madeBoard).value();
    engine.setBoard(board.get());

    const int strip = SCREEN_W - SCREEN_H;
    Result<std::unique_ptr<Pad>> madePad =
        Pad::make(SCREEN_H, (5 * SCREEN_H - 3 * SCREEN_W) / 2, strip);
    if (!madePad.ok())
        return ERR_MEMORY;
    pad = std::move(madePad).value();

    if (!loadDartSprite().ok())
        return ERR_MEMORY;

    for (int i = 0; i < HOLDER_DARTS; ++i)
        darts[i].setHome(SCREEN_H + dartRestX(strip, i), SCREEN_H - dartRestAboveBottom(strip));
    resetDarts();

    takeRulesFromSettings();
    engine.resetPlayers();

    scoreBoard.emplace(SCREEN_H, 0, settings);

    holder.reset(loadPicture("holder.tga"));

    if (!passedTrials)
        loadSounds();

    menu.build(settings);
    page.layOut(SCREEN_W, SCREEN_H);
    return ERR_NONE;
}

Game::~Game()
{
    // A third dart that could still be taken back is a whole turn to keep.
    engine.endPendingTurn();
    tellEvents();
    // What the session registered goes while everything it points into is still here.
    session.reset();
    buffer.reset();
    board.reset();
    pad.reset();
    scoreBoard.reset();
    holder.reset();
    freeFonts();
    freeDartSprite();
    unloadSounds();
    remove_int(onTimerTick);
    // A save that went wrong has told the player so on stderr; the game ends all the same.
    if (settingsLoaded)
        (void)saveSettings(settingsFile, settings);
    // The menu and the darts end with the members, menu first, then darts[2], [1], [0].
}

void Game::readSettingsFile()
{
    if (settingsGiven)
        return;
    loadSettings(settingsFile, settings);
    settingsLoaded = true;
}

bool Game::makeBackBuffer()
{
    buffer.reset(create_bitmap(SCREEN_W, SCREEN_H));
    if (!buffer)
        return false;
    adviseLargePages(buffer.get());
    return true;
}

void Game::begin()
{
    engine.begin();
    tellEvents();
}

void Game::run()
{
    begin();
    runLoop([this] { return update(); },
            [this] {
                ticks->betweenFrames();
                // The result was shown on entering the wait; a frame now would cover it.
                if (turn.playPhase() == Phase::GameOver)
                    return;
                showFrame();
                if (passedTrials)
                    loadSoundsAfterFirstFrame();
            },
            // A tick is due every 1000 / fps ms; the bound only guards against a lost wake.
            [] { waitForTick(100); });
}

void Game::loadSoundsAfterFirstFrame()
{
    DatafileTrial soundTrial("sounds.dat", passedTrials.get());
    loadSounds(&soundTrial);
    passedTrials.reset();
}

int Game::flip()
{
    acquire_screen();
    const int copied = presenter.present(buffer.get(), screen);
    release_screen();
    sendScreenNow();
    return copied;
}
