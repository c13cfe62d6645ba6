#include "rgba_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

void put32(std::string& out, uint32_t v)
{
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                           static_cast<uInt>(typed.size()))));
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePng(const RgbaImage& image, const std::string& path)
{
    // Every row starts with filter type 0: icons are small, and plain rows keep the writer short.
    std::string raw;
    for (int y = 0; y < image.h; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(image.at(0, y)), static_cast<size_t>(image.w) * 4);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  9) != Z_OK)
        throw std::runtime_error("cannot compress " + path);
    packed.resize(packedSize);

    std::string header;
    put32(header, static_cast<uint32_t>(image.w));
    put32(header, static_cast<uint32_t>(image.h));
    header += static_cast<char>(8);  // bits per channel
    header += static_cast<char>(6);  // colour type: RGBA
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    writeFile(path, png);
}

namespace {

// The window icon's colours are few: the library opens its window with the icon, and each
// colour of it costs a round trip to the X server there (with every colour of the board
// painted small, about 500 of them, that was some 20 ms of every start).
const size_t MOST_ICON_COLOURS = 32;

long distance(uint32_t a, uint32_t b)
{
    long sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long d =
            static_cast<long>((a >> shift) & 0xff) - static_cast<long>((b >> shift) & 0xff);
        sum += d * d;
    }
    return sum;
}

// The most used colours of the opaque pixels, most used first (ties by colour).
std::vector<uint32_t> iconPalette(const RgbaImage& image)
{
    std::map<uint32_t, int> uses;
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            const uint8_t* p = image.at(x, y);
            if (p[3] >= 128)
                ++uses[(uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]];
        }
    std::vector<std::pair<int, uint32_t>> byUse;
    for (const auto& [rgb, count] : uses)
        byUse.emplace_back(-count, rgb);
    std::sort(byUse.begin(), byUse.end());
    std::vector<uint32_t> palette;
    for (size_t i = 0; i < byUse.size() && i < MOST_ICON_COLOURS; ++i)
        palette.push_back(byUse[i].second);
    return palette;
}

uint32_t nearest(const std::vector<uint32_t>& palette, uint32_t rgb)
{
    uint32_t best = rgb;
    long bestDistance = -1;
    for (uint32_t candidate : palette) {
        const long d = distance(candidate, rgb);
        if (bestDistance < 0 || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

void writeWindowIconSource(const RgbaImage& image, const std::string& path)
{
    // Two characters a colour from a 64-letter alphabet.
    static const char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+#";
    const std::string transparent = "  ";
    const std::vector<uint32_t> palette = iconPalette(image);
    // Every colour of the palette is some pixel's own, so every one is used; the pair of
    // spaces is left for transparent.
    std::map<uint32_t, std::string> keys;
    for (size_t i = 0; i < palette.size(); ++i)
        keys.emplace(palette[i], std::string{letters[(i + 1) / 64 % 64], letters[(i + 1) % 64]});
    std::vector<std::string> rows;
    for (int y = 0; y < image.h; ++y) {
        std::string row;
        for (int x = 0; x < image.w; ++x) {
            const uint8_t* p = image.at(x, y);
            // An XPM pixel is either opaque or not there: half coverage decides.
            if (p[3] < 128) {
                row += transparent;
                continue;
            }
            row += keys.at(nearest(palette, (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]));
        }
        rows.push_back(row);
    }

    std::string out =
        "// Generated by tarvelin_assetgen: the game's window icon. The library reads\n"
        "// `allegro_icon` when it opens its window, so it is set before main runs.\n\n"
        "extern \"C\" void* allegro_icon;\n\n"
        "namespace {\n\n"
        "const char* windowIconXpm[] = {\n";
    char line[64];
    std::snprintf(line, sizeof line, "    \"%d %d %zu 2\",\n", image.w, image.h, keys.size() + 1);
    out += line;
    out += "    \"" + transparent + " c None\",\n";
    for (const auto& key : keys) {
        std::snprintf(line, sizeof line, "    \"%s c #%06X\",\n", key.second.c_str(), key.first);
        out += line;
    }
    for (const std::string& row : rows)
        out += "    \"" + row + "\",\n";
    out += "};\n\n"
           "struct WindowIcon {\n"
           "    WindowIcon() { allegro_icon = windowIconXpm; }\n"
           "} windowIcon;\n\n"
           "}  // namespace\n";
    writeFile(path, out);
}
