/*
 * Turns recorded practice darts into a finished aim map sheet, or into a failure that says why
 * there is none. build estimates the scatter, makes the sheet, has the sources fill the score
 * grids and then renders everything at once; savePng runs build and writes the resulting bitmap.
 * The checks on the darts come first, so hopeless input costs neither a bitmap nor a grid.
 */
#include "practice/aim_map_export.h"

#include <allegro.h>

#include "loading/fonts.h"
#include "text/shown_name.h"

#include "practice/png_file.h"
#include "practice/scatter_estimate.h"

Result<std::unique_ptr<AimMapSheet>> AimMapExport::build(const PracticeDart* darts, int count,
                                                         const int rims[6],
                                                         ExpectedScoreSource& source,
                                                         const Request& request)
{
    const ScatterEstimate estimate = ScatterEstimate::fromDarts(darts, count);
    // Tested before the spread, so that too few darts get the message that says how many more are
    // needed.
    if (!estimate.ready())
        return Failure{"an aim map needs " + std::to_string(PRACTICE_AIM_MAP_DARTS) +
                       " practice darts; there " +
                       (count == 1 ? "is 1" : "are " + std::to_string(count)) + " (" +
                       std::to_string(estimate.dartsNeeded()) + " more with --practice TARGET)"};
    if (!estimate.positiveDefinite())
        return Failure{"the practice darts do not spread enough for an aim map"};
    Result<std::unique_ptr<AimMapSheet>> made =
        AimMapSheet::make(request.width, request.height, request.regulation != nullptr);
    if (!made.ok())
        return Failure{made.error()};
    std::unique_ptr<AimMapSheet> sheet = std::move(made).value();
    // The grids' cells are the board's pixels, whatever size the sheet gives the maps.
    const int side = request.height;
    ExpectedScoreGrid game;
    game.resize(side, side);
    ExpectedScoreGrid regulation;
    if (request.regulation)
        regulation.resize(side, side);
    // The regulation source runs only after the game's has succeeded, so the first error is the
    // one reported.
    Status filled = source.fill(estimate, rims, game);
    if (filled.ok() && request.regulation)
        filled = request.regulation->fill(estimate, rims, regulation);
    if (!filled.ok())
        return Failure{"the expected scores for the aim map could not be worked out: " +
                       filled.error()};
    // content points at the two local grids, which end with this function, so the sheet has to be
    // rendered before returning.
    AimMapSheetContent content;
    content.game = &game;
    content.regulation = request.regulation ? &regulation : nullptr;
    content.estimate = estimate;
    content.rims = rims;
    content.doubles = DoublesReading::of(estimate, rims);
    content.title = request.title;
    content.footer = request.footer;
    // What a small window leaves out is no failure: the rest is the map.
    const Status drawn = sheet->render(content);
    if (!drawn.ok())
        return Failure{drawn.error()};
    return sheet;
}

Status AimMapExport::savePng(const std::vector<PracticeDart>& darts, const int rims[6],
                             ExpectedScoreSource& source, const Request& request,
                             const std::string& path)
{
    const Result<std::unique_ptr<AimMapSheet>> sheet =
        build(darts.data(), static_cast<int>(darts.size()), rims, source, request);
    if (!sheet.ok())
        return sheet.status();
    return PngFile::write(sheet.value()->bitmap(), path);
}

std::string AimMapExport::caption(const std::string& name, int darts, int width)
{
    // The count is never cut; only the name gives way. With a width of 320, an "M" 8 pixels wide
    // and 25 darts, 308 / 8 gives 38 characters, less the 19 of the count, which leaves 19 for the
    // name.
    const std::string count = ", " + std::to_string(darts) + " practice darts";
    // Six pixels kept free at each side.
    const int room = (width - 12) / text_length(smallFont, "M") - static_cast<int>(count.size());
    // A negative room would become a huge size_t, so the name is given at least 4 characters even
    // in a very narrow width.
    return ShownName::forWindow(name, static_cast<std::size_t>(room > 4 ? room : 4)) + count;
}
