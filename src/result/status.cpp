/*
 * Builds a Status with text; `failed` alone tells a failure from a note.
 */
#include "result/status.h"

#include <utility>

Status::Status(Failure failure) : failed(true), message(std::move(failure.message)) {}

Status Status::doneWithNote(std::string note)
{
    Status done;
    done.message = std::move(note);
    return done;
}
