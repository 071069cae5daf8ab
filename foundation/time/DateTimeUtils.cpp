/*
 * Reads the current time from a trusted clock, with the device clock as fallback, and builds
 * limits, stored dates, conversions and duration texts on that reading. Setters turn a date into
 * the decimal text of its 64-bit binary form and put it in the preference store. Getters parse
 * that text back, replace a missing or unreadable value with a default, and may then cap the
 * result against the current time. Reading never writes the corrected value back. Comparisons and
 * differences here work on raw ticks whatever the kinds, so dates measured against Now() need to
 * be in local time.
 */
#include "foundation/time/DateTimeUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/data/DataUtils.h"
#include "foundation/text/TermTexts.h"

namespace Tolvane {

namespace {

// Turns a negative amount into 0, so a date on the wrong side of now counts as no time left or no
// time passed.
double PositiveOrZero(double v) { return v > 0.0 ? v : 0.0; }

} // namespace

// --- clock ---------------------------------------------------------------------------

DateTime DateTimeUtils::Now() {
    // The trusted reading is converted to local time before its year is tested. A year up to and
    // including FALLBACK_YEAR counts as no usable reading, and the device clock answers instead.
    const DateTime trusted = DateTime::FromUtcTime(engine::Clocks::TrustedUtcNow()).ToLocalTime();
    if (trusted.year() <= FALLBACK_YEAR) return DateTime::Now();
    return trusted;
}

DateTime DateTimeUtils::UtcNow() {
    // Applies the same fallback rule as Now(), but tests the UTC year and keeps the UTC kind in
    // both branches.
    const DateTime trusted = DateTime::FromUtcTime(engine::Clocks::TrustedUtcNow());
    if (trusted.year() <= FALLBACK_YEAR) return DateTime::UtcNow();
    return trusted;
}

DateTime DateTimeUtils::nextDay() {
    // Calendar arithmetic on the local date, so a day of 23 or 25 hours still
    // lands on midnight, and one reading keeps date and time consistent.
    const DateTime now = Now();
    // Works on wall-clock ticks: 15:30 on 10 March becomes 00:00 on 10 March, then 00:00 on 11
    // March. Adding the ticks before dropping the time would give the same day, but adding them to
    // the unrounded reading alone would keep 15:30.
    return DateTime(now.date().ticks() + TimeSpan::TICKS_PER_DAY, DateTimeKind::Local);
}

// --- spans ---------------------------------------------------------------------------

double DateTimeUtils::GetSecondsFromNow(DateTime date) { return PositiveOrZero((date - Now()).totalSeconds()); }
// Expects a local date: passing a UTC one would shift the result by the zone offset, since the
// subtraction ignores kinds.
double DateTimeUtils::GetMinutesFromNow(DateTime date) { return PositiveOrZero((date - Now()).totalMinutes()); }
double DateTimeUtils::GetHoursFromNow(DateTime date) { return PositiveOrZero((date - Now()).totalHours()); }
// Mirrors the FromNow group with the operands swapped, so here a future date gives 0.
double DateTimeUtils::GetSecondsToNow(DateTime date) { return PositiveOrZero((Now() - date).totalSeconds()); }
double DateTimeUtils::GetMinutesToNow(DateTime date) { return PositiveOrZero((Now() - date).totalMinutes()); }
double DateTimeUtils::GetHoursToNow(DateTime date) { return PositiveOrZero((Now() - date).totalHours()); }

// Pulls a future date back to now and leaves past dates alone. One clock reading serves both the
// test and the result.
DateTime DateTimeUtils::ValidateIsPast(DateTime date) {
    const DateTime now = Now();
    return now < date ? now : date;
}

// Caps how far ahead a date may lie. With hours = 24, a date 30 hours ahead becomes now plus 24
// hours, while one 5 hours ahead or 3 days old is returned unchanged. A negative limit replaces
// even past dates, because their distance counts as 0, which is still greater than the limit.
DateTime DateTimeUtils::ValidateFutureHours(DateTime date, int hours) {
    const DateTime now = Now();
    return PositiveOrZero((date - now).totalHours()) > hours ? now.AddHours(hours) : date;
}

DateTime DateTimeUtils::ValidateFutureMinutes(DateTime date, int minutes) {
    const DateTime now = Now();
    return PositiveOrZero((date - now).totalMinutes()) > minutes ? now.AddMinutes(minutes) : date;
}

DateTime DateTimeUtils::ValidateFutureSeconds(DateTime date, int seconds) {
    const DateTime now = Now();
    return PositiveOrZero((date - now).totalSeconds()) > seconds ? now.AddSeconds(seconds) : date;
}

// --- stored dates ----------------------------------------------------------------------

void DateTimeUtils::SetPlayerPrefs(std::string_view key, DateTime date) {
    // Local dates are written as UTC ticks, so the text records the instant and not the wall-clock
    // reading.
    engine::PlayerPrefs::SetString(key, ToBinaryString(date));
}

// Returns the very reading that was stored, so the caller needs no second clock call that would
// give a slightly later time.
DateTime DateTimeUtils::SetPlayerPrefsToNow(std::string_view key) {
    const DateTime now = Now();
    SetPlayerPrefs(key, now);
    return now;
}

DateTime DateTimeUtils::SetPlayerPrefsDaysFromNow(std::string_view key, int days) {
    // A day is added as 24 hours of local ticks, so the wall-clock time stays the same. A negative
    // count gives a past date.
    const DateTime date = Now().AddDays(days);
    SetPlayerPrefs(key, date);
    return date;
}

DateTime DateTimeUtils::SetPlayerPrefsHoursFromNow(std::string_view key, int hours) {
    const DateTime date = Now().AddHours(hours);
    SetPlayerPrefs(key, date);
    return date;
}

DateTime DateTimeUtils::SetPlayerPrefsMinutesFromNow(std::string_view key, int minutes) {
    const DateTime date = Now().AddMinutes(minutes);
    SetPlayerPrefs(key, date);
    return date;
}

DateTime DateTimeUtils::SetPlayerPrefsSecondsFromNow(std::string_view key, int seconds) {
    const DateTime date = Now().AddSeconds(seconds);
    SetPlayerPrefs(key, date);
    return date;
}

// An absent key and an unreadable text both give nullopt, but only the unreadable text is logged.
// Callers therefore treat both as having no stored date.
std::optional<DateTime> DateTimeUtils::ReadStored(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key);
    auto date = BinaryStringToDateTime(text);
    if (!date) {
        engine::Log::Error("[DateTimeUtils] : GetPlayerPrefs - Unreadable date at key={0}: \"{1}\"", key, text);
    }
    return date;
}

