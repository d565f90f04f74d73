// The challenges screen, the challenge-unlocked offer and the challenge end
// popup, over the menus alone or over the real board.

#include "board/BoardController.h"
#include "tests/board/BoardPeer.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/ChallengeDisplayManager.h"
#include "menus/ChallengeEndPopupManager.h"
#include "menus/GemFlight.h"
#include "menus/Screens.h"
#include "progression/Challenges.h"
#include "services/AdMediationService.h"
#include "services/TextLocalizerUI.h"
#include "tests/menus/MenuFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Launches the menus over prepared player data and finds cards and popups by their names in the
// object tree. The challenge tables are static, so they outlast a test and have to be cleared
// between tests.
class ChallengeScreensTest : public MenuFixture {
protected:
    // The cases read the catalog before the first launch fills it.
    ChallengeScreensTest() { Challenges::UpdateChallenges(); }

    ~ChallengeScreensTest() override
    {
        // The engine goes first, so no menu object is alive while the tables it may read are
        // reset. Without the reset a challenge won in one test would still be won in the next.
        engine.reset();
        Challenges::challengeOpenStates = {};
        Challenges::challengeSuccessStates = {};
        Challenges::challengeBestScores = {};
    }

    // The challenges screen from the home screen, its cards built.
    void OpenChallenges(int level, int gems)
    {
        // Level and gems have to be in the store before the launch, because start-up is what reads
        // them into the game.
        store.SetInt("currentLevel", level);
        store.SetInt("totalGemCount", gems);
        LaunchMenus();
        menu().OpenChallengesPopup();
        Frames(30);
    }

    // Cards are numbered as in the catalog, from 0, so Card(2) looks for "Challenges/Challenge2".
    // The popup must exist, hence the menus must have been launched.
    GameObject* Card(int challengeNo) const
    {
        return menu().settings.challengesPopup->Find("Challenges/Challenge" + std::to_string(challengeNo));
    }

    // Scrolls the strip until the card stands in the middle of the screen.
    void BringIntoView(int challengeNo)
    {
        GameObject* strip = menu().settings.challengesPopup->Find("Challenges");
        // The strip moves by the opposite of the card's own offset, and the two cancel out: a card
        // at 6 puts the strip at -6 and itself at 0. The frame that follows lets the new position
        // take effect before a tap.
        strip->localPosition.x = -Card(challengeNo)->localPosition.x;
        Frames(1);
    }

    // A null object counts as not shown, so a child that Find does not find reads the same as a
    // hidden one.
    bool Shown(const GameObject* object) const { return object && object->activeInHierarchy(); }
    bool Shown(const Ref<GameObject>& object) const { return Shown(object.get()); }

    // Dereferences the popup's manager, so it may be called only after a launch.
    ChallengeEndPopupManager& endPopup() const { return *menu().settings.challengeLevelEndManager; }

    // What start-up reads of a challenge.
    void StoreState(int n, bool open, bool won, int best)
    {
        store.SetInt("challengeOpenState_" + std::to_string(n), open);
        store.SetInt("challengeSuccessState_" + std::to_string(n), won);
        store.SetInt("challengeBestScore_" + std::to_string(n), best);
    }

    // The first challenge of a kind in the catalog.
    static int FirstOf(ChallengeType type)
    {
        // Walks the catalog in order, so the lowest number of the kind wins; -1 means the catalog
        // has none of it.
        for (int n = 0; n < Challenges::noOfChallenges; ++n)
            if (Challenges::challengeList[n].challengeType == type)
                return n;
        return -1;
    }
};

