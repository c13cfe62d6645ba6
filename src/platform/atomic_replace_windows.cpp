/*
 * Replaces a file on Windows by filling a temporary file in the same directory and then moving it
 * over the path. replaceFile first refuses what must not be replaced and clears leftovers; the new
 * file is then written, flushed and closed before the swap, so the old one is untouched until that
 * step. The helpers report failure through GetLastError, which has to be read before another
 * system call can overwrite it.
 */
#include "platform/atomic_replace.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "platform/process_control.h"
#include "platform/wide_text.h"

namespace {

// Both separators count, since Windows accepts either and a path may mix them: "a/b\c.txt" gives
// 3.
std::size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = lastSeparator(path);
    // A separator at index 0 is kept, so "/a.txt" gives "/" and not an empty name; "saves\a.txt"
    // gives "saves".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string baseOf(const std::string& path)
{
    const std::size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string failure(const std::string& what, DWORD code)
{
    return what + ": Windows error " + std::to_string(code);
}

std::string temporaryPrefix(const std::string& base)
{
    return "." + base + ".tmp-";
}

// The process id keeps processes apart and the atomic counter keeps calls within one apart: base
// "a.txt" in process 812 gives ".a.txt.tmp-812-0", then "-1". removeLeftovers parses the id
// straight after the prefix, so the two must change together.
std::string temporaryName(const std::string& dir, const std::string& base)
{
    static std::atomic<unsigned> counter{0};
    return dir + "\\" + temporaryPrefix(base) + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter++);
}

// A process killed between making its file and the move leaves the file behind; the next
// save removes those of processes that are gone.
void removeLeftovers(const std::string& dir, const std::string& base)
{
    const std::string prefix = temporaryPrefix(base);
    WIN32_FIND_DATAW found;
    const HANDLE listing = FindFirstFileW(wideText(dir + "\\" + prefix + "*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = utf8Text(found.cFileName);
        // strtol stops at the hyphen before the counter, so "812-0" after the prefix reads as 812.
        // This process's own files are skipped below, as another save may still be using them.
        const long owner = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (owner != static_cast<long>(GetCurrentProcessId()) && processIsGone(owner))
            DeleteFileW(wideText(dir + "\\" + name).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
}

HANDLE createNamed(const std::string& dir, const std::string& base, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(dir, base);
        // CREATE_NEW fails rather than open an existing file, so a name already taken leads to the
        // next counter value; any other error ends the attempts at once. Share mode 0 keeps others
        // out until the handle is closed.
        const HANDLE file = CreateFileW(wideText(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        // WriteFile takes a 32-bit count, so at most 1 GiB is asked for at a time: 2.5 GiB goes
        // out as 1, 1 and 0.5. Empty input skips the loop and leaves an empty file.
        const DWORD ask = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(file, bytes.data() + done, ask, &put, nullptr))
            return false;
        if (put == 0) {
            // A successful call that wrote nothing sets no error of its own; this gives the caller
            // one to report and keeps the loop from spinning.
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += put;
    }
    return true;
}

}  // namespace

// Links on Windows need a privilege to make and are rare in a player's folders; the path
// is taken as it is.
std::string finalTarget(const std::string& path)
{
    return path;
}

Status replaceFile(const std::string& path, const std::string& bytes, LinkAtPath links)
{
    const std::wstring widePath = wideText(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const bool link = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // A directory is refused whatever `links` says, even when it is also a link; a link to a file
    // is refused only under Refuse.
    if (exists && ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) ||
                   (link && links == LinkAtPath::Refuse))) {
        return Failure{path + ": not a regular file"};
    }
    if (exists && !link && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return Failure{path + ": read-only, kept as it is"};
    }
    const std::string dir = directoryOf(path);
    const std::string base = baseOf(path);
    removeLeftovers(dir, base);

    std::string name;
    const HANDLE file = createNamed(dir, base, name);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{failure("creating a file in " + dir, GetLastError())};
    }
    const std::wstring wideName = wideText(name);
    // Call only once the handle is closed: the file was opened without sharing, so DeleteFileW
    // would fail on it while open.
    auto giveUp = [&](const std::string& what, DWORD code) {
        DeleteFileW(wideName.c_str());
        return Status(Failure{failure(what, code)});
    };
    if (!writeAll(file, bytes) || !FlushFileBuffers(file)) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        return giveUp("writing " + path, code);
    }
    if (!CloseHandle(file))
        return giveUp("closing the new " + path, GetLastError());
    // ReplaceFileW keeps the old file's attributes and security; where it cannot be used
    // (no old file, or a file system without it), the move replaces it all the same.
    // A link gives way to the new file by the move; ReplaceFileW would write its target.
    if (exists && !link && ReplaceFileW(widePath.c_str(), wideName.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return {};
    // Write-through makes the call return only after the move has reached the disk.
    if (!MoveFileExW(wideName.c_str(), widePath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return giveUp("putting the new " + path + " in place", GetLastError());
    return {};
}
