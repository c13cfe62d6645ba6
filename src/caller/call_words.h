#pragma once

#include <cstddef>

// The pieces every call is put together from, in the order of their samples in
// "caller.dat". The generator speaks each piece's text; the game joins pieces end to end.
// A piece that leads into another ("twenty,", "you require,") is spoken with the rising
// pitch of a phrase that goes on, so that "twenty, one" sounds like one number.
enum CallWord {
    WORD_ONE = 0,  // one .. nineteen: WORD_ONE + n - 1
    WORD_TWENTY = 19,           // twenty .. ninety, ending a number: WORD_TWENTY + n / 10 - 2
    WORD_TWENTY_ON = 27,        // twenty .. ninety, with a unit to follow
    WORD_ONE_HUNDRED = 35,      // exactly 100
    WORD_ONE_HUNDRED_AND = 36,  // 101 .. 179, before the rest
    WORD_ONE_EIGHTY = 37,       // the maximum, called whole and with feeling
    WORD_NO_SCORE = 38,
    WORD_GAME_SHOT = 39,
    WORD_YOU_REQUIRE = 40,
    CALL_WORD_COUNT = 41,
};

// What the generator has the voice say for the piece.
const char* spokenText(CallWord word);

// The most pieces any call takes: "you require", "one hundred and", "seventy", "one".
const std::size_t MOST_CALL_WORDS = 4;

// Up to MOST_CALL_WORDS pieces, held by value so that a call costs no allocation.
struct CallWords {
    CallWord words[MOST_CALL_WORDS] = {};
    std::size_t count = 0;

    void add(CallWord word)
    {
        if (count < MOST_CALL_WORDS)
            words[count++] = word;
    }
    bool operator==(const CallWords& other) const;
    bool operator!=(const CallWords& other) const { return !(*this == other); }
};

// The highest number a call says: a turn's three trebles.
const int MOST_CALLED = 180;

// The pieces that say n, 1..MOST_CALLED, appended to `into`; nothing for any other n.
void addNumber(CallWords& into, int n);
