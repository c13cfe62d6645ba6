#pragma once

#include <string>

#include "result/status.h"

enum class XdgBase { Config, Data, Cache };

// The user's base directory of that kind: $XDG_CONFIG_HOME, $XDG_DATA_HOME or
// $XDG_CACHE_HOME when set to an absolute path, else ~/.config, ~/.local/share or ~/.cache
// (the home from $HOME when that is absolute, else the password database); empty when there
// is no home either.
std::string xdgBaseDirectory(XdgBase base);

// The game's own directory of that kind, where it keeps its settings, history or cache:
// "tarvelin" in the base directory above; on Windows "Tarvelin" in the user's roaming
// (Config, Data) or local (Cache) application data folder. Empty when there is none.
std::string gameDirectory(XdgBase base);

// The working directory; empty when it cannot be named.
std::string currentDirectory();
// Fails with a message when the working directory cannot be changed to it.
Status changeDirectory(const std::string& directory);

// Creates the directory and any missing parents, for the user alone.
Status makeDirectories(const std::string& directory);
