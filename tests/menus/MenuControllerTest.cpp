/*
 * Drives the menu commands over a running scene and checks the popup, game mode, balance, events
 * and stored values each leaves behind. Commands are called directly, where they act at once, or
 * tapped, where they run a tenth of a second later; a scene load they ask for happens at the end
 * of the frame. Tables of cases run the same steps for several modes, levels or balances, mostly
 * after a new LaunchMenus. Game state lives partly in statics such as the challenge, store item
 * and mission data, so tests set what they depend on and some restore it at the end.
 */
#include "board/BoardController.h"
#include "engine/Animator.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "tests/menus/MenuFixture.h"

#include <algorithm>

// Adds to the fixture what the tests here share: running a command and telling whether it reloaded
// the scene, and reading which screen and popup animation are up. The item offer tests derive from
// it as well.
class MenuControllerTest : public MenuFixture {
protected:
    // Runs an operation at once and lets the frame end, where a requested
    // scene load happens. True when the scene was loaded afresh.
    bool RunAndReload(MenuOperation operation)
    {
        // The count is read before the command runs. The result asks for exactly one more load, so
        // a command that loaded the scene twice would fail just like one that did not load it.
        std::uint64_t loads = engine->sceneLoadCount();
        (menu().*operation)();
        Frames(1);
        return engine->sceneLoadCount() == loads + 1;
    }

    // An empty reference reads as not shown, so checks for a hidden popup also hold when its
    // reference is unset.
    bool Shown(const Ref<GameObject>& screen) const { return screen && screen->activeInHierarchy(); }

    // The popups share one animator, so its state names the popup animation played last, and
    // "Idle" when none was.
    std::string PopupState() const { return menu().settings.popupAnimator->currentState(); }
};

TEST_F(MenuControllerTest, CallMethodRunsTheNamedOperationATenthOfASecondLater)
{
    LaunchMenus();
    // Endless is set first so that the command's switch to regular mode can be seen.
    controller().gameMode = GameMode::endless;
    std::uint64_t loads = engine->sceneLoadCount();
    menu().CallMethod(&MenuController::GoToHomeScreen);
    // The delay is 10 frames. After 9 nothing may have changed; the 2 that follow carry the test
    // past the call and the scene load it asks for.
    Frames(9);
    EXPECT_EQ(controller().gameMode, GameMode::endless);
    EXPECT_EQ(engine->sceneLoadCount(), loads);
    Frames(2);
    EXPECT_EQ(controller().gameMode, GameMode::regular);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
}

// Pending calls belong to the scene they were made in. A popup requested just before a reload must
// not open over the new scene.
TEST_F(MenuControllerTest, ACallStillPendingWhenTheSceneReloadsIsDropped)
{
    LaunchMenus();
    menu().CallMethod(&MenuController::OpenSaveMePopup);
    engine->LoadScene("MainScene");
    // Twice the call's delay, so a call that had survived the reload would have shown its popup by
    // now.
    Frames(20);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
}

TEST_F(MenuControllerTest, EachCommandLeavesItsModeAndStartAndReloadsTheScene)
{
    struct Case {
        const char* name;
        MenuOperation operation;
        GameMode before;
        GameMode after;
        bool startGame;
        // Play and PlayEndlessMode start a run that may be revived again.
        bool isSaved;
    };
    using enum GameMode;
    using M = MenuController;
    // Commands that keep the mode appear with more than one starting mode, because the outcome
    // depends on it: Replay from regular goes to the home screen, while from endless it starts the
    // next run at once. Play from challenge returns to regular mode and is the one Play row that
    // leaves isSaved as it was.
    const Case cases[] = {
        {"GoToHomeScreen", &M::GoToHomeScreen, endless, regular, false, true},
        {"Replay", &M::Replay, regular, regular, false, true},
        {"Replay", &M::Replay, endless, endless, true, true},
        {"ContinuePlay", &M::ContinuePlay, regular, regular, false, true},
        {"ContinuePlay", &M::ContinuePlay, diamond, diamond, true, true},
        {"RestartGame", &M::RestartGame, regular, regular, true, true},
        {"PlayEndlessMode", &M::PlayEndlessMode, regular, endless, true, false},
        {"PlayDiamondLevel", &M::PlayDiamondLevel, regular, diamond, true, true},
        {"PlayChallengeLevel", &M::PlayChallengeLevel, regular, challenge, true, true},
        {"ReplayChallengeLevel", &M::ReplayChallengeLevel, challenge, challenge, true, true},
        {"GiveChallengeUp", &M::GiveChallengeUp, challenge, regular, false, true},
        {"Play", &M::Play, challenge, regular, false, true},
        {"Play", &M::Play, regular, regular, false, false},
        {"Play", &M::Play, endless, endless, true, false},
        {"Play", &M::Play, diamond, diamond, true, false},
    };
    LaunchMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from mode " + std::to_string(static_cast<int>(c.before)));
        controller().gameMode = c.before;
        // Set to the opposite of the expected value, so the check passes only if the command
        // itself writes the flag. isSaved starts true for a like reason: a row expecting false
        // proves that the command cleared it.
        controller().startGame = !c.startGame;
        controller().isSaved = true;
        // Not a multiple of ten, since Play at such a level may offer a challenge instead of
        // reloading.
        controller().currentLevel = 7;
        // A fresh scene shows none of the popups open before it.
        menu().settings.errorPopup->SetActive(true);
        ASSERT_TRUE(RunAndReload(c.operation));
        EXPECT_FALSE(Shown(menu().settings.errorPopup));
        EXPECT_EQ(controller().gameMode, c.after);
        EXPECT_EQ(controller().startGame, c.startGame);
        EXPECT_EQ(controller().isSaved, c.isSaved);
        EXPECT_EQ(controller().currentLevel, 7);
        // The load came at the end of the last frame, so the new scene needs a frame of its own
        // before its home screen is judged.
        Frames(1);
        // The new scene shows the home screen exactly when no level starts at once.
        EXPECT_EQ(Shown(menu().settings.home), !c.startGame);
    }
    // Collected over the whole loop, so the list also shows that the other commands send no
    // attribution event.
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"endlessModeTapped", "challengeLevelTapped",
                                                             "challengeLevelTapped"}));
    // ContinuePlay and Play also ran in diamond mode, yet the event stands once: it marks entering
    // the mode, not starting another level in it.
    ASSERT_EQ(EventsNamed("diamond_level_tapped").size(), 1u);
    EXPECT_EQ(EventsNamed("diamond_level_tapped")[0].level, 7);
}

