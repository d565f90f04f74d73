/*
 * Checks how typed settings are read from a JSON file, and that each kind of bad input ends in the
 * caller's default plus a log line. The tests write a file into the data folder, name the source
 * with UseFile, and query the shared RemoteConfig instance. That instance outlives a single table
 * row, so the looping tests call UseFile after each write to make it read again. They clear the
 * log just before the reads, so a message found afterwards belongs to that row.
 */
#include "tests/core/GameFixture.h"

using RemoteConfigTest = GameFixture;

TEST_F(RemoteConfigTest, StoredSettingsOfTheRightTypeAreRead)
{
    // The value of "big" is the lowest 32-bit integer, so it sits exactly on the edge of what
    // GetInt accepts; one less is refused in the next test.
    WriteFile("remote_config.json",
              R"({"first10": true, "level_3_basket": 7, "skip_level": false, "big": -2147483648})");
    RemoteConfig& config = RemoteConfig::GetInstance();
    // Each default differs from the stored value, so a read that silently fell back would fail
    // here.
    EXPECT_TRUE(config.GetBool("first10", false));
    EXPECT_FALSE(config.GetBool("skip_level", true));
    EXPECT_EQ(config.GetInt("level_3_basket", 3), 7);
    EXPECT_EQ(config.GetInt("big", 0), -2147483648);
}

TEST_F(RemoteConfigTest, EveryFaultFallsBackToTheDefaultAndSaysWhich)
{
    struct Case {
        const char* file; // null: no file at all
        const char* logged;
    };
    // From the row with 7.5 on, first10 has a wrong type as well, but the message looked for is
    // the one about n. 2147483648 and -2147483649 lie one step outside the 32-bit range.
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if it were
    // simply narrowed.
    const Case cases[] = {
        {nullptr, "no file"},
        {"{\"first10\": tru", "is not a JSON object"},
        {"[1, 2, 3]", "is not a JSON object"},
        {"{}", "no setting first10"},
        {R"({"first10": "true", "n": "7"})", "first10 is \"true\", not true or false"},
        {R"({"first10": 1, "n": 7.5})", "n is 7.5, not a 32-bit integer"},
        {R"({"first10": null, "n": 2147483648})", "n is 2147483648, not a 32-bit integer"},
        {R"({"first10": [], "n": -2147483649})", "n is -2147483649, not a 32-bit integer"},
        {R"({"first10": {}, "n": 18446744073709551615})", "n is 18446744073709551615, not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        // Clears the former row's file, so that the row with a null file really finds none.
        std::filesystem::remove(DataFolder::File("remote_config.json"));
        if (c.file)
            WriteFile("remote_config.json", c.file);
        // Read afresh: the same path with new contents.
        RemoteConfig::UseFile("");
        Log::ClearRecent();
        RemoteConfig& config = RemoteConfig::GetInstance();
        // Asking with both defaults shows that the answer is the caller's own default and not a
        // fixed value.
        EXPECT_TRUE(config.GetBool("first10", true)) << c.file;
        EXPECT_FALSE(config.GetBool("first10", false)) << c.file;
        EXPECT_EQ(config.GetInt("n", 3), 3) << c.file;
        // Checked after the reads, because a message about one setting can only appear once that
        // setting has been asked for.
        EXPECT_TRUE(Log::Contains(c.logged)) << (c.file ? c.file : "no file") << " should log " << c.logged;
    }
}

TEST_F(RemoteConfigTest, FileNamedByTheApplicationWinsOverTheDataFolder)
{
    WriteFile("remote_config.json", R"({"skip_level": 1})");
    WriteFile("elsewhere.json", R"({"skip_level": 4})");
    RemoteConfig::UseFile(DataFolder::File("elsewhere.json"));
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("skip_level", 0), 4);
    // An empty path drops the named file and goes back to the data folder, so the answer changes
    // from 4 to 1.
    RemoteConfig::UseFile("");
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("skip_level", 0), 1);
}

TEST_F(RemoteConfigTest, MalformedFileDoesNotStopStartUp)
{
    // This text is no JSON at all. Launch must still come through, with the setting at its default
    // of false and analytics ready.
    WriteFile("remote_config.json", "first10 = yes");
    Launch();
    EXPECT_FALSE(controller().alternateFirstTenLevels);
    EXPECT_TRUE(controller().readyToSendBrindleEvents);
    EXPECT_TRUE(Log::Contains("remote_config.json is not a JSON object"));
}

