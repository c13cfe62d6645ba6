#pragma once

#include <string>

// Windows takes names as UTF-16; the game keeps them in UTF-8, as the library does.
std::wstring wideText(const std::string& utf8);
std::string utf8Text(const std::wstring& wide);