DateTime DateTimeUtils::GetPlayerPrefs(std::string_view key, std::optional<DateTime> defaultValue) {
    if (auto stored = ReadStored(key)) return *stored;
    // The clock is read only when there is neither a stored date nor a default. That reading isn't
    // saved, so a later call on the same missing key gives a later time.
    return defaultValue ? *defaultValue : Now();
}

DateTime DateTimeUtils::GetPastPlayerPrefs(std::string_view key, std::optional<DateTime> defaultValue) {
    // The default passes through the limit too, so a future default also comes back as now.
    return ValidateIsPast(GetPlayerPrefs(key, defaultValue));
}

DateTime DateTimeUtils::GetFutureHoursPlayerPrefs(std::string_view key, int hours,
                                                  std::optional<DateTime> defaultValue) {
    return ValidateFutureHours(GetPlayerPrefs(key, defaultValue), hours);
}

DateTime DateTimeUtils::GetFutureMinutesPlayerPrefs(std::string_view key, int minutes,
                                                    std::optional<DateTime> defaultValue) {
    return ValidateFutureMinutes(GetPlayerPrefs(key, defaultValue), minutes);
}

DateTime DateTimeUtils::GetFutureSecondsPlayerPrefs(std::string_view key, int seconds,
                                                    std::optional<DateTime> defaultValue) {
    return ValidateFutureSeconds(GetPlayerPrefs(key, defaultValue), seconds);
}

void DateTimeUtils::SetPlayerPrefsX(std::string_view key, std::span<const DateTime> dates) {
    // An empty list removes the key, so a later read takes the missing-key path and returns
    // defaultSize default elements.
    if (dates.empty()) {
        engine::PlayerPrefs::DeleteKey(key);
        return;
    }
    std::string text;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (i > 0) text += ARRAY_SEPARATOR;
        text += ToBinaryString(dates[i]);
    }
    engine::PlayerPrefs::SetString(key, text);
}

std::vector<DateTime> DateTimeUtils::ReadStoredArray(std::string_view key, DateTime defaultValue, int defaultSize) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        // A negative size is raised to 0 before the cast; cast directly, it would become a huge
        // unsigned count and the vector constructor would throw.
        return std::vector<DateTime>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    std::vector<DateTime> dates;
    // Once the key exists, the stored text decides the length and defaultSize plays no part.
    const auto parts = DataUtils::Split(text, ARRAY_SEPARATOR);
    dates.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (auto date = BinaryStringToDateTime(parts[i])) {
            dates.push_back(*date);
        } else {
            engine::Log::Error("[DateTimeUtils] : GetPlayerPrefsX - Unreadable date at key={0}, index {1}: \"{2}\"",
                               key, i, parts[i]);
            // The default fills the slot of a bad entry, so the later dates keep their indexes.
            dates.push_back(defaultValue);
        }
    }
    return dates;
}

