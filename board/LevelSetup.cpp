/*
 * Builds a level on the board: its kind, target, clock, flippers, balls, scoreboard, background,
 * keys and first basket. SetupBoard runs it all and settles the kind of level before the mode's
 * own setup step, because later choices read bossLevel, challengeType and shootout. Results go
 * into the shared BoardState and onto the scene objects in BoardSettings. Random draws are taken
 * from shared streams, so the order of calls decides what a seeded level looks like.
 */
#include "board/LevelSetup.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "board/BoardShows.h"
#include "board/BonusController.h"
#include "board/CounterManager.h"
#include "board/EquippedPicture.h"
#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/LocalizationManager.h"
#include "services/RemoteConfig.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <algorithm>
#include <array>
#include <string_view>

using namespace BoardShows;

namespace {

GameController& Game() { return *GameController::instance; }

std::string ObjectName(const Ref<GameObject>& object) { return object ? object->name : std::string(); }

// Level n uses entry n - 1. The alternative table asks for no more than this one: level 3 needs 2
// baskets there instead of 3.
constexpr std::array<int, 10> firstTenLevelTargets{1, 2, 3, 3, 3, 3, 4, 4, 3, 4};
constexpr std::array<int, 10> alternativeFirstTenLevelTargets{1, 1, 2, 2, 2, 2, 3, 2, 3, 3};
constexpr float distanceBetweenCounters = 0.4f;
// Indexed by LevelType, so the two have to stay in the same order.
constexpr std::array<std::string_view, 7> levelTypes{
    "normal_level", "boss_level", "endless", "challenge_timed", "challenge_shootout", "challenge_star", "diamond"};
// The first basket comes in after a challenge's task has shown.
constexpr float basketAfterTaskDelay = 2.6f;

} // namespace

void LevelSetup::SetupBoard()
{
    GameController& gc = Game();
    const BoardSettings& scene = board.settings;
    Engine& engine = board.gameObject().engine();

    level.startGame = true;
    if (gc.startGame) {
        SetShown(scene.startText, false);
        SetShown(scene.shootText, true);
        DisableSettingsButton();
    }
    DailyMissions::UpdateMissionInfo();

    // Boss levels are 10, 15, 20 and so on; level 5 fails the first test.
    if (gc.gameMode == GameMode::regular && gc.currentLevel >= 6 && gc.currentLevel % 5 == 0) {
        level.bossLevel = true;
        // Seeded with the day before the boss is drawn, so another try on the same day starts from
        // the same draw.
        RandomStreams::bosses.InitState(Clock::Now().day);
        GetBossLevelInfo();
    } else if (gc.gameMode == GameMode::challenge) {
        RandomStreams::levels.InitState(gc.currentLevel);
        GetChallengeInfo();
        level.shootout = level.challengeType == ChallengeType::shootout;
    }
    // Needs bossLevel and challengeType, both settled just above; the check that follows reads
    // shootout too.
    SetLevelType();
    RequireSceneValues();
    SetShown(scene.rightPlatform, true);
    level.flipper = Make(engine, scene.flipperTemplate, "Flipper", scene.flipperTransform);

    level.balls.clear();
    if (level.shootout) {
        level.shootoutBallCount = static_cast<int>(level.challengeDuration);
        board.GenerateShootoutBall();
    } else {
        board.AddBall(scene.ballStartTransform);
    }
    if (gc.deviceType != DeviceClass::tallPhone && scene.uiTransform)
        scene.uiTransform->SetPosition(BoardController::UIPosition);

    switch (gc.gameMode) {
    case GameMode::regular: SetupRegular(); break;
    case GameMode::endless: SetupEndless(); break;
    case GameMode::challenge: SetupChallenge(); break;
    case GameMode::diamond: SetupDiamond(); break;
    }

    // Comes after the mode's setup, since it takes back the startGame flag and the texts set
    // earlier until the task has been shown.
    if (gc.gameMode == GameMode::challenge || gc.gameMode == GameMode::diamond) {
        PlayTaskPopup();
        level.startGame = false;
        SetShown(scene.startText, false);
        SetShown(scene.shootText, false);
        // Captures the flag by reference, not this, so the call depends on the board's state still
        // existing, not on this object.
        board.Invoke([&start = level.startGame] { start = true; }, BoardController::taskDelay);
    }
}

