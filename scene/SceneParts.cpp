#include "scene/SceneParts.h"

#include "engine/Engine.h"
#include "engine/Renderable.h"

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
