#include "tests/core/GameFixture.h"

using RemoteConfigTest = GameFixture;

TEST_F(RemoteConfigTest, StoredSettingsOfTheRightTypeAreRead)
{
    WriteFile("remote_config.json",
              R"({"first10": true, "level_3_basket": 7, "skip_level": false, "big": -2147483648})");
    RemoteConfig& config = RemoteConfig::GetInstance();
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
        std::filesystem::remove(DataFolder::File("remote_config.json"));
        if (c.file)
            WriteFile("remote_config.json", c.file);
        // Read afresh: the same path with new contents.
        RemoteConfig::UseFile("");
        Log::ClearRecent();
        RemoteConfig& config = RemoteConfig::GetInstance();
        EXPECT_TRUE(config.GetBool("first10", true)) << c.file;
        EXPECT_FALSE(config.GetBool("first10", false)) << c.file;
        EXPECT_EQ(config.GetInt("n", 3), 3) << c.file;
        EXPECT_TRUE(Log::Contains(c.logged)) << (c.file ? c.file : "no file") << " should log " << c.logged;
    }
}

TEST_F(RemoteConfigTest, FileNamedByTheApplicationWinsOverTheDataFolder)
{
    WriteFile("remote_config.json", R"({"skip_level": 1})");
    WriteFile("elsewhere.json", R"({"skip_level": 4})");
    RemoteConfig::UseFile(DataFolder::File("elsewhere.json"));
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("skip_level", 0), 4);
    RemoteConfig::UseFile("");
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("skip_level", 0), 1);
}

TEST_F(RemoteConfigTest, MalformedFileDoesNotStopStartUp)
{
    WriteFile("remote_config.json", "first10 = yes");
    Launch();
    EXPECT_FALSE(controller().alternateFirstTenLevels);
    EXPECT_TRUE(controller().readyToSendBrindleEvents);
    EXPECT_TRUE(Log::Contains("remote_config.json is not a JSON object"));
}
