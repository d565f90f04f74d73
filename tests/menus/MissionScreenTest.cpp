// The daily missions screen: its rows, the payment of a reached mission and
// the countdown to the next day's missions.

#include "board/BoardController.h"
#include "tests/board/BoardPeer.h"
#include "core/StoredKeys.h"
#include "menus/GemFlight.h"
#include "menus/MissionDisplayManager.h"
#include "menus/MissionManager.h"
#include "progression/DailyMissions.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"
#include "tests/menus/MenuFixture.h"

#include <string>

namespace {

// Drives the daily missions screen through real scene loads, taps and counted frames, and compares
// what its rows show with what the controller, the key-value store and the analytics hold. Several
// tests first put progress into the static DailyMissions state and save it, then call Launch,
// which rebuilds the engine before it sets the day's missions. Opening the screen is what pays a
// reached mission: the balance changes at that moment, while the gem counter on screen follows as
// the gems land. The tests therefore read balance and counter separately, before and after
// flightFrames.
class MissionScreenTest : public MenuFixture {
protected:
    // The missions, their progress and the clock are static and outlive the fixture, so they are
    // put back here for the next test.
    ~MissionScreenTest() override
    {
        // The scene goes first, while the state its objects read is still in place; left to the
        // base class, the engine would be destroyed only after the lines below.
        engine.reset();
        DailyMissions::todaysMissions = {};
        DailyMissions::ResetMissionProgress();
        // The countdown test pins the clock with StartAt, which would otherwise carry over into
        // later tests.
        Clock::UseSystemClock();
    }

    // A launch of the game on the stored state, with today's missions.
    void Launch(const std::array<DailyMission, 3>& missions)
    {
        // The missions are assigned after the launch, so nothing the scene load does to them can
        // replace the ones a test asks for.
        LaunchMenus();
        DailyMissions::todaysMissions = missions;
    }

    // The screen from the home screen, its rows started.
    void OpenMissions()
    {
        // Two frames let the new rows start and fill in their texts. Reached missions are paid
        // within them, so a test that wants the state before the payment must read it before this
        // call.
        menu().OpenMissionsPopup();
        Frames(2);
    }

    // Looks the row up on every call, because a scene load builds new rows; a reference from
    // before a load must not be used after it. Slots run from 0 to 2.
    MissionDisplayManager& Row(int slot) const
    {
        return *menu()
                    .settings.missionsPopup->Find("Missions/Mission" + std::to_string(slot))
                    ->GetComponent<MissionDisplayManager>();
    }

    // False for an empty reference as well as for an object that is hidden itself or through one
    // of its parents.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

    // The 1 s before the gems take off, and their flight.
    static constexpr int flightFrames = 100 + 300;
};

TEST_F(MissionScreenTest, TheHomeButtonOpensTheMissionsWithABackButton)
{
    Launch({DailyMission(MissionType::boss, 2, 25), DailyMission(MissionType::gem, 50, 25),
            DailyMission(MissionType::score, 25, 25)});
    menu().EnableHomeButtons();
    // TapButton's own frames cover the press animation; the 12 after it get past the 0.1 s until
    // the button's call is due.
    TapButton(menu().settings.home, "OpenMissionsPopup");
    Frames(12);
    ASSERT_TRUE(Shown(menu().settings.missionsPopup));
    EXPECT_TRUE(Shown(menu().settings.missionPopupBackButton));
    EXPECT_FALSE(Shown(menu().settings.missionPopupContinueButton));
    EXPECT_FALSE(Shown(menu().settings.home->Find("OpenMissionsPopup")));
    EXPECT_FALSE(Shown(menu().settings.settingsMenuButton));
    // Holds just the events since this launch, so the last one comes from the tap and not from an
    // earlier run.
    std::vector<Sent> sent = Events();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "daily_missions_tapped");
    EXPECT_EQ(sent.back().level, 0);
    // One row for each of the day's missions, top to bottom in their order.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Row(slot).missionType, DailyMissions::todaysMissions[slot].missionType) << slot;
    // World y grows upwards, so slot 0 is the top row.
    EXPECT_GT(Row(0).gameObject().position().y, Row(1).gameObject().position().y);
    EXPECT_GT(Row(1).gameObject().position().y, Row(2).gameObject().position().y);
}

