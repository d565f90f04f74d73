#pragma once

#include "core/GameTypes.h"
#include "engine/Cloth.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class Animator;
class BasketController;
class BonusTimerManager;
class GameObject;
class ParticleEffect;
class TextField;
class TextLocalizerUI;

// What the scene gives the board: templates, places, the objects it shows
// and hides, its texts, animators and sounds. The scene builder fills it
// before the board wakes (AddConfiguredComponent); the board and its pieces
// only read it. A missing value the board needs is an error in the log, and
// the board then skips what it would do with it.
struct BoardSettings {
    Engine::Template ballTemplate;
    Ref<GameObject> ballStartTransform;
    Ref<GameObject> bossLevel_ballStartTransform;
    Engine::Template flipperTemplate;
    Ref<GameObject> flipperTransform;
    Ref<GameObject> rightPlatform;
    Ref<BasketController> leftBasket;
    Ref<BasketController> rightBasket;
    Ref<GameObject> noFailPortal;
    Ref<GameObject> regenerationPortal;
    Ref<Cloth> leftNetCloth;
    Ref<Cloth> rightNetCloth;
    std::vector<Ref<GameObject>> defaultBackgroundImages;
    std::vector<Ref<GameObject>> storeBackgroundImages;
    std::vector<Ref<GameObject>> challengeBackgroundImages;
    Ref<GameObject> bossLevelBackground;
    Ref<GameObject> startText;
    Ref<GameObject> shootText;
    Ref<GameObject> missionTimerImage;
    Ref<TextField> missionText;
    Ref<TextField> shootoutMissionText;
    Ref<GameObject> keysUI;
    // The key slots of the key row, left to right; the first three are used.
    std::vector<Ref<GameObject>> keys;
    Ref<GameObject> levelScoreBoard;
    Ref<GameObject> challengeScoreBoard;
    Ref<GameObject> endlessScoreBoard;
    Ref<GameObject> challengeProgressBar;
    Ref<GameObject> challengeProgressBarMask;
    Engine::Template counterTemplate;
    Ref<GameObject> uiTransform;
    Ref<TextField> scoreText;
    Ref<TextField> bestScoreText;
    Ref<Animator> scoreTextAnimator;
    Ref<TextLocalizerUI> levelNo;
    // Height below which a falling shootout ball is lost; a shootout cannot
    // do without it.
    std::optional<float> shootoutTreshold;
    Ref<GameObject> shootoutText;
    Ref<GameObject> shootoutBallGenerator;
    Ref<TextField> shootoutBallCountText;
    Ref<GameObject> bossLevelText;
    // One star layout per three challenge numbers.
    std::vector<Ref<GameObject>> starLevels;
    Ref<GameObject> diamondLevel;
    // Indexed by CollectedObjectType: the diamond icon, then the star icon.
    std::array<Ref<GameObject>, 2> collectedObjectImages;
    Ref<GameObject> collectedObjectCounter;
    Ref<TextField> collectedObjectCountText;
    Engine::Template bonusTemplate;
    Ref<GameObject> bonusTimer;
    Ref<BonusTimerManager> bonusTimerManager;
    Ref<ParticleEffect> confettiFX;
    Ref<Animator> flashAnimator;
    Ref<Animator> cameraAnimator;
    // The glow and puff at the bottom edge where a ball drained.
    Ref<Animator> drainFlashAnimator;
    Ref<ParticleEffect> drainPuffFX;
    Ref<TextLocalizerUI> complimentText;
    Ref<Animator> complimentAnimator;

    std::string cheerSound;
    std::string levelCompleteSound;
    std::string disappointmentSound;
    std::string buzzerSound;
    std::string keyCollectSound;
    std::string doubleScoreIndicatorSound;
    std::string doubleScoreSound;
    std::string portalSound;
    std::string portalRegenerateSound;

    // The basket on that side of the board.
    BasketController* Basket(Side side) const
    {
        return side == Side::right ? rightBasket.get() : leftBasket.get();
    }
};
