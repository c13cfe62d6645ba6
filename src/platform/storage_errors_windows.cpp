/*
 * Sorts last-error codes into lack of room and everything else.
 */
#include "platform/storage_errors.h"

#include <windows.h>

bool isOutOfSpace(int systemError)
{
    return systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL ||
           systemError == ERROR_FILE_TOO_LARGE;
}
