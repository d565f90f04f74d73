// The end-of-level popups over the real board: the gems flying into the
// counter, the save-me countdown, the boss popup's second part, the skip
// button, and what each video reward pays for a finished, skipped or failed video.

#include "board/BoardController.h"
#include "tests/board/BoardPeer.h"
#include "menus/GameEndPopupManager.h"
#include "menus/GameOverDisplayManager.h"
#include "menus/GemFlight.h"
#include "menus/Screens.h"
#include "menus/SkipButtonManager.h"
#include "tests/menus/MenuFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays levels on the real board and opens the end popups over them, moving time by hand in frames
// of 0.01 s, so 225 frames are 2.25 s. PlayLevel sets up a running level, and WinLevel goes on to
// its end popup. Two inherited names are made public because each test body's class derives from
// this one, and C++ does not let it reach protected members through a plain EndOfLevelPopupsTest
// reference, which the reward table's lambdas take.
class EndOfLevelPopupsTest : public MenuFixture {
public:
    // For the reward table's set-ups.
    using MenuFixture::Frames;
    using MenuFixture::menu;

protected:
    // Looked up at each call and not kept, since PlayLevel loads the scene again and a reference
    // from before the load would be to the earlier board.
    BoardController& board() const { return *BoardController::instance; }

    bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

    bool ScreenShown(const std::string& name) const
    {
        std::vector<std::string> shown = ShownScreens(menu());
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }

public:
    // The level under the home screen of `level`, started at once, in play
    // with its ball still waiting at the start.
    void PlayLevel(int level, GameMode mode = GameMode::regular)
    {
        LaunchGame(level);
        controller().gameMode = mode;
        controller().startGame = true;
        engine->LoadScene("MainScene");
        Frames(2);
        // Set by hand on the board of the loaded scene, so it has to follow the load and its two
        // frames. No touch is sent, which is why the ball stays at the start.
        BoardPeer::Level(board()).gameInProgress = true;
    }

    // The level won with all its baskets, its gems stored as the win stores
    // them, and its end popup open.
    void WinLevel(int level)
    {
        PlayLevel(level);
        // The score has to reach the target before the gems are counted, and they must be counted
        // before the popup opens to show them. Level 7 yields 12 gems this way, so a player
        // without gems ends with 12.
        BoardPeer::Level(board()).score = board().state().targetScore;
        board().CalculateGemCount();
        menu().OpenGameOverPopup();
        Frames(1);
    }

protected:
    GameEndPopupManager& success() const { return *menu().settings.successPopupManager; }
};

TEST_F(EndOfLevelPopupsTest, TheCounterShowsTheOldBalanceUntilTheGemsHaveFlownIn)
{
    KeyValueStore::Shared().SetInt("totalGemCount", 30);
    PlayLevel(7);
    // Won through the real win: its gems are stored at once, and the counter
    // leaves them out through the confetti and the popup's opening.
    board().SkipLevel();
    Frames(120);
    ASSERT_TRUE(board().LevelWon());
    ASSERT_EQ(store.GetInt("totalGemCount"), 42);
    EXPECT_EQ(menu().gemCounterShown(), 30);
    // Stops at the first frame that shows the popup, so the frame counts below run from its
    // opening. If it does not open within 200 frames, the assertions after the loop end the test.
    for (int frame = 0; frame < 200 && !Shown(menu().settings.successPopup); ++frame)
        Frames(1);
    ASSERT_EQ(board().state().currentGemCount, 12);
    ASSERT_EQ(controller().totalGemCount, 42);
    ASSERT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(menu().gemCounterShown(), 30);
    EXPECT_EQ(menu().settings.totalGemCountText->text, "30");
    EXPECT_FALSE(Shown(success().doubleGemButton));
    EXPECT_FALSE(Shown(menu().settings.settingsMenuButton));

    // The buttons and the settings button at 2.2 s, the first gem 0.2 s later.
    Frames(225);
    EXPECT_TRUE(Shown(success().doubleGemButton));
    EXPECT_TRUE(Shown(menu().settings.settingsMenuButton));
    EXPECT_EQ(menu().gemCounterShown(), 30);
    // Now 3.4 s after the opening. The first gem left at about 2.4 s and needs 0.8 s, and the
    // others follow 0.1 s apart, so two or three of the ten have landed and the counter is between
    // the two balances.
    Frames(115);
    EXPECT_GT(menu().gemCounterShown(), 30);
    EXPECT_LT(menu().gemCounterShown(), 42);
    EXPECT_TRUE(success().gemFlight->isMoving());
    Frames(100);
    EXPECT_EQ(menu().gemCounterShown(), 42);
    EXPECT_FALSE(success().gemFlight->isMoving());
    EXPECT_EQ(success().currentGemCountText->text, "12");
}

