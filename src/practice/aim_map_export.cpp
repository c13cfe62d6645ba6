#include "practice/aim_map_export.h"

#include <allegro.h>

#include "text/shown_name.h"

#include "practice/png_file.h"
#include "practice/scatter_estimate.h"

std::unique_ptr<AimMapPicture> AimMapExport::build(const PracticeDart* darts, int count,
                                                   const int rims[6], int size,
                                                   ExpectedScoreSource& source, const char* caption,
                                                   std::string& error)
{
    const ScatterEstimate estimate = ScatterEstimate::fromDarts(darts, count);
    if (!estimate.ready()) {
        error = "an aim map needs " + std::to_string(PRACTICE_AIM_MAP_DARTS) +
                " practice darts; there " + (count == 1 ? "is 1" : "are " + std::to_string(count)) +
                " (" + std::to_string(estimate.dartsNeeded()) + " more with --practice TARGET)";
        return nullptr;
    }
    if (!estimate.positiveDefinite()) {
        error = "the practice darts do not spread enough for an aim map";
        return nullptr;
    }
    ExpectedScoreGrid grid;
    grid.resize(size, size);
    if (!source.fill(estimate, rims, grid)) {
        error = "the expected scores for the aim map could not be worked out";
        return nullptr;
    }
    auto picture = std::make_unique<AimMapPicture>(size);
    if (!picture->valid()) {
        error = "not enough memory for the aim map";
        return nullptr;
    }
    picture->render(grid, rims, caption);
    return picture;
}

bool AimMapExport::savePng(const std::vector<PracticeDart>& darts, const int rims[6], int size,
                           ExpectedScoreSource& source, const char* caption,
                           const std::string& path, std::string& error)
{
    const std::unique_ptr<AimMapPicture> picture =
        build(darts.data(), static_cast<int>(darts.size()), rims, size, source, caption, error);
    return picture && PngFile::write(picture->bitmap(), path, error);
}

std::string AimMapExport::caption(const std::string& name, int darts, int size)
{
    const std::string count = ", " + std::to_string(darts) + " practice darts";
    // The picture's texts keep 6 pixels from each edge.
    const int room = (size - 12) / text_length(font, "M") - static_cast<int>(count.size());
    return ShownName::forWindow(name, static_cast<std::size_t>(room > 4 ? room : 4)) + count;
}
