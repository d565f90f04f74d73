/*
 * Arms a ball that enters under the net while the rim still holds it, and reports the basket when
 * that armed ball leaves.
 */
#include "board/BasketExitPoint.h"

#include "board/BasketController.h"
#include "board/BasketEntryPoint.h"
#include "engine/GameObject.h"

#include <algorithm>

bool BasketExitPoint::Armed(const GameObject& ball) const
{
    return std::any_of(armed.begin(), armed.end(), [&ball](const Ref<GameObject>& in) { return in.get() == &ball; });
}

void BasketExitPoint::OnTriggerEnter(GameObject& other)
{
    BasketController* basket = basketController.get();
    if (!basket || Armed(other))
        return;
    const BasketEntryPoint* rim = entryPoint.get();
    // Decided on entry alone: a ball from below that reaches the rim later stays unarmed until it
    // enters again.
    bool cameThroughRim = rim ? rim->Contains(other) : basket->ballEnteredBasketZone;
    if (!cameThroughRim)
        return;
    armed.emplace_back(&other);
    checkForBasket = true;
}

void BasketExitPoint::OnTriggerExit(GameObject& other)
{
    if (!Armed(other))
        return;
    // Destroyed balls go too, or they would keep checkForBasket set.
    std::erase_if(armed, [&other](const Ref<GameObject>& in) { return !in || in.get() == &other; });
    checkForBasket = !armed.empty();
    if (BasketController* basket = basketController.get())
        basket->RegisterBasket();
}

void BasketExitPoint::OnDisable()
{
    armed.clear();
    checkForBasket = false;
}
