/*
 * Turns single values and composite strings such as "{0,8:F2}" into text. TryFormatArgs scans the
 * string and passes each item to AppendValue, which picks a path by the stored type. Numbers that
 * need rounding are loaded into a Number, rounded to the place the specifier asks for, and then
 * laid out. That order matters: the layout code prints digits as they stand and reads the scale,
 * which rounding can raise. A refused specifier travels up as false and ends as nullopt, or as the
 * default text in FormatValue.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Text.h"

// Number formatting works on a decimal digit buffer (digits d1d2d3..., value
// 0.d1d2d3... x 10^scale), as the reference formatter does:
//  - Doubles start as 17 correctly rounded digits from std::to_chars. Rounding to
//    a position is half away from zero on the exact binary value: the 17 digits
//    decide it unless the cut-off tail reads "5000...", in which case the exact
//    expansion (at most 767 digits) is produced and consulted. So 2.5 "F0" is "3",
//    0.125 "F2" is "0.13", and 1.005 "F2" is "1.00" (its binary value is below 1.005).
//  - Default texts: float rounds to 7 significant digits, double to 15 ("G7"/"G15"),
//    trailing zeros dropped; scientific form "1E+20" / "1.5E-05" (sign always, at
//    least two exponent digits) when the decimal exponent is >= the digit limit or
//    below -4 (i.e. 0.0001 stays fixed, 0.00001 is "1E-05").
//  - "R" is the shortest round-trip text with the same layout rule (limit 15 for
//    double, 7 for float, widened to the digit count).
//  - Custom formats first round doubles to 15 significant digits (floats to 7),
//    then round the digits half up at the format's position.
//  - A negative value that rounds to zero keeps its sign ("-0.0", "-0.00"); integers never do.
namespace engine {
namespace {

constexpr int MAX_DIGITS = 800;      // exact expansions of doubles need at most 767
constexpr int EXACT_PRECISION = 780; // to_chars precision that yields the exact expansion
constexpr int MAX_PRECISION = 999;   // largest accepted precision specifier
constexpr int DOUBLE_DEFAULT_DIGITS = 15;
constexpr int FLOAT_DEFAULT_DIGITS = 7;
constexpr std::string_view CURRENCY_SYMBOL = "\xC2\xA4"; // the invariant currency sign
constexpr std::string_view PERMILLE = "\xE2\x80\xB0";

// A decimal value as digits and a power of ten: "125" with scale 1 is 1.25, and zero is count 0
// with scale 0. The flags and source let Round fetch more digits when those at hand cannot decide.
struct Number {
    // Not terminated; count tells how many are in use. The longest load writes 781 digits, one
    // before the point and 780 after it.
    char dig[MAX_DIGITS + 8];
    int count = 0;
    int scale = 0;
    int scaleShift = 0; // applied to the scale of every (re)load, for 'P'
    bool negative = false;
    bool floating = false;
    bool exact = true;     // digits are the value itself (not an approximation of source)
    bool shortest = false; // digits are the shortest round-trip text of source (at most 15)
    double source = 0;     // absolute value, for floating numbers
};

// Trailing zeros carry no value because scale alone fixes the decimal point: "1500" with scale 4
// becomes "15" with scale 4.
void StripTrailingZeros(Number& n) {
    while (n.count > 0 && n.dig[n.count - 1] == '0') --n.count;
    if (n.count == 0) n.scale = 0;
}

void LoadInteger(Number& n, std::uint64_t magnitude, bool negative) {
    n.floating = false;
    n.exact = true;
    n.negative = negative;
    if (magnitude == 0) {
        n.count = 0;
        n.scale = 0;
        // Integers have no negative zero.
        n.negative = false;
        return;
    }
    // A 64-bit magnitude has at most 20 digits, so the conversion fits. All of them stand before
    // the point, which is why scale starts as the digit count.
    auto r = std::to_chars(n.dig, n.dig + 24, magnitude);
    n.count = static_cast<int>(r.ptr - n.dig);
    n.scale = n.count;
    StripTrailingZeros(n);
}

// Reads to_chars scientific output "d[.ddd]e[+-]xx" into the digit buffer.
void ParseScientific(Number& n, const char* p, const char* end) {
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') n.dig[count++] = *p;
    }
    int exp = 0;
    if (p < end) {
        ++p;
        bool neg = false;
        if (p < end && (*p == '+' || *p == '-')) neg = *p++ == '-';
        for (; p < end; ++p) exp = exp * 10 + (*p - '0');
        if (neg) exp = -exp;
    }
    n.count = count;
    // Scientific text has one digit before the point and this buffer has none, hence the plus one:
    // "1.25e+02" gives "125" with scale 3. Adding scaleShift here keeps the factor of 100 for 'P'
    // when Round loads the digits again.
    n.scale = exp + 1 + n.scaleShift;
}

// Replaces the digits with precision + 1 correctly rounded ones taken from source. Requests beyond
// EXACT_PRECISION are cut to it, as no double has more digits. Sign and scaleShift stay untouched,
// so Round can call this halfway through its work.
void LoadPrecision(Number& n, int precision) {
    if (precision >= EXACT_PRECISION) precision = EXACT_PRECISION;
    n.shortest = false;
    char buf[MAX_DIGITS + 32];
    auto r = std::to_chars(buf, buf + sizeof buf, n.source, std::chars_format::scientific, precision);
    ParseScientific(n, buf, r.ptr);
    n.exact = precision >= EXACT_PRECISION;
}

// Splits the value into sign and magnitude; signbit also catches -0.0, which has no digits but
// stays negative. A float arrives widened to double and goes straight to the 17 digit load.
void LoadFloating(Number& n, double v, bool isFloat) {
    n.floating = true;
    n.negative = std::signbit(v);
    n.source = std::fabs(v);
    n.scaleShift = 0;
    (void)isFloat;
    if (n.source == 0) {
        n.count = 0;
        n.scale = 0;
        n.exact = true;
        return;
    }
    if (!isFloat) {
        // Fast start: a double whose shortest text has at most 15 digits rounds to
        // that text at any position up to 15 (see Round).
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, n.source, std::chars_format::scientific);
        ParseScientific(n, buf, r.ptr);
        // 0.1 has the shortest text "1" and stops here. 0.1 + 0.2 needs 17 digits
        // (0.30000000000000004) and goes on to the load below.
        if (n.count <= DOUBLE_DEFAULT_DIGITS) {
            n.exact = false;
            n.shortest = true;
            return;
        }
    }
    LoadPrecision(n, 16);
}

// Rounds the digits at position pos (digits kept: pos), half up on the digits.
void DigitRound(Number& n, int pos) {
    // Nothing is cut at or past the last digit, so only trailing zeros go. A negative integer left
    // without digits loses its sign; a floating value keeps it.
    if (pos >= n.count) {
        StripTrailingZeros(n);
        if (n.count == 0 && !n.floating) n.negative = false;
        return;
    }
    int i = 0;
    if (pos >= 0) {
        i = pos;
        // The carry turns nines into zeros, which are dropped at once. "1996" cut at 3 becomes "2"
        // with its scale of 4 unchanged, so 2000. "996" cut at 2 runs out of digits to raise, so
        // it becomes "1" and the scale goes from 3 to 4, giving 1000.
        if (n.dig[pos] >= '5') {
            while (i > 0 && n.dig[i - 1] == '9') --i;
            if (i > 0) {
                ++n.dig[i - 1];
            } else {
                ++n.scale;
                n.dig[0] = '1';
                i = 1;
            }
        } else {
            while (i > 0 && n.dig[i - 1] == '0') --i;
        }
    }
    // No digit is left when pos is negative or the first digit was cut and rounded down: the value
    // is now zero. 0.04 to no decimals has scale -1 and so pos -1, and ends here.
    if (i == 0) {
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    n.count = i;
}

// True when the digits cut off at pos read "5000...": the approximation cannot
// tell a tie (or a value just below it) from one just above.
bool TailAmbiguous(const Number& n, int pos) {
    // With a negative pos the value is below a tenth of the last kept unit, so it rounds to zero
    // whatever its digits are. For 2.5 cut at 1, the tail is a 5 followed by zeros and the answer
    // is true.
    if (pos < 0 || pos >= n.count || n.dig[pos] != '5') return false;
    for (int i = pos + 1; i < n.count; ++i) {
        if (n.dig[i] != '0') return false;
    }
    return true;
}

// Rounds half away from zero; pos is either a count of significant digits or,
// when relative, a count of digits after the decimal point.
void Round(Number& n, int arg, bool relative) {
    // Worked out anew at each use, since loading digits again can change the scale that a relative
    // position depends on.
    auto pos = [&] { return relative ? n.scale + arg : arg; };
    if (n.shortest) {
        // Shortest digits S (at most 15) of x: the doubles near x are spaced far
        // closer than a unit of the 15th digit, so x rounds like S at any position
        // up to 15, unless S ends exactly on the half ("...5" cut at its last digit),
        // where x may lie on either side of it.
        const int p = pos();
        // 1.005 to two decimals has the digits "1005" and p = 3, which is the final 5. The reload
        // gives "10049999999999999", where the digit at 3 is a 4, so the value rounds down to
        // 1.00.
        if (p > DOUBLE_DEFAULT_DIGITS || (p == n.count - 1 && n.dig[p] == '5')) {
            LoadPrecision(n, 16);
        } else {
            DigitRound(n, p);
            n.exact = true;
            n.shortest = false;
            return;
        }
    }
    if (!n.exact) {
        // Loads three digits past the cut so that it falls inside the buffer. 0.1 with "F20" has
        // pos 20, beyond the 17 digits at hand, and gets 23.
        if (pos() >= n.count) LoadPrecision(n, pos() - 1 + 3);
        // 0.125 to two decimals comes here: its 17 digits read "125" and zeros, which could be a
        // rounded tail. The exact digits show a true tie, which goes up to 0.13.
        if (!n.exact && TailAmbiguous(n, pos())) LoadPrecision(n, EXACT_PRECISION);
    }
    DigitRound(n, pos());
    n.exact = true;
}

// Writes k places from di on, with zeros once the digits run out, so "15" with k = 4 prints 1500.
// di moves past real digits only, which lets the next call go on from the same spot.
void AppendDigitsOrZeros(std::string& out, const Number& n, int& di, int k) {
    if (k <= 0) return;
    int take = std::min(k, n.count - di);
    if (take > 0) {
        out.append(n.dig + di, static_cast<size_t>(take));
        di += take;
        k -= take;
    }
    if (k > 0) out.append(static_cast<size_t>(k), '0');
}

// minDigits pads but does not cut: with 2, the exponent 5 prints as 05 and 100 stays 100.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int len = static_cast<int>(r.ptr - buf);
    if (len < minDigits) out.append(static_cast<size_t>(minDigits - len), '0');
    out.append(buf, r.ptr);
}

// Expects digits already rounded to the given decimals; any beyond them would be dropped without
// rounding.
void FormatFixed(std::string& out, const Number& n, int decimals, bool group) {
    int digPos = n.scale;
    int di = 0;
    if (digPos > 0) {
        if (group) {
            // The first group takes what is left over from threes, or a full three: scale 7 gives
            // 1 and then two groups, as in 1,234,567.
            int first = digPos % 3;
            if (first == 0) first = 3;
            AppendDigitsOrZeros(out, n, di, first);
            for (int left = digPos - first; left > 0; left -= 3) {
                out += ',';
                AppendDigitsOrZeros(out, n, di, 3);
            }
        } else {
            AppendDigitsOrZeros(out, n, di, digPos);
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale stands for zeros between the point and the first digit. 0.005 is "5"
        // with scale -2, so three decimals are two zeros and the 5. The minimum stops the zeros
        // from running past the decimals asked for.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        AppendDigitsOrZeros(out, n, di, decimals);
    }
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Scale is the decimal exponent plus one, so these tests mean an exponent of at least
    // maxDigits or below -4. With 15 digits, 1e14 has scale 15 and stays fixed, while 1e15 has
    // scale 16 and prints as 1E+15.
    if (digPos > maxDigits || digPos < -3) {
        // One digit goes before the point; the true scale is still in n and supplies the exponent
        // at the end.
        digPos = 1;
        scientific = true;
    }
    int di = 0;
    if (digPos > 0) {
        AppendDigitsOrZeros(out, n, di, digPos);
        digPos = 0;
    } else {
        out += '0';
    }
    // The point appears only when digits follow it, so whole numbers print without one.
    if (di < n.count || digPos < 0) {
        out += '.';
        if (digPos < 0) out.append(static_cast<size_t>(-digPos), '0');
        out.append(n.dig + di, static_cast<size_t>(n.count - di));
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// maxDigits includes the digit before the point: "E2" arrives as 3 and turns 1234.5 into
// 1.23E+003. With 1 there is no point at all. Zero has no exponent of its own and prints 0.
void FormatScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
    int di = 0;
    out += di < n.count ? n.dig[di++] : '0';
    if (maxDigits != 1) out += '.';
    AppendDigitsOrZeros(out, n, di, maxDigits - 1);
    AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, expChar, 3, true);
}

// Standard specifier: one ASCII letter followed only by digits.
bool ParseStandard(std::string_view spec, char& letter, int& digits, bool& valid) {
    // A false return means the text is a custom format, as with "0.00" or "F2x". valid turns false
    // only for a letter whose precision is above the limit, which callers refuse. digits stays -1
    // when no precision is given, which differs from an explicit 0.
    valid = true;
    digits = -1;
    if (spec.empty()) {
        letter = 0;
        return true;
    }
    char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int value = 0;
    for (size_t i = 1; i < spec.size(); ++i) {
        char d = spec[i];
        if (d < '0' || d > '9') return false;
        // Once past the limit the value stops growing, so a long run of digits cannot overflow;
        // the remaining characters are still checked.
        if (value > MAX_PRECISION) continue;
        value = value * 10 + (d - '0');
    }
    if (spec.size() > 1) digits = value;
    if (digits > MAX_PRECISION) valid = false;
    letter = c;
    return true;
}

// --- custom numeric formats ---------------------------------------------

int FindSection(std::string_view f, int section) {
    // Gives the offset where a section starts: 0 for positive values, 1 for negative, 2 for zero.
    // A ';' inside quotes or after a backslash does not split. A missing or empty section falls
    // back to the first: in "0.0;;-" section 1 gives 0 and section 2 gives 5, the place of the
    // '-'.
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        if (src >= f.size()) return 0;
        char ch = f[src++];
        switch (ch) {
        case '\'':
        case '"':
            while (src < f.size() && f[src++] != ch) {
            }
            break;
        case '\\':
            if (src < f.size()) ++src;
            break;
        case ';':
            if (--section != 0) break;
            if (src < f.size() && f[src] != ';') return static_cast<int>(src);
            return 0;
        default: break;
        }
    }
}

// The sign takes several bytes in UTF-8, so the whole sequence is compared. substr shortens itself
// near the end of the text, which then simply does not match.
bool IsPermilleAt(std::string_view f, size_t i) { return f.substr(i, PERMILLE.size()) == PERMILLE; }

void FormatCustom(std::string& out, Number& n, std::string_view fmt) {
    // Works in two passes over one section: the first counts placeholders and scaling marks and
    // rounds the number, the second writes it. Both passes must skip quotes, escapes and exponents
    // alike, or the counts would not fit what is written.
    int section = FindSection(fmt, n.count == 0 ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos, thousandCount;
    bool thousandSeps, scientific;
    const size_t size = fmt.size();
    // Runs a second time only when rounding leaves zero and the format has a separate section for
    // it. 0.001 with "0.0;-0.0;zero" starts in the first section, rounds to nothing, and is
    // measured again in the third.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scaleAdjust = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scientific = false;
        size_t src = static_cast<size_t>(section);
        while (src < size) {
            char ch = fmt[src++];
            if (ch == ';') break;
            switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                // Both marks count '#' and '0' together: firstDigit is the index of the first '0'
                // and lastDigit is one past the last. In "#,##0.0#" they are 3 and 5, with
                // decimalPos 4 and digitCount 6.
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Commas at the same
                // place add up; one at a new place shows that the earlier one stood between
                // digits, so it asks for grouping.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (src < size && fmt[src++] != ch) {
                }
                break;
            case '\\':
                if (src < size) ++src;
                break;
            case 'E':
            case 'e':
                // An exponent needs a '0' right after the letter or after its sign; otherwise the
                // letter is plain text. The zeros are skipped here so they do not count as digit
                // placeholders.
                if ((src < size && fmt[src] == '0') ||
                    (src + 1 < size && (fmt[src] == '+' || fmt[src] == '-') && fmt[src + 1] == '0')) {
                    while (++src < size && fmt[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                if (IsPermilleAt(fmt, src - 1)) {
                    scaleAdjust += 3;
                    src += PERMILLE.size() - 1;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point or at the end of the integer part divide by 1000
            // each: "0,," takes 6 off the scale, so 1234567 prints as 1.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (n.count != 0) {
            n.scale += scaleAdjust;
            // pos is the number of digits to keep: the integer digits plus the decimal
            // placeholders. 0.256 with "0%" has scale 2 after the shift, so pos = 2 + 1 - 1 = 2
            // and the text is 26%. In scientific form each placeholder is one significant digit.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            DigitRound(n, pos);
            if (n.count == 0) {
                int zeroSection = FindSection(fmt, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here both are places relative to the point, where 1 is the units place and 0 the first
    // decimal. For "#,##0.0#" they become 1 and -1: a zero is forced in the units place and the
    // first decimal, but not in the second.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // adjust compares integer digits with integer placeholders. 12345 with "0" gives 5 - 1 = 4
        // digits too many; 5 with "000" gives 1 - 3 = -2, two places to fill. digPos starts at the
        // larger count and falls by one per place.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }
    // Group separators go after the digits at positions 3, 6, ... below the
    // number of integer digits written.
    int maxSeparator = 0;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        // Forced zeros count as digits too. Seven digits give 6, so commas follow the digits at
        // places 7 and 4.
        maxSeparator = numDigits > 3 ? ((numDigits - 1) / 3) * 3 : 0;
    }
    auto separator = [&](int position) {
        int p = position - 1;
        if (thousandSeps && p >= 3 && p <= maxSeparator && p % 3 == 0) out += ',';
    };

    const size_t start = out.size();
    // A section for negative values supplies its own sign, so the minus belongs to the first
    // section alone. Scale 0 waits until the end, when it is known whether anything was written.
    if (n.negative && section == 0 && n.scale != 0) out += '-';
    bool decimalWritten = false;
    int di = 0;
    size_t src = static_cast<size_t>(section);
    while (src < size) {
        char ch = fmt[src++];
        if (ch == ';') break;
        // Surplus integer digits all go out before the first placeholder or point, so a short
        // format such as "0" does not cut 12345.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out += di < n.count ? n.dig[di++] : '0';
                separator(digPos);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            // Places above the number's first digit come first. 0.05 with "0.00" starts with
            // adjust -2 and digPos 1: two places print forced zeros around the point, and the
            // third takes the digit 5. A '\0' means the place stays empty.
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : '\0';
            } else {
                c = di < n.count ? n.dig[di++] : (digPos > lastDigit ? '0' : '\0');
            }
            if (c != '\0') {
                out += c;
                separator(digPos);
            }
            --digPos;
            break;
        }
        case '.':
            // digPos is 0 just between the integer and decimal places. The point is left out when
            // no decimal would follow, so 3 with "0.##" prints as 3.
            if (digPos != 0 || decimalWritten) break;
            if (lastDigit < 0 || (decimalPos < digitCount && di < n.count)) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case ',': break;
        case '\'':
        case '"':
            while (src < size && fmt[src] != ch) out += fmt[src++];
            if (src < size) ++src;
            break;
        case '\\':
            if (src < size) out += fmt[src++];
            break;
        case 'E':
        case 'e': {
            // Also reached for an exponent after the first one, since scientific is cleared once
            // an exponent is written.
            if (!scientific) {
                out += ch;
                if (src < size && (fmt[src] == '+' || fmt[src] == '-')) out += fmt[src++];
                while (src < size && fmt[src] == '0') out += fmt[src++];
                break;
            }
            bool positiveSign = false;
            int zeros = 0;
            if (src < size && fmt[src] == '0') {
                ++zeros;
            } else if (src + 1 < size && fmt[src] == '+' && fmt[src + 1] == '0') {
                positiveSign = true;
            } else if (src + 1 < size && fmt[src] == '-' && fmt[src + 1] == '0') {
            } else {
                out += ch;
                break;
            }
            while (++src < size && fmt[src] == '0') ++zeros;
            if (zeros > 10) zeros = 10;
            // decimalPos digits stand before the point, so the exponent is what remains of the
            // scale. 1234 with "0.0E+0" has 4 - 1 = 3 and prints 1.2E+3.
            AppendExponent(out, n.count == 0 ? 0 : n.scale - decimalPos, ch, zeros, positiveSign);
            scientific = false;
            break;
        }
        default: out += ch; break;
        }
    }
    // The late sign for values such as -0.5 is inserted before what was written. -0.2 with "#"
    // writes nothing, and so does not leave a lone minus.
    if (n.negative && section == 0 && n.scale == 0 && out.size() > start) out.insert(start, 1, '-');
}

// --- value formatting ---------------------------------------------------

void AppendSignedDecimal(std::string& out, std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendUnsignedDecimal(std::string& out, std::uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Formats an already loaded number with C, E, F, G (with precision), N or P.
bool FormatStandardNumber(std::string& out, Number& n, char letter, int digits) {
    // Rounding comes before the layout in each case, and a negative digits value picks the default
    // precision. Letters outside this set return false.
    switch (letter) {
    case 'C':
    case 'c': {
        int d = digits < 0 ? 2 : digits;
        Round(n, d, true);
        if (n.negative) out += '(';
        out += CURRENCY_SYMBOL;
        FormatFixed(out, n, d, true);
        if (n.negative) out += ')';
        return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        int d = digits < 0 ? 2 : digits;
        Round(n, d, true);
        if (n.negative) out += '-';
        FormatFixed(out, n, d, letter == 'N' || letter == 'n');
        return true;
    }
    case 'P':
    case 'p': {
        int d = digits < 0 ? 2 : digits;
        // The shift is set twice on purpose: on the digits at hand, and in scaleShift for any
        // reload inside Round. 0.125 with "P0" does reload, because it ends on the half, and
        // without scaleShift it would lose its factor of 100 there.
        n.scaleShift = 2;
        if (n.count != 0) n.scale += 2;
        Round(n, d, true);
        if (n.negative) out += '-';
        FormatFixed(out, n, d, true);
        out += " %";
        return true;
    }
    case 'E':
    case 'e': {
        int d = digits < 0 ? 6 : digits;
        // The digit before the point is significant too, hence d + 1 here and in the layout.
        Round(n, d + 1, false);
        if (n.negative) out += '-';
        FormatScientific(out, n, d + 1, letter);
        return true;
    }
    case 'G':
    case 'g':
        // Both callers handle a missing or zero precision themselves, so digits is at least 1
        // here.
        Round(n, digits, false);
        if (n.negative) out += '-';
        FormatGeneral(out, n, digits, letter == 'G' ? 'E' : 'e');
        return true;
    default: return false;
    }
}

// Takes sign and magnitude apart, so that the full unsigned range and the lowest signed value
// share one path.
bool AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::string_view spec) {
    if (spec.empty()) {
        if (negative) out += '-';
        AppendUnsignedDecimal(out, magnitude);
        return true;
    }
    char letter;
    int digits;
    bool valid;
    Number n;
    if (!ParseStandard(spec, letter, digits, valid)) {
        LoadInteger(n, magnitude, negative);
        FormatCustom(out, n, spec);
        return true;
    }
    if (!valid) return false;
    switch (letter) {
    case 'D':
    case 'd':
    case 'R':
    case 'r': {
        if (negative) out += '-';
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        int len = static_cast<int>(r.ptr - buf);
        // Zeros go between sign and digits, so -5 with "D3" is -005. 'R' accepts a precision but
        // ignores it.
        if ((letter == 'D' || letter == 'd') && digits > len) out.append(static_cast<size_t>(digits - len), '0');
        out.append(buf, r.ptr);
        return true;
    }
    case 'X':
    case 'x':
    case 'B':
    case 'b': {
        // Negative values print as two's complement; values that fit 32 bits as
        // 32-bit ones (the game's integers are mostly int).
        std::uint64_t bits = negative ? (~magnitude + 1) : magnitude;
        // -1 prints as FFFFFFFF with "X", while -2147483649 no longer fits and prints all 64 bits
        // as FFFFFFFF7FFFFFFF.
        if (negative && magnitude <= 0x80000000ull) bits &= 0xFFFFFFFFull;
        char buf[72];
        int base = (letter == 'X' || letter == 'x') ? 16 : 2;
        auto r = std::to_chars(buf, buf + sizeof buf, bits, base);
        int len = static_cast<int>(r.ptr - buf);
        if (letter == 'X') {
            for (char* p = buf; p < r.ptr; ++p) {
                if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
            }
        }
        if (digits > len) out.append(static_cast<size_t>(digits - len), '0');
        out.append(buf, r.ptr);
        return true;
    }
    case 'G':
    case 'g':
        // Without a precision all digits are printed and no exponent is used. With one, 1234 as
        // "G2" goes on to the rounding path and gives 1.2E+03.
        if (digits <= 0) {
            if (negative) out += '-';
            AppendUnsignedDecimal(out, magnitude);
            return true;
        }
        break;
    default: break;
    }
    // These digits are exact, so Round goes straight to DigitRound and does not touch source.
    LoadInteger(n, magnitude, negative);
    return FormatStandardNumber(out, n, letter, digits);
}

void AppendShortest(std::string& out, double v, bool isFloat, char expChar) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(v);
    char buf[64];
    std::to_chars_result r;
    if (isFloat) {
        // The conversion must run on a float: the widened double of 0.1f would give
        // 0.10000000149011612 in place of 0.1.
        r = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    }
    if (v == 0) {
        n.count = 0;
        n.scale = 0;
    } else {
        ParseScientific(n, buf, r.ptr);
        StripTrailingZeros(n);
    }
    if (n.negative) out += '-';
    // Widening the limit keeps long integers fixed: the float 16777216 has 8 digits, more than the
    // usual 7, and still prints without an exponent.
    int limit = std::max(n.count, isFloat ? FLOAT_DEFAULT_DIGITS : DOUBLE_DEFAULT_DIGITS);
    FormatGeneral(out, n, limit, expChar);
}

bool AppendFloating(std::string& out, double v, bool isFloat, std::string_view spec) {
    char letter = 0;
    int digits = -1;
    bool valid = true;
    const bool standard = ParseStandard(spec, letter, digits, valid);
    if (!valid) return false;
    // The letter is checked before NaN and infinity, so an unsupported one such as 'D' or 'X'
    // fails for any value and not just for finite ones.
    if (standard) {
        switch (letter) {
        case 0:
        case 'C':
        case 'c':
        case 'E':
        case 'e':
        case 'F':
        case 'f':
        case 'G':
        case 'g':
        case 'N':
        case 'n':
        case 'P':
        case 'p':
        case 'R':
        case 'r': break;
        default: return false;
        }
    }
    if (std::isnan(v)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    const int defaultDigits = isFloat ? FLOAT_DEFAULT_DIGITS : DOUBLE_DEFAULT_DIGITS;
    Number n;
    if (standard && (letter == 'R' || letter == 'r')) {
        AppendShortest(out, v, isFloat, letter == 'R' ? 'E' : 'e');
        return true;
    }
    LoadFloating(n, v, isFloat);
    if (!standard) {
        Round(n, defaultDigits, false);
        FormatCustom(out, n, spec);
        return true;
    }
    // A precision of 0 means the same as none: "G0" gives the default digits.
    if (letter == 0 || ((letter == 'G' || letter == 'g') && digits <= 0)) {
        Round(n, defaultDigits, false);
        if (n.negative) out += '-';
        FormatGeneral(out, n, defaultDigits, letter == 'g' ? 'e' : 'E');
        return true;
    }
    return FormatStandardNumber(out, n, letter, digits);
}

bool AppendValue(std::string& out, const FormatArg& arg, std::string_view spec) {
    const auto& value = arg.value();
    // The cases are positions in the variant that FormatArg holds, so a change of its order must
    // be matched here. An empty value writes nothing, and bool and string ignore the specifier.
    switch (value.index()) {
    case 0: return true;
    case 1: out += std::get<bool>(value) ? "True" : "False"; return true;
    case 2: {
        std::int64_t v = std::get<std::int64_t>(value);
        if (spec.empty()) {
            AppendSignedDecimal(out, v);
            return true;
        }
        // Negated as unsigned, because the lowest int64 has no positive counterpart: it gives
        // 9223372036854775808.
        std::uint64_t magnitude = v < 0 ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
        return AppendInteger(out, magnitude, v < 0, spec);
    }
    case 3: return AppendInteger(out, std::get<std::uint64_t>(value), false, spec);
    case 4: return AppendFloating(out, std::get<float>(value), true, spec);
    case 5: return AppendFloating(out, std::get<double>(value), false, spec);
    case 6: out += std::get<std::string>(value); return true;
    default: return true;
    }
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view spec) {
    std::string out;
    if (!AppendValue(out, value, spec)) return std::nullopt;
    return out;
}

// A refused specifier falls back to the default text. The second call cannot fail, since an empty
// specifier is accepted for each type.
std::string FormatValue(const FormatArg& value, std::string_view spec) {
    std::string out;
    if (!AppendValue(out, value, spec)) {
        out.clear();
        AppendValue(out, value, {});
    }
    return out;
}

// An item is an index, then an optional width after ',' and an optional specifier after ':'. The
// first error ends the scan: the text built so far is dropped, and error, when given, gets the
// reason and a byte position. On success error is left untouched.
std::optional<std::string> TryFormatArgs(std::string_view format, std::span<const FormatArg> args, std::string* error) {
    constexpr int LIMIT = 1000000; // largest index and width
    std::string out;
    out.reserve(format.size() + args.size() * 8);
    const size_t len = format.size();
    size_t pos = 0;
    while (pos < len) {
        // Literal run up to the next brace.
        size_t next = pos;
        while (next < len && format[next] != '{' && format[next] != '}') ++next;
        if (next == len) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, next - pos));
        pos = next;
        const char brace = format[pos++];
        if (brace == '}') {
            if (pos < len && format[pos] == '}') {
                out += '}';
                ++pos;
                continue;
            }
            SetError(error, "Unexpected '}' at position " + std::to_string(pos - 1));
            return std::nullopt;
        }
        if (pos < len && format[pos] == '{') {
            out += '{';
            ++pos;
            continue;
        }
        const size_t itemStart = pos - 1;
        auto fail = [&](const char* what) {
            SetError(error, std::string(what) + " in format item at position " + std::to_string(itemStart));
            return std::nullopt;
        };
        if (pos >= len || format[pos] < '0' || format[pos] > '9') return fail("Invalid argument index");
        int index = 0;
        // Stopping at LIMIT keeps the number within int; 9999999 is the most it can reach. A
        // further digit then fails below as an unexpected character.
        while (pos < len && format[pos] >= '0' && format[pos] <= '9' && index < LIMIT) {
            index = index * 10 + (format[pos++] - '0');
        }
        while (pos < len && format[pos] == ' ') ++pos;
        int width = 0;
        bool left = false;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                left = true;
                ++pos;
            }
            if (pos >= len || format[pos] < '0' || format[pos] > '9') return fail("Invalid alignment");
            while (pos < len && format[pos] >= '0' && format[pos] <= '9' && width < LIMIT) {
                width = width * 10 + (format[pos++] - '0');
            }
            while (pos < len && format[pos] == ' ') ++pos;
        }
        std::string_view spec;
        if (pos < len && format[pos] == ':') {
            const size_t specStart = ++pos;
            // The specifier runs to the first '}', even inside quotes, so it cannot contain a
            // brace of either kind.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') return fail("Unexpected '{'");
                ++pos;
            }
            if (pos >= len) return fail("Unclosed '{'");
            spec = format.substr(specStart, pos - specStart);
        } else if (pos >= len) {
            return fail("Unclosed '{'");
        } else if (format[pos] != '}') {
            return fail("Unexpected character");
        }
        ++pos; // the closing '}'
        // Checked once the item is fully read, so a mistake in its form is reported before a bad
        // index.
        if (static_cast<size_t>(index) >= args.size()) {
            SetError(error, "Index " + std::to_string(index) + " is out of range (" + std::to_string(args.size()) +
                                " argument(s)) at position " + std::to_string(itemStart));
            return std::nullopt;
        }
        const size_t valueStart = out.size();
        if (!AppendValue(out, args[static_cast<size_t>(index)], spec)) {
            SetError(error, "Invalid format specifier '" + std::string(spec) + "' for argument " +
                                std::to_string(index) + " at position " + std::to_string(itemStart));
            return std::nullopt;
        }
        if (width > 0) {
            // Width counts code points and not bytes, or text with multi-byte characters would get
            // too little padding. A value longer than the width is kept whole.
            size_t written = text::CountCodePoints(std::string_view(out).substr(valueStart));
            if (written < static_cast<size_t>(width)) {
                size_t padding = static_cast<size_t>(width) - written;
                if (left) {
                    out.append(padding, ' ');
                } else {
                    // Right alignment puts the spaces before this item alone: 42 with "{0,5}" gets
                    // three in front, and with "{0,-5}" three behind.
                    out.insert(valueStart, padding, ' ');
                }
            }
        }
    }
    return out;
}

// The result of AppendFloating can be ignored here and in the double version, as the empty
// specifier is not refused.
std::string ToString(float v) {
    std::string out;
    AppendFloating(out, v, true, {});
    return out;
}

std::string ToString(double v) {
    std::string out;
    AppendFloating(out, v, false, {});
    return out;
}

std::string ToString(std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace engine
