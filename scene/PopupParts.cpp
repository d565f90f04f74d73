/*
 * Supplies the building blocks of the menus, from icons, texts and buttons up to whole screens and
 * popups, with the larger helpers assembled from the smaller. Drawing orders are offsets from the
 * order the caller passes, which keeps backdrop, face, label and cover stacked correctly wherever
 * a part is used. Two small components act after building: one runs a callback whenever its popup
 * is enabled, the other mirrors a row's parts to suit the reading direction of the active
 * language.
 */
#include "scene/PopupParts.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/AnimationClip.h"
#include "engine/Engine.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/GemFlight.h"
#include "scene/SceneParts.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"

#include <cmath>
#include <utility>

namespace {

// The video sign sits at the left end; the label takes the rest.
constexpr float videoIconSize = 0.5f;
// Measured from the button's left edge to the icon's centre.
constexpr float videoIconInset = 0.5f;

// A video button without a video: greyed out, and its touch area off.
const Color videoCoverColor = Color::FromHex(0x4A5563, 0.78f);

// Fills a popup's numbers each time it shows: the board settles them (gems
// added, level advanced) only right before the menus open the popup.
class PopupNumbers : public Component {
public:
    std::function<void()> fill;

protected:
    void OnEnable() override
    {
        // Calling an empty std::function throws, so a component enabled before it has its callback
        // does nothing.
        if (fill)
            fill();
    }
};

// Mirrors a group of parts for languages read from the right. It keeps the left-to-right layout as
// the reference and works out each layout from that, never from the current state, so laying out
// any number of times gives the same result.
class ReadingDirection : public Component {
public:
    struct Part {
        Ref<GameObject> object;
        float leftToRightX;
        TextAlign leftToRightAlign;
        // Set for arrows, whose picture must be flipped as well as moved.
        bool pointsAlong;
    };
    std::vector<Part> parts;

protected:
    // A language chosen while it shows (the command line's comes after the
    // scene is made) lays it out again.
    void OnEnable() override
    {
        // The callback captures this, so the subscription is dropped on disable. A language change
        // missed while hidden is made up for by the layout that follows each enable.
        languageChanged = LocalizationManager::OnLanguageChanged.Subscribe([this] { LayOut(); });
        LayOut();
    }

    void OnDisable() override { languageChanged.Reset(); }

private:
    Subscription languageChanged;

    void LayOut()
    {
        bool rightToLeft = LocalizationManager::IsRightToLeft(LocalizationManager::activeLanguage);
        for (const Part& part : parts) {
            // The reference may have lost its object since the part was listed; the remaining
            // parts are still laid out.
            if (!part.object)
                continue;
            // Only the local x changes sign, so -2.4 becomes 2.4. Children move along with their
            // parent and need an entry of their own only if they sit off its centre.
            part.object->localPosition.x = rightToLeft ? -part.leftToRightX : part.leftToRightX;
            if (auto* text = part.object->GetComponent<TextField>())
                text->align = rightToLeft ? Mirrored(part.leftToRightAlign) : part.leftToRightAlign;
            if (part.pointsAlong) {
                // Taking the absolute value removes an earlier flip: a scale of -1 stays -1 in a
                // second right-to-left layout instead of turning back to 1, and the size is kept.
                float width = std::abs(part.object->localScale.x);
                part.object->localScale.x = rightToLeft ? -width : width;
            }
        }
    }

    static TextAlign Mirrored(TextAlign align)
    {
        // Only left and right swap; centred text keeps its alignment.
        return align == TextAlign::Left ? TextAlign::Right : align == TextAlign::Right ? TextAlign::Left : align;
    }
};

} // namespace

// Call this once the parts stand in their left-to-right places with their alignment set, because
// both are recorded here. A later change to a part's x or alignment is overwritten by the next
// layout. Null entries are not allowed in either list.
void FollowReadingDirection(GameObject* popup, std::vector<GameObject*> parts, std::vector<GameObject*> arrows)
{
    // Filled before it attaches: a row made on a screen already showing lays
    // itself out at once.
    popup->AddConfiguredComponent<ReadingDirection>([&](ReadingDirection& direction) {
        // For a part without text, Center is only a filler, since the layout sets alignment on
        // text fields alone.
        auto add = [&direction](GameObject* part, bool pointsAlong) {
            const auto* text = part->GetComponent<TextField>();
            direction.parts.push_back(
                {part, part->localPosition.x, text ? text->align : TextAlign::Center, pointsAlong});
        };
        for (GameObject* part : parts)
            add(part, false);
        for (GameObject* arrow : arrows)
            add(arrow, true);
    });
}

GameObject* AddIcon(Engine& engine, GameObject* parent, const char* image, Vec2 at, float size, int order)
{
    GameObject* icon = AddObject(engine, "Icon", parent, at);
    AddPicture(*icon, image, {size, size}, order);
    return icon;
}

TextField* AddText(Engine& engine, GameObject* parent, const std::string& name, Vec2 at, float height, int order,
                   Color color, float maxWidth, TextAlign align)
{
    GameObject* object = AddObject(engine, name, parent, at);
    auto* text = object->AddComponent<TextField>();
    text->height = height;
    text->color = color;
    text->maxWidth = maxWidth;
    text->align = align;
    text->sortingOrder = order;
    return text;
}