std::vector<DateTime> DateTimeUtils::GetPlayerPrefsX(std::string_view key, DateTime defaultValue, int defaultSize) {
    return ReadStoredArray(key, defaultValue, defaultSize);
}

std::vector<DateTime> DateTimeUtils::GetFutureSecondsPlayerPrefsX(std::string_view key, int seconds,
                                                                  std::optional<DateTime> defaultValue,
                                                                  int defaultSize) {
    std::vector<DateTime> dates = ReadStoredArray(key, defaultValue ? *defaultValue : Now(), defaultSize);
    // Each element is checked against its own clock reading, so capped elements can differ by the
    // time between calls.
    for (DateTime& date : dates) date = ValidateFutureSeconds(date, seconds);
    return dates;
}

// --- texts ------------------------------------------------------------------------------

std::string DateTimeUtils::ToBinaryString(DateTime date) { return std::to_string(date.ToBinary()); }

std::optional<DateTime> DateTimeUtils::BinaryStringToDateTime(std::string_view text) {
    // Fails in two stages: the text may not be an integer, or the integer may hold no valid date.
    const std::optional<std::int64_t> value = DataUtils::TryParseInt64(text);
    if (!value) return std::nullopt;
    return DateTime::FromBinary(*value);
}

namespace {

template <class Cap> std::vector<DateTime> ReadTexts(std::span<const std::string> texts, Cap cap) {
    std::vector<DateTime> dates;
    dates.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto date = DateTimeUtils::BinaryStringToDateTime(texts[i]);
        if (!date) {
            engine::Log::Error("[DateTimeUtils] : GetDateTimes - Unreadable date at index {0}: \"{1}\"", i, texts[i]);
        }
        // An unreadable text becomes the zero date and still goes through cap, so the output
        // matches the input in length and order. Being in the past, the zero date passes a
        // non-negative future limit unchanged.
        dates.push_back(cap(date.value_or(DateTime())));
    }
    return dates;
}

} // namespace

// Expects the decimal binary form made by ToBinaryString; texts in FORMAT_STRING are read by
// FormattedStringToDateTime.
std::vector<DateTime> DateTimeUtils::GetDateTimesFromFormatStrings(std::span<const std::string> texts) {
    return ReadTexts(texts, [](DateTime d) { return d; });
}

std::vector<DateTime> DateTimeUtils::GetFutureHoursDateTimes(std::span<const std::string> texts, int hours) {
    return ReadTexts(texts, [hours](DateTime d) { return ValidateFutureHours(d, hours); });
}

std::vector<DateTime> DateTimeUtils::GetFutureMinutesDateTimes(std::span<const std::string> texts, int minutes) {
    return ReadTexts(texts, [minutes](DateTime d) { return ValidateFutureMinutes(d, minutes); });
}

std::vector<DateTime> DateTimeUtils::GetFutureSecondsDateTimes(std::span<const std::string> texts, int seconds) {
    return ReadTexts(texts, [seconds](DateTime d) { return ValidateFutureSeconds(d, seconds); });
}

std::string DateTimeUtils::GetFormatStringByDateTime(DateTime date) { return date.ToString(FORMAT_STRING); }

std::optional<DateTime> DateTimeUtils::FormattedStringToDateTime(std::string_view text) {
    // No kind is passed, so the result is of unspecified kind and a later ToUniversalTime would
    // count it as local.
    auto date = DateTime::ParseExact(text, FORMAT_STRING);
    if (!date) {
        engine::Log::Error("[DateTimeUtils] : FormattedStringToDateTime - \"{0}\" does not match {1}", text,
                           FORMAT_STRING);
    }
    return date;
}

// --- conversions ----------------------------------------------------------------------

DateTime DateTimeUtils::ParseEpoch(std::optional<std::int64_t> milliseconds, DateTime defaultValue) {
    if (!milliseconds) return defaultValue;
    std::int64_t ticks = 0;
    // 1,000 ms become 10,000,000 ticks, one second after the epoch. When the product doesn't fit
    // 64 bits, a span as long as the whole date range stands in, and AddTicks saturates it to
    // MaxValue or MinValue by sign. The result has unspecified kind, which ToLocalTime counts as
    // UTC.
    if (__builtin_mul_overflow(*milliseconds, TimeSpan::TICKS_PER_MILLISECOND, &ticks)) {
        ticks = *milliseconds > 0 ? DateTime::MAX_TICKS : -DateTime::MAX_TICKS;
    }
    return DateTime::UnixEpoch().AddTicks(ticks);
}

