#include "app/aim_map_window.h"

#include <allegro.h>

#include <memory>
#include <vector>

#include "app/game.h"
#include "app/practice_history.h"
#include "platform/timing.h"
#include "practice/aim_map_export.h"
#include "practice/scatter_estimate.h"
#include "practice/strategy_expected_scores.h"
#include "settings/settings.h"
#include "text/shown_name.h"

namespace {

// Lines of text in the strip right of the board, from `y` down.
class StripText {
public:
    StripText(BITMAP* target, int x, int y) : target(target), x(x), y(y) {}
    void line(int colour, const std::string& text)
    {
        textout_ex(target, font, text.c_str(), x, y, colour, -1);
        y += text_height(font) + 4;
    }
    void gap() { y += text_height(font); }

private:
    BITMAP* target;
    int x;
    int y;
};

}  // namespace

void AimMapWindow::show(Game& game, const std::string& historyPath, const std::string& name)
{
    BITMAP* const frame = game.buffer.get();
    const int boardSize = SCREEN_H;
    const int white = makecol(255, 255, 255);
    const int cyan = makecol(0, 255, 255);

    std::vector<PracticeDart> darts;
    std::string error;
    const bool read = PracticeHistory::read(historyPath, name, settings.rims, darts, error);
    const int count = static_cast<int>(darts.size());
    std::unique_ptr<AimMapPicture> picture;
    StrategyExpectedScores scores;
    if (read) {
        const std::string caption = AimMapExport::caption(name, count, boardSize);
        picture = AimMapExport::build(darts.data(), count, settings.rims, boardSize, scores,
                                      caption.c_str(), error);
    }

    clear_to_color(frame, makecol(0, 0, 0));
    StripText strip(frame, boardSize + 12, 12);
    strip.line(cyan, "Aim map");
    const int stripChars = (SCREEN_W - boardSize - 24) / text_length(font, "M");
    strip.line(white, ShownName::forWindow(name, static_cast<std::size_t>(stripChars)));
    strip.gap();
    if (picture) {
        blit(picture->bitmap(), frame, 0, 0, 0, 0, boardSize, boardSize);
        strip.line(white, "Points per dart");
        strip.line(white, "if you aim there:");
        strip.line(white, "blue fewest,");
        strip.line(white, "pale yellow most.");
        strip.line(cyan, "+ the best aim");
    } else {
        game.board->draw(frame);
        const ScatterEstimate estimate = ScatterEstimate::fromDarts(darts.data(), count);
        if (read && !estimate.ready()) {
            strip.line(white,
                       std::to_string(count) + " practice dart" + (count == 1 ? "" : "s") + ",");
            strip.line(white, std::to_string(estimate.dartsNeeded()) + " more needed.");
            strip.line(white, "Practise with");
            strip.line(cyan, "--practice T20");
        } else {
            // Another reason in full on the board, where there is room for it.
            textout_centre_ex(frame, font, error.c_str(), boardSize / 2, boardSize / 2, white,
                              makecol(0, 0, 0));
        }
    }
    strip.gap();
    strip.line(white, "Any key closes.");
    game.flip();

    clear_keybuf();
    while (!keypressed() && !closeRequested.load())
        rest(20);
    if (keypressed())
        readkey();
}
