/*
 * Composes one bitmap from the heat maps and the text blocks that go with them. make allocates the
 * sheet; render turns the content into blocks, shrinks the maps until the blocks find room, draws
 * the maps and then writes the blocks into their boxes. Measuring and drawing are separate passes
 * over the same block, so heightOfWrapped has to agree with the height that drawLines, drawScale
 * and drawDoubles use up. The maps must be rendered before the blocks, because drawScale takes its
 * range and colours from gameMap.
 */
#include "practice/aim_map_sheet.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "loading/fonts.h"
#include "practice/aim_map_reading.h"
#include "practice/aim_wording.h"
#include "practice/board_rings.h"

namespace {

// The picture of `map` at `side` pixels, made afresh only when the side changed.
Status mapOfSide(std::unique_ptr<AimMapPicture>& map, int side)
{
    if (map && map->size() == side)
        return Status();
    // The old picture goes before the new one is made, so the two are not held in memory together;
    // if making fails, map stays null.
    map.reset();
    Result<std::unique_ptr<AimMapPicture>> made = AimMapPicture::make(side);
    if (!made.ok())
        return made.status();
    map = std::move(made).value();
    return Status();
}

// The doubles round the board from the top, as a player sees them.
const int BOARD_ORDER[20] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};
// Five ticks cut the bar into four equal parts: its ends, its quarters and its middle.
const int SCALE_TICKS = 5;
// Pixels between two entries of the doubles' table; heightOfWrapped and drawDoubles both count
// their columns with it.
const int ENTRY_GAP = 10;