TEST_F(MenuControllerTest, ChallengeEventsNameTheChallengeByItsNumberFromOneAndItsType)
{
    LaunchMenus();
    controller().currentLevel = 23;
    // Challenges are counted from zero in the controller and from one in the events, so number 3
    // is sent as challengeID 4.
    controller().currentChallengeNumber = 3;
    controller().gameMode = GameMode::challenge;
    ASSERT_TRUE(RunAndReload(&MenuController::ReplayChallengeLevel));
    ASSERT_TRUE(RunAndReload(&MenuController::GiveChallengeUp));
    for (const char* name : {"playagain_challenge_tapped", "giveup_challenge_tapped"}) {
        SCOPED_TRACE(name);
        std::vector<Sent> sent = EventsNamed(name);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].level, 23);
        // Challenge 3 of the catalog is a shootout.
        EXPECT_EQ(sent[0].parameters, (nlohmann::json{{"challengeID", 4}, {"challenge_type", "challenge_shootout"}}));
    }
}

// Leaving a result popup without having taken the video counts as skipping the fivefold gems, and
// each mode has its own event for it. Diamond levels have none, and once the video was taken no
// mode reports a skip.
TEST_F(MenuControllerTest, PlayTellsWhetherTheFiveFoldGemsWereSkipped)
{
    struct Case {
        GameMode mode;
        bool doubleGemsTapped;
        const char* skipped;
    };
    using enum GameMode;
    const Case cases[] = {
        {challenge, false, "daily_challenge_claimx5_skipped"},
        {regular, false, "level_completed_claimx5_skipped"},
        {endless, false, "endless_claimx5_skipped"},
        {diamond, false, nullptr},
        {challenge, true, nullptr},
        {regular, true, nullptr},
        {endless, true, nullptr},
    };
    LaunchMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.doubleGemsTapped ? " after the x5 video" : ""));
        controller().gameMode = c.mode;
        menu().videos.doubleGemsTapped = c.doubleGemsTapped;
        // The events sent so far are counted so that the comparison covers what this one Play
        // adds, whichever cases ran before.
        std::size_t before = Events().size();
        ASSERT_TRUE(RunAndReload(&MenuController::Play));
        std::vector<Sent> sent = Events();
        std::vector<std::string> added;
        for (std::size_t i = before; i < sent.size(); ++i)
            added.push_back(sent[i].name);
        // A null name stands for no event at all, so the whole list is compared and an unexpected
        // extra event fails the case too.
        EXPECT_EQ(added, c.skipped ? std::vector<std::string>{c.skipped} : std::vector<std::string>{});
        for (const std::string& name : added)
            EXPECT_EQ(EventsNamed(name).back().level, 0);
    }
}

