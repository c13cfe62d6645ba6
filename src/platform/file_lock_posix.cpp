#include "platform/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::~FileLock()
{
    release();
}

FileLock::Outcome FileLock::tryLock(const std::string& path)
{
    release();
    // flock rather than fcntl's locks: those are the process's, so a second lock taken
    // within one process would be granted, and closing any descriptor of the file drops them.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return Outcome::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    handle = fd;
    return Outcome::Taken;
}

void FileLock::release()
{
    if (handle == NONE)
        return;
    close(static_cast<int>(handle));
    handle = NONE;
}
