/*
 * Splits the wide command line and converts each argument, falling back to main's own if the split
 * fails.
 */
#include "platform/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/wide_text.h"

std::vector<std::string> programArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8Text(wide[i]));
    // The array and its strings are one block, freed once.
    LocalFree(wide);
    return arguments;
}
