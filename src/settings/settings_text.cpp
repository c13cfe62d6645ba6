/*
 * Sets the game's keys inside the text of a configuration file and checks the result, leaving the
 * parsing to Allegro. The text is masked, cut into lines, and each line is given to the library
 * alone to learn whether it is a header or a key; ownedLines then picks the line that supplies
 * each key. withSettings turns those lines into edits by position and applies them to the unmasked
 * text, so foreign bytes survive. holdsExactly and keepsEveryOtherLine can then judge a result,
 * the first by its values and the second by the lines around them.
 */
#include "settings/settings_text.h"

#include <allegro.h>

#include <cctype>
#include <map>
#include <string>

#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace {

// Other covers blank lines and whatever the library reports as neither section nor entry, but also
// a section name lacking a bracket at either end, so such a line leaves the current section as it
// was.
enum class LineKind { Other, Header, Key };

// One line as the library splits the text: at '\r' or '\n', where a pair of the two
// different ones ends a single line.
struct Line {
    // The three offsets index the masked and the original text alike, because masking swaps bytes
    // one for one.
    std::size_t start = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;  // past the line break; contentEnd when there is none
    LineKind kind = LineKind::Other;
    std::string name;  // a header's bracketed name, or a key's name
};

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool isBlank(const std::string& masked, const Line& line)
{
    for (std::size_t i = line.start; i < line.contentEnd; ++i) {
        if (!std::isspace(static_cast<unsigned char>(masked[i])))
            return false;
    }
    return true;
}

// What the library makes of one line on its own: its parse of a line does not depend
// on the lines around it, so asking it line by line gives exactly its reading.
void classify(const std::string& masked, Line& line)
{
    if (isBlank(masked, line))
        return;
    useSettingsText(masked.substr(line.start, line.contentEnd - line.start));
    const char** names = nullptr;
    // A text of one line yields at most one name, so names[0] is enough. When there is no section,
    // the entry is looked up under a null section, which stands for entries before any header.
    if (list_config_sections(&names) > 0) {
        const std::string name = names[0];
        // Only a name in brackets at both ends changes the section when the library looks up a key.
        if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
            line.kind = LineKind::Header;
            line.name = name;
        }
    } else if (list_config_entries(nullptr, &names) > 0) {
        line.kind = LineKind::Key;
        line.name = names[0];
    }
    // The name has been copied into the line by now, so the library's list can go.
    if (names)
        free_config_entries(&names);
}

std::vector<Line> libraryLines(const std::string& masked)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    // Each pass consumes at least one character, so the loop ends, and a final break adds no empty
    // line. For "a\r\n\nb" the lines span 0 to 3, 3 to 4 (blank) and 4 to 5, the last with end
    // equal to contentEnd.
    while (pos < masked.size()) {
        Line line;
        line.start = pos;
        while (pos < masked.size() && !isBreak(masked[pos]))
            ++pos;
        line.contentEnd = pos;
        if (pos < masked.size()) {
            const char first = masked[pos++];
            if (pos < masked.size() && isBreak(masked[pos]) && masked[pos] != first)
                ++pos;
        }
        line.end = pos;
        classify(masked, line);
        lines.push_back(line);
    }
    return lines;
}

// The library lists section names with their brackets, so comparisons use this form.
std::string bracketed(const char* section)
{
    return std::string("[") + section + "]";
}

// For each key, the line the library reads it from, or -1.
std::vector<int> ownedLines(const std::vector<Line>& lines)
{
    std::vector<int> lineOf(static_cast<std::size_t>(SETTINGS_KEY_COUNT), -1);
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Header)
            section = lines[i].name;
        if (lines[i].kind != LineKind::Key)
            continue;
        for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
            // The check for a negative entry lets the first matching line win; a later duplicate
            // stays unowned and is treated as a foreign line. Before the first header the section
            // is empty and matches no key.
            if (lineOf[k] < 0 && sameName(section, bracketed(SETTINGS_KEYS[k].section)) &&
                sameName(lines[i].name, SETTINGS_KEYS[k].name)) {
                lineOf[k] = static_cast<int>(i);
                break;
            }
        }
    }
    return lineOf;
}

