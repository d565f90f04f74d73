/*
 * Checks what the game is told about its device: language, model, network, links and haptics.
 * Values given to the setters outlast a test, so each test that sets one puts it back, with an
 * empty text clearing the language or model.
 */
#include "engine/Log.h"
#include "platform/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(DeviceTest, LocalesMapToLanguageNames)
{
    // Letter case and the choice of '-' or '_' make no difference, and endings such as ".UTF-8" or
    // "@latin" are ignored. A script outranks the region, so zh-Hans-TW is simplified although
    // zh_TW is traditional. The language code must match as a whole: "english" is unknown.
    struct Case {
        const char* locale;
        const char* name;
    };
    // Laid out by hand, cases grouped by kind, several to a line.
    // clang-format off
    const Case cases[] = {
        // The languages the game is translated into.
        {"en", "English"}, {"af_ZA", "Afrikaans"}, {"ar_SA", "Arabic"}, {"cs", "Czech"}, {"da_DK", "Danish"},
        {"de_AT", "German"}, {"es_ES", "Spanish"}, {"es_419", "Spanish"}, {"fa_IR", "Persian"}, {"fr_CA", "French"},
        {"hi_IN", "Hindi"}, {"id_ID", "Indonesian"}, {"in", "Indonesian"}, {"ja_JP", "Japanese"}, {"ko_KR", "Korean"},
        {"ms_MY", "Malay"}, {"nl_BE", "Dutch"}, {"nb_NO", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},
        {"pl_PL", "Polish"}, {"pt_BR", "Portuguese"}, {"ru_RU", "Russian"}, {"sv_SE", "Swedish"}, {"th_TH", "Thai"},
        {"vi_VN", "Vietnamese"},
        // Chinese by script first, then by region.
        {"zh_CN", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh-Hans", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"}, {"zh-Hant-HK", "ChineseTraditional"},
        {"zh-Hans-TW", "ChineseSimplified"}, {"zh", "Chinese"},
        // Others the game names but does not translate into.
        {"it_IT", "Italian"}, {"tr_TR", "Turkish"}, {"uk_UA", "Ukrainian"}, {"sr@latin", "SerboCroatian"},
        // Spelling of the system's locale texts.
        {"en_US.UTF-8", "English"}, {"EN-gb", "English"}, {"ZH_tw", "ChineseTraditional"},
        // Nothing the game can name.
        {"C", "Unknown"}, {"POSIX", "Unknown"}, {"", "Unknown"}, {"xx_YY", "Unknown"}, {"english", "Unknown"},
        {"_", "Unknown"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Device::LanguageNameOfLocale(c.locale), c.name) << c.locale;
}

TEST(DeviceTest, SystemLanguageComesFromThePreferredLocaleUnlessSet)
{
    // The first locale in the list decides, so en_US is not used. The hint holds for the whole
    // process and is reset at the end.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_TW,en_US");
    EXPECT_EQ(Device::SystemLanguage(), "ChineseTraditional");
    Device::SetSystemLanguage("Czech");
    EXPECT_EQ(Device::SystemLanguage(), "Czech");
    Device::SetSystemLanguage("");
    EXPECT_EQ(Device::SystemLanguage(), "ChineseTraditional");
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST(DeviceTest, ModelDefaultsToDesktop)
{
    EXPECT_EQ(Device::Model(), "Desktop");
    Device::SetModel("iPhone10,3");
    EXPECT_EQ(Device::Model(), "iPhone10,3");
    Device::SetModel("");
    EXPECT_EQ(Device::Model(), "Desktop");
}

TEST(DeviceTest, OfflineIsNeverReachable)
{
    Device::SetOffline(true);
    // Holds whatever network the machine has. The answer after going back online depends on that
    // machine, so it is not checked.
    EXPECT_FALSE(Device::InternetReachable());
    Device::SetOffline(false);
}

TEST(DeviceTest, TextsThatAreNoLinksAreNotOpened)
{
    // In turn: empty, no colon, no scheme, nothing after the colon, a scheme that starts with a
    // digit, and a space in the scheme.
    for (const char* text : {"", "no link", ":nothing", "https:", "1http://example.com", "ht tp://example.com"}) {
        Log::ClearRecent();
        EXPECT_FALSE(Device::OpenURL(text)) << text;
        EXPECT_TRUE(Log::Contains("not a link")) << text;
    }
}

TEST(DeviceTest, EveryPulseIsCounted)
{
    // Compared with the earlier count because other code in the process may have pulsed already.
    int before = Device::hapticPulseCount();
    Device::HeavyImpact();
    Device::HeavyImpact();
    EXPECT_EQ(Device::hapticPulseCount(), before + 2);
}
