/*
 * Pins down when the engine calls a component's hooks, how transforms combine, and how time and
 * input behave across frames and engines. Recorder writes each hook it notes into a journal owned
 * by the test, which is compared as a whole, so a missing, extra or misplaced call fails. Clearing
 * the journal between steps limits a comparison to what the latest step caused.
 */
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every hook it receives, with its object's name, into a shared journal.
class Recorder : public Component {
public:
    // Holds a reference, so the journal must be declared before the engine that owns the
    // component.
    explicit Recorder(std::vector<std::string>& journal) : log(journal) {}
    void OnTriggerEnter(GameObject&) override {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the name at the time of the call, so the object must still be intact during OnDestroy.
    void Note(const char* hook) { log.push_back(gameObject().name + ":" + hook); }
    std::vector<std::string>& log;
};

using Journal = std::vector<std::string>;

} // namespace

TEST(EngineLifecycle, HooksComeInTheEngineOrder)
{
    Journal journal; // outlives the engine, which tells it of the final teardown
    Engine engine;
    GameObject* object = engine.CreateObject("a");
    object->AddComponent<Recorder>(journal);
    // Both hooks run inside AddComponent, before any frame. Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));

    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (Journal{"a:Start", "a:FixedUpdate", "a:Update"}));

}

TEST(EngineLifecycle, ObjectMarkedForDestructionGetsNoMoreCallbacks)
{
    Journal journal;
    Engine engine;
    GameObject* object = engine.CreateObject("a");
    object->AddComponent<Recorder>(journal);
    engine.Frame(0.01f);
    journal.clear();
    // Destroy only marks the object. The hooks come with the next frame, which skips Update for
    // it.
    object->Destroy();
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST(EngineLifecycle, InactiveObjectWakesOnFirstActivation)
{
    Journal journal;
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent);
    // The parent is switched off before the component is added, so even Awake has to wait.
    parent->SetActive(false);
    child->AddComponent<Recorder>(journal);
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    // activeSelf is the child's own flag, while activeInHierarchy also depends on its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // The hooks run within SetActive itself, with no frame in between.
    EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"child:OnDisable", "child:OnEnable"})) << "Awake only once";
}

TEST(EngineLifecycle, DisabledComponentSkipsUpdateButKeepsObject)
{
    Journal journal;
    Engine engine;
    GameObject* object = engine.CreateObject("a");
    Recorder* recorder = object->AddComponent<Recorder>(journal);
    engine.Frame(0.01f);
    recorder->SetEnabled(false);
    // Cleared after disabling, so the OnDisable entry doesn't count as a callback of the next
    // frame.
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    recorder->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a:OnEnable"}));
}

TEST(EngineLifecycle, DestroyedObjectReadsAsGone)
{
    Journal journal;
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent);
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(child->AddComponent<Recorder>(journal));

    parent->Destroy();
    // An assertion, because the next line goes through the reference.
    ASSERT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parentRef->isBeingDestroyed());
    engine.Frame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(engine.FindObject("child"), nullptr);
}

TEST(EngineLifecycle, ComponentAddedDuringUpdateStartsNextFrame)
{
    Journal journal;
    Engine engine;
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override
        {
            // Spawns once, or the second frame would add another object and its entries.
            if (!spawned)
                gameObject().engine().CreateObject("late")->AddComponent<Recorder>(*journal);
            spawned = true;
        }
    };
    engine.CreateObject("spawner")->AddComponent<Spawner>()->journal = &journal;
    engine.Frame(0.01f);
    // The new component wakes at once, but the frame that is already running does not start or
    // update it.
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (Journal{"late:Start", "late:FixedUpdate", "late:Update"}));
}

TEST(EngineTransform, WorldPositionFollowsParentRotationAndScale)
{
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->localPosition = {1, 2, 0};
    parent->localRotation = 90;
    parent->localScale = {2, 2};
    GameObject* child = engine.CreateObject("child", parent);
    child->localPosition = {1, 0, 0.5f};
    // Scale comes first, then rotation, then the offset: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2) and moves by (1, 2) to (1, 4). Depth is added unchanged.
    Vec3 world = child->position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    EXPECT_NEAR(world.z, 0.5f, 1e-5);

    // The same steps backwards: (3, 2) less (1, 2) is (2, 0), turned back it is (0, -2), and
    // halved it is (0, -1).
    child->SetPosition({3, 2, 0});
    EXPECT_NEAR(child->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child->localPosition.y, -1, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
}

TEST(EngineTime, FrameTimeIsCappedAtTheLargestStep)
{
    Engine engine;
    Time::SetMaximumDeltaTime(0.03f);
    engine.Frame(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.03f);
    // The clock advances by the capped step, not by the 0.5 s passed in. The total is absolute, so
    // it also needs the clock to start from zero with this engine.
    EXPECT_EQ(Time::nowMicroseconds(), 30000);
    engine.Frame(0.01f);
    EXPECT_EQ(Time::nowMicroseconds(), 40000);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(EngineTime, FixedStepsKeepPaceWithFrames)
{
    Engine engine;
    int steps = 0;
    struct Stepper : Component {
        int* steps = nullptr;
        void FixedUpdate() override { ++*steps; }
    };
    engine.CreateObject("s")->AddComponent<Stepper>()->steps = &steps;
    for (int i = 0; i < 100; ++i)
        engine.Frame(0.01f);
    EXPECT_EQ(steps, 100);
    engine.Frame(0.025f);
    engine.Frame(0.025f);
    // Each 0.025 s frame is worth two and a half steps: the first runs two and keeps half, the
    // second runs three. Dropping the remainder would give 104.
    EXPECT_EQ(steps, 105) << "the remainder of one frame carries into the next";
}

TEST(EngineInput, AFreshEngineStartsWithoutAPressOrALeftOverEdge)
{
    {
        Engine first;
        // The engine goes away with the pointer still down. Input is static and outlives it, so
        // the next engine must clear the press without leaving a release edge behind.
        Input::PointerDown({10, 10});
    }
    Engine second;
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerWentUp()) << "a press in the first frame would read as a tap";
    EXPECT_FALSE(Input::PointerWentDown());
}
