#pragma once

#include <string>

#include "result/failure.h"

// How an operation of the game's own code that gives nothing back ended: done, or failed
// with a one-line message fit to show the player. A done operation may still carry a note,
// when the work stands but something after it did not (a file saved whose folder could not
// be synced): worth a word, not a failure.
class [[nodiscard]] Status {
public:
    Status() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a Failure is returned as a Status.
    Status(Failure failure);
    static Status doneWithNote(std::string note);

    bool ok() const { return !failed; }
    // The failure's message, or a done operation's note; empty when there is nothing to say.
    const std::string& error() const { return message; }

private:
    bool failed = false;
    std::string message;
};
