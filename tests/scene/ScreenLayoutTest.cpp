// The game's own screens as the player gets them, on the three screen classes
// and in the table's languages: every end-of-level popup and the board's top
// interface of each kind of level, checked for what a look would catch (a
// text running off its card, its button or the screen, texts on top of each
// other, the top interface colliding with the gem counter or the settings
// button, a popup without its numbers). The English screens are also saved as
// PNG files for a look.

#include "app/EngineSetup.h"
#include "tests/board/BoardPeer.h"
#include "board/BoardController.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/ChestButton.h"
#include "menus/ChestManager.h"
#include "menus/MenuController.h"
#include "menus/RateManager.h"
#include "menus/StoreManager.h"
#include "platform/Renderer.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "scene/BoardLayout.h"
#include "services/LocalizationManager.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct ScreenClass {
    const char* name;
    int width;
    int height;
};

// A 16:9 phone, a tall phone (camera size 6.92) and a 4:3 tablet.
const ScreenClass screens[] = {{"phone", 1080, 1920}, {"tall", 1080, 2340}, {"tablet", 1536, 2048}};

void PrintTo(const ScreenClass& screen, std::ostream* out) { *out << screen.name; }

struct Box {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool Inside(const Box& outer) const
    {
        constexpr float slack = 0.01f;
        return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
               top <= outer.top + slack;
    }
    // Boxes of no area (a bar filled to nothing) overlap nothing.
    bool Overlaps(const Box& other) const
    {
        return left < right && bottom < top && other.left < other.right && other.bottom < other.top && left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "[" << box.left << ", " << box.bottom << " .. " << box.right << ", " << box.top << "]";
}

FontLibrary& Fonts()
{
    static FontLibrary fonts;
    return fonts;
}

// Where the renderer puts ink for the text: its raster at the field's
// height, shrunk to its widest, cut to the pixels that show.
Box TextBox(const TextField& text)
{
    constexpr int raster = 64;
    SDL_Surface* rendered = Fonts().Render(text.font, text.text, raster);
    if (!rendered)
        return {};
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    int inkLeft = surface->w, inkRight = -1, inkTop = surface->h, inkBottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) > 64) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y + 1);
            }
    }
    Vec2 scale = text.gameObject().lossyScale();
    float unit = text.height * scale.y / raster;
    float width = surface->w * unit;
    float widest = text.maxWidth * scale.x;
    if (widest > 0 && width > widest)
        unit *= widest / width;
    width = surface->w * unit;
    float height = surface->h * unit;
    Vec2 at = text.gameObject().position().xy();
    float left = text.align == TextAlign::Left ? at.x : text.align == TextAlign::Center ? at.x - width / 2 : at.x - width;
    float top = at.y + height / 2;
    Box ink{left + inkLeft * unit, top - inkBottom * unit, left + inkRight * unit, top - inkTop * unit};
    SDL_FreeSurface(surface);
    return inkRight < 0 ? Box{} : ink;
}

Box SpriteBox(const SpriteRenderer& sprite)
{
    Vec2 scale = sprite.gameObject().lossyScale();
    float halfWidth = std::abs(sprite.size.x * scale.x) / 2;
    float halfHeight = std::abs(sprite.size.y * scale.y) / 2;
    Vec2 at = sprite.gameObject().position().xy();
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

std::vector<const TextField*> ShownTexts(const GameObject& root)
{
    std::vector<const TextField*> shown;
    for (const TextField* text : root.GetComponentsInChildren<TextField>())
        if (!text->text.empty() && text->isActiveAndEnabled())
            shown.push_back(text);
    return shown;
}

// Where a tap runs the button.
Box ButtonBox(const ButtonManager& button)
{
    const TouchArea& area = *button.coll;
    Vec2 scale = area.gameObject().lossyScale();
    Vec2 at = area.gameObject().TransformPoint(area.offset);
    float halfWidth = std::abs(area.size.x * scale.x) / 2;
    float halfHeight = std::abs(area.size.y * scale.y) / 2;
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

std::vector<const ButtonManager*> ShownButtons(const GameObject& root)
{
    std::vector<const ButtonManager*> shown;
    for (const ButtonManager* button : root.GetComponentsInChildren<ButtonManager>())
        if (button->coll && button->isActiveAndEnabled())
            shown.push_back(button);
    return shown;
}

std::string Describe(const TextField& text) { return text.gameObject().name + " \"" + text.text + "\""; }

// Two buttons must not say the same thing: neither text may hold the other
// ("続ける" beside "プレイを続ける" offers the same choice twice).
void ExpectChoicesApart(const std::vector<const TextField*>& texts)
{
    std::vector<const TextField*> labels;
    for (const TextField* text : texts)
        if (text->gameObject().parent()->GetComponent<ButtonManager>())
            labels.push_back(text);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const std::string& a = labels[i]->text;
            const std::string& b = labels[j]->text;
            EXPECT_TRUE(a.find(b) == std::string::npos && b.find(a) == std::string::npos)
                << Describe(*labels[i]) << " and " << Describe(*labels[j]) << " offer the same choice";
        }
}

void ExpectReadable(const std::vector<const TextField*>& texts)
{
    for (const TextField* text : texts) {
        EXPECT_EQ(text->text.find('{'), std::string::npos) << Describe(*text) << " shows its bare format";
        std::string missing;
        EXPECT_TRUE(Fonts().HasGlyphsFor(text->font, text->text, &missing))
            << Describe(*text) << " has no glyphs for " << missing;
    }
}

void ExpectApart(const std::vector<const TextField*>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(TextBox(*texts[i]).Overlaps(TextBox(*texts[j])))
                << Describe(*texts[i]) << " " << TextBox(*texts[i]) << " overlaps " << Describe(*texts[j]) << " "
                << TextBox(*texts[j]);
}

const char* CodeName(Language language) { return LocalizationManager::CodeOf(language); }

// Test names: a language as "de_DE"; a case and a screen class as "Success_phone".
std::string LanguageName(Language language)
{
    std::string code = CodeName(language);
    return code.substr(0, 2) + "_" + code.substr(3);
}

std::string LanguageTestName(const ::testing::TestParamInfo<Language>& test) { return LanguageName(test.param); }

constexpr auto CaseOnScreenTestName = [](const auto& test) {
    return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
};

// A row read from the left and one read from the right.
const Language readingDirections[] = {Language::English, Language::Arabic};

// As above, with the language: "Success_phone_ar_SA".
constexpr auto CaseOnScreenInLanguageTestName = [](const auto& test) {
    return CaseOnScreenTestName(test) + "_" + LanguageName(std::get<2>(test.param));
};

// The side a row starts from: -1 for the left, 1 for the right in a
// right-to-left language.
float ReadingStart() { return LocalizationManager::IsRightToLeft(LocalizationManager::activeLanguage) ? 1 : -1; }

std::vector<Language> AllLanguages()
{
    std::vector<Language> all;
    for (int i = static_cast<int>(Language::English); i <= static_cast<int>(Language::Chinese); ++i)
        all.push_back(static_cast<Language>(i));
    return all;
}

} // namespace

