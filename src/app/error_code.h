#pragma once

enum {
    ERR_NONE = 0,
    ERR_ALLEGRO = 1,
    ERR_KEYBOARD = 2,
    ERR_MOUSE = 3,
    ERR_TIMER = 4,
    ERR_GFX = 5,
    ERR_SOUND = 6,
    ERR_MEMORY = 7,
};

extern const char* const errorMessages[8];

// The result of start-up: 0 for success, or the first step that failed.
class ErrorCode {
public:
    ErrorCode(int code = ERR_NONE) : code(code) {}

    const char* message() const;
    bool isError() const { return code != ERR_NONE; }
    int value() const { return code; }

private:
    int code;
};