TEST_F(MissionScreenTest, FromHomeItShowsTheDaysMissionsAndAfterALevelAMissionComplete)
{
    struct Case {
        const char* name;
        bool afterALevel;
        const char* title;
    };
    for (const Case& c :
         {Case{"from home", false, "Daily Missions"}, Case{"after a level", true, "Mission Complete!"}}) {
        SCOPED_TRACE(c.name);
        Launch({DailyMission(MissionType::boss, 2, 25), DailyMission(MissionType::gem, 50, 25),
                DailyMission(MissionType::score, 25, 25)});
        if (c.afterALevel)
            menu().OpenMissionCompletedPopup();
        else
            menu().OpenMissionsPopup();
        Frames(2);
        // Collects the titles that can be seen, not the first one found: comparing the whole list
        // fails when both titles show at once as well as when none does.
        std::vector<std::string> titles;
        for (const TextField* text :
             menu().settings.missionsPopup->Find("TopBar")->GetComponentsInChildren<TextField>())
            if (text->isActiveAndEnabled())
                titles.push_back(text->text);
        EXPECT_EQ(titles, std::vector<std::string>{c.title});
        EXPECT_EQ(Shown(menu().settings.missionPopupContinueButton), c.afterALevel);
        EXPECT_EQ(Shown(menu().settings.missionPopupBackButton), !c.afterALevel);
    }
}