// The game as it starts: the real "MainScene" on a chosen screen, then a
// level of the chosen kind started directly, in the chosen language.
class ScreenLayout : public GameFixture {
protected:
    ~ScreenLayout() override
    {
        engine.reset();
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::isInit = false;
    }

    void Play(const ScreenClass& screen, Language language, GameMode mode, int level, int challenge = 0)
    {
        Screen::SetSize(screen.width, screen.height);
        store.SetInt("currentLevel", level);
        store.SetInt("rated", 1);
        StoreItems::unlockItemCounter = 0;
        engine = std::make_unique<Engine>();
        SetUpGameEngine(*engine);
        engine->LoadSceneImmediately("MainScene");
        Frames(1);
        LocalizationManager::ChangeActiveLanguage(language);
        controller().gameMode = mode;
        controller().currentChallengeNumber = challenge;
        controller().startGame = true;
        engine->LoadScene("MainScene");
        Frames(2);
    }

    // The part of a box between the screen's side edges.
    Box ClipToSides(Box box) const
    {
        Box view = View();
        return {std::max(box.left, view.left), box.bottom, std::min(box.right, view.right), box.top};
    }

    // The whole visible world.
    Box View() const
    {
        Camera* view = Camera::Main();
        float halfWidth = view->visibleWidth() / 2;
        float halfHeight = view->orthographicSize;
        return {-halfWidth, -halfHeight, halfWidth, halfHeight};
    }

