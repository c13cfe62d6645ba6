#pragma once

#include <string>

enum class XdgBase { Data, Cache };

// The user's base directory of that kind: $XDG_DATA_HOME or $XDG_CACHE_HOME when set to an
// absolute path, else ~/.local/share or ~/.cache (the home from $HOME, else the password
// database); empty when there is no home either.
std::string xdgBaseDirectory(XdgBase base);

// Creates the directory and any missing parents with mode 0700; false with a message.
bool makeDirectories(const std::string& directory, std::string& error);