TEST_F(MissionScreenTest, ARowShowsItsMissionAndPaysItOnceWhenReached)
{
    struct Case {
        const char* name;
        MissionType type;
        int target;
        int reward;
        int counter;
        bool completedBefore;
        float bar;
        const char* progress;
        bool paid;
        bool check;
    };
    using enum MissionType;
    // A counter past its target is shown cut to it: 12 of 10 gives "10 / 10" and a full bar, where
    // 4 of 10 gives 0.4. The last two cases differ only in the completed flag, which alone decides
    // between a payment of 40 and none.
    const Case cases[] = {
        {"under way", powerup, 10, 50, 4, false, 0.4f, "4 / 10", false, false},
        {"not begun", boss, 2, 25, 0, false, 0, "0 / 2", false, false},
        {"reached, not paid", regular, 10, 40, 12, false, 1, "10 / 10", true, true},
        {"paid already", regular, 10, 40, 12, true, 1, "10 / 10", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("totalGemCount", 100);
        DailyMissions::ResetMissionProgress();
        *DailyMissions::ProgressOf(c.type) = c.counter;
        *DailyMissions::CompletedFlagOf(c.type) = c.completedBefore;
        // Progress must be stored before the launch, as the row is meant to show what a restart
        // finds.
        DailyMissions::SaveMissionProgress();
        // The filler missions must stay unreached. A reward counts towards the gem mission, so its
        // target of 150 lies well above the largest reward here, 50.
        Launch({DailyMission(c.type, c.target, c.reward), DailyMission(gem, 150, 25), DailyMission(score, 50, 25)});
        OpenMissions();
        MissionDisplayManager& row = Row(0);
        EXPECT_NEAR(row.missionProgressBar->localScale.x, c.bar, 1e-5f);
        EXPECT_EQ(row.missionProgressText->text, c.progress);
        EXPECT_EQ(row.missionRewardText->text, std::to_string(c.reward));
        // The balance is already complete two frames after opening: 100 + 40 = 140 in the paid
        // case, 100 in the others.
        EXPECT_EQ(controller().totalGemCount, 100 + (c.paid ? c.reward : 0));
        EXPECT_EQ(store.GetInt(std::string(StoredKeys::missionCompleted[static_cast<int>(c.type)])),
                  c.paid || c.completedBefore ? 1 : 0);
        // Paid: the check comes once the gems have landed, and the counter counts up to the balance.
        EXPECT_EQ(Shown(row.missionCompletedCheck), c.check && !c.paid);
        // The label still shows the old 100 in every case, even where the balance is 140; it
        // catches up during the frames below.
        EXPECT_EQ(menu().settings.totalGemCountText->text, std::to_string(100));
        Frames(flightFrames);
        EXPECT_EQ(Shown(row.missionCompletedCheck), c.check);
        // Check and reward take each other's place, so exactly one of them is visible once the
        // flight is over.
        EXPECT_EQ(Shown(row.reward), !c.check);
        EXPECT_EQ(menu().settings.totalGemCountText->text, std::to_string(controller().totalGemCount));
        std::vector<std::string> names = EventNames();
        // Counted over this launch only, so the mission paid before must not report itself again.
        EXPECT_EQ(std::count(names.begin(), names.end(), "daily_missions_completed"), c.paid ? 1 : 0);
    }
}

// Missions reached together are paid in one opening; their gems fly one row
// after the other, from the top, and the counter only ever counts up, one
// reward at a time, to the stored balance.
TEST_F(MissionScreenTest, MissionsPaidInOneOpeningFlyInOneAfterTheOther)
{
    struct Case {
        const char* name;
        // By slot: reached and not yet paid.
        std::array<bool, 3> reached;
    };
    const Case cases[] = {{"the first and the last", {true, false, true}},
                          {"all three", {true, true, true}},
                          {"the last alone", {false, false, true}}};
    // Three different rewards, so each case ends on a balance of its own: 155 for the first and
    // the last, 200 for all three, 125 for the last alone.
    const std::array<int, 3> rewards{30, 45, 25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("totalGemCount", 100);
        DailyMissions::ResetMissionProgress();
        *DailyMissions::ProgressOf(MissionType::boss) = c.reached[0] ? 2 : 1;
        *DailyMissions::ProgressOf(MissionType::score) = c.reached[1] ? 50 : 10;
        *DailyMissions::ProgressOf(MissionType::powerup) = c.reached[2] ? 10 : 3;
        // None of the three is a gem mission, so the rewards paid here cannot bring another row to
        // its target.
        DailyMissions::SaveMissionProgress();
        Launch({DailyMission(MissionType::boss, 2, rewards[0]), DailyMission(MissionType::score, 50, rewards[1]),
                DailyMission(MissionType::powerup, 10, rewards[2])});
        OpenMissions();
        int paid = 0;
        for (int slot = 0; slot < 3; ++slot)
            paid += c.reached[slot] ? rewards[slot] : 0;
        // All rewards are in the balance at once, though the gems have yet to fly; the counter
        // must still stand at 100.
        ASSERT_EQ(controller().totalGemCount, 100 + paid);
        EXPECT_EQ(menu().gemCounterShown(), 100);

        // Each frame: one row's gems in the air at most, the rows taking off
        // in turn from the top, the counter never going back.
        std::vector<int> takeOffOrder;
        int shown = menu().gemCounterShown();
        // Three full flights' worth of frames, enough for three rows that wait for one another.
        for (int frame = 0; frame < 3 * flightFrames; ++frame) {
            Frames(1);
            int flying = 0;
            for (int slot = 0; slot < 3; ++slot)
                if (Row(slot).gemFlight->isMoving()) {
                    ++flying;
                    // A flight lasts many frames, so a slot is noted only when it differs from the
                    // last one noted. Rows 0 and 2 give {0, 2}; a row that took off again after
                    // another would add a further entry and fail the comparison below.
                    if (takeOffOrder.empty() || takeOffOrder.back() != slot)
                        takeOffOrder.push_back(slot);
                }
            EXPECT_LE(flying, 1) << "frame " << frame;
            EXPECT_GE(menu().gemCounterShown(), shown) << "frame " << frame;
            shown = menu().gemCounterShown();
        }
        std::vector<int> reachedSlots;
        for (int slot = 0; slot < 3; ++slot)
            if (c.reached[slot]) {
                reachedSlots.push_back(slot);
                EXPECT_TRUE(Shown(Row(slot).missionCompletedCheck)) << slot;
            }
        // Also proves that unreached rows never flew, as their slots would appear in the order.
        EXPECT_EQ(takeOffOrder, reachedSlots);
        EXPECT_EQ(menu().gemCounterShown(), 100 + paid);
        EXPECT_EQ(menu().settings.totalGemCountText->text, std::to_string(100 + paid));
        EXPECT_EQ(store.GetInt("totalGemCount"), 100 + paid);
    }
}

// A level won that completes a mission: the mission's gems fly in first and
// the counter stops short of the level's gems, which the success popup flies
// in after; the number never runs ahead of the balance and comes back.
TEST_F(MissionScreenTest, AfterAWonLevelTheMissionsGemsLandBeforeTheLevels)
{
    store.SetInt("totalGemCount", 30);
    LaunchGame(7);
    // With this set, the scene loaded next is meant to go to the level and not stay on the home
    // screen.
    controller().startGame = true;
    engine->LoadScene("MainScene");
    Frames(2);
    // One short of the target of 5, so that the level won below is what completes the mission. Set
    // after the scene load, straight in memory.
    DailyMissions::todaysMissions = {DailyMission(MissionType::regular, 5, 40), DailyMission(), DailyMission()};
    DailyMissions::ResetMissionProgress();
    *DailyMissions::ProgressOf(MissionType::regular) = 4;
    BoardPeer::Level(*BoardController::instance).gameInProgress = true;
    BoardController::instance->SkipLevel();
    // Stops at the first frame that shows the screen, so the counter is read before any gems land;
    // the limit of 400 keeps a screen that never comes from hanging the test.
    for (int frame = 0; frame < 400 && !Shown(menu().settings.missionsPopup); ++frame)
        Frames(1);
    ASSERT_TRUE(Shown(menu().settings.missionsPopup));
    Frames(2);
    int levelGems = BoardController::instance->state().currentGemCount;
    ASSERT_GT(levelGems, 0);
    // Both amounts are in the balance by now: the 30 from the start, the level's gems and the
    // mission's 40.
    ASSERT_EQ(controller().totalGemCount, 30 + levelGems + 40);

    int shown = menu().gemCounterShown();
    // Captures `shown` by reference, so the second call carries on from where the first one ended
    // and a step back between the two phases is caught as well.
    auto countsUp = [&](int frames, int ceiling) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            EXPECT_GE(menu().gemCounterShown(), shown) << "frame " << frame;
            EXPECT_LE(menu().gemCounterShown(), ceiling) << "frame " << frame;
            shown = menu().gemCounterShown();
        }
    };
    EXPECT_EQ(shown, 30);
    // The ceiling is 30 + 40 = 70, without the level's gems: a counter heading straight for the
    // balance would pass it.
    countsUp(flightFrames, 70);
    EXPECT_EQ(shown, 70);
    TapButton(menu().settings.missionsPopup, "CloseMissionCompletedPopup");
    // Now the full balance is the ceiling. These frames take in the closing of the missions, the
    // success popup and the flight of the level's gems.
    countsUp(600, controller().totalGemCount);
    ASSERT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(shown, controller().totalGemCount);
}