    void Save(const std::string& name)
    {
        Renderer renderer(::Screen::width(), ::Screen::height(), RIMSHOT_RESOURCE_DIR);
        ASSERT_TRUE(renderer.ok());
        renderer.Draw(CollectDrawList(*engine));
        std::filesystem::path shot = std::filesystem::temp_directory_path() / ("rimshot-" + name + ".png");
        ASSERT_TRUE(renderer.SaveScreenshot(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
    }

    BoardController& board() const { return *BoardController::instance; }
    MenuController& menu() const { return *MenuController::instance; }
};

// ---- End-of-level popups ----------------------------------------------------

struct PopupCase {
    const char* name;
    GameMode mode;
    int level;
    int challenge;
    // Sets up the outcome and opens the popup.
    std::function<void(BoardController&, MenuController&)> open;
    const char* popup;
    // Objects of the popup (paths from it) that show, that stay hidden, and
    // English texts that read as given.
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<std::pair<const char*, const char*>> reads;
    // How long it has been open when it is looked at: an end popup's buttons
    // and a save-me popup's decline come a while after it opens.
    float openFor = 0.8f;
};

// Laid out by hand, one popup to a row or two, fields run on.
// clang-format off
const PopupCase popupCases[] = {
    // Before the decline comes, then after it, with the countdown on the video button.
    {"SaveMeFirst", GameMode::regular, 3, 0, [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = 1, m.OpenSaveMePopup(); },
     "SaveMePopup", {"Ribbon/SaveMe_SecondChance", "WatchAdToRevive/CountDown", "Ring/Right Half"}, {"OpenFailPopup", "WatchAdToRevive/OfferOver"},
     {{"WatchAdToRevive/CountDown/Number", "5"}}},
    {"SaveMe", GameMode::regular, 3, 0, [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = 1, m.OpenSaveMePopup(); },
     "SaveMePopup", {"Ribbon/SaveMe_SecondChance", "OpenFailPopup/SaveMe_TryAgain", "Ring/Left Half"},
     {"Ribbon/SaveMe_ExtraBalls", "OpenFailPopup/Common_NoThanks", "SmallButtons", "Ring/Right Half"},
     {{"WatchAdToRevive/SaveMe_Revive", "Keep Playing"}, {"WatchAdToRevive/CountDown/Number", "3"}}, 2.6f},
    {"SaveMeOver", GameMode::regular, 3, 0, [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = 1, m.OpenSaveMePopup(); },
     "SaveMePopup", {"WatchAdToRevive/OfferOver", "OpenFailPopup"}, {"Ring/Left Half", "Ring/Right Half"},
     {{"WatchAdToRevive/CountDown/Number", "0"}}, 5.5f},
    {"SaveMeShootout", GameMode::challenge, 1, 0, [](BoardController&, MenuController& m) { m.OpenSaveMePopup(); },
     "SaveMePopup", {"Ribbon/SaveMe_ExtraBalls", "SmallButtons/GoToHomeScreen"}, {"Ribbon/SaveMe_SecondChance"}, {}, 2.5f},
    {"SaveMeEndless", GameMode::endless, 1, 0, [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = 2, m.OpenSaveMePopup(); },
     "SaveMePopup", {"SmallButtons/GoToHomeScreen", "OpenFailPopup/SaveMe_TryAgain"}, {}, {}, 2.5f},
    {"SaveMeDiamond", GameMode::diamond, 1, 0, [](BoardController&, MenuController& m) { m.OpenSaveMePopup(); },
     "SaveMePopup", {"OpenFailPopup/Common_NoThanks"}, {"OpenFailPopup/SaveMe_TryAgain", "SmallButtons"},
     {{"WatchAdToRevive/SaveMe_Revive", "Keep Playing"}, {"OpenFailPopup/Common_NoThanks", "No Thanks"}}, 2.5f},
    // As it opens, then with its buttons in and its gems on their way.
    {"SuccessFirst", GameMode::regular, 4, 0,
     [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = b.state().targetScore, b.CalculateGemCount(), m.OpenGameOverPopup(); }, "SuccessPopup",
     {"Ribbon/Success_Title"}, {"Ribbon/Success_BossTitle", "SecondPart", "FlyingGems"}, {{"Level_Number", "Level 4"}, {"Gems", "9"}}},
    {"Success", GameMode::regular, 4, 0,
     [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = b.state().targetScore, b.CalculateGemCount(), m.OpenGameOverPopup(); }, "SuccessPopup",
     {"Ribbon/Success_Title", "SecondPart/WatchAdToDoubleGems", "SecondPart/Play", "SecondPart/OpenBallStore",
      "SecondPart/OpenFlipperStore", "SecondPart/OpenBackgroundStore", "FlyingGems"},
     {"Ribbon/Success_BossTitle"}, {{"Level_Number", "Level 4"}, {"Gems", "9"}}, 2.6f},
    {"BossSuccess", GameMode::regular, 10, 0,
     [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = b.state().targetScore, b.CalculateGemCount(), m.OpenGameOverPopup(); }, "SuccessPopup",
     {"Ribbon/Success_BossTitle"}, {"Ribbon/Success_Title"}, {{"Level_Number", "Level 10"}}, 2.6f},
    {"EndlessOver", GameMode::endless, 1, 0,
     [](BoardController& b, MenuController& m) {
         BoardPeer::Level(b).score = 127;
         GameController::instance->bestScore = 127;
         m.OpenGameOverPopup();
     },
     "FailPopup", {"Common_Best", "TopShadow", "SecondPart/Play", "SecondPart/GoToHomeScreen", "SecondPart/WatchAdToDoubleGems"}, {},
     {{"Score", "127"}, {"Best Score", "127"}, {"Gems", "127"}}, 2.6f},
    {"EndlessBestStands", GameMode::endless, 1, 0,
     [](BoardController& b, MenuController& m) {
         BoardPeer::Level(b).score = 3;
         GameController::instance->bestScore = 4096;
         m.OpenGameOverPopup();
     },
     "FailPopup", {"Common_Best"}, {}, {{"Score", "3"}, {"Best Score", "4096"}, {"Gems", "3"}}, 2.6f},
    {"BossFailFirst", GameMode::regular, 10, 0, [](BoardController&, MenuController& m) { m.OpenBossLevelFailPopup(); },
     "BossLevelFailPopup", {"BossFail_Message"}, {"SecondPart"}, {}},
    {"BossFail", GameMode::regular, 10, 0, [](BoardController&, MenuController& m) { m.OpenBossLevelFailPopup(); },
     "BossLevelFailPopup", {"BossFail_Message", "SecondPart/Replay", "SecondPart/SkipBossLevel"}, {}, {}, 2.3f},
    {"TimedChallengeWon", GameMode::challenge, 1, 2,
     [](BoardController& b, MenuController& m) { BoardPeer::Level(b).score = b.state().targetScore, m.OpenChallengeLevelEndPopup(); },
     "ChallengeLevelEndPopup", {"Ribbon/ChallengeEnd_SuccessTitle", "Basket Icons"}, {"Ribbon/ChallengeEnd_FailTitle", "Star Icons"},
     {}},
    {"StarChallengeLost", GameMode::challenge, 1, 1,
     [](BoardController& b, MenuController& m) {
         BoardPeer::Level(b).collectedObjectCount = 2;
         BoardPeer::Level(b).targetScore = 5;
         m.MarkChallengeFailed();
         m.OpenChallengeLevelEndPopup();
     },
     "ChallengeLevelEndPopup", {"Ribbon/ChallengeEnd_FailTitle", "Star Icons"}, {"Ribbon/ChallengeEnd_SuccessTitle", "Basket Icons"},
     {{"Result", "2 / 5"}}},
    {"Diamond", GameMode::diamond, 1, 0,
     [](BoardController& b, MenuController&) { BoardPeer::Level(b).collectedObjectCount = 6, b.EndDiamondLevel(); }, "DiamondLevelPopup",
     {}, {}, {{"Diamonds", "6 / 10"}, {"Gems", "+18"}}},
    // The buttons come 2.2 s after the popup opens.
    {"ChallengeFirstWin", GameMode::challenge, 1, 2,
     [](BoardController& b, MenuController& m) {
         // As the win does: the reward is paid before the popup opens.
         BoardPeer::Level(b).score = b.state().targetScore;
         GameController::instance->UpdateGemCount(300);
         m.MarkChallengeFirstSuccess();
         m.OpenChallengeLevelEndPopup();
     },
     "ChallengeLevelEndPopup", {"Ribbon/ChallengeEnd_SuccessTitle", "SuccessButtons/Play", "SuccessButtons/WatchAdToDoubleGems", "Reward"},
     {"FailButtons", "Task"}, {{"Reward", "300"}}, 2.6f},
    {"ChallengeLostNeverWon", GameMode::challenge, 1, 2,
     [](BoardController&, MenuController& m) { m.MarkChallengeFailed(), m.OpenChallengeLevelEndPopup(); },
     "ChallengeLevelEndPopup", {"FailButtons/WatchAdToReplayChallenge", "FailButtons/GiveChallengeUp", "Task"},
     {"FailButtons/ReplayChallengeLevel", "Reward", "SuccessButtons"},
     {{"Task", "Score 3 baskets in 30 seconds!"}}, 2.6f},
    {"ChallengeUnlocked", GameMode::regular, 10, 0,
     [](BoardController&, MenuController& m) { m.OpenChallengeUnlockedPopup(); }, "ChallengeUnlockedPopup",
     {"Buttons/OpenAndPlayChallenge", "Buttons/CloseChallengeUnlockedPopup"}, {},
     {{"Reward", "200"}, {"Buttons/OpenAndPlayChallenge/Price", "100"}}, 2.6f},
    {"NotEnoughGems", GameMode::regular, 1, 0, [](BoardController&, MenuController& m) { m.OpenErrorPopup(); },
     "ErrorPopup", {}, {}, {}},
    {"Rate", GameMode::regular, 5, 0,
     [](BoardController&, MenuController& m) {
         m.OpenRatePopup();
         m.settings.ratePopupManager->SetRateStar(4);
     },
     "RatePopup", {"Star4/Icon"}, {"Star5/Icon"}, {}},
    {"Settings", GameMode::regular, 5, 0, [](BoardController&, MenuController& m) { m.OpenSettingsPopup(); },
     "SettingsPopup", {}, {"ToggleSoundEffects/OffMark", "ToggleHapticFeedBack/OffMark"}, {}},
    // The close button comes 2 s after the popup opens.
    {"UnlockItem", GameMode::regular, 5, 0, [](BoardController&, MenuController& m) { m.OpenUnlockItemPopup(); },
     "UnlockItemPopup", {"WatchAdToUnlockItem"}, {"CloseUnlockItemPopup"}, {}},
};
// clang-format on

void PrintTo(const PopupCase& entry, std::ostream* out) { *out << entry.name; }

class PopupLayout : public ScreenLayout {
protected:
    // Opens the case's popup once the screen has faded in and a challenge's
    // task has gone, and waits out its opening and its own fade.
    GameObject& Open(const PopupCase& entry)
    {
        Frames(260);
        entry.open(board(), menu());
        Frames(static_cast<int>(entry.openFor * 100));
        GameObject* popup = engine->FindObject("Menus")->Find(entry.popup);
        EXPECT_TRUE(popup && popup->activeInHierarchy()) << entry.popup << " is not shown";
        return *popup;
    }

    // Each text inside the picture it sits on (a button, the banner) or
    // else the card, no two texts on each other, the card on the screen.
    void ExpectLaidOut(const GameObject& popup)
    {
        Box card = SpriteBox(*popup.GetComponent<SpriteRenderer>());
        Box banner = SpriteBox(*popup.Find("Ribbon")->GetComponent<SpriteRenderer>());
        EXPECT_TRUE(card.Inside(View())) << "card " << card << " off the screen " << View();
        EXPECT_TRUE(banner.Inside(View())) << "banner " << banner << " off the screen " << View();
        std::vector<const TextField*> texts = ShownTexts(popup);
        for (const TextField* text : texts) {
            const SpriteRenderer* plate = text->gameObject().parent()->GetComponent<SpriteRenderer>();
            EXPECT_TRUE(TextBox(*text).Inside(SpriteBox(*plate)))
                << Describe(*text) << " " << TextBox(*text) << " runs off " << plate->gameObject().name << " "
                << SpriteBox(*plate);
        }
        ExpectApart(texts);
        ExpectReadable(texts);
        ExpectChoicesApart(texts);
        // Every button on the screen, where a tap meant for one cannot reach another.
        std::vector<const ButtonManager*> buttons = ShownButtons(popup);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Box box = ButtonBox(*buttons[i]);
            EXPECT_TRUE(box.Inside(View())) << buttons[i]->methodName() << " " << box << " off the screen " << View();
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(box.Overlaps(ButtonBox(*buttons[j])))
                    << buttons[i]->methodName() << " " << box << " overlaps " << buttons[j]->methodName() << " "
                    << ButtonBox(*buttons[j]);
        }
    }
};

class PopupOnEachScreen : public PopupLayout,
                          public ::testing::WithParamInterface<std::tuple<PopupCase, ScreenClass>> {};

TEST_P(PopupOnEachScreen, FitsItsCardAndShowsItsNumbers)
{
    const auto& [entry, screen] = GetParam();
    Play(screen, Language::English, entry.mode, entry.level, entry.challenge);
    GameObject& popup = Open(entry);
    ExpectLaidOut(popup);
    for (const char* path : entry.shown)
        EXPECT_TRUE(popup.Find(path) && popup.Find(path)->activeInHierarchy()) << path;
    for (const char* path : entry.hidden)
        EXPECT_TRUE(popup.Find(path) && !popup.Find(path)->activeInHierarchy()) << path;
    for (const auto& [path, reads] : entry.reads) {
        GameObject* object = popup.Find(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_EQ(object->GetComponent<TextField>()->text, reads) << path;
    }
    Save(std::string("popup-") + entry.name + "-" + screen.name);
}

INSTANTIATE_TEST_SUITE_P(EndOfLevel, PopupOnEachScreen,
                         ::testing::Combine(::testing::ValuesIn(popupCases), ::testing::ValuesIn(screens)),
                         CaseOnScreenTestName);

class PopupInEachLanguage : public PopupLayout, public ::testing::WithParamInterface<Language> {};

// The phone is the narrowest screen; long words and other scripts must fit it.
TEST_P(PopupInEachLanguage, EveryPopupFitsAPhone)
{
    for (const PopupCase& entry : popupCases) {
        SCOPED_TRACE(entry.name);
        Play(screens[0], GetParam(), entry.mode, entry.level, entry.challenge);
        ExpectLaidOut(Open(entry));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PopupInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);

// ---- The board's top interface ------------------------------------------------

struct BoardCase {
    const char* name;
    GameMode mode;
    int level;
    int challenge;
    bool start;
};

// The widest of each: ten counters, every key, a running bonus, five-digit scores.
const BoardCase boardCases[] = {
    {"Home", GameMode::regular, 151, 0, false},   {"Level", GameMode::regular, 151, 0, true},
    {"Boss", GameMode::regular, 10, 0, true},     {"Endless", GameMode::endless, 1, 0, true},
    {"Diamond", GameMode::diamond, 1, 0, true},   {"Timed", GameMode::challenge, 1, 2, true},
    {"Star", GameMode::challenge, 1, 1, true},    {"Shootout", GameMode::challenge, 1, 0, true},
    // The longest rows of counters, over the ball dispenser.
    {"Shootout8", GameMode::challenge, 1, 15, true}, {"Shootout10", GameMode::challenge, 1, 18, true},
};

void PrintTo(const BoardCase& entry, std::ostream* out) { *out << entry.name; }

class TopInterface : public ScreenLayout {
protected:
    void Open(const BoardCase& entry, const ScreenClass& screen, Language language)
    {
        WriteFile("remote_config.json", R"({"level_151_basket": 10})");
        store.SetInt("noOfKeysCollected", 3);
        store.SetInt("totalGemCount", 99999);
        store.SetInt("bestScore", 88888);
        Play(screen, language, entry.mode, entry.level, entry.challenge);
        if (!entry.start)
            GoHome();
        if (entry.mode == GameMode::regular && entry.start && !board().state().bossLevel && board().settings.bonusTimer)
            board().settings.bonusTimer->SetActive(true);
        board().settings.scoreText->text = "88888";
        // Until the screen has faded in.
        Frames(80);
    }

    // The home screen over the level, as after a won level.
    void GoHome()
    {
        controller().startGame = false;
        engine->LoadScene("MainScene");
        Frames(80);
    }

    // What shows of the top interface, the gem counter and the settings
    // button, in parts that may not touch one another: the score boards'
    // own parts, the key row, the collected-object counter, the timer.
    std::vector<std::pair<std::string, Box>> Parts()
    {
        std::vector<std::pair<std::string, Box>> parts;
        auto add = [&parts](const std::string& name, const GameObject& part) {
            for (const SpriteRenderer* sprite : part.GetComponentsInChildren<SpriteRenderer>())
                if (sprite->isActiveAndEnabled())
                    parts.push_back({name, SpriteBox(*sprite)});
            for (const TextField* text : ShownTexts(part))
                parts.push_back({name, TextBox(*text)});
        };
        GameObject* ui = engine->FindObject("Board UI");
        for (const auto& group : ui->children()) {
            bool scoreBoard = group->name.find("Score Board") != std::string::npos;
            if (!group->activeSelf())
                continue;
            if (!scoreBoard) {
                add(group->name, *group);
                continue;
            }
            for (const auto& part : group->children())
                if (part->activeSelf())
                    add(group->name + "/" + part->name + "#" + std::to_string(parts.size()), *part);
        }
        // The dispenser and the ball waiting in it, one part, under the counters.
        if (GameObject* rack = engine->FindObject("Shootout Ball Generator"); rack && rack->activeInHierarchy()) {
            add(rack->name, *rack);
            for (const Ref<GameObject>& ball : board().state().balls)
                if (ball)
                    add(rack->name, *ball);
        }
        GameObject* menus = engine->FindObject("Menus");
        for (const char* name : {"TotalGemCounter", "SettingsButton"})
            if (GameObject* item = menus->Find(name); item && item->activeInHierarchy())
                add(name, *item);
        // The home buttons run off the side edges by design; what shows of them counts.
        if (GameObject* home = menus->Find("Home"); home && home->activeInHierarchy())
            for (const auto& button : home->children()) {
                std::size_t first = parts.size();
                add(button->name, *button);
                for (std::size_t i = first; i < parts.size(); ++i)
                    parts[i].second = ClipToSides(parts[i].second);
            }
        return parts;
    }

    void ExpectClearOfEachOther()
    {
        std::vector<std::pair<std::string, Box>> parts = Parts();
        ASSERT_FALSE(parts.empty());
        for (const auto& [name, box] : parts)
            EXPECT_TRUE(box.Inside(View())) << name << " " << box << " off the screen " << View();
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i].first == parts[j].first)
                    continue;
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << parts[i].first << " " << parts[i].second << " overlaps " << parts[j].first << " "
                    << parts[j].second;
            }
        GameObject* ui = engine->FindObject("Board UI");
        ExpectReadable(ShownTexts(*ui));
        ExpectCornersOffTheArch();
        ExpectTopRowInReadingOrder();
    }

