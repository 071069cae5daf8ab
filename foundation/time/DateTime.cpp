/*
 * Converts between ticks of 100 ns, calendar fields, clock offsets, a packed 64-bit form and
 * texts. The tick count is the value itself: calendar fields are computed from it on request, and
 * field input goes through TryCreate, which checks the ranges before it does day arithmetic. Local
 * time comes from asking the clock service for the offset at a UTC instant; the way back checks
 * which nearby offsets agree with the instant they lead to. The readers run a Scanner over the
 * text and report failure as an empty optional.
 */
#include "foundation/time/DateTime.h"

#include <array>
#include <cctype>
#include <cmath>

namespace Tolvane {

namespace {

constexpr std::int64_t EPOCH_DAYS = DateTime::UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_DAY;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day falls at its end, where it shifts no later month. Eras are blocks of 400 years,
    // or 146097 days. For 1970-01-01 this gives year 1969, era 4, yoe 369, doy 306 and doe 135080;
    // 4 * 146097 + 135080 is 719468, so the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4 and doe 135080; yoe 369 and doy
// 306 follow, then mp 10 and d 1, that is 1 January, and the year moves on from 1969 to 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOfTicks(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TICKS_PER_DAY - EPOCH_DAYS); }

// The result is what must be added to UTC to get local time. UtcTicksOfLocal also passes local
// ticks as an approximation and therefore checks the outcome.
std::int64_t OffsetTicksAtUtc(std::int64_t utcTicks) {
    const auto instant = engine::UtcTime(engine::Ticks100ns(utcTicks - DateTime::UNIX_EPOCH_TICKS));
    return engine::Clocks::LocalOffsetAt(instant).count() * TimeSpan::TICKS_PER_SECOND;
}

constexpr std::array<std::string_view, 12> MONTH_NAMES = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DAY_NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Pads but does not cut: 2024 in width 3 stays 2024. Negative values would get their zeros before
// the minus sign, so callers pass magnitudes.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

int RunLength(std::string_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && s[j] == s[i]) ++j;
    return static_cast<int>(j - i);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A cursor over a text for the lenient reader.
struct Scanner {
    // Copying a Scanner saves the position; TryParse reads ahead on a copy and assigns it back
    // once the piece has matched.
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits, int* count = nullptr) {
        // Stops at maxDigits even if digits follow, so fields without separators split by width:
        // 20240131 read as 4, 2 and 2 digits gives 2024, 1 and 31. On failure the digits stay
        // consumed, so a caller that goes on must reset i.
        int value = 0;
        int n = 0;
        while (n < maxDigits && !AtEnd() && IsDigit(s[i])) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        if (n < minDigits) return std::nullopt;
        return value;
    }
    std::string_view Word() {
        const std::size_t start = i;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(start, i - start);
    }
};

std::optional<int> MonthFromName(std::string_view word) {
    for (std::size_t m = 0; m < MONTH_NAMES.size(); ++m) {
        if (EqualsIgnoreCase(word, MONTH_NAMES[m]) || EqualsIgnoreCase(word, MONTH_NAMES[m].substr(0, 3)))
            return static_cast<int>(m) + 1;
    }
    return std::nullopt;
}

bool IsDayName(std::string_view word) {
    for (auto name : DAY_NAMES) {
        if (EqualsIgnoreCase(word, name) || EqualsIgnoreCase(word, name.substr(0, 3))) return true;
    }
    return false;
}

struct TimeFields {
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
};

// HH:mm[:ss[.fffffff]] [AM|PM]
std::optional<TimeFields> ReadTime(Scanner& sc) {
    TimeFields t;
    auto h = sc.Number(1, 2);
    if (!h || !sc.Take(':')) return std::nullopt;
    auto m = sc.Number(2, 2);
    if (!m) return std::nullopt;
    t.hour = *h;
    t.minute = *m;
    if (sc.Take(':')) {
        auto s = sc.Number(2, 2);
        if (!s) return std::nullopt;
        t.second = *s;
        if (sc.Peek() == '.' || sc.Peek() == ',') {
            ++sc.i;
            int digits = 0;
            // Each digit is worth a tenth of the one before: .25 adds 2 * 1000000 and 5 * 100000,
            // that is 2500000 ticks. Digits after the seventh lie below one tick and are read but
            // not counted.
            std::int64_t scale = TimeSpan::TICKS_PER_SECOND;
            while (!sc.AtEnd() && IsDigit(sc.Peek())) {
                scale /= 10;
                if (digits < 7) t.fractionTicks += (sc.Peek() - '0') * scale;
                ++digits;
                ++sc.i;
            }
            if (digits == 0) return std::nullopt;
        }
    }
    const std::size_t beforeSpaces = sc.i;
    sc.SkipSpaces();
    const std::size_t wordStart = sc.i;
    const std::string_view word = sc.Word();
    if (EqualsIgnoreCase(word, "AM") || EqualsIgnoreCase(word, "PM")) {
        if (t.hour < 1 || t.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        t.hour = t.hour % 12 + (EqualsIgnoreCase(word, "PM") ? 12 : 0);
    } else {
        // Another word, such as a zone name, is handed back for ReadZone; without a word the
        // spaces are handed back too.
        sc.i = word.empty() ? beforeSpaces : wordStart;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

// "Z", "UTC", "GMT", +HH, +HHmm or +HH:mm; the offset in ticks (east positive).
std::optional<std::int64_t> ReadZone(Scanner& sc) {
    const std::size_t start = sc.i;
    sc.SkipSpaces();
    if (sc.Take('Z') || sc.Take('z')) return 0;
    const std::size_t wordStart = sc.i;
    const std::string_view word = sc.Word();
    if (EqualsIgnoreCase(word, "UTC") || EqualsIgnoreCase(word, "GMT")) {
        // A bare name means offset 0; with a sign directly after it, as in GMT+02, the digits
        // below count.
        if (sc.Peek() != '+' && sc.Peek() != '-') return 0;
    } else if (!word.empty()) {
        sc.i = wordStart;
        return std::nullopt;
    }
    if (sc.Peek() == '+' || sc.Peek() == '-') {
        const bool negative = sc.Peek() == '-';
        ++sc.i;
        auto h = sc.Number(2, 2);
        if (!h) {
            sc.i = start;
            return std::nullopt;
        }
        sc.Take(':');
        int minutes = 0;
        int count = 0;
        if (auto m = sc.Number(2, 2, &count))
            minutes = *m;
        else if (count != 0)
            return std::nullopt;
        if (*h > 14 || minutes > 59) return std::nullopt;
        const std::int64_t offset = *h * TimeSpan::TICKS_PER_HOUR + minutes * TimeSpan::TICKS_PER_MINUTE;
        return negative ? -offset : offset;
    }
    sc.i = start;
    return std::nullopt;
}

} // namespace

// --- construction -----------------------------------------------------------------

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The day limit depends on month and year, so 2023-02-29 is refused. Passing these checks also
    // makes the unsigned casts below valid.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + EPOCH_DAYS;
    const std::int64_t ticks = days * TimeSpan::TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
                               minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND +
                               millisecond * TimeSpan::TICKS_PER_MILLISECOND;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    // Bad fields leave the members as their initialisers set them and nothing reports it;
    // TryCreate is the way to notice them.
    if (auto d = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) *this = *d;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

int DateTime::year() const { return CivilOfTicks(ticks_).year; }
int DateTime::month() const { return CivilOfTicks(ticks_).month; }
int DateTime::day() const { return CivilOfTicks(ticks_).day; }

int DateTime::dayOfYear() const {
    // Distance from 1 January plus one: 2024-03-01 gives 60 + 1 = 61.
    const Civil c = CivilOfTicks(ticks_);
    return static_cast<int>(DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
                            DaysFromCivil(c.year, 1, 1)) +
           1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands lie in range, so only a sum past the ends needs saturating.
    std::int64_t result = 0;
    // A wrapped sum would have the opposite sign and the clamps below would pick the wrong end, so
    // the sign of ticks chooses it.
    if (__builtin_add_overflow(ticks_, ticks, &result)) result = ticks > 0 ? MAX_TICKS : MIN_TICKS;
    if (result < MIN_TICKS) result = MIN_TICKS;
    if (result > MAX_TICKS) result = MAX_TICKS;
    return WithTicks(result);
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOfTicks(ticks_);
    // Months are counted from year 0 with January as 0, so year and month come out by division and
    // remainder. From 2024-01-31, one month on: 24288 + 0 + 1 = 24289, which gives year 2024 and
    // month 2, and the day is cut from 31 to 29.
    const std::int64_t total = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    const std::int64_t y = total / 12;
    // Sums below one year, negative ones included, leave here, so the remainder below is not
    // negative.
    if (y < 1) return WithTicks(MIN_TICKS);
    if (y > 9999) return WithTicks(MAX_TICKS);
    const int month = static_cast<int>(total % 12) + 1;
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(y), month));
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(month), static_cast<unsigned>(day)) + EPOCH_DAYS;
    return WithTicks(days * TimeSpan::TICKS_PER_DAY + ticks_ % TimeSpan::TICKS_PER_DAY);
}