// In Arabic and Persian a row reads from the right: the picture on the
// right, the texts aligned to their right, the reward on the left, and the
// bar filling from its right end.
TEST_F(MissionScreenTest, ARowReadsFromTheRightInArabicAndPersian)
{
    for (const ReadingDirection& c : readingDirections) {
        SCOPED_TRACE(LocalizationManager::CodeOf(c.language));
        DailyMissions::ResetMissionProgress();
        *DailyMissions::ProgressOf(MissionType::powerup) = 4;
        DailyMissions::SaveMissionProgress();
        Launch({DailyMission(MissionType::powerup, 10, 50), DailyMission(MissionType::gem, 150, 25),
                DailyMission(MissionType::score, 50, 25)});
        // Changed after the launch but before the screen opens, so the rows start in this
        // language.
        LocalizationManager::ChangeActiveLanguage(c.language);
        OpenMissions();
        const MissionDisplayManager& row = Row(0);
        float picture = row.missionImages[static_cast<int>(MissionType::powerup)]->position().x;
        float task = row.missionText->gameObject().position().x;
        float reward = row.reward->position().x;
        // From the left the order is picture, task, reward with x rising; from the right both
        // comparisons turn round.
        EXPECT_EQ(picture > task, c.fromTheRight);
        EXPECT_EQ(task > reward, c.fromTheRight);
        // The check replaces the reward when a mission is paid, so it has to move to the other
        // side with it.
        EXPECT_NEAR(row.missionCompletedCheck->position().x, reward, 1e-5f);
        TextAlign start = c.fromTheRight ? TextAlign::Right : TextAlign::Left;
        EXPECT_EQ(row.missionText->gameObject().GetComponent<TextField>()->align, start);
        EXPECT_EQ(row.missionProgressText->align, start);
        // The "n / target" after the bar, whichever way the row reads.
        const GameObject& bar = *row.missionProgressBar->parent();
        EXPECT_EQ(row.missionProgressText->gameObject().position().x > bar.position().x, !c.fromTheRight);
        // Four tenths filled: the fill covers the bar from the end the row begins at.
        float width = bar.GetComponent<SpriteRenderer>()->size.x;
        const GameObject& fill = *row.missionProgressBar->Find("Picture");
        // Distance from the bar's middle to the middle of the fill. For a bar 10 wide the fill is
        // 4 wide and its middle lies 5 - 2 = 3 off centre, so it spans 1 to 5 and touches the end
        // of the bar.
        float fromTheMiddle = width / 2 - 0.4f * width / 2;
        EXPECT_NEAR(fill.position().x, bar.position().x + (c.fromTheRight ? fromTheMiddle : -fromTheMiddle), 1e-4f);
    }
}