// A challenge is offered when the level reached is a multiple of ten and its challenge is not open
// yet. Levels 9 and 11 lie on either side of such a level, and an open challenge at level 10 lets
// Play reload as usual.
TEST_F(MenuControllerTest, PlayOffersTheChallengeJustReachedInsteadOfReloading)
{
    struct Case {
        int level;
        bool challengeOpen;
        bool offered;
    };
    const Case cases[] = {
        {10, false, true},
        {10, true, false},
        {11, false, false},
        {9, false, false},
        {20, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.challengeOpen ? ", challenge open" : ""));
        LaunchMenus();
        controller().currentLevel = c.level;
        // Every challenge is opened or closed, so the case does not depend on which one belongs to
        // the level.
        Challenges::challengeOpenStates.fill(c.challengeOpen ? 1 : 0);
        menu().settings.successPopup->SetActive(true);
        // When the offer appears the scene stays as it is, because the popup is shown over it; a
        // reload here would wipe it out.
        EXPECT_EQ(RunAndReload(&MenuController::Play), !c.offered);
        if (!c.offered)
            continue;
        EXPECT_TRUE(Shown(menu().settings.challengeUnlockedPopup));
        EXPECT_FALSE(Shown(menu().settings.successPopup));
        EXPECT_FALSE(Shown(menu().settings.settingsMenuButton));
        EXPECT_EQ(PopupState(), "ChallengeUnlockedPopupAnimation");
        std::vector<Sent> reached = EventsNamed("challenge_reached");
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0].level, c.level);
        // Level 10 gives challenge 1 and level 20 gives challenge 2, counted from one as in the
        // other challenge events.
        EXPECT_EQ(reached[0].parameters["challengeID"], c.level / 10);

        // Declining goes on to the home screen over the level reached.
        ASSERT_TRUE(RunAndReload(&MenuController::CloseChallengeUnlockedPopup));
        EXPECT_EQ(EventsNamed("challenge_rejected").size(), 1u);
        EXPECT_FALSE(controller().startGame);
        EXPECT_EQ(controller().currentLevel, c.level);
    }
    // The open states are static and outlive this test, so they are closed again for those that
    // follow.
    Challenges::challengeOpenStates.fill(0);
}

TEST_F(MenuControllerTest, OpeningTheChallengeJustReachedCostsItsPrice)
{
    const int price = 100;
    struct Case {
        int balance;
        bool opens;
    };
    // The balances are 99, 100 and 101: a balance equal to the price is enough, and one gem less
    // is not.
    const Case cases[] = {{price - 1, false}, {price, true}, {price + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance));
        LaunchMenus();
        ASSERT_EQ(Challenges::challengeList[0].challengePrice, price);
        controller().currentLevel = 10;
        controller().totalGemCount = c.balance;
        // A number that does not belong to level 10, so that the 0 checked below must come from
        // the command. It is set even when the balance is too low.
        controller().currentChallengeNumber = 7;
        EXPECT_EQ(RunAndReload(&MenuController::OpenAndPlayChallenge), c.opens);
        EXPECT_EQ(controller().currentChallengeNumber, 0);
        // A refused purchase leaves everything else alone: no gems taken, the challenge still
        // closed and the mode unchanged, with only the error popup to show for it.
        if (!c.opens) {
            EXPECT_TRUE(Shown(menu().settings.errorPopup));
            EXPECT_EQ(controller().totalGemCount, c.balance);
            EXPECT_EQ(Challenges::challengeOpenStates[0], 0);
            EXPECT_NE(controller().gameMode, GameMode::challenge);
            continue;
        }
        EXPECT_EQ(controller().totalGemCount, c.balance - price);
        // The new balance and the open state must both be stored. If just one were, a restart
        // could lose the challenge paid for or give the gems back.
        EXPECT_EQ(store.GetInt("totalGemCount"), c.balance - price);
        EXPECT_EQ(store.GetInt("challengeOpenState_0"), 1);
        EXPECT_EQ(controller().gameMode, GameMode::challenge);
        EXPECT_TRUE(controller().startGame);
        ASSERT_EQ(EventsNamed("challenge_unlocked").size(), 1u);
        EXPECT_EQ(EventsNamed("challenge_unlocked")[0].parameters,
                  (nlohmann::json{{"challengeID", 1}, {"challenge_type", "challenge_shootout"}}));
        ASSERT_FALSE(Transactions().empty());
        const nlohmann::json spent = Transactions().back();
        EXPECT_EQ(spent["source"], "challenge_unlocked");
        EXPECT_EQ(spent["level"], 10);
        // The amount is what was spent, as the analytics backend reads it.
        EXPECT_EQ(spent["amount"], price);
        EXPECT_EQ(spent["finalAmount"], c.balance - price);
    }
}

