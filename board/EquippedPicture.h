#pragma once

#include "core/GameTypes.h"
#include "engine/Ref.h"

#include <vector>

class GameObject;

// The picture of the store item equipped for `type` among `pictures` (one
// per item number), or picture 0 when the list has none for that number,
// which the log says ("no picture for ball item 12; showing ball 0").
// Nothing when the list is empty.
GameObject* EquippedPicture(const std::vector<Ref<GameObject>>& pictures, ItemType type);

// Shows `shown` and hides every other entry of `pictures`.
void ShowOnlyPicture(const std::vector<Ref<GameObject>>& pictures, const GameObject* shown);
