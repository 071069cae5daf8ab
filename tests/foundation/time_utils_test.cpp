// DateTimeUtils on a fake device clock and a fresh preference store: the
// trusted clock's fallback, spans and caps, stored dates under two time
// zones, unreadable stored texts, and the duration texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/text/TermTexts.h"
#include "foundation/time/DateTimeUtils.h"

using engine::LogLevel;
using Tolvane::DateTime;
using Tolvane::DateTimeKind;
using Tolvane::DateTimeUtils;
using Tolvane::TimeSpan;

namespace {

// Setting the variable alone is not enough: tzset makes the C library read TZ again. Both act on
// the whole process, so TearDown has to put the old zone back.
void SetZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

// Goes through a date of UTC kind, so the instant does not depend on the zone a test has set.
engine::UtcTime At(int y, int mo, int d, int h, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc).ToUtcTime();
}

// A device clock that moves on by a step at every reading.
class SteppingClock final : public engine::IDeviceClock {
public:
    SteppingClock(engine::UtcTime start, engine::Ticks100ns step) : now_(start), step_(step) {}
    // Returns the current value and moves on afterwards, so the first reading is exactly the start
    // time. The interface makes this method const, hence the mutable field.
    engine::UtcTime UtcNow() const override {
        const engine::UtcTime t = now_;
        now_ += step_;
        return t;
    }
    std::int64_t TickCount() const override { return 0; }

private:
    mutable engine::UtcTime now_;
    engine::Ticks100ns step_;
};

// Gives a test a device clock standing at 2024-05-01 12:00 UTC, a trusted offset of zero, the UTC
// zone and an empty store. Since the clock moves only when told to, results can be compared with
// now for exact equality.
class TimeUtils : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetZone overwrites it. An empty optional records that TZ was not set
        // at all.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        SetZone("UTC");
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        folder_ =
            std::filesystem::temp_directory_path() / ("quillrun-time-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could carry the same name.
        std::filesystem::remove_all(folder_);
        engine::PlayerPrefs::Open(folder_);
        engine::PlayerPrefs::DeleteAll();
        // The fixture keeps its own pointer so that a test can move the clock after handing it
        // over.
        clock_ = std::make_shared<engine::FakeDeviceClock>(At(2024, 5, 1, 12));
        engine::Clocks::SetDeviceClock(clock_);
        engine::Clocks::SetTrustedOffset(engine::Ticks100ns(0));
    }
    void TearDown() override {
        // The clocks are shared by the whole process, so a stepped clock or an offset set by one
        // test must not reach the next.
        engine::Clocks::Reset();
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(folder_);
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was absent is removed and not written back empty.
        if (savedTz_)
            ::setenv("TZ", savedTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // Reads the device clock directly, without the trusted offset. DateTimeUtils::Now follows the
    // trusted clock, so the two differ once a test sets an offset.
    DateTime LocalNow() const { return DateTime::FromUtcTime(clock_->UtcNow()).ToLocalTime(); }

    std::shared_ptr<engine::FakeDeviceClock> clock_;
    std::filesystem::path folder_;
    std::optional<std::string> savedTz_;
    engine::LogCapture log_;
};

} // namespace

// A trusted time in 2016 counts as not set, and the device clock is used in its place. The first
// two cases lie a day apart on either side of the change of year.
TEST_F(TimeUtils, TrustedClockFallsBackWhileItReads2016OrEarlier) {
    struct Case {
        engine::UtcTime trusted;
        bool usesTrusted;
    };
    const Case cases[] = {
        {At(2016, 12, 31, 12), false},
        {At(2017, 1, 1, 12), true},
        {At(2030, 6, 1, 0), true},
    };
    for (const Case& c : cases) {
        engine::Clocks::SetServerUtcNow(c.trusted);
        // For the 2016 case this is the fixture's 2024-05-01 12:00, which shows that the device
        // time is taken and not the rejected one.
        const DateTime expectedUtc = DateTime::FromUtcTime(c.usesTrusted ? c.trusted : clock_->UtcNow());
        EXPECT_TRUE(DateTimeUtils::UtcNow().SameAs(expectedUtc)) << expectedUtc.ToString();
        EXPECT_TRUE(DateTimeUtils::Now().SameAs(expectedUtc.ToLocalTime())) << expectedUtc.ToString();
        EXPECT_EQ(DateTimeUtils::Now().kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTimeUtils::UtcNow().kind(), DateTimeKind::Utc);
    }
}

