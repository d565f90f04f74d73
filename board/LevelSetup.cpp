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

using namespace BoardShows;

namespace {

GameController& Game() { return *GameController::instance; }

std::string ObjectName(const Ref<GameObject>& object) { return object ? object->name : std::string(); }

} // namespace

void LevelSetup::SetupBoard()
{
    GameController& gc = Game();
    BoardController& b = board;
    Engine& engine = b.gameObject().engine();

    b.startGame = true;
    if (gc.startGame) {
        SetShown(b.startText, false);
        SetShown(b.shootText, true);
        DisableSettingsButton();
    }
    DailyMissions::UpdateMissionInfo();

    if (gc.gameMode == GameMode::regular && gc.currentLevel >= 6 && gc.currentLevel % 5 == 0) {
        b.bossLevel = true;
        RandomStreams::bosses.InitState(Clock::Now().day);
        GetBossLevelInfo();
    } else if (gc.gameMode == GameMode::challenge) {
        RandomStreams::levels.InitState(gc.currentLevel);
        GetChallengeInfo();
        b.shootout = b.challengeType == ChallengeType::shootout;
    }
    SetLevelType();
    RequireSceneValues();
    SetShown(b.rightPlatform, true);
    b.flipper = Make(engine, b.flipperTemplate, "Flipper", b.flipperTransform);

    b.balls.clear();
    if (b.shootout) {
        b.shootoutBallCount = static_cast<int>(b.challengeDuration);
        b.GenerateShootoutBall();
    } else {
        b.AddBall(b.ballStartTransform);
    }
    if (gc.deviceType != DeviceClass::tallPhone && b.uiTransform)
        b.uiTransform->SetPosition(BoardController::UIPosition);

    switch (gc.gameMode) {
    case GameMode::regular: SetupRegular(); break;
    case GameMode::endless: SetupEndless(); break;
    case GameMode::challenge: SetupChallenge(); break;
    case GameMode::diamond: SetupDiamond(); break;
    }

    if (gc.gameMode == GameMode::challenge || gc.gameMode == GameMode::diamond) {
        PlayTaskPopup();
        b.startGame = false;
        SetShown(b.startText, false);
        SetShown(b.shootText, false);
        b.Invoke([&b] { b.SetGameStart(); }, BoardController::taskDelay);
    }
}

void LevelSetup::RequireSceneValues() const
{
    const BoardController& b = board;
    const GameController& gc = Game();
    constexpr const char* name = "BoardController";
    RequireSceneValue(static_cast<bool>(b.ballTemplate), name, "ballTemplate");
    RequireSceneValue(static_cast<bool>(b.flipperTemplate), name, "flipperTemplate");
    RequireSceneValue(static_cast<bool>(b.flipperTransform), name, "flipperTransform");
    if (b.shootout) {
        RequireSceneValue(static_cast<bool>(b.bossLevel_ballStartTransform), name, "bossLevel_ballStartTransform");
        RequireSceneValue(b.shootoutTreshold.has_value(), name, "shootoutTreshold");
    } else {
        RequireSceneValue(static_cast<bool>(b.ballStartTransform), name, "ballStartTransform");
    }
    bool counted = gc.gameMode == GameMode::regular ||
                   (gc.gameMode == GameMode::challenge && b.challengeType != ChallengeType::star);
    if (counted)
        RequireSceneValue(static_cast<bool>(b.counterTemplate), name, "counterTemplate");
    if (gc.gameMode == GameMode::regular && !b.bossLevel && gc.currentLevel >= BoardController::bonusStartLevel)
        RequireSceneValue(static_cast<bool>(b.bonusTemplate), name, "bonusTemplate");
}

void LevelSetup::SetupRegular()
{
    GameController& gc = Game();
    BoardController& b = board;
    SetShown(b.levelScoreBoard, true);
    if (b.bossLevel) {
        SetShown(b.challengeScoreBoard, true);
        SetShown(b.endlessScoreBoard, false);
        if (b.levelNo)
            b.levelNo->gameObject().SetActive(false);
        SetShown(b.bossLevelText, true);
    } else {
        SetShown(b.challengeScoreBoard, false);
        SetShown(b.endlessScoreBoard, false);
        if (b.levelNo)
            b.levelNo->UpdateTextField({std::to_string(gc.currentLevel)});
    }
    GetTargetScore();
    BuildCounters(b.levelScoreBoard, b.bossLevel ? -0.2f : 0);
    SetKeys();
    if (gc.currentLevel > 1) {
        RandomStreams::levels.InitState(gc.currentLevel);
        SetBackGround();
    }
    if (gc.startGame)
        SetBaskets();
    if (!b.bossLevel && gc.currentLevel >= BoardController::bonusStartLevel) {
        b.bonus = Make(b.gameObject().engine(), b.bonusTemplate, "Bonus", nullptr);
        if (b.bonus) {
            b.bonusController = b.bonus->GetComponentInChildren<BonusController>(true);
            b.bonus->SetActive(false);
        }
    }
}