    // The settings button in the corner a row starts from, the gem counter in
    // the other, its number on the middle's side of its gem.
    void ExpectTopRowInReadingOrder()
    {
        GameObject* menus = engine->FindObject("Menus");
        if (GameObject* gear = menus->Find("SettingsButton"); gear && gear->activeInHierarchy()) {
            EXPECT_GT(gear->position().x * ReadingStart(), 0) << "the settings button at " << gear->position().x;
        }
        GameObject* counter = menus->Find("TotalGemCounter");
        if (!counter || !counter->activeInHierarchy())
            return;
        GameObject* gem = counter->Find("Content/Icon");
        GameObject* number = counter->Find("Content/TotalGemCountText");
        ASSERT_TRUE(gem && number);
        EXPECT_LT(gem->position().x * ReadingStart(), 0) << "the gem counter at " << gem->position().x;
        EXPECT_LT(std::abs(number->position().x), std::abs(gem->position().x)) << "the number beyond its gem";
    }

    // The gem counter and the settings button in the top corners lie wholly
    // on one side of the arch's drawn line, never across it.
    void ExpectCornersOffTheArch()
    {
        for (const char* name : {"TotalGemCounter", "SettingsButton"})
            if (GameObject* item = engine->FindObject("Menus")->Find(name); item && item->activeInHierarchy())
                ExpectOffTheArch(*item);
    }