// With now at 12:00, past is 10:30 and future is 14:00. Getters that return a number stop at zero,
// while those that return a TimeSpan keep the sign.
TEST_F(TimeUtils, SpansFromAndToNow) {
    const DateTime now = DateTimeUtils::Now();
    const DateTime past = now.AddMinutes(-90);
    const DateTime future = now.AddHours(2);

    EXPECT_EQ(DateTimeUtils::GetSecondsFromNow(past), 0.0);
    EXPECT_EQ(DateTimeUtils::GetHoursFromNow(past), 0.0);
    // The same date that gave 0 seconds above gives -90 minutes as a span, so callers who need the
    // direction must use the span form.
    EXPECT_EQ(DateTimeUtils::GetTimeSpanFromNow(past), TimeSpan::FromMinutes(-90));
    EXPECT_EQ(DateTimeUtils::GetMinutesToNow(past), 90.0);
    // The result is a fraction and not whole hours: 90 / 60 = 1.5.
    EXPECT_EQ(DateTimeUtils::GetHoursToNow(past), 1.5);
    EXPECT_EQ(DateTimeUtils::GetSecondsFromNow(future), 7200.0);
    EXPECT_EQ(DateTimeUtils::GetMinutesFromNow(future), 120.0);
    EXPECT_EQ(DateTimeUtils::GetSecondsToNow(future), 0.0);
    EXPECT_EQ(DateTimeUtils::GetTimeSpanToNow(future), TimeSpan::FromHours(-2));
    EXPECT_TRUE(DateTimeUtils::IsPast(past));
    EXPECT_FALSE(DateTimeUtils::IsFuture(past));
    EXPECT_TRUE(DateTimeUtils::IsFuture(future));
    // A future date is pulled back to now, and a past date comes back unchanged.
    EXPECT_EQ(DateTimeUtils::ValidateIsPast(future), now);
    EXPECT_EQ(DateTimeUtils::ValidateIsPast(past), past);
    // The interval runs from the first argument to the second: 90 minutes up to now plus 120 after
    // it make 210.
    EXPECT_EQ(DateTimeUtils::GetInterval(past, future), TimeSpan::FromMinutes(210));
    // Fractions of a second survive: 1.5 s becomes 1500 ms.
    EXPECT_EQ(DateTimeUtils::GetDateTimeAfterSeconds(1.5), now.AddMilliseconds(1500));

    const DateTime utcFuture = DateTimeUtils::UtcNow().AddSeconds(30);
    EXPECT_EQ(DateTimeUtils::GetTimeSpanFromUtcNow(utcFuture), TimeSpan::FromSeconds(30));
    EXPECT_EQ(DateTimeUtils::GetTimeSpanToUtcNow(utcFuture), TimeSpan::FromSeconds(-30));

    // Two years of 365 days are 730 days, and the remaining 70 are dropped.
    EXPECT_EQ(DateTimeUtils::GetYears(TimeSpan::FromDays(800)), 2);
    EXPECT_EQ(DateTimeUtils::GetMonths(TimeSpan::FromDays(61)), 2);
    // The fraction is dropped toward zero. 61 days are just over two months of 30 days, so
    // rounding downward would give -3 here.
    EXPECT_EQ(DateTimeUtils::GetMonths(TimeSpan::FromDays(-61)), -2);
}

