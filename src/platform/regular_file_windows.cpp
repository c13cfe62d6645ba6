/*
 * Reads a bounded regular file through a handle, or judges a name by its attributes alone. Reading
 * checks type and size on the open handle, then reads until the end of the file and not merely to
 * the reported size, since others may write meanwhile. The handle is closed before the outcome is
 * decided, and a failed or oversized read leaves `bytes` empty.
 */
#include "platform/regular_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/wide_text.h"

ReadStatus readRegularFile(const char* fileName, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    if (!fileName)
        return ReadStatus::Missing;
    // Others may go on writing or replacing it; a directory does not open without the
    // backup flag, and a pipe or device is told apart by its type below.
    const HANDLE file = CreateFileW(wideText(fileName).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                            : ReadStatus::Unreadable;
    }
    LARGE_INTEGER size;
    // The type is tested first, because a size has no meaning for a pipe or a console.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        CloseHandle(file);
        return ReadStatus::Unreadable;
    }
    // One byte more than the size tells a file that grew since from one that did not.
    bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
    std::size_t done = 0;
    bool failed = false;
    for (;;) {
        // The buffer may grow to one byte past the limit and no further: with a limit of 16, a
        // 10-byte file starts with 11, then gets 17, and 17 bytes read mean too large.
        if (done == bytes.size()) {
            if (done > maxBytes)
                break;
            bytes.resize(std::min(maxBytes + 1, done * 2 + 1));
        }
        DWORD got = 0;
        // ReadFile counts in 32 bits, so a request is capped at 1 GiB and the loop fetches the
        // rest.
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file, &bytes[done], ask, &got, nullptr)) {
            failed = true;
            break;
        }
        // Success with no bytes is how a disk file reports its end.
        if (got == 0)
            break;
        done += got;
    }
    CloseHandle(file);
    if (failed || done > maxBytes) {
        bytes.clear();
        return ReadStatus::Unreadable;
    }
    bytes.resize(done);
    return ReadStatus::Read;
}

FileKind fileKindOf(const char* fileName)
{
    const DWORD attributes = GetFileAttributesW(wideText(fileName).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? FileKind::Missing
                                                                           : FileKind::Other;
    }
    // Having attributes only shows that the name exists; a directory or device is still not a file
    // to read.
    return attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? FileKind::Other
                                                                          : FileKind::Regular;
}