// Hiding the popup must not leave the counter half way: it jumps to the stored 12 at once, and the
// second showing starts no flight.
TEST_F(EndOfLevelPopupsTest, ThePopupHiddenMidFlightComesBackWithItsFinalNumbersAndDoesNotFlyAgain)
{
    WinLevel(7);
    Frames(300);
    ASSERT_TRUE(success().gemFlight->isMoving());
    menu().OpenSettingsPopup();
    EXPECT_FALSE(Shown(menu().settings.successPopup));
    EXPECT_EQ(menu().gemCounterShown(), 12);
    menu().CloseSettingsPopup();
    ASSERT_TRUE(Shown(menu().settings.successPopup));
    // As long as the wait that found gems in the air after the first opening, so a flight started
    // again by the return would still be seen moving here.
    Frames(300);
    EXPECT_FALSE(success().gemFlight->isMoving());
    EXPECT_EQ(menu().gemCounterShown(), 12);
}

// Level 7's 12 gems are stored by the win, so the video adds 48 to reach five times 12, which is
// 60. The new flight starts while the first is running and takes the counter on to 60.
TEST_F(EndOfLevelPopupsTest, TheFiveFoldGemsArePaidOnceAndFlyInOverARunningFlight)
{
    // A short video, so that its reward comes while the level's gems fly.
    AdMediationService::Configure(AdMediationService::Fill::ready, 1);
    WinLevel(7);
    WaitForAVideo();
    Frames(60);
    menu().WatchAdToDoubleGems();
    Frames(110);
    ASSERT_FALSE(AdMediationService::IsVideoOnScreen());
    EXPECT_EQ(controller().totalGemCount, 60);
    EXPECT_EQ(board().state().currentGemCount, 60);
    EXPECT_FALSE(Shown(success().doubleGemButton));
    EXPECT_TRUE(success().gemFlight->isMoving());
    EXPECT_LT(menu().gemCounterShown(), 60);
    Frames(200);
    EXPECT_EQ(menu().gemCounterShown(), 60);
    EXPECT_EQ(success().currentGemCountText->text, "60");

    // Asked for again by name, it shows no video and pays nothing.
    WaitForAVideo();
    // A video is waiting again, so a lack of videos cannot be the reason for the refusal. No
    // pending reward means that the request was turned down.
    menu().WatchAdToDoubleGems();
    EXPECT_FALSE(menu().videos.pendingReward);
    Frames(200);
    EXPECT_EQ(controller().totalGemCount, 60);
    EXPECT_EQ(store.GetInt("totalGemCount"), 60);
}

TEST_F(EndOfLevelPopupsTest, TheEndlessPopupShowsTheRunAndOffersTheWayHome)
{
    PlayLevel(3, GameMode::endless);
    // Score and best are set before the popup opens, so that it opens with them. The 9 lies under
    // the best of 14, so the best must stay, and the run's gems equal its score.
    BoardPeer::Level(board()).score = 9;
    controller().bestScore = 14;
    menu().OpenGameOverPopup();
    Frames(250);
    GameEndPopupManager& endless = *menu().settings.failPopupManager;
    ASSERT_TRUE(Shown(menu().settings.failPopup));
    EXPECT_EQ(endless.failPopup_score->text, "9");
    EXPECT_EQ(endless.failPopup_bestScore->text, "14");
    EXPECT_EQ(endless.currentGemCountText->text, "9");
    for (const char* operation : {"Play", "GoToHomeScreen", "WatchAdToDoubleGems", "OpenBallStore"})
        EXPECT_TRUE(Shown(Descendant(*menu().settings.failPopup, operation))) << operation;
    TapButton(menu().settings.failPopup, "GoToHomeScreen");
    Frames(12);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_EQ(controller().gameMode, GameMode::regular);
}