// The cap limits how far ahead of now a stored date may lie: 30 hours with a cap of 24 gives now
// plus 24, while 10 hours passes unchanged.
TEST_F(TimeUtils, FutureCapsOnStoredDates) {
    const DateTime now = DateTimeUtils::Now();
    DateTimeUtils::SetPlayerPrefs("far", now.AddHours(30));
    DateTimeUtils::SetPlayerPrefs("near", now.AddHours(10));
    EXPECT_EQ(DateTimeUtils::GetFutureHoursPlayerPrefs("far", 24), now.AddHours(24));
    EXPECT_EQ(DateTimeUtils::GetFutureHoursPlayerPrefs("near", 24), now.AddHours(10));
    // The date that passed the 24-hour cap is 600 minutes ahead, so a cap of 60 minutes cuts it.
    EXPECT_EQ(DateTimeUtils::GetFutureMinutesPlayerPrefs("near", 60), now.AddMinutes(60));
    // The default for an absent key goes through the cap as well: 6 seconds ahead becomes 5.
    EXPECT_EQ(DateTimeUtils::GetFutureSecondsPlayerPrefs("absent", 5, now.AddSeconds(6)), now.AddSeconds(5));

    // The cap compares the clamped span from now, so a negative cap also moves a past date.
    EXPECT_EQ(DateTimeUtils::ValidateFutureHours(now.AddHours(-5), -2), now.AddHours(-2));
    // The span of a date 5 minutes back clamps to 0. As 0 is greater than -2, the cap applies and
    // the date moves forward to 2 minutes before now.
    EXPECT_EQ(DateTimeUtils::ValidateFutureMinutes(now.AddMinutes(-5), -2), now.AddMinutes(-2));
    EXPECT_EQ(DateTimeUtils::ValidateFutureSeconds(now.AddSeconds(-5), -2), now.AddSeconds(-2));

    // The stored date is 30 hours ahead, so the past form gives now. An absent key gives now too,
    // unless a default is passed, as two lines below.
    EXPECT_EQ(DateTimeUtils::GetPastPlayerPrefs("far"), now);
    EXPECT_EQ(DateTimeUtils::GetPastPlayerPrefs("absent"), now);
    EXPECT_EQ(DateTimeUtils::GetPastPlayerPrefs("absent", now.AddDays(-1)), now.AddDays(-1));
}

// The setters return the date they store, so a caller can use it without reading it back. A
// negative count, as for "c", stores a date before now.
TEST_F(TimeUtils, SetAndGetStoredDates) {
    const DateTime now = DateTimeUtils::Now();
    EXPECT_EQ(DateTimeUtils::SetPlayerPrefsToNow("a"), now);
    EXPECT_EQ(DateTimeUtils::SetPlayerPrefsDaysFromNow("b", 2), now.AddDays(2));
    EXPECT_EQ(DateTimeUtils::SetPlayerPrefsHoursFromNow("c", -3), now.AddHours(-3));
    EXPECT_EQ(DateTimeUtils::SetPlayerPrefsMinutesFromNow("d", 4), now.AddMinutes(4));
    EXPECT_EQ(DateTimeUtils::SetPlayerPrefsSecondsFromNow("e", 5), now.AddSeconds(5));
    EXPECT_TRUE(DateTimeUtils::GetPlayerPrefs("b").SameAs(now.AddDays(2)));
    // The stored form is the binary value of the date as decimal text, not a readable date.
    EXPECT_EQ(engine::PlayerPrefs::GetString("a"), std::to_string(now.ToBinary()));
    // Absent: the default when given, else now.
    EXPECT_EQ(DateTimeUtils::GetPlayerPrefs("none"), now);
    EXPECT_EQ(DateTimeUtils::GetPlayerPrefs("none", DateTime()), DateTime());
}