// Files that would cost unbounded stack, memory or time, or that are no file
// at all, are refused whole: every setting takes its default and one line says why.
TEST_F(RemoteConfigTest, FilesBeyondWhatTheGameAcceptsAreRefusedWhole)
{
    // These 100000 characters stay far below the size limit of 1048576, so it must be the depth
    // check that refuses them.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    struct Case {
        std::string text; // empty: a folder in the file's place
        const char* logged;
    };
    // In the third row 40 arrays inside two objects make 42 levels, over the limit of 32 although
    // the text is short. In the last row 2 << 20 is 2097152 characters of padding, twice the
    // accepted size, behind a perfectly good first10.
    const Case cases[] = {
        {"", "is a folder"},
        {"{\"first10\": " + deep + "}", "nests deeper than 32 levels"},
        {"{\"level_3_basket\": {\"a\": " + std::string(40, '[') + "1" + std::string(40, ']') + "}}", "nests deeper"},
        {"{\"first10\": true, \"pad\": \"" + std::string(2 << 20, 'x') + "\"}", "more than the 1048576 accepted"},
    };
    for (const Case& c : cases) {
        // The first row leaves a folder where the second writes a file, so whatever stands there
        // has to go.
        std::filesystem::remove_all(DataFolder::File("remote_config.json"));
        if (c.text.empty())
            std::filesystem::create_directory(DataFolder::File("remote_config.json"));
        else
            WriteFile("remote_config.json", c.text);
        RemoteConfig::UseFile("");
        Log::ClearRecent();
        // The oversized file says true for first10, so getting false proves that no setting of a
        // refused file is used.
        EXPECT_FALSE(RemoteConfig::GetInstance().GetBool("first10", false)) << c.logged;
        EXPECT_EQ(RemoteConfig::GetInstance().GetInt("level_3_basket", 5), 5) << c.logged;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
}

TEST_F(RemoteConfigTest, NumbersOutsideTheirSettingsRangeTakeTheDefault)
{
    struct Case {
        const char* key;
        int value;
        int expected;
    };
    // Both ends of a range are tried from inside and outside: 100 is kept and 101 refused for the
    // basket, 1000 kept and 1001 refused for the frequency. No row stores 9, so a result of 9 can
    // only be the default.
    const Case cases[] = {
        {"level_12_basket", 7, 7},          {"level_12_basket", 100, 100},
        {"level_12_basket", 101, 9},        {"level_12_basket", 100000, 9},
        {"level_12_basket", 2147483647, 9}, {"level_12_basket", -1, 9},
        {"item_frequency", 0, 0},           {"item_frequency", 1000, 1000},
        {"item_frequency", 1001, 9},        {"item_frequency", -3, 9},
    };
    for (const Case& c : cases) {
        // The nested braces make a JSON object with a single member, such as
        // {"level_12_basket":7}.
        WriteFile("remote_config.json", nlohmann::json{{c.key, c.value}}.dump());
        RemoteConfig::UseFile("");
        Log::ClearRecent();
        EXPECT_EQ(RemoteConfig::GetInstance().GetInt(c.key, 9), c.expected) << c.key << " " << c.value;
        // Works in both directions: a refused number must be logged, and an accepted one must not
        // be.
        EXPECT_EQ(Log::Contains("outside"), c.expected == 9) << c.key << " " << c.value;
    }
}

TEST_F(RemoteConfigTest, WrongValuesAreLoggedAsAShortExcerpt)
{
    // 5 << 10 gives a text of 5120 characters, far longer than a log line may become.
    WriteFile("remote_config.json", nlohmann::json{{"first10", std::string(5 << 10, 'y')},
                                                   {"item_frequency", nlohmann::json::array({1, 2, 3})}}
                                        .dump());
    RemoteConfig::UseFile("");
    Log::ClearRecent();
    EXPECT_FALSE(RemoteConfig::GetInstance().GetBool("first10", false));
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("item_frequency", 3), 3);
    EXPECT_TRUE(Log::Contains("item_frequency is an array of 3, not a 32-bit integer"));
    // Looks at every recent line, so the long text may not slip in through another message either.
    // The failure output is cut to 100 characters for the same reason.
    for (const std::string& line : Log::RecentLines())
        EXPECT_LT(line.size(), 200u) << line.substr(0, 100);
}
