#pragma once

#include <string>

#include "online/message.h"

// What the connection reports, in order.
struct LinkEvent {
    enum class Kind {
        Connected,  // the other side (or the relay) is there
        Received,   // a message from it
        Lost,       // it left or went silent; `reason` from its goodbye, when it said one
        Refused,    // its message could not be read (`error` says why): the link is closed
    };
    Kind kind = Kind::Lost;
    Message message;
    std::string error;
    bool saidBye = false;  // Lost: the other side closed, for message.reason; else it went silent
};