// The text must be a whole positive number with nothing around it. Trailing letters, a leading
// space, zero, a negative number and a number too large for a 32-bit int are all turned down
// without a reload.
TEST_F(MenuControllerTest, ChangeLevelNoTakesOnlyALevelNumberAndDoesNotStoreIt)
{
    LaunchMenus();
    for (const char* text : {"abc", "", "25x", " 25", "0", "-3", "99999999999"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        std::uint64_t loads = engine->sceneLoadCount();
        menu().ChangeLevelNo(text);
        Frames(1);
        EXPECT_EQ(engine->sceneLoadCount(), loads);
        EXPECT_EQ(controller().currentLevel, 1);
    }
    std::uint64_t loads = engine->sceneLoadCount();
    menu().ChangeLevelNo("25");
    Frames(1);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(controller().currentLevel, 25);
    // The chosen level holds for the running game only; the stored progress keeps its 1.
    EXPECT_EQ(store.GetInt("currentLevel"), 1);
}

// The level moves on when the popup opens, from 3 to 4, and is stored then, so quitting on the
// popup loses nothing. Play must not count it a second time, which is why it is still 4 after the
// tap.
TEST_F(MenuControllerTest, TheSuccessPopupPassesTheLevelBeforeThePlayerTapsNext)
{
    LaunchMenus();
    controller().currentLevel = 3;
    menu().CallMethod(&MenuController::OpenSuccessPopup);
    Frames(11);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(PopupState(), "SuccessPopupOpenAnimation");
    EXPECT_EQ(controller().currentLevel, 4);
    EXPECT_EQ(store.GetInt("currentLevel"), 4);
    EXPECT_FALSE(controller().firstGame);
    EXPECT_EQ(store.GetInt("firstGame"), 0);

    // The popup's buttons come some time after it opens, and a tap before that would not reach
    // Play.
    Frames(successButtonsFrames);
    TapButton(menu().settings.successPopup, "Play");
    Frames(11);
    EXPECT_EQ(controller().currentLevel, 4);
    EXPECT_FALSE(controller().startGame);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_FALSE(Shown(menu().settings.successPopup));
}

TEST_F(MenuControllerTest, TheRatePopupOverTheSuccessPopupKeepsItsButtonsDeadUntilItCloses)
{
    LaunchMenus();
    // Past the fourth level the first rating prompt is due.
    controller().currentLevel = 7;
    menu().OpenSuccessPopup();
    Frames(1);
    ASSERT_TRUE(Shown(menu().settings.ratePopup));
    std::uint64_t loads = engine->sceneLoadCount();
    // By now the success popup's own wait is over, so the rate popup is the one thing left that
    // can hold the Play button back.
    Frames(successButtonsFrames);
    TapButton(menu().settings.successPopup, "Play");
    // Long enough for a tapped command to run and reload, so an unchanged load count means the tap
    // was ignored.
    Frames(11);
    EXPECT_EQ(engine->sceneLoadCount(), loads);

    TapButton(menu().settings.ratePopup, "CloseRatePopup");
    Frames(11);
    EXPECT_FALSE(Shown(menu().settings.ratePopup));
    TapButton(menu().settings.successPopup, "Play");
    Frames(11);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
}

// One command closes a level in every mode and picks the popup by mode. Only regular mode moves
// the level on, and only endless mode clears isSaved.
TEST_F(MenuControllerTest, EndOfLevelPopupsFollowTheMode)
{
    struct Case {
        GameMode mode;
        // A pointer to the popup's field rather than a reference to the popup: the objects are
        // made anew with each LaunchMenus, while the field stays the same.
        Ref<GameObject> MenuSettings::*popup;
        const char* state;
    };
    using enum GameMode;
    const Case cases[] = {
        {regular, &MenuSettings::successPopup, "SuccessPopupOpenAnimation"},
        {endless, &MenuSettings::failPopup, "FailPopupAnimation"},
        {challenge, &MenuSettings::challengeLevelEndPopup, "ChallengeLevelEndPopupAnimation"},
        // A diamond level's popup comes from the board's end of the level.
        {diamond, nullptr, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LaunchMenus();
        controller().gameMode = c.mode;
        controller().isSaved = true;
        int level = controller().currentLevel;
        menu().OpenGameOverPopup();
        Frames(1);
        // All three popups are checked, so a wrong one open beside the right one is caught. The
        // null of the diamond case matches none and requires all to be hidden.
        for (auto popup :
             {&MenuSettings::successPopup, &MenuSettings::failPopup, &MenuSettings::challengeLevelEndPopup})
            EXPECT_EQ(Shown(menu().settings.*popup), popup == c.popup);
        EXPECT_EQ(PopupState(), c.state);
        EXPECT_EQ(controller().currentLevel, c.mode == regular ? level + 1 : level);
        // The end popup of an endless run lets the next run be revived again.
        EXPECT_EQ(controller().isSaved, c.mode != endless);
    }
}

// isSaved records that the run has used its revive. The first loss opens the offer and stores the
// best score; with the flag up, the same call goes straight to the fail popup and clears the flag
// for the next run.
TEST_F(MenuControllerTest, AnEndlessRunIsOfferedOneRevive)
{
    LaunchMenus();
    controller().gameMode = GameMode::endless;
    controller().bestScore = 12;
    menu().OpenSaveMePopup();
    EXPECT_TRUE(Shown(menu().settings.saveMePopup));
    EXPECT_EQ(PopupState(), "SaveMePopupAnimation");
    EXPECT_EQ(store.GetInt("bestScore"), 12);

    // Hidden by hand, so that the popup could only be showing again if the second call opened it.
    menu().settings.saveMePopup->SetActive(false);
    controller().isSaved = true;
    menu().OpenSaveMePopup();
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    EXPECT_TRUE(Shown(menu().settings.failPopup));
    EXPECT_FALSE(controller().isSaved);
}

// Declining costs a regular player nothing but the attempt: the scene reloads over the same level.
// The endless and challenge modes show their result popup in the scene that is already there.
TEST_F(MenuControllerTest, DecliningTheSecondChanceEndsTheLevelByMode)
{
    struct Case {
        GameMode mode;
        bool saveMeShown;
        std::vector<std::string> events;
        // Null: the scene reloads over the same level.
        Ref<GameObject> MenuSettings::*popup;
    };
    using enum GameMode;
    const Case cases[] = {
        {regular, true, {"second_chance_tryagain_tapped"}, nullptr},
        {endless, true, {"second_chance_tryagain_tapped"}, &MenuSettings::failPopup},
        {challenge,
         true,
         {"second_chance_tryagain_tapped", "challenge_level_failed"},
         &MenuSettings::challengeLevelEndPopup},
        // A challenge whose clock ran out.
        {challenge, false, {"challenge_level_failed"}, &MenuSettings::challengeLevelEndPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.saveMeShown ? " declined" : " time up"));
        LaunchMenus();
        controller().gameMode = c.mode;
        controller().currentLevel = 6;
        // The try-again event belongs to a declined offer, so a challenge that never showed the
        // popup sends just its failure.
        if (c.saveMeShown)
            menu().OpenSaveMePopup();
        EXPECT_EQ(RunAndReload(&MenuController::OpenFailPopup), c.popup == nullptr);
        // The full list is compared, in order, so the decline has to be reported before the
        // failure.
        EXPECT_EQ(EventNames(), c.events);
        EXPECT_EQ(controller().currentLevel, 6);
        if (!c.popup) {
            EXPECT_FALSE(controller().startGame);
            continue;
        }
        EXPECT_FALSE(Shown(menu().settings.saveMePopup));
        EXPECT_TRUE(Shown(menu().settings.*c.popup));
    }
}

// The reward is granted when the video ends, not when it starts: until then the popup stays open
// with pendingReward up. Only an endless run is marked as saved, because it alone is limited to
// one revive.
TEST_F(MenuControllerTest, AFinishedReviveVideoClosesTheSaveMePopup)
{
    struct Case {
        GameMode mode;
        std::vector<std::string> attribution;
        bool isSaved;
    };
    using enum GameMode;
    const Case cases[] = {
        {regular, {"rewardedVideoShown", "reviveRegularVideo"}, false},
        {endless, {"rewardedVideoShown", "reviveEndlessVideo"}, true},
        {challenge, {"rewardedVideoShown", "reviveChallengeVideo"}, false},
        {diamond, {"rewardedVideoShown"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LaunchMenus();
        WaitForAVideo();
        controller().gameMode = c.mode;
        menu().OpenSaveMePopup();
        TapButton(menu().settings.saveMePopup, "WatchAdToRevive");
        // The tapped command runs after 10 frames, so the video has just appeared; the 500 frames
        // further down see it through.
        Frames(11);
        ASSERT_TRUE(AdMediationService::IsVideoOnScreen());
        EXPECT_TRUE(menu().videos.pendingReward);
        EXPECT_EQ(AttributionEvents(), c.attribution);
        EXPECT_TRUE(Shown(menu().settings.saveMePopup));
        Frames(500);
        ASSERT_FALSE(AdMediationService::IsVideoOnScreen());
        EXPECT_FALSE(Shown(menu().settings.saveMePopup));
        EXPECT_FALSE(menu().videos.pendingReward);
        EXPECT_EQ(controller().isSaved, c.isSaved);
    }
}

// Without a finished video there is no revive. The pending reward is dropped, the popup stays open
// for another choice and isSaved stays down, so the run keeps its one revive.
TEST_F(MenuControllerTest, AVideoThatIsSkippedOrFailsClearsEveryPendingReward)
{
    for (bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped" : "failed");
        // Set before the menus launch. In the second case a video is on offer but fails when it is
        // asked to play.
        AdMediationService::Configure(skipped ? AdMediationService::Fill::ready : AdMediationService::Fill::failPlay,
                                      5);
        LaunchMenus();
        WaitForAVideo();
        controller().gameMode = GameMode::endless;
        menu().OpenSaveMePopup();
        menu().WatchAdToRevive();
        if (skipped) {
            ASSERT_TRUE(AdMediationService::IsVideoOnScreen());
            ASSERT_TRUE(menu().videos.pendingReward);
            TapObject(engine->FindObject("RewardedVideoClose"));
        } else {
            Frames(1);
        }
        EXPECT_FALSE(menu().videos.pendingReward);
        EXPECT_TRUE(Shown(menu().settings.saveMePopup));
        EXPECT_FALSE(controller().isSaved);
    }
}

// A reward left over from the skipped revive would be paid out by the next finished video. Both
// popups are open here, so such a mix-up would show as a closed save-me popup or a raised isSaved.
TEST_F(MenuControllerTest, AfterASkippedReviveTheNextVideoGrantsOnlyItsOwnReward)
{
    LaunchMenus();
    WaitForAVideo();
    controller().gameMode = GameMode::endless;
    controller().totalGemCount = 5;
    menu().OpenSaveMePopup();
    menu().WatchAdToRevive();
    TapObject(engine->FindObject("RewardedVideoClose"));
    WaitForAVideo();
    menu().OpenErrorPopup();
    menu().WatchAdToGetGems();
    Frames(510);
    // The 5 gems held plus the 50 of this video; the counter's text has to follow.
    EXPECT_EQ(controller().totalGemCount, 55);
    EXPECT_EQ(menu().settings.totalGemCountText->text, "55");
    EXPECT_FALSE(Shown(menu().settings.errorPopup));
    EXPECT_FALSE(controller().isSaved);
    EXPECT_TRUE(Shown(menu().settings.saveMePopup));
    EXPECT_EQ(EventsNamed("challenge_reached_plus50gem_tapped").size(), 1u);
}

// No video has been waited for, so none is ready. These commands then do nothing at all, and
// doubleGemsTapped must stay false, since Play would otherwise no longer report the fivefold gems
// as skipped.
TEST_F(MenuControllerTest, VideoRequestsOtherThanTheReviveWaitForAVideo)
{
    LaunchMenus();
    using M = MenuController;
    for (MenuOperation request : {&M::WatchAdToSkipLevel, &M::SkipBossLevel, &M::WatchAdToPlayDiamondLevel,
                                  &M::WatchAdToGetGems, &M::WatchAdToDoubleGems}) {
        (menu().*request)();
        EXPECT_FALSE(menu().videos.pendingReward);
        EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
    }
    EXPECT_FALSE(menu().videos.doubleGemsTapped);
    // The revive asks all the same; the service's failure drops it.
    menu().WatchAdToRevive();
    Frames(1);
    EXPECT_FALSE(menu().videos.pendingReward);
}

TEST_F(MenuControllerTest, SkippingABossLevelForAVideoStartsTheNextLevelAtOnce)
{
    LaunchMenus();
    WaitForAVideo();
    controller().currentLevel = 10;
    menu().settings.bossLevelFailPopup->SetActive(true);
    Frames(declineFrames);
    TapButton(menu().settings.bossLevelFailPopup, "SkipBossLevel");
    Frames(11);
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"rewardedVideoShown", "skipBossLevelVideo"}));
    // Read once the video is already running, so the one load counted below is that of the reward.
    std::uint64_t loads = engine->sceneLoadCount();
    Frames(500);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(controller().currentLevel, 11);
    EXPECT_EQ(store.GetInt("currentLevel"), 11);
    EXPECT_TRUE(controller().startGame);
    ASSERT_EQ(EventsNamed("boss_level_skip_tapped").size(), 1u);
    // The event names the boss level that was skipped, 10, although the player now stands at 11.
    EXPECT_EQ(EventsNamed("boss_level_skip_tapped")[0].level, 10);
}

