/*
 * Reads a player's practice darts and tries to build one window-sized sheet from them, which then
 * fills the frame. Without a sheet it draws the plain board with a strip of text beside it: the
 * count and shortfall of darts, or else the reason for the failure over the board. Either way the
 * frame is flipped once, and the code then waits for a key or a close request.
 */
#include "app/aim_map_window.h"

#include <allegro.h>

#include <memory>
#include <vector>

#include "app/game.h"
#include "app/practice_history.h"
#include "loading/fonts.h"
#include "platform/timing.h"
#include "practice/aim_map_export.h"
#include "practice/scatter_estimate.h"
#include "practice/strategy_expected_scores.h"
#include "text/shown_name.h"

namespace {

// Lines of text in the strip right of the board, from `y` down.
class StripText {
public:
    StripText(BITMAP* target, int x, int y) : target(target), x(x), y(y) {}
    void line(int colour, const std::string& text)
    {
        textout_ex(target, smallFont, text.c_str(), x, y, colour, -1);
        y += text_height(smallFont) + 4;
    }
    void gap() { y += text_height(smallFont); }

private:
    BITMAP* target;
    int x;
    int y;
};

}  // namespace

void AimMapWindow::show(Game& game, const std::string& historyPath, const std::string& name,
                        bool regulation)
{
    BITMAP* const frame = game.backBuffer();
    const int boardSize = SCREEN_H;
    const int white = makecol(255, 255, 255);
    const int cyan = makecol(0, 255, 255);

    const Result<std::vector<PracticeDart>> history =
        PracticeHistory::read(historyPath, name, game.boardRims());
    const bool read = history.ok();
    std::string error = history.error();
    // A failed read leaves an empty list, so count is 0 and the estimate further down can still be
    // made.
    const std::vector<PracticeDart> darts = read ? history.value() : std::vector<PracticeDart>();
    const int count = static_cast<int>(darts.size());
    std::unique_ptr<AimMapSheet> sheet;
    StrategyExpectedScores scores;
    StrategyExpectedScores regulationScores(true);
    if (read) {
        const std::string title = AimMapExport::caption(name, count, SCREEN_W);
        AimMapExport::Request request;
        request.width = SCREEN_W;
        request.height = SCREEN_H;
        request.title = title.c_str();
        request.footer = "Any key closes.";
        request.regulation = regulation ? &regulationScores : nullptr;
        Result<std::unique_ptr<AimMapSheet>> built =
            AimMapExport::build(darts.data(), count, game.boardRims(), scores, request);
        // From here the build's reason replaces the read's, for the fallback to show.
        error = built.error();
        if (built.ok())
            sheet = std::move(built).value();
    }

    clear_to_color(frame, makecol(0, 0, 0));
    if (sheet) {
        blit(sheet->bitmap(), frame, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    } else {
        StripText strip(frame, boardSize + 12, 12);
        strip.line(cyan, "Aim map");
        // The 24 pixels are the 12 left of the text and 12 kept free at its right: at 640x480, 136
        // remain, which is 17 letters if M is 8 wide.
        const int stripChars = (SCREEN_W - boardSize - 24) / text_length(smallFont, "M");
        strip.line(white, ShownName::forWindow(name, static_cast<std::size_t>(stripChars)));
        strip.gap();
        game.drawBoard(frame);
        const ScatterEstimate estimate = ScatterEstimate::fromDarts(darts.data(), count);
        // A failed read also counts 0 darts, so read is tested too; otherwise its error would be
        // shown as a shortage of darts.
        if (read && !estimate.ready()) {
            strip.line(white,
                       std::to_string(count) + " practice dart" + (count == 1 ? "" : "s") + ",");
            strip.line(white, std::to_string(estimate.dartsNeeded()) + " more needed.");
            strip.line(white, "Practise with");
            strip.line(cyan, "--practice T20");
        } else {
            // Another reason in full on the board, where there is room for it.
            textout_centre_ex(frame, smallFont, error.c_str(), boardSize / 2, boardSize / 2, white,
                              makecol(0, 0, 0));
        }
        strip.gap();
        strip.line(white, "Any key closes.");
    }
    game.flip();

    // Keys pressed while the sheet was being built would otherwise close the window at once.
    clear_keybuf();
    while (!keypressed() && !closeRequested.load())
        rest(20);
    // A close request can end the wait with no key there, and readkey would then block.
    if (keypressed())
        readkey();
}
