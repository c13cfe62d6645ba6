/*
 * Builds datafile objects in memory and writes them out, so that tests can make their own. A
 * sample's contents start with its bits, frequency and length, high byte first, and the frames
 * follow; writeDatafile puts the magic number and the object count ahead of the objects.
 */
#include "support/datafile_writer.h"

#include <allegro.h>

#include <stdexcept>

namespace {

// Takes the bytes from the highest shift down: 11025 in two bytes is 0x2B, then 0x11.
void putBigEndian(std::string& out, long value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

DatafileObject sampleObject(int length)
{
    std::string contents;
    putBigEndian(contents, 8, 2);      // bits, positive for mono
    putBigEndian(contents, 11025, 2);  // frequency in Hz
    putBigEndian(contents, length, 4);
    // The library's samples are unsigned, so silence is the middle value 0x80, not 0.
    contents.append(static_cast<size_t>(length), static_cast<char>(0x80));
    return DatafileObject{DAT_SAMPLE, contents};
}

DatafileObject filledSampleObject(int length, unsigned char fill, int bits, int frequency)
{
    std::string contents;
    putBigEndian(contents, bits, 2);
    putBigEndian(contents, frequency, 2);
    putBigEndian(contents, length, 4);
    // The length counts frames, not bytes: at 16 bits, 100 frames take 200 bytes.
    contents.append(static_cast<size_t>(length) * static_cast<size_t>(bits / 8),
                    static_cast<char>(fill));
    return DatafileObject{DAT_SAMPLE, contents};
}

DatafileObject rawObject(const std::string& contents)
{
    return DatafileObject{DAT_DATA, contents};
}

void writeDatafile(const std::string& fileName, const std::vector<DatafileObject>& objects)
{
    PACKFILE* f = pack_fopen(fileName.c_str(), F_WRITE_NOPACK);
    if (!f)
        throw std::runtime_error("cannot write " + fileName);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(objects.size()), f);
    for (const DatafileObject& object : objects) {
        const long size = static_cast<long>(object.contents.size());
        pack_mputl(object.type, f);
        pack_mputl(size, f);  // stored size
        pack_mputl(size, f);  // positive: not compressed
        pack_fwrite(object.contents.data(), size, f);
    }
    pack_fclose(f);
}
