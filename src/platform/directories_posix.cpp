#include "platform/directories.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

std::string xdgBaseDirectory(XdgBase base)
{
    const char* given = std::getenv(base == XdgBase::Data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME");
    if (given && given[0] == '/')
        return given;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return std::string();
    return std::string(home) + (base == XdgBase::Data ? "/.local/share" : "/.cache");
}

std::string gameDirectory(XdgBase base)
{
    const std::string directory = xdgBaseDirectory(base);
    return directory.empty() ? directory : directory + "/tarvelin";
}

bool makeDirectories(const std::string& directory, std::string& error)
{
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = directory.find('/', slash + 1);
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = directory + ": not a directory";
        return false;
    }
    return true;
}