TEST_F(ChallengeScreensTest, TheHomeButtonOpensTheStripOfCardsAndBackReturnsHome)
{
    store.SetInt("currentLevel", 12);
    LaunchMenus();
    menu().EnableHomeButtons();
    TapButton(menu().settings.home, "OpenChallengesPopup");
    Frames(12);
    ASSERT_TRUE(Shown(menu().settings.challengesPopup));
    // The button that opened the screen has to go while the screen is up, together with the
    // settings button; the gem counter stays, as the cards have prices.
    EXPECT_FALSE(Shown(menu().settings.home->Find("OpenChallengesPopup")));
    EXPECT_FALSE(Shown(menu().settings.settingsMenuButton));
    EXPECT_TRUE(Shown(menu().settings.totalGemCounter));
    std::vector<Sent> sent = Events();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "challenge_menu_button_tapped");
    EXPECT_EQ(sent.back().level, 12);
    // The catalog decides how many cards there must be, so a challenge added there without a card
    // fails here with its number.
    for (int n = 0; n < Challenges::noOfChallenges; ++n)
        EXPECT_NE(Card(n), nullptr) << n;

    TapButton(menu().settings.challengesPopup, "CloseChallengesPopup");
    Frames(12);
    EXPECT_FALSE(Shown(menu().settings.challengesPopup));
    // Closing has to bring the home screen back, not just hide the cards.
    EXPECT_TRUE(Shown(menu().settings.home));
}

TEST_F(ChallengeScreensTest, TheStripOpensAtTheFirstChallengeNotWonYet)
{
    struct Case {
        const char* name;
        int won;
        int atLeftEdge;
    };
    // With the first five won, challenges 0 to 4 are behind the player and the strip opens at
    // number 5. With all of them won there is no next one, and it opens at 0 again.
    const Case cases[] = {{"none won", 0, 0}, {"the first five won", 5, 5}, {"all won", Challenges::noOfChallenges, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One comparison sets the whole state: a challenge below the count is open, won and has a
        // best result of 10, the others are untouched. Each case rewrites all of them, so nothing
        // is left from the case before.
        for (int n = 0; n < Challenges::noOfChallenges; ++n)
            StoreState(n, n < c.won, n < c.won, n < c.won ? 10 : 0);
        OpenChallenges(200, 0);
        float leftmost = INFINITY;
        int shownFirst = -1;
        for (int n = 0; n < Challenges::noOfChallenges; ++n) {
            float x = Card(n)->position().x;
            // The screen's left edge lies at minus half the visible width. Cards beyond it are
            // scrolled away, and the smallest x among the rest is the first card in view: with the
            // edge at -5, cards at -7, -3 and 1 give the one at -3.
            if (x > -Camera::Main()->visibleWidth() / 2 && x < leftmost) {
                leftmost = x;
                shownFirst = n;
            }
        }
        EXPECT_EQ(shownFirst, c.atLeftEdge);
    }
}

TEST_F(ChallengeScreensTest, OpeningFromACardTakesThePriceOrShowsTheErrorPopup)
{
    struct Case {
        const char* name;
        int moreThanPrice;
        bool opens;
    };
    // The two sides of the price limit: a balance equal to the price is enough, one gem less is
    // not.
    const Case cases[] = {{"exactly the price", 0, true}, {"one gem short", -1, false}};
    const int n = 2;
    const int price = Challenges::challengeList[n].challengePrice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreState(n, false, false, 0);
        // The level is exactly the card's unlock level, so the card offers its open button and the
        // gems alone decide the outcome.
        OpenChallenges(Challenges::challengeList[n].challengeUnlockLevel, price + c.moreThanPrice);
        // The card may lie off screen at first, and a tap needs it in view.
        BringIntoView(n);
        TapObject(Card(n)->Find("OpenChallenge"));
        Frames(pressFrames + 12);
        EXPECT_EQ(Challenges::challengeOpenStates[n], c.opens ? 1 : 0);
        // Paying the exact price leaves 0. A refused purchase leaves the balance whole, which was
        // one short of the price.
        EXPECT_EQ(controller().totalGemCount, c.opens ? 0 : price - 1);
        // The stored balance has to follow the live one in both outcomes, or the next launch would
        // start with another amount.
        EXPECT_EQ(store.GetInt("totalGemCount"), controller().totalGemCount);
        if (c.opens) {
            // Opening a card also starts its challenge: the mode, the number and the start flag
            // are all set by the one tap.
            EXPECT_EQ(controller().gameMode, GameMode::challenge);
            EXPECT_EQ(controller().currentChallengeNumber, n);
            EXPECT_TRUE(controller().startGame);
        } else {
            EXPECT_TRUE(Shown(menu().settings.errorPopup));
            // The error comes on top of the challenges screen, which stays up behind it, and the
            // game mode has not changed.
            EXPECT_TRUE(Shown(menu().settings.challengesPopup));
            EXPECT_EQ(controller().gameMode, GameMode::regular);
        }
    }
}