// One instant, 12:00 UTC, is written in New York as 08:00 and read in Kolkata as 17:30. A local
// date keeps its instant across zones, and a date without a kind keeps its wall time.
TEST_F(TimeUtils, StoredDateTextsUnderTwoTimeZones) {
    SetZone("America/New_York");
    const DateTime localNow = DateTimeUtils::Now(); // 2024-05-01 08:00 EDT
    // Stops the test if the system does not know the zone, since the later hours would then mean
    // nothing.
    ASSERT_EQ(localNow.hour(), 8);
    DateTimeUtils::SetPlayerPrefs("local", localNow);
    DateTimeUtils::SetPlayerPrefs("utc", DateTimeUtils::UtcNow());
    DateTimeUtils::SetPlayerPrefs("plain", DateTime(2024, 5, 1, 8, 0, 0));
    // Taken before the zone changes, to compare with the text written again in the second zone.
    const std::string localText = engine::PlayerPrefs::GetString("local");

    // Local dates store the UTC instant with bit 63 set, so the text is negative.
    EXPECT_EQ(localText.front(), '-');
    EXPECT_EQ(localText, DateTimeUtils::ToBinaryString(localNow));
    // A UTC date leaves bit 63 clear, so its text has no minus sign.
    EXPECT_NE(engine::PlayerPrefs::GetString("utc").front(), '-');

    SetZone("Asia/Kolkata"); // UTC+5:30
    const DateTime read = DateTimeUtils::GetPlayerPrefs("local");
    EXPECT_EQ(read.kind(), DateTimeKind::Local);
    // 12:00 UTC plus 5:30 is 17:30.
    EXPECT_EQ(read.hour(), 17);
    EXPECT_EQ(read.minute(), 30);
    // The expected date has no kind while the converted one is UTC, so this equality compares the
    // time and not the kind.
    EXPECT_EQ(read.ToUniversalTime(), DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_TRUE(DateTimeUtils::GetPlayerPrefs("utc").SameAs(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc)));
    // An unspecified date is the same wall time in every zone.
    EXPECT_TRUE(DateTimeUtils::GetPlayerPrefs("plain").SameAs(DateTime(2024, 5, 1, 8, 0, 0)));
    // The same text written again in the new zone is the same number.
    EXPECT_EQ(DateTimeUtils::ToBinaryString(read), localText);

    // Date arrays follow the same rule, item by item.
    SetZone("America/New_York");
    const DateTime dates[] = {localNow, localNow.AddHours(1)};
    DateTimeUtils::SetPlayerPrefsX("list", dates);
    SetZone("Asia/Kolkata");
    const auto back = DateTimeUtils::GetPlayerPrefsX("list");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ToUniversalTime(), DateTime(2024, 5, 1, 12, 0, 0));
    // One hour after the first item is 13:00 UTC, which is 18:30 in Kolkata.
    EXPECT_EQ(back[1].hour(), 18);
}

// An array is stored under one key as the texts of its dates joined by line breaks. The third date
// is long past and has no kind, so it must come through both the plain read and the capped read
// unchanged.
TEST_F(TimeUtils, StoredDateArrays) {
    const DateTime now = DateTimeUtils::Now();
    const DateTime dates[] = {now, now.AddSeconds(100), DateTime(2000, 1, 1)};
    DateTimeUtils::SetPlayerPrefsX("arr", dates);
    const std::string text = engine::PlayerPrefs::GetString("arr");
    EXPECT_EQ(text, DateTimeUtils::ToBinaryString(dates[0]) + "\n" + DateTimeUtils::ToBinaryString(dates[1]) + "\n" +
                        DateTimeUtils::ToBinaryString(dates[2]));
    const auto back = DateTimeUtils::GetPlayerPrefsX("arr");
    // An ASSERT, because the loop below indexes three items and must not run on a shorter result.
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(back[i].SameAs(dates[i])) << i;

    const auto capped = DateTimeUtils::GetFutureSecondsPlayerPrefsX("arr", 60);
    // The second item lies 100 seconds ahead and is cut to 60, while the third, in the past, is
    // left as it is.
    EXPECT_EQ(capped[1], now.AddSeconds(60));
    EXPECT_EQ(capped[2], dates[2]);

    // An empty array deletes the key.
    DateTimeUtils::SetPlayerPrefsX("arr", {});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("arr"));

    // Absent: defaultSize copies of the default (zero date, or now for the capped form).
    const auto zeros = DateTimeUtils::GetPlayerPrefsX("arr", DateTime(), 3);
    ASSERT_EQ(zeros.size(), 3u);
    for (const DateTime& d : zeros) EXPECT_TRUE(d.SameAs(DateTime()));
    // Without a default size an absent key gives an empty array.
    EXPECT_TRUE(DateTimeUtils::GetPlayerPrefsX("arr").empty());
    // The empty optional stands for no default, so the two items are filled with now.
    const auto nows = DateTimeUtils::GetFutureSecondsPlayerPrefsX("arr", 60, std::nullopt, 2);
    ASSERT_EQ(nows.size(), 2u);
    EXPECT_EQ(nows[0], now);
    const auto farDefaults = DateTimeUtils::GetFutureSecondsPlayerPrefsX("arr", 60, now.AddDays(1), 1);
    // Defaults are capped like stored items: a day ahead becomes 60 seconds.
    EXPECT_EQ(farDefaults.at(0), now.AddSeconds(60));
}