// --- clocks and zones --------------------------------------------------------------

DateTime DateTime::FromUtcTime(engine::UtcTime instant) {
    return DateTime(instant.time_since_epoch().count() + UNIX_EPOCH_TICKS, DateTimeKind::Utc);
}

engine::UtcTime DateTime::ToUtcTime() const {
    const std::int64_t utc = kind() == DateTimeKind::Utc ? ticks_ : ToUniversalTime().ticks_;
    return engine::UtcTime(engine::Ticks100ns(utc - UNIX_EPOCH_TICKS));
}

DateTime DateTime::Now() { return FromUtcTime(engine::Clocks::DeviceUtcNow()).ToLocalTime(); }

DateTime DateTime::UtcNow() { return FromUtcTime(engine::Clocks::DeviceUtcNow()); }

DateTime DateTime::LocalFromUtcTicks(std::int64_t utcTicks) {
    // Example: at 01:00 UTC the offset falls from +2 to +1 hours. 00:30 UTC gives 02:30 local; the
    // probe a day later finds +1, under which 02:30 is 01:30 UTC, where +1 is indeed in force. As
    // 00:30 comes first, it gets the mark. Starting from 01:30 UTC, the other instant is the
    // earlier one and no mark is set.
    const std::int64_t offset = OffsetTicksAtUtc(utcTicks);
    DateTime local(utcTicks + offset, DateTimeKind::Local);
    // A local time is repeated when another offset in force nearby maps it to
    // a second instant; mark the earlier one so it converts back to itself.
    for (const std::int64_t probe : {utcTicks - TimeSpan::TICKS_PER_DAY, utcTicks + TimeSpan::TICKS_PER_DAY}) {
        const std::int64_t other = OffsetTicksAtUtc(probe);
        if (other == offset) continue;
        const std::int64_t otherUtc = utcTicks + offset - other;
        if (otherUtc != utcTicks && OffsetTicksAtUtc(otherUtc) == other && utcTicks < otherUtc) {
            // The mark lives in kind_ and must still read as Local through kind(); code that needs
            // it compares kind_ itself.
            local.kind_ = AMBIGUOUS_DST_LOCAL;
        }
    }
    return local;
}

