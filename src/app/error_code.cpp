#include "app/error_code.h"

const char* const errorMessages[8] = {
    "No error.\n",
    "Error initializing Allegro!\n",
    "Error installing keyboard module!\n",
    "Error installing mouse module!\n",
    "Error installing timer module!\n",
    "Error initializing graphics mode!\n",
    "Error installing sound module!\n",
    "Ran out of memory!!!\n",
};

const char* ErrorCode::message() const
{
    // A code the table lacks must not read past it; no step returns one today.
    if (code < ERR_NONE || code > ERR_MEMORY)
        return "Unknown error!\n";
    return errorMessages[code];
}
