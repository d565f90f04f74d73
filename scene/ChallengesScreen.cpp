/*
 * Builds the full-screen list of challenges: a strip of cards that scrolls, and a Back button
 * below it. No card is created here; the ChallengeManager receives a template function that turns
 * an empty object into a card. BuildCard puts the parts for each state a card can have into it,
 * several of them on the same spot, and stores pointers in the card's ChallengeDisplayManager,
 * which can then switch them. A new card therefore starts in its locked look, with rewards,
 * results and buttons hidden.
 */
#include "scene/MenuScreens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/ChallengeButton.h"
#include "menus/ChallengeDisplayManager.h"
#include "menus/ChallengeManager.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"
#include "store/ScrollManager.h"

#include <string>

namespace {

// A card, from its coloured head down: title, picture with the state mark at
// its corner, when it unlocks, the reward, the best result, one button.
constexpr Vec2 cardSize{2.55f, 6.0f};
// Distance between the centres of neighbouring cards: 2.75 less the card's width of 2.55 leaves a
// gap of 0.2. Widening the card without raising this closes the gap.
constexpr float cardSpacing = 2.75f;
constexpr float stripY = 0.3f;
constexpr Vec2 bandSize{2.35f, 0.8f};
constexpr float bandY = 2.55f;
constexpr float cardTextWidth = 2.15f;
constexpr float pictureY = 1.3f;
constexpr float pictureSize = 1.2f;
// Measured from the card's centre, not the picture's. The picture covers x up to 0.6 and y down to
// 0.7, so this puts the mark over its lower right corner.
constexpr Vec2 markAt{0.72f, 0.72f};
constexpr float markSize = 0.66f;
constexpr float unlockY = 0.2f;
constexpr float rewardLabelY = -0.35f;
constexpr float rewardY = -0.75f;
constexpr float bestLabelY = -1.25f;
constexpr float bestY = -1.65f;
constexpr float numberHeight = 0.38f;
constexpr float smallLabelHeight = 0.22f;
constexpr Vec2 cardButtonSize{2.25f, 0.95f};
constexpr float cardButtonY = -2.4f;
constexpr float videoIconSize = 0.36f;

// Measured from the screen's centre, while the rows above are measured from the card's. Cards
// reach down to 0.3 - 3.0 = -2.7, well above this button.
constexpr float backButtonY = -4.35f;

// By ChallengeType: the clock against time, the ball for a shootout, the star hunt.
struct Kind {
    const char* picture;
    Color color;
};
// The index is the type's number, so the order here must follow the enum, and BuildCard's loop
// must cover as many entries as there are here.
const Kind kinds[] = {{"art/clock.svg", Color::FromHex(0x3FA9F5)},
                      {"art/ball_basketball.svg", Color::FromHex(0xF27A2A)},
                      {"art/star.svg", Color::FromHex(0x9B6BFF)}};

// A number after a small icon, the pair centred on the point.
TextField* AddIconNumber(Engine& engine, GameObject* parent, const char* name, const char* icon, Vec2 at, float height,
                         int order, Color color = numberColor)
{
    // At height 0.38 the icon covers about -0.60 to -0.24 and the number runs right from -0.12, so
    // the pair is truly centred when the number is about 0.72 wide. The row object lets a caller
    // move or hide both parts together.
    GameObject* row = AddObject(engine, name, parent, at);
    GameObject* picture = AddIcon(engine, row, icon, {-0.42f, 0}, height * 0.95f, order + 1);
    TextField* number = AddText(engine, row, "Number", {-0.12f, 0}, height, order + 2, color, 1.2f, TextAlign::Left);
    FollowReadingDirection(row, {picture, &number->gameObject()});
    return number;
}

// The object is named after its action and the label after its text key, which is how BuildCard
// finds the label again. Cards place their buttons at the same height, so they are created hidden
// and at most one should be active.
ChallengeButton* AddCardButton(Engine& engine, GameObject* card, const char* action, const char* face,
                               const char* label, int order, bool video = false)
{
    GameObject* button = AddObject(engine, action, card, {0, cardButtonY});
    AddPicture(*button, face, cardButtonSize, order + 1);
    auto* manager = button->AddComponent<ChallengeButton>();
    SetUpButton(*manager, cardButtonSize, order, action);
    // A video button's sign takes the left end; the label the rest.
    float left = -cardButtonSize.x / 2 + 0.2f;
    // The sign is centred at -0.925 + 0.18 = -0.745, and the label's left end moves from -0.925 to
    // -0.485.
    if (video) {
        float iconX = left + videoIconSize / 2;
        AddIcon(engine, button, "art/icon_video.svg", {iconX, 0.03f}, videoIconSize, order + 2);
        left = iconX + videoIconSize / 2 + 0.08f;
    }
    // The label is centred in the space that remains: at 0 with 1.85 of width on a plain button,
    // at 0.22 with 1.41 on a video button. Long translations are held to that width.
    float right = cardButtonSize.x / 2 - 0.2f;
    AddLabel(engine, button, label, {(left + right) / 2, 0.03f}, 0.34f, order + 2, titleColor, right - left);
    if (video)
        AddVideoCover(*manager, cardButtonSize, order);
    button->SetActive(false);
    return manager;
}

// Expects an object with nothing on it yet. The draw orders step up from the card's face at order
// to the state marks at order + 4, so a new part needs an order above whatever it should cover.
void BuildCard(GameObject& card, int order)
{
    Engine& engine = card.engine();
    AddPicture(card, "art/challenge_card.svg", cardSize, order);
    auto* display = card.AddComponent<ChallengeDisplayManager>();
    // Builds the look of each type into the card and hides it, so that a card can take on any
    // challenge by activating one entry of challengeImages.
    for (int type = 0; type < 3; ++type) {
        GameObject* kind = AddObject(engine, std::string("Kind") + std::to_string(type), &card, {});
        // One white-based band picture serves the three types; the tint from kinds sets them
        // apart.
        AddPicture(*AddObject(engine, "Band", kind, {0, bandY}), "art/card_band.svg", bandSize, order + 1)->color =
            kinds[type].color;
        AddIcon(engine, kind, "art/glow.svg", {0, pictureY}, pictureSize * 1.6f, order + 1);
        AddIcon(engine, kind, kinds[type].picture, {0, pictureY}, pictureSize, order + 2);
        kind->SetActive(false);
        display->challengeImages[type] = kind;
    }
    TextField* title = AddText(engine, &card, "Title", {0, bandY + 0.04f}, 0.32f, order + 3, titleColor, cardTextWidth);
    // No key is set here; the display manager gets the localizer itself, not just the text field,
    // to fill in the challenge's name.
    display->challengeName = title->gameObject().AddComponent<TextLocalizerUI>();
    GameObject* marks = AddObject(engine, "Marks", &card, markAt);
    display->challengeLockedImage = AddIcon(engine, marks, "art/lock_shut.svg", {}, markSize, order + 4);
    display->challengeFailedImage = AddIcon(engine, marks, "art/lock_open.svg", {}, markSize, order + 4);
    display->challengeSucceededImage = AddIcon(engine, marks, "art/check_mark.svg", {}, markSize, order + 4);
    // The shut lock stays active, so a card that has not been given a state yet reads as locked.
    // The three marks share one spot, so activating another one calls for hiding this one.
    display->challengeFailedImage->SetActive(false);
    display->challengeSucceededImage->SetActive(false);

    TextField* unlock =
        AddText(engine, &card, "UnlockMessage", {0, unlockY}, 0.26f, order + 2, subtitleColor, cardTextWidth);
    auto* unlockText = unlock->gameObject().AddComponent<TextLocalizerUI>();
    unlockText->key = "ChallengePrefab_unlockMessage";
    unlockText->updatedInternally = true;
    display->unlockMessage = unlockText;

    // Label and number sit under one parent, so a single SetActive covers both. The display
    // manager needs two pointers: the group to show or hide, and the number to write.
    GameObject* reward = AddObject(engine, "Reward", &card, {});
    AddLabel(engine, reward, "Common_Reward", {0, rewardLabelY}, smallLabelHeight, order + 2, textColor, cardTextWidth);
    display->rewardText = AddIconNumber(engine, reward, "RewardGems", "art/gem.svg", {0, rewardY}, numberHeight, order);
    reward->SetActive(false);
    display->reward = reward;

    GameObject* best = AddObject(engine, "Best", &card, {});
    AddLabel(engine, best, "Common_Best", {0, bestLabelY}, smallLabelHeight, order + 2, textColor, cardTextWidth);
    display->bestScoreText =
        AddIconNumber(engine, best, "BestResult", "art/crown.svg", {0, bestY}, numberHeight, order);
    best->SetActive(false);
    display->bestScore = best;

    // The price rides on the button that pays it.
    ChallengeButton* open =
        AddCardButton(engine, &card, "OpenChallenge", "art/button_orange.svg", "Challenge_Open", order);
    GameObject& openObject = open->gameObject();
    // Makes room for two lines on the button: the label, reduced to 0.28, covers 0.03 to 0.31, and
    // the price at -0.2 with height 0.3 covers -0.35 to -0.05.
    openObject.Find("Challenge_Open")->localPosition = {0, 0.17f, 0};
    openObject.Find("Challenge_Open")->GetComponent<TextField>()->height = 0.28f;
    // Passed order + 1 because AddIconNumber adds one more for the icon; with plain order the gem
    // would share the order of the button's face.
    display->priceText =
        AddIconNumber(engine, &openObject, "Price", "art/gem.svg", {0, -0.2f}, 0.3f, order + 1, titleColor);
    ChallengeButton* replay =
        AddCardButton(engine, &card, "PlayChallenge", "art/button_blue.svg", "Common_Replay", order);
    ChallengeButton* video =
        AddCardButton(engine, &card, "WatchAdToReplayChallenge", "art/button_blue.svg", "Common_Retry", order, true);
    // The display manager holds the button objects, not their ChallengeButton components, since
    // what it switches is whether each is active.
    display->openChallengeButton = &openObject;
    display->replayButton = &replay->gameObject();
    display->watchAdButton = &video->gameObject();
}

} // namespace