TEST_F(ChallengeScreensTest, ACardShowsItsStateByItsMarksAndItsBestResult)
{
    struct Case {
        const char* name;
        ChallengeType type;
        // Levels from the card's unlock level.
        int levelsPast;
        bool open;
        bool won;
        int best;
        // Shown: lock, open button, open-lock mark with the video button, replay with the check.
        bool locked;
        bool openButton;
        bool unwon;
        bool wonLook;
        const char* bestText;
    };
    using enum ChallengeType;
    const Case cases[] = {
        {"one level short", timed, -1, false, false, 0, true, false, false, false, nullptr},
        {"at its level", timed, 0, false, false, 0, false, true, false, false, nullptr},
        {"opened, never won", star, 0, true, false, 0, false, false, true, false, nullptr},
        {"a shootout won in 9 balls", shootout, 5, true, true, 9, false, false, false, true, "9"},
        {"a timed one won in 9 s", timed, 5, true, true, 9, false, false, false, true, "00:09"},
        {"a star hunt won in 23 s", star, 5, true, true, 23, false, false, false, true, "00:23"},
    };
    // Every case launches the menus anew, since a card takes its look from the stored state and
    // the player's level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int n = FirstOf(c.type);
        StoreState(n, c.open, c.won, c.best);
        // A levelsPast of -1 puts the player one level below the unlock level, the highest level
        // at which the card is still locked; 0 is the first at which it can be opened.
        OpenChallenges(Challenges::challengeList[n].challengeUnlockLevel + c.levelsPast, 0);
        GameObject* card = Card(n);
        // The pictures of the kinds are told apart by the enum's number in their names, so
        // renumbering ChallengeType would show the wrong one.
        EXPECT_TRUE(Shown(card->Find("Kind" + std::to_string(static_cast<int>(c.type)))));
        auto* display = card->GetComponent<ChallengeDisplayManager>();
        EXPECT_EQ(Shown(display->challengeLockedImage), c.locked);
        // The reward and the lock take turns: a locked card hides its reward, and any other state
        // shows it.
        EXPECT_EQ(!Shown(display->reward), c.locked);
        EXPECT_EQ(Shown(card->Find("OpenChallenge")), c.openButton);
        EXPECT_EQ(Shown(card->Find("WatchAdToReplayChallenge")), c.unwon);
        EXPECT_EQ(Shown(card->Find("PlayChallenge")), c.wonLook);
        EXPECT_EQ(Shown(display->challengeFailedImage), c.unwon);
        EXPECT_EQ(Shown(display->challengeSucceededImage), c.wonLook);
        // The text is compared in every state, whether or not the message can be seen, so it has
        // to be filled in as the card is built.
        EXPECT_EQ(display->unlockMessage->gameObject().GetComponent<TextField>()->text,
                  "Unlocks at Level " + std::to_string(Challenges::challengeList[n].challengeUnlockLevel));
        EXPECT_EQ(display->priceText->text, std::to_string(Challenges::challengeList[n].challengePrice));
        EXPECT_EQ(Shown(display->bestScore), c.bestText != nullptr);
        if (c.bestText) {
            // A shootout's best is a count of balls and stands as a plain number, "9". The timed
            // kind and the star hunt store seconds and show them as minutes and seconds: 9 gives
            // "00:09", 23 gives "00:23".
            EXPECT_EQ(display->bestScoreText->text, c.bestText);
        }
    }
}