TEST_F(MenuControllerTest, ADiamondLevelIsPlayedForAFinishedVideo)
{
    LaunchMenus();
    WaitForAVideo();
    // The home screen offers the diamond level only when it opens with a video ready.
    menu().LoadMainScene();
    Frames(2);
    TapButton(menu().settings.home, "WatchAdToPlayDiamondLevel");
    Frames(11);
    // The video is still running. The mode changes only with the reward, so leaving the video
    // early does not open the diamond level.
    EXPECT_EQ(controller().gameMode, GameMode::regular);
    Frames(500);
    EXPECT_EQ(controller().gameMode, GameMode::diamond);
    EXPECT_TRUE(controller().startGame);
}

TEST_F(MenuControllerTest, StartPlacesTheTopRowForTheScreenAndShowsTheBalance)
{
    struct Case {
        int width, height;
        float y;
    };
    // The second screen is taller for its width than 16:9, and the row moves up with it, from 5.15
    // to 5.9. The third is squatter, at 4:3, and keeps the height of the first.
    const Case cases[] = {{1080, 1920, 5.15f}, {1080, 2400, 5.9f}, {1536, 2048, 5.15f}};
    store.SetInt("totalGemCount", 37);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The row is placed when the menus start, so the size has to be set before they launch.
        Screen::SetSize(c.width, c.height);
        LaunchMenus();
        Vec3 settings = menu().settings.settingsMenuButton->position();
        EXPECT_FLOAT_EQ(settings.x, -2.65f);
        EXPECT_FLOAT_EQ(settings.y, c.y);
        EXPECT_EQ(menu().settings.totalGemCounter->localPosition, (Vec3{2.74f, c.y, -5}));
        EXPECT_EQ(menu().settings.totalGemCountText->text, "37");
    }
    // A change of the balance reaches the text at once, 37 + 5 = 42, with no frame in between.
    controller().UpdateGemCount(5);
    EXPECT_EQ(menu().settings.totalGemCountText->text, "42");
}