// Demands just what this kind of level will use, so a scene without, say, a shootout threshold can
// still serve the other modes. It runs before the first object is made from a template, so a
// missing one is named here first.
void LevelSetup::RequireSceneValues() const
{
    const BoardSettings& scene = board.settings;
    const GameController& gc = Game();
    constexpr const char* name = "BoardController";
    RequireSceneValue(static_cast<bool>(scene.ballTemplate), name, "ballTemplate");
    RequireSceneValue(static_cast<bool>(scene.flipperTemplate), name, "flipperTemplate");
    RequireSceneValue(static_cast<bool>(scene.flipperTransform), name, "flipperTransform");
    if (level.shootout) {
        RequireSceneValue(static_cast<bool>(scene.bossLevel_ballStartTransform), name, "bossLevel_ballStartTransform");
        RequireSceneValue(scene.shootoutTreshold.has_value(), name, "shootoutTreshold");
    } else {
        RequireSceneValue(static_cast<bool>(scene.ballStartTransform), name, "ballStartTransform");
    }
    // Star challenges and diamond levels show a collected-object counter, and endless a plain
    // score, so they need no counter template.
    bool counted = gc.gameMode == GameMode::regular ||
                   (gc.gameMode == GameMode::challenge && level.challengeType != ChallengeType::star);
    if (counted)
        RequireSceneValue(static_cast<bool>(scene.counterTemplate), name, "counterTemplate");
    if (gc.gameMode == GameMode::regular && !level.bossLevel && gc.currentLevel >= BoardController::bonusStartLevel)
        RequireSceneValue(static_cast<bool>(scene.bonusTemplate), name, "bonusTemplate");
}

void LevelSetup::SetupRegular()
{
    GameController& gc = Game();
    const BoardSettings& scene = board.settings;
    SetShown(scene.levelScoreBoard, true);
    if (level.bossLevel) {
        SetShown(scene.challengeScoreBoard, true);
        SetShown(scene.endlessScoreBoard, false);
        if (scene.levelNo)
            scene.levelNo->gameObject().SetActive(false);
        SetShown(scene.bossLevelText, true);
    } else {
        SetShown(scene.challengeScoreBoard, false);
        SetShown(scene.endlessScoreBoard, false);
        if (scene.levelNo)
            scene.levelNo->UpdateTextField({std::to_string(gc.currentLevel)});
    }
    GetTargetScore();
    // Makes one counter per point, so the target has to be known by now.
    BuildCounters(scene.levelScoreBoard, level.bossLevel ? -0.2f : 0);
    SetKeys();
    if (gc.currentLevel > 1) {
        // Seeding by level number lets a replay start from the same draws. The background takes
        // its draw before the basket side does; swapping the two calls would change what a given
        // level shows.
        RandomStreams::levels.InitState(gc.currentLevel);
        SetBackGround();
    }
    if (gc.startGame)
        SetBaskets();
    if (!level.bossLevel && gc.currentLevel >= BoardController::bonusStartLevel) {
        // Made in advance and kept inactive; if Make returns null, the level goes on with no bonus
        // controller.
        level.bonus = Make(board.gameObject().engine(), scene.bonusTemplate, "Bonus", nullptr);
        if (level.bonus) {
            level.bonusController = level.bonus->GetComponentInChildren<BonusController>(true);
            level.bonus->SetActive(false);
        }
    }
}

void LevelSetup::SetupEndless()
{
    const BoardSettings& scene = board.settings;
    SetShown(scene.levelScoreBoard, false);
    SetShown(scene.challengeScoreBoard, false);
    SetShown(scene.endlessScoreBoard, true);
    SetText(scene.scoreText, std::to_string(level.score));
    SetText(scene.bestScoreText, std::to_string(Game().bestScore));
    // Unlike SetupRegular this does not reseed the stream, and it draws the side before the
    // background.
    if (Game().startGame)
        SetBaskets();
    SetBackGround();
}