TEST_F(ChallengeScreensTest, AnUnwonChallengeIsPlayedAgainOnlyAfterAWatchedVideo)
{
    const int n = FirstOf(ChallengeType::star);
    struct Case {
        const char* name;
        AdMediationService::Fill fill;
        bool played;
    };
    const Case cases[] = {{"no video ready", AdMediationService::Fill::none, false},
                          {"a video ready", AdMediationService::Fill::ready, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The video source is set before the launch, so the menus start with it already ready or
        // empty.
        AdMediationService::Configure(c.fill, 1);
        StoreState(n, true, false, 0);
        OpenChallenges(Challenges::challengeList[n].challengeUnlockLevel, 0);
        Frames(160);
        BringIntoView(n);
        GameObject* button = Card(n)->Find("WatchAdToReplayChallenge");
        ASSERT_TRUE(Shown(button));
        // Without a video the button stays on the card, but lies under a cover and has its touch
        // area switched off.
        EXPECT_EQ(Shown(button->Find("VideoCover")), !c.played);
        EXPECT_EQ(button->GetComponent<TouchArea>()->enabled(), c.played);
        // The tap is made in both cases: on the covered button it has to start nothing and send no
        // event.
        TapObject(button);
        // The press, the call, a one-second video and its result.
        Frames(pressFrames + 140);
        EXPECT_EQ(controller().gameMode == GameMode::challenge, c.played);
        // The challenge number stays at 0 when no challenge has been started.
        EXPECT_EQ(controller().currentChallengeNumber, c.played ? n : 0);
        std::vector<std::string> names = EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "retry_challenge_rw_tapped"), c.played ? 1 : 0);
    }
}

// ---- The challenge end popup -------------------------------------------------

TEST_F(ChallengeScreensTest, TheEndPopupFollowsTheOutcomeTheBoardMarked)
{
    struct Case {
        const char* name;
        bool failed;
        bool firstSuccess;
        bool wonBefore;
        // The success look, the reward shown, the retry at once, the retry for
        // a video, the reward five times over for a video.
        bool success;
        bool rewardShown;
        bool retry;
        bool retryForVideo;
        bool fiveFold;
        bool flies;
    };
    // A loss is marked failed, a first win is marked as such, and a repeated win carries neither
    // mark. Only the first win has gems flying and a fivefold offer. A loss after an earlier win
    // may be retried at once, while one never won costs a video.
    const Case cases[] = {
        {"lost, never won", true, false, false, false, false, false, true, false, false},
        {"lost, won before", true, false, true, false, false, true, false, false, false},
        {"won for the first time", false, true, true, true, true, false, false, true, true},
        {"won again", false, false, true, true, true, false, false, false, false},
    };
    const int n = 3;
    const int reward = Challenges::challengeList[n].challengeReward;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("totalGemCount", 1000);
        LaunchMenus();
        // Written after the launch, because start-up fills this table from the store and would
        // overwrite an earlier value.
        Challenges::challengeSuccessStates[n] = c.wonBefore;
        controller().gameMode = GameMode::challenge;
        controller().currentChallengeNumber = n;
        if (c.failed)
            menu().MarkChallengeFailed();
        if (c.firstSuccess)
            menu().MarkChallengeFirstSuccess();
        menu().OpenChallengeLevelEndPopup();
        Frames(1);
        GameObject* popup = menu().settings.challengeLevelEndPopup.get();
        EXPECT_EQ(Shown(popup->Find("Ribbon/ChallengeEnd_SuccessTitle")), c.success);
        EXPECT_EQ(Shown(popup->Find("Ribbon/ChallengeEnd_FailTitle")), !c.success);
        EXPECT_EQ(Shown(popup->Find("Reward")), c.rewardShown);
        if (c.rewardShown) {
            // The reward is paid for the first win alone, so a repeated win shows "0", and so does
            // a loss on a challenge won before.
            EXPECT_EQ(endPopup().rewardText->text, c.firstSuccess ? std::to_string(reward) : "0");
        }
        // The counter starts short of the reward that is on its way.
        EXPECT_EQ(menu().settings.totalGemCountText->text, std::to_string(c.flies ? 1000 - reward : 1000));
        Frames(40);
        EXPECT_EQ(endPopup().gemFlight->isMoving(), c.flies);
        // No button before 2.2 s, then those of the outcome.
        EXPECT_FALSE(Shown(popup->Find("FailButtons")) || Shown(popup->Find("SuccessButtons")));
        // With the 41 frames already run this makes 241, past the 220 at which the buttons are
        // due.
        Frames(200);
        EXPECT_EQ(Shown(popup->Find("SuccessButtons")), c.success);
        EXPECT_EQ(Shown(popup->Find("FailButtons")), !c.success);
        EXPECT_EQ(Shown(popup->Find("FailButtons/ReplayChallengeLevel")), c.retry);
        EXPECT_EQ(Shown(popup->Find("FailButtons/WatchAdToReplayChallenge")), c.retryForVideo);
        EXPECT_EQ(Shown(popup->Find("SuccessButtons/WatchAdToDoubleGems")), c.fiveFold);
        EXPECT_EQ(menu().settings.totalGemCountText->text, "1000");
        // The popup does not pay anything itself. The balance of 1000 is taken to hold the reward
        // already; the counter merely starts lower, at 1000 less the reward, and climbs to 1000 as
        // the gems land.
        EXPECT_EQ(controller().totalGemCount, 1000);
    }
}

