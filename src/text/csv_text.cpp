/*
 * Builds CSV text field by field: each field() call goes through separate() first, and endRecord()
 * closes the line and resets the comma state.
 */
#include "text/csv_text.h"

#include <cstdio>

void CsvText::separate()
{
    // A flag decides, not the text so far, so an empty first field still gets a comma after it.
    if (recordStarted)
        out += ',';
    recordStarted = true;
}

void CsvText::field(const std::string& value)
{
    separate();
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void CsvText::field(long long value)
{
    separate();
    out += std::to_string(value);
}

void CsvText::field(double value, int decimals)
{
    separate();
    char text[64];
    // The game never sets a locale, so the point is '.'.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out += text;
}

void CsvText::endRecord()
{
    out += "\r\n";
    recordStarted = false;
}
