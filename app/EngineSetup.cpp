/*
 * Adds the three systems, then registers the scenes; the caller loads one afterwards, as the
 * benchmark does with MainScene.
 */
#include "app/EngineSetup.h"

#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Tween.h"
#include "platform/PhysicsWorld.h"
#include "scene/Scenes.h"

void SetUpGameEngine(Engine& engine)
{
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<Gestures>();
    engine.AddSystem<Tweens>();
    RegisterScenes(engine);
}
