#pragma once

#include "core/GameTypes.h"
#include "engine/Math.h"

#include <string>

class Engine;
class GameObject;
class SpriteRenderer;

// Small pieces the scene builders share.

// A new object at a local position under the parent (or at the root).
GameObject* AddObject(Engine& engine, const std::string& name, GameObject* parent, Vec2 at = {});
// A picture of this world size drawn at this order.
SpriteRenderer* AddPicture(GameObject& object, const char* image, Vec2 size, int order);
// A store item's picture on the object; a ball's gets its light on top, one
// order up, on a child that stays unturned as the ball rolls. Returns the
// item's own picture.
SpriteRenderer* AddItemPicture(Engine& engine, GameObject& object, ItemType type, int itemNo, Vec2 size, int order);
