#include "scene/Scenes.h"

#include "engine/Engine.h"
#include "engine/Renderable.h"

namespace {

void BuildMainScene(Engine& engine)
{
    GameObject* camera = engine.CreateObject("Main Camera");
    camera->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->orthographicSize = 5.68f;

    GameObject* background = engine.CreateObject("Background");
    auto* picture = background->AddComponent<SpriteRenderer>();
    picture->image = "art/background_court.svg";
    picture->size = {7.2f, 12.8f};
    picture->sortingOrder = -100;

    GameObject* title = engine.CreateObject("Title");
    title->localPosition = {0, 3.6f, 0};
    auto* text = title->AddComponent<TextField>();
    text->text = "RIMSHOT";
    text->height = 0.9f;
    text->color = Color::FromHex(0xFFB347);
}

} // namespace

void RegisterScenes(Engine& engine) { engine.RegisterScene("MainScene", BuildMainScene); }
