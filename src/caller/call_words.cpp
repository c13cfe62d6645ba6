/*
 * Turns numbers from 1 to 180 into the pieces a call is spoken from, and pieces into their text.
 * addNumber finds pieces by arithmetic on CallWord values, and spokenText uses the same values as
 * indexes, so TEXTS and the enum must keep one order.
 */
#include "caller/call_words.h"

namespace {

const char* const TEXTS[CALL_WORD_COUNT] = {
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
    "nineteen",
    "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
    "twenty,", "thirty,", "forty,", "fifty,", "sixty,", "seventy,", "eighty,", "ninety,",
    "one hundred", "one hundred and,", "one hundred and eighty!",
    "no score", "game shot", "you require,",
};

CallWord wordAt(int index)
{
    return static_cast<CallWord>(index);
}

}  // namespace

const char* spokenText(CallWord word)
{
    return word >= 0 && word < CALL_WORD_COUNT ? TEXTS[word] : "";
}

bool CallWords::operator==(const CallWords& other) const
{
    if (count != other.count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (words[i] != other.words[i])
            return false;
    return true;
}

void addNumber(CallWords& into, int n)
{
    if (n < 1 || n > MOST_CALLED)
        return;
    if (n == MOST_CALLED) {
        into.add(WORD_ONE_EIGHTY);
        return;
    }
    if (n >= 100) {
        into.add(n == 100 ? WORD_ONE_HUNDRED : WORD_ONE_HUNDRED_AND);
        // What is left is said like a number below 100: 177 gives "one hundred and," and goes on
        // with 77.
        n -= 100;
        if (n == 0)
            return;
    }
    if (n < 20) {
        into.add(wordAt(WORD_ONE + n - 1));
        return;
    }
    // For 77 this is 5, which picks "seventy," counting from "twenty,"; units is 7 and adds
    // "seven".
    const int tens = n / 10 - 2;
    const int units = n % 10;
    if (units == 0) {
        into.add(wordAt(WORD_TWENTY + tens));
        return;
    }
    into.add(wordAt(WORD_TWENTY_ON + tens));
    into.add(wordAt(WORD_ONE + units - 1));
}