// Plays the challenge on a real board, so the outcome marks and the payment come from the board
// and not from the test.
class ChallengeOnTheBoardTest : public ChallengeScreensTest {
protected:
    // The mode, number and start flag are set between the launch and a second load of the scene,
    // so the board is built anew for the challenge. The load waits for the frame boundary, so
    // without the frames the old board would still be there.
    void PlayChallenge(int n)
    {
        LaunchGame(3);
        controller().gameMode = GameMode::challenge;
        controller().currentChallengeNumber = n;
        controller().startGame = true;
        engine->LoadScene("MainScene");
        Frames(2);
    }

    // Looked up afresh on each call, since PlayChallenge replaces the board and a kept reference
    // would point to the old one.
    BoardController& board() const { return *BoardController::instance; }
};

TEST_F(ChallengeOnTheBoardTest, TheBoardTellsTheEndPopupAClockRunOutAndAFirstWin)
{
    const int n = 2;
    // The clock can only run out on a timed challenge; if the catalog changes its kinds, the test
    // stops here instead of failing further down.
    ASSERT_EQ(Challenges::challengeList[n].challengeType, ChallengeType::timed);
    PlayChallenge(n);
    // Enough baskets to win, but the clock ran out first.
    BoardPeer::Level(board()).score = board().state().targetScore;
    BoardPeer::Level(board()).gameInProgress = true;
    BoardPeer::Outcome(board()).Request(LevelEnd::challengeTimeUp);
    Frames(80);
    ASSERT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
    // The score alone would be a win, so this shows that the reason for the end decides, not the
    // score.
    EXPECT_TRUE(endPopup().failedChallenge);
    EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup->Find("Ribbon/ChallengeEnd_FailTitle")));

    // The order matters: the win of the first pass is what makes the next one a second win, as
    // nothing here sets the success state by hand.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first win" : "second win");
        PlayChallenge(n);
        int gems = controller().totalGemCount;
        board().SkipLevel();
        Frames(400);
        ASSERT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
        EXPECT_FALSE(endPopup().failedChallenge);
        EXPECT_EQ(endPopup().firstSuccess, first);
        // The balance grows by the reward once; the second win leaves it as it was.
        EXPECT_EQ(controller().totalGemCount, gems + (first ? Challenges::challengeList[n].challengeReward : 0));
    }
}

