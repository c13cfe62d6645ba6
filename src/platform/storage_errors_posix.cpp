/*
 * Sorts errno values into lack of room and everything else.
 */
#include "platform/storage_errors.h"

#include <cerrno>

bool isOutOfSpace(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}