// The key doubles as the object's name, which lets callers find a label by its key.
GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& key, Vec2 at, float height, int order,
                     Color color, float maxWidth)
{
    TextField* text = AddText(engine, parent, key, at, height, order, color, maxWidth);
    text->gameObject().AddComponent<TextLocalizerUI>()->key = key;
    return &text->gameObject();
}

// The width limit keeps the number between its icons. At height 0.4 each icon is 0.38 wide, so
// their inner edges lie 2 * flankX - 0.38 apart, and the text may take 2 * flankX - 0.4.
TextField* AddFlankedNumber(Engine& engine, GameObject* parent, const char* name, const char* icon, float y,
                            float height, int order)
{
    for (float side : {-1.0f, 1.0f})
        AddIcon(engine, parent, icon, {side * flankX, y}, height * 0.95f, order + 1);
    return AddText(engine, parent, name, {0, y}, height, order + 2, numberColor, 2 * flankX - height);
}

ButtonManager* MakeButton(GameObject& object, Vec2 size, int order, const char* operation)
{
    auto* button = object.AddComponent<ButtonManager>();
    SetUpButton(*button, size, order, operation);
    return button;
}

void SetUpButton(ButtonManager& button, Vec2 size, int order, const char* operation)
{
    GameObject& object = button.gameObject();
    auto* area = object.AddComponent<TouchArea>();
    area->size = size;
    area->order = order;
    // Without an operation the button still gets its touch area, but no method name and no target
    // object.
    if (operation) {
        button.SetMethodName(operation);
        button.buttonObject = &object;
    }
    button.coll = area;
}

// Drawn at order + 3, over the face, icon and label, which go no higher than order + 2, so the
// tint greys all of them. Handing it over as buttonOff lets the manager switch it.
void AddVideoCover(ButtonManager& button, Vec2 size, int order)
{
    GameObject* cover = AddObject(button.gameObject().engine(), "VideoCover", &button.gameObject(), {});
    AddPicture(*cover, "art/button_grey.svg", size, order + 3)->color = videoCoverColor;
    button.buttonOff = cover;
}

// The button's object takes the operation as its name, so it can be found under the parent by that
// name.
TouchArea* AddButton(Engine& engine, GameObject* parent, const ButtonSpec& entry, int order)
{
    GameObject* button = AddObject(engine, entry.operation, parent, {0, entry.y});
    return DressButton(engine, *button->AddComponent<ButtonManager>(), entry, order);
}

// Gives a face, touch area and label to a button whose manager already exists, and returns the
// touch area. SetUpButton must run before the return, as it is what sets coll.
TouchArea* DressButton(Engine& engine, ButtonManager& made, const ButtonSpec& entry, int order)
{
    // Indexed by the numeric value of ButtonStyle, so the faces must keep the enum's order and a
    // new style needs an entry here.
    static const char* const faces[] = {"art/button_orange.svg", "art/button_blue.svg", "art/button_grey.svg"};
    GameObject* button = &made.gameObject();
    AddPicture(*button, faces[static_cast<int>(entry.style)], buttonSize, order + 1);
    ButtonManager* manager = &made;
    SetUpButton(*manager, buttonSize, order, entry.operation);
    float left = -buttonSize.x / 2 + buttonMargin;
    float right = buttonSize.x / 2 - buttonMargin;
    if (entry.style == ButtonStyle::video) {
        float iconX = -buttonSize.x / 2 + videoIconInset;
        AddIcon(engine, button, "art/icon_video.svg", {iconX, 0.03f}, videoIconSize, order + 2);
        // The label starts 0.1 past the icon's right edge, which is 0.5 + 0.25 + 0.1 = 0.85 from
        // the button's left edge. Halving the right margin gives back some of the lost width.
        left = iconX + videoIconSize / 2 + 0.1f;
        right = buttonSize.x / 2 - buttonMargin / 2;
    }
    // A little above the middle: the button's lip is below.
    AddLabel(engine, button, entry.label, {(left + right) / 2, 0.03f}, labelHeight, order + 2, titleColor,
             right - left);
    if (entry.style == ButtonStyle::video)
        AddVideoCover(*manager, buttonSize, order);
    return manager->coll.get();
}

void AddIndicatorMark(ButtonManager& button, Vec2 at, int order)
{
    // Position and order are captured by value because the button keeps the template after this
    // call returns.
    button.buttonIndicatorTemplate = [at, order](GameObject& mark) {
        mark.localPosition = {at.x, at.y, 0};
        AddPicture(mark, "art/glow.svg", {0.5f, 0.5f}, order + 3);
        AddPicture(*AddObject(mark.engine(), "Dot", &mark, {}), "art/gem.svg", {0.3f, 0.3f}, order + 4);
    };
    // One mark is made at once from the stored template and hidden, so showing it later only takes
    // activating it.
    button.buttonIndicator = button.gameObject().engine().Instantiate(button.buttonIndicatorTemplate, "ButtonIndicator",
                                                                      &button.gameObject());
    button.buttonIndicator->SetActive(false);
}