TEST_F(MissionScreenTest, TheMissionIsStoredCompletedBeforeItsGemsAreAdded)
{
    Launch({DailyMission(MissionType::score, 25, 35), DailyMission(), DailyMission()});
    *DailyMissions::ProgressOf(MissionType::score) = 30;
    // Stays -1 if the gem count never changes, which tells a missing payment from a flag stored
    // too late (0).
    int flagWhenPaid = -1;
    // Reads the store inside the notification, the moment the gems are added. Were the order the
    // other way round, stopping in between would leave a mission paid but still open to payment.
    Subscription paid = GameController::OnGemCountChanged.Subscribe(
        [&](int, int) { flagWhenPaid = store.GetInt("scoreMissionCompleted"); });
    OpenMissions();
    EXPECT_EQ(flagWhenPaid, 1);
    EXPECT_TRUE(*DailyMissions::CompletedFlagOf(MissionType::score));
    // The reward counts towards the gem mission too.
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::gem), 35);
}

TEST_F(MissionScreenTest, AReachedMissionIsPaidOnceAcrossOpeningsAndRestarts)
{
    store.SetInt("totalGemCount", 10);
    // The reward feeds this same gem mission, taking its counter from 60 to 90 against a target of
    // 50, so only the completed flag keeps it from paying again.
    const std::array<DailyMission, 3> missions{DailyMission(MissionType::gem, 50, 30), DailyMission(), DailyMission()};
    *DailyMissions::ProgressOf(MissionType::gem) = 60;
    DailyMissions::SaveMissionProgress();
    struct Step {
        const char* name;
        bool restart;
    };
    // A restart builds a new engine on the stored state; "opened again" merely reloads the scene
    // and keeps the static progress in memory. The balance must stay at 10 + 30 = 40 through both.
    const Step steps[] = {{"first opening", true}, {"opened again", false}, {"after a restart", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.restart)
            Launch(missions);
        else
            menu().LoadMainScene(), Frames(2);
        OpenMissions();
        EXPECT_EQ(controller().totalGemCount, 40);
        EXPECT_EQ(store.GetInt("totalGemCount"), 40);
        Frames(flightFrames);
        EXPECT_TRUE(Shown(Row(0).missionCompletedCheck));
        // Back to the home screen, from where the next step opens the missions.
        TapButton(menu().settings.missionsPopup, "CloseMissionsPopup");
        Frames(12);
    }
}

