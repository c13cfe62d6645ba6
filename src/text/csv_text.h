#pragma once

#include <string>

// Comma-separated text as RFC 4180 has it: records end in CR LF, and a field holding a
// comma, a double quote, a CR or an LF is put in double quotes, each of its quotes doubled.
// Every other byte passes as it is, so UTF-8 (or any bytes a name was given in) reads back
// exactly as it went in.
class CsvText {
public:
    void field(const std::string& value);
    void field(long long value);
    // Fixed-point with `decimals` digits after the point.
    void field(double value, int decimals);
    void endRecord();

    const std::string& text() const { return out; }

private:
    void separate();

    std::string out;
    bool recordStarted = false;
};