// Picture and touch area cover the same rectangle, one order below the screen's own, so buttons
// made with the given order rank above it.
GameObject* AddBackdrop(Engine& engine, GameObject* screen, int order, Vec2 at, Color color)
{
    // Under the screen's own pictures and buttons; the gem counter the gems
    // fly to, drawn just above the screens, stays bright over it.
    GameObject* backdrop = AddObject(engine, "Backdrop", screen, at);
    AddPicture(*backdrop, "", backdropSize, order - 1)->color = color;
    auto* area = backdrop->AddComponent<TouchArea>();
    area->size = backdropSize;
    area->order = order - 1;
    return backdrop;
}

GameObject* AddFullScreen(Engine& engine, GameObject* root, const char* name,
                          std::initializer_list<const char*> titleKeys)
{
    constexpr Vec2 topBarSize{3.4f, 0.8f};
    GameObject* screen = AddObject(engine, name, root, {});
    // Hidden from the start: a screen built after the load wakes only when it shows.
    screen->SetActive(false);
    AddBackdrop(engine, screen, screenOrder, {}, screenBackdropColor);
    GameObject* top = AddObject(engine, "TopBar", screen, {0, 5.15f});
    AddPicture(*top, "art/popup_ribbon.svg", topBarSize, screenOrder + 1);
    // All titles share one place on the bar, and only the first key's label starts visible; the
    // caller switches between them afterwards.
    for (const char* key : titleKeys)
        AddLabel(engine, top, key, {0, 0.02f}, 0.4f, screenOrder + 2, titleColor, topBarSize.x - 0.9f)
            ->SetActive(key == *titleKeys.begin());
    return screen;
}

GameObject* AddTitle(Engine& engine, const Popup& popup, const char* key)
{
    return AddLabel(engine, popup.ribbon, key, {0, 0.02f}, titleHeight, popup.order + 2, titleColor, titleWidth);
}

// Buttons end up in the result in the order they were listed, so callers can rely on their index.
// A null title key leaves the ribbon blank for the caller to fill.
Popup AddPopup(Engine& engine, GameObject* parent, const char* name, const char* titleKey,
               std::initializer_list<ButtonSpec> buttons, int order)
{
    GameObject* popup = AddObject(engine, name, parent, {0, popupY});
    // Hidden from the start: a popup built after the load wakes only when it opens.
    popup->SetActive(false);
    AddPicture(*popup, "art/popup_panel.svg", panelSize, order);
    // The popup itself is shifted by popupY, so the backdrop is shifted back by as much to stay
    // centred on the parent.
    AddBackdrop(engine, popup, order, {0, -popupY});
    GameObject* ribbon = AddObject(engine, "Ribbon", popup, {0, ribbonY});
    AddPicture(*ribbon, "art/popup_ribbon.svg", ribbonSize, order + 1);
    Popup made{popup, ribbon, {}, order};
    if (titleKey)
        AddTitle(engine, made, titleKey);
    for (const ButtonSpec& entry : buttons)
        made.buttons.push_back(AddButton(engine, popup, entry, order));
    return made;
}

void AddMessage(Engine& engine, const Popup& popup, const char* key, const char* picture)
{
    AddLabel(engine, popup.object, key, {0, messageY}, 0.36f, popup.order + 2);
    // The picture is optional; with null only the text is added. The glow lies one order lower,
    // behind the picture.
    if (picture) {
        AddIcon(engine, popup.object, "art/glow.svg", {0, 0.45f}, 1.9f, popup.order + 1);
        AddIcon(engine, popup.object, picture, {0, 0.45f}, 1.1f, popup.order + 2);
    }
}

// The gems are made in advance and reused for each flight. Both the holder and every gem start
// inactive, so each must be activated before a gem can be seen.
GemFlight* AddGemFlight(Engine& engine, GameObject* owner, int order, int count)
{
    auto* flight = owner->AddComponent<GemFlight>();
    GameObject* holder = AddObject(engine, "FlyingGems", owner);
    for (int i = 0; i < count; ++i) {
        GameObject* gem = AddIcon(engine, holder, "art/gem.svg", {}, flyingGemSize, order);
        gem->SetActive(false);
        flight->gems.push_back(gem);
    }
    holder->SetActive(false);
    flight->gemPlaceHolder = holder;
    return flight;
}

// Attach this while the popup is still hidden: the callback is set after the component is added,
// so an enable during the attach would find it empty and leave the numbers unfilled.
void WhenShown(GameObject* popup, std::function<void()> fill)
{
    popup->AddComponent<PopupNumbers>()->fill = std::move(fill);
}

// A null object is ignored, so optional parts can be passed without a check.
void Show(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Grows the object at the path from 0.7 of its size to full size. The last key falls on the clip's
// end, so the popup finishes at exactly 1.
AnimationClip PopupOpening(const std::string& path)
{
    AnimationClip clip(popupOpenSeconds);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

// Read afresh at each call, as is Game below, so callers get the current instance rather than one
// kept from an earlier scene.
BoardController* Board() { return BoardController::instance; }

GameController* Game() { return GameController::instance; }