// A text that cannot be read logs an error naming its key, and the caller then gets what an absent
// key would give: the default if passed, else now.
TEST_F(TimeUtils, UnreadableStoredTextIsLoggedAndReadAsAbsent) {
    const DateTime now = DateTimeUtils::Now();
    const DateTime fallback(2001, 2, 3);
    // "12x" begins with digits, but the whole text has to be a number. The twenty nines do not fit
    // in 64 bits.
    for (const char* bad : {"", "abc", "12x", "99999999999999999999", "3155378976000000000"}) {
        SCOPED_TRACE(bad);
        // Without this, an error logged for the previous text would satisfy the check below.
        log_.Clear();
        engine::PlayerPrefs::SetString("broken", bad);
        EXPECT_EQ(DateTimeUtils::GetPlayerPrefs("broken", fallback), fallback);
        EXPECT_EQ(DateTimeUtils::GetPlayerPrefs("broken"), now);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "key=broken"));
    }
    // A key holding another type has no date text either.
    engine::PlayerPrefs::SetInt("number", 5);
    // The fallback from 2001 is already past, so the past form returns it unchanged.
    EXPECT_EQ(DateTimeUtils::GetPastPlayerPrefs("number", fallback), fallback);

    // Inside an array only the bad item falls back, keeping the positions.
    engine::PlayerPrefs::SetString("list", DateTimeUtils::ToBinaryString(now) + "\nnope\n" +
                                               DateTimeUtils::ToBinaryString(fallback));
    // Drops the errors logged so far, so that the count at the end covers just the array read.
    log_.Clear();
    // The size of 0 applies to an absent key only. The key exists here, so the text decides the
    // length, which is three.
    const auto dates = DateTimeUtils::GetPlayerPrefsX("list", DateTime(1999, 1, 1), 0);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[0], now);
    EXPECT_EQ(dates[1], DateTime(1999, 1, 1));
    EXPECT_EQ(dates[2], fallback);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "key=list"));
    // One bad item among three gives exactly one error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

// The same reading and capping rules applied to texts from the caller, without the store.
TEST_F(TimeUtils, DateTextsFromArrays) {
    const DateTime now = DateTimeUtils::Now();
    const std::string texts[] = {DateTimeUtils::ToBinaryString(now.AddHours(5)), "bad",
                                 DateTimeUtils::ToBinaryString(now.AddHours(-5))};
    const auto plain = DateTimeUtils::GetDateTimesFromFormatStrings(texts);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0], now.AddHours(5));
    // No default is passed, so the unreadable item becomes the zero date and keeps its place.
    EXPECT_EQ(plain[1], DateTime());
    const auto capped = DateTimeUtils::GetFutureHoursDateTimes(texts, 2);
    // 5 hours ahead is cut to 2, while the item 5 hours back stays where it is.
    EXPECT_EQ(capped[0], now.AddHours(2));
    EXPECT_EQ(capped[2], now.AddHours(-5));
    EXPECT_EQ(DateTimeUtils::GetFutureMinutesDateTimes(texts, 30)[0], now.AddMinutes(30));
    EXPECT_EQ(DateTimeUtils::GetFutureSecondsDateTimes(texts, 1)[0], now.AddSeconds(1));
    EXPECT_TRUE(DateTimeUtils::GetDateTimesFromFormatStrings({}).empty());

    // Spaces around the number are accepted.
    EXPECT_EQ(DateTimeUtils::BinaryStringToDateTime(" 630822816000000000 "), DateTime(2000, 1, 1));
    // A whole number, yet it stands for no valid date, so the result is empty. The text below
    // fails earlier, as two signs do not form a number.
    EXPECT_FALSE(DateTimeUtils::BinaryStringToDateTime("-1"));
    EXPECT_FALSE(DateTimeUtils::BinaryStringToDateTime("+-5"));
}