// The first controller stays the instance. A second one that subscribed before removing itself
// would have every finished video rewarded twice, so the listener count is compared as well as the
// objects in the scene.
TEST_F(MenuControllerTest, ADuplicateControllerRemovesItselfWithoutListening)
{
    LaunchMenus();
    MenuController* first = &menu();
    std::size_t listeners = AdManager::OnAdSuccess.SubscriberCount();
    AddMenuScreens(*engine);
    Frames(1);
    EXPECT_EQ(MenuController::instance, first);
    EXPECT_EQ(AdManager::OnAdSuccess.SubscriberCount(), listeners);
    EXPECT_EQ(std::count_if(engine->roots().begin(), engine->roots().end(),
                            [](const auto& root) { return root->name == "Menus"; }),
              1);
}

// Covers the item offer that comes between the end of a level and its result popup. ClearLevel
// brings the counter to the point where the offer is due, and the tests then decline it, take it
// by video or leave nothing to offer. Closing the offer in either way leads on to the result
// popup.
class UnlockItemPopupTest : public MenuControllerTest {
protected:
    // The end of a level that the item offer's count makes its turn.
    void ClearLevel(int level)
    {
        controller().currentLevel = level;
        // One below the limit, so the clear that follows reaches it whatever earlier tests left in
        // this static counter.
        StoreItems::unlockItemCounter = StoreItems::showUnlockItemPopupAfter - 1;
        menu().OpenSuccessPopup();
    }

