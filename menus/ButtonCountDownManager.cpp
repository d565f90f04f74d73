#include "menus/ButtonCountDownManager.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/GameOverDisplayManager.h"

#include <algorithm>
#include <cmath>
#include <string>

// The offer's time adds up frame by frame; a whole second reached to within
// this counts as reached.
static constexpr float wholeSecondSlack = 1e-3f;

void ButtonCountDownManager::Update()
{
    if (loadRing)
        loadRing->localRotation -= speed;
    const GameOverDisplayManager* ring = offer.get();
    if (!ring || !countDownText || ring->progressSpeed <= 0)
        return;
    float secondsLeft = (1 - ring->progress) / ring->progressSpeed;
    countDownText->text = std::to_string(std::max(0, static_cast<int>(std::ceil(secondsLeft - wholeSecondSlack))));
}