std::int64_t DateTime::UtcTicksOfLocal(std::int64_t localTicks, bool earlierOfRepeated) {
    // Offsets in force within a day of this time; each that maps the local
    // time back to itself is a valid reading.
    const std::int64_t before = OffsetTicksAtUtc(localTicks - TimeSpan::TICKS_PER_DAY);
    const std::int64_t candidates[] = {before, OffsetTicksAtUtc(localTicks),
                                       OffsetTicksAtUtc(localTicks + TimeSpan::TICKS_PER_DAY)};
    std::optional<std::int64_t> smallest;
    std::optional<std::int64_t> largest;
    for (const std::int64_t c : candidates) {
        // A candidate counts when the UTC instant it leads to really has that offset. In the
        // example of LocalFromUtcTicks, 02:30 passes with both +2 and +1; the larger offset gives
        // the earlier instant, 00:30 UTC. If instead the offset rises from +1 to +2 at 01:00 UTC,
        // 02:30 does not occur, both fail, and +1 yields 01:30 UTC, shown as 03:30 local.
        if (OffsetTicksAtUtc(localTicks - c) != c) continue;
        if (!smallest || c < *smallest) smallest = c;
        if (!largest || c > *largest) largest = c;
    }
    // A time skipped by a forward change reads with the offset before it.
    if (!smallest) return localTicks - before;
    // A repeated time: the later instant (smaller offset) unless marked.
    return localTicks - (earlierOfRepeated ? *largest : *smallest);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind() == DateTimeKind::Utc) return *this;
    // Unspecified ticks are read as local time here, whereas ToLocalTime reads them as UTC, so the
    // two calls shift such a value in opposite directions.
    return DateTime(UtcTicksOfLocal(ticks_, kind_ == AMBIGUOUS_DST_LOCAL), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind() == DateTimeKind::Local) return *this;
    return LocalFromUtcTicks(ticks_);
}

