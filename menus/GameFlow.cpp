// MenuController's commands that pass from one level to the next: each sets
// the mode and whether the level starts at once, then loads the scene afresh.

#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuScene.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "services/AttributionService.h"

#include <charconv>

using namespace MenuAnalytics;
using namespace MenuScene;

// Callers set gameMode and startGame on Game() before this, because Start in the new scene reads
// startGame: when it is false the home screen is shown, when it is true it is not.
void MenuController::LoadMainScene() { gameObject().engine().LoadScene("MainScene"); }

void MenuController::GoToHomeScreen()
{
    Game().startGame = false;
    Game().gameMode = GameMode::regular;
    LoadMainScene();
}

void MenuController::Replay()
{
    // A level can end with no board in the scene, so the instance is tested before its state is
    // read.
    if (BoardController::instance && BoardController::instance->state().bossLevel)
        Track("boss_level_replay_tapped", Game().currentLevel);
    Fade();
    // The mode is kept. A regular level comes back by way of the home screen, while endless,
    // diamond and challenge runs begin at once.
    Game().startGame = Game().gameMode != GameMode::regular;
    LoadMainScene();
}

void MenuController::ContinuePlay()
{
    Game().startGame = Game().gameMode != GameMode::regular;
    DisableSettingsButton();
    LoadMainScene();
}

void MenuController::RestartGame()
{
    // Unlike Replay, this skips the home screen for a regular level too; LevelLostUnscored relies
    // on that.
    Game().startGame = true;
    DisableSettingsButton();
    LoadMainScene();
}

void MenuController::PlayEndlessMode()
{
    AttributionService::TrackEvent("endlessModeTapped");
    Game().isSaved = false;
    Game().startGame = true;
    Game().gameMode = GameMode::endless;
    LoadMainScene();
}

void MenuController::PlayDiamondLevel()
{
    Track("diamond_level_tapped", Game().currentLevel);
    Game().gameMode = GameMode::diamond;
    Game().startGame = true;
    LoadMainScene();
}

void MenuController::PlayChallengeLevel()
{
    AttributionService::TrackEvent("challengeLevelTapped");
    Game().gameMode = GameMode::challenge;
    Game().startGame = true;
    LoadMainScene();
}

void MenuController::ReplayChallengeLevel()
{
    Track("playagain_challenge_tapped", Game().currentLevel, CurrentChallengeParameters());
    // currentChallengeNumber is left as it was, so the same challenge is played again, and nothing
    // is charged because PayAndPlayChallenge is not involved.
    PlayChallengeLevel();
}

void MenuController::GiveChallengeUp()
{
    Track("giveup_challenge_tapped", Game().currentLevel, CurrentChallengeParameters());
    GoToHomeScreen();
}

void MenuController::Play()
{
    // Copied before anything below can change it: GoToHomeScreen sets the mode back to regular.
    GameMode mode = Game().gameMode;
    bool doubleGemsTapped = videos.doubleGemsTapped;
    // A finished challenge leads home, not into another run. A diamond level passes both this test
    // and the tracking below without an event.
    if (mode == GameMode::challenge) {
        if (!doubleGemsTapped)
            Track("daily_challenge_claimx5_skipped", 0);
        GoToHomeScreen();
        return;
    }
    if (!doubleGemsTapped) {
        if (mode == GameMode::regular)
            Track("level_completed_claimx5_skipped", 0);
        else if (mode == GameMode::endless)
            Track("endless_claimx5_skipped", 0);
    }
    // When the popup is due the command ends here with no scene loaded, so isSaved and startGame
    // keep their values.
    if (mode == GameMode::regular && Challenges::OpenChallengeUnlockedPopup()) {
        OpenChallengeUnlockedPopup();
        return;
    }
    Game().isSaved = false;
    Game().startGame = mode != GameMode::regular;
    DisableSettingsButton();
    LoadMainScene();
}

// Levels 10 to 19 give challenge 0 and level 20 gives 1. Below level 10 the result is -1, which
// PayAndPlayChallenge turns away with a warning.
void MenuController::OpenAndPlayChallenge()
{
    // The popup offers the challenge that the level just reached unlocks.
    PayAndPlayChallenge(Game().currentLevel / 10 - 1);
}

void MenuController::PayAndPlayChallenge(int challengeNo)
{
    // Checked before the number is stored or used as an index into challengeList; a refused number
    // changes nothing.
    if (challengeNo < 0 || challengeNo >= Challenges::noOfChallenges) {
        Log::Warning("MenuController: no challenge " + std::to_string(challengeNo) + " to open (level " +
                     std::to_string(Game().currentLevel) + ")");
        return;
    }
    // PlayChallengeLevel takes no argument, so the choice travels through this field. It is set
    // even if the gems then prove too few.
    Game().currentChallengeNumber = challengeNo;
    int price = Challenges::challengeList[challengeNo].challengePrice;
    // Exactly the price is enough.
    if (Game().totalGemCount < price) {
        OpenErrorPopup();
        return;
    }
    {
        // The gems paid and the challenge opened reach the store as one.
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        Game().UpdateGemCount(-price);
        Challenges::UpdateChallengeOpenState(challengeNo);
    }
    // Tracked after the payment, since TrackGems reports the balance as it stands after the
    // change.
    Track("challenge_unlocked", Game().currentLevel, ChallengeParameters(challengeNo));
    // The amount is what was spent; the source names the direction.
    TrackGems(Game().currentLevel, price, "challenge_unlocked");
    PlayChallengeLevel();
}

void MenuController::ChangeLevelNo(const std::string& levelNo)
{
    int level = 0;
    const char* end = levelNo.data() + levelNo.size();
    // The whole text must be a number: "12a" stops short of the end, an empty text or a leading
    // space is an error, and so is a value too large for int. "-3" parses but fails the test for
    // 1.
    auto [stop, error] = std::from_chars(levelNo.data(), end, level);
    // Levels count from 1; the board indexes its tables with the number.
    if (error != std::errc() || stop != end || level < 1) {
        Log::Warning("MenuController: \"" + levelNo + "\" is no level number");
        return;
    }
    Game().currentLevel = level;
    LoadMainScene();
}
