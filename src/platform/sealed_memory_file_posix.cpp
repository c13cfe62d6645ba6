#include "platform/sealed_memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

SealedMemoryFile::SealedMemoryFile(const void* data, std::size_t size)
{
    fd = memfd_create("tarvelin-checked", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    bool written = true;
    while (done < size && written) {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            done += static_cast<std::size_t>(put);
    }
    if (!written ||
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        close(fd);
        fd = -1;
        return;
    }
    name = "/proc/self/fd/" + std::to_string(fd);
}

SealedMemoryFile::~SealedMemoryFile()
{
    if (fd >= 0)
        close(fd);
}
