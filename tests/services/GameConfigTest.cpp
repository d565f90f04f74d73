/*
 * Checks how GameConfig reads its JSON: first the values that ship with the game, then files
 * written into the data folder and given to Load. The rule throughout is that loading does not
 * fail as a whole. A value of the wrong form is dropped and logged while its neighbours stay, and
 * an unreadable file gives an empty config and a log line.
 */
#include "services/GameConfig.h"
#include "tests/core/GameFixture.h"

using GameConfigTest = GameFixture;

TEST_F(GameConfigTest, ShippedConfigHasAnAdUnitAndTheTokensOfTheVideoAndMilestones)
{
    const GameConfig& config = GameConfig::Get();
    ASSERT_EQ(config.rewardedAdUnitIds.size(), 1u);
    EXPECT_TRUE(GameConfig::IsAdUnitId(config.rewardedAdUnitIds[0]));
    for (const char* name : {"rewardedVideoShown", "levelMilestone2", "levelMilestone5", "levelMilestone10",
                             "levelMilestone20", "levelMilestone30", "levelMilestone40", "levelMilestone50"})
        EXPECT_TRUE(config.attributionTokens.count(name)) << name;
    EXPECT_TRUE(config.storePageUrl.starts_with("https://")) << config.storePageUrl;
}

TEST_F(GameConfigTest, ValuesOfTheWrongFormAreLeftOutAndLogged)
{
    // Of the ids, the first has 32 hexadecimal digits in mixed case, the second ends in g, the
    // third is a number and the last has 31 digits. Of the tokens, one has seven characters, one a
    // dash, and one is six digits long but a number, not a text.
    WriteFile("config.json", R"({
        "rewardedAdUnitIds": ["0123456789abcdefABCDEF0123456789", "0123456789abcdef0123456789abcdeg", 42,
                              "0123456789abcdef0123456789abcde"],
        "attributionTokens": {"good": "a1b2c3", "long": "a1b2c3d", "dash": "a1-2c3", "number": 123456},
        "storePageUrl": "ftp://example.com/rimshot"
    })");
    GameConfig config = GameConfig::Load(DataFolder::File("config.json"));
    EXPECT_EQ(config.rewardedAdUnitIds, (std::vector<std::string>{"0123456789abcdefABCDEF0123456789"}));
    EXPECT_EQ(config.attributionTokens, (std::map<std::string, std::string>{{"good", "a1b2c3"}}));
    EXPECT_TRUE(Log::Contains("the ad unit id \"0123456789abcdef0123456789abcdeg\" is not 32 hexadecimal digits"));
    EXPECT_TRUE(Log::Contains("the ad unit id 42 is not 32 hexadecimal digits"));
    EXPECT_TRUE(Log::Contains("the attribution token of long is not 6 letters or digits"));
    EXPECT_TRUE(Log::Contains("the attribution token of number is not 6 letters or digits"));
    EXPECT_EQ(config.storePageUrl, "");
    EXPECT_TRUE(Log::Contains("storePageUrl \"ftp://example.com/rimshot\" is no https link"));
}

TEST_F(GameConfigTest, MissingOrDamagedFileGivesAnEmptyConfig)
{
    WriteFile("damaged.json", "{\"rewardedAdUnitIds\": [");
    for (const char* name : {"missing.json", "damaged.json"}) {
        // Cleared for each file, so the message about the first cannot satisfy the check for the
        // second.
        Log::ClearRecent();
        GameConfig config = GameConfig::Load(DataFolder::File(name));
        EXPECT_TRUE(config.rewardedAdUnitIds.empty()) << name;
        EXPECT_TRUE(config.attributionTokens.empty()) << name;
        EXPECT_TRUE(Log::Contains("game config: ")) << name;
    }
}

TEST_F(GameConfigTest, FolderOrDeepNestingInsteadOfTheFileGivesAnEmptyConfig)
{
    std::filesystem::create_directory(DataFolder::File("folder.json"));
    // The brackets are balanced, so depth is the only thing unusual. Loading has to return and not
    // run out of stack.
    WriteFile("deep.json", "{\"rewardedAdUnitIds\": " + std::string(60000, '[') + std::string(60000, ']') + "}");
    for (const char* name : {"folder.json", "deep.json"}) {
        Log::ClearRecent();
        GameConfig config = GameConfig::Load(DataFolder::File(name));
        EXPECT_TRUE(config.rewardedAdUnitIds.empty()) << name;
        EXPECT_TRUE(Log::Contains(name)) << name;
    }
}
