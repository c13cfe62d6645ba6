#pragma once

#include <string>

enum class XdgBase { Data, Cache };

// The user's base directory of that kind: $XDG_DATA_HOME or $XDG_CACHE_HOME when set to an
// absolute path, else ~/.local/share or ~/.cache (the home from $HOME, else the password
// database); empty when there is no home either.
std::string xdgBaseDirectory(XdgBase base);

// The game's own directory of that kind, where it keeps its history or its cache:
// "tarvelin" in the base directory above; on Windows "Tarvelin" in the user's roaming
// (Data) or local (Cache) application data folder. Empty when there is none.
std::string gameDirectory(XdgBase base);

// Creates the directory and any missing parents, for the user alone; false with a message.
bool makeDirectories(const std::string& directory, std::string& error);
