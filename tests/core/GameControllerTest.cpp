/*
 * Each test seeds the store, the screen, the device or the data folder, starts the game, usually
 * through Launch, and then reads GameController's fields next to what the store, the log or the
 * analytics file holds. The seeding must come before the start, because that is when the stored
 * state is read and repaired. Where a test launches twice, the second start stands for a later run
 * of the game and finds the values the first one left in the store. Timed checks count frames of
 * 0.01 s, so the expected numbers follow from the count given to Frames.
 */
#include "core/ObjectConfigurationManager.h"
#include "engine/Report.h"
#include "engine/Time.h"
#include "services/AdManager.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <climits>

using GameControllerTest = GameFixture;

// The integer keys a first run must leave in the store. The language key is absent because it
// holds text and is checked separately.
static const char* const playerKeys[] = {
    "firstGame",         "currentLevel",        "totalGemCount",
    "noOfKeysCollected", "keyCollected",        "bestScore",
    "activeBallItemNo",  "activeFlipperItemNo", "activeBackgroundItemNo",
    "gamesPlayed",       "ratePopupShown",      "rated",
};

TEST_F(GameControllerTest, FirstRunWritesEveryKeyWithItsDefault)
{
    Launch();
    const GameController& gc = controller();
    EXPECT_TRUE(gc.firstGame);
    EXPECT_EQ(gc.currentLevel, 1);
    EXPECT_EQ(gc.totalGemCount, 0);
    EXPECT_EQ(gc.noOfKeysCollected, 0);
    EXPECT_FALSE(gc.keyCollected);
    EXPECT_EQ(gc.bestScore, 0);
    EXPECT_EQ(gc.gamesPlayed, 0);
    EXPECT_FALSE(gc.ratePopupShown);
    EXPECT_FALSE(gc.rated);
    EXPECT_EQ(gc.gameMode, GameMode::regular);
    EXPECT_FALSE(gc.startGame);
    for (const char* key : playerKeys) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        // A new player starts with the first-game flag on and at level 1; the other keys start at
        // 0.
        int expected = std::string(key) == "firstGame" || std::string(key) == "currentLevel" ? 1 : 0;
        // The fallback -1 matches neither default, so a key that can't be read as an integer does
        // not pass for a stored 0.
        EXPECT_EQ(store.GetInt(key, -1), expected) << key;
    }
    // The first run guesses the language.
    EXPECT_EQ(store.GetString("activeLanguage"), "en-US");
}

TEST_F(GameControllerTest, LaterRunReadsTheStoredStateAndDropsTheOldUnlockKey)
{
    // Each value differs from its first-run default, so a field that start-up forgot to load shows
    // up as a mismatch.
    const std::pair<const char*, int> stored[] = {
        {"firstGame", 0},         {"currentLevel", 17},       {"totalGemCount", 250},
        {"noOfKeysCollected", 5}, {"keyCollected", 1},        {"bestScore", 42},
        {"activeBallItemNo", 7},  {"activeFlipperItemNo", 3}, {"activeBackgroundItemNo", 11},
        {"gamesPlayed", 6},       {"ratePopupShown", 1},      {"rated", 2},
    };
    for (const auto& [key, value] : stored)
        store.SetInt(key, value);
    // Seeded so that the later HasKey check proves a removal and not just that the key was never
    // there.
    store.SetInt("lastUnlockItem", 4);
    // A language other than the en-US guessed in the first-run test, so a fresh guess would be
    // noticed.
    store.SetString("activeLanguage", "cs-CZ");

    Launch();
    const GameController& gc = controller();
    EXPECT_FALSE(gc.firstGame);
    EXPECT_EQ(gc.currentLevel, 17);
    EXPECT_EQ(gc.totalGemCount, 250);
    // Not validated at load: level setup caps the keys.
    EXPECT_EQ(gc.noOfKeysCollected, 5);
    EXPECT_TRUE(gc.keyCollected);
    EXPECT_EQ(gc.bestScore, 42);
    // The three item numbers are static members: they outlive a controller and keep their value
    // from one launch to the next until something assigns them again.
    EXPECT_EQ(GameController::activeBallItemNo, 7);
    EXPECT_EQ(GameController::activeFlipperItemNo, 3);
    EXPECT_EQ(GameController::activeBackgroundItemNo, 11);
    EXPECT_EQ(gc.gamesPlayed, 6);
    EXPECT_TRUE(gc.ratePopupShown);
    // Any value other than 0 reads as true.
    EXPECT_TRUE(gc.rated);
    EXPECT_FALSE(store.HasKey("lastUnlockItem"));
    EXPECT_EQ(store.GetString("activeLanguage"), "cs-CZ");
}

