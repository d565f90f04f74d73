#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Gems flying from a pile into the total gem counter at the top of the
// screen, the reward every end popup, mission row and chest shows: after a
// short delay one gem leaves every tenth of a second, arcs into the counter
// in 0.8 s, the counter pops and counts up by that gem's share of the amount
// and the coin sound plays; 0.8 s after the last gem has left the flight is
// over and its completion runs.
//
// The balance is stored before a flight starts; a flight only moves the
// counter's number from what it showed to the balance. So a flight that is
// cut short (its popup hidden, or a new flight started over it) puts the
// counter straight on the number it was heading for.
//
// A component of the popup or row the flight belongs to, made with its
// scene, which gives it the pictures under a holder of their own (see
// AddGemFlight in scene/PopupParts). Hiding the popup cuts the flight short.
// It needs the menus' controller for the counter and leaves the counter
// alone without one.
class GemFlight : public Component {
public:
    static constexpr float startDelay = 0.1f;
    static constexpr float gemInterval = 0.1f;
    static constexpr float flightSeconds = 0.8f;
    static constexpr float landedWait = 0.8f;

    // The pictures that fly, in launch order; hidden between flights. A
    // flight uses one picture for each gem of the amount, at most all of them.
    std::vector<Ref<GameObject>> gems;
    // Shown while a flight runs.
    Ref<GameObject> gemPlaceHolder;
    std::string landSound = "coin";

    // Flies the gems from `from` (a world position) into the counter, which
    // shows `shownFrom` at once and `shownTo` when the last gem has landed.
    // `shownTo` is the balance less the gems that other popups still have
    // to fly in (MenuController::GemsToFlyIn).
    // A flight still running is ended first. `onDone` runs when the flight
    // is over, unless it is cut short.
    void Fly(Vec3 from, int shownFrom, int shownTo, std::function<void()> onDone = {});
    // Cuts a running flight short: its gems hidden, the counter on the
    // number the flight was heading for. Nothing happens without a flight.
    void Finish();
    bool isMoving() const { return moving; }
    // How many pictures the running (or last) flight uses.
    int flyingGems() const { return gemCount; }

    // For `gems` gems: when the flight is over, in seconds from its start.
    static float Duration(int gems);

protected:
    void Update() override;
    void OnDisable() override;

private:
    // The counter's number once `landed` gems have landed.
    int ShownAfter(int landed) const;
    void ShowOnCounter(int gemAmount) const;
    void PlaceGem(int index, float elapsed);
    void PopCounter(float elapsed) const;
    void HideGems();

    bool moving = false;
    std::int64_t startMicros = 0;
    Vec3 start;
    int fromAmount = 0;
    int toAmount = 0;
    int gemCount = 0;
    int landedCount = 0;
    // Where each gem of the running flight heads: the counter where it
    // stood when the gem left.
    std::vector<Vec3> targets;
    std::vector<bool> launched;
    std::function<void()> done;
};
