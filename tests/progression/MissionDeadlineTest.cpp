#include "progression/MissionDeadline.h"
#include "tests/progression/ProgressionFixture.h"

#include <gtest/gtest.h>

class MissionDeadlineTest : public testing::Test {
protected:
    TimeZoneGuard zone;
};

// Worked out by hand: 2026-12-24 00:00 in Berlin (UTC+1 in winter) is
// 2026-12-23 23:00 UTC, 739972 days and 82800 s after 0001-01-01, that is
// 63933663600 s = 639336636000000000 ticks; with the local-time bit (2^63)
// set, the signed value is that minus 2^63. The summer one is 2026-06-30
// 22:00 UTC (UTC+2), 739796 days and 79200 s on.
TEST_F(MissionDeadlineTest, StoredTextIsTheUniversalTickCountMarkedLocal)
{
    TimeZoneGuard::Use("Europe/Berlin");
    EXPECT_EQ(MissionDeadline::ToStoredText(At(2026, 12, 24)), "-8584035400854775808");
    EXPECT_EQ(MissionDeadline::ToStoredText(At(2026, 7, 1)), "-8584187500854775808");

    auto winter = MissionDeadline::FromStoredText("-8584035400854775808");
    ASSERT_TRUE(winter);
    EXPECT_EQ(Text(*winter), "2026-12-24T00:00:00");
    auto summer = MissionDeadline::FromStoredText("-8584187500854775808");
    ASSERT_TRUE(summer);
    EXPECT_EQ(Text(*summer), "2026-07-01T00:00:00");
}

TEST_F(MissionDeadlineTest, ReadInAnotherZoneGivesTheSameMomentThere)
{
    TimeZoneGuard::Use("Europe/Berlin");
    std::string stored = MissionDeadline::ToStoredText(At(2026, 12, 24));
    struct Case {
        const char* zone;
        const char* local;
    };
    const Case cases[] = {
        {"America/New_York", "2026-12-23T18:00:00"},
        {"Asia/Tokyo", "2026-12-24T08:00:00"},
        {"Asia/Kolkata", "2026-12-24T04:30:00"},
        {"UTC", "2026-12-23T23:00:00"},
    };
    for (const Case& c : cases) {
        TimeZoneGuard::Use(c.zone);
        auto read = MissionDeadline::FromStoredText(stored);
        ASSERT_TRUE(read) << c.zone;
        EXPECT_EQ(Text(*read), c.local) << c.zone;
    }
}

TEST_F(MissionDeadlineTest, MidnightsRoundTripAcrossDaylightSavingChanges)
{
    struct Case {
        const char* zone;
        LocalDateTime deadline;
        const char* readBack;
    };
    const Case cases[] = {
        // The days Berlin moves to and from summer time.
        {"Europe/Berlin", At(2026, 3, 29), "2026-03-29T00:00:00"},
        {"Europe/Berlin", At(2026, 3, 30), "2026-03-30T00:00:00"},
        {"Europe/Berlin", At(2026, 10, 25), "2026-10-25T00:00:00"},
        {"Europe/Berlin", At(2026, 10, 26), "2026-10-26T00:00:00"},
        {"America/New_York", At(2026, 3, 8), "2026-03-08T00:00:00"},
        {"Australia/Sydney", At(2026, 4, 5), "2026-04-05T00:00:00"},
        // Sao Paulo skipped this midnight (summer time began at 00:00): the
        // first moment of the day is 01:00, and the date is kept.
        {"America/Sao_Paulo", At(2018, 11, 4), "2018-11-04T01:00:00"},
    };
    for (const Case& c : cases) {
        TimeZoneGuard::Use(c.zone);
        auto read = MissionDeadline::FromStoredText(MissionDeadline::ToStoredText(c.deadline));
        ASSERT_TRUE(read) << c.zone << " " << Text(c.deadline);
        EXPECT_EQ(Text(*read), c.readBack) << c.zone;
    }
}

TEST_F(MissionDeadlineTest, TextsNotInTheFormReadAsNothing)
{
    TimeZoneGuard::Use("Europe/Berlin");
    const char* const texts[] = {
        "",
        "tomorrow",
        "2026-12-24T00:00:00",
        " -8584035400854775808",
        "-8584035400854775808 ",
        "-8584035400854775808x",
        "+639336636000000000",
        // Right ticks without the local-time bit, and with the universal-time bit instead.
        "639336636000000000",
        "5251022654427387904",
        // Both bits.
        "-3972349382427387904",
        // Local-time bit with ticks past the midnight that ends 9999-12-31 in
        // the zone furthest west (10000-01-01 12:00 UTC).
        "-6067992628854775807",
        "-99999999999999999999",
        "18446744073709551615",
    };
    for (const char* text : texts)
        EXPECT_FALSE(MissionDeadline::FromStoredText(text)) << '"' << text << '"';
}

TEST_F(MissionDeadlineTest, CountdownShowsTheRealTimeLeft)
{
    TimeZoneGuard::Use("Europe/Berlin");
    struct Case {
        LocalDateTime now;
        LocalDateTime deadline;
        const char* text;
    };
    const Case cases[] = {
        {At(2026, 5, 12, 12, 34, 56), At(2026, 5, 13), "11:25:04"},
        {At(2026, 5, 12, 23, 59, 59), At(2026, 5, 13), "00:00:01"},
        {At(2026, 5, 12, 0, 0, 1), At(2026, 5, 13), "23:59:59"},
        {At(2026, 5, 12, 0, 0, 0), At(2026, 5, 13), "24:00:00"},
        // At and past the deadline.
        {At(2026, 5, 13, 0, 0, 0), At(2026, 5, 13), "00:00:00"},
        {At(2026, 5, 13, 0, 0, 5), At(2026, 5, 13), "00:00:00"},
        {At(2026, 5, 20, 9, 0, 0), At(2026, 5, 13), "00:00:00"},
        // A 23-hour and a 25-hour day.
        {At(2026, 3, 29, 0, 0, 0), At(2026, 3, 30), "23:00:00"},
        {At(2026, 3, 29, 3, 0, 0), At(2026, 3, 30), "21:00:00"},
        {At(2026, 10, 25, 0, 30, 0), At(2026, 10, 26), "24:30:00"},
        {At(2026, 10, 25, 3, 0, 0), At(2026, 10, 26), "21:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionDeadline::CountdownText(c.now, c.deadline), c.text) << Text(c.now);

    // Part of a second left counts as none, as a clock would show it.
    LocalDateTime almost = At(2026, 5, 12, 23, 59, 59);
    almost.millisecond = 500;
    EXPECT_EQ(MissionDeadline::CountdownText(almost, At(2026, 5, 13)), "00:00:00");
}

// The last day the form holds, the midnight that ends it (the deadline of a
// mission day on 9999-12-31) and the first day, in zones either side of UTC:
// a deadline written there is read back as written.
TEST_F(MissionDeadlineTest, TheFirstAndLastDaysOfTheFormRoundTripInEveryZone)
{
    for (const char* name : {"UTC", "America/Los_Angeles", "Asia/Tokyo", "Pacific/Kiritimati", "Pacific/Pago_Pago",
                             "Etc/GMT+12"})
        for (LocalDateTime day : {At(9999, 12, 31), At(10000, 1, 1), At(1, 1, 2)}) {
            SCOPED_TRACE(std::string(name) + " " + Text(day));
            TimeZoneGuard::Use(name);
            std::optional<LocalDateTime> read = MissionDeadline::FromStoredText(MissionDeadline::ToStoredText(day));
            ASSERT_TRUE(read);
            EXPECT_EQ(Text(*read), Text(day));
        }
}