// Two kinds of repair are told apart: text that is no whole int is reset to the key's default,
// while a readable number under the key's minimum is raised to that minimum. The minimum is 1 for
// currentLevel and 0 for the counters.
TEST_F(GameControllerTest, StoredValuesOfTheWrongFormAreReadAsTheNearestSoundValueAndRepaired)
{
    // One stored value, the integer the store must hold after start-up, and a part of the message
    // expected in the log.
    struct Case {
        const char* key;
        KeyValueStore::Value stored;
        int expected;
        const char* logged; // null: read without a word
    };
    // The text "-12" parses and is then raised to 0, but " 7" is refused for its leading space,
    // and "2147483648" because it is one more than a 32-bit int holds. The lowest int is written
    // as -2147483647 - 1, since 2147483648 alone does not fit an int literal.
    const Case cases[] = {
        {"currentLevel", "twelve", 1, "stored currentLevel is \"twelve\", not an integer; reset to 1"},
        {"totalGemCount", "", 0, "stored totalGemCount is \"\", not an integer; reset to 0"},
        {"currentLevel", "7", 7, nullptr},
        {"totalGemCount", "-12", 0, "stored totalGemCount is -12, below 0; raised to it"},
        {"currentLevel", " 7", 1, "not an integer"},
        {"currentLevel", "2147483648", 1, "not an integer"},
        // Not UTF-8: one flipped bit in a stored text does it.
        {"currentLevel", "4\xff\xfe", 1, "stored currentLevel is \"4??\", not an integer"},
        {"currentLevel", 0, 1, "stored currentLevel is 0, below 1"},
        {"currentLevel", -40, 1, "below 1"},
        {"noOfKeysCollected", -1, 0, "below 0"},
        {"bestScore", -2147483647 - 1, 0, "below 0"},
        {"gamesPlayed", -3, 0, "below 0"},
        {"bestScore", 9, 9, nullptr},
    };
    for (const Case& c : cases) {
        // Puts back the two keys that most cases change, so that a result such as the level 7 of
        // an earlier case does not carry over into the next.
        store.SetInt("currentLevel", 1);
        store.SetInt("totalGemCount", 0);
        // The stored value is a variant. The branch is chosen at compile time for each type it can
        // hold, so a number goes in through SetInt and text through SetString, which keeps the
        // wrong form intact for start-up to find.
        std::visit([&](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
                store.SetInt(c.key, value);
            else
                store.SetString(c.key, value);
        }, c.stored);
        // Without this, the message logged for "twelve" would still be there when the case "7"
        // checks that nothing was said about currentLevel.
        Log::ClearRecent();
        Launch();
        // Compared as JSON and not through GetInt: a JSON string never equals an int, so the entry
        // must come out as a number even where the text "7" was readable.
        nlohmann::json state = store.ToJson();
        EXPECT_EQ(state[c.key], c.expected) << c.key;
        if (c.logged)
            EXPECT_TRUE(Log::Contains(c.logged)) << c.key << " should log " << c.logged;
        else
            EXPECT_FALSE(Log::Contains("stored " + std::string(c.key))) << c.key;
    }
    // The loop looks at the store; this looks at the field. It rests on the table's last bestScore
    // case, which stores 9, so a further bestScore case after that one changes the number expected
    // here.
    EXPECT_EQ(controller().bestScore, 9);
}

