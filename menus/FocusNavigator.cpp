/*
 * Rebuilds the list of reachable buttons on each update and carries the focus over from the update
 * before. Update finds the old button again, applies keys and the scan timer to its index, then
 * stores the result and moves the main action point. Drawing the ring comes last and depends on
 * that index. Buttons are matched by operation and position because indices do not last from one
 * update to the next.
 */
#include "menus/FocusNavigator.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/Time.h"
#include "menus/MenuController.h"
#include "menus/Screens.h"
#include "services/LocalizationManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A button's operation with its rectangle in screen pixels; low is the corner with the smallest x
// and y.
struct Target {
    std::string operation;
    Vec2 low;
    Vec2 size;
    Vec2 middle() const { return low + size * 0.5f; }
};

// Rows closer than this (pixels) read as one.
constexpr float rowTolerance = 24;
// Around the button, in pixels: the ring's gap and its dark and light strokes.
constexpr float ringMargin = 12;
constexpr float ringDark = 14;
constexpr float ringLight = 6;

std::vector<Target> Targets(const Engine& engine)
{
    std::vector<Target> targets;
    for (const auto& button : ShownButtons(engine)) {
        if (!button.value("enabled", false))
            continue;
        Vec2 low{button["x"].get<float>(), button["y"].get<float>()};
        Vec2 size{button["w"].get<float>(), button["h"].get<float>()};
        Vec2 middle = low + size * 0.5f;
        // Off the screen (a strip's far cards) they are reached as the screen follows.
        if (middle.x < 0 || middle.y < 0 || middle.x > Screen::width() || middle.y > Screen::height())
            continue;
        targets.push_back({button["operation"].get<std::string>(), low, size});
    }
    bool mirrored = LocalizationManager::IsRightToLeft(LocalizationManager::activeLanguage);
    std::stable_sort(targets.begin(), targets.end(), [mirrored](const Target& a, const Target& b) {
        float ay = a.middle().y, by = b.middle().y;
        if (std::fabs(ay - by) > rowTolerance)
            return ay > by;
        return mirrored ? a.middle().x > b.middle().x : a.middle().x < b.middle().x;
    });
    return targets;
}

bool ShiftHeld() { return Input::KeyHeld("Left Shift") || Input::KeyHeld("Right Shift"); }

} // namespace

void FocusNavigator::Awake()
{
    ClaimInstance(instance, *this);
    // Captures nothing and looks instance up at each call, so the registered function holds no
    // pointer to a component that goes away with its scene.
    Report::Register("focus", [](nlohmann::json& fields) { fields["focus"] = instance ? instance->focus : ""; });
}

void FocusNavigator::OnDestroy() { ReleaseInstance(instance, *this); }

