/*
 * Turns names of arbitrary bytes into text for a terminal or the window. next() reads one
 * character at a time and moves the position at least one byte, so the loops built on it end on
 * any input. forTerminal() replaces control characters with escapes and re-encodes the rest, and
 * forWindow() narrows that result to one byte a character. limited() and width() use the same
 * decoder, so they count characters alike.
 */
#include "text/shown_name.h"

#include <cstdio>

namespace {

const char32_t REPLACEMENT = 0xfffd;

// Decodes the character at `at`, moving past it; a byte that does not start a whole,
// shortest-form character gives REPLACEMENT and moves one byte.
char32_t next(const std::string& s, std::size_t& at)
{
    const unsigned char first = static_cast<unsigned char>(s[at]);
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xe0) == 0xc0) {
        length = 2, c = first & 0x1f, least = 0x80;
    } else if ((first & 0xf0) == 0xe0) {
        length = 3, c = first & 0x0f, least = 0x800;
    } else if ((first & 0xf8) == 0xf0) {
        length = 4, c = first & 0x07, least = 0x10000;
    } else {
        ++at;
        return REPLACEMENT;
    }
    // Checked before the loop below reads the following bytes, so a character cut off by the end
    // of the text is not read past it.
    if (at + length > s.size()) {
        ++at;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char more = static_cast<unsigned char>(s[at + i]);
        if ((more & 0xc0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        c = (c << 6) | (more & 0x3f);
    }
    // The lower bound refuses a character spelt in more bytes than it needs: c0 80 decodes to 0,
    // below 0x80. Surrogates and values above 0x10ffff are not valid in UTF-8 either.
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
        ++at;
        return REPLACEMENT;
    }
    at += length;
    return c;
}

// Characters a terminal acts on rather than shows: C0, DEL and C1 controls, the line and
// paragraph separators and the marks that reorder text around them.
bool acted(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x200e && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

void putUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Characters matched by acted() end at 0x2069, so four hex digits are enough and the longest
// escape, six characters, fits the buffer.
std::string escaped(char32_t c)
{
    char text[12];
    if (c <= 0xff)
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::string ShownName::forTerminal(const std::string& name)
{
    std::string out;
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = next(name, at);
        if (acted(c))
            out += escaped(c);
        else
            putUtf8(out, c);
    }
    return out;
}

std::string ShownName::forWindow(const std::string& name)
{
    const std::string safe = forTerminal(name);
    std::string out;
    for (std::size_t at = 0; at < safe.size();) {
        const char32_t c = next(safe, at);
        // REPLACEMENT lies above 0xff, so a bad byte ends up as '?' here.
        out += c <= 0xff ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string ShownName::forWindow(const std::string& name, std::size_t characters)
{
    // One byte a character in the window's text.
    std::string text = forWindow(name);
    // With a limit of 10, a longer text keeps 7 characters and the dots; at 3 or fewer the dots
    // would leave no room for text, so it is only cut.
    if (text.size() > characters)
        text = characters > 3 ? text.substr(0, characters - 3) + "..." : text.substr(0, characters);
    return text;
}

std::string ShownName::limited(const std::string& name, std::size_t characters)
{
    std::size_t at = 0;
    // Only the position matters: the kept bytes are returned unchanged, and a bad byte counts as
    // one character.
    for (std::size_t n = 0; n < characters && at < name.size(); ++n)
        next(name, at);
    return name.substr(0, at);
}

std::size_t ShownName::width(const std::string& utf8)
{
    std::size_t n = 0;
    for (std::size_t at = 0; at < utf8.size(); ++n)
        next(utf8, at);
    return n;
}
