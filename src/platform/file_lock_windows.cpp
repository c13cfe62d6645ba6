#include "platform/file_lock.h"

#include <windows.h>

#include "platform/wide_text.h"

FileLock::~FileLock()
{
    release();
}

FileLock::Outcome FileLock::tryLock(const std::string& path)
{
    release();
    // Opened for no one else to share: a second open fails until this handle is closed,
    // which Windows does at the latest when the process ends.
    const HANDLE file = CreateFileW(wideText(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Outcome::HeldElsewhere
                                                         : Outcome::Unavailable;
    handle = reinterpret_cast<std::intptr_t>(file);
    return Outcome::Taken;
}

void FileLock::release()
{
    if (handle == NONE)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    handle = NONE;
}
