/*
 * Checks how a list of command-line words becomes the game's options, by calling the parser
 * directly without starting a game. A parse yields either options to read or an error text, so the
 * tests of good input assert that options exist before they look inside. Variations of one flag
 * sit in tables whose rows go through the same checks, with the parser's error or some of the
 * row's words printed on failure. Accepted and refused values are in separate tests, and together
 * they mark several limits, such as the largest seed.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, ReadsEveryKindOfFlag)
{
    // The list begins with the first flag, with no program name before it. A value may be the next
    // word or follow an equals sign, as in --screenshot=s.png.
    ParseResult result = ParseCommandLine({"--headless", "--frames", "100", "--screen", "1125x2436", "--device-model",
                                           "iPhone10,3", "--now", "2026-12-23T23:59:30", "--set", "currentLevel=7",
                                           "--set", "activeLanguage=\"cs-CZ\"", "--screenshot=s.png", "--offline",
                                           "--ads", "fail-play", "--ad-video-seconds", "0.5", "--language", "ru-RU", "--mode", "challenge:19", "--level", "25", "--start", "--autoplay"});
    ASSERT_TRUE(result.options) << result.error;
    const Options& options = *result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.frames, 100);
    EXPECT_EQ(options.screenWidth, 1125);
    EXPECT_EQ(options.screenHeight, 2436);
    EXPECT_EQ(options.deviceModel, "iPhone10,3");
    EXPECT_EQ(options.now, "2026-12-23T23:59:30");
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_EQ(options.adFill, "fail-play");
    EXPECT_FLOAT_EQ(options.adVideoSeconds, 0.5f);
    EXPECT_EQ(options.language, "ru-RU");
    // One word fills two fields: "challenge:19" is split at the colon into the mode and the number
    // 19. That is the last number accepted, since 20 is refused further down.
    EXPECT_EQ(options.mode, "challenge");
    EXPECT_EQ(options.challengeNumber, 19);
    EXPECT_EQ(options.level, 25);
    EXPECT_TRUE(options.start);
    EXPECT_TRUE(options.autoplay);
    // A repeated --set adds an entry and keeps the order given. The assertion must come before the
    // indexing below, which would otherwise read past the end.
    ASSERT_EQ(options.storeValues.size(), 2u);
    EXPECT_EQ(options.storeValues[0].first, "currentLevel");
    // std::get throws if the value holds another type, so this also checks that a bare 7 was read
    // as an integer and, below, that a quoted value became a string without its quotes.
    EXPECT_EQ(std::get<int>(options.storeValues[0].second), 7);
    EXPECT_EQ(std::get<std::string>(options.storeValues[1].second), "cs-CZ");
}

// --autoplay takes "human" as an optional value; left out, the next flag is read as before.
TEST(CommandLine, AutoplayChoosesItsPlayer)
{
    struct Case {
        std::vector<std::string> arguments;
        bool human;
        unsigned seed;
        bool start;
        // Rows that leave out the last two fields expect these defaults. Fields are filled by
        // position, so the row that changes only the spread must spell out 250 first.
        int reactionMs = 250;
        int spreadMs = 50;
    };
    // In the first row --start follows --autoplay directly and must still count as a flag, not as
    // the player's name. 4294967295 is the largest 32-bit unsigned number.
    const Case cases[] = {
        {{"--autoplay", "--start"}, false, 1, true},
        {{"--autoplay"}, false, 1, false},
        {{"--autoplay", "human", "--seed", "42", "--start"}, true, 42, true},
        {{"--seed=4294967295", "--autoplay=human"}, true, 4294967295u, false},
        {{"--autoplay", "human", "--human-reaction-ms", "400", "--human-spread-ms", "100"}, true, 1, false, 400, 100},
        {{"--autoplay=human", "--human-spread-ms=0"}, true, 1, false, 250, 0},
    };
    for (const Case& entry : cases) {
        ParseResult result = ParseCommandLine(entry.arguments);
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_TRUE(result.options->autoplay);
        EXPECT_EQ(result.options->humanPlayer, entry.human) << entry.arguments.size();
        EXPECT_EQ(result.options->seed, entry.seed) << entry.arguments.size();
        EXPECT_EQ(result.options->start, entry.start) << entry.arguments.size();
        EXPECT_EQ(result.options->humanReactionMs, entry.reactionMs) << entry.arguments.size();
        EXPECT_EQ(result.options->humanSpreadMs, entry.spreadMs) << entry.arguments.size();
    }
}

TEST(CommandLine, AnUnknownLanguageListsTheCodes)
{
    // The code is well formed but not offered, so the error itself has to tell the user what to
    // choose from; three codes stand for the list.
    ParseResult result = ParseCommandLine({"--language", "en-GB"});
    ASSERT_FALSE(result.options);
    for (const char* code : {"en-US", "es-LT", "zh-CN"})
        EXPECT_NE(result.error.find(code), std::string::npos) << result.error;
}

TEST(CommandLine, RejectsBadInputWithOneLine)
{
    // Several rows sit just past a limit: 4294967296 is one more than the largest accepted seed,
    // and a spread of -1 is one below the accepted 0. Others have a good start and a bad end, such
    // as 12abc and 2s, so reading only the leading digits is not enough. 99999999999 does not fit
    // a 32-bit integer.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--screen", "1080by1920"},
        {"--screen", "0x0"},
        {"--screen", "16384x16384"},
        {"--screen", "8193x1920"},
        {"--now", "2026-13-01T00:00:00"},
        {"--now", "yesterday"},
        {"--set", "noequals"},
        {"--set", "key=12abc"},
        {"--set", "key=99999999999"},
        {"--screenshot", "shot.jpg"},
        {"--headless=yes"},
        {"--ads", "sometimes"},
        {"--ad-video-seconds", "0"},
        {"--ad-video-seconds", "2s"},
        {"--language", "xx-XX"},
        {"--mode", "arcade"},
        {"--mode", "challenge:20"},
        {"--mode", "challenge:-1"},
        {"--mode", "challenge:"},
        {"--level", "0"},
        {"--start=1"},
        {"--autoplay", "robot"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--autoplay=fast"},
        {"--autoplay", "fast"},
        {"--human-reaction-ms", "49"},
        {"--human-reaction-ms", "fast"},
        {"--human-spread-ms", "-1"},
        {"--human-spread-ms", "501"},
    };
    for (const auto& arguments : cases) {
        ParseResult result = ParseCommandLine(arguments);
        EXPECT_FALSE(result.options) << arguments[0];
        EXPECT_FALSE(result.error.empty()) << arguments[0];
        // A line break at the very end would fail too, so the message comes without one and the
        // caller adds its own.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << arguments[0];
    }
}

TEST(CommandLine, AutoplayTakesSoakAsAnOptionalWord)
{
    struct Case {
        std::vector<std::string> arguments;
        bool soak;
        bool start;
    };
    const Case cases[] = {
        {{"--autoplay", "--start"}, false, true},
        {{"--autoplay", "soak", "--start"}, true, true},
        {{"--start", "--autoplay=soak"}, true, true},
        {{"--autoplay"}, false, false},
    };
    for (const Case& c : cases) {
        ParseResult result = ParseCommandLine(c.arguments);
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_TRUE(result.options->autoplay);
        // Labels a failure with the second word, or with the first when there is only one: 1 % 3
        // is 1, while 1 % 1 is 0. A row therefore needs at least one word.
        EXPECT_EQ(result.options->soak, c.soak) << c.arguments[1 % c.arguments.size()];
        EXPECT_EQ(result.options->start, c.start);
    }
}

TEST(CommandLine, HelpListsTheFlags)
{
    EXPECT_TRUE(ParseCommandLine({"--help"}).helpRequested);
    std::string help = CommandLineHelp();
    // This list is kept by hand, so a new flag is checked here only once it is added.
    for (const char* flag : {"--headless", "--frames", "--data-dir", "--screen", "--device-model", "--system-language",
                             "--now", "--offline", "--screenshot", "--report", "--dump-store", "--check-assets", "--set", "--input",
                             "--record", "--ads", "--ad-video-seconds", "--remote-config", "--language", "--mode",
                             "--level", "--start", "--autoplay", "--seed", "--human-reaction-ms", "--human-spread-ms"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}