void LevelSetup::SetupChallenge()
{
    const BoardSettings& scene = board.settings;
    SetShown(scene.levelScoreBoard, false);
    SetShown(scene.challengeScoreBoard, true);
    SetShown(scene.endlessScoreBoard, false);
    if (level.shootout) {
        SetShown(scene.challengeProgressBar, false);
        SetShown(scene.shootoutText, true);
        SetShown(scene.shootoutBallGenerator, true);
        SetText(scene.shootoutBallCountText, std::to_string(level.shootoutBallCount));
        SetShown(scene.missionTimerImage, false);
        if (scene.missionText)
            scene.missionText->gameObject().SetActive(false);
        if (scene.shootoutMissionText)
            scene.shootoutMissionText->gameObject().SetActive(true);
        SetText(scene.shootoutMissionText, level.missionMessage);
    } else {
        SetText(scene.missionText, level.missionMessage);
    }
    if (level.challengeType == ChallengeType::star) {
        // Integer division puts three challenge numbers on one layout: 3, 4 and 5 give 1. A number
        // outside the catalog is clamped first, so the index can't be negative.
        int layout = std::clamp(Game().currentChallengeNumber, 0, Challenges::noOfChallenges - 1) / 3;
        if (layout < static_cast<int>(scene.starLevels.size()))
            SetShown(scene.starLevels[layout], true);
        else
            Log::Warning("Board: no star layout " + std::to_string(layout));
        SetShown(scene.collectedObjectImages[static_cast<int>(CollectedObjectType::star)], true);
        SetShown(scene.collectedObjectCounter, true);
    } else {
        BuildCounters(scene.challengeScoreBoard, -0.2f);
        // Builds a new LevelSetup when it fires, so this one may be gone by then; the board, its
        // state and its report must still exist. The basket waits until the task has been shown.
        board.Invoke([&b = board, &state = level, &record = report] { LevelSetup(b, state, record).SetBaskets(); },
                     basketAfterTaskDelay);
    }
    SetBackGround();
}

void LevelSetup::SetupDiamond()
{
    const BoardSettings& scene = board.settings;
    SetShown(scene.levelScoreBoard, false);
    SetShown(scene.challengeScoreBoard, true);
    SetShown(scene.endlessScoreBoard, false);
    SetShown(scene.diamondLevel, true);
    SetShown(scene.collectedObjectImages[static_cast<int>(CollectedObjectType::diamond)], true);
    SetShown(scene.collectedObjectCounter, true);
    GetDiamondLevelVariables();
}

void LevelSetup::SetLevelType()
{
    LevelType type = LevelType::normal_level;
    ChallengeType challenge = level.challengeType;
    switch (Game().gameMode) {
    case GameMode::regular: type = level.bossLevel ? LevelType::boss_level : LevelType::normal_level; break;
    case GameMode::endless: type = LevelType::endless; break;
    case GameMode::challenge:
        // A challenge that is neither shootout nor star counts as timed.
        type = challenge == ChallengeType::shootout ? LevelType::challenge_shootout
               : challenge == ChallengeType::star   ? LevelType::challenge_star
                                                    : LevelType::challenge_timed;
        break;
    case GameMode::diamond: type = LevelType::diamond; break;
    }
    level.levelType = levelTypes[static_cast<int>(type)];
}

