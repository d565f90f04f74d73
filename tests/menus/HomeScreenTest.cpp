// The home screen, the menu button, the settings and the rate popup, played
// through taps over the real "MainScene".

#include "board/BoardController.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/HomeButtonsManager.h"
#include "menus/PopupItemManager.h"
#include "menus/RateManager.h"
#include "services/LocalizationManager.h"
#include "services/SettingsMenuManager.h"
#include "tests/menus/MenuFixture.h"

#include <string>
#include <vector>

namespace {

// Launches the game at a level, or the menus alone, and acts on them mostly by touches at screen
// points. The helpers find buttons on the home screen, tell whether they are visible, and split a
// touch into press and lift.
class HomeScreenTest : public MenuFixture {
protected:
    GameObject* Home(const std::string& button) const { return menu().settings.home->Find(button); }

    bool Shown(const GameObject* object) const { return object && object->activeInHierarchy(); }

    BoardController& board() const { return *BoardController::instance; }

    // Touches are given in screen coordinates and objects stand in world units, so the camera
    // converts. The result holds only until the object moves; a test that wants to tap the place
    // it has left takes the point beforehand.
    static Vec2 ScreenPoint(const GameObject* object) { return Camera::Main()->WorldToScreen(object->position().xy()); }

    // A touch on the board below the buttons, as the player starts a level.
    void TouchTheBoard()
    {
        Vec2 low{540, 300};
        Input::PointerDown(low);
        Frames(1);
        Input::PointerUp(low);
        Frames(1);
    }

    // Presses and lifts a finger on the object, one frame apart.
    void PressOn(const GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        // The finger stays down, so a test can look at the state between press and lift.
        Input::PointerDown(ScreenPoint(object));
        Frames(1);
    }

    void Lift(const GameObject* object)
    {
        Input::PointerUp(ScreenPoint(object));
        Frames(1);
    }
};

} // namespace

TEST_F(HomeScreenTest, ButtonsSlideInToTheEdgesAndOutOnTheFirstTouchAfterWhichEndlessIsDead)
{
    LaunchGame(3);
    const HomeButtonsManager& home = *menu().settings.homeButtonsManager;
    GameObject* endless = Home("PlayEndlessMode");
    GameObject* storeButton = Home("OpenBallStore");
    Frames(30);
    // Half way in.
    EXPECT_LT(endless->position().x, home.endlessModeButton_EndPosition.x);
    Frames(40);
    // A phone of neither class: 0.3 button widths of 2 in from the edges.
    float half = controller().worldSize.x / 2;
    EXPECT_NEAR(endless->position().x, -half + 0.6f, 1e-4f);
    EXPECT_NEAR(storeButton->position().x, half - 0.6f, 1e-4f);
    EXPECT_NEAR(Home("OpenMissionsPopup")->position().x, half - 0.6f, 1e-4f);
    EXPECT_NEAR(Home("OpenChallengesPopup")->position().x, half - 0.6f, 1e-4f);
    // Kept while the button stands at rest: after the touch it slides away, and the later taps
    // must land where the player last saw it.
    Vec2 endlessOnScreen = ScreenPoint(endless);

    // Starting an endless run loads the scene, so an unchanged load count shows that none of the
    // taps got through.
    std::uint64_t loads = engine->sceneLoadCount();
    TouchTheBoard();
    EXPECT_FALSE(endless->GetComponent<TouchArea>()->enabled());
    // On its way out it takes no taps already.
    Tap(endlessOnScreen);
    Frames(20);
    // Between the resting place and the start position further left, so the button is still
    // sliding while its touch area is already off.
    EXPECT_LT(endless->position().x, home.endlessModeButton_EndPosition.x);
    EXPECT_GT(endless->position().x, home.endlessModeButton_startPosition.x);
    Frames(40);
    // A tap that got through would have left for an endless run by now.
    ASSERT_EQ(engine->sceneLoadCount(), loads);
    EXPECT_FALSE(Shown(menu().settings.home.get()));
    EXPECT_EQ(endless->position(), home.endlessModeButton_startPosition);
    Tap(endlessOnScreen);
    Frames(50);
    EXPECT_EQ(engine->sceneLoadCount(), loads);
    EXPECT_EQ(controller().gameMode, GameMode::regular);
}