TEST_F(GameControllerTest, OneInstanceLastsAcrossSceneLoads)
{
    // Builds its own engine because the scene has to be registered by name to be loaded a second
    // time. The registered function asks for the lasting objects on each load, which is what could
    // produce a second controller.
    engine = std::make_unique<Engine>();
    engine->RegisterScene("MainScene", [](Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<Camera>();
        AddLastingObjects(e);
    });
    engine->LoadSceneImmediately("MainScene");
    GameController* first = GameController::instance;
    AdManager* firstAds = AdManager::instance;
    // Set on the field alone and not through UpdateGemCount, so the store does not get it: a new
    // controller that loaded its state again would not show 77.
    first->totalGemCount = 77;

    engine->LoadScene("MainScene");
    Frames(2);
    EXPECT_EQ(GameController::instance, first);
    EXPECT_EQ(AdManager::instance, firstAds);
    EXPECT_EQ(GameController::instance->totalGemCount, 77);
    // Equal pointers would not reveal a spare copy living beside the instance, so the components
    // are counted too.
    EXPECT_EQ(engine->ComponentsOfType<GameController>().size(), 1u);
    EXPECT_EQ(engine->ComponentsOfType<AdManager>().size(), 1u);
}

// One screen and device model with the class they must give. The camera size is half the visible
// height in world units.
struct ScreenCase {
    int width;
    int height;
    const char* model;
    const char* deviceType;
    float cameraSize;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.width << "x" << c.height << " " << (c.model ? c.model : ""); }

class DeviceClassTest : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {};

// The shape is height over width: 2048 / 1536 = 1.33 is below 1.5 and gives a tablet, 1920 / 1080
// = 1.78 a phone, and 2436 / 1125 = 2.17 an iPhone X. The two iPhone models in the table turn a
// phone shape into iPhone X, but not a tablet shape.
TEST_P(DeviceClassTest, ScreenShapeAndModelPickTheClassAndCameraSize)
{
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Device::SetModel(c.model);
    Launch();
    const GameController& gc = controller();
    EXPECT_EQ(DeviceClassName(gc.deviceType), std::string(c.deviceType));
    EXPECT_EQ(gc.deviceID, c.model);
    EXPECT_DOUBLE_EQ(gc.deviceAspectRatio, static_cast<double>(c.height) / c.width);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.cameraSize);
    // For 1080 x 1920 the camera size 5.68 gives a world 11.36 high and 11.36 * 1080 / 1920 = 6.39
    // wide.
    EXPECT_FLOAT_EQ(gc.worldSize.y, 2 * c.cameraSize);
    EXPECT_FLOAT_EQ(gc.worldSize.x, 2 * c.cameraSize * c.width / c.height);
}

// The pairs around each limit matter most: 2280 / 1200 = 1.9 against 18999 / 10000 = 1.8999, and
// 1500 / 1000 = 1.5 against 1499 / 1000 = 1.499. Computing the ratio in single precision, or
// changing a strict comparison, would move one of them to another class.
INSTANTIATE_TEST_SUITE_P(Screens, DeviceClassTest,
                         ::testing::Values(ScreenCase{1080, 1920, "Desktop", "phone", 5.68f},
                                           ScreenCase{1125, 2436, "Desktop", "iPhone X", 6.92f},
                                           ScreenCase{1536, 2048, "Desktop", "tablet", 5.68f},
                                           // Exactly 1.9 in 64 bits is above the single-precision 1.9.
                                           ScreenCase{1200, 2280, "Desktop", "iPhone X", 6.92f},
                                           ScreenCase{10000, 18999, "Desktop", "phone", 5.68f},
                                           // 1.5 itself is not below 1.5.
                                           ScreenCase{1000, 1500, "Desktop", "phone", 5.68f},
                                           ScreenCase{1000, 1499, "Desktop", "tablet", 5.68f},
                                           ScreenCase{1080, 1920, "iPhone10,3", "iPhone X", 6.92f},
                                           ScreenCase{1080, 1920, "iPhone10,6", "iPhone X", 6.92f},
                                           // A wide screen overrides the model.
                                           ScreenCase{1536, 2048, "iPhone10,6", "tablet", 5.68f},
                                           // A landscape desktop window is wide.
                                           ScreenCase{1920, 1080, "Desktop", "tablet", 5.68f}));

TEST_F(GameControllerTest, StartUpSetsTheFrameTiming)
{
    // Both settings get values other than the expected ones first, so the checks prove that
    // start-up itself wrote 0.03 and 100.
    Time::SetMaximumDeltaTime(0.1f);
    Time::SetTargetFrameRate(30);
    Launch();
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.03f);
    EXPECT_EQ(Time::targetFrameRate(), 100);
}

