/*
 * Drives rewarded videos through AdManager and checks the events it raises, the state it reports
 * and the lines it leaves in the analytics and attribution records. The fixture subscribes its
 * five counters first, then a test launches the game, lets frames pass while the simulated service
 * initialises and loads, calls ShowAd and runs more frames or taps. A test that needs a service
 * that fails or has no video calls Configure before launching. Counts run on from the launch, so
 * later checks compare totals, not changes.
 */
#include "services/AdManager.h"
#include "services/GameConfig.h"
#include "tests/core/GameFixture.h"

#include <algorithm>

// The game side of rewarded videos driven end to end: the simulated service
// answers over engine frames, the player taps, AdManager raises its events.
class AdManagerTest : public GameFixture {
protected:
    // The callback holds a pointer to this counter, so a Counter must stay at its address once
    // Listen was called. As members of the fixture they do.
    struct Counter {
        int count = 0;
        Subscription subscription;
        void Listen(Event& event)
        {
            subscription = event.Subscribe([this] { ++count; });
        }
    };

    // Subscribing before any launch makes the counters see events raised during startup, such as
    // the first one that makes the buttons available.
    AdManagerTest()
    {
        success.Listen(AdManager::OnAdSuccess);
        fail.Listen(AdManager::OnAdFail);
        shown.Listen(AdManager::OnAdShown);
        available.Listen(AdManager::OnMakeButtonAvailable);
        unavailable.Listen(AdManager::OnMakeButtonUnavailable);
    }

    AdManager& ads() const { return *AdManager::instance; }

    // Initialisation and the first load take 1.5 s.
    void LaunchUntilAVideoIsReady()
    {
        Launch();
        // At the 0.01 s step that Tap uses this is 1.6 s, just past the 1.5 s needed.
        Frames(160);
        ASSERT_TRUE(ads().isRewardedVideoAvailable());
        ASSERT_EQ(available.count, 1);
    }

    // Press and release each get a frame of their own, so the game sees the pointer go down and
    // then up.
    void Tap(Vec2 pixels)
    {
        Input::PointerDown(pixels);
        engine->Frame(0.01f);
        Input::PointerUp(pixels);
        engine->Frame(0.01f);
    }

    // Input takes pixels while objects have world positions, hence the conversion. Without a close
    // button the test is marked failed and a zero point is returned, so nothing is read through
    // null.
    Vec2 CloseButtonPixels() const
    {
        GameObject* close = engine->FindObject("RewardedVideoClose");
        EXPECT_NE(close, nullptr);
        return close ? camera->WorldToScreen(close->position().xy()) : Vec2{};
    }

    // Gives an empty text when no countdown exists, so a comparison fails plainly and nothing is
    // read through null.
    std::string CountdownText() const
    {
        GameObject* countdown = engine->FindObject("Countdown");
        return countdown ? countdown->GetComponent<TextField>()->text : "";
    }

    // Returns the event names in the order they were written, skipping lines of other kinds. Each
    // event is also checked on the way for level 0 and no parameters, so every test that compares
    // names covers that too.
    std::vector<std::string> AnalyticsEvents() const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& line : ReadLines("analytics.jsonl"))
            if (line["kind"] == "event") {
                EXPECT_EQ(line["level"], 0);
                EXPECT_TRUE(line["parameters"].empty());
                names.push_back(line["name"]);
            }
        return names;
    }

    Counter success, fail, shown, available, unavailable;
};

TEST_F(AdManagerTest, VideoWatchedToTheEndGrantsTheRewardAndTheNextVideoLoads)
{
    LaunchUntilAVideoIsReady();
    ads().ShowAd();
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(unavailable.count, 1);
    EXPECT_TRUE(AdMediationService::IsVideoOnScreen());
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    EXPECT_EQ(CountdownText(), "Reward in 5");

    // After 2.5 s of the 5 s video 2.5 s remain, and the countdown rounds up to 3. The next 250
    // frames reach the end.
    Frames(250);
    EXPECT_EQ(CountdownText(), "Reward in 3");
    EXPECT_EQ(success.count, 0);
    Frames(250);
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(fail.count, 0);
    EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"rw_ad_impression", "rw_ad_completed"}));

    // One line for the whole video: the attribution event goes with showing it, not with finishing
    // it.
    std::vector<nlohmann::json> attribution = ReadLines("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["event"], "rewardedVideoShown");
    EXPECT_EQ(attribution[0]["token"], GameConfig::Get().attributionTokens.at("rewardedVideoShown"));
    EXPECT_EQ(ads().lastAttributionEvent, "rewardedVideoShown");

    // Buttons stay unavailable until the service has loaded the next video.
    EXPECT_EQ(available.count, 1);
    Frames(110);
    EXPECT_EQ(available.count, 2);
    EXPECT_TRUE(ads().isRewardedVideoAvailable());
}

TEST_F(AdManagerTest, ClosingTheVideoEarlySkipsTheReward)
{
    LaunchUntilAVideoIsReady();
    ads().ShowAd();
    Frames(100);
    Tap(CloseButtonPixels());
    EXPECT_EQ(fail.count, 1);
    EXPECT_EQ(success.count, 0);
    EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"rw_ad_impression", "rw_ad_skipped"}));
    // This is longer than the whole video lasts, so a countdown still running behind the closed
    // video would show up as a late reward.
    Frames(600);
    EXPECT_EQ(success.count, 0);
}