void AddChallengesScreen(Engine& engine, GameObject* root, MenuController& menu)
{
    // A compile-time constant, so the card template below can use it without capturing anything
    // and stays valid after this function returns.
    constexpr int order = screenOrder;
    GameObject* screen = AddFullScreen(engine, root, "ChallengesPopup", {"Home_Challenges"});
    GameObject* strip = AddObject(engine, "Challenges", screen, {0, stripY});
    auto* scroll = strip->AddComponent<ScrollManager>();
    // Every card button starts a drag too; a popup above the screen does not.
    scroll->touchOrder = order;
    AddButton(engine, screen, {"Common_Back", "CloseChallengesPopup", backButtonY, ButtonStyle::secondary}, order);
    auto* manager = screen->AddComponent<ChallengeManager>();
    // Relies on AddFullScreen having made a child with exactly this name.
    manager->popupTopTransform = screen->Find("TopBar");
    manager->challengesParentTransform = strip;
    manager->scrollManager = scroll;
    // Spacing and width must be the ones the card is drawn with, which is why both come from the
    // constants BuildCard's layout is based on.
    manager->distanceBtwn = cardSpacing;
    manager->cardWidth = cardSize.x;
    // Stored and run later, once per card the manager makes, so BuildCard must not depend on
    // anything local to this function.
    manager->challengeTemplate = [](GameObject& card) { BuildCard(card, order); };
    menu.settings.challengesPopup = screen;
}
