/*
 * Turns typed text or a dart's landing into a ring and sector, and those into a label, an angle, a
 * band and an aim point. parse() and fromLanding() build the target aside, label it and copy it
 * out only on success, so a failure leaves the caller's target alone. aimPoint() takes its
 * distance from band() and its direction from centreDegrees().
 */
#include "practice/practice_target.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

const double PI = 3.14159265358979323846;

std::string upper(const std::string& text)
{
    std::string out = text;
    // toupper is defined only for unsigned char values and EOF, so a char that may be negative is
    // cast first.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// 1..20 from one or two digits without a leading zero; 0 when the text is no sector.
int sectorNumber(const std::string& digits)
{
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= 20 ? n : 0;
}

}  // namespace

bool PracticeTarget::parse(const std::string& text, PracticeTarget& out, std::string& error)
{
    const std::string t = upper(text);
    PracticeTarget target;
    if (t == "BULL") {
        target.ring = Ring::Bull;
    } else if (t == "OUTER") {
        target.ring = Ring::OuterBull;
    } else {
        std::string digits = t;
        // A bare number stays a single and is read whole; a letter alone, as in "T", leaves no
        // digits and is refused below.
        target.ring = Ring::Single;
        if (!t.empty() && (t[0] == 'T' || t[0] == 'D' || t[0] == 'S')) {
            target.ring = t[0] == 'T' ? Ring::Triple : t[0] == 'D' ? Ring::Double : Ring::Single;
            digits = t.substr(1);
        }
        target.sector = sectorNumber(digits);
        if (target.sector == 0) {
            error = "takes BULL, OUTER or a ring and a sector such as T20, D16, S5 or "
                    "5, not \"" +
                    text + "\"";
            return false;
        }
    }
    // A new target's label says "BULL", so it has to be made afresh before the copy.
    target.makeLabel();
    out = target;
    return true;
}

bool PracticeTarget::fromLanding(const Landing& landing, PracticeTarget& out)
{
    if (landing.ring == Ring::Miss)
        return false;
    PracticeTarget target;
    target.ring = landing.ring;
    target.sector = landing.sector;
    target.makeLabel();
    out = target;
    return true;
}

void PracticeTarget::makeLabel()
{
    switch (ring) {
    case Ring::Bull:
        std::snprintf(label, sizeof label, "BULL");
        break;
    case Ring::OuterBull:
        std::snprintf(label, sizeof label, "OUTER");
        break;
    default: {
        const char letter = ring == Ring::Triple ? 'T' : ring == Ring::Double ? 'D' : 'S';
        std::snprintf(label, sizeof label, "%c%d", letter, sector);
    }
    }
}

float PracticeTarget::centreDegrees() const
{
    // Sectors lie 18 degrees apart in the order of sectorValues, so index 15 gives 270. The bulls'
    // sector 0 matches none and ends at 0.
    for (int k = 0; k < 20; ++k)
        if (sectorValues[k] == sector)
            return static_cast<float>(18 * k);
    return 0.0f;
}

void PracticeTarget::band(const int rims[6], int& innerPercent, int& outerPercent) const
{
    switch (ring) {
    case Ring::Bull:
        innerPercent = 0;
        outerPercent = rims[0];
        return;
    case Ring::OuterBull:
        innerPercent = rims[0];
        outerPercent = rims[1];
        return;
    case Ring::Triple:
        innerPercent = rims[2];
        outerPercent = rims[3];
        return;
    case Ring::Double:
        innerPercent = rims[4];
        outerPercent = rims[5];
        return;
    // The long single between the outer bull and the treble, the one players aim at.
    default:
        innerPercent = rims[1];
        outerPercent = rims[2];
        return;
    }
}

void PracticeTarget::aimPoint(const int rims[6], float& x, float& y) const
{
    // The outer bull is a ring around the centre: aiming at it is aiming at the centre.
    if (ring == Ring::Bull || ring == Ring::OuterBull) {
        x = 0.0f;
        y = 0.0f;
        return;
    }
    int inner = 0;
    int outer = 0;
    band(rims, inner, outer);
    // Half the sum is the band's middle and a hundredth turns percent into radii, hence 0.005: a
    // band from 58 to 62 gives 0.6. At 270 degrees that makes x about 0 and y -0.6, upwards on the
    // screen.
    const double r = (inner + outer) * 0.005;
    const double a = centreDegrees() * PI / 180.0;
    x = static_cast<float>(r * std::cos(a));
    y = static_cast<float>(r * std::sin(a));
}
