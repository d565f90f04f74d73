/*
 * Runs the menus and the board together through whole levels and checks the popup, the gem balance
 * and the saved values that follow. A test launches the game at a level, starts it, and forces an
 * end with a skip video, a lost ball or an expired clock. It then lets frames pass until the popup
 * is due and taps on from there. Time moves a hundred frames to the second, so the frame counts
 * are delays in hundredths of a second. Values written into the board through BoardPeer come after
 * the scene load, which starts the level afresh.
 */
#include "board/BoardController.h"
#include "tests/board/BoardPeer.h"
#include "menus/GameEndPopupManager.h"
#include "platform/KeyValueStore.h"
#include "tests/menus/MenuFixture.h"

#include <algorithm>
#include <filesystem>

// The menus over the real board of "MainScene": level ends reach the popups,
// and the popups' commands and videos reach the board.
class MenuBoardTest : public MenuFixture {
protected:
    // Loads the scene again with the level starting at once.
    void StartLevel()
    {
        // Must be set before the load: the new scene opens on the home screen when the flag is
        // down.
        controller().startGame = true;
        engine->LoadScene("MainScene");
        // The requested load happens at the end of the first frame; the second lets the new scene
        // run.
        Frames(2);
    }

    // Looked up on every call, so that no test holds a reference to the board across a scene load.
    BoardController& board() const { return *BoardController::instance; }

    // The board's only ball drops out of the bottom of the screen, and the
    // beat that shows the miss passes.
    void LoseTheBall()
    {
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void.
        ASSERT_EQ(board().state().balls.size(), 1u);
        BoardPeer::Level(board()).playBegun = BoardPeer::Level(board()).gameInProgress = true;
        board().state().balls[0]->SetPosition({0, -20, 0});
        // The delay is in seconds, so times 100 gives frames; the one extra frame carries the test
        // past the beat.
        Frames(1 + static_cast<int>(LevelOutcome::missBeatDelay * 100));
    }

    // An empty reference counts as not shown, so a false result does not prove that the screen
    // exists.
    bool Shown(const Ref<GameObject>& screen) const { return screen && screen->activeInHierarchy(); }
};

TEST_F(MenuBoardTest, ASkippedLevelIsWonWithAllItsGemsAndTheFiveFoldVideoAddsFourTimesMore)
{
    LaunchGame(7);
    StartLevel();
    // In play, its ball still waiting at the start.
    BoardPeer::Level(board()).gameInProgress = true;
    WaitForAVideo();
    ASSERT_EQ(board().state().targetScore, 4);
    menu().WatchAdToSkipLevel();
    Frames(500);
    ASSERT_FALSE(AdMediationService::IsVideoOnScreen());
    // Three more ticks 0.3 s apart, the win a second later, the popup 0.1 s after.
    Frames(250);
    ASSERT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(board().state().currentGemCount, 12);
    EXPECT_EQ(controller().totalGemCount, 12);
    EXPECT_EQ(controller().currentLevel, 8);
    EXPECT_EQ(store.GetInt("currentLevel"), 8);

    Frames(successButtonsFrames);
    WaitForAVideo();
    TapButton(menu().settings.successPopup, "WatchAdToDoubleGems");
    // The tap's call comes 10 frames later and the video takes 500, which leaves 10 to spare.
    Frames(520);
    // The video adds four times the 12 gems won: 12 + 48 = 60. The transaction below carries the
    // 48 as its amount and the 60 as its balance.
    EXPECT_EQ(board().state().currentGemCount, 60);
    EXPECT_EQ(controller().totalGemCount, 60);
    // The extra gems fly in before the counter shows them.
    EXPECT_LT(menu().gemCounterShown(), 60);
    Frames(200);
    EXPECT_EQ(menu().gemCounterShown(), 60);
    EXPECT_FALSE(Shown(menu().settings.successPopupManager->doubleGemButton));
    ASSERT_FALSE(Transactions().empty());
    nlohmann::json fiveFold = Transactions().back();
    EXPECT_EQ(fiveFold["source"], "level_completed_claimx5");
    EXPECT_EQ(fiveFold["level"], 7);
    EXPECT_EQ(fiveFold["amount"], 48);
    EXPECT_EQ(fiveFold["finalAmount"], 60);

    TapButton(menu().settings.successPopup, "Play");
    Frames(12);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_EQ(board().state().score, 0);
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_completed_claimx5_tapped"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_completed_claimx5_skipped"), 0);
}