void LevelSetup::SetupEndless()
{
    BoardController& b = board;
    SetShown(b.levelScoreBoard, false);
    SetShown(b.challengeScoreBoard, false);
    SetShown(b.endlessScoreBoard, true);
    SetText(b.scoreText, std::to_string(b.score));
    SetText(b.bestScoreText, std::to_string(Game().bestScore));
    if (Game().startGame)
        SetBaskets();
    SetBackGround();
}

void LevelSetup::SetupChallenge()
{
    BoardController& b = board;
    SetShown(b.levelScoreBoard, false);
    SetShown(b.challengeScoreBoard, true);
    SetShown(b.endlessScoreBoard, false);
    if (b.shootout) {
        SetShown(b.challengeProgressBar, false);
        SetShown(b.shootoutText, true);
        SetShown(b.shootoutBallGenerator, true);
        SetText(b.shootoutBallCountText, std::to_string(b.shootoutBallCount));
        SetShown(b.missionTimerImage, false);
        if (b.missionText)
            b.missionText->gameObject().SetActive(false);
        if (b.shootoutMissionText)
            b.shootoutMissionText->gameObject().SetActive(true);
        SetText(b.shootoutMissionText, b.missionMessage);
    } else {
        SetText(b.missionText, b.missionMessage);
    }
    if (b.challengeType == ChallengeType::star) {
        int layout = std::clamp(Game().currentChallengeNumber, 0, Challenges::noOfChallenges - 1) / 3;
        if (layout < static_cast<int>(b.starLevels.size()))
            SetShown(b.starLevels[layout], true);
        else
            Log::Warning("Board: no star layout " + std::to_string(layout));
        SetShown(b.collectedObjectImages[static_cast<int>(CollectedObjectType::star)], true);
        SetShown(b.collectedObjectCounter, true);
    } else {
        BuildCounters(b.challengeScoreBoard, -0.2f);
        b.Invoke([&b] { b.SetBaskets(); }, BoardController::basketAfterTaskDelay);
    }
    SetBackGround();
}

void LevelSetup::SetupDiamond()
{
    BoardController& b = board;
    SetShown(b.levelScoreBoard, false);
    SetShown(b.challengeScoreBoard, true);
    SetShown(b.endlessScoreBoard, false);
    SetShown(b.diamondLevel, true);
    SetShown(b.collectedObjectImages[static_cast<int>(CollectedObjectType::diamond)], true);
    SetShown(b.collectedObjectCounter, true);
    GetDiamondLevelVariables();
}

void LevelSetup::SetLevelType()
{
    LevelType type = LevelType::normal_level;
    ChallengeType challenge = board.challengeType;
    switch (Game().gameMode) {
    case GameMode::regular: type = board.bossLevel ? LevelType::boss_level : LevelType::normal_level; break;
    case GameMode::endless: type = LevelType::endless; break;
    case GameMode::challenge:
        type = challenge == ChallengeType::shootout ? LevelType::challenge_shootout
               : challenge == ChallengeType::star   ? LevelType::challenge_star
                                                    : LevelType::challenge_timed;
        break;
    case GameMode::diamond: type = LevelType::diamond; break;
    }
    board.levelType = BoardController::levelTypes[static_cast<int>(type)];
}

void LevelSetup::GetTargetScore()
{
    if (board.bossLevel)
        return;
    GetExternalTargetScore();
    if (board.externalTargetScore > 0) {
        board.targetScore = board.externalTargetScore;
        return;
    }
    int level = Game().currentLevel;
    if (level < 1) {
        Log::Warning("Board: level " + std::to_string(level) + " read as level 1");
        level = 1;
    }
    int& target = board.targetScore;
    if (level <= 10) {
        const auto& table = Game().alternateFirstTenLevels ? BoardController::alternativeFirstTenLevelTargets
                                                           : BoardController::firstTenLevelTargets;
        target = table[level - 1];
    } else if (level <= 20) {
        target = RandomStreams::levels.RangeInclusive(3, 4);
    } else if (level <= 50) {
        target = RandomStreams::levels.RangeInclusive(3, 5);
    } else if (level <= 100) {
        target = RandomStreams::levels.RangeInclusive(3, 7);
    } else {
        target = RandomStreams::levels.RangeInclusive(3, 10);
    }
}

void LevelSetup::GetExternalTargetScore()
{
    std::string key = "level_" + std::to_string(Game().currentLevel) + "_basket";
    board.externalTargetScore = RemoteConfig::GetInstance().GetInt(key, 0);
}

// More time doubles every clock a level runs against.
static float TimeFactor() { return Game().access.moreTime ? 2.0f : 1.0f; }

void LevelSetup::GetBossLevelInfo()
{
    BossLevel boss = Challenges::GetRandomBossLevel();
    board.challengeDuration = boss.challengeDuration * TimeFactor();
    board.targetScore = boss.challengeTargetScore;
    board.missionMessage = boss.challengeMessage;
}