    void ExpectOffTheArch(const GameObject& item)
    {
        using L = BoardLayout;
        constexpr float halfLine = 0.045f;
        auto archAt = [](float x) {
            float across = std::min(std::abs(x) / L::wallX, 1.0f);
            return L::shoulderY + (L::ceilingY - L::shoulderY) * std::sqrt(1 - across * across);
        };
        for (const SpriteRenderer* sprite : item.GetComponentsInChildren<SpriteRenderer>()) {
            Box box = SpriteBox(*sprite);
            // The pill, the gem and the round button are round at their ends: a stadium.
            float radius = (box.top - box.bottom) / 2;
            float middle = (box.top + box.bottom) / 2;
            bool above = true, below = true;
            float crossing = 0;
            for (int step = 0; step <= 40; ++step) {
                float x = box.left + (box.right - box.left) * static_cast<float>(step) / 40;
                if (std::abs(x) > L::wallX)
                    continue;
                float intoCap = std::max({box.left + radius - x, x - (box.right - radius), 0.0f});
                float half = std::sqrt(std::max(radius * radius - intoCap * intoCap, 0.0f));
                if (!(middle - half > archAt(x) + halfLine) && !(middle + half < archAt(x) - halfLine))
                    crossing = x;
                above = above && middle - half > archAt(x) + halfLine;
                below = below && middle + half < archAt(x) - halfLine;
            }
            EXPECT_TRUE(above || below) << sprite->gameObject().name << " " << box << " crosses the arch at x = "
                                        << crossing;
        }
    }
};

class TopInterfaceOnEachScreen : public TopInterface,
                                 public ::testing::WithParamInterface<std::tuple<BoardCase, ScreenClass, Language>> {};

TEST_P(TopInterfaceOnEachScreen, PartsKeepClearOfEachOtherAndOfTheScreenEdges)
{
    const auto& [entry, screen, language] = GetParam();
    Open(entry, screen, language);
    ExpectClearOfEachOther();
    Save(std::string("board-") + entry.name + "-" + screen.name + "-" + CodeName(language));
}

INSTANTIATE_TEST_SUITE_P(LevelKinds, TopInterfaceOnEachScreen,
                         ::testing::Combine(::testing::ValuesIn(boardCases), ::testing::ValuesIn(screens),
                                            ::testing::ValuesIn(readingDirections)),
                         CaseOnScreenInLanguageTestName);

class TopInterfaceInEachLanguage : public TopInterface, public ::testing::WithParamInterface<Language> {};

