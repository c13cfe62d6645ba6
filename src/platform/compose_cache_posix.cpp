/*
 * Points XCOMPOSECACHE at a folder in the game's cache directory, leaving the environment alone if
 * the variable is already set, even to nothing, or no folder can be had.
 */
#include "platform/compose_cache.h"

#include <stdlib.h>

#include <string>

#include "platform/directories.h"

void keepComposeCache()
{
    if (getenv("XCOMPOSECACHE"))
        return;
    const std::string cache = gameDirectory(XdgBase::Cache);
    if (cache.empty())
        return;
    const std::string folder = cache + "/compose";
    // libX11 writes into the folder but makes none.
    if (makeDirectories(folder).ok())
        setenv("XCOMPOSECACHE", folder.c_str(), 0);
}
