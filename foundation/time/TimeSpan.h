/*
 * Keeps a duration as one signed 64-bit tick count and works everything else out from it on
 * request. Constructors and the From factories multiply units into ticks, the component getters
 * divide and take remainders, and the total getters divide as doubles. Since no hours or minutes
 * are stored, nothing needs normalising: 90 minutes and 1.5 hours are the same value. Arithmetic
 * returns new spans; only += and -= change the object.
 */
#pragma once
// A signed span of 100-nanosecond ticks: the difference of two dates, with its
// whole components (days, hours 0-23, ... all negative for a negative span)
// and fractional totals.
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace Tolvane {

class TimeSpan {
public:
    // Each constant builds on the one before, so a day comes to 864,000,000,000 ticks. Being
    // 64-bit, they also widen the int arguments of the constructors before multiplying.
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = TICKS_PER_MILLISECOND * 1000;
    static constexpr std::int64_t TICKS_PER_MINUTE = TICKS_PER_SECOND * 60;
    static constexpr std::int64_t TICKS_PER_HOUR = TICKS_PER_MINUTE * 60;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_HOUR * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Three ints start at hours, four or five start at days, and a single integer is a raw tick
    // count.
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    // Parts may exceed their usual range and simply add up: 25 hours reads back as 1 day and 1
    // hour. The sum must fit 64 bits, roughly 10.6 million days either way.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                 seconds * TICKS_PER_SECOND + milliseconds * TICKS_PER_MILLISECOND) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Fractional counts are rounded to the nearest tick; values beyond the
    // range saturate at MinValue/MaxValue, NaN gives zero.
    static TimeSpan FromDays(double days) { return FromUnits(days, TICKS_PER_DAY); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TICKS_PER_HOUR); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TICKS_PER_MINUTE); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TICKS_PER_SECOND); }
    static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, TICKS_PER_MILLISECOND); }
    static TimeSpan FromUnits(double count, std::int64_t ticksPerUnit);

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr int days() const { return static_cast<int>(ticks_ / TICKS_PER_DAY); }
    // Division truncates toward zero and the remainder keeps the sign, so minus 90 minutes reads
    // as hours -1 and minutes -30.
    constexpr int hours() const { return static_cast<int>((ticks_ / TICKS_PER_HOUR) % 24); }
    constexpr int minutes() const { return static_cast<int>((ticks_ / TICKS_PER_MINUTE) % 60); }
    constexpr int seconds() const { return static_cast<int>((ticks_ / TICKS_PER_SECOND) % 60); }
    constexpr int milliseconds() const { return static_cast<int>((ticks_ / TICKS_PER_MILLISECOND) % 1000); }
    // The whole span in one unit: 90 minutes gives totalHours 1.5, while hours() gives 1.
    constexpr double totalDays() const { return static_cast<double>(ticks_) / TICKS_PER_DAY; }
    constexpr double totalHours() const { return static_cast<double>(ticks_) / TICKS_PER_HOUR; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks_) / TICKS_PER_MINUTE; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TICKS_PER_SECOND; }
    constexpr double totalMilliseconds() const { return static_cast<double>(ticks_) / TICKS_PER_MILLISECOND; }

    // The smallest 64-bit value has no positive counterpart, so neither this nor the unary minus
    // may be used on MinValue.
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    // Sums and differences do not saturate as the From factories do; the result has to stay in
    // range.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    constexpr TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    // "[-][d.]hh:mm:ss[.fffffff]", as 1.02:03:04.5000000.
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

} // namespace Tolvane
