#include "platform/sealed_memory_file.h"

#include <windows.h>

#include <atomic>

#include "platform/wide_text.h"

// Windows has no sealed memory file; the nearest is a temporary file held open with no
// sharing of writes or deletion: while it is held, no process, the game's own loaders
// included, can change, replace or remove it, and any may read it by its name.
Result<std::unique_ptr<SealedMemoryFile>> SealedMemoryFile::make(const void* data,
                                                                  std::size_t size)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return Failure{"no folder for temporary files to hold the checked bytes"};
    static std::atomic<unsigned> counter{0};
    const std::string path = utf8Text(folder) + "tarvelin-checked-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(counter++) + ".dat";
    const HANDLE file =
        CreateFileW(wideText(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failure{"no temporary file for the checked bytes: " + path};
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    bool written = true;
    while (done < size && written) {
        const std::size_t left = size - done;
        DWORD put = 0;
        written = WriteFile(file, bytes + done, left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left),
                            &put, nullptr) &&
                  put > 0;
        done += put;
    }
    if (!written) {
        CloseHandle(file);
        DeleteFileW(wideText(path).c_str());
        return Failure{"the checked bytes did not fit in " + path};
    }
    std::unique_ptr<SealedMemoryFile> sealed(new SealedMemoryFile());
    sealed->fd = 0;
    sealed->handle = file;
    sealed->name = path;
    return sealed;
}

SealedMemoryFile::~SealedMemoryFile()
{
    if (!handle)
        return;
    CloseHandle(handle);
    DeleteFileW(wideText(name).c_str());
}