TEST_F(AdManagerTest, TappingTheVideoItselfIsAClickNotAClose)
{
    LaunchUntilAVideoIsReady();
    ads().ShowAd();
    Frames(10);
    Tap(camera->WorldToScreen({0, 0}));
    EXPECT_TRUE(AdMediationService::IsVideoOnScreen());
    // The tap must not pause or restart the countdown: with the frames already run, 500 more take
    // the video past its 5 s.
    Frames(500);
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"rw_ad_impression", "rw_ad_tapped", "rw_ad_completed"}));
}

TEST_F(AdManagerTest, VideoThatFailsToPlayGrantsNothingAndSendsNoResultEvent)
{
    AdMediationService::Configure(AdMediationService::Fill::failPlay, 5);
    LaunchUntilAVideoIsReady();
    ads().ShowAd();
    // The failure is checked after a frame. The buttons have gone unavailable although the video
    // never counted as shown.
    Frames(1);
    EXPECT_EQ(fail.count, 1);
    EXPECT_EQ(success.count, 0);
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(unavailable.count, 1);
    EXPECT_TRUE(Log::Contains("Rewarded video failed to play: " + ads().rewardedAdUnits.front() +
                              ", the video could not be played"));
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(AdManagerTest, VideoThatFailsToLoadKeepsTheButtonsUnavailable)
{
    AdMediationService::Configure(AdMediationService::Fill::failLoad, 5);
    Launch();
    Frames(300);
    // A failed load leaves AdManager still allowed to load, unlike the unlockAll case, where this
    // stays false.
    EXPECT_TRUE(ads().canLoadAd);
    EXPECT_EQ(available.count, 0);
    EXPECT_EQ(unavailable.count, 1);
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    EXPECT_TRUE(Log::Contains("Rewarded video failed: " + ads().rewardedAdUnits.front() + ", no fill"));
}

TEST_F(AdManagerTest, WithNoFillNoVideoEverComesAndAskingAnywayFails)
{
    AdMediationService::Configure(AdMediationService::Fill::none, 5);
    Launch();
    Frames(1000);
    EXPECT_EQ(available.count, 0);
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    // Asking without a loaded video is allowed and is answered with the fail event, so a caller
    // waiting for a result gets one.
    ads().ShowAd();
    Frames(1);
    EXPECT_EQ(fail.count, 1);
    EXPECT_EQ(shown.count, 0);
}

TEST_F(AdManagerTest, AnalyticsWaitForTheFlagButGameEventsDoNot)
{
    LaunchUntilAVideoIsReady();
    // Cleared only after the video is ready, so the flag alone explains the missing analytics
    // lines. The taps below would otherwise record a tap and a skip.
    controller().readyToSendBrindleEvents = false;
    ads().ShowAd();
    Frames(10);
    Tap(camera->WorldToScreen({0, 0}));
    Tap(CloseButtonPixels());
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(fail.count, 1);
    EXPECT_TRUE(AnalyticsEvents().empty());
    // Attribution goes out whatever the flag says.
    EXPECT_EQ(ReadLines("attribution.jsonl").size(), 1u);
}

TEST_F(AdManagerTest, UnlockAllGrantsAtOnceAndShowsNothing)
{
    Launch();
    controller().unlockAll = true;
    // The flag is set after the launch, and one frame is enough for AdManager to notice it and
    // offer the button.
    Frames(1);
    EXPECT_EQ(available.count, 1);
    EXPECT_TRUE(ads().isRewardedVideoAvailable());
    ads().ShowAd();
    // No frame runs between the call and this check: the reward is granted inside ShowAd.
    EXPECT_EQ(success.count, 1);
    EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
    // Longer than initialisation and the first load take, so a request for a video would have
    // happened by now.
    Frames(200);
    // The initialised service is not asked for a video.
    EXPECT_FALSE(ads().canLoadAd);
    EXPECT_EQ(shown.count, 0);
}

TEST_F(AdManagerTest, AdsChoiceOfTheCommandLineParses)
{
    const std::pair<const char*, AdMediationService::Fill> cases[] = {
        {"ready", AdMediationService::Fill::ready},
        {"none", AdMediationService::Fill::none},
        {"fail-load", AdMediationService::Fill::failLoad},
        {"fail-play", AdMediationService::Fill::failPlay},
    };
    for (const auto& [text, expected] : cases) {
        AdMediationService::Fill parsed = AdMediationService::Fill::none;
        EXPECT_TRUE(AdMediationService::ParseFill(text, parsed)) << text;
        EXPECT_EQ(parsed, expected) << text;
    }
    AdMediationService::Fill parsed = AdMediationService::Fill::ready;
    // "fail" is the beginning of two valid choices, so this shows that a partial word is refused.
    // A refused text leaves the caller's value as it was.
    EXPECT_FALSE(AdMediationService::ParseFill("fail", parsed));
    EXPECT_EQ(parsed, AdMediationService::Fill::ready);
}
