// DateTime: calendar fields, arithmetic, zone conversions across daylight-saving
// changes, the binary form and the text readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

using Tolvane::DateTime;
using Tolvane::DateTimeKind;
using Tolvane::TimeSpan;

namespace {

// Switches the process time zone for one test and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied into a string before Set runs, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        Set(tz);
    }
    // A variable that was not set before is removed again and not left empty, as the two can
    // select different zones. The tzset call makes the C library read the restored value.
    ~ScopedTimeZone() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Static, so a test can change zones midway without a second guard. It does not touch saved_,
    // so a ScopedTimeZone must be alive for the change to be undone.
    static void Set(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is distinct from being set to an empty text.
    std::optional<std::string> saved_;
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

} // namespace

TEST(TimeDateTime, CalendarFieldsAndTicks) {
    EXPECT_EQ(DateTime().ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UNIX_EPOCH_TICKS);
    // A tick is 100 ns, so a millisecond holds 10000 of them. The last representable millisecond
    // plus 9999 ticks is the last tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).ticks() + 9999, DateTime::MAX_TICKS);

    const DateTime d(2024, 2, 29, 13, 14, 15, 167);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.day(), 29);
    EXPECT_EQ(d.hour(), 13);
    EXPECT_EQ(d.minute(), 14);
    EXPECT_EQ(d.second(), 15);
    EXPECT_EQ(d.millisecond(), 167);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.dayOfYear(), 60);
    EXPECT_EQ(d.dayOfWeek(), Tolvane::DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(1, 1, 1).dayOfWeek(), Tolvane::DayOfWeek::Monday);

    // Impossible fields give an empty result. The year 2000 is a leap year because 400 divides it,
    // while 1900 is not: 100 divides it but 400 does not.
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
}

TEST(TimeDateTime, ArithmeticKeepsKindAndSaturates) {
    const DateTime d(2020, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // There is no 31 February, so the day is lowered to the last of the month, the 29th in 2020.
    // Equality ignores the kind, as the right side here is unspecified; that is why the kind gets
    // its own check below.
    EXPECT_EQ(d.AddMonths(1), DateTime(2020, 2, 29, 10, 0, 0));
    EXPECT_EQ(d.AddMonths(1).kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.AddYears(-1), DateTime(2019, 1, 31, 10, 0, 0));
    // One and a half days are 36 hours, from 31 January 10:00 to 1 February 22:00.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2020, 2, 1, 22, 0, 0));
    // Going back a quarter of a second lands in the previous second, at 09:59:59.750.
    EXPECT_EQ(d.AddSeconds(-0.25).millisecond(), 750);
    // Results outside the calendar stop at its ends and do not wrap or fail.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());

    // Differences take the ticks as they are, whatever the kinds.
    const DateTime local(2020, 1, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ((local - Utc(2020, 1, 1, 11)).totalHours(), 1.0);
}

TEST(TimeDateTime, SpanComponentsAndText) {
    const TimeSpan s(1, 2, 3, 4, 5);
    EXPECT_EQ(s.days(), 1);
    EXPECT_EQ(s.hours(), 2);
    EXPECT_EQ(s.minutes(), 3);
    EXPECT_EQ(s.seconds(), 4);
    EXPECT_EQ(s.milliseconds(), 5);
    EXPECT_DOUBLE_EQ(s.totalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);
    // Negation turns the sign of each component, so -1 day and -2 hours add up; the hours are not
    // counted forward from an earlier day.
    const TimeSpan n = -s;
    EXPECT_EQ(n.days(), -1);
    EXPECT_EQ(n.hours(), -2);
    EXPECT_EQ(n.milliseconds(), -5);
    // The fraction is written in ticks with seven digits, so 5 ms is 0050000. Days and fraction
    // disappear when they are zero, as the next line shows.
    EXPECT_EQ(s.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-90).ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan::FromHours(1e300), TimeSpan::MaxValue());
}

TEST(TimeDateTime, UtcAndLocalAcrossDaylightSaving) {
    ScopedTimeZone tz("America/New_York");
    struct Case {
        DateTime utc;
        int localHour;
        int localMinute;
    };
    // 2021-03-14 07:00 UTC is the spring-forward instant; 2021-11-07 06:00 UTC
    // the fall-back one (01:00-02:00 local happens twice).
    const Case cases[] = {
        {Utc(2021, 1, 15, 12), 7, 0},   {Utc(2021, 7, 15, 12), 8, 0},     {Utc(2021, 3, 14, 6, 59), 1, 59},
        {Utc(2021, 3, 14, 7, 0), 3, 0}, {Utc(2021, 11, 7, 5, 30), 1, 30}, {Utc(2021, 11, 7, 6, 30), 1, 30},
        {Utc(2021, 11, 7, 7, 0), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString("yyyy-MM-dd HH:mm"));
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.kind(), DateTimeKind::Local);
        EXPECT_EQ(local.hour(), c.localHour);
        EXPECT_EQ(local.minute(), c.localMinute);
        // Every instant comes back to itself, the two readings of 01:30 included.
        EXPECT_TRUE(local.ToUniversalTime().SameAs(c.utc));
        // The clock reading 01:30 alone fits two instants, so the binary form has to preserve
        // which one was meant.
        const auto back = DateTime::FromBinary(local.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->ToUniversalTime().SameAs(c.utc));
    }
    // A local time skipped by the change reads with the offset before it.
    EXPECT_EQ(DateTime(2021, 3, 14, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2021, 3, 14, 7, 30));
    // A repeated local time built from fields is the later (standard) instant.
    EXPECT_EQ(DateTime(2021, 11, 7, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2021, 11, 7, 6, 30));
    // An unspecified date counts as local for ToUniversalTime, as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2021, 1, 15, 7, 0, 0).ToUniversalTime(), Utc(2021, 1, 15, 12));
    EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2021, 1, 15, 7, 0, 0));
}