struct LanguageCase {
    const char* systemLanguage;
    const char* code;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.systemLanguage; }

class SystemLanguageTest : public GameFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Nothing is stored beforehand, so the launch is a first run and has to take the language from the
// device.
TEST_P(SystemLanguageTest, FirstRunStoresTheCodeOfTheSystemLanguage)
{
    Device::SetSystemLanguage(GetParam().systemLanguage);
    Launch();
    EXPECT_EQ(store.GetString("activeLanguage"), GetParam().code);
}

// Names are matched whole: "Chinese" gives zh-CN, while "ChineseSimplified" falls to en-US like
// any name without a code of its own, such as Italian or Turkish.
INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageTest,
                         ::testing::Values(LanguageCase{"Afrikaans", "af-ZA"}, LanguageCase{"Arabic", "ar-SA"},
                                           LanguageCase{"Chinese", "zh-CN"}, LanguageCase{"Czech", "cs-CZ"},
                                           LanguageCase{"Danish", "da-DK"}, LanguageCase{"Dutch", "nl-NL"},
                                           LanguageCase{"French", "fr-FR"}, LanguageCase{"German", "de-DE"},
                                           LanguageCase{"Indonesian", "id-ID"}, LanguageCase{"Japanese", "ja-JP"},
                                           LanguageCase{"Korean", "ko-KR"}, LanguageCase{"Norwegian", "no-NO"},
                                           LanguageCase{"Polish", "pl-PL"}, LanguageCase{"Portuguese", "pt-PT"},
                                           LanguageCase{"Russian", "ru-RU"}, LanguageCase{"Spanish", "es-ES"},
                                           LanguageCase{"Swedish", "sv-SE"}, LanguageCase{"Thai", "th-TH"},
                                           LanguageCase{"Vietnamese", "vi-VN"}, LanguageCase{"English", "en-US"},
                                           LanguageCase{"Italian", "en-US"}, LanguageCase{"Turkish", "en-US"},
                                           LanguageCase{"ChineseSimplified", "en-US"},
                                           LanguageCase{"ChineseTraditional", "en-US"},
                                           LanguageCase{"Unknown", "en-US"}));

TEST_F(GameControllerTest, LaterRunsLeaveTheStoredLanguageAlone)
{
    Device::SetSystemLanguage("Czech");
    Launch();
    ASSERT_EQ(store.GetString("activeLanguage"), "cs-CZ");
    // Ends the first game so that the next launch counts as a later run. The device then says
    // German, so a second guess would store de-DE.
    controller().ResetFirstGameFlag();
    store.Save();

    Device::SetSystemLanguage("German");
    Launch();
    EXPECT_FALSE(controller().firstGame);
    EXPECT_EQ(store.GetString("activeLanguage"), "cs-CZ");
}

TEST_F(GameControllerTest, GemOperationsStoreTheTotalAtOnce)
{
    store.SetInt("totalGemCount", 150);
    Launch();
    GameController& gc = controller();
    gc.UpdateGemCount(-100);
    EXPECT_EQ(gc.totalGemCount, 50);
    EXPECT_EQ(store.GetInt("totalGemCount"), 50);
    gc.UpdateGemCount(30);
    EXPECT_EQ(gc.totalGemCount, 80);
    EXPECT_EQ(store.GetInt("totalGemCount"), 80);
    // A plain assignment changes only the field; the store still holds 80 here.
    gc.totalGemCount = 12;
    // Despite its name, ResetGemCount does not zero the total: it writes the field's present
    // value, 12, to the store.
    gc.ResetGemCount();
    EXPECT_EQ(store.GetInt("totalGemCount"), 12);
}

// INT_MAX - 1 + 3 does not fit an int, and signed overflow is undefined in C++, so the sum has to
// stop at the limit.
TEST_F(GameControllerTest, HugeStoredGemTotalSaturatesInsteadOfOverflowing)
{
    store.SetInt("totalGemCount", INT_MAX - 1);
    Launch();
    controller().UpdateGemCount(3);
    EXPECT_EQ(controller().totalGemCount, INT_MAX);
    // The lower end stops in the same way, at INT_MIN and not at 0: UpdateGemCount lets a total go
    // negative, and only the load at start-up raises it to 0.
    controller().totalGemCount = INT_MIN + 1;
    controller().UpdateGemCount(-5);
    EXPECT_EQ(controller().totalGemCount, INT_MIN);
}