// --- binary form -------------------------------------------------------------------

namespace {
// The low 62 bits hold ticks and the top two the kind; with neither flag set the kind is
// Unspecified.
constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t UTC_MASK = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ull;
// 2^62, one more than the tick bits can hold; adding or subtracting it moves negative ticks into
// and out of the field.
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000ll;
} // namespace

std::int64_t DateTime::ToBinary() const {
    switch (kind()) {
    case DateTimeKind::Local: {
        // A local value is stored as its UTC instant, so the repeated hour survives and a reader
        // in another zone gets that zone's local time for the same instant.
        std::int64_t stored = UtcTicksOfLocal(ticks_, kind_ == AMBIGUOUS_DST_LOCAL);
        // Instants before year 1 in UTC (east of Greenwich on 0001-01-01) wrap
        // below the ceiling, as the layout defines.
        if (stored < 0) stored += TICKS_CEILING;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LOCAL_MASK);
    }
    case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | UTC_MASK);
    default: return ticks_;
    }
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    if ((bits & LOCAL_MASK) != 0) {
        // Undoes the wrap of ToBinary: one hour before tick zero is stored as 2^62 - 36000000000
        // and comes back as -36000000000. The last day below the ceiling is kept for this, which
        // assumes offsets shorter than a day.
        if (ticks > TICKS_CEILING - TimeSpan::TICKS_PER_DAY) ticks -= TICKS_CEILING;
        // An instant outside the tick range takes the offset at the nearer end. With an offset of
        // +8 hours, -8 hours becomes tick zero and is accepted; -9 hours stays negative and is
        // refused.
        std::int64_t offset = 0;
        if (ticks < MIN_TICKS)
            offset = OffsetTicksAtUtc(MIN_TICKS);
        else if (ticks > MAX_TICKS)
            offset = OffsetTicksAtUtc(MAX_TICKS);
        else
            return LocalFromUtcTicks(ticks);
        ticks += offset;
        if (ticks < MIN_TICKS || ticks > MAX_TICKS) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, (bits & UTC_MASK) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// --- texts -------------------------------------------------------------------------

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "MM/dd/yyyy HH:mm:ss";
    const Civil c = CivilOfTicks(ticks_);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RunLength(format, i);
        switch (ch) {
        case 'y':
            if (n <= 2)
                AppendPadded(out, c.year % 100, n);
            else
                AppendPadded(out, c.year, n);
            break;
        case 'M':
            if (n <= 2)
                AppendPadded(out, c.month, n);
            else if (n == 3)
                out += MONTH_NAMES[static_cast<std::size_t>(c.month - 1)].substr(0, 3);
            else
                out += MONTH_NAMES[static_cast<std::size_t>(c.month - 1)];
            break;
        case 'd':
            if (n <= 2)
                AppendPadded(out, c.day, n);
            else if (n == 3)
                out += DAY_NAMES[static_cast<std::size_t>(dayOfWeek())].substr(0, 3);
            else
                out += DAY_NAMES[static_cast<std::size_t>(dayOfWeek())];
            break;
        case 'H': AppendPadded(out, hour(), std::min(n, 2)); break;
        case 'h': AppendPadded(out, hour() % 12 == 0 ? 12 : hour() % 12, std::min(n, 2)); break;
        case 'm': AppendPadded(out, minute(), std::min(n, 2)); break;
        case 's': AppendPadded(out, second(), std::min(n, 2)); break;
        case 'f': {
            const int digits = std::min(n, 7);
            std::int64_t frac = ticks_ % TimeSpan::TICKS_PER_SECOND;
            // Cuts off digits without rounding: 1239999 ticks with fff give 123.
            for (int k = digits; k < 7; ++k) frac /= 10;
            AppendPadded(out, frac, digits);
            break;
        }
        case 't': out += n == 1 ? (hour() < 12 ? "A" : "P") : (hour() < 12 ? "AM" : "PM"); break;
        case '\'':
        case '"': {
            // Quoted text is copied as it stands, up to the same quote character or the end of the
            // format. The index is set past it here, hence the continue instead of the common
            // step.
            std::size_t j = i + 1;
            while (j < format.size() && format[j] != ch) out += format[j++];
            i = j + 1;
            continue;
        }
        case '\\':
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        default: out.append(static_cast<std::size_t>(n), ch); break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    // Fields the format does not name keep these values, so HH:mm alone yields a time on
    // 0001-01-01.
    int year = 1, month = 1, day = 1, hourValue = 0, minuteValue = 0, secondValue = 0;
    std::int64_t fraction = 0;
    Scanner sc{text};
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RunLength(format, i);
        auto field = [&](int minDigits, int maxDigits) { return sc.Number(minDigits, maxDigits); };
        std::optional<int> v;
        switch (ch) {
        case 'y':
            if (n != 4) return std::nullopt;
            if (!(v = field(4, 4))) return std::nullopt;
            year = *v;
            break;
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's':
            if (n > 2) return std::nullopt;
            // One letter reads one or two digits, a doubled letter needs exactly two.
            if (!(v = field(n, 2))) return std::nullopt;
            (ch == 'M' ? month : ch == 'd' ? day : ch == 'H' ? hourValue : ch == 'm' ? minuteValue : secondValue) = *v;
            break;
        case 'f': {
            if (n > 7) return std::nullopt;
            if (!(v = field(n, n))) return std::nullopt;
            fraction = *v;
            // Scales the digits to ticks: fff reading 123 gives 1230000.
            for (int k = n; k < 7; ++k) fraction *= 10;
            break;
        }
        default:
            // Whatever else the format holds must appear literally in the text, quotes,
            // backslashes and the letters h and t included, although ToString treats those
            // specially.
            for (int k = 0; k < n; ++k) {
                if (!sc.Take(ch)) return std::nullopt;
            }
            break;
        }
        i += static_cast<std::size_t>(n);
    }
    if (!sc.AtEnd()) return std::nullopt;
    auto result = TryCreate(year, month, day, hourValue, minuteValue, secondValue, 0, kind);
    if (!result) return std::nullopt;
    return result->AddTicks(fraction);
}

