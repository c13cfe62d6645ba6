/*
 * Reads a bounded regular file into a string, or tells what kind of thing a name leads to. Reading
 * opens first and then checks the open descriptor, so the file that was checked is the one read,
 * even if the name is replaced meanwhile.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

ReadStatus readRegularFile(const char* fileName, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    if (!fileName)
        return ReadStatus::Missing;
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<unsigned long long>(info.st_size) > maxBytes) {
        close(fd);
        return ReadStatus::Unreadable;
    }
    // One byte more than fstat gave tells a file that grew since from one that did not.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    bool failed = false;
    for (;;) {
        // A full buffer means the file may go on. With 10 bytes reported and a limit of 16, the
        // buffer goes from 11 to 17; filling all 17 proves the file is over the limit.
        if (done == bytes.size()) {
            if (done > maxBytes)
                break;
            bytes.resize(std::min(maxBytes + 1, done * 2 + 1));
        }
        const ssize_t got = read(fd, &bytes[done], bytes.size() - done);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    if (failed || done > maxBytes) {
        bytes.clear();
        return ReadStatus::Unreadable;
    }
    // Cuts off the spare room, which also fits a file that shrank.
    bytes.resize(done);
    return ReadStatus::Read;
}

FileKind fileKindOf(const char* fileName)
{
    struct stat info;
    if (stat(fileName, &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}
