/*
 * Lights the stars up to the tapped one and keeps their number, which decides later whether the
 * rate button also opens the store page.
 */
#include "menus/RateManager.h"

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "services/GameConfig.h"

#include <cstddef>

// Fewer stars than this are thanked without sending the player anywhere.
static constexpr int storePageStars = 4;

void RateManager::SetRateStar(int starNo)
{
    // Stars are indexed from 0: starNo 3 lights indices 0, 1 and 2 and turns the others off.
    for (std::size_t i = 0; i < rateStars.size(); ++i)
        if (rateStars[i])
            rateStars[i]->SetActive(static_cast<int>(i) < starNo);
    rate = starNo;
}

void RateManager::RateGame()
{
    if (GameController::instance)
        GameController::instance->rated = true;
    KeyValueStore::Shared().SetInt(StoredKeys::rated, 1);
    KeyValueStore::Shared().Save();
    if (rate >= storePageStars)
        Device::OpenURL(GameConfig::Get().storePageUrl);
}