TEST_F(MissionScreenTest, ClosingDuringTheFlightHidesTheGemsAndKeepsThePayment)
{
    struct Case {
        const char* name;
        const char* close;
    };
    const Case cases[] = {{"back to the home screen", "CloseMissionsPopup"},
                          {"on after a level", "CloseMissionCompletedPopup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("totalGemCount", 0);
        DailyMissions::ResetMissionProgress();
        *DailyMissions::ProgressOf(MissionType::regular) = 7;
        DailyMissions::SaveMissionProgress();
        Launch({DailyMission(MissionType::regular, 7, 45), DailyMission(), DailyMission()});
        // The way of opening decides which of the two buttons is shown, so it has to match the one
        // tapped below.
        if (std::string(c.close) == "CloseMissionsPopup")
            OpenMissions();
        else
            menu().OpenMissionCompletedPopup(), Frames(2);
        // The gems are in the air.
        Frames(130);
        // 130 frames are the 1 s wait and about 0.3 s of flight, well short of landing.
        GemFlight& flight = *Row(0).gemFlight;
        ASSERT_TRUE(flight.isMoving());
        GameObject* gems = flight.gemPlaceHolder.get();
        TapButton(menu().settings.missionsPopup, c.close);
        Frames(12);
        // The popup itself may be gone after closing, hence the check of the reference before its
        // use.
        EXPECT_FALSE(menu().settings.missionsPopup && menu().settings.missionsPopup->activeInHierarchy());
        EXPECT_EQ(controller().totalGemCount, 45);
        // The `regular` mission's flag is stored under the name "levelMissionCompleted".
        EXPECT_EQ(store.GetInt("levelMissionCompleted"), 1);
        // Closing early must not leave the counter part of the way: it shows the whole 45 although
        // the gems never landed.
        EXPECT_EQ(menu().settings.totalGemCountText->text, "45");
        // `flight` and `gems` are a bare reference and pointer that do not keep the row alive, so
        // they are read only for the close that goes on after a level.
        if (std::string(c.close) == "CloseMissionCompletedPopup") {
            EXPECT_FALSE(flight.isMoving());
            EXPECT_FALSE(gems->activeInHierarchy());
        }
    }
}

TEST_F(MissionScreenTest, TheCountdownShowsTheTimeLeftUntilMidnight)
{
    struct Case {
        std::int64_t secondsLeft;
        const char* shows;
    };
    // 3661 s is one hour, one minute and one second, so each field is tried at once. A deadline
    // already past, as with -30, shows zeros and no negative time.
    const Case cases[] = {{0, "00:00:00"}, {9, "00:00:09"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {-30, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionManager::CountdownText(c.secondsLeft), c.shows) << c.secondsLeft;

    // Two seconds before 23:00, so midnight is 1 h 0 min 2 s away and the countdown soon has to
    // borrow from both minutes and hours.
    Clock::StartAt({.year = 2026, .month = 3, .day = 14, .hour = 22, .minute = 59, .second = 58});
    Launch({});
    // Set after the launch and before the screen opens, so that the countdown runs to this
    // midnight.
    DailyMissions::missionDeadline = {.year = 2026, .month = 3, .day = 15};
    OpenMissions();
    TextField* countdown = menu().settings.missionsPopup->GetComponent<MissionManager>()->deadlineCountDownText.get();
    EXPECT_EQ(countdown->text, "01:00:02");
    // Three seconds at 0.01 s a frame: 01:00:02 goes down to 00:59:59.
    Frames(300);
    EXPECT_EQ(countdown->text, "00:59:59");
}

} // namespace