TEST_F(GameControllerTest, EndOfTheFirstGameIsWrittenAndKeptByTheNextSave)
{
    Launch();
    controller().ResetFirstGameFlag();
    EXPECT_FALSE(controller().firstGame);
    // Read before Save is called: the flag must already be in the store. The save and the second
    // launch then show that it is not turned back to 1.
    EXPECT_EQ(store.GetInt("firstGame", -1), 0);
    store.Save();
    Launch();
    EXPECT_FALSE(controller().firstGame);
}

// The prompt's decision is seen in its stored counters: the popup opens when
// ratePopupShown turns on, and later when gamesPlayed restarts from 0.
class RatePromptTest : public GameFixture {
protected:
    // By the time the prompt is considered the level has already moved on, so winning level 4
    // means that currentLevel is 5. The tests name the level won and leave the shift to this
    // helper.
    void WinRegularLevel(int levelWon)
    {
        controller().gameMode = GameMode::regular;
        controller().currentLevel = levelWon + 1;
        controller().ShowRatePopup();
    }
};

TEST_F(RatePromptTest, FirstPromptComesWithTheWinOfLevelFour)
{
    Launch();
    WinRegularLevel(3);
    EXPECT_FALSE(controller().ratePopupShown);
    EXPECT_FALSE(Log::Contains("the rate popup is due"));
    WinRegularLevel(4);
    EXPECT_TRUE(controller().ratePopupShown);
    // The first prompt raises the threshold to 10, which from then on is compared with the number
    // of results counted since the last prompt.
    EXPECT_EQ(controller().showRatePopupAfter, 10);
    EXPECT_EQ(store.GetInt("ratePopupShown"), 1);
    EXPECT_TRUE(Log::Contains("the rate popup is due"));
}

// In endless mode the best score decides instead of the level, and the limit itself counts: 3 is
// too low, 4 is enough.
TEST_F(RatePromptTest, FirstPromptInEndlessNeedsABestScoreOfFour)
{
    Launch();
    controller().gameMode = GameMode::endless;
    controller().bestScore = 3;
    controller().ShowRatePopup();
    EXPECT_FALSE(controller().ratePopupShown);
    controller().bestScore = 4;
    controller().ShowRatePopup();
    EXPECT_TRUE(controller().ratePopupShown);
}

TEST_F(RatePromptTest, OtherModesNeverBringTheFirstPrompt)
{
    Launch();
    for (GameMode mode : {GameMode::challenge, GameMode::diamond}) {
        controller().gameMode = mode;
        // Level and score are both far past what the other modes ask for, so only the mode can be
        // holding the prompt back.
        controller().currentLevel = 50;
        controller().bestScore = 50;
        controller().ShowRatePopup();
    }
    EXPECT_FALSE(controller().ratePopupShown);
}

TEST_F(RatePromptTest, OfflineOrRatedResultsAreNotCounted)
{
    Launch();
    Device::SetOffline(true);
    // Level 9 is past the limit of 4, so without the offline state this win would bring the popup.
    WinRegularLevel(9);
    EXPECT_FALSE(controller().ratePopupShown);

    Device::SetOffline(false);
    controller().rated = true;
    WinRegularLevel(9);
    EXPECT_FALSE(controller().ratePopupShown);

    // The same win now does prompt, which shows that the two refusals above came from being
    // offline and from the rating, not from the level.
    controller().rated = false;
    WinRegularLevel(9);
    ASSERT_TRUE(controller().ratePopupShown);
    Device::SetOffline(true);
    // Once the popup has been shown, a counted result would raise gamesPlayed to 1; offline it
    // stays at 0.
    WinRegularLevel(10);
    EXPECT_EQ(controller().gamesPlayed, 0);
}

