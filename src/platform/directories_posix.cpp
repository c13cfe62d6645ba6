/*
 * Finds the user's base directories from the environment or the password database, derives the
 * game's own from them, and creates directories or changes into them. Lookups answer a missing
 * directory with an empty string, which callers must check before appending to it.
 */
#include "platform/directories.h"

#include <errno.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

struct BaseNames {
    const char* variable;
    const char* underHome;
};

BaseNames baseNames(XdgBase base)
{
    switch (base) {
    case XdgBase::Config:
        return {"XDG_CONFIG_HOME", "/.config"};
    case XdgBase::Data:
        return {"XDG_DATA_HOME", "/.local/share"};
    case XdgBase::Cache:
        break;
    }
    return {"XDG_CACHE_HOME", "/.cache"};
}

}  // namespace

std::string xdgBaseDirectory(XdgBase base)
{
    const BaseNames names = baseNames(base);
    const char* given = std::getenv(names.variable);
    // A relative or empty value is passed over as if unset.
    if (given && given[0] == '/')
        return given;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return std::string();
    return std::string(home) + names.underHome;
}

std::string currentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

Status changeDirectory(const std::string& directory)
{
    if (chdir(directory.c_str()) == 0)
        return {};
    return Failure{directory + ": " + std::strerror(errno)};
}

std::string gameDirectory(XdgBase base)
{
    const std::string directory = xdgBaseDirectory(base);
    // Empty stays empty; appending regardless would give "/tarvelin" at the root.
    return directory.empty() ? directory : directory + "/tarvelin";
}

Status makeDirectories(const std::string& directory)
{
    // Creates each parent before its child: "/home/u/.cache" is tried as "/home", "/home/u", then
    // whole, when find returns npos and ends the loop. Starting past index 0 avoids an empty first
    // part.
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = directory.find('/', slash + 1);
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return Failure{part + ": " + std::strerror(errno)};
        }
    }
    struct stat info;
    // EEXIST above is also what a plain file of that name gives, so the end result is checked
    // here; stat follows links, so a link to a directory passes.
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return Failure{directory + ": not a directory"};
    }
    return {};
}
