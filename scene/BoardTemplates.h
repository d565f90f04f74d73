#pragma once

#include "core/GameTypes.h"

class BasketController;
class Engine;
class GameObject;

// The physical board as scene content: the playfield's walls and guides, the
// ball and flipper-pair templates the board makes its balls and flippers
// from, and the two baskets. MainScene builds its board from these, and the
// shot sweeps build the very same board to measure it.

// Gravity and which physics layers meet; the world keeps them across loads.
void SetUpBoardPhysics(Engine& engine);
// Side walls, the arched top and the guides down to the flippers.
void AddPlayfield(Engine& engine);
// Templates (Engine::Template): a ball, and both flippers on their hinges.
void BuildBall(GameObject& root);
void BuildFlipperPair(GameObject& root);
// A basket of its side, parked outside the view, with its rim, zones, net,
// key mount and animator.
BasketController* AddBasket(Engine& engine, Side side);