// The pattern has to consume exactly one double; a result beyond 95 characters is cut by the
// buffer.
std::string format(const char* pattern, double value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// lineH is declared after places, so it is not yet set when places is initialised; hence the line
// height is worked out again in those arguments.
AimMapSheet::AimMapSheet(int width, int height, bool regulation)
    : width(width),
      height(height),
      regulationShown(regulation),
      places(width, height, regulation, text_height(smallFont) + 3,
             AimMapLayout::largestSide(width, height, regulation, text_height(smallFont) + 3)),
      lineH(text_height(smallFont) + 3)
{
    // A bitmap that cannot be made leaves sheet null, which make turns into a failure.
    if (width > 0 && height > 0)
        sheet.reset(create_bitmap(width, height));
}

Result<std::unique_ptr<AimMapSheet>> AimMapSheet::make(int width, int height, bool regulation)
{
    if (width <= 0 || height <= 0)
        return Failure{"an aim map needs a side of at least one pixel"};
    const Failure noMemory{"not enough memory to draw the aim map"};
    try {
        // The constructor is private, so std::make_unique could not reach it.
        std::unique_ptr<AimMapSheet> made(new AimMapSheet(width, height, regulation));
        if (!made->sheet)
            return noMemory;
        return made;
    } catch (const std::bad_alloc&) {
        return noMemory;
    }
}

// Fills lines greedily: a word joins the current line while the joined text fits, otherwise it
// starts the next one. Empty text gives no lines at all.
std::vector<std::string> AimMapSheet::wrap(const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::string current;
    size_t start = 0;
    // With <= the last word needs no special case: for "a b" start runs 0, 2, then 4, which is
    // past the size of 3 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        std::string joined = current;
        if (!joined.empty())
            joined += ' ';
        joined += word;
        // An empty current line accepts a word of any width, so no blank line is pushed before an
        // overlong word; the cut below deals with it.
        if (!current.empty() && text_length(smallFont, joined.c_str()) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        start = end + 1;
    }
    // A word wider than the column on its own is cut to fit.
    for (std::string& line : lines)
        while (line.size() > 1 && text_length(smallFont, line.c_str()) > width)
            line.pop_back();
    // The last line is still in current, not in lines, so it needs the same cut. Stopping at one
    // character ends the loop even for a width of zero.
    while (current.size() > 1 && text_length(smallFont, current.c_str()) > width)
        current.pop_back();
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

void AimMapSheet::add(Block& block, const std::string& text, int colour, bool trailer)
{
    (trailer ? block.saidAfter : block.said).push_back({text, colour});
}

// Rebuilds the wrapped lines from the unwrapped ones, so a block can be wrapped again at another
// width without losing text.
void AimMapSheet::wrapTo(Block& block, int width)
{
    block.lines.clear();
    block.trailer.clear();
    for (const Line& line : block.said)
        for (const std::string& text : wrap(line.text, width))
            block.lines.push_back({text, line.colour});
    for (const Line& line : block.saidAfter)
        for (const std::string& text : wrap(line.text, width))
            block.trailer.push_back({text, line.colour});
}

// Wraps a copy, since the layout may ask for the same block at several widths.
int AimMapSheet::heightOf(const Block& block, int width) const
{
    Block wrapped = block;
    wrapTo(wrapped, width);
    return heightOfWrapped(wrapped, width);
}

int AimMapSheet::heightOfWrapped(const Block& block, int width) const
{
    int h = static_cast<int>(block.lines.size() + block.trailer.size()) * lineH;
    // Must equal what drawScale adds to y: a bar of lineH, a gap of 2 and a row of numbers.
    if (block.scale)
        h += lineH + 2 + lineH;  // the bar, then its numbers
    if (block.doubles) {
        const int entry = text_length(smallFont, "D20 100%");
        // The last entry in a row needs no gap after it, so one gap is added to the width. With
        // entries of 60 pixels and a width of 200, 210 / 70 gives 3 a row, and 20 entries round up
        // to 7 rows.
        const int perRow = std::max(1, (width + ENTRY_GAP) / (entry + ENTRY_GAP));
        h += (20 + perRow - 1) / perRow * lineH;
    }
    return h;
}

// The order here is the order the layout places the blocks in, and render pairs block i with box
// i. The game grid and the rims must not be null, which render checks first.
std::vector<AimMapSheet::Block> AimMapSheet::blocksOf(const AimMapSheetContent& content) const
{
    const int white = makecol(255, 255, 255);
    const int cyan = AimMapPicture::markerColour();
    const int grey = makecol(190, 190, 190);
    const BoardRings gameRings = BoardRings::game(content.rims);
    const AimMapReading reading = AimMapReading::of(content.estimate, *content.game, gameRings);
    std::vector<Block> blocks;
    Block title;
    add(title, "Aim map", cyan);
    add(title, content.title, white);
    blocks.push_back(title);

    Block aim;
    add(aim, "Aim " + reading.where, cyan);
    add(aim, format("Worth %.1f a visit", reading.bestVisit), white);
    add(aim, format("T20 gives %.1f", reading.t20Visit), white);
    blocks.push_back(aim);

    Block grouping;
    char axes[96];
    // The half axes are rounded before doubling: 12.6 mm becomes 13 and prints as 26.
    std::snprintf(axes, sizeof axes, "Grouping %ld x %ld mm", 2 * std::lround(reading.majorMm()),
                  2 * std::lround(reading.minorMm()));
    add(grouping, axes, white);
    add(grouping, "Bias " + AimWording::offset(reading.biasMm()), white);
    blocks.push_back(grouping);

    if (content.regulation && regulationShown) {
        const BoardRings regulationRings = BoardRings::regulationOver(content.rims);
        const AimMapReading regulation =
            AimMapReading::of(content.estimate, *content.regulation, regulationRings);
        Block other;
        add(other, "Regulation board: aim " + regulation.where, cyan);
        add(other, format("Worth %.1f a visit", regulation.bestVisit), white);
        add(other,
            AimMapReading::comparison(*content.game, gameRings, *content.regulation,
                                      regulationRings),
            white);
        blocks.push_back(other);
    }
    Block scale;
    scale.scale = true;
    add(scale, "Points a dart, aimed there:", white);
    // For a normal error the ellipse of one standard deviation holds 1 - exp(-1/2), about 39% of
    // the darts, hence 2 in 5.
    add(scale, "+ best aim; 2 darts in 5 land in the ellipse; arrow: your bias",
        grey, true);
    blocks.push_back(scale);

    Block doubles;
    doubles.doubles = true;
    add(doubles, "Doubles hit, aimed at the middle:", white);
    add(doubles,
        "Leave " + std::string(content.doubles.bestLeave.label()) +
            format(": %.0f%% out in 3 darts", 100.0 * content.doubles.leaveChance),
        cyan, true);
    blocks.push_back(doubles);

    if (!content.footer.empty()) {
        Block footer;
        add(footer, content.footer, white);
        blocks.push_back(footer);
    }
    return blocks;
}

Status AimMapSheet::render(const AimMapSheetContent& content)
{
    drawn.clear();
    // Tested before anything is dereferenced. The regions are already empty by now, while the
    // bitmap still holds the previous picture.
    if (!content.game || !content.rims)
        return Failure{"an aim map needs the expected scores and the board's rims"};
    BITMAP* const target = sheet.get();
    clear_to_color(target, makecol(0, 0, 0));
    const BoardRings gameRings = BoardRings::game(content.rims);
    const BoardRings regulationRings = BoardRings::regulationOver(content.rims);
    const bool both = content.regulation && regulationShown;

    // The largest maps that leave room for every block, in steps of a fortieth.
    std::vector<Block> blocks = blocksOf(content);
    std::vector<LayoutBox> boxes;
    const int largest = AimMapLayout::largestSide(width, height, both, lineH);
    bool fitted = false;
    for (int step = 0; step <= 24 && !fitted; ++step) {
        // With a largest side of 400 the tries are 400, 390, 380 and so on down to 160 at step 24.
        // If none fits, the smallest layout stays in places and drawing goes on with it.
        places = AimMapLayout(width, height, both, lineH, largest - largest * step / 40);
        fitted = places.flow(
            static_cast<int>(blocks.size()),
            [&](int block, int w) { return heightOf(blocks[static_cast<size_t>(block)], w); },
            boxes);
    }
    const int side = places.gameMap.w;
    Status maps = mapOfSide(gameMap, side);
    if (maps.ok() && both)
        maps = mapOfSide(regulationMap, side);
    // The sheet has already been cleared to black, so a failure here leaves it blank.
    if (!maps.ok())
        return maps;

    // One scale for both maps, so that a colour means the same points on either.
    AimMapMarks marks;
    marks.grouping = &content.estimate;
    marks.cornerScale = false;
    // The range is taken with the outer edge of the doubles as its limit.
    AimMapPicture::boardRange(*content.game, gameRings.radius[5], marks.low, marks.high);
    if (both) {
        float low = 0.0f;
        float high = 0.0f;
        AimMapPicture::boardRange(*content.regulation, regulationRings.radius[5], low, high);
        marks.low = std::min(marks.low, low);
        marks.high = std::max(marks.high, high);
    }
    // Equal ends would leave the colour scale without a span, so the range is widened by one
    // point.
    if (!(marks.low < marks.high))
        marks.high = marks.low + 1.0f;
    gameMap->render(*content.game, gameRings, nullptr, marks);
    blit(gameMap->bitmap(), target, 0, 0, places.gameMap.x, places.gameMap.y, side, side);
    drawn.push_back(places.gameMap);
    if (both) {
        regulationMap->render(*content.regulation, regulationRings, nullptr, marks);
        blit(regulationMap->bitmap(), target, 0, 0, places.regulationMap.x,
             places.regulationMap.y, side, side);
        drawn.push_back(places.regulationMap);
        drawLabel(places.gameLabel, "This game");
        drawLabel(places.regulationLabel, "Regulation");
    }
    // Comes after the maps are rendered, as the scale block reads gameMap.
    for (size_t i = 0; i < boxes.size(); ++i)
        draw(blocks[i], boxes[i], content);
    // A note rather than a failure: the maps and the boxes that were placed are drawn.
    if (!fitted)
        return Status::doneWithNote("the aim map leaves out what does not fit in " +
                                    std::to_string(width) + " x " + std::to_string(height));
    return Status();
}

void AimMapSheet::drawLabel(const LayoutBox& box, const char* text)
{
    const int w = text_length(smallFont, text);
    const int x = box.x + (box.w - w) / 2;
    // A background of -1 makes Allegro draw the text without filling behind it.
    textout_ex(sheet.get(), smallFont, text, x, box.y, makecol(255, 255, 255), -1);
    drawn.push_back({x, box.y, w, text_height(smallFont)});
}

// Returns the y just below the last line, so that draw can stack the scale, the table and the
// trailer under it.
int AimMapSheet::drawLines(const std::vector<Line>& lines, int x, int y)
{
    for (const Line& line : lines) {
        textout_ex(sheet.get(), smallFont, line.text.c_str(), x, y, line.colour, -1);
        drawn.push_back({x, y, text_length(smallFont, line.text.c_str()), text_height(smallFont)});
        y += lineH;
    }
    return y;
}

void AimMapSheet::draw(const Block& block, const LayoutBox& box, const AimMapSheetContent& content)
{
    // Wrapping at the box's width gives the same lines that were measured if the layout used that
    // width for the height.
    Block wrapped = block;
    wrapTo(wrapped, box.w);
    int y = drawLines(wrapped.lines, box.x, box.y);
    if (block.scale)
        y = drawScale(box.x, y, box.w);
    if (block.doubles)
        y = drawDoubles(box.x, y, box.w, content);
    drawLines(wrapped.trailer, box.x, y);
}

int AimMapSheet::drawScale(int x, int y, int w)
{
    BITMAP* const target = sheet.get();
    const int white = makecol(255, 255, 255);
    // Numbers stand under the bar's ends and between; the bar is inset by half the widest.
    const int inset = text_length(smallFont, "00.0") / 2;
    // With x = 0, w = 200 and an inset of 16 the bar runs from 16 to 183, both included.
    const int x0 = x + inset;
    const int x1 = x + w - inset - 1;
    const int barH = lineH;
    const float low = gameMap->low();
    const float high = gameMap->high();
    for (int px = x0; px <= x1; ++px) {
        // The first pixel gets low and the last gets high; max keeps a bar of one pixel from
        // dividing by zero.
        const float v = low + (high - low) * static_cast<float>(px - x0) /
                                  static_cast<float>(std::max(1, x1 - x0));
        vline(target, px, y, y + barH - 1, gameMap->colourOf(v));
    }
    drawn.push_back({x0, y, x1 - x0 + 1, barH});
    const int ty = y + barH + 2;
    for (int i = 0; i < SCALE_TICKS; ++i) {
        // Multiplying before dividing puts the last tick exactly on x1, whatever the remainder.
        const int tx = x0 + (x1 - x0) * i / (SCALE_TICKS - 1);
        // Five pixels high: three over the bar's foot and two in the gap above the numbers.
        vline(target, tx, y + barH - 3, y + barH + 1, white);
        char text[16];
        std::snprintf(text, sizeof text, "%.1f",
                      static_cast<double>(low + (high - low) * static_cast<float>(i) /
                                                    static_cast<float>(SCALE_TICKS - 1)));
        // From here to the end of the loop body w is the number's width and hides the column's.
        const int w = text_length(smallFont, text);
        // Alternate ticks only when the numbers would touch.
        if (i % 2 == 1 && (x1 - x0) / (SCALE_TICKS - 1) < text_length(smallFont, "00.0 "))
            continue;
        textout_ex(target, smallFont, text, tx - w / 2, ty, white, -1);
        drawn.push_back({tx - w / 2, ty, w, text_height(smallFont)});
    }
    return ty + lineH;
}

int AimMapSheet::drawDoubles(int x, int y, int w, const AimMapSheetContent& content)
{
    BITMAP* const target = sheet.get();
    const int entry = text_length(smallFont, "D20 100%");
    // The same column count as in heightOfWrapped; changing one alone would make the table overrun
    // its box or leave a hole.
    const int perRow = std::max(1, (w + ENTRY_GAP) / (entry + ENTRY_GAP));
    for (int i = 0; i < 20; ++i) {
        const int sector = BOARD_ORDER[i];
        // Entries run along the rows: at 3 a row, the fifth, D13, stands in the second column of
        // the second row.
        const int ex = x + (i % perRow) * (entry + ENTRY_GAP);
        const int ey = y + (i / perRow) * lineH;
        char text[16];
        std::snprintf(text, sizeof text, "D%d %.0f%%", sector,
                      100.0 * content.doubles.hitRate[sector]);
        const bool best = content.doubles.bestLeave == Target{Ring::Double, sector};
        // The double to leave stands out in the best aim's colour.
        textout_ex(target, smallFont, text, ex, ey,
                   best ? AimMapPicture::markerColour() : makecol(255, 255, 255), -1);
        drawn.push_back({ex, ey, text_length(smallFont, text), text_height(smallFont)});
    }
    return y + (20 + perRow - 1) / perRow * lineH;
}
