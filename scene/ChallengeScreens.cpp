/*
 * Builds the contents of two popups, the one that ends a challenge level and the one that
 * announces an unlocked challenge, and registers their opening states on the menu's animator.
 * AddChallengeScreens makes each popup, fills it, then hands the popup objects to the menu
 * settings. Filling a popup means creating its texts, icons and button groups and storing pointers
 * to them in the manager component on the popup. Button groups start inactive and appear through a
 * state of the popup's own animator, separate from the menu's animator that opens the popup. The
 * result row is written when the end popup is shown, from the game and board of that moment.
 */
#include "scene/MenuScreens.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "menus/ChallengeEndPopupManager.h"
#include "menus/ChallengeUnlockPopupManager.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "progression/Challenges.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"

#include <string>
#include <utility>

namespace {

// Rows from the popup's centre, shared by both popups where they show a reward. With these heights
// the result covers 1.6 to 2.2 and the reward 0 to 0.6, which leaves the small label at 1.0 clear
// of both.
constexpr float resultY = 1.9f;
constexpr float resultHeight = 0.6f;
constexpr float rewardLabelY = 1.0f;
constexpr float rewardY = 0.3f;
constexpr float rewardHeight = 0.6f;
constexpr float buttonsAppearSeconds = 0.25f;

// The buttons group shows and grows into place.
AnimationClip ButtonsAppearing(const std::string& path)
{
    // The path is the group's bare name, which is enough because the animator sits on the popup
    // and the group is its direct child. Visible has a single key at 0, so the group is on from
    // the first frame while it grows from 0.7 to full size.
    AnimationClip clip(buttonsAppearSeconds);
    clip.Track(path, AnimatedProperty::Visible).Key(0, 1);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(buttonsAppearSeconds, 1);
    return clip;
}

// Plays the buttons' entrance; idle until then, so that nothing shows early.
Animator* AddButtonsAnimator(GameObject& popup)
{
    auto* animator = popup.AddComponent<Animator>();
    animator->AddState("Idle", AnimationClip());
    return animator;
}

// Order matters to callers: they pass the returned group's name to ButtonsAppearing, and look up
// single buttons in it by their action name, the second entry of each spec. Changing an action
// here means changing the matching Find.
GameObject* AddButtonGroup(Engine& engine, const Popup& popup, const char* name,
                           std::initializer_list<ButtonSpec> buttons)
{
    GameObject* group = AddObject(engine, name, popup.object, {});
    for (const ButtonSpec& entry : buttons)
        AddButton(engine, group, entry, popup.order);
    // Deactivated after the buttons are added; the Visible track of the entrance clip is what
    // brings the group back.
    group->SetActive(false);
    return group;
}

// The gems earned, between two gem pictures that show and hide with it.
TextField* AddReward(Engine& engine, const Popup& popup)
{
    // The gems' centres are 2 * flankX apart and each is 0.57 wide (0.6 * 0.95), so limiting the
    // number to 2 * flankX - 0.6 keeps a long amount from running under them.
    TextField* number = AddText(engine, popup.object, "Reward", {0, rewardY}, rewardHeight, popup.order + 2,
                                numberColor, 2 * flankX - rewardHeight);
    // Children of the number, so their positions are relative to it: y is 0 here, not rewardY.
    for (float side : {-1.0f, 1.0f})
        AddIcon(engine, &number->gameObject(), "art/gem.svg", {side * flankX, 0}, rewardHeight * 0.95f,
                popup.order + 1);
    return number;
}

void AddChallengeEndContent(Engine& engine, const Popup& popup, MenuController& menu)
{
    auto* manager = popup.object->AddComponent<ChallengeEndPopupManager>();
    // One popup serves both outcomes, so it carries two titles, which go into separate message
    // lists further down.
    GameObject* won = AddTitle(engine, popup, "ChallengeEnd_SuccessTitle");
    GameObject* lost = AddTitle(engine, popup, "ChallengeEnd_FailTitle");
    GameObject* ballIcons = AddObject(engine, "Basket Icons", popup.object, {});
    GameObject* starIcons = AddObject(engine, "Star Icons", popup.object, {});
    // Both icon pairs lie on the same spots beside the result; the callback at the end shows just
    // one pair, by the kind of challenge.
    for (auto [icons, image] : {std::pair{ballIcons, "art/ball_basketball.svg"}, std::pair{starIcons, "art/star.svg"}})
        for (float side : {-1.0f, 1.0f})
            AddIcon(engine, icons, image, {side * flankX, resultY}, resultHeight, popup.order + 1);
    TextField* result = AddText(engine, popup.object, "Result", {0, resultY}, resultHeight, popup.order + 2,
                                numberColor, 2 * flankX - resultHeight);
    GameObject* rewardLabel =
        AddLabel(engine, popup.object, "Common_Reward", {0, rewardLabelY}, 0.34f, popup.order + 2, subtitleColor);
    TextField* reward = AddReward(engine, popup);
    // After a loss, what the challenge asked, in place of the reward.
    TextField* task = AddText(engine, popup.object, "Task", {0, rewardY + 0.3f}, 0.36f, popup.order + 2, textColor);
    // No key: the text is the challenge's own, the localizer gives it its language's font.
    task->gameObject().AddComponent<TextLocalizerUI>();
    GameObject* successButtons =
        AddButtonGroup(engine, popup, "SuccessButtons",
                       {{"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, ButtonStyle::video},
                        {"Common_Next", "Play", lowerButtonY}});
    // The two Retry buttons share one position, so only one of them may be active at a time. The
    // manager gets a pointer to each, to choose between the plain replay and the one paid with a
    // video.
    GameObject* failButtons =
        AddButtonGroup(engine, popup, "FailButtons",
                       {{"Common_Retry", "ReplayChallengeLevel", upperButtonY},
                        {"Common_Retry", "WatchAdToReplayChallenge", upperButtonY, ButtonStyle::video},
                        {"ChallengeEnd_GiveUp", "GiveChallengeUp", lowerButtonY, ButtonStyle::secondary}});
    auto* animator = AddButtonsAnimator(*popup.object);
    // The state names are plain strings that must match what the manager plays on this animator.
    // Each outcome has its own state because each reveals a different group.
    animator->AddState("SuccessSecondPartAnimation", ButtonsAppearing(successButtons->name));
    animator->AddState("FailSecondPartAnimation", ButtonsAppearing(failButtons->name));

    // What belongs to one outcome is listed together: a win has its title, the reward label and
    // the number with its gems; a loss has its title and the task text.
    manager->successMessage = {won, rewardLabel, &reward->gameObject()};
    manager->failMessage = {lost, &task->gameObject()};
    manager->successButtons = successButtons;
    manager->failButtons = failButtons;
    manager->retryButton = failButtons->Find("ReplayChallengeLevel");
    manager->retryWithAdButton = failButtons->Find("WatchAdToReplayChallenge");
    manager->doubleGemButton = successButtons->Find("WatchAdToDoubleGems");
    manager->rewardText = reward;
    manager->popupAnimator = animator;
    // Drawn at order + 5, above the texts at order + 2, so that flying gems pass in front of the
    // popup's content.
    manager->gemFlight = AddGemFlight(engine, popup.object, popup.order + 5);
    menu.settings.challengeLevelEndManager = manager;

    // What was reached against the target, in balls or stars.
    WhenShown(popup.object, [ballIcons, starIcons, result, task] {
        // Without a game the number becomes -1, and the range check then leaves the task empty
        // instead of indexing outside challengeList.
        int n = Game() ? Game()->currentChallengeNumber : -1;
        task->text = n >= 0 && n < Challenges::noOfChallenges ? Challenges::challengeList[n].challengeMessage : "";
        BoardController* board = Board();
        // Star challenges count collected objects, the other types count the score. A star hunt
        // with 7 collected of 10 shows "7 / 10" between stars; with no board the row falls back to
        // "0 / 0" between balls.
        bool stars = board && board->state().challengeType == ChallengeType::star;
        int done = board ? (stars ? board->state().collectedObjectCount : board->state().score) : 0;
        int target = board ? board->state().targetScore : 0;
        Show(ballIcons, !stars);
        Show(starIcons, stars);
        result->text = std::to_string(done) + " / " + std::to_string(target);
    });
}

void AddChallengeUnlockedContent(Engine& engine, const Popup& popup)
{
    // Has a single button group and a single outcome, so one entrance state is enough and nothing
    // needs refreshing when it is shown.
    auto* manager = popup.object->AddComponent<ChallengeUnlockPopupManager>();
    AddLabel(engine, popup.object, "ChallengeUnlocked_Message", {0, messageY}, 0.36f, popup.order + 2);
    AddLabel(engine, popup.object, "Common_Reward", {0, rewardLabelY}, 0.34f, popup.order + 2, subtitleColor);
    TextField* reward = AddReward(engine, popup);
    GameObject* buttons =
        AddButtonGroup(engine, popup, "Buttons",
                       {{"Common_Play", "OpenAndPlayChallenge", upperButtonY},
                        {"Common_Later", "CloseChallengeUnlockedPopup", lowerButtonY, ButtonStyle::secondary}});
    // The price on the button that pays it: the label moves over to make room.
    GameObject* play = buttons->Find("OpenAndPlayChallenge");
    // The label is found by its text key, so this lookup depends on the key given in the spec
    // above.
    GameObject* label = play->Find("Common_Play");
    constexpr float priceX = 0.95f;
    label->localPosition.x = -0.45f;
    label->GetComponent<TextField>()->maxWidth = 1.9f;
    // The gem is centred at 0.55 and covers 0.35 to 0.75; the price is centred at 1.15 with at
    // most 0.8 of width, so it starts no further left than 0.75 and the two never overlap.
    AddIcon(engine, play, "art/gem.svg", {priceX - 0.4f, 0.03f}, 0.4f, popup.order + 2);
    TextField* price = AddText(engine, play, "Price", {priceX + 0.2f, 0.03f}, 0.4f, popup.order + 2, titleColor, 0.8f);
    auto* animator = AddButtonsAnimator(*popup.object);
    animator->AddState("SecondPartAnimation", ButtonsAppearing(buttons->name));
    manager->playButtonPriceText = price;
    manager->challengeRewardText = reward;
    manager->popupAnimator = animator;
}

} // namespace

void AddChallengeScreens(Engine& engine, GameObject* root, MenuController& menu, Animator& animator)
{
    // No title key, because the content adds its own pair of titles for success and failure.
    Popup challengeEnd = AddPopup(engine, root, "ChallengeLevelEndPopup", nullptr, {});
    AddChallengeEndContent(engine, challengeEnd, menu);
    Popup challengeUnlocked = AddPopup(engine, root, "ChallengeUnlockedPopup", "ChallengeUnlocked_Title", {});
    AddChallengeUnlockedContent(engine, challengeUnlocked);

    menu.settings.challengeLevelEndPopup = challengeEnd.object;
    menu.settings.challengeUnlockedPopup = challengeUnlocked.object;
    // The opening states go on the animator passed in, not on the popups' own ones, and take each
    // popup's name as the path to animate. The content must not reuse that path for the button
    // entrance.
    for (const auto& [state, popup] : {std::pair{"ChallengeLevelEndPopupAnimation", challengeEnd.object},
                                       std::pair{"ChallengeUnlockedPopupAnimation", challengeUnlocked.object}})
        animator.AddState(state, PopupOpening(popup->name));
}
