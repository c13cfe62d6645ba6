/*
 * Feeds Allegro's packfile calls from a byte array through a table of callbacks. Each callback
 * receives the MemoryPackfile as its user pointer and shares its position, which stays between 0
 * and size.
 */
#include "loading/memory_packfile.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

namespace {

MemoryPackfile& reader(void* user)
{
    return *static_cast<MemoryPackfile*>(user);
}

int memClose(void*)
{
    return 0;
}

int memGetc(void* user)
{
    MemoryPackfile& m = reader(user);
    return m.pos < m.size ? m.data[m.pos++] : EOF;
}

int memUngetc(int c, void* user)
{
    MemoryPackfile& m = reader(user);
    if (m.pos == 0)
        return EOF;
    // Only the position moves back; the bytes are never written, so c must be the byte last read.
    --m.pos;
    return c;
}

long memFread(void* p, long n, void* user)
{
    MemoryPackfile& m = reader(user);
    // With 10 bytes left, a request for 16 gives 10; a negative request gives 0.
    const long count = std::max(0L, std::min(n, m.size - m.pos));
    if (count > 0)
        std::memcpy(p, m.data + m.pos, static_cast<std::size_t>(count));
    m.pos += count;
    return count;
}

int memPutc(int, void*)
{
    return EOF;
}

long memFwrite(AL_CONST void*, long, void*)
{
    return 0;
}

int memFseek(void* user, int offset)
{
    MemoryPackfile& m = reader(user);
    // Comparing with the remaining length avoids overflow in pos + offset. Seeking exactly to the
    // end is allowed.
    if (offset < 0 || offset > m.size - m.pos)
        return -1;
    m.pos += offset;
    return 0;
}

int memFeof(void* user)
{
    MemoryPackfile& m = reader(user);
    return m.pos >= m.size;
}

int memFerror(void*)
{
    return 0;
}

PACKFILE_VTABLE memoryVtable = {memClose,  memGetc,  memUngetc, memFread, memPutc,
                                memFwrite, memFseek, memFeof,   memFerror};

}  // namespace

MemoryPackfile::MemoryPackfile(const unsigned char* bytes, std::size_t length)
    : data(bytes),
      size(static_cast<long>(length))
{
    file = pack_fopen_vtable(&memoryVtable, this);
}

MemoryPackfile::~MemoryPackfile()
{
    if (file)
        pack_fclose(file);
}