TEST_P(TopInterfaceInEachLanguage, PartsKeepClearOnAPhone)
{
    for (const BoardCase& entry : boardCases) {
        SCOPED_TRACE(entry.name);
        Open(entry, screens[0], GetParam());
        ExpectClearOfEachOther();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TopInterfaceInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);

// ---- The home screen -----------------------------------------------------------

// 48 dp: 126 pixels on a 1080 x 1920 phone, at the same share of the screen elsewhere.
constexpr float smallestButtonPixels = 126;

class HomeScreen : public TopInterface {
protected:
    // With a video ready, so that the diamond level is offered too.
    void OpenHome(const ScreenClass& screen, Language language)
    {
        store.SetInt("bestScore", 88888);
        Play(screen, language, GameMode::regular, 151);
        Frames(160);
        GoHome();
    }

    std::vector<GameObject*> HomeButtons() const
    {
        std::vector<GameObject*> buttons;
        for (const auto& button : engine->FindObject("Menus")->Find("Home")->children())
            if (button->activeInHierarchy())
                buttons.push_back(button.get());
        return buttons;
    }

    // Every button big enough for a thumb where it shows, its texts inside that part.
    void ExpectButtonsFit()
    {
        float pixelsPerUnit = ::Screen::height() / (2 * Camera::Main()->orthographicSize);
        float smallest = smallestButtonPixels * std::min(::Screen::width() / 1080.0f, ::Screen::height() / 1920.0f);
        for (GameObject* button : HomeButtons()) {
            Box shows = ClipToSides(SpriteBox(*button->GetComponent<SpriteRenderer>()));
            EXPECT_GE((shows.right - shows.left) * pixelsPerUnit, smallest) << button->name;
            EXPECT_GE((shows.top - shows.bottom) * pixelsPerUnit, smallest) << button->name;
            std::vector<const TextField*> texts = ShownTexts(*button);
            for (const TextField* text : texts) {
                // The picture it sits on: the button, or the best score's pill.
                const GameObject* plate = text->gameObject().parent();
                while (!plate->GetComponent<SpriteRenderer>())
                    plate = plate->parent();
                Box under = ClipToSides(SpriteBox(*plate->GetComponent<SpriteRenderer>()));
                EXPECT_TRUE(TextBox(*text).Inside(under))
                    << Describe(*text) << " " << TextBox(*text) << " runs off " << plate->name << " " << under;
            }
            ExpectApart(texts);
            ExpectReadable(texts);
        }
        // The gear may be drawn smaller to fit its corner; what a thumb hits is its touch area.
        const GameObject* gear = engine->FindObject("Menus")->Find("SettingsButton/Content");
        ASSERT_NE(gear, nullptr);
        const TouchArea* gearArea = gear->GetComponent<TouchArea>();
        ASSERT_NE(gearArea, nullptr);
        EXPECT_GE(gearArea->size.x * gear->lossyScale().x * pixelsPerUnit, smallest) << "the settings button";
    }

    // The board's arched top, the part of the drawn rails above the walls'
    // shoulders, touches no home button (the buttons lie over the walls).
    void ExpectClearOfTheArch()
    {
        const LineRenderer* rails = engine->FindObject("Rails")->GetComponent<LineRenderer>();
        ASSERT_NE(rails, nullptr);
        int archPointsChecked = 0;
        for (GameObject* button : HomeButtons()) {
            Box box = SpriteBox(*button->GetComponent<SpriteRenderer>());
            Box grown{box.left - rails->width / 2, box.bottom - rails->width / 2, box.right + rails->width / 2,
                      box.top + rails->width / 2};
            for (std::size_t i = 0; i + 1 < rails->points.size(); ++i)
                for (float t = 0; t <= 1; t += 0.05f) {
                    Vec2 a = rails->points[i], b = rails->points[i + 1];
                    if (std::min(a.y, b.y) < BoardLayout::shoulderY)
                        continue;
                    ++archPointsChecked;
                    Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    EXPECT_FALSE(p.x > grown.left && p.x < grown.right && p.y > grown.bottom && p.y < grown.top)
                        << "the rails run through " << button->name << " " << box << " at " << p.x << ", " << p.y;
                }
        }
        EXPECT_GT(archPointsChecked, 0) << "no part of the rails above the shoulders";
    }
};

class HomeScreenOnEachScreen : public HomeScreen,
                               public ::testing::WithParamInterface<std::tuple<ScreenClass, Language>> {};

TEST_P(HomeScreenOnEachScreen, ButtonsAreThumbSizedAndClearOfTheBoardsTopAndEachOther)
{
    const auto& [screen, language] = GetParam();
    OpenHome(screen, language);
    std::vector<std::string> names;
    for (GameObject* button : HomeButtons())
        names.push_back(button->name);
    EXPECT_EQ(names, (std::vector<std::string>{"PlayEndlessMode", "OpenBallStore", "OpenMissionsPopup",
                                               "OpenChallengesPopup", "WatchAdToPlayDiamondLevel"}));
    ExpectButtonsFit();
    ExpectClearOfTheArch();
    ExpectClearOfEachOther();
    Save(std::string("home-") + screen.name + "-" + CodeName(language));
}

INSTANTIATE_TEST_SUITE_P(Classes, HomeScreenOnEachScreen,
                         ::testing::Combine(::testing::ValuesIn(screens), ::testing::ValuesIn(readingDirections)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    LanguageName(std::get<1>(test.param));
                         });

class HomeScreenInEachLanguage : public HomeScreen, public ::testing::WithParamInterface<Language> {};

TEST_P(HomeScreenInEachLanguage, LabelsFitTheirButtonsOnAPhone)
{
    OpenHome(screens[0], GetParam());
    ExpectButtonsFit();
    ExpectClearOfEachOther();
}

INSTANTIATE_TEST_SUITE_P(Table, HomeScreenInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);

// ---- The chest room ----------------------------------------------------------------

class ChestRoomLayout : public PopupLayout {
protected:
    // The room after a won level 26 (backgrounds may be its best reward).
    GameObject& OpenRoom(const ScreenClass& screen, Language language)
    {
        store.SetInt("noOfKeysCollected", 3);
        Play(screen, language, GameMode::regular, 26);
        Frames(260);
        menu().OpenSuccessPopup();
        Frames(80);
        GameObject* room = engine->FindObject("Menus")->Find("ChestRoom");
        EXPECT_TRUE(room && room->activeInHierarchy()) << "the chest room is not shown";
        return *room;
    }

    // The widest reveals, the item's and the two largest amounts, then the
    // keys are out and the way on has come.
    void OpenTheWidestThree()
    {
        ChestManager& room = *menu().settings.chestManager;
        for (Rewards reward : {Rewards::storeItem, Rewards::fifteenGems, Rewards::tenGems}) {
            const std::vector<Rewards>& rewards = room.deal.chestRewards;
            auto at = std::find(rewards.begin(), rewards.end(), reward);
            ASSERT_NE(at, rewards.end());
            room.chests[at - rewards.begin()]->OpenChest();
        }
        Frames(400);
        EXPECT_TRUE(room.closePopupButton->activeInHierarchy());
    }

    // The chests, the rewards they show, the key row and the buttons lie on
    // the card, the banner and the gem counter clear of each other.
    void ExpectOnTheCard(const GameObject& room)
    {
        Box card = SpriteBox(*room.GetComponent<SpriteRenderer>());
        for (const SpriteRenderer* sprite : room.GetComponentsInChildren<SpriteRenderer>()) {
            const GameObject& object = sprite->gameObject();
            if (!sprite->isActiveAndEnabled() || &object == &room)
                continue;
            std::string name = object.name;
            for (const GameObject* up = object.parent(); up && up != &room; up = up->parent())
                name = up->name + "/" + name;
            if (name.starts_with("Backdrop") || name.starts_with("Ribbon") || name.starts_with("FlyingGems"))
                continue;
            EXPECT_TRUE(SpriteBox(*sprite).Inside(card))
                << name << " " << SpriteBox(*sprite) << " off the card " << card;
        }
        Box banner = SpriteBox(*room.Find("Ribbon")->GetComponent<SpriteRenderer>());
        for (const SpriteRenderer* sprite :
             engine->FindObject("Menus")->Find("TotalGemCounter")->GetComponentsInChildren<SpriteRenderer>())
            EXPECT_FALSE(SpriteBox(*sprite).Overlaps(banner)) << "the gem counter runs into the banner";
    }
};

class ChestRoomOnEachScreen : public ChestRoomLayout, public ::testing::WithParamInterface<ScreenClass> {};

TEST_P(ChestRoomOnEachScreen, ChestsRewardsKeysAndButtonsFitTheCard)
{
    GameObject& room = OpenRoom(GetParam(), Language::English);
    ExpectLaidOut(room);
    ExpectOnTheCard(room);
    Save(std::string("chest-room-") + GetParam().name);
    OpenTheWidestThree();
    ExpectLaidOut(room);
    ExpectOnTheCard(room);
    Save(std::string("chest-room-opened-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, ChestRoomOnEachScreen, ::testing::ValuesIn(screens),
                         [](const auto& test) { return std::string(test.param.name); });

class ChestRoomInEachLanguage : public ChestRoomLayout, public ::testing::WithParamInterface<Language> {};

TEST_P(ChestRoomInEachLanguage, TextsFitOnAPhone)
{
    GameObject& room = OpenRoom(screens[0], GetParam());
    ExpectLaidOut(room);
    OpenTheWidestThree();
    ExpectLaidOut(room);
}

INSTANTIATE_TEST_SUITE_P(Table, ChestRoomInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);

// ---- The stores ------------------------------------------------------------------

struct StoreCase {
    const char* name;
    ItemType type;
    int page;
};

// Every kind of page of each store: its own action buttons, or the chest note.
const StoreCase storeCases[] = {
    {"BallsVideo", ItemType::ball, 1},
    {"BallsGems", ItemType::ball, 3},
    {"BallsChest", ItemType::ball, 4},
    {"FlippersVideo", ItemType::flipper, 2},
    {"FlippersGems", ItemType::flipper, 3},
    {"FlippersChest", ItemType::flipper, 4},
    {"BackgroundsVideo", ItemType::background, 1},
    {"BackgroundsGems", ItemType::background, 2},
    {"BackgroundsChest", ItemType::background, 3},
};

void PrintTo(const StoreCase& entry, std::ostream* out) { *out << entry.name; }

class StoreLayout : public HomeScreen {
protected:
    // From the home screen with gems to spare, so that every tab carries its
    // mark and the counter its widest number; on the case's page.
    StoreManager& OpenStore(const StoreCase& entry, const ScreenClass& screen, Language language)
    {
        store.SetInt("totalGemCount", 99999);
        Play(screen, language, GameMode::regular, 151);
        GoHome();
        StoreItems::UnlockItem(entry.type, 2);
        using M = MenuController;
        (menu().*(entry.type == ItemType::ball      ? &M::OpenBallStore
                  : entry.type == ItemType::flipper ? &M::OpenFlipperStore
                                                    : &M::OpenBackgroundStore))();
        Frames(80);
        StoreManager& shown = *menu().StoreFor(entry.type);
        shown.GoToPage(entry.page);
        Frames(80);
        EXPECT_EQ(shown.pageNo, entry.page);
        return shown;
    }

    // The tiles of the page shown, the tabs, the dots, the action buttons and
    // the top bar: on the screen, thumb-sized, apart from one another and
    // from the gem counter, every text inside the picture under it or else
    // on the screen.
    void ExpectLaidOut(const StoreManager& shown)
    {
        float pixelsPerUnit = ::Screen::height() / (2 * Camera::Main()->orthographicSize);
        float smallest = smallestButtonPixels * std::min(::Screen::width() / 1080.0f, ::Screen::height() / 1920.0f);
        std::vector<std::pair<std::string, Box>> parts;
        for (const TouchArea* area : shown.gameObject().GetComponentsInChildren<TouchArea>()) {
            const GameObject& button = area->gameObject();
            Vec2 scale = button.lossyScale();
            Vec2 at = button.position().xy();
            Box box{at.x - area->size.x * scale.x / 2, at.y - area->size.y * scale.y / 2,
                    at.x + area->size.x * scale.x / 2, at.y + area->size.y * scale.y / 2};
            // The other pages wait off the screen.
            if (!box.Overlaps(View()))
                continue;
            EXPECT_TRUE(box.Inside(View())) << button.name << " " << box << " off the screen " << View();
            EXPECT_GE((box.right - box.left) * pixelsPerUnit, smallest) << button.name;
            EXPECT_GE((box.top - box.bottom) * pixelsPerUnit, smallest) << button.name;
            parts.push_back({button.name, box});
        }
        // The nine tiles, three tabs, the back button and the dots.
        EXPECT_GE(parts.size(), 9u + 3 + 1 + static_cast<std::size_t>(shown.noOfPages));
        GameObject* counter = engine->FindObject("Menus")->Find("TotalGemCounter");
        ASSERT_TRUE(counter && counter->activeInHierarchy());
        for (const SpriteRenderer* sprite : counter->GetComponentsInChildren<SpriteRenderer>())
            parts.push_back({"TotalGemCounter", SpriteBox(*sprite)});
        for (const TextField* text : ShownTexts(*counter))
            parts.push_back({"TotalGemCounter", TextBox(*text)});
        for (const TextField* text : ShownTexts(*shown.storeTopTransform))
            parts.push_back({"title", TextBox(*text)});
        // The way back where the row starts, the gem counter at its other end.
        const GameObject* back = shown.storeTopTransform->Find("CloseStore");
        ASSERT_NE(back, nullptr);
        EXPECT_GT(back->position().x * ReadingStart(), 0) << "the way back at " << back->position().x;
        EXPECT_LT(counter->position().x * ReadingStart(), 0) << "the gem counter at " << counter->position().x;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i].first == parts[j].first)
                    continue;
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << parts[i].first << " " << parts[i].second << " overlaps " << parts[j].first << " "
                    << parts[j].second;
            }

        std::vector<const TextField*> texts = ShownTexts(shown.gameObject());
        for (const TextField* text : texts) {
            Box ink = TextBox(*text);
            const SpriteRenderer* plate = text->gameObject().parent()->GetComponent<SpriteRenderer>();
            if (plate)
                EXPECT_TRUE(ink.Inside(SpriteBox(*plate))) << Describe(*text) << " " << ink << " runs off "
                                                           << plate->gameObject().name << " " << SpriteBox(*plate);
            else
                EXPECT_TRUE(ink.Inside(View())) << Describe(*text) << " " << ink << " off the screen";
        }
        ExpectApart(texts);
        ExpectReadable(texts);
        ExpectChoicesApart(texts);
    }
};

