#pragma once
// The one place that asks what time it is: the trusted clock's now (with the
// device clock as fallback while the trusted clock is not yet valid), spans
// from and to now, caps against dates too far ahead, clock conversions, dates
// and date arrays kept in the preference store, and localised duration texts.
// Every helper reads the clock afresh.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

namespace Tolvane {

class DateTimeUtils {
public:
    // A trusted reading in this year or earlier is not used.
    static constexpr int FALLBACK_YEAR = 2016;
    static constexpr int SECONDS_PER_DAY = 86400;
    static constexpr double DAYS_PER_YEAR = 365.2425;
    static constexpr double DAYS_PER_MONTH = 30.436875;
    static constexpr std::string_view FORMAT_STRING = "ddMMyyyyHHmmss";
    // Items of a stored date array are joined by this.
    static constexpr char ARRAY_SEPARATOR = '\n';

    // --- clock ------------------------------------------------------------------------
    static DateTime Now();
    static DateTime UtcNow();
    // Local midnight that starts the next calendar date (one clock reading).
    static DateTime nextDay();

    // --- spans and tests ----------------------------------------------------------------
    static double GetSecondsFromNow(DateTime date);
    static double GetMinutesFromNow(DateTime date);
    static double GetHoursFromNow(DateTime date);
    static double GetSecondsToNow(DateTime date);
    static double GetMinutesToNow(DateTime date);
    static double GetHoursToNow(DateTime date);
    static TimeSpan GetTimeSpanFromNow(DateTime date) { return date - Now(); }
    static TimeSpan GetTimeSpanToNow(DateTime date) { return Now() - date; }
    static TimeSpan GetTimeSpanFromUtcNow(DateTime date) { return date - UtcNow(); }
    static TimeSpan GetTimeSpanToUtcNow(DateTime date) { return UtcNow() - date; }
    static TimeSpan GetInterval(DateTime start, DateTime end) { return end - start; }
    static int GetYears(TimeSpan span) { return static_cast<int>(span.days() / DAYS_PER_YEAR); }
    static int GetMonths(TimeSpan span) { return static_cast<int>(span.days() / DAYS_PER_MONTH); }
    static DateTime GetDateTimeAfterSeconds(double seconds) { return Now().AddSeconds(seconds); }
    static DateTime GetDateTimeAfterMinutes(double minutes) { return Now().AddMinutes(minutes); }
    static bool IsPast(DateTime date) { return Now() > date; }
    static bool IsFuture(DateTime date) { return Now() < date; }
    // Now when the date lies in the future, else the date.
    static DateTime ValidateIsPast(DateTime date);
    // Now plus n units when the date lies more than n units after now (a past
    // date counts as 0 units ahead), else the date.
    static DateTime ValidateFutureHours(DateTime date, int hours);
    static DateTime ValidateFutureMinutes(DateTime date, int minutes);
    static DateTime ValidateFutureSeconds(DateTime date, int seconds);

    // --- stored dates ---------------------------------------------------------------------
    // A key holding a text that is no stored date is logged with its key and
    // read as absent; an unreadable item of a stored array reads as the default.
    static void SetPlayerPrefs(std::string_view key, DateTime date);
    static DateTime SetPlayerPrefsToNow(std::string_view key);
    static DateTime SetPlayerPrefsDaysFromNow(std::string_view key, int days);
    static DateTime SetPlayerPrefsHoursFromNow(std::string_view key, int hours);
    static DateTime SetPlayerPrefsMinutesFromNow(std::string_view key, int minutes);
    static DateTime SetPlayerPrefsSecondsFromNow(std::string_view key, int seconds);
    // The stored date; else the default when given; else now.
    static DateTime GetPlayerPrefs(std::string_view key, std::optional<DateTime> defaultValue = std::nullopt);
    static DateTime GetPastPlayerPrefs(std::string_view key, std::optional<DateTime> defaultValue = std::nullopt);
    static DateTime GetFutureHoursPlayerPrefs(std::string_view key, int hours,
                                              std::optional<DateTime> defaultValue = std::nullopt);
    static DateTime GetFutureMinutesPlayerPrefs(std::string_view key, int minutes,
                                                std::optional<DateTime> defaultValue = std::nullopt);
    static DateTime GetFutureSecondsPlayerPrefs(std::string_view key, int seconds,
                                                std::optional<DateTime> defaultValue = std::nullopt);
    // An empty array deletes the key.
    static void SetPlayerPrefsX(std::string_view key, std::span<const DateTime> dates);
    // The stored array; when absent, defaultSize copies of the default.
    static std::vector<DateTime> GetPlayerPrefsX(std::string_view key, DateTime defaultValue = DateTime(),
                                                 int defaultSize = 0);
    // As GetPlayerPrefsX (default: now), every item capped by ValidateFutureSeconds.
    static std::vector<DateTime> GetFutureSecondsPlayerPrefsX(std::string_view key, int seconds,
                                                              std::optional<DateTime> defaultValue = std::nullopt,
                                                              int defaultSize = 0);

    // --- texts ------------------------------------------------------------------------------
    // The stored date form: the decimal text of the binary form.
    static std::string ToBinaryString(DateTime date);
    // nullopt for a text that is no 64-bit decimal number or holds no valid date.
    static std::optional<DateTime> BinaryStringToDateTime(std::string_view text);
    // Each item read as a stored date form; an unreadable item is logged and
    // gives the zero date.
    static std::vector<DateTime> GetDateTimesFromFormatStrings(std::span<const std::string> texts);
    static std::vector<DateTime> GetFutureHoursDateTimes(std::span<const std::string> texts, int hours);
    static std::vector<DateTime> GetFutureMinutesDateTimes(std::span<const std::string> texts, int minutes);
    static std::vector<DateTime> GetFutureSecondsDateTimes(std::span<const std::string> texts, int seconds);
    // "ddMMyyyyHHmmss" and its exact reading (nullopt and an error log on mismatch).
    static std::string GetFormatStringByDateTime(DateTime date);
    static std::optional<DateTime> FormattedStringToDateTime(std::string_view text);

    // --- conversions ----------------------------------------------------------------------
    static DateTime Parse(std::optional<DateTime> date, DateTime defaultValue = DateTime()) {
        return date ? *date : defaultValue;
    }
    // 1970-01-01 (unspecified kind) plus the milliseconds when given.
    static DateTime ParseEpoch(std::optional<std::int64_t> milliseconds, DateTime defaultValue = DateTime());
    // A trusted-clock date moved onto the device clock, and back.
    static DateTime UnbiasedToLocalDateTime(DateTime date);
    static DateTime LocalToUnbiasedDateTime(DateTime date);
    // A server UTC date moved onto the device clock, and back.
    static DateTime ServerUtcToLocalDateTime(DateTime date);
    static DateTime LocalToServerUtcDateTime(DateTime date);

    // --- duration texts -------------------------------------------------------------------
    static std::string ToDisplayString(TimeSpan span, bool highDetail = false);
    static std::string ToSimplifiedDisplayString(TimeSpan span);

private:
    static std::optional<DateTime> ReadStored(std::string_view key);
    static std::vector<DateTime> ReadStoredArray(std::string_view key, DateTime defaultValue, int defaultSize);
};

} // namespace Tolvane
