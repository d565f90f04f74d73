/*
 * Creates positioned objects and puts pictures on them, for the scene builders to share.
 * AddItemPicture builds on the other two helpers.
 */
#include "scene/SceneParts.h"

#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "store/StoreItems.h"

GameObject* AddObject(Engine& engine, const std::string& name, GameObject* parent, Vec2 at)
{
    GameObject* object = engine.CreateObject(name, parent);
    object->localPosition = {at.x, at.y, 0};
    return object;
}

SpriteRenderer* AddPicture(GameObject& object, const char* image, Vec2 size, int order)
{
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->image = image;
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

SpriteRenderer* AddItemPicture(Engine& engine, GameObject& object, ItemType type, int itemNo, Vec2 size, int order)
{
    SpriteRenderer* picture = AddPicture(object, StoreItems::ImagePath(type, itemNo).c_str(), size, order);
    if (type == ItemType::ball) {
        // The light needs an object of its own because it is kept upright while the ball turns; it
        // shares the ball's centre and size, so the two pictures line up.
        GameObject* shine = AddObject(engine, "Shine", &object);
        AddPicture(*shine, StoreItems::BallShineImagePath(itemNo).c_str(), size, order + 1)->upright = true;
    }
    return picture;
}