std::string keyLine(int k, const Settings& values)
{
    // The field accessor takes a non-const reference, hence the copy.
    Settings copy = values;
    return std::string(SETTINGS_KEYS[k].name) + " = " +
           std::to_string(SETTINGS_KEYS[k].field(copy));
}

// A line break that does not pair up with the '\r' that may follow it.
std::string breakBefore(const std::string& text, std::size_t at)
{
    return at < text.size() && text[at] == '\r' ? "\r\n" : "\n";
}

// Goes by names alone, so a repeated game key counts as the game's here, whereas foreignLines
// keeps the repeat as foreign.
bool ownsKey(const std::string& section, const std::string& name)
{
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (sameName(section, bracketed(SETTINGS_KEYS[k].section)) &&
            sameName(name, SETTINGS_KEYS[k].name))
            return true;
    }
    return false;
}

}  // namespace

std::string maskedForLibrary(const std::string& text)
{
    std::string masked = text;
    for (char& c : masked) {
        if (static_cast<unsigned char>(c) > 127)
            c = '^';
    }
    return masked;
}

void useSettingsText(const std::string& text)
{
    set_config_data(text.data(), static_cast<int>(text.size()));
}

std::string withSettings(const std::string& text, const Settings& values)
{
    const std::string masked = maskedForLibrary(text);
    const std::vector<Line> lines = libraryLines(masked);
    const std::vector<int> lineOf = ownedLines(lines);

    // Edits by position in `text`: what replaces [from, to).
    std::map<std::size_t, std::pair<std::size_t, std::string>> edits;
    std::string appended;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (lineOf[k] < 0)
            continue;
        const Line& line = lines[lineOf[k]];
        std::string replacement = keyLine(k, values);
        // The range stops at contentEnd, so the rewritten line keeps its own break. Anything after
        // the value on that line is replaced too.
        edits[line.start] = {line.contentEnd, replacement};
    }

    for (int first = 0; first < SETTINGS_KEY_COUNT;) {
        const std::string section = SETTINGS_KEYS[first].section;
        int next = first;
        std::string missing;
        // Gathers the missing keys of one section in table order; it relies on the rows of a
        // section being neighbours.
        while (next < SETTINGS_KEY_COUNT && section == SETTINGS_KEYS[next].section) {
            if (lineOf[next] < 0)
                missing += keyLine(next, values) + "\n";
            ++next;
        }
        first = next;
        if (missing.empty())
            continue;

        int header = -1;
        for (std::size_t i = 0; i < lines.size() && header < 0; ++i) {
            if (lines[i].kind == LineKind::Header &&
                sameName(lines[i].name, bracketed(section.c_str())))
                header = static_cast<int>(i);
        }
        if (header < 0) {
            const bool anything = !text.empty() || !appended.empty();
            // The leading "\n" puts a blank line before the new section, except when the file
            // would otherwise be empty.
            appended += (anything ? "\n" : "") + bracketed(section.c_str()) + "\n" + missing;
            continue;
        }
        std::size_t after = static_cast<std::size_t>(header);
        // Stops at the last line of the block that is not blank, so new keys go before the empty
        // lines that separate it from the next header.
        for (std::size_t i = after + 1; i < lines.size() && lines[i].kind != LineKind::Header;
             ++i) {
            if (!isBlank(masked, lines[i]))
                after = i;
        }
        const Line& line = lines[after];
        const std::size_t at = line.end;
        // The last line of the text may lack a break; without this one the first new key would be
        // glued to it. In "[GAME]\ndifficulty = 1" the insertion is at 21 and starts with "\n".
        if (line.end == line.contentEnd)
            missing.insert(0, 1, '\n');
        // Swaps the final "\n" for a break that suits what follows: before a '\r' a lone "\n"
        // would pair with it and swallow a line.
        missing.pop_back();
        missing += breakBefore(text, at);
        std::string& inserted = edits[at].second;
        // A fresh map entry ends at 0; moving its end up to its own position makes it an insertion
        // that replaces nothing.
        if (edits[at].first < at)
            edits[at].first = at;
        inserted.insert(0, missing);
    }

    std::string out;
    std::size_t pos = 0;
    // The map yields edits in ascending position, so copying the untouched stretch before each one
    // and skipping the replaced range rebuilds the text in a single pass.
    for (const auto& edit : edits) {
        out.append(text, pos, edit.first - pos);
        out += edit.second.second;
        pos = edit.second.first;
    }
    out.append(text, pos, std::string::npos);
    if (!appended.empty()) {
        if (!out.empty() && !isBreak(out.back()))
            out += "\n";
        out += appended;
    }
    return out;
}