// Tries the date forms in turn, then an optional time and an optional zone. A text with no date is
// read as a time alone.
std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner sc{text};
    sc.SkipSpaces();
    int year = 0, month = 0, day = 0;
    bool haveDate = false;
    bool isoDate = false;

    const std::size_t start = sc.i;
    int count = 0;
    auto first = sc.Number(1, 4, &count);
    // Four digits before the separator mean year first; one or two before a slash mean month
    // first, so 03/04/2024 is 4 March.
    if (first && count == 4 && (sc.Peek() == '-' || sc.Peek() == '/')) {
        // yyyy-MM-dd or yyyy/MM/dd
        const char sep = sc.Peek();
        ++sc.i;
        auto m = sc.Number(1, 2);
        if (!m || !sc.Take(sep)) return std::nullopt;
        auto d = sc.Number(1, 2);
        if (!d) return std::nullopt;
        year = *first;
        month = *m;
        day = *d;
        haveDate = true;
        isoDate = sep == '-';
    } else if (first && count <= 2 && sc.Peek() == '/') {
        // MM/dd/yyyy
        ++sc.i;
        auto d = sc.Number(1, 2);
        if (!d || !sc.Take('/')) return std::nullopt;
        auto y = sc.Number(4, 4);
        if (!y) return std::nullopt;
        month = *first;
        day = *d;
        year = *y;
        haveDate = true;
    } else {
        sc.i = start;
        // [ddd,] d MMM yyyy | MMM d[,] yyyy
        Scanner probe = sc;
        std::string_view word = probe.Word();
        // A leading day name is skipped without being compared with the date.
        if (!word.empty() && IsDayName(word)) {
            probe.Take(',');
            probe.SkipSpaces();
            sc = probe;
        }
        probe = sc;
        // The optional hyphens admit 31-Jan-2024 next to 31 Jan 2024. The main cursor moves on
        // when day, month and year have been read; a partial match leaves haveDate false and the
        // text goes to the time reader.
        if (auto d = probe.Number(1, 2)) {
            probe.SkipSpaces();
            probe.Take('-');
            if (auto m = MonthFromName(probe.Word())) {
                probe.SkipSpaces();
                probe.Take('-');
                if (auto y = probe.Number(4, 4)) {
                    day = *d;
                    month = *m;
                    year = *y;
                    haveDate = true;
                    sc = probe;
                }
            }
        } else if (auto m = MonthFromName(probe.Word())) {
            probe.SkipSpaces();
            if (auto d2 = probe.Number(1, 2)) {
                probe.Take(',');
                probe.SkipSpaces();
                if (auto y = probe.Number(4, 4)) {
                    day = *d2;
                    month = *m;
                    year = *y;
                    haveDate = true;
                    sc = probe;
                }
            }
        }
    }

    TimeFields time;
    bool haveTime = false;
    if (haveDate) {
        if (isoDate && (sc.Peek() == 'T' || sc.Peek() == 't')) {
            ++sc.i;
            auto t = ReadTime(sc);
            if (!t) return std::nullopt;
            time = *t;
            haveTime = true;
        } else {
            Scanner probe = sc;
            probe.SkipSpaces();
            // A digit here commits to a time. Something else, such as a zone after a bare date,
            // stays unread in sc for ReadZone.
            if (IsDigit(probe.Peek())) {
                auto t = ReadTime(probe);
                if (!t) return std::nullopt;
                time = *t;
                haveTime = true;
                sc = probe;
            }
        }
    } else {
        // Goes back to before a day name that may have been skipped, so a day name with a time but
        // no date fails.
        sc.i = start;
        auto t = ReadTime(sc);
        if (!t) return std::nullopt;
        time = *t;
        haveTime = true;
    }

    std::optional<std::int64_t> zone;
    if (haveTime || haveDate) zone = ReadZone(sc);
    sc.SkipSpaces();
    if (!sc.AtEnd()) return std::nullopt;

    // A date such as 2024-02-30 passes the reading above and is refused by TryCreate. With no
    // date, today's date is used, taken in UTC if the text names a zone and in local time if not.
    std::optional<DateTime> base;
    if (haveDate) {
        base = TryCreate(year, month, day);
    } else if (zone) {
        base = DateTime::UtcNow().date();
    } else {
        base = DateTime::Now().date();
    }
    if (!base) return std::nullopt;
    const std::int64_t ticks = base->ticks() + time.hour * TimeSpan::TICKS_PER_HOUR +
                               time.minute * TimeSpan::TICKS_PER_MINUTE + time.second * TimeSpan::TICKS_PER_SECOND +
                               time.fractionTicks;
    if (!zone) return DateTime(ticks, DateTimeKind::Unspecified);
    // The offset is positive to the east, so it is subtracted: 10:00+02:00 is 08:00 UTC. Near
    // either end this can leave the tick range, so the result is tested before the DateTime is
    // built.
    const std::int64_t utc = ticks - *zone;
    if (utc < MIN_TICKS || utc > MAX_TICKS) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