TEST_F(EndOfLevelPopupsTest, TheSaveMeCountdownRunsOutLeavingOnlyTheDecline)
{
    PlayLevel(7);
    BoardPeer::Level(board()).score = 1;
    menu().OpenSaveMePopup();
    Frames(1);
    GameOverDisplayManager& display = *menu().settings.gameOverDisplayManager;
    GameObject* decline = Descendant(*menu().settings.saveMePopup, "OpenFailPopup");
    auto number = [&] {
        return Descendant(*menu().settings.saveMePopup, "CountDown")->Find("Number")->GetComponent<TextField>()->text;
    };
    // Frames from the showing.
    struct Point {
        int at;
        const char* number;
        bool declineShown;
        bool timeIsUp;
    };
    // The popup counts five seconds down and shows the remainder rounded up: at frame 350, 1.5 s
    // are left and it shows 2. The pair 195 and 210 brackets the decline's arrival at 2 s, the
    // pair 490 and 550 the end at 5 s.
    const Point points[] = {{50, "5", false, false}, {150, "4", false, false}, {195, "4", false, false},
                            {210, "3", true, false}, {350, "2", true, false},  {450, "1", true, false},
                            {490, "1", true, false}, {550, "0", true, true},   {700, "0", true, true}};
    int at = 1;
    for (const Point& point : points) {
        // Points are counted from the opening, and one frame has already run, so each step runs
        // the difference only: 49 frames to reach 50, then 100 to reach 150.
        Frames(point.at - at);
        at = point.at;
        SCOPED_TRACE(at);
        EXPECT_EQ(number(), point.number);
        EXPECT_EQ(Shown(decline), point.declineShown);
        EXPECT_EQ(display.timeIsUp(), point.timeIsUp);
        EXPECT_EQ(ScreenShown("gameOver"), point.timeIsUp);
    }
    EXPECT_TRUE(Shown(menu().settings.saveMePopup));
    EXPECT_FALSE(Shown(display.progressBarLeftPart));
    EXPECT_FALSE(Shown(display.progressBarRightPart));
    // The covered video button takes no tap; the decline restarts from home.
    WaitForAVideo();
    // Tapped only once a video is ready, so that the button's silence comes from the ended
    // countdown and not from a missing video.
    TapButton(menu().settings.saveMePopup, "WatchAdToRevive");
    EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
    EXPECT_FALSE(menu().videos.pendingReward);
    TapButton(menu().settings.saveMePopup, "OpenFailPopup");
    Frames(12);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_EQ(controller().currentLevel, 7);
}

// A shootout challenge gets its own heading, a diamond level its own decline text, and endless and
// challenge the small buttons. Each case opens the popup twice over one level, because the
// countdown must start from zero each time.
TEST_F(EndOfLevelPopupsTest, TheSaveMePopupFitsTheModeAndCountsAfreshWhenShownAgain)
{
    struct Case {
        GameMode mode;
        bool shootout;
        const char* heading;
        const char* declineLabel;
        bool smallButtons;
    };
    const Case cases[] = {
        {GameMode::regular, false, "SaveMe_SecondChance", "SaveMe_TryAgain", false},
        {GameMode::diamond, false, "SaveMe_SecondChance", "Common_NoThanks", false},
        {GameMode::endless, false, "SaveMe_SecondChance", "SaveMe_TryAgain", true},
        {GameMode::challenge, true, "SaveMe_ExtraBalls", "SaveMe_TryAgain", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PlayLevel(3, c.mode);
        BoardPeer::Level(board()).shootout = c.shootout;
        GameOverDisplayManager& display = *menu().settings.gameOverDisplayManager;
        for (int showing = 0; showing < 2; ++showing) {
            menu().OpenSaveMePopup();
            // 2.4 s is past the 2 s after which the decline appears, and 2.4 of 5 s is a progress
            // of 0.48. A second showing that went on from the first would stand near 0.96.
            Frames(240);
            EXPECT_TRUE(Shown(Descendant(*menu().settings.saveMePopup, c.heading)));
            EXPECT_TRUE(Shown(Descendant(*menu().settings.saveMePopup, c.declineLabel)));
            EXPECT_EQ(Shown(display.smallButtons), c.smallButtons);
            EXPECT_NEAR(display.progress, 0.48f, 0.02f);
            menu().settings.saveMePopup->SetActive(false);
        }
    }
}

TEST_F(EndOfLevelPopupsTest, TheBossPopupsButtonsComeAfterTwoSeconds)
{
    PlayLevel(10);
    menu().OpenBossLevelFailPopup();
    // 190 and 210 frames lie on either side of the 2 s mark.
    Frames(190);
    EXPECT_FALSE(Shown(Descendant(*menu().settings.bossLevelFailPopup, "Replay")));
    Frames(20);
    EXPECT_TRUE(Shown(Descendant(*menu().settings.bossLevelFailPopup, "Replay")));
    EXPECT_TRUE(Shown(Descendant(*menu().settings.bossLevelFailPopup, "SkipBossLevel")));
}

TEST_F(EndOfLevelPopupsTest, TheSkipButtonComesOnlyWhenAllowedReadyAndInPlay)
{
    struct Case {
        bool allowed;
        AdMediationService::Fill fill;
        bool inPlay;
        GameMode mode;
        bool comes;
    };
    // The first case meets all four conditions, and every other case breaks exactly one of them,
    // so a failure points to the condition that is not respected.
    const Case cases[] = {
        {true, AdMediationService::Fill::ready, true, GameMode::regular, true},
        {false, AdMediationService::Fill::ready, true, GameMode::regular, false},
        {true, AdMediationService::Fill::none, true, GameMode::regular, false},
        {true, AdMediationService::Fill::ready, false, GameMode::regular, false},
        {true, AdMediationService::Fill::ready, true, GameMode::endless, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowed) + " " + std::to_string(static_cast<int>(c.fill)) + " " +
                     std::to_string(c.inPlay) + " " + std::to_string(static_cast<int>(c.mode)));
        WriteFile("remote_config.json", c.allowed ? R"({"skip_level": true})" : R"({"skip_level": false})");
        RemoteConfig::UseFile("");
        AdMediationService::Configure(c.fill, 5);
        PlayLevel(7, c.mode);
        // The board waits for its first touch while the first video loads.
        BoardPeer::Level(board()).gameInProgress = false;
        Frames(160);
        // The tap is what begins play. The case without it keeps the board waiting for the same
        // length of time, and the button must stay away.
        if (c.inPlay)
            Tap({540, 300});
        Frames(90);
        SkipButtonManager& skip = *menu().settings.skipButtonManager;
        EXPECT_EQ(skip.onScreen, c.comes);
        EXPECT_EQ(Shown(skip.skipButton), c.comes);
        if (!c.comes)
            continue;
        EXPECT_NEAR(skip.skipButton->position().x, skip.onScreenPosition, 0.01f);
        // Not twice: a second push leaves it where it is.
        menu().PushSkipButton();
        Frames(1);
        EXPECT_NEAR(skip.skipButton->position().x, skip.onScreenPosition, 0.01f);
        // A lost ball takes it away.
        BoardPeer::Level(board()).score = 1;
        BoardPeer::Level(board()).playBegun = true;
        // Moved far below the board, the ball counts as lost. Score and playBegun are set first,
        // so the loss falls in a run that has begun.
        board().state().balls[0]->SetPosition({0, -20, 0});
        Frames(70);
        EXPECT_FALSE(skip.onScreen);
        EXPECT_FALSE(Shown(skip.skipButton));
    }
}

