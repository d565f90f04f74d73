/*
 * Tracks which balls are in the rim zone and passes "at least one" on to the basket's flag. Enter,
 * exit and disable each change the list first and then call Refresh, which keeps the two in step.
 */
#include "board/BasketEntryPoint.h"

#include "board/BasketController.h"
#include "engine/GameObject.h"

#include <algorithm>

bool BasketEntryPoint::Contains(const GameObject& ball) const
{
    return std::any_of(inside.begin(), inside.end(), [&ball](const Ref<GameObject>& in) { return in.get() == &ball; });
}

void BasketEntryPoint::OnTriggerEnter(GameObject& other)
{
    if (!Contains(other))
        inside.emplace_back(&other);
    Refresh();
}

void BasketEntryPoint::OnTriggerExit(GameObject& other)
{
    std::erase_if(inside, [&other](const Ref<GameObject>& in) { return in.get() == &other; });
    Refresh();
}

// Emptying the list before Refresh makes the flag go off with the zone.
void BasketEntryPoint::OnDisable()
{
    inside.clear();
    Refresh();
}

void BasketEntryPoint::Refresh()
{
    // A ball destroyed inside the zone never says it left.
    std::erase_if(inside, [](const Ref<GameObject>& in) { return !in; });
    if (BasketController* basket = basketController.get())
        basket->ballEnteredBasketZone = !inside.empty();
}
