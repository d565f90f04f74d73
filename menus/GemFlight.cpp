/*
 * Carries a change of the gem total to the counter as a row of flying pictures. Fly records the
 * amounts and the start time; Update works out launches, landings, positions and the counter's
 * swell from the time elapsed since then, so a slow frame delays nothing and skips no gem. A
 * flight ends either in Update, which runs the completion, or in Finish, which drops it; both
 * leave the pictures hidden and the counter on the final number.
 */
#include "menus/GemFlight.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "menus/MenuController.h"
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

namespace {

// How far a gem swings off the straight line, towards the middle of the
// screen (the counter sits in a corner), some gems wider than others, so
// that a row of gems reads as a spray and not as a queue.
constexpr float arcHeight = 1.1f;
constexpr float arcSpread[] = {1.0f, 0.55f, 0.8f, 0.4f, 0.9f};
// A gem shrinks on the way to the size of the counter's own gem.
constexpr float landedScale = 0.65f;
// The counter swells as a gem lands and settles back before the next one.
constexpr float popScale = 0.25f;
constexpr float popSeconds = GemFlight::gemInterval;

float Seconds(std::int64_t micros) { return static_cast<float>(micros * 1e-6); }

float Launch(int index) { return GemFlight::startDelay + GemFlight::gemInterval * static_cast<float>(index); }

// Looked up at each use, so no pointer to the counter is kept between frames. The result is null
// without a controller or a counter, and callers must test it.
GameObject* CounterContent()
{
    MenuController* menu = MenuController::instance;
    if (!menu || !menu->settings.totalGemCounter)
        return nullptr;
    GameObject* content = menu->settings.totalGemCounter->Find("Content");
    return content ? content : menu->settings.totalGemCounter.get();
}

} // namespace

// For 5 gems Launch(5) is 0.6 s, so the flight is over at 1.4 s. The last gem lands at 1.3 s,
// which leaves its pop the 0.1 s it needs to settle.
float GemFlight::Duration(int gems) { return Launch(gems) + landedWait; }

void GemFlight::Fly(Vec3 from, int shownFrom, int shownTo, std::function<void()> onDone)
{
    // Must come before the fields are overwritten: it still needs the old flight's toAmount.
    Finish();
    start = from;
    fromAmount = shownFrom;
    toAmount = shownTo;
    // With 10 pictures a gain of 3 flies 3 and a gain of 50 flies 10; a loss or no change flies
    // none. The subtraction is done in long long so that it cannot overflow.
    gemCount = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(shownTo) - shownFrom, 0, static_cast<long long>(gems.size())));
    landedCount = 0;
    targets.assign(static_cast<std::size_t>(gemCount), Vec3{});
    launched.assign(static_cast<std::size_t>(gemCount), false);
    // Hidden, nobody sees it fly: the counter is right at once.
    if (!isActiveAndEnabled()) {
        ShowOnCounter(toAmount);
        if (onDone)
            onDone();
        return;
    }
    done = std::move(onDone);
    moving = true;
    startMicros = Time::nowMicroseconds();
    ShowOnCounter(ShownAfter(0));
    if (gemPlaceHolder)
        gemPlaceHolder->SetActive(true);
}

void GemFlight::Finish()
{
    if (!moving)
        return;
    moving = false;
    done = {};
    HideGems();
    ShowOnCounter(toAmount);
    PopCounter(popSeconds);
}

void GemFlight::OnDisable() { Finish(); }

int GemFlight::ShownAfter(int landed) const
{
    if (gemCount == 0)
        return toAmount;
    // Multiplied before dividing, so the rounding never adds up: from 100 to 150 with 4 gems the
    // counter shows 112, 125, 137 and then exactly 150.
    long long gained = (static_cast<long long>(toAmount) - fromAmount) * landed / gemCount;
    return fromAmount + static_cast<int>(gained);
}

void GemFlight::ShowOnCounter(int gemAmount) const
{
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(gemAmount);
}

