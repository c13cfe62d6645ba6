/*
 * Finds the per-user folders, reads and changes the working directory, and makes a directory
 * together with its missing parents. Text is wide only at the system calls and is converted on the
 * way in and out. The queries return an empty string on failure, while the functions that change
 * something return a Status whose Failure names the path.
 */
#include "platform/directories.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/wide_text.h"

namespace {

std::string knownFolder(XdgBase base)
{
    PWSTR path = nullptr;
    const KNOWNFOLDERID& id =
        base == XdgBase::Cache ? FOLDERID_LocalAppData : FOLDERID_RoamingAppData;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        folder = utf8Text(path);
    // The shell allocates the text and the caller frees it, whether or not the call succeeded;
    // null is accepted.
    CoTaskMemFree(path);
    return folder;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

}  // namespace

std::string xdgBaseDirectory(XdgBase base)
{
    return knownFolder(base);
}

std::string gameDirectory(XdgBase base)
{
    const std::string folder = knownFolder(base);
    return folder.empty() ? folder : folder + "\\Tarvelin";
}

std::string currentDirectory()
{
    // Without a buffer the call returns the size including the terminating null, and with one the
    // length without it: 9, then 8 for "C:\Games". If the directory grew longer in between,
    // `written` is not below `length` and the result is empty.
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return std::string();
    std::wstring directory(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, &directory[0]);
    directory.resize(written < length ? written : 0);
    return utf8Text(directory);
}

Status changeDirectory(const std::string& directory)
{
    if (SetCurrentDirectoryW(wideText(directory).c_str()))
        return {};
    return Failure{directory + ": cannot be entered (error " + std::to_string(GetLastError()) +
                   ")"};
}

Status makeDirectories(const std::string& directory)
{
    // Past the drive ("C:\") or the server and share ("\\server\share\"), which are no
    // directories to make.
    std::size_t start = 0;
    if (directory.size() >= 2 && isSeparator(directory[0]) && isSeparator(directory[1])) {
        start = directory.find_first_of("/\\", 2);
        start = start == std::string::npos ? directory.size()
                                           : directory.find_first_of("/\\", start + 1);
    } else if (directory.size() >= 2 && directory[1] == ':') {
        start = 2;
    }
    // Makes each parent before its child: "C:\a\b" gives "C:\a", then the whole path once no
    // separator is left.
    for (std::size_t end = start; end != std::string::npos && end < directory.size();) {
        end = directory.find_first_of("/\\", end + 1);
        const std::string part = directory.substr(0, end);
        if (!CreateDirectoryW(wideText(part).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            return Failure{part + ": cannot be made (error " +
                           std::to_string(GetLastError()) + ")"};
        }
    }
    // A plain file of the same name also reports ERROR_ALREADY_EXISTS, so the end result is
    // checked here.
    const DWORD attributes = GetFileAttributesW(wideText(directory).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Failure{directory + ": not a directory"};
    }
    return {};
}
