#include "datafile_packer.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tool_runner.h"

DatafilePacker::DatafilePacker(std::string datTool, std::string workDir)
    : dat(std::move(datTool)),
      work(std::move(workDir))
{
}

void DatafilePacker::run(const std::vector<std::string>& args) const
{
    runTool(args, work);
}

// The tool writes each palette entry's fourth, unused byte from memory it never set, so two
// runs would give different files. Zeroing those bytes keeps the build reproducible.
void DatafilePacker::clearPalettePadding(const std::string& target) const
{
    std::vector<char> bytes;
    {
        std::ifstream in(target, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t at = 0;
    auto word = [&bytes, &at, &target]() {
        if (at + 4 > bytes.size())
            throw std::runtime_error(target + " ends early");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at++]);
        return v;
    };
    // Uncompressed datafile: pack magic, datafile magic, object count, then the objects,
    // each after its properties; all numbers big-endian.
    if (word() != F_NOPACK_MAGIC || word() != DAT_MAGIC)
        throw std::runtime_error(target + " is not an uncompressed datafile");
    const std::uint32_t count = word();
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t type = word();
        while (type == static_cast<std::uint32_t>(DAT_PROPERTY)) {
            word();
            at += word();
            type = word();
        }
        const std::uint32_t stored = word();
        word();
        if (at + stored > bytes.size())
            throw std::runtime_error(target + " ends early");
        if (type == static_cast<std::uint32_t>(DAT_PALETTE))
            for (std::uint32_t i = 3; i < stored; i += 4)
                bytes[at + i] = 0;
        at += stored;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + target);
}

void DatafilePacker::pack(const std::string& target, const std::vector<Entry>& entries,
                          const std::vector<int>& expectedTypes) const
{
    std::remove(target.c_str());
    for (const Entry& e : entries)
        // -s1 leaves out the grabber's own records (and with them an extra object).
        run({dat, "-s1", "-c0", target, "-a", "-t", e.type, e.file});
    clearPalettePadding(target);

    DATAFILE* data = load_datafile(target.c_str());
    if (!data)
        throw std::runtime_error("cannot read back " + target);
    bool ok = true;
    size_t k = 0;
    for (; k < expectedTypes.size() && ok; ++k)
        ok = data[k].type != DAT_END && data[k].type == expectedTypes[k];
    ok = ok && data[k].type == DAT_END;
    unload_datafile(data);
    if (!ok)
        throw std::runtime_error(target + " does not hold its objects in the expected order");
}