TEST_F(RatePromptTest, EveryEleventhResultAcrossLaunchesPromptsAgain)
{
    Launch();
    WinRegularLevel(4);
    ASSERT_TRUE(controller().ratePopupShown);
    // These wins come after the first prompt, so each one adds to the stored count instead of
    // opening the popup.
    for (int i = 0; i < 6; ++i)
        WinRegularLevel(5 + i);
    EXPECT_EQ(store.GetInt("gamesPlayed"), 6);

    // The threshold starts at 4 again and the first counted result raises it to 10.
    Launch();
    EXPECT_EQ(controller().showRatePopupAfter, 4);
    EXPECT_EQ(controller().gamesPlayed, 6);
    // 6 from the earlier launch and 4 now make 10, which still does not prompt. The eleventh
    // result does, and the count starts again from 0.
    for (int i = 0; i < 4; ++i)
        WinRegularLevel(11 + i);
    EXPECT_EQ(controller().gamesPlayed, 10);
    // The first prompt logged the same text, so the old line has to go before the check for a new
    // one.
    Log::ClearRecent();
    WinRegularLevel(15);
    EXPECT_EQ(controller().gamesPlayed, 0);
    EXPECT_EQ(store.GetInt("gamesPlayed", -1), 0);
    EXPECT_TRUE(Log::Contains("the rate popup is due"));
}

TEST_F(GameControllerTest, DarkLayerFadesOutInSevenTenthsOfASecond)
{
    Launch();
    SpriteRenderer* layer = controller().darkLayer_Sprite.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->gameObject().activeInHierarchy());
    // A fifth wider than the visible world, so the layer reaches past both side edges.
    EXPECT_FLOAT_EQ(layer->size.x, controller().worldSize.x * 1.2f);

    // The fade takes its first step inside the call that starts it, so a frame of 0.01 s has to
    // have run by then.
    Frames(1);
    controller().PlayFadeOutAnimation();
    // The first step belongs to the frame in which the fade starts.
    EXPECT_TRUE(layer->gameObject().activeInHierarchy());
    EXPECT_NEAR(layer->color.a, 1 - 0.01f / 0.7f, 1e-5f);
    // With the first step this makes 35 steps, 0.35 s of 0.7 s, hence half the opacity. The next
    // 35 frames bring it to 0.
    Frames(34);
    EXPECT_NEAR(layer->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(layer->color.r, 0);
    Frames(35);
    EXPECT_NEAR(layer->color.a, 0, 1e-4f);
    // The layer is switched off only after the fade has reached 0, so a little more time is given
    // before checking.
    Frames(2);
    EXPECT_FALSE(layer->gameObject().activeInHierarchy());
    // The colour goes back to opaque black while the layer is hidden, ready for a next fade to
    // start from full darkness.
    EXPECT_EQ(layer->color, (Color{0, 0, 0, 1}));
}

TEST_F(GameControllerTest, DarkLayerFadeStartedAgainRunsItsFullLength)
{
    Launch();
    SpriteRenderer* layer = controller().darkLayer_Sprite.get();
    Frames(1);
    controller().PlayFadeOutAnimation();
    Frames(50);
    // The first fade is 0.51 s in. Were it still running beside the new one, it would pass its 0.7
    // s within the next 40 frames and hide the layer; the alpha must instead follow the second
    // start alone, 0.41 s in.
    controller().PlayFadeOutAnimation();
    Frames(40);
    EXPECT_TRUE(layer->gameObject().activeInHierarchy());
    EXPECT_NEAR(layer->color.a, 1 - 0.41f / 0.7f, 1e-4f);
}

TEST_F(GameControllerTest, DarkLayerFadeGoesOnAcrossASceneLoad)
{
    engine = std::make_unique<Engine>();
    engine->RegisterScene("MainScene", [](Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<Camera>();
        AddLastingObjects(e);
    });
    engine->LoadSceneImmediately("MainScene");
    SpriteRenderer* layer = GameController::instance->darkLayer_Sprite.get();
    Frames(1);
    GameController::instance->PlayFadeOutAnimation();
    // The load takes place during the ten frames that follow. The expected 0.11 s is the first
    // step plus those ten, so the load may neither stop the fade nor cost it a step.
    engine->LoadScene("MainScene");
    Frames(10);
    EXPECT_NEAR(layer->color.a, 1 - 0.11f / 0.7f, 1e-4f);
}