// The offer is decided as the screen opens. A video that gets ready later changes nothing until
// the scene is loaded again, and the first touch on the board takes the offer away.
TEST_F(HomeScreenTest, TheDiamondLevelIsOfferedOnlyWhenTheScreenOpensWithAVideoReady)
{
    LaunchGame(3);
    // The first video is still loading.
    EXPECT_FALSE(Shown(Home("WatchAdToPlayDiamondLevel")));
    WaitForAVideo();
    EXPECT_FALSE(Shown(Home("WatchAdToPlayDiamondLevel")));
    menu().LoadMainScene();
    Frames(2);
    EXPECT_TRUE(Shown(Home("WatchAdToPlayDiamondLevel")));
    TouchTheBoard();
    EXPECT_FALSE(Shown(Home("WatchAdToPlayDiamondLevel")));
}

// A video button follows the availability of a video: greyed out and deaf
// without one, live as soon as one is ready.
TEST_F(HomeScreenTest, AVideoButtonIsCoveredAndDeafUntilAVideoIsReady)
{
    struct Case {
        const char* name;
        AdMediationService::Fill fill;
        bool ready;
    };
    const Case cases[] = {{"no video", AdMediationService::Fill::none, false},
                          {"a video", AdMediationService::Fill::ready, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the launch, so that the 160 frames after it are spent with this case's supply
        // of videos.
        AdMediationService::Configure(c.fill, 1);
        LaunchMenus();
        Frames(160);
        int gems = controller().totalGemCount;
        menu().OpenErrorPopup();
        Frames(1);
        GameObject* button = menu().settings.errorPopup->Find("WatchAdToGetGems");
        auto* video = button->GetComponent<ButtonManager>();
        EXPECT_EQ(Shown(video->buttonOff.get()), !c.ready);
        EXPECT_EQ(video->coll->enabled(), c.ready);
        TapButton(menu().settings.errorPopup, "WatchAdToGetGems");
        Frames(300);
        // The tap is made in both cases. Only with a video does it pay, 50 gems once the video is
        // over.
        EXPECT_EQ(controller().totalGemCount, gems + (c.ready ? 50 : 0));
    }
    // A video that becomes ready later brings the button to life.
    AdMediationService::Configure(AdMediationService::Fill::none, 1);
    LaunchMenus();
    menu().OpenErrorPopup();
    Frames(1);
    auto* video = menu().settings.errorPopup->Find("WatchAdToGetGems")->GetComponent<ButtonManager>();
    ASSERT_TRUE(Shown(video->buttonOff.get()));
    // Raised by hand, since with Fill::none no video would get ready. The button follows both
    // signals while the popup is open, without being opened again.
    AdManager::OnMakeButtonAvailable.Invoke();
    EXPECT_FALSE(Shown(video->buttonOff.get()));
    EXPECT_TRUE(video->coll->enabled());
    AdManager::OnMakeButtonUnavailable.Invoke();
    EXPECT_TRUE(Shown(video->buttonOff.get()));
    EXPECT_FALSE(video->coll->enabled());
}

TEST_F(HomeScreenTest, TheSettingsSwitchesAreStoredAtOnceAndShownSoAfterARelaunch)
{
    LaunchGame(3);
    Frames(70);
    TapObject(menu().settings.settingsMenuButton->Find("Content"));
    Frames(40);
    ASSERT_TRUE(Shown(menu().settings.settingsMenuPopup.get()));
    EXPECT_FALSE(Shown(Home("PlayEndlessMode")));
    EXPECT_FALSE(board().enabled());
    EXPECT_FALSE(Shown(menu().settings.settingsMenuButton.get()));
    const SettingsMenuManager& settings = *menu().settings.settingsMenuManager;
    // The off marks are hidden at first, so both switches start on and each tap turns one off.
    EXPECT_FALSE(Shown(settings.soundFXOffToggle.get()));
    EXPECT_FALSE(Shown(settings.hapticOffToggle.get()));

    TapButton(menu().settings.settingsMenuPopup, "ToggleSoundEffects");
    // A button calls its operation only after its press has played, so the effect is looked for 11
    // frames after the tap.
    Frames(11);
    TapButton(menu().settings.settingsMenuPopup, "ToggleHapticFeedBack");
    Frames(11);
    EXPECT_EQ(store.GetInt("SoundFXOn"), 0);
    EXPECT_EQ(store.GetInt("HapticOn"), 0);
    EXPECT_FALSE(controller().useHaptics);
    EXPECT_TRUE(Shown(settings.soundFXOffToggle.get()));
    EXPECT_TRUE(Shown(settings.hapticOffToggle.get()));

    // From the home screen the popup closes by a fresh load.
    std::uint64_t loads = engine->sceneLoadCount();
    TapButton(menu().settings.settingsMenuPopup, "CloseSettingsPopup");
    Frames(11);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_TRUE(Shown(Home("PlayEndlessMode")));

    // The second launch must take the switches from the store, where the two zeros were written,
    // and show them without another tap.
    LaunchGame(3);
    EXPECT_FALSE(controller().useHaptics);
    menu().OpenSettingsPopup();
    Frames(1);
    EXPECT_TRUE(Shown(menu().settings.settingsMenuManager->soundFXOffToggle.get()));
    EXPECT_TRUE(Shown(menu().settings.settingsMenuManager->hapticOffToggle.get()));
}

TEST_F(HomeScreenTest, ASettingsRowReadsFromTheRightInArabicAndPersian)
{
    for (const ReadingDirection& c : readingDirections) {
        SCOPED_TRACE(LocalizationManager::CodeOf(c.language));
        LaunchGame(3);
        // The language is changed before the popup opens, so the row is laid out for it. In a
        // right-to-left language the label stands to the right of its switch and its text is
        // aligned right.
        LocalizationManager::ChangeActiveLanguage(c.language);
        menu().OpenSettingsPopup();
        Frames(1);
        const GameObject* label = menu().settings.settingsMenuPopup->Find("Settings_SoundRow");
        const GameObject* toggle = menu().settings.settingsMenuPopup->Find("ToggleSoundEffects");
        ASSERT_TRUE(label && toggle);
        EXPECT_EQ(label->position().x > toggle->position().x, c.fromTheRight);
        EXPECT_EQ(label->GetComponent<TextField>()->align, c.fromTheRight ? TextAlign::Right : TextAlign::Left);
    }
}

TEST_F(HomeScreenTest, RatingStoresRatedOpensTheStorePageForFourStarsAndThePromptNeverReturns)
{
    struct Case {
        const char* name;
        // The star the finger lands on; 0: none.
        int star;
        bool opensStorePage;
    };
    const Case cases[] = {{"four stars", 4, true}, {"no star", 0, false}, {"three stars", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchGame(3);
        // Reset in both places, the store and the running controller, because the case before has
        // left `rated` set.
        store.SetInt("rated", 0);
        controller().rated = false;
        // Emptied so that a store page opened in an earlier case is not found in this one.
        Log::ClearRecent();
        // The rate popup opens over the end popup, whose buttons must be live again once it has
        // closed.
        menu().OpenGameOverPopup();
        menu().OpenRatePopup();
        Frames(1);
        if (c.star) {
            GameObject* star = menu().settings.ratePopup->Find("Star" + std::to_string(c.star));
            // Stars light up to and including the pressed one: with star 4, indices 0 to 3 are lit
            // and 4 stays dark.
            PressOn(star);
            // Lit as the finger lands, before it lifts.
            const RateManager& rate = *menu().settings.ratePopupManager;
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(Shown(rate.rateStars[i].get()), i < c.star) << i;
            Lift(star);
        }
        TapButton(menu().settings.ratePopup, "RateGame");
        Frames(11);
        // The rate button stores the rating as done even without a star; the star only decides
        // whether the store page opens.
        EXPECT_EQ(store.GetInt("rated"), 1);
        EXPECT_TRUE(controller().rated);
        EXPECT_FALSE(Shown(menu().settings.ratePopup.get()));
        EXPECT_EQ(Log::Contains("play.google.com"), c.opensStorePage);
        // The success popup under it takes taps again.
        for (const Ref<TouchArea>& area : menu().settings.successPopupButtons)
            EXPECT_TRUE(area->enabled());

        // Many results later the prompt still stays away.
        for (int i = 0; i < 30; ++i)
            controller().ShowRatePopup();
        EXPECT_FALSE(Shown(menu().settings.ratePopup.get()));
        store.SetInt("rated", 1);
    }
}

// The indicator marks of the home screen's store and challenge buttons,
// 0.75 s after the screen opens. The ball store's gem items cost 200.
TEST_F(HomeScreenTest, IndicatorMarksPointAtWhatThePlayerCanBuyOrOpen)
{
    struct Case {
        const char* name;
        int gems;
        int level;
        // Challenges 0 and 1 opened.
        bool firstOpen, secondOpen;
        bool storeMark, challengeMark;
    };
    // The store mark needs the full price, so 199 gems show none and 200 do. The challenge mark
    // needs a challenge that is reached but not yet opened: at level 25 challenge 1 earns the mark
    // until it is opened, and at level 9 there is nothing to open.
    const Case cases[] = {
        {"no gems, level 3", 0, 3, false, false, false, false},
        {"one gem short of the price", 199, 3, false, false, false, false},
        {"the store's price", 200, 3, false, false, true, false},
        {"level 25, challenge 1 closed", 0, 25, true, false, false, true},
        {"level 25, both open", 0, 25, true, true, false, false},
        {"level 9, none reached", 0, 9, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before LaunchGame, so that the launch already works with this case's gems and
        // challenges.
        store.SetInt("totalGemCount", c.gems);
        store.SetInt("challengeOpenState_0", c.firstOpen ? 1 : 0);
        store.SetInt("challengeOpenState_1", c.secondOpen ? 1 : 0);
        LaunchGame(c.level);
        auto mark = [&](const char* button) {
            return Shown(Home(button)->GetComponent<ButtonManager>()->buttonIndicator.get());
        };
        // 0.7 s, just short of the moment the marks appear, so both must still be missing. Ten
        // more frames pass it.
        Frames(70);
        EXPECT_FALSE(mark("OpenBallStore"));
        EXPECT_FALSE(mark("OpenChallengesPopup"));
        Frames(10);
        EXPECT_EQ(mark("OpenBallStore"), c.storeMark);
        EXPECT_EQ(mark("OpenChallengesPopup"), c.challengeMark);
    }
}

namespace {

// A button of the free gems, which no screen of the game carries: its call
// shows on the gem balance.
class FreeGemsButton : public ButtonManager {
public:
    bool RunsAnOperation() const override { return named; }

protected:
    // Records whether the name is the one known here and returns the same answer. RunsAnOperation
    // reads it back, so until a name is recognised the button reports no operation.
    bool Resolve(std::string_view name) override { return named = name == "GetFreeGems"; }
    void RunOperation() override { MenuController::instance->CallMethod(&MenuController::GetFreeGems); }

private:
    bool named = false;
};

} // namespace

TEST_F(HomeScreenTest, ATapDuringThePressStartsAnotherPressAndEachEndsWithItsOwnCall)
{
    LaunchMenus();
    GameObject* object = engine->CreateObject("FreeGems", menu().settings.errorPopup.get());
    auto* area = object->AddComponent<TouchArea>();
    area->order = 5000;
    auto* button = object->AddComponent<FreeGemsButton>();
    button->SetMethodName("GetFreeGems");
    // No screen builds this button, so the object it shrinks and the area it listens to are given
    // here by hand, before the popup opens.
    button->buttonObject = object;
    button->coll = area;
    menu().OpenErrorPopup();
    Frames(1);
    int gems = controller().totalGemCount;
    TapObject(object);
    Frames(2);
    // On its way in.
    EXPECT_LT(object->localScale.x, 0.99f);
    TapObject(object);
    Frames(8);
    // The second tap has started a press of its own, so the button is at its smallest, 0.9, and
    // neither press has made its call.
    EXPECT_NEAR(object->localScale.x, 0.9f, 0.02f);
    EXPECT_EQ(controller().totalGemCount, gems);
    Frames(30);
    EXPECT_GT(object->localScale.x, 0.97f);
    // Two calls at 50 gems each. A second tap that replaced the first press would have paid only
    // 50.
    EXPECT_EQ(controller().totalGemCount, gems + 100);
}

TEST_F(HomeScreenTest, TheSettingsOverAnEndlessRunsEndPopupHideItAndBringItBack)
{
    LaunchMenus();
    // The run has left the home screen behind.
    menu().settings.home->SetActive(false);
    // The mode is set before the end popup opens, because it decides that failPopup is the one
    // shown.
    controller().gameMode = GameMode::endless;
    menu().OpenGameOverPopup();
    menu().EnableSettingsButton();
    Frames(1);
    ASSERT_TRUE(Shown(menu().settings.failPopup.get()));
    TapObject(menu().settings.settingsMenuButton->Find("Content"));
    Frames(40);
    EXPECT_TRUE(Shown(menu().settings.settingsMenuPopup.get()));
    EXPECT_FALSE(Shown(menu().settings.failPopup.get()));
    EXPECT_FALSE(Shown(menu().settings.settingsMenuButton.get()));
    // Closing the settings over the home screen loads the scene afresh. Here the end popup has to
    // come back as it was, so the load count must not change.
    std::uint64_t loads = engine->sceneLoadCount();
    TapButton(menu().settings.settingsMenuPopup, "CloseSettingsPopup");
    Frames(11);
    EXPECT_EQ(engine->sceneLoadCount(), loads);
    EXPECT_FALSE(Shown(menu().settings.settingsMenuPopup.get()));
    EXPECT_TRUE(Shown(menu().settings.failPopup.get()));
    EXPECT_TRUE(Shown(menu().settings.settingsMenuButton.get()));
}

TEST_F(HomeScreenTest, PopupsFromTheHomeScreenStopTheBoardUntilTheButtonsComeBack)
{
    LaunchGame(3);
    Frames(70);
    menu().OpenInvisiblePopup();
    EXPECT_TRUE(Shown(menu().settings.invisiblePopup.get()));
    EXPECT_FALSE(Shown(Home("PlayEndlessMode")));
    EXPECT_FALSE(Shown(board().state().balls[0].get()));
    EXPECT_FALSE(board().enabled());
    // Buttons and board come back together, but the ball stays hidden.
    menu().EnableHomeButtons();
    EXPECT_TRUE(Shown(Home("PlayEndlessMode")));
    EXPECT_TRUE(board().enabled());
    EXPECT_FALSE(Shown(board().state().balls[0].get()));

    // Over anything but the home screen it does nothing.
    LaunchGame(3);
    // The touch starts the level and 60 frames let the home screen slide out, so the popup finds
    // no home screen under it and stays shut.
    TouchTheBoard();
    Frames(60);
    menu().OpenInvisiblePopup();
    EXPECT_FALSE(Shown(menu().settings.invisiblePopup.get()));
    EXPECT_TRUE(board().enabled());
}

TEST_F(HomeScreenTest, TheUnlockItemPopupOffersTheItemsPictureAndItsCloseButtonAfterTwoSeconds)
{
    LaunchMenus();
    menu().OpenUnlockItemPopup();
    Frames(1);
    const UnlockItemOffer& offer = menu().unlockItemOffer;
    GameObject* close = menu().settings.unlockItemPopup->Find("CloseUnlockItemPopup");
    EXPECT_FALSE(Shown(close));
    // The offer holds the item type, which selects the picture, and from it the number within that
    // picture. Exactly that one image may show.
    const PopupItemManager& pictures = *offer.UnlockPicture(offer.itemToUnlock);
    EXPECT_TRUE(Shown(&pictures.gameObject()));
    int offered = offer.ItemToUnlockNo(offer.itemToUnlock);
    for (std::size_t i = 0; i < pictures.itemImages.size(); ++i)
        EXPECT_EQ(Shown(pictures.itemImages[i].get()), static_cast<int>(i) == offered) << i;
    // 191 and then 206 frames after the opening, on either side of the 2 s mark.
    Frames(190);
    EXPECT_FALSE(Shown(close));
    Frames(15);
    EXPECT_TRUE(Shown(close));
}

// A background stands on its backdrop; a ball does not; a number without a
// picture shows none and says so.
TEST_F(HomeScreenTest, AnItemPictureShowsOnlyTheChosenNumber)
{
    LaunchMenus();
    menu().OpenUnlockItemPopup();
    Frames(1);
    // The offer is not a background, whose backdrop would show from the start.
    ASSERT_NE(menu().unlockItemOffer.itemToUnlock, ItemType::background);
    for (PopupItemManager* pictures : {menu().unlockItemOffer.unlockPopup_backgroundItem.get(),
                                       menu().unlockItemOffer.unlockPopup_ballItem.get()}) {
        // The popup's own offer may use another picture, so each is switched on here before its
        // images can count as shown.
        pictures->gameObject().SetActive(true);
        bool background = pictures->itemType == ItemType::background;
        EXPECT_FALSE(pictures->itemBackGround && Shown(pictures->itemBackGround.get()));
        pictures->ActivateImage(3);
        for (std::size_t i = 0; i < pictures->itemImages.size(); ++i)
            EXPECT_EQ(Shown(pictures->itemImages[i].get()), i == 3) << i;
        // The backdrop comes with the chosen image, and only for a background. A picture that has
        // no backdrop object counts as not showing one.
        EXPECT_EQ(pictures->itemBackGround && Shown(pictures->itemBackGround.get()), background);
        Log::ClearRecent();
        // The number has no picture. All images must go out, including number 3 from before, and
        // the log names the number asked for.
        pictures->ActivateImage(99);
        for (const Ref<GameObject>& picture : pictures->itemImages)
            EXPECT_FALSE(Shown(picture.get()));
        EXPECT_TRUE(Log::Contains("item picture 99"));
    }
}
