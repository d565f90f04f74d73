#include "scene/MenuScreens.h"

#include "board/BoardController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"

#include <string>
#include <utility>

namespace {

void AddChallengeEndContent(Engine& engine, const Popup& popup)
{
    GameObject* won = AddTitle(engine, popup, "ChallengeEnd_SuccessTitle");
    GameObject* lost = AddTitle(engine, popup, "ChallengeEnd_FailTitle");
    GameObject* ballIcons = AddObject(engine, "Basket Icons", popup.object, {});
    GameObject* starIcons = AddObject(engine, "Star Icons", popup.object, {});
    constexpr float resultY = 1.5f;
    constexpr float resultHeight = 0.7f;
    for (auto [icons, image] : {std::pair{ballIcons, "art/ball_basketball.svg"}, std::pair{starIcons, "art/star.svg"}})
        for (float side : {-1.0f, 1.0f})
            AddIcon(engine, icons, image, {side * flankX, resultY}, resultHeight, popup.order + 1);
    TextField* result = AddText(engine, popup.object, "Result", {0, resultY}, resultHeight, popup.order + 2,
                                numberColor, 2 * flankX - resultHeight);
    WhenShown(popup.object, [won, lost, ballIcons, starIcons, result] {
        BoardController* board = Board();
        bool stars = board && board->challengeType == ChallengeType::star;
        int done = board ? (stars ? board->collectedObjectCount : board->score) : 0;
        int target = board ? board->targetScore : 0;
        bool success = target > 0 && done >= target;
        Show(won, success);
        Show(lost, !success);
        Show(ballIcons, !stars);
        Show(starIcons, stars);
        result->text = std::to_string(done) + " / " + std::to_string(target);
    });
}

} // namespace

void AddChallengeScreens(Engine& engine, GameObject* root, MenuController& menu, Animator& animator)
{
    Popup challengeEnd = AddPopup(engine, root, "ChallengeLevelEndPopup", nullptr,
                                  {{"Common_Next", "Play", 0.1f},
                                   {"Common_Retry", "ReplayChallengeLevel", -1.05f},
                                   {"ChallengeEnd_GiveUp", "GiveChallengeUp", lowerButtonY, ButtonStyle::secondary}});
    AddChallengeEndContent(engine, challengeEnd);
    Popup challengeUnlocked = AddPopup(engine, root, "ChallengeUnlockedPopup", "ChallengeUnlocked_Title",
                                       {{"Common_Play", "OpenAndPlayChallenge", upperButtonY},
                                        {"Common_Later", "CloseChallengeUnlockedPopup", lowerButtonY,
                                         ButtonStyle::secondary}});
    AddMessage(engine, challengeUnlocked, "ChallengeUnlocked_Message", "art/star.svg");

    menu.challengeLevelEndPopup = challengeEnd.object;
    menu.challengeUnlockedPopup = challengeUnlocked.object;
    for (const auto& [state, popup] : {std::pair{"ChallengeLevelEndPopupAnimation", challengeEnd.object},
                                       std::pair{"ChallengeUnlockedPopupAnimation", challengeUnlocked.object}})
        animator.AddState(state, PopupOpening(popup->name));
}