TEST_F(GameControllerTest, RotatorTurnsItsTargetCounterClockwise)
{
    Launch();
    GameObject* wheel = engine->CreateObject("Wheel");
    auto* rotator = engine->CreateObject("Rotator")->AddComponent<ObjectConfigurationManager>();
    // The component turns another object, not the one it sits on.
    rotator->rotatingObject = wheel;
    Frames(50);
    // 50 frames are 0.5 s, so 30 degrees means 60 degrees a second; a positive angle is
    // counter-clockwise.
    EXPECT_NEAR(wheel->localRotation, 30.0f, 1e-3f);
}

TEST_F(GameControllerTest, StartUpEnablesAnalyticsAndCopiesTheRemoteLevelTable)
{
    // Must be written before Launch, since the flag is copied to the controller at start-up.
    WriteFile("remote_config.json", R"({"first10": true})");
    store.SetInt("totalGemCount", 35);
    store.SetInt("currentLevel", 8);
    Launch();
    EXPECT_TRUE(controller().readyToSendBrindleEvents);
    EXPECT_TRUE(controller().alternateFirstTenLevels);
    EXPECT_FALSE(controller().unlockAll);
    std::vector<nlohmann::json> lines = ReadLines("analytics.jsonl");
    // Start-up writes exactly one record. This stops the test before lines[0] is read from an
    // empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "transaction");
    EXPECT_EQ(lines[0]["name"], "gem");
    EXPECT_EQ(lines[0]["level"], 8);
    // No gems change hands: the record only states the opening balance, so the amount is 0 and
    // finalAmount is the stored 35.
    EXPECT_EQ(lines[0]["amount"], 0);
    EXPECT_EQ(lines[0]["finalAmount"], 35);
    EXPECT_EQ(lines[0]["source"], "initial");
}

TEST_F(GameControllerTest, DeveloperToolsAreHiddenAtStartUp)
{
    engine = std::make_unique<Engine>();
    GameObject* tools = engine->CreateObject("DeveloperTools");
    GameObject* root = engine->CreateObject("GameController");
    // Kept inactive while the component is added and filled in, so that the controller's start-up
    // runs at SetActive(true) and finds the tools list and the flag already set.
    root->SetActive(false);
    auto* gc = root->AddComponent<GameController>();
    gc->developerTools = {tools};
    // Turned on first, so that the false found below is the work of start-up.
    gc->unlockAll = true;
    root->SetActive(true);
    EXPECT_FALSE(tools->activeSelf());
    EXPECT_FALSE(gc->unlockAll);
}

TEST_F(GameControllerTest, ReportCarriesTheProfileAndPlayerState)
{
    Screen::SetSize(1125, 2436);
    store.SetInt("currentLevel", 6);
    Launch();
    controller().gameMode = GameMode::endless;
    nlohmann::json report = Report::Collect();
    EXPECT_EQ(report["deviceType"], "iPhone X");
    EXPECT_DOUBLE_EQ(report["deviceAspectRatio"].get<double>(), 2436.0 / 1125.0);
    EXPECT_FLOAT_EQ(report["cameraSize"].get<float>(), 6.92f);
    // Entry 1 is the world's height, twice the camera size: 2 * 6.92 = 13.84.
    EXPECT_FLOAT_EQ(report["worldSize"][1].get<float>(), 13.84f);
    EXPECT_EQ(report["gameMode"], "endless");
    EXPECT_EQ(report["currentLevel"], 6);
    EXPECT_EQ(report["readyToSendBrindleEvents"], true);
    // For these keys only their presence in the report is checked, not their values.
    for (const char* key : {"totalGemCount", "noOfKeysCollected", "keyCollected", "bestScore", "gamesPlayed",
                            "ratePopupShown", "rated", "firstGame", "startGame", "isSaved", "unlockAll"})
        EXPECT_TRUE(report.contains(key)) << key;
}

TEST_F(GameControllerTest, UnwritableDataFolderDoesNotStopStartUp)
{
    // A plain file takes the place of a parent folder, so the data folder below it can't be
    // created, whatever rights the test runs with.
    std::ofstream(folder / "blocker") << "a file, not a folder";
    DataFolder::Set((folder / "blocker" / "data").string());
    Launch();
    // Analytics still counts as ready although its file can't be written: the loss is logged and
    // start-up goes on.
    EXPECT_TRUE(controller().readyToSendBrindleEvents);
    EXPECT_TRUE(Log::Contains("analytics.jsonl; its records are dropped from now on"));
}