TEST(TimeDateTime, BinaryFormLayout) {
    ScopedTimeZone tz("Asia/Tokyo"); // UTC+9, no daylight saving
    const DateTime unspecified(2020, 3, 5, 7, 8, 9);
    const DateTime utc(2020, 3, 5, 7, 8, 9, DateTimeKind::Utc);
    const DateTime local(2020, 3, 5, 7, 8, 9, DateTimeKind::Local);

    // An unspecified date is stored as bare ticks. The largest tick count is below 2^62, which
    // leaves the two top bits free to mark the kind.
    EXPECT_EQ(unspecified.ToBinary(), unspecified.ticks());
    EXPECT_EQ(utc.ToBinary(), static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.ticks()) | (1ull << 62)));
    // A local date stores the UTC ticks of its instant with bit 63 set.
    const std::int64_t utcTicks = local.ticks() - 9 * TimeSpan::TICKS_PER_HOUR;
    EXPECT_EQ(local.ToBinary(), static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | (1ull << 63)));
    // Bit 63 is the sign bit, so a stored local date in this range is a negative number.
    EXPECT_LT(local.ToBinary(), 0);

    for (const DateTime d : {unspecified, utc, local, DateTime::MaxValue(), DateTime()}) {
        const auto back = DateTime::FromBinary(d.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->SameAs(d)) << d.ToString();
    }
    // Local on 0001-01-01 east of Greenwich: its UTC ticks are negative and wrap.
    const DateTime earliest(1, 1, 1, 3, 0, 0, DateTimeKind::Local);
    // 03:00 on the first day minus nine hours is six hours before tick 0. Reading must undo the
    // wrap and arrive at the same local time. The assertion comes first because the next line
    // dereferences the result.
    ASSERT_TRUE(DateTime::FromBinary(earliest.ToBinary()));
    EXPECT_TRUE(DateTime::FromBinary(earliest.ToBinary())->SameAs(earliest));

    // Ticks beyond the last date are no date.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
    // The range is checked on the ticks without the kind bit, so marking the value as UTC does not
    // let it through.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>((1ull << 62) | (DateTime::MAX_TICKS + 1))));
}

TEST(TimeDateTime, StoredLocalInstantSurvivesZoneChange) {
    ScopedTimeZone tz("Europe/Berlin");
    const DateTime berlin(2023, 6, 1, 18, 0, 0, DateTimeKind::Local); // 16:00 UTC
    const std::int64_t stored = berlin.ToBinary();

    // Changes the zone between writing and reading; tz still holds the original value and restores
    // it at the end.
    ScopedTimeZone::Set("America/Los_Angeles");
    const auto read = DateTime::FromBinary(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind(), DateTimeKind::Local);
    EXPECT_EQ(read->hour(), 9); // PDT, UTC-7
    // 18:00 in Berlin's summer is 16:00 UTC. The instant is what survives, while the clock reading
    // moves from 18 to 9.
    EXPECT_EQ(read->ToUniversalTime(), Utc(2023, 6, 1, 16));
}