// A first win's reward five times over for a video, once: the extra gems go
// to the balance and fly in, and the button goes. A win again has nothing to
// multiply: no button, and the video asked for by name pays nothing.
TEST_F(ChallengeOnTheBoardTest, TheFirstWinsRewardFiveTimesOverForAVideoOnce)
{
    const int n = 2;
    const int reward = Challenges::challengeList[n].challengeReward;
    ASSERT_GT(reward, 0);
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first win" : "won again");
        AdMediationService::Configure(AdMediationService::Fill::ready, 1);
        // Both states are stored before the launch, so each pass begins as a first or a repeated
        // win whatever the pass before did.
        store.SetInt("challengeOpenState_" + std::to_string(n), 1);
        store.SetInt("challengeSuccessState_" + std::to_string(n), first ? 0 : 1);
        PlayChallenge(n);
        // Remembers how many events there were, so that the count at the end takes in this pass
        // alone.
        std::vector<std::string> earlier = EventNames();
        int before = controller().totalGemCount;
        board().SkipLevel();
        GameObject* popup = menu().settings.challengeLevelEndPopup.get();
        // Waits for the button itself, up to 800 frames, and the assertion after the loop fails if
        // it never came.
        for (int frame = 0; frame < 800 && !Shown(popup->Find("SuccessButtons/Play")); ++frame)
            Frames(1);
        ASSERT_TRUE(Shown(popup->Find("SuccessButtons/Play")));
        // Until the buttons have grown into place.
        Frames(30);
        int paid = controller().totalGemCount;
        // The board has paid the plain reward by now, before any video is watched.
        ASSERT_EQ(paid, before + (first ? reward : 0));
        GameObject* fiveFold = popup->Find("SuccessButtons/WatchAdToDoubleGems");
        ASSERT_NE(fiveFold, nullptr);
        EXPECT_EQ(Shown(fiveFold), first);
        if (first)
            TapButton(menu().settings.challengeLevelEndPopup, "WatchAdToDoubleGems");
        else
            menu().WatchAdToDoubleGems();
        // The video and its result.
        Frames(150);
        ASSERT_FALSE(AdMediationService::IsVideoOnScreen());
        // Five times over means four more on top of what is paid already: a reward of 20 brings 80
        // extra, and 100 in all.
        int extra = first ? 4 * reward : 0;
        EXPECT_EQ(controller().totalGemCount, paid + extra);
        EXPECT_EQ(store.GetInt("totalGemCount"), paid + extra);
        EXPECT_EQ(endPopup().rewardText->text, std::to_string(first ? 5 * reward : 0));
        EXPECT_FALSE(Shown(fiveFold));
        if (first) {
            EXPECT_TRUE(endPopup().gemFlight->isMoving());
            // The balance is complete at once, while the counter still lags behind by the gems in
            // the air.
            EXPECT_LT(menu().gemCounterShown(), paid + extra);
            std::vector<nlohmann::json> sent = Transactions();
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back()["source"], "daily_challenge_claimx5");
            // The transaction reports just the extra gems, with the balance they lead to; the
            // plain reward is not counted into it again.
            EXPECT_EQ(sent.back()["amount"], extra);
            EXPECT_EQ(sent.back()["finalAmount"], paid + extra);
        }
        Frames(300);
        EXPECT_EQ(menu().gemCounterShown(), paid + extra);

        // Asked for again, it shows no video and pays nothing more.
        WaitForAVideo();
        // Called directly, since the button is hidden by now. No reward may be left pending, or
        // the next video would pay for it.
        menu().WatchAdToDoubleGems();
        EXPECT_FALSE(menu().videos.pendingReward);
        Frames(200);
        EXPECT_EQ(controller().totalGemCount, paid + extra);
        std::vector<std::string> names = EventNames();
        // One event in either pass: the first request is reported even after a repeated win, where
        // it pays nothing, and the second request is not reported at all.
        EXPECT_EQ(std::count(names.begin() + static_cast<std::ptrdiff_t>(earlier.size()), names.end(),
                             "daily_challenge_claimx5_tapped"),
                  1);
    }
}

// ---- The challenge-unlocked offer, and a popup over it -----------------------

