/*
 * Writes the bytes to an anonymous memory file, seals it and names it by its descriptor. The order
 * matters: sealing must follow the last write, and the name is set only once the seals hold. The
 * object owns the descriptor, so the path works only while it lives.
 */
#include "platform/sealed_memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Result<std::unique_ptr<SealedMemoryFile>> SealedMemoryFile::make(const void* data,
                                                                  std::size_t size)
{
    // Closed by its destructor whatever step fails.
    std::unique_ptr<SealedMemoryFile> file(new SealedMemoryFile());
    file->fd = memfd_create("tarvelin-checked", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file->fd < 0)
        return Failure{std::string("no file in memory for the checked bytes: ") +
                       std::strerror(errno)};
    const int fd = file->fd;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    bool written = true;
    // A write may take only part of the bytes, so the rest is offered again from `done`. With size
    // zero nothing is written and an empty file is sealed.
    while (done < size && written) {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            done += static_cast<std::size_t>(put);
    }
    if (!written)
        return Failure{std::string("the checked bytes did not fit in memory: ") +
                       std::strerror(errno)};
    // F_SEAL_SEAL fixes the set of seals itself, so none can be added later.
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return Failure{std::string("the checked bytes could not be sealed: ") +
                       std::strerror(errno)};
    file->name = "/proc/self/fd/" + std::to_string(fd);
    return file;
}

SealedMemoryFile::~SealedMemoryFile()
{
    if (fd >= 0)
        close(fd);
}