TEST(TimeDateTime, CustomFormatsWriteAndReadExactly) {
    const DateTime d(2020, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(d.ToString("ddMMyyyyHHmmss"), "05032020070809");
    // The quoted T is literal text, and fff pads the 45 milliseconds to 045.
    EXPECT_EQ(d.ToString("yyyy-MM-dd'T'HH:mm:ss.fff"), "2020-03-05T07:08:09.045");
    EXPECT_EQ(d.ToString("ddd, d MMM yy h tt"), "Thu, 5 Mar 20 7 AM");
    EXPECT_EQ(d.ToString(), "03/05/2020 07:08:09");

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // The format has no separators, so each field takes a fixed number of digits and the text must
    // be used up exactly. Dates that do not exist are refused and not moved to a neighbouring day.
    const Case cases[] = {
        {"05032020070809", DateTime(2020, 3, 5, 7, 8, 9)},
        {"31122099235959", DateTime(2099, 12, 31, 23, 59, 59)},
        {"0503202007080", std::nullopt},   // one digit short
        {"050320200708090", std::nullopt}, // one digit too many
        {"32012020000000", std::nullopt},  // no 32nd
        {"29022021000000", std::nullopt},  // 2021 is no leap year
        {"05-03-2020", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = DateTime::ParseExact(c.text, "ddMMyyyyHHmmss");
        // Compares presence first and stops on a mismatch, so both values exist when they are
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
}

TEST(TimeDateTime, LenientParse) {
    // The zone is fixed because rows with an offset are converted to local time. For example,
    // 07:08:09-0130 is 08:38:09 UTC and so 17:38:09 in Tokyo.
    ScopedTimeZone tz("Asia/Tokyo");
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
        // Rows without a zone in their text leave this at its default, since such dates must come
        // back unspecified.
        DateTimeKind kind = DateTimeKind::Unspecified;
    };
    // With slashes and the year last, the month comes first: 03/05/2020 is 5 March. 12:00 AM is
    // midnight. Spaces around the text are accepted, but leftover words, impossible dates or a
    // lone number are not.
    const Case cases[] = {
        {"2020-03-05", DateTime(2020, 3, 5)},
        {"2020-03-05T07:08:09", DateTime(2020, 3, 5, 7, 8, 9)},
        {" 2020-03-05 07:08 ", DateTime(2020, 3, 5, 7, 8, 0)},
        {"2020-03-05T07:08:09.1234567", DateTime(2020, 3, 5, 7, 8, 9).AddTicks(1234567)},
        {"2020/3/5 7:08:09 PM", DateTime(2020, 3, 5, 19, 8, 9)},
        {"03/05/2020", DateTime(2020, 3, 5)},
        {"5 March 2020", DateTime(2020, 3, 5)},
        {"Mar 5, 2020 12:00 AM", DateTime(2020, 3, 5, 0, 0, 0)},
        // A zone designator or offset converts to local time (UTC+9 here).
        {"2020-03-05T07:08:09Z", DateTime(2020, 3, 5, 16, 8, 9), DateTimeKind::Local},
        {"2020-03-05T07:08:09+02:00", DateTime(2020, 3, 5, 14, 8, 9), DateTimeKind::Local},
        {"2020-03-05T07:08:09-0130", DateTime(2020, 3, 5, 17, 38, 9), DateTimeKind::Local},
        {"Thu, 05 Mar 2020 07:08:09 GMT", DateTime(2020, 3, 5, 16, 8, 9), DateTimeKind::Local},
        {"2020-02-30", std::nullopt},
        {"2020-03-05T25:00", std::nullopt},
        {"yesterday", std::nullopt},
        {"2020-03-05 junk", std::nullopt},
        {"", std::nullopt},
        {"12", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = DateTime::TryParse(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(*got, *c.expected) << c.text << " gave " << got->ToString();
        // Equality does not look at the kind, so without this check a converted time marked with
        // the wrong kind would pass.
        EXPECT_EQ(got->kind(), c.kind) << c.text;
    }
}