void GemFlight::Update()
{
    if (!moving)
        return;
    float elapsed = Seconds(Time::nowMicroseconds() - startMicros);
    GameObject* counter = CounterContent();
    for (int i = 0; i < gemCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        if (launched[index] || elapsed < Launch(i))
            continue;
        launched[index] = true;
        targets[index] = counter ? counter->position() : start;
        if (i < static_cast<int>(gems.size()) && gems[index])
            gems[index]->SetActive(true);
    }
    // A loop, because one long frame may see several gems land; each is counted and sounded in
    // turn.
    while (landedCount < gemCount && elapsed >= Launch(landedCount) + flightSeconds) {
        if (const Ref<GameObject>& gem = gems[static_cast<std::size_t>(landedCount)])
            gem->SetActive(false);
        ++landedCount;
        ShowOnCounter(ShownAfter(landedCount));
        if (SoundManager::instance)
            SoundManager::instance->PlayFX(landSound);
    }
    for (int i = landedCount; i < gemCount; ++i)
        if (launched[static_cast<std::size_t>(i)])
            PlaceGem(i, elapsed - Launch(i));
    // Before the first landing popSeconds stands for a pop already settled, which gives no swell.
    float sinceLanding = landedCount > 0 ? elapsed - (Launch(landedCount - 1) + flightSeconds) : popSeconds;
    PopCounter(sinceLanding);
    if (elapsed < Duration(gemCount))
        return;
    moving = false;
    HideGems();
    ShowOnCounter(toAmount);
    PopCounter(popSeconds);
    // moving is already false and done is emptied before the call, so the completion may start a
    // new flight on this same object.
    if (auto onDone = std::exchange(done, {}))
        onDone();
}

void GemFlight::PlaceGem(int index, float elapsed)
{
    const Ref<GameObject>& gem = gems[static_cast<std::size_t>(index)];
    if (!gem)
        return;
    float t = std::clamp(elapsed / flightSeconds, 0.0f, 1.0f);
    float along = Ease::Evaluate(EaseType::InOutQuad, t);
    Vec3 to = targets[static_cast<std::size_t>(index)];
    Vec2 line{to.x - start.x, to.y - start.y};
    float length = std::hypot(line.x, line.y);
    // A unit vector square to the path, or zero if start and target coincide. It is turned round
    // when it points away from x = 0: from (0, 0) to (2.74, 5) it is about (-0.88, 0.48) and
    // stays, while for a counter at x = -2.74 it is flipped.
    Vec2 side = length > 0 ? Vec2{-line.y / length, line.x / length} : Vec2{};
    if (side.x * (start.x + to.x) > 0)
        side = {-side.x, -side.y};
    float spread = arcSpread[static_cast<std::size_t>(index) % std::size(arcSpread)];
    // The sine is 0 at both ends, so the gem leaves and arrives exactly on the line; halfway the
    // first gem is 1.1 units off it.
    float swing = arcHeight * spread * std::sin(std::numbers::pi_v<float> * t);
    gem->SetPosition({Lerp(start.x, to.x, along) + side.x * swing, Lerp(start.y, to.y, along) + side.y * swing,
                      Lerp(start.z, to.z, along)});
    float scale = Lerp(1.0f, landedScale, along);
    gem->localScale = {scale, scale};
}

void GemFlight::PopCounter(float sinceLanding) const
{
    GameObject* counter = CounterContent();
    if (!counter)
        return;
    // The scale is 1.25 at the landing, 1.125 after 0.05 s and 1 from 0.1 s on.
    float swell = sinceLanding < popSeconds ? popScale * (1 - std::max(sinceLanding, 0.0f) / popSeconds) : 0;
    counter->localScale = {1 + swell, 1 + swell};
}

void GemFlight::HideGems()
{
    for (const Ref<GameObject>& gem : gems)
        if (gem) {
            gem->SetActive(false);
            // PlaceGem shrank the picture on its way, so the next flight needs it at full size
            // again.
            gem->localScale = {1, 1};
        }
    if (gemPlaceHolder)
        gemPlaceHolder->SetActive(false);
}