TEST_F(TimeUtils, NextDayIsLocalMidnightFromOneReading) {
    SetZone("Europe/Paris");
    // 23:59:30.250 local (CEST, UTC+2).
    clock_->Set(At(2024, 5, 1, 21, 59, 30, 250));
    // The UTC reading plus 2 hours is 23:59:30.250 on 1 May. The result is the midnight 30 seconds
    // later, with the milliseconds gone.
    EXPECT_TRUE(DateTimeUtils::nextDay().SameAs(DateTime(2024, 5, 2, 0, 0, 0, DateTimeKind::Local)));

    // The last day of March 2024 has 23 hours in Paris.
    clock_->Set(At(2024, 3, 31, 10));
    // 24 hours counted from the start of this short day would end at 01:00 on 1 April, so the next
    // date must come from the calendar.
    EXPECT_EQ(DateTimeUtils::nextDay(), DateTime(2024, 4, 1, 0, 0, 0));

    // A clock that moves a second per reading, read just before midnight:
    // a second reading would land on the next date and skip a whole day.
    engine::Clocks::SetDeviceClock(std::make_shared<SteppingClock>(
        At(2024, 5, 1, 21, 59, 59, 500), std::chrono::duration_cast<engine::Ticks100ns>(std::chrono::seconds(1))));
    // Successive readings give 23:59:59.500 on 1 May, then 00:00:00.500 on 2 May. Mixing them
    // could give 3 May.
    EXPECT_EQ(DateTimeUtils::nextDay(), DateTime(2024, 5, 2, 0, 0, 0));
}

TEST_F(TimeUtils, FormatStringAndConversions) {
    // The order is day, month, year, hour, minute, second without separators: 05 03 2020 07 08 09.
    EXPECT_EQ(DateTimeUtils::GetFormatStringByDateTime(DateTime(2020, 3, 5, 7, 8, 9)), "05032020070809");
    EXPECT_EQ(DateTimeUtils::FormattedStringToDateTime("05032020070809"), DateTime(2020, 3, 5, 7, 8, 9));
    // A text in another layout gives an empty result and an error in the log, not a guessed date.
    EXPECT_FALSE(DateTimeUtils::FormattedStringToDateTime("2020-03-05"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "FormattedStringToDateTime"));

    EXPECT_EQ(DateTimeUtils::Parse(std::nullopt, DateTime(2000, 1, 1)), DateTime(2000, 1, 1));
    EXPECT_EQ(DateTimeUtils::Parse(DateTime(2010, 1, 1)), DateTime(2010, 1, 1));
    // The input is in milliseconds, so 1500 is one and a half seconds after the start of 1970.
    EXPECT_TRUE(DateTimeUtils::ParseEpoch(1500).SameAs(DateTime(1970, 1, 1, 0, 0, 1, 500)));
    // Negative values count back from 1970; 86400000 ms is one day.
    EXPECT_EQ(DateTimeUtils::ParseEpoch(-86400000), DateTime(1969, 12, 31));
    EXPECT_EQ(DateTimeUtils::ParseEpoch(std::nullopt), DateTime());

    // The trusted clock runs an hour ahead of the device.
    engine::Clocks::SetTrustedOffset(std::chrono::hours(1));
    const DateTime trusted = DateTimeUtils::Now().AddMinutes(10);
    // The distance from now is kept while the clock changes: 13:10 on the trusted clock, 10
    // minutes ahead of 13:00, becomes 12:10 on the device. The next line goes the opposite way.
    EXPECT_EQ(DateTimeUtils::UnbiasedToLocalDateTime(trusted), LocalNow().AddMinutes(10));
    EXPECT_EQ(DateTimeUtils::LocalToUnbiasedDateTime(LocalNow().AddMinutes(10)), trusted);
    const DateTime server = DateTimeUtils::UtcNow().AddMinutes(-5);
    // The server pair works the same way from a UTC date: 12:55 trusted is 11:55 on the device.
    EXPECT_EQ(DateTimeUtils::ServerUtcToLocalDateTime(server), LocalNow().AddMinutes(-5));
    EXPECT_EQ(DateTimeUtils::LocalToServerUtcDateTime(LocalNow().AddMinutes(-5)), server);
}