void FocusNavigator::Update()
{
    const MenuController* menu = MenuController::instance;
    std::vector<std::string> screens = menu ? ShownScreens(*menu) : std::vector<std::string>{};
    const BoardController* board = BoardController::instance;
    // During play the target list stays empty, so the keys below move nothing and the main action
    // point falls to the start zone.
    bool inPlay = board && board->state().gameInProgress && screens.empty() && !Time::paused();
    bool onHome = screens.size() == 1 && screens[0] == "home";
    std::vector<Target> targets = inPlay ? std::vector<Target>{} : Targets(gameObject().engine());

    // The focused button, if it is still there: the same operation nearest where it was.
    int index = -1;
    // Several buttons can share an operation, so distance decides: with focusAt at (100, 200) and
    // matches at (100, 210) and (400, 200), the distances are 10 and 300 and the first is kept.
    float nearest = INFINITY;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].operation == focus) {
            float distance = (targets[i].middle() - focusAt).Length();
            if (distance < nearest) {
                nearest = distance;
                index = static_cast<int>(i);
            }
        }
    // A screen over the board starts on its first button; home and play keep the start zone.
    if (index < 0 && !targets.empty() && !onHome && !screens.empty())
        index = 0;
    // Covers a pause for which ShownScreens lists no screen, where the check above does not apply.
    if (index < 0 && !targets.empty() && Time::paused())
        index = 0;
    if (index < 0 && !chosen)
        focus.clear();

    int count = static_cast<int>(targets.size());
    // On the home screen the start zone is a step of its own (-1).
    int lowest = onHome ? -1 : 0;
    auto step = [&](int by) {
        if (count == 0)
            return;
        int span = count - lowest;
        // Wraps at both ends; the second remainder is there because % keeps a negative sign. On
        // the home screen with three buttons, lowest is -1 and span 4: a step on from 2 gives 4 %
        // 4 - 1 = -1, the start zone, and a step back from -1 gives 3 - 1 = 2.
        index = ((index - lowest + by) % span + span) % span + lowest;
        chosen = true;
    };
    bool shift = ShiftHeld();
    if (Input::KeyWentDown("Tab"))
        step(shift ? -1 : 1);
    if (Input::KeyWentDown("Down") || Input::KeyWentDown("Right"))
        step(1);
    if (Input::KeyWentDown("Up") || Input::KeyWentDown("Left"))
        step(-1);

    const GameController* game = GameController::instance;
    int scan = game ? game->access.switchScanSeconds : 0;
    double now = Time::unscaledTimeAsDouble();
    if (scan > 0 && !inPlay && count > 0) {
        // Zero means the timer is not armed. The first update only arms it, and a pointer press
        // puts the step off by a full interval. With scan at 2 and arming at 10.0, the focus steps
        // on the first update at or after 12.0, and the next deadline counts from that update.
        if (nextScanStep <= 0 || Input::PointerWentDown())
            nextScanStep = now + scan;
        else if (now >= nextScanStep) {
            step(1);
            nextScanStep = now + scan;
        }
    } else {
        // Disarmed, so scanning that resumes later waits a full interval and does not step at once
        // on an old deadline.
        nextScanStep = 0;
    }

    if (index >= 0 && index < count) {
        const Target& target = targets[static_cast<std::size_t>(index)];
        focus = target.operation;
        focusAt = target.middle();
        Input::SetMainActionPoint(focusAt);
    } else {
        focus.clear();
        chosen = chosen && index == -1 && onHome;
        // The middle of the start zone, which reaches from the bottom edge up to startZoneTop as a
        // fraction of the screen's height.
        Input::SetMainActionPoint(
            {Screen::width() * 0.5f, Screen::height() * BoardController::startZoneTop * 0.5f});
    }

    GameObject* shown = ring.get();
    const Camera* camera = Camera::Main();
    // Without a ring or camera only the drawing is skipped; the focus and the action point are
    // already set.
    if (!shown || !camera)
        return;
    bool visible = !focus.empty() && index >= 0;
    shown->SetActive(visible);
    if (!visible)
        return;
    // Four dark edges with a light stroke inside them, around the button.
    const Target& target = targets[static_cast<std::size_t>(index)];
    Vec2 low = camera->ScreenToWorld(target.low - Vec2{ringMargin, ringMargin});
    Vec2 high = camera->ScreenToWorld(target.low + target.size + Vec2{ringMargin, ringMargin});
    // World units per pixel, taken from the ring's width and used for the thickness of all
    // strokes, so it counts on the camera scaling both axes alike.
    float world = (high.x - low.x) / (target.size.x + 2 * ringMargin);
    for (std::size_t i = 0; i < shown->children().size(); ++i) {
        GameObject& edge = *shown->children()[i];
        bool light = i >= 4;
        float thick = (light ? ringLight : ringDark) * world;
        // Centres the light stroke in the dark one: (14 - 6) / 2 = 4 pixels in, so it covers
        // pixels 4 to 10 of the 14.
        float inset = light ? (ringDark - ringLight) / 2 * world : 0;
        Vec2 from = low + Vec2{inset, inset}, to = high - Vec2{inset, inset};
        // The order of the children matters: 0 is the top edge, 1 the left, 2 the bottom and 3 the
        // right, and 4 to 7 repeat this for the light strokes. Each is moved in by half its
        // thickness, so its outer side lies on the rectangle.
        bool across = i % 2 == 0;
        Vec2 at = across ? Vec2{(from.x + to.x) / 2, (i % 4 == 0) ? to.y - thick / 2 : from.y + thick / 2}
                         : Vec2{(i % 4 == 1) ? from.x + thick / 2 : to.x - thick / 2, (from.y + to.y) / 2};
        edge.SetPosition({at.x, at.y, edge.position().z});
        edge.localScale = across ? Vec2{to.x - from.x, thick} : Vec2{thick, to.y - from.y};
    }
}
