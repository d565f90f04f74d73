/*
 * Turns the ring every frame and steps the number down by adding up frame times; enabling the
 * component starts the count over at 5.
 */
#include "menus/ButtonCountDownManager.h"

#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "engine/Time.h"

#include <string>

static constexpr int countFrom = 5;

void ButtonCountDownManager::OnEnable()
{
    counter = 0;
    countDownNumber = 0;
    if (countDownText)
        countDownText->text = std::to_string(countFrom);
}

void ButtonCountDownManager::Update()
{
    if (loadRing)
        loadRing->localRotation -= speed;
    // With more time the offer waits for the player's choice.
    const GameController* game = GameController::instance;
    if (counter > countFrom - 1 || (game && game->access.moreTime))
        return;
    countDownNumber += Time::deltaTime();
    if (countDownNumber < 1)
        return;
    // Written before the counter moves: counter 0 shows 4, counter 4 shows 0, and at 5 the check
    // above ends the count while the ring keeps turning.
    if (countDownText)
        countDownText->text = std::to_string(countFrom - 1 - counter);
    counter += 1;
    countDownNumber = 0;
}
