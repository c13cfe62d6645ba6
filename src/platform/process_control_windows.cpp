#include "platform/process_control.h"

#include <windows.h>

// Windows has no file size signal: a write past a quota fails as a full disk does.
void ignoreFileSizeSignal(bool) {}

// A windowed program gets no termination signals; closing it goes through the window.
void closeOnTerminationSignals() {}

bool processIsGone(long pid)
{
    if (pid <= 0)
        return false;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