TEST_F(ChallengeScreensTest, TheOfferShowsPriceAndRewardAndItsButtonsLate)
{
    store.SetInt("currentLevel", 20);
    LaunchMenus();
    menu().OpenChallengeUnlockedPopup();
    Frames(2);
    GameObject* popup = menu().settings.challengeUnlockedPopup.get();
    // At level 20 with no challenge opened, number 1 of the catalog is the one on offer.
    const Challenge& offered = Challenges::challengeList[1];
    EXPECT_EQ(popup->Find("Buttons/OpenAndPlayChallenge/Price")->GetComponent<TextField>()->text,
              std::to_string(offered.challengePrice));
    EXPECT_EQ(popup->Find("Reward")->GetComponent<TextField>()->text, std::to_string(offered.challengeReward));
    // After 212 frames the buttons are still hidden, and at 232 they are there, so their delay
    // ends between the two.
    Frames(210);
    EXPECT_FALSE(Shown(popup->Find("Buttons")));
    Frames(20);
    EXPECT_TRUE(Shown(popup->Find("Buttons/OpenAndPlayChallenge")));
    EXPECT_TRUE(Shown(popup->Find("Buttons/CloseChallengeUnlockedPopup")));
}

TEST_F(ChallengeScreensTest, TheErrorPopupOverTheOfferStandsInFrontAndLeavesItWhole)
{
    store.SetInt("currentLevel", 10);
    // Five gems do not cover the price, so the tap on the offer leads to the error popup.
    store.SetInt("totalGemCount", 5);
    LaunchMenus();
    // As after a won level: the offer comes in place of the success popup.
    menu().settings.home->SetActive(false);
    menu().OpenChallengeUnlockedPopup();
    // Long enough for the late buttons of the offer to have appeared, as one of them is tapped
    // next.
    Frames(240);
    GameObject* offer = menu().settings.challengeUnlockedPopup.get();
    TapButton(offer, "OpenAndPlayChallenge");
    Frames(12);
    ASSERT_TRUE(Shown(menu().settings.errorPopup));
    EXPECT_EQ(controller().totalGemCount, 5);

    // Every picture and text of the error popup, its backdrop included, over every one of the offer.
    auto orders = [](const GameObject& popup) {
        // Collects the drawing order of the parts that are really drawn; hidden ones would distort
        // the comparison.
        std::vector<int> found;
        for (const Renderable* part : popup.GetComponentsInChildren<Renderable>())
            if (part->isActiveAndEnabled())
                found.push_back(part->sortingOrder);
        return found;
    };
    std::vector<int> under = orders(*offer);
    std::vector<int> over = orders(*menu().settings.errorPopup);
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(over.empty());
    // The highest part of the offer has to lie strictly below the lowest of the error popup: if
    // the offer reaches 30, the error popup may start at 31 but not at 30. Overlapping ranges
    // would let a piece of the offer show through.
    EXPECT_LT(*std::max_element(under.begin(), under.end()), *std::min_element(over.begin(), over.end()));
    // Nothing of the offer answers a tap while the error popup is over it.
    for (const nlohmann::json& button : ShownButtons(*engine)) {
        std::string operation = button["operation"];
        // Names the offer's two buttons. They must be off, while any other button on show, such as
        // the one closing the error popup, must still answer.
        bool offers = operation == "OpenAndPlayChallenge" || operation == "CloseChallengeUnlockedPopup";
        EXPECT_EQ(button["enabled"], !offers) << operation;
    }

    TapButton(menu().settings.errorPopup, "CloseErrorPopup");
    Frames(12);
    EXPECT_FALSE(Shown(menu().settings.errorPopup));
    // The offer was covered, not closed: it is still up with its buttons, and they answer again
    // once the error popup is gone.
    ASSERT_TRUE(Shown(offer));
    EXPECT_TRUE(Shown(offer->Find("Buttons/OpenAndPlayChallenge")));
    for (const nlohmann::json& button : ShownButtons(*engine))
        EXPECT_TRUE(button["enabled"]) << button["operation"];
}

} // namespace