// Picks the number of baskets to win. A positive remote value beats the rules below; 0, the
// default, means none is set. Past level 10 the target is drawn from ranges that widen, so level
// 35 gets 3, 4 or 5.
void LevelSetup::GetTargetScore()
{
    // A boss level's target was already set by GetBossLevelInfo and must not be overwritten.
    if (level.bossLevel)
        return;
    GetExternalTargetScore();
    if (level.externalTargetScore > 0) {
        level.targetScore = level.externalTargetScore;
        return;
    }
    int number = Game().currentLevel;
    // Keeps number - 1 from pointing before the start of the table.
    if (number < 1) {
        Log::Warning("Board: level " + std::to_string(number) + " read as level 1");
        number = 1;
    }
    int& target = level.targetScore;
    if (number <= 10) {
        const auto& table = Game().alternateFirstTenLevels ? alternativeFirstTenLevelTargets : firstTenLevelTargets;
        target = table[number - 1];
    } else if (number <= 20) {
        target = RandomStreams::levels.RangeInclusive(3, 4);
    } else if (number <= 50) {
        target = RandomStreams::levels.RangeInclusive(3, 5);
    } else if (number <= 100) {
        target = RandomStreams::levels.RangeInclusive(3, 7);
    } else {
        target = RandomStreams::levels.RangeInclusive(3, 10);
    }
}

void LevelSetup::GetExternalTargetScore()
{
    std::string key = "level_" + std::to_string(Game().currentLevel) + "_basket";
    level.externalTargetScore = RemoteConfig::GetInstance().GetInt(key, 0);
}

// More time doubles every clock a level runs against.
static float TimeFactor() { return Game().access.moreTime ? 2.0f : 1.0f; }

void LevelSetup::GetBossLevelInfo()
{
    BossLevel boss = Challenges::GetRandomBossLevel();
    level.challengeDuration = boss.challengeDuration * TimeFactor();
    level.targetScore = boss.challengeTargetScore;
    level.missionMessage = boss.challengeMessage;
}

void LevelSetup::GetChallengeInfo()
{
    int number = Game().currentChallengeNumber;
    // Falls back to challenge 0 for the setup but leaves currentChallengeNumber as it is, so other
    // code that indexes the catalog by it needs its own range check.
    if (number < 0 || number >= Challenges::noOfChallenges) {
        Log::Warning("Board: challenge " + std::to_string(number) + " is not in the catalog; playing challenge 0");
        number = 0;
    }
    const Challenge& challenge = Challenges::challengeList[number];
    level.challengeType = challenge.challengeType;
    // A shootout's "duration" is its balls.
    bool timed = challenge.challengeType != ChallengeType::shootout;
    // With more time on, 10 balls stay 10 while a 30-second limit becomes 60.
    level.challengeDuration = challenge.challengeDuration * (timed ? TimeFactor() : 1);
    level.targetScore = challenge.challengeTargetScore;
    level.missionMessage = challenge.challengeMessage;
}

void LevelSetup::GetDiamondLevelVariables()
{
    // A draw of 3 to 6 gives 15, 20, 25 or 30 seconds, and twice that with more time on.
    level.challengeDuration = 5.0f * RandomStreams::levels.RangeInclusive(3, 6) * TimeFactor();
    // With no translation the text is the bare number, as {0} is where the duration goes.
    level.missionMessage = LocalizationManager::GetLocalizedValue("DiamondLevel_MissionText").value_or("{0}");
    SetText(board.settings.missionText,
            LocalizationManager::Format(level.missionMessage,
                                        {LocalizationManager::FormatNumber(level.challengeDuration)}));
}