class StoreOnEachScreen : public StoreLayout,
                          public ::testing::WithParamInterface<std::tuple<StoreCase, ScreenClass, Language>> {};

TEST_P(StoreOnEachScreen, TilesTabsAndButtonsFitTheScreenApart)
{
    const auto& [entry, screen, language] = GetParam();
    const StoreManager& shown = OpenStore(entry, screen, language);
    ExpectLaidOut(shown);
    Save(std::string("store-") + entry.name + "-" + screen.name + "-" + CodeName(language));
}

INSTANTIATE_TEST_SUITE_P(Pages, StoreOnEachScreen,
                         ::testing::Combine(::testing::ValuesIn(storeCases), ::testing::ValuesIn(screens),
                                            ::testing::ValuesIn(readingDirections)),
                         CaseOnScreenInLanguageTestName);

// ---- The challenges and the daily missions, screens of their own ---------------

struct FullScreenCase {
    const char* name;
    // The screen under "Menus", opened from the home screen.
    const char* screen;
    void (MenuController::*open)();
};

const FullScreenCase fullScreens[] = {{"Challenges", "ChallengesPopup", &MenuController::OpenChallengesPopup},
                                      {"Missions", "MissionsPopup", &MenuController::OpenMissionsPopup}};

void PrintTo(const FullScreenCase& entry, std::ostream* out) { *out << entry.name; }