    const UnlockItemOffer& offer() const { return menu().unlockItemOffer; }

    // The item's number has meaning only together with its type, so both are taken from the same
    // offer.
    int OfferedItem() const { return offer().ItemToUnlockNo(offer().itemToUnlock); }
};

TEST_F(UnlockItemPopupTest, EveryThirdClearOffersAnItemBeforeTheSuccessPopup)
{
    LaunchMenus();
    ClearLevel(3);
    ASSERT_TRUE(Shown(menu().settings.unlockItemPopup));
    EXPECT_FALSE(Shown(menu().settings.successPopup));
    // The level moves on with the success popup, so while the offer is up it is still 3.
    EXPECT_EQ(controller().currentLevel, 3);
    for (ItemType type : StoreItems::itemTypes)
        EXPECT_EQ(Shown(offer().UnlockMessage(type)), type == offer().itemToUnlock);
    EXPECT_NE(offer().itemToUnlock, ItemType::background);
    // Kept from the open offer, so the later checks look at the item that was shown.
    int item = OfferedItem();
    EXPECT_EQ(StoreItems::GetItemState(offer().itemToUnlock, item), ItemState::locked);

    // The item can be declined once its close button has come, 2 s on.
    Frames(201);
    TapButton(menu().settings.unlockItemPopup, "CloseUnlockItemPopup");
    Frames(11);
    EXPECT_FALSE(Shown(menu().settings.unlockItemPopup));
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().currentLevel, 4);
    EXPECT_EQ(StoreItems::GetItemState(offer().itemToUnlock, item), ItemState::locked);
    std::vector<Sent> lost = EventsNamed("lose_it_tapped");
    ASSERT_EQ(lost.size(), 1u);
    // The event carries the level just cleared, 3, even though the success popup has moved the
    // player on to 4.
    EXPECT_EQ(lost[0].level, 3);
    EXPECT_EQ(lost[0].parameters["item_name"], StoreItems::GetItemName(offer().itemToUnlock, item));
}