// Tries the sources in order: boss, challenge, the player's store item, then a default picture.
// The first three hide the defaults before showing their own, so two backgrounds don't overlap,
// and the name shown goes to the report.
void LevelSetup::SetBackGround()
{
    const BoardSettings& scene = board.settings;
    auto hideDefaults = [&scene] { ShowOnlyPicture(scene.defaultBackgroundImages, nullptr); };
    if (Game().gameMode == GameMode::regular && level.bossLevel) {
        hideDefaults();
        SetShown(scene.bossLevelBackground, true);
        report.NoteBackground(ObjectName(scene.bossLevelBackground));
        return;
    }
    if (Game().gameMode == GameMode::challenge) {
        hideDefaults();
        int index = static_cast<int>(level.challengeType);
        if (index < static_cast<int>(scene.challengeBackgroundImages.size())) {
            SetShown(scene.challengeBackgroundImages[index], true);
            report.NoteBackground(ObjectName(scene.challengeBackgroundImages[index]));
        } else {
            Log::Warning("Board: no challenge background " + std::to_string(index));
        }
        return;
    }
    int storeItem = StoreItems::ActiveItemIndex(ItemType::background);
    // Item 0 stands for the default pictures. An index past the list gets a warning below and
    // falls through to them.
    if (storeItem != 0 && storeItem < static_cast<int>(scene.storeBackgroundImages.size())) {
        hideDefaults();
        GameObject* shown = EquippedPicture(scene.storeBackgroundImages, ItemType::background);
        ShowOnlyPicture(scene.storeBackgroundImages, shown);
        report.NoteBackground(shown ? shown->name : std::string());
        return;
    }
    if (storeItem != 0)
        Log::Warning("Board: no store background " + std::to_string(storeItem) + "; showing a default one");
    int count = static_cast<int>(scene.defaultBackgroundImages.size());
    if (count == 0)
        return;
    // Level 1 has its own background; a scene with fewer falls back to the last.
    int index = Game().currentLevel == 1 ? std::min(3, count - 1) : RandomStreams::levels.RangeInclusive(0, count - 1);
    // On level 1, five pictures give index 3 and two give index 1; the early return above keeps
    // count - 1 from being negative.
    ShowOnlyPicture(scene.defaultBackgroundImages, scene.defaultBackgroundImages[index].get());
    report.NoteBackground(ObjectName(scene.defaultBackgroundImages[index]));
}

void LevelSetup::SetKeys()
{
    GameController& gc = Game();
    // The first two levels and boss levels return before the key row is shown, and the count isn't
    // capped there either.
    if (gc.currentLevel <= 2 || level.bossLevel)
        return;
    const BoardSettings& scene = board.settings;
    SetShown(scene.keysUI, true);
    // The row is used up to three places, so a larger count is cut to 3 and saved at once, which
    // keeps memory and store in step.
    if (gc.noOfKeysCollected > 3) {
        gc.noOfKeysCollected = 3;
        KeyValueStore::Shared().SetInt(StoredKeys::noOfKeysCollected, 3);
        KeyValueStore::Shared().Save();
    }
    // Two keys held show slots 0 and 1 and hide slot 2.
    for (int i = 0; i < static_cast<int>(scene.keys.size()) && i < 3; ++i)
        SetShown(scene.keys[i], i < gc.noOfKeysCollected);
}

// Chooses the hoop and the side, then brings in that side's basket if there is one. Levels 1, 3
// and 8 start on the left without using up a draw.
void LevelSetup::SetBaskets()
{
    int number = Game().currentLevel;
    level.bigHoop = RemoteConfig::GetInstance().GetBool("level_" + std::to_string(number) + "_bighoop", false);
    if (number == 1 || number == 3 || number == 8)
        level.basketSide = Side::left;
    else
        level.basketSide = RandomStreams::levels.RangeInclusive(0, 1) == 0 ? Side::left : Side::right;
    if (BasketController* basket = board.settings.Basket(level.basketSide))
        basket->Appear();
}

void LevelSetup::BuildCounters(const Ref<GameObject>& parent, float y)
{
    const BoardSettings& scene = board.settings;
    level.counters.clear();
    constexpr float spacing = distanceBetweenCounters;
    for (int i = 0; i < level.targetScore; ++i) {
        // Centres the row on x = 0: three counters stand at -0.4, 0 and 0.4, four at -0.6, -0.2,
        // 0.2 and 0.6. Each lies 0.1 further along negative z than the one before.
        Vec3 position{spacing * i - 0.5f * spacing * (level.targetScore - 1), y, -0.1f * i};
        GameObject* counter = Make(board.gameObject().engine(), scene.counterTemplate, "Counter", parent, position);
        // A null is stored rather than skipped, so index i stays the counter of point i + 1.
        level.counters.push_back(counter ? counter->GetComponentInChildren<CounterManager>(true) : nullptr);
    }
}
