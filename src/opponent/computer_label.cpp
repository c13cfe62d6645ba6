#include "opponent/computer_label.h"

#include <allegro.h>

#include "match/hud_text.h"

ComputerLabel::ComputerLabel(int player, int level)
    : who{player, level},
      full("Player " + std::to_string(player + 1) + ": computer, level " + std::to_string(level)),
      brief("Computer, level " + std::to_string(level)),
      briefest("Computer lvl " + std::to_string(level))
{
}

std::vector<std::string> ComputerLabel::lines(int width, FONT* text, bool shortForm) const
{
    if (!shortForm)
        return wrapWords(full, text, width);
    // On one line if either short form keeps to one.
    for (const std::string* said : {&brief, &briefest})
        if (text_length(text, said->c_str()) <= width)
            return {*said};
    return wrapWords(brief, text, width);
}

HudWant ComputerLabel::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::WHO;
    const int pitch = hudLinePitch(text);
    w.least = static_cast<int>(lines(width, text, true).size()) * pitch;
    // The whole sentence only where it keeps to one line; broken up, the short form reads
    // better.
    w.full = lines(width, text, false).size() == 1 ? pitch : w.least;
    return w;
}

ComputerShown ComputerLabel::shows(const TurnView& view) const
{
    (void)view;
    return who;
}

void ComputerLabel::drawShown(BITMAP* target, const HudArea& area, const ComputerShown& shows)
{
    (void)shows;  // the texts were made from it, once
    // Wrapped only when the layout changes; a frame draws what was kept.
    if (area.w != wrappedWidth || area.h != wrappedHeight || area.text != wrappedFont) {
        const int pitch = hudLinePitch(area.text);
        worded = lines(area.w, area.text, false);
        if (worded.size() > 1 || static_cast<int>(worded.size()) * pitch > area.h)
            worded = lines(area.w, area.text, true);
        wrappedWidth = area.w;
        wrappedHeight = area.h;
        wrappedFont = area.text;
    }
    const int pitch = hudLinePitch(area.text);
    const int white = hudWhite(area.text);
    for (size_t i = 0; i < worded.size(); ++i) {
        const int y = area.y + static_cast<int>(i) * pitch;
        if (y + text_height(area.text) > area.y + area.h)
            break;
        textout_ex(target, area.text, worded[i].c_str(), area.x, y, white, -1);
    }
}