TEST_F(UnlockItemPopupTest, AFinishedVideoUnlocksAndEquipsTheOfferedItem)
{
    LaunchMenus();
    WaitForAVideo();
    ClearLevel(3);
    // Type and number are noted before the video, because unlocking changes which items are still
    // locked.
    ItemType type = offer().itemToUnlock;
    int item = OfferedItem();
    TapButton(menu().settings.unlockItemPopup, "WatchAdToUnlockItem");
    Frames(11);
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"rewardedVideoShown", "unlockItemVideo"}));
    Frames(500);
    EXPECT_EQ(StoreItems::GetItemState(type, item), ItemState::unlocked);
    // The item is not just unlocked but put in use, without a visit to the store.
    EXPECT_EQ(StoreItems::ActiveItemIndex(type), item);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().currentLevel, 4);
    EXPECT_FALSE(menu().videos.pendingReward);
    EXPECT_TRUE(EventsNamed("lose_it_tapped").empty());
    std::vector<Sent> got = EventsNamed("get_it_tapped");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].level, 3);
    EXPECT_EQ(got[0].parameters["item_name"], StoreItems::GetItemName(type, item));
}

TEST_F(UnlockItemPopupTest, BackgroundsAreOfferedOnlyFromLevel26)
{
    LaunchMenus();
    // With every ball and flipper that a video can unlock already owned, a background is the only
    // thing left to offer.
    for (ItemType type : {ItemType::ball, ItemType::flipper}) {
        std::vector<int> offered = StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byVideo);
        // An empty list would mean that the loop below unlocks nothing and the test proves
        // nothing.
        ASSERT_FALSE(offered.empty());
        for (int item : offered)
            StoreItems::UnlockItem(type, item);
    }
    // Nothing else to offer: the level ends as if the offer had been declined.
    ClearLevel(25);
    EXPECT_FALSE(Shown(menu().settings.unlockItemPopup));
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().currentLevel, 26);

    LaunchMenus();
    ClearLevel(26);
    EXPECT_TRUE(Shown(menu().settings.unlockItemPopup));
    EXPECT_EQ(offer().itemToUnlock, ItemType::background);
    EXPECT_TRUE(Shown(offer().backgroundUnlockMessage));
}

// Item offers are not tied to wins. Giving up the revive closes the save-me popup, the offer comes
// next, and the fail popup waits until it is closed.
TEST_F(UnlockItemPopupTest, AnEndlessRunThatIsNotRevivedMayOfferAnItemBeforeItsEndPopup)
{
    LaunchMenus();
    controller().gameMode = GameMode::endless;
    menu().OpenSaveMePopup();
    // Set after the save-me popup has opened, right before the call that is to find the offer due.
    StoreItems::unlockItemCounter = StoreItems::showUnlockItemPopupAfter - 1;
    menu().OpenFailPopup();
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    EXPECT_TRUE(Shown(menu().settings.unlockItemPopup));
    EXPECT_FALSE(Shown(menu().settings.failPopup));
    menu().CloseUnlockItemPopup();
    EXPECT_TRUE(Shown(menu().settings.failPopup));
}

TEST_F(MenuControllerTest, ACompletedDailyMissionIsShownBeforeTheResultPopup)
{
    struct Case {
        GameMode mode;
        Ref<GameObject> MenuSettings::*result;
    };
    const Case cases[] = {{GameMode::regular, &MenuSettings::successPopup},
                          {GameMode::endless, &MenuSettings::failPopup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LaunchMenus();
        // One mission at its goal of 25 and two blank ones. These are statics, so they are set
        // after the launch, along with the progress and the flag that the mission has not been
        // completed yet.
        DailyMissions::todaysMissions = {DailyMission(MissionType::score, 25, 25), DailyMission(), DailyMission()};
        *DailyMissions::ProgressOf(MissionType::score) = 25;
        // The popup of the case before paid the mission.
        *DailyMissions::CompletedFlagOf(MissionType::score) = false;
        controller().gameMode = c.mode;
        // A revived endless run that is lost again.
        controller().isSaved = true;
        if (c.mode == GameMode::endless)
            menu().OpenSaveMePopup();
        else
            menu().OpenMissionCompletedPopup();
        EXPECT_TRUE(Shown(menu().settings.missionsPopup));
        // Here the popup is a step on the way to the result, so it shows the continue button in
        // place of the back button it would otherwise close with.
        EXPECT_TRUE(Shown(menu().settings.missionPopupContinueButton));
        EXPECT_FALSE(Shown(menu().settings.missionPopupBackButton));
        EXPECT_FALSE(Shown(menu().settings.settingsMenuButton));
        EXPECT_FALSE(Shown(menu().settings.*c.result));

        TapButton(menu().settings.missionsPopup, "CloseMissionCompletedPopup");
        Frames(11);
        EXPECT_FALSE(Shown(menu().settings.missionsPopup));
        EXPECT_TRUE(Shown(menu().settings.*c.result));
    }
    // Mission data is static, so it is cleared to keep later tests from meeting a finished
    // mission.
    DailyMissions::todaysMissions = {};
    *DailyMissions::ProgressOf(MissionType::score) = 0;
    *DailyMissions::CompletedFlagOf(MissionType::score) = false;
}