bool holdsExactly(const std::string& text, const Settings& values)
{
    useSettingsText(maskedForLibrary(text));
    Settings copy = values;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        // The null default tells a missing key from a present one. Comparing text rather than
        // numbers means "0501" does not pass for 501.
        const char* read =
            get_config_string(SETTINGS_KEYS[k].section, SETTINGS_KEYS[k].name, nullptr);
        if (!read || std::to_string(SETTINGS_KEYS[k].field(copy)) != read)
            return false;
    }
    return true;
}

std::vector<std::string> foreignEntries(const std::string& text)
{
    useSettingsText(maskedForLibrary(text));
    std::vector<std::string> entries;
    const char** sections = nullptr;
    const char** keys = nullptr;
    // The keys list is handed back to the library on each call, which resizes it, so it is freed
    // once at the end. Entries outside a section are recorded under an empty section name.
    auto collect = [&](const char* section) {
        const int count = list_config_entries(section, &keys);
        for (int i = 0; i < count; ++i) {
            if (section && ownsKey(section, keys[i]))
                continue;
            entries.push_back(section ? section : "");
            entries.push_back(keys[i]);
            entries.push_back(get_config_string(section, keys[i], ""));
        }
    };
    collect(nullptr);
    const int sectionCount = list_config_sections(&sections);
    for (int s = 0; s < sectionCount; ++s)
        collect(sections[s]);
    if (sections)
        free_config_entries(&sections);
    if (keys)
        free_config_entries(&keys);
    return entries;
}

std::vector<std::string> foreignLines(const std::string& text)
{
    const std::string masked = maskedForLibrary(text);
    const std::vector<Line> lines = libraryLines(masked);
    const std::vector<int> lineOf = ownedLines(lines);
    std::vector<bool> owned(lines.size(), false);
    for (int line : lineOf) {
        if (line >= 0)
            owned[static_cast<std::size_t>(line)] = true;
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Cut from the unmasked text, so a changed byte above 127 shows up in a comparison; line
        // breaks are left out of it.
        if (!owned[i] && !isBlank(masked, lines[i]))
            kept.push_back(text.substr(lines[i].start, lines[i].contentEnd - lines[i].start));
    }
    return kept;
}

bool keepsEveryOtherLine(const std::string& before, const std::string& after)
{
    std::vector<std::string> expected = foreignLines(before);
    const std::vector<Line> lines = libraryLines(maskedForLibrary(before));
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        const bool first =
            k == 0 || std::string(SETTINGS_KEYS[k].section) != SETTINGS_KEYS[k - 1].section;
        if (!first)
            continue;
        const std::string header = bracketed(SETTINGS_KEYS[k].section);
        bool present = false;
        for (const Line& line : lines)
            present = present || (line.kind == LineKind::Header && sameName(line.name, header));
        // Headers count as foreign lines, so those that withSettings adds must be expected, in its
        // order. An empty text thus expects "[GENERAL]", "[GAME]" and "[BOARD]".
        if (!present)
            expected.push_back(header);
    }
    return foreignLines(after) == expected;
}