// Each reward pays once for a video watched to the end, and nothing for one
// skipped or failed; what it pays is read back from the store.
TEST_F(EndOfLevelPopupsTest, EachRewardPaysOnceForAFinishedVideoAndNothingOtherwise)
{
    // One row per reward. `stored` names the store entry to read before and after, and `pays` is
    // the expected difference, not the final value. Keeping the operation as a member pointer lets
    // one loop call all four.
    struct Reward {
        const char* name;
        std::function<void(EndOfLevelPopupsTest&)> prepare;
        MenuOperation operation;
        const char* stored;
        int pays;
    };
    const Reward rewards[] = {
        {"five-fold gems",
         [](EndOfLevelPopupsTest& t) {
             // The win stores 12 gems during the set-up, so the row's 48 is only what the video
             // adds to reach 60. The 250 frames pass the 2.2 s at which the button appears.
             t.WinLevel(7);
             t.Frames(250);
         },
         &MenuController::WatchAdToDoubleGems, "totalGemCount", 48},
        {"free gems over the error popup",
         [](EndOfLevelPopupsTest& t) {
             t.PlayLevel(3);
             t.menu().OpenErrorPopup();
         },
         &MenuController::WatchAdToGetGems, "totalGemCount", 50},
        {"boss level skipped",
         [](EndOfLevelPopupsTest& t) {
             t.PlayLevel(10);
             t.menu().OpenBossLevelFailPopup();
         },
         &MenuController::SkipBossLevel, "currentLevel", 1},
        {"running level skipped", [](EndOfLevelPopupsTest& t) { t.PlayLevel(7); }, &MenuController::WatchAdToSkipLevel,
         "currentLevel", 1},
    };
    enum class Outcome { finished, skipped, failed };
    for (Outcome outcome : {Outcome::finished, Outcome::skipped, Outcome::failed}) {
        for (const Reward& reward : rewards) {
            SCOPED_TRACE(std::string(reward.name) + " " + std::to_string(static_cast<int>(outcome)));
            // Set before the row's set-up, which launches the game. With failPlay the request is
            // still accepted, and the failure comes only afterwards.
            AdMediationService::Configure(
                outcome == Outcome::failed ? AdMediationService::Fill::failPlay : AdMediationService::Fill::ready, 5);
            reward.prepare(*this);
            WaitForAVideo();
            // Read after the set-up and just before the request, so that the gems won in the
            // set-up do not count as pay.
            int before = store.GetInt(reward.stored);
            (menu().*reward.operation)();
            ASSERT_TRUE(menu().videos.pendingReward);
            if (outcome == Outcome::skipped) {
                ASSERT_TRUE(AdMediationService::IsVideoOnScreen());
                TapObject(engine->FindObject("RewardedVideoClose"));
            }
            // The video, and a skipped level's remaining baskets and win.
            Frames(800);
            // Whatever the outcome, the request must be closed and not stay pending into a later
            // video.
            EXPECT_FALSE(menu().videos.pendingReward);
            EXPECT_EQ(store.GetInt(reward.stored) - before, outcome == Outcome::finished ? reward.pays : 0);
        }
    }
}

} // namespace