// Keeps the distance to now while changing clocks. If Now() is 12:00 and the device shows 12:10, a
// date of 13:00 becomes 13:10.
DateTime DateTimeUtils::UnbiasedToLocalDateTime(DateTime date) { return DateTime::Now() + (date - Now()); }

// Reverses UnbiasedToLocalDateTime: with the same clocks, 13:10 becomes 13:00 again.
DateTime DateTimeUtils::LocalToUnbiasedDateTime(DateTime date) { return Now() + (date - DateTime::Now()); }

// The date must be in UTC to match UtcNow(). The sum takes its kind from the left operand, so the
// result is local.
DateTime DateTimeUtils::ServerUtcToLocalDateTime(DateTime date) { return DateTime::Now() + (date - UtcNow()); }

DateTime DateTimeUtils::LocalToServerUtcDateTime(DateTime date) { return UtcNow() + (date - DateTime::Now()); }

// --- duration texts -------------------------------------------------------------------

std::string DateTimeUtils::ToDisplayString(TimeSpan span, bool highDetail) {
    const int days = span.days(), hours = span.hours(), minutes = span.minutes(), seconds = span.seconds(),
              ms = span.milliseconds();
    // Counts the days as hours for the short form: 1 day, 2 hours and 30 minutes reads "26h
    // 30min", against "1d 2h 30m 0s 0ms" in high detail.
    const auto totalHours = static_cast<int>(span.totalHours());
    if (days > 0) {
        if (highDetail) return TermTexts::Format("{0}d {1}h {2}m {3}s {4}ms", days, hours, minutes, seconds, ms);
        if (minutes != 0) return TermTexts::Format("{0}h {1}min", totalHours, minutes);
        return TermTexts::Format("{0}h", totalHours);
    }
    if (hours > 0) {
        if (highDetail) return TermTexts::Format("{0}h {1}m {2}s", hours, minutes, seconds);
        // Seconds are dropped in the short form, so 1 hour and 45 seconds reads "1h".
        if (minutes != 0) return TermTexts::Format("{0}h {1}min", hours, minutes);
        return TermTexts::Format("{0}h", hours);
    }
    // From here down, highDetail makes no difference.
    if (minutes > 0) {
        if (seconds != 0) return TermTexts::Format("{0}m {1}s", minutes, seconds);
        return TermTexts::Format("{0}m", minutes);
    }
    if (seconds > 0) return TermTexts::Format("{0}s", seconds);
    // Any negative span is over, also one of whole seconds (its millisecond part is 0).
    if (span.ticks() < 0) return TermTexts::Format("Completed!");
    // Only spans from zero up to just under a second get here; an empty span reads "0ms".
    return TermTexts::Format("{0}ms", ms);
}

std::string DateTimeUtils::ToSimplifiedDisplayString(TimeSpan span) {
    const auto pick = [](int count, std::string_view one, std::string_view many) {
        return TermTexts::Format(count == 1 ? one : many, count);
    };
    // Units are tried from the largest down and the first one reaching 1 is printed alone, so 1
    // day and 23 hours reads "1 Day". Changing the order would let a smaller unit hide a larger
    // one.
    if (const int years = GetYears(span); years >= 1) return pick(years, "{0} Year", "{0} Years");
    if (const int months = GetMonths(span); months >= 1) return pick(months, "{0} Month", "{0} Months");
    if (span.days() > 0) return pick(span.days(), "{0} Day", "{0} Days");
    if (span.hours() > 0) return pick(span.hours(), "{0} Hour", "{0} Hours");
    if (span.minutes() > 0) return pick(span.minutes(), "{0} Minute", "{0} Minutes");
    if (span.seconds() > 0) return pick(span.seconds(), "{0} Second", "{0} Seconds");
    // Has to come before the millisecond text, which would otherwise print a negative count.
    if (span.ticks() < 0) return TermTexts::Format("Completed!");
    const int ms = span.milliseconds();
    // Zero takes the singular here, "0 Millisecond", whereas pick uses the plural for any count
    // but 1.
    return TermTexts::Format(ms > 1 ? "{0} Milliseconds" : "{0} Millisecond", ms);
}

} // namespace Tolvane
