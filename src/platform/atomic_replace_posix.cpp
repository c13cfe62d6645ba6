#include "platform/atomic_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/process_control.h"

namespace {

// Enough for any honest chain; more is taken for a loop.
const int MAX_LINK_HOPS = 40;

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string failure(const std::string& what, int code)
{
    return what + ": " + std::strerror(code);
}

// A size limit kills the process with SIGXFSZ at the write that crosses it, which would
// end the game inside its save; ignored, the write fails with EFBIG and is reported.
class SizeSignalIgnored {
public:
    SizeSignalIgnored() { ignoreFileSizeSignal(true); }
    ~SizeSignalIgnored() { ignoreFileSizeSignal(false); }
    SizeSignalIgnored(const SizeSignalIgnored&) = delete;
    SizeSignalIgnored& operator=(const SizeSignalIgnored&) = delete;
};

std::string temporaryPrefix(const std::string& base)
{
    return "." + base + ".tmp-";
}

// A name in the directory that nothing else uses, for the moment before the rename.
std::string temporaryName(const std::string& dir, const std::string& base)
{
    static std::atomic<unsigned> counter{0};
    return dir + "/" + temporaryPrefix(base) + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
}

// A process killed between naming its file and the rename leaves the file behind; the
// next save removes those of processes that are gone.
void removeLeftovers(const std::string& dir, const std::string& base)
{
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return;
    const std::string prefix = temporaryPrefix(base);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const long owner = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (owner != getpid() && processIsGone(owner)) {
            std::string path = dir;
            path += '/';
            path += name;
            unlink(path.c_str());
        }
    }
    closedir(listing);
}

bool writeAll(int fd, const std::string& bytes, int& code)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            code = put < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Gives the unnamed file a name, retrying when another process took the one chosen.
bool nameUnnamed(int fd, const std::string& dir, const std::string& base, std::string& name,
                 int& code)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(dir, base);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    code = errno;
    name.clear();
    return false;
}

int openNamed(const std::string& dir, const std::string& base, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(dir, base);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::string finalTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0)
            return current;
        const std::string link(target, static_cast<std::size_t>(length));
        if (link[0] == '/') {
            current = link;
        } else {
            std::string joined = directoryOf(current);
            joined += '/';
            joined += link;
            current = joined;
        }
    }
    return current;
}

Status replaceFile(const std::string& path, const std::string& bytes, LinkAtPath links)
{
    struct stat old;
    bool exists = lstat(path.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        if (links == LinkAtPath::Refuse) {
            return Failure{path + ": a loop of symbolic links"};
        }
        exists = false;  // the new file takes the link's place with permissions of its own
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return Failure{path + ": not a regular file, so it is kept as it is"};
    }
    // The rename needs only the directory, so without this a file the player made
    // read-only would be replaced all the same; root passes access(), not the mode.
    if (exists && ((old.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0)) {
        return Failure{path + ": read-only, so it is kept as it is"};
    }
    const std::string dir = directoryOf(path);
    const std::string base = baseOf(path);
    SizeSignalIgnored sizeSignal;
    removeLeftovers(dir, base);

    // Unnamed while it is written, so a kill at any moment of the write leaves nothing.
    std::string name;
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = openNamed(dir, base, name);
    if (fd < 0) {
        return Failure{failure("creating the new " + path, errno)};
    }
    auto giveUp = [&](const std::string& what, int code) {
        close(fd);
        if (!name.empty())
            unlink(name.c_str());
        return Status(Failure{failure(what, code)});
    };

    int code = 0;
    if (exists && fchmod(fd, old.st_mode & 07777) != 0)
        return giveUp("keeping the permissions of " + path, errno);
    if (!writeAll(fd, bytes, code))
        return giveUp("writing " + path, code);
    if (fsync(fd) != 0)
        return giveUp("syncing " + path, errno);
    if (unnamed && !nameUnnamed(fd, dir, base, name, code))
        return giveUp("naming the new " + path, code);
    if (close(fd) != 0) {
        code = errno;
        unlink(name.c_str());
        return Failure{failure("closing the new " + path, code)};
    }
    if (rename(name.c_str(), path.c_str()) != 0) {
        code = errno;
        unlink(name.c_str());
        return Failure{failure("putting the new " + path + " in place", code)};
    }

    // The rename lasts through a crash only once the directory is synced. It is done
    // by now, so a failure here is only worth a word.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Status done;
    if (dirFd < 0 || fsync(dirFd) != 0)
        done = Status::doneWithNote(failure("syncing " + dir, errno));
    if (dirFd >= 0)
        close(dirFd);
    return done;
}