class FullScreenLayout : public ScreenLayout {
protected:
    // Every look of a card and a row at once: challenges locked, open,
    // opened and unwon, won with a two-digit best; missions under way and
    // paid, with five-digit gems and the widest targets.
    GameObject& Open(const FullScreenCase& entry, const ScreenClass& screen, Language language)
    {
        store.SetInt("totalGemCount", 99999);
        for (auto [n, open, won] : {std::tuple{0, 1, 1}, std::tuple{1, 1, 0}, std::tuple{2, 1, 1}}) {
            store.SetInt("challengeOpenState_" + std::to_string(n), open);
            store.SetInt("challengeSuccessState_" + std::to_string(n), won);
            store.SetInt("challengeBestScore_" + std::to_string(n), 23);
        }
        Play(screen, language, GameMode::regular, 45);
        controller().startGame = false;
        engine->LoadScene("MainScene");
        Frames(80);
        DailyMissions::todaysMissions = {DailyMission(MissionType::gem, 150, 100),
                                         DailyMission(MissionType::endless, 30, 100),
                                         DailyMission(MissionType::regular, 10, 50)};
        *DailyMissions::ProgressOf(MissionType::gem) = 88;
        *DailyMissions::ProgressOf(MissionType::regular) = 10;
        *DailyMissions::CompletedFlagOf(MissionType::regular) = true;
        (menu().*entry.open)();
        Frames(80);
        GameObject* shown = engine->FindObject("Menus")->Find(entry.screen);
        EXPECT_TRUE(shown && shown->activeInHierarchy()) << entry.screen;
        return *shown;
    }

    ~FullScreenLayout() override
    {
        engine.reset();
        DailyMissions::todaysMissions = {};
        DailyMissions::ResetMissionProgress();
        Challenges::challengeOpenStates = {};
        Challenges::challengeSuccessStates = {};
        Challenges::challengeBestScores = {};
    }

    // The picture a text sits on: the nearest above it, a card, a row, a
    // button or the top bar; the screen itself has none.
    static const SpriteRenderer* PlateOf(const TextField& text, const GameObject& screen)
    {
        for (const GameObject* up = text.gameObject().parent(); up && up != &screen; up = up->parent())
            if (const auto* sprite = up->GetComponent<SpriteRenderer>())
                return sprite;
        return nullptr;
    }

    // Each text on its picture (or on the screen), no two texts on each
    // other, every card or row that shows whole on the screen's height, and
    // the top bar clear of the gem counter.
    void ExpectLaidOut(const GameObject& screen)
    {
        std::vector<const TextField*> texts = ShownTexts(screen);
        ASSERT_FALSE(texts.empty());
        for (const TextField* text : texts) {
            const SpriteRenderer* plate = PlateOf(*text, screen);
            Box on = plate ? SpriteBox(*plate) : View();
            EXPECT_TRUE(TextBox(*text).Inside(on)) << Describe(*text) << " " << TextBox(*text) << " runs off "
                                                   << (plate ? plate->gameObject().name : "the screen") << " " << on;
        }
        ExpectApart(texts);
        ExpectReadable(texts);
        // On a button, its label clear of its icons (the video sign, the price's gem).
        for (const ButtonManager* button : screen.GetComponentsInChildren<ButtonManager>()) {
            if (!button->isActiveAndEnabled())
                continue;
            const GameObject& face = button->gameObject();
            for (const TextField* text : ShownTexts(face))
                for (const SpriteRenderer* icon : face.GetComponentsInChildren<SpriteRenderer>())
                    if (&icon->gameObject() != &face && icon->gameObject().name != "VideoCover" &&
                        icon->isActiveAndEnabled()) {
                        EXPECT_FALSE(TextBox(*text).Overlaps(SpriteBox(*icon)))
                            << Describe(*text) << " on " << icon->gameObject().name << " of " << face.name;
                    }
        }
        for (const auto& part : screen.children()) {
            // The backdrop covers everything by design.
            if (!part->activeSelf() || part->name == "Backdrop")
                continue;
            for (const SpriteRenderer* sprite : part->GetComponentsInChildren<SpriteRenderer>()) {
                Box box = SpriteBox(*sprite);
                EXPECT_TRUE(box.bottom >= View().bottom - 0.01f && box.top <= View().top + 0.01f)
                    << sprite->gameObject().name << " " << box << " off the screen " << View();
            }
        }
        Box bar = SpriteBox(*screen.Find("TopBar")->GetComponent<SpriteRenderer>());
        GameObject* counter = engine->FindObject("Menus")->Find("TotalGemCounter");
        ASSERT_TRUE(counter && counter->activeInHierarchy());
        for (const SpriteRenderer* sprite : counter->GetComponentsInChildren<SpriteRenderer>())
            EXPECT_FALSE(SpriteBox(*sprite).Overlaps(bar)) << sprite->gameObject().name << " under the top bar";
    }
};

class FullScreenOnEachScreen : public FullScreenLayout,
                               public ::testing::WithParamInterface<std::tuple<FullScreenCase, ScreenClass>> {};

TEST_P(FullScreenOnEachScreen, TextsSitOnTheirCardsAndTheScreenFits)
{
    const auto& [entry, screen] = GetParam();
    GameObject& shown = Open(entry, screen, Language::English);
    ExpectLaidOut(shown);
    if (std::string(entry.name) == "Challenges") {
        // The first card not won yet (the second) whole at the left edge, the next in view beside it.
        Box first = SpriteBox(*shown.Find("Challenges/Challenge1")->GetComponent<SpriteRenderer>());
        EXPECT_TRUE(first.Inside(View())) << first;
        EXPECT_LT(first.left, View().left + 0.5f) << first;
        EXPECT_LT(shown.Find("Challenges/Challenge2")->position().x, View().right);
    }
    Save(std::string("screen-") + entry.name + "-" + screen.name);
}

INSTANTIATE_TEST_SUITE_P(Progression, FullScreenOnEachScreen,
                         ::testing::Combine(::testing::ValuesIn(fullScreens), ::testing::ValuesIn(screens)),
                         CaseOnScreenTestName);

class StoreInEachLanguage : public StoreLayout, public ::testing::WithParamInterface<Language> {};

// Each kind of page once, the longest title among them.
TEST_P(StoreInEachLanguage, TextsFitAPhone)
{
    for (const StoreCase& entry : {storeCases[0], storeCases[2], storeCases[7]}) {
        SCOPED_TRACE(entry.name);
        ExpectLaidOut(OpenStore(entry, screens[0], GetParam()));
    }
    std::string code = CodeName(GetParam());
    if (code == "ar-SA" || code == "de-DE" || code == "ru-RU" || code == "ja-JP")
        Save("store-BackgroundsGems-" + code);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);

class FullScreenInEachLanguage : public FullScreenLayout, public ::testing::WithParamInterface<Language> {};

TEST_P(FullScreenInEachLanguage, TextsSitOnTheirCardsOnAPhone)
{
    for (const FullScreenCase& entry : fullScreens) {
        SCOPED_TRACE(entry.name);
        ExpectLaidOut(Open(entry, screens[0], GetParam()));
        std::string code = CodeName(GetParam());
        if (code == "ar-SA" || code == "de-DE" || code == "ru-RU" || code == "ja-JP")
            Save(std::string("screen-") + entry.name + "-" + code);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FullScreenInEachLanguage, ::testing::ValuesIn(AllLanguages()), LanguageTestName);