// --- spans -------------------------------------------------------------------------

TimeSpan TimeSpan::FromUnits(double count, std::int64_t ticksPerUnit) {
    // NaN and values beyond 64 bits must not reach the cast, whose result would be undefined. The
    // limits lie just below 2^63, about 9.223e18, and infinities end at them too.
    if (std::isnan(count)) return Zero();
    const double ticks = std::round(count * static_cast<double>(ticksPerUnit));
    if (ticks >= 9.2e18) return MaxValue();
    if (ticks <= -9.2e18) return MinValue();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Writes [-][d.]hh:mm:ss[.fffffff]; 93784.5 seconds become 1.02:03:04.5000000. Days and fraction
// are left out when zero.
std::string TimeSpan::ToString() const {
    std::string out;
    // Components of the magnitude; the minimum span has no positive twin.
    const std::uint64_t magnitude =
        ticks_ < 0 ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    const std::uint64_t days = magnitude / TICKS_PER_DAY;
    const std::uint64_t rest = magnitude % TICKS_PER_DAY;
    if (days > 0) out += std::to_string(days) + ".";
    AppendPadded(out, static_cast<std::int64_t>(rest / TICKS_PER_HOUR), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(rest / TICKS_PER_MINUTE % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(rest / TICKS_PER_SECOND % 60), 2);
    if (const std::uint64_t frac = rest % TICKS_PER_SECOND; frac != 0) {
        out += '.';
        AppendPadded(out, static_cast<std::int64_t>(frac), 7);
    }
    return out;
}

} // namespace Tolvane