// A win is saved whole the moment it is won: the popups that come before the
// success popup (here the item offer of every third clear) hold back nothing
// that a kill or a quit behind them could lose, and a level played again
// never lowers the player's furthest level.
TEST_F(MenuBoardTest, AWinReachesTheFileWholeBeforeAnyPopup)
{
    struct Case {
        int stored;
        int played;
        int storedAfter;
    };
    // In the first case clearing level 7 moves the stored level on to 8. In the second the player
    // has already reached 50, so clearing 7 must leave 50 in the file.
    for (Case c : {Case{7, 7, 8}, Case{50, 7, 50}}) {
        SCOPED_TRACE(c.stored);
        std::filesystem::path path = folder / ("player-" + std::to_string(c.stored) + ".db");
        KeyValueStore file(path.string());
        KeyValueStore::SetShared(&file);
        LaunchGame(c.stored);
        controller().currentLevel = c.played;
        // One short of the count, so that this clear is the one that brings the item offer.
        StoreItems::unlockItemCounter = StoreItems::showUnlockItemPopupAfter - 1;
        StartLevel();
        BoardPeer::Level(board()).gameInProgress = true;
        WaitForAVideo();
        menu().WatchAdToSkipLevel();
        // 500 frames of video, then the 250 that the ticks, the win and the popup take.
        Frames(750);
        ASSERT_TRUE(Shown(menu().settings.unlockItemPopup));
        ASSERT_FALSE(Shown(menu().settings.successPopup));

        // A second store opened on the same path sees what has reached the file, not what the
        // first one merely holds in memory.
        KeyValueStore saved(path.string());
        EXPECT_EQ(saved.GetInt("currentLevel"), c.storedAfter);
        EXPECT_EQ(saved.GetInt("totalGemCount"), 12);
        EXPECT_EQ(saved.GetInt("levelMissionProgress"), 1);
        // The shared store goes back to the fixture's before the engine is torn down, and both
        // happen while the local store still exists.
        KeyValueStore::SetShared(&store);
        engine.reset();
    }
}

TEST_F(MenuBoardTest, AFinishedReviveVideoPutsANewBallInPlay)
{
    LaunchGame(3);
    StartLevel();
    WaitForAVideo();
    BoardPeer::Level(board()).score = 1;
    LoseTheBall();
    Frames(11);
    ASSERT_TRUE(Shown(menu().settings.saveMePopup));
    EXPECT_FALSE(board().state().gameInProgress);
    TapButton(menu().settings.saveMePopup, "WatchAdToRevive");
    Frames(520);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    EXPECT_TRUE(board().state().gameInProgress);
    EXPECT_TRUE(board().state().isRevived);
    EXPECT_EQ(board().state().balls.size(), 1u);
    EXPECT_EQ(board().state().score, 1);
}

TEST_F(MenuBoardTest, ABossLevelLostByItsBallReturnsHomeOverTheSameLevelAndByItsClockOffersTheBossPopup)
{
    LaunchGame(10);
    StartLevel();
    ASSERT_TRUE(board().state().bossLevel);
    BoardPeer::Level(board()).score = 1;
    LoseTheBall();
    Frames(11);
    ASSERT_TRUE(Shown(menu().settings.saveMePopup));
    Frames(declineFrames);
    TapButton(menu().settings.saveMePopup, "OpenFailPopup");
    Frames(12);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_EQ(controller().currentLevel, 10);
    EXPECT_TRUE(board().state().bossLevel);

    // The same level is started again, this time to be lost by its clock, which must lead to the
    // boss popup and not to the revive offer.
    StartLevel();
    BoardPeer::Level(board()).gameInProgress = true;
    BoardPeer::Outcome(board()).Request(LevelEnd::challengeTimeUp);
    Frames(70);
    EXPECT_TRUE(Shown(menu().settings.bossLevelFailPopup));
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    Frames(declineFrames);
    TapButton(menu().settings.bossLevelFailPopup, "Replay");
    Frames(12);
    EXPECT_TRUE(Shown(menu().settings.home));
    EXPECT_EQ(controller().currentLevel, 10);
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "boss_level_replay_tapped"), 1);
}

TEST_F(MenuBoardTest, AnEndlessRunLostAgainAfterItsReviveEndsAtOnce)
{
    LaunchGame(3);
    WaitForAVideo();
    menu().PlayEndlessMode();
    Frames(2);
    BoardPeer::Level(board()).score = 2;
    LoseTheBall();
    Frames(11);
    ASSERT_TRUE(Shown(menu().settings.saveMePopup));
    // Called directly, without the tenth of a second a tapped button takes, so 510 frames cover
    // the video.
    menu().WatchAdToRevive();
    Frames(510);
    ASSERT_TRUE(controller().isSaved);
    ASSERT_TRUE(board().state().gameInProgress);

    BoardPeer::Level(board()).score = 5;
    LoseTheBall();
    Frames(11);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    EXPECT_TRUE(Shown(menu().settings.failPopup));
    // An endless run pays one gem per point of its final score: 5, with nothing added for the 2
    // held at the first loss.
    EXPECT_EQ(board().state().currentGemCount, 5);
    EXPECT_FALSE(controller().isSaved);
}

TEST_F(MenuBoardTest, DecliningTheReviveOfADiamondLevelPaysItsDiamondsAndShowsItsResult)
{
    LaunchGame(4);
    menu().PlayDiamondLevel();
    Frames(300);
    BoardPeer::Level(board()).collectedObjectCount = 2;
    LoseTheBall();
    Frames(11);
    ASSERT_TRUE(Shown(menu().settings.saveMePopup));
    Frames(declineFrames);
    TapButton(menu().settings.saveMePopup, "OpenFailPopup");
    Frames(11);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));
    EXPECT_TRUE(Shown(menu().settings.diamondLevelPopup));
    // Two collected objects pay three gems each.
    EXPECT_EQ(controller().totalGemCount, 6);
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "diamond_level_completed"), 1);

    TapButton(menu().settings.diamondLevelPopup, "GoToHomeScreen");
    Frames(12);
    EXPECT_EQ(controller().gameMode, GameMode::regular);
    EXPECT_TRUE(Shown(menu().settings.home));
}
