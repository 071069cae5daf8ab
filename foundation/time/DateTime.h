#pragma once
// A date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 with a kind
// (unspecified, UTC or local). Local dates convert through the system's zone
// rules (TZ), so conversions hold across daylight-saving changes. The 64-bit
// binary form is the layout stored dates use: ticks in bits 0-61, the kind in
// bits 62-63, local dates stored as the UTC ticks of the same instant.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Enum.h"
#include "engine/platform/Clocks.h"
#include "foundation/time/TimeSpan.h"

namespace Tolvane {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
ENGINE_ENUM(DateTimeKind, "Tolvane.DateTimeKind", Unspecified, Utc, Local)

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
ENGINE_ENUM(DayOfWeek, "Tolvane.DayOfWeek", Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

class DateTime {
public:
    static constexpr std::int64_t MIN_TICKS = 0;
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // The zero date 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Ticks outside [MIN_TICKS, MAX_TICKS] are clamped into it.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < MIN_TICKS ? MIN_TICKS : (ticks > MAX_TICKS ? MAX_TICKS : ticks)),
          kind_(static_cast<std::uint8_t>(kind)) {}
    // Calendar fields; an impossible date gives the zero date (use TryCreate to tell).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(MIN_TICKS); }
    static constexpr DateTime MaxValue() { return DateTime(MAX_TICKS); }
    static constexpr DateTime UnixEpoch() { return DateTime(UNIX_EPOCH_TICKS); }

    // The device clock (not the trusted one), local and UTC kind.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().date(); }
    // A clock reading as a date of UTC kind.
    static DateTime FromUtcTime(engine::UtcTime instant);
    engine::UtcTime ToUtcTime() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const {
        return kind_ == AMBIGUOUS_DST_LOCAL ? DateTimeKind::Local : static_cast<DateTimeKind>(kind_);
    }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks_ / TimeSpan::TICKS_PER_HOUR) % 24); }
    int minute() const { return static_cast<int>((ticks_ / TimeSpan::TICKS_PER_MINUTE) % 60); }
    int second() const { return static_cast<int>((ticks_ / TimeSpan::TICKS_PER_SECOND) % 60); }
    int millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TICKS_PER_MILLISECOND) % 1000); }
    DayOfWeek dayOfWeek() const {
        return static_cast<DayOfWeek>((ticks_ / TimeSpan::TICKS_PER_DAY + 1) % 7); // 0001-01-01 was a Monday
    }
    int dayOfYear() const;
    // Midnight of the same date, same kind.
    DateTime date() const { return WithTicks(ticks_ - ticks_ % TimeSpan::TICKS_PER_DAY); }
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TICKS_PER_DAY); }

    // Arithmetic keeps the kind and saturates at MinValue/MaxValue.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks()); }
    DateTime Subtract(TimeSpan span) const { return AddTicks(-span.ticks()); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    // Calendar months and years; the day is cut to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Conversions: an unspecified date counts as local for ToUniversalTime and
    // as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // The 64-bit binary form and back; nullopt for a form that holds no valid date.
    std::int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(std::int64_t data);

    // Custom formats: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s
    // f..fffffff tt, 'quoted' and \escaped literals. Empty: "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view format = {}) const;
    std::string ToString(const char* format) const { return ToString(std::string_view(format)); }
    // Exact reading of a custom format of numeric fields and literals
    // (yyyy MM M dd d HH H mm m ss s f..fffffff); nullopt when the text does not match.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
    // Lenient reading of the usual texts: ISO 8601 dates and date-times ('T' or
    // space, fractions, "Z" or an offset), yyyy/MM/dd, MM/dd/yyyy, "d MMM yyyy"
    // and RFC 1123 forms, times with AM/PM, a bare time (today's date). A text
    // with a zone designator or offset is converted to local time (local kind).
    static std::optional<DateTime> TryParse(std::string_view text);

    // Ticks are compared whatever the kinds.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan s) { return a.Add(s); }
    friend DateTime operator-(DateTime a, TimeSpan s) { return a.Subtract(s); }

    // Same ticks and same kind.
    bool SameAs(DateTime o) const { return ticks_ == o.ticks_ && kind() == o.kind(); }

private:
    // Local kind, and the earlier of two instants that share this local time
    // (the daylight-saving reading of a repeated hour).
    static constexpr std::uint8_t AMBIGUOUS_DST_LOCAL = 3;

    DateTime WithTicks(std::int64_t ticks) const {
        DateTime d(ticks, DateTimeKind::Unspecified);
        d.kind_ = kind_;
        return d;
    }
    static DateTime LocalFromUtcTicks(std::int64_t utcTicks);
    static std::int64_t UtcTicksOfLocal(std::int64_t localTicks, bool earlierOfRepeated);

    std::int64_t ticks_ = 0;
    std::uint8_t kind_ = 0;
};

} // namespace Tolvane
