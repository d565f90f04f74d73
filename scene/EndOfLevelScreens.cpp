#include "scene/MenuScreens.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"

#include <string>
#include <utility>

namespace {

void AddSaveMeContent(Engine& engine, const Popup& popup)
{
    // The second chance and the shootout's extra balls share the card.
    GameObject* secondChance = AddTitle(engine, popup, "SaveMe_SecondChance");
    GameObject* extraBalls = AddTitle(engine, popup, "SaveMe_ExtraBalls");
    AddIcon(engine, popup.object, "art/glow.svg", {0, 0.75f}, 2.4f, popup.order + 1);
    AddIcon(engine, popup.object, "art/ball_basketball.svg", {0, 0.75f}, 1.4f, popup.order + 2);
    GameObject* decline = popup.object->Find("OpenFailPopup");
    GameObject* tryAgain = decline->Find("SaveMe_TryAgain");
    // A diamond level goes on to its result instead of starting again; the
    // decline says so without echoing the video button's "Keep Playing".
    GameObject* noThanks = AddLabel(engine, decline, "Common_NoThanks", tryAgain->localPosition.xy(), labelHeight,
                                    popup.order + 2, titleColor, buttonSize.x - 2 * buttonMargin);
    WhenShown(popup.object, [secondChance, extraBalls, tryAgain, noThanks] {
        BoardController* board = Board();
        bool shootout = board && board->shootout;
        bool diamond = Game() && Game()->gameMode == GameMode::diamond;
        Show(secondChance, !shootout);
        Show(extraBalls, shootout);
        Show(tryAgain, !diamond);
        Show(noThanks, diamond);
    });
}

void AddSuccessContent(Engine& engine, const Popup& popup)
{
    GameObject* normal = AddTitle(engine, popup, "Success_Title");
    GameObject* boss = AddTitle(engine, popup, "Success_BossTitle");
    GameObject* level = AddLabel(engine, popup.object, "Level_Number", {0, subtitleY}, 0.5f, popup.order + 2,
                                 subtitleColor);
    auto* levelNo = level->GetComponent<TextLocalizerUI>();
    levelNo->updatedInternally = true;
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, 1.2f}, 0.38f, popup.order + 2);
    TextField* gems = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", 0.45f, 0.8f, popup.order);
    WhenShown(popup.object, [normal, boss, levelNo, gems] {
        BoardController* board = Board();
        bool bossLevel = board && board->bossLevel;
        Show(normal, !bossLevel);
        Show(boss, bossLevel);
        // The counter has already moved on to the next level.
        if (Game())
            levelNo->UpdateTextField({std::to_string(Game()->currentLevel - 1)});
        gems->text = "+" + std::to_string(board ? board->currentGemCount : 0);
    });
}

void AddEndlessContent(Engine& engine, const Popup& popup)
{
    AddLabel(engine, popup.object, "Endless_Score", {0, 2.15f}, 0.42f, popup.order + 2, subtitleColor);
    TextField* score = AddText(engine, popup.object, "Score", {0, 1.45f}, 1.0f, popup.order + 2, titleColor, 3);
    GameObject* best = AddLabel(engine, popup.object, "Common_Best", {0, 0.72f}, 0.34f, popup.order + 2,
                                subtitleColor);
    GameObject* newBest = AddLabel(engine, popup.object, "Endless_NewBest", {0, 0.72f}, 0.4f, popup.order + 2,
                                   numberColor);
    TextField* bestScore = AddFlankedNumber(engine, popup.object, "Best Score", "art/crown.svg", 0.2f, 0.5f,
                                            popup.order);
    WhenShown(popup.object, [score, best, newBest, bestScore] {
        BoardController* board = Board();
        bool beaten = board && board->bestScoreAchieved;
        score->text = std::to_string(board ? board->score : 0);
        bestScore->text = std::to_string(Game() ? Game()->bestScore : 0);
        Show(best, !beaten);
        Show(newBest, beaten);
    });
}

void AddDiamondContent(Engine& engine, const Popup& popup)
{
    AddLabel(engine, popup.object, "Diamond_Result", {0, subtitleY}, 0.4f, popup.order + 2, subtitleColor);
    TextField* diamonds = AddFlankedNumber(engine, popup.object, "Diamonds", "art/diamond.svg", 1.3f, 0.75f,
                                           popup.order);
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, 0.3f}, 0.38f, popup.order + 2, subtitleColor);
    TextField* gems = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", -0.45f, 0.75f, popup.order);
    WhenShown(popup.object, [diamonds, gems] {
        BoardController* board = Board();
        if (!board)
            return;
        std::size_t laidOut = board->diamondLevel ? board->diamondLevel->children().size() : 0;
        diamonds->text = std::to_string(board->collectedObjectCount) + " / " + std::to_string(laidOut);
        gems->text = "+" + std::to_string(board->currentGemCount);
    });
}

} // namespace

void AddEndOfLevelPopups(Engine& engine, GameObject* root, MenuController& menu, Animator& animator)
{
    using S = ButtonStyle;
    Popup saveMe = AddPopup(engine, root, "SaveMePopup", nullptr,
                            {{"SaveMe_Revive", "WatchAdToRevive", upperButtonY, S::video},
                             {"SaveMe_TryAgain", "OpenFailPopup", lowerButtonY, S::secondary}});
    AddSaveMeContent(engine, saveMe);
    Popup success = AddPopup(engine, root, "SuccessPopup", nullptr,
                             {{"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, S::video},
                              {"Common_Next", "Play", lowerButtonY}});
    AddSuccessContent(engine, success);
    Popup fail = AddPopup(engine, root, "FailPopup", "Endless_GameOver",
                          {{"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, S::video},
                           {"Endless_PlayAgain", "Play", lowerButtonY}});
    AddEndlessContent(engine, fail);
    Popup bossFail = AddPopup(engine, root, "BossLevelFailPopup", "BossFail_Title",
                              {{"Board_SkipLevel", "SkipBossLevel", upperButtonY, S::video},
                               {"Common_Replay", "Replay", lowerButtonY}});
    AddMessage(engine, bossFail, "BossFail_Message", "art/clock.svg");
    // A diamond level is played for a video, so its "next" leaves for the home screen.
    Popup diamond = AddPopup(engine, root, "DiamondLevelPopup", "Home_DiamondLevel",
                             {{"Common_Next", "GoToHomeScreen", lowerButtonY}});
    AddDiamondContent(engine, diamond);

    menu.saveMePopup = saveMe.object;
    menu.successPopup = success.object;
    menu.successPopupButtons = std::move(success.buttons);
    menu.failPopup = fail.object;
    menu.failPopupButtons = std::move(fail.buttons);
    menu.bossLevelFailPopup = bossFail.object;
    menu.diamondLevelPopup = diamond.object;
    for (const auto& [state, popup] : {std::pair{"SaveMePopupAnimation", saveMe.object},
                                       std::pair{"SuccessPopupOpenAnimation", success.object},
                                       std::pair{"FailPopupAnimation", fail.object},
                                       std::pair{"BossLevelFailPopupAnimation", bossFail.object},
                                       std::pair{"DiamondLevelPopupAnimation", diamond.object}})
        animator.AddState(state, PopupOpening(popup->name));
}
