// Generates every picture, font and sound the game loads, into one directory.
// Usage: tarvelin_assetgen --out DIR --work DIR --fonts DIR --dat PATH --espeak PATH
//                          [--icons DIR]
// The icons (PNGs, an SVG and the window icon's source) are not game assets: they go
// into a directory of their own, apart from the files the game reads.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "caller/call_words.h"
#include "datafile_packer.h"
#include "font_builder.h"
#include "icon_painter.h"
#include "paint_kit.h"
#include "scene/holder_layout.h"
#include "score_painter.h"
#include "sound_synth.h"
#include "speech_pieces.h"
#include "sprite_painter.h"
#include "text_rasterizer.h"

namespace {

// The default mode: the pictures are made for the strip right of a 480-pixel board.
const int screenW = 640;
const int screenH = 480;
const int strip = screenW - screenH;

void save(BITMAP* bmp, const std::string& path)
{
    saveTga(bmp, path);
    destroy_bitmap(bmp);
}

// The pad is the board's own painting with the default rims, made small, so that a point
// on the pad and the point it aims at on the board lie in the same ring and sector.
void makePad(const std::string& out)
{
    Board board(strip);
    saveTga(board.bitmap.get(), out + "/pad.tga");
}

void makeSprites(const std::string& out, TextRasterizer& sans)
{
    save(paintDart(), out + "/dart.tga");
    save(paintCursor(), out + "/cursor.tga");
    save(paintMark(), out + "/mark.tga");
    int wells[HOLDER_DARTS] = {};
    for (int i = 0; i < HOLDER_DARTS; ++i)
        wells[i] = dartRestX(strip, i);
    const int holderHeight = holderAboveBottom(strip);
    save(paintHolder(strip, holderHeight, wells, holderHeight - dartRestAboveBottom(strip), sans),
         out + "/holder.tga");
}

void makeScoreBoard(const std::string& out, TextRasterizer& sans, TextRasterizer& condensed,
                    TextRasterizer& mono)
{
    ScorePainter painter(strip, 120, sans, condensed, mono);
    save(painter.board(false), out + "/score1.tga");
    save(painter.board(true), out + "/score2.tga");
    save(painter.digits(), out + "/numbers.tga");
}

void makeFonts(const std::string& out, const std::string& work, const DatafilePacker& packer,
               TextRasterizer& sans)
{
    FontBuilder builder;
    const Colour rim{14, 10, 24};
    // Menu lines and notices: white cooling to pale blue.
    BITMAP* small = builder.grid(sans, 16, Colour{255, 255, 255}, Colour{176, 204, 240}, rim);
    // Headlines: warm gold.
    BITMAP* big = builder.grid(sans, 22, Colour{255, 240, 150}, Colour{236, 138, 20}, rim);
    BITMAP* swatch = builder.paletteSwatch();
    // The object names come from these file names, and their order is the game's order.
    const bool written =
        save_bitmap((work + "/a_small.pcx").c_str(), small, builder.palette()) == 0 &&
        save_bitmap((work + "/b_big.pcx").c_str(), big, builder.palette()) == 0 &&
        save_bitmap((work + "/c_palette.pcx").c_str(), swatch, builder.palette()) == 0;
    destroy_bitmap(small);
    destroy_bitmap(big);
    destroy_bitmap(swatch);
    if (!written)
        throw std::runtime_error("cannot write the font grids");
    packer.pack(out + "/font.dat",
                {{"FONT", "a_small.pcx"}, {"FONT", "b_big.pcx"}, {"PAL", "c_palette.pcx"}},
                {DAT_FONT, DAT_FONT, DAT_PALETTE});
}

void makeSounds(const std::string& out, const std::string& work, const DatafilePacker& packer)
{
    // Numbered in the order of the game's sample ids.
    const std::pair<const char*, std::vector<float> (*)()> sounds[] = {
        {"s0_outer_bull.wav", soundSynth::outerBull},
        {"s1_bull.wav", soundSynth::bull},
        {"s2_bust.wav", soundSynth::bust},
        {"s3_double.wav", soundSynth::doubleRing},
        {"s4_thud.wav", soundSynth::thud},
        {"s5_triple.wav", soundSynth::tripleRing},
        {"s6_win.wav", soundSynth::win},
    };
    std::vector<DatafilePacker::Entry> entries;
    for (const auto& s : sounds) {
        soundSynth::writeWav(work + "/" + s.first, s.second());
        entries.push_back({"SAMP", s.first});
    }
    packer.pack(out + "/sounds.dat", entries, std::vector<int>(entries.size(), DAT_SAMPLE));
}

// The caller's pieces, in the order of CallWord: 8 bits at 11025 Hz, which speech needs no
// more than, keeps the file a quarter of what the described sounds' format would make it.
void makeCallerVoice(const std::string& out, const std::string& work,
                     const DatafilePacker& packer, const std::string& espeak)
{
    const SpeechPieces voice(espeak, work);
    std::vector<std::vector<float>> pieces;
    for (int w = 0; w < CALL_WORD_COUNT; ++w)
        pieces.push_back(voice.speak(spokenText(static_cast<CallWord>(w))));
    SpeechPieces::normaliseTogether(pieces);
    std::vector<DatafilePacker::Entry> entries;
    for (int w = 0; w < CALL_WORD_COUNT; ++w) {
        char name[16];
        std::snprintf(name, sizeof name, "w%02d.wav", w);
        soundSynth::writeWav(work + "/" + name, pieces[static_cast<std::size_t>(w)],
                             SpeechPieces::rate, 8);
        entries.push_back({"SAMP", name});
    }
    packer.pack(out + "/caller.dat", entries, std::vector<int>(entries.size(), DAT_SAMPLE));
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        throw std::runtime_error("no working directory");
    return std::string(cwd) + "/" + path;
}

void makeIcons(const std::string& dir)
{
    const IconPainter painter;
    for (int size : {16, 32, 48, 64, 128, 256})
        writePng(painter.paint(size), dir + "/tarvelin-" + std::to_string(size) + ".png");
    // 48 pixels: the size the library's own window icon has.
    writeWindowIconSource(painter.paint(48), dir + "/window_icon.cpp");
    std::FILE* svg = std::fopen((dir + "/tarvelin.svg").c_str(), "w");
    if (!svg)
        throw std::runtime_error("cannot write " + dir + "/tarvelin.svg");
    const std::string text = painter.svg();
    const bool written = std::fwrite(text.data(), 1, text.size(), svg) == text.size();
    if (std::fclose(svg) != 0 || !written)
        throw std::runtime_error("cannot write " + dir + "/tarvelin.svg");
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    for (const char* key : {"--out", "--work", "--fonts", "--dat", "--espeak"}) {
        if (args[key].empty()) {
            std::fprintf(stderr,
                         "usage: %s --out DIR --work DIR --fonts DIR --dat PATH --espeak PATH "
                         "[--icons DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    try {
        const std::string out = absolute(args["--out"]);
        const std::string work = absolute(args["--work"]);
        const std::string fonts = args["--fonts"];
        const std::string icons = args["--icons"].empty() ? "" : absolute(args["--icons"]);
        // The board painter looks for "board.tga" in the working directory; the work
        // directory never has one, so the pad is always the painted board.
        if (chdir(work.c_str()) != 0)
            throw std::runtime_error("cannot enter " + work);
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
            throw std::runtime_error("the library did not start");
        set_color_depth(32);

        TextRasterizer sans(fonts + "/DejaVuSans-Bold.ttf");
        TextRasterizer condensed(fonts + "/DejaVuSansCondensed-Bold.ttf");
        TextRasterizer mono(fonts + "/DejaVuSansMono-Bold.ttf");
        const DatafilePacker packer(args["--dat"], work);

        makePad(out);
        makeSprites(out, sans);
        makeScoreBoard(out, sans, condensed, mono);
        makeFonts(out, work, packer, sans);
        makeSounds(out, work, packer);
        makeCallerVoice(out, work, packer, args["--espeak"]);
        if (!icons.empty())
            makeIcons(icons);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvelin_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