void LevelSetup::GetChallengeInfo()
{
    int number = Game().currentChallengeNumber;
    if (number < 0 || number >= Challenges::noOfChallenges) {
        Log::Warning("Board: challenge " + std::to_string(number) + " is not in the catalog; playing challenge 0");
        number = 0;
    }
    const Challenge& challenge = Challenges::challengeList[number];
    board.challengeType = challenge.challengeType;
    // A shootout's "duration" is its balls.
    bool timed = challenge.challengeType != ChallengeType::shootout;
    board.challengeDuration = challenge.challengeDuration * (timed ? TimeFactor() : 1);
    board.targetScore = challenge.challengeTargetScore;
    board.missionMessage = challenge.challengeMessage;
}

void LevelSetup::GetDiamondLevelVariables()
{
    board.challengeDuration = 5.0f * RandomStreams::levels.RangeInclusive(3, 6) * TimeFactor();
    board.missionMessage = LocalizationManager::GetLocalizedValue("DiamondLevel_MissionText").value_or("{0}");
    SetText(board.missionText, LocalizationManager::Format(board.missionMessage,
                                                           {LocalizationManager::FormatNumber(board.challengeDuration)}));
}

void LevelSetup::SetBackGround()
{
    BoardController& b = board;
    auto hideDefaults = [&b] { ShowOnlyPicture(b.defaultBackgroundImages, nullptr); };
    if (Game().gameMode == GameMode::regular && b.bossLevel) {
        hideDefaults();
        SetShown(b.bossLevelBackground, true);
        b.report.NoteBackground(ObjectName(b.bossLevelBackground));
        return;
    }
    if (Game().gameMode == GameMode::challenge) {
        hideDefaults();
        int index = static_cast<int>(b.challengeType);
        if (index < static_cast<int>(b.challengeBackgroundImages.size())) {
            SetShown(b.challengeBackgroundImages[index], true);
            b.report.NoteBackground(ObjectName(b.challengeBackgroundImages[index]));
        } else {
            Log::Warning("Board: no challenge background " + std::to_string(index));
        }
        return;
    }
    int storeItem = StoreItems::ActiveItemIndex(ItemType::background);
    if (storeItem != 0 && storeItem < static_cast<int>(b.storeBackgroundImages.size())) {
        hideDefaults();
        GameObject* shown = EquippedPicture(b.storeBackgroundImages, ItemType::background);
        ShowOnlyPicture(b.storeBackgroundImages, shown);
        b.report.NoteBackground(shown ? shown->name : std::string());
        return;
    }
    if (storeItem != 0)
        Log::Warning("Board: no store background " + std::to_string(storeItem) + "; showing a default one");
    int count = static_cast<int>(b.defaultBackgroundImages.size());
    if (count == 0)
        return;
    // Level 1 has its own background; a scene with fewer falls back to the last.
    int index = Game().currentLevel == 1 ? std::min(3, count - 1) : RandomStreams::levels.RangeInclusive(0, count - 1);
    ShowOnlyPicture(b.defaultBackgroundImages, b.defaultBackgroundImages[index].get());
    b.report.NoteBackground(ObjectName(b.defaultBackgroundImages[index]));
}

void LevelSetup::SetKeys()
{
    GameController& gc = Game();
    if (gc.currentLevel <= 2 || board.bossLevel)
        return;
    SetShown(board.keysUI, true);
    if (gc.noOfKeysCollected > 3) {
        gc.noOfKeysCollected = 3;
        KeyValueStore::Shared().SetInt(StoredKeys::noOfKeysCollected, 3);
        KeyValueStore::Shared().Save();
    }
    for (int i = 0; i < static_cast<int>(board.keys.size()) && i < 3; ++i)
        SetShown(board.keys[i], i < gc.noOfKeysCollected);
}

void LevelSetup::SetBaskets()
{
    int level = Game().currentLevel;
    board.bigHoop = RemoteConfig::GetInstance().GetBool("level_" + std::to_string(level) + "_bighoop", false);
    if (level == 1 || level == 3 || level == 8)
        board.basketSide = Side::left;
    else
        board.basketSide = RandomStreams::levels.RangeInclusive(0, 1) == 0 ? Side::left : Side::right;
    if (BasketController* basket = board.BasketInPlay())
        basket->Appear();
}

void LevelSetup::BuildCounters(const Ref<GameObject>& parent, float y)
{
    BoardController& b = board;
    b.counters.clear();
    constexpr float spacing = BoardController::distanceBetweenCounters;
    for (int i = 0; i < b.targetScore; ++i) {
        Vec3 position{spacing * i - 0.5f * spacing * (b.targetScore - 1), y, -0.1f * i};
        GameObject* counter = Make(b.gameObject().engine(), b.counterTemplate, "Counter", parent, position);
        b.counters.push_back(counter ? counter->GetComponentInChildren<CounterManager>(true) : nullptr);
    }
}