TEST(TimeDisplayStrings, ToDisplayString) {
    struct Case {
        TimeSpan span;
        bool highDetail;
        const char* text;
    };
    // Without high detail, days are folded into hours (24 + 2 = 26) and parts that are zero are
    // left out. Fractions are cut, not rounded, so 59.9 seconds shows 59s. A negative span shows
    // the finished text even when it is a single tick.
    const Case cases[] = {
        {TimeSpan(1, 2, 0, 0), false, "26h"},
        {TimeSpan(1, 2, 5, 0), false, "26h 5min"},
        {TimeSpan(1, 2, 5, 7, 9), true, "1d 2h 5m 7s 9ms"},
        {TimeSpan(3, 0, 0), false, "3h"},
        {TimeSpan(3, 4, 0), false, "3h 4min"},
        {TimeSpan(3, 4, 5), true, "3h 4m 5s"},
        {TimeSpan::FromSeconds(90), false, "1m 30s"},
        {TimeSpan::FromMinutes(2), false, "2m"},
        {TimeSpan::FromSeconds(59.9), false, "59s"},
        {TimeSpan::FromMilliseconds(250), false, "250ms"},
        {TimeSpan(), false, "0ms"},
        {TimeSpan::FromSeconds(-1.5), false, "Completed!"},
        // Negative whole seconds have a millisecond part of 0 and are over all the same.
        {TimeSpan::FromSeconds(-2), false, "Completed!"},
        {TimeSpan(-1, 0, 0, 0), true, "Completed!"},
        {TimeSpan(-1), false, "Completed!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeUtils::ToDisplayString(c.span, c.highDetail), c.text) << c.span.ToString();
    }
}

// The localisation layer sits above; its formatter is reached through the term hook.
TEST(TimeDisplayStrings, TermsGoThroughTheRegisteredFormatter) {
    // Static so that the formatter below can use it without a capture. It outlives the test body,
    // so it is cleared first in case the test is repeated in one process.
    static std::vector<std::string> seen;
    seen.clear();
    // The formatter is shared by the process. The checks below are EXPECTs, which carry on after a
    // failure, so the line that restores it is still reached.
    const Tolvane::TermTexts::Formatter saved = Tolvane::TermTexts::formatter;
    Tolvane::TermTexts::formatter = [](std::string_view term, std::span<const engine::FormatArg> args) {
        seen.emplace_back(term);
        // The angle brackets mark a text that came through the hook.
        return "<" + engine::TryFormatArgs(term, args).value_or("?") + ">";
    };
    EXPECT_EQ(DateTimeUtils::ToDisplayString(TimeSpan::FromSeconds(90)), "<1m 30s>");
    EXPECT_EQ(DateTimeUtils::ToSimplifiedDisplayString(TimeSpan::FromDays(3)), "<3 Days>");
    EXPECT_EQ(DateTimeUtils::ToDisplayString(TimeSpan::FromSeconds(-1)), "<Completed!>");
    // The formatter receives the term with its placeholders still in it, so a translation can be
    // looked up before the numbers go in.
    EXPECT_EQ(seen, (std::vector<std::string>{"{0}m {1}s", "{0} Days", "Completed!"}));

    // With nothing registered a term is formatted as written.
    Tolvane::TermTexts::formatter = nullptr;
    EXPECT_EQ(DateTimeUtils::ToDisplayString(TimeSpan::FromSeconds(90)), "1m 30s");
    // There is no argument number 3, so the term comes back unformatted and the call does not
    // fail.
    EXPECT_EQ(Tolvane::TermTexts::Format("{3} left", 1), "{3} left");
    Tolvane::TermTexts::formatter = saved;
}

TEST(TimeDisplayStrings, ToSimplifiedDisplayString) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Only the largest unit is shown, cut to a whole number: 5.5 hours is 5 Hours and 75 days is 2
    // Months. A count of one takes the singular, and so does the zero span.
    const Case cases[] = {
        {TimeSpan::FromDays(400), "1 Year"},
        {TimeSpan::FromDays(800), "2 Years"},
        {TimeSpan::FromDays(45), "1 Month"},
        {TimeSpan::FromDays(75), "2 Months"},
        {TimeSpan::FromDays(1), "1 Day"},
        {TimeSpan::FromDays(3), "3 Days"},
        {TimeSpan::FromHours(1), "1 Hour"},
        {TimeSpan::FromHours(5.5), "5 Hours"},
        {TimeSpan::FromMinutes(1), "1 Minute"},
        {TimeSpan::FromMinutes(2), "2 Minutes"},
        {TimeSpan::FromSeconds(1), "1 Second"},
        {TimeSpan::FromSeconds(42), "42 Seconds"},
        {TimeSpan(), "0 Millisecond"},
        {TimeSpan::FromMilliseconds(1), "1 Millisecond"},
        {TimeSpan::FromMilliseconds(7), "7 Milliseconds"},
        {TimeSpan::FromMilliseconds(-5), "Completed!"},
        {TimeSpan::FromDays(-400), "Completed!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUtils::ToSimplifiedDisplayString(c.span), c.text) << c.span.ToString();
}
