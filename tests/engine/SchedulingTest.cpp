/*
 * Steps an engine through frames of 0.01 s and checks when routines and delayed calls run, what
 * ends them, and when a scene load takes effect. The routine and delayed-call tests share a
 * fixture with one engine and one object carrying a Worker; they start work on it, advance with
 * Frames and read the strings it logged. The scene tests build their own engine, because they
 * count how often a registered scene is built.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Worker : public Component {
public:
    std::vector<std::string> log;

    Routine CountFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            log.push_back("step " + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back("done");
    }

    Routine WaitThenNote(float seconds)
    {
        co_await WaitForSeconds{seconds};
        log.push_back("waited at " + std::to_string(Time::nowMicroseconds()));
    }

    void Ping() { log.push_back("ping"); }
};

// The members initialise in declaration order, and each uses the one above it: the engine makes
// the object, the object makes the worker. Reordering them would read an uninitialised member.
struct SchedulingFixture : ::testing::Test {
    Engine engine;
    GameObject* object = engine.CreateObject("worker");
    Worker* worker = object->AddComponent<Worker>();

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.01f);
    }
};

} // namespace

using Routines = SchedulingFixture;
using DelayedCalls = SchedulingFixture;

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame)
{
    worker->StartRoutine(worker->CountFrames(2));
    EXPECT_EQ(worker->log, (std::vector<std::string>{"step 0"}));
    Frames(1);
    EXPECT_EQ(worker->log.back(), "step 1");
    Frames(1);
    EXPECT_EQ(worker->log.back(), "done");
}

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime)
{
    worker->StartRoutine(worker->WaitThenNote(0.05f));
    // Four frames bring the clock to 40000 microseconds, short of the 50000 asked for; the fifth
    // reaches it exactly and the routine resumes in that same frame.
    Frames(4);
    EXPECT_TRUE(worker->log.empty());
    Frames(1);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"waited at 50000"}));
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedAndStayStopped)
{
    worker->StartRoutine(worker->CountFrames(5));
    // "step 0" was logged as the routine started, so it is the one entry that may remain.
    // Reactivating the object must not revive the routine.
    object->SetActive(false);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"step 0"}));
}

TEST_F(Routines, KeepRunningWhenOnlyTheComponentIsDisabled)
{
    worker->StartRoutine(worker->CountFrames(1));
    worker->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(worker->log.back(), "done");
}

TEST_F(Routines, StopWhenTheObjectIsDestroyed)
{
    worker->StartRoutine(worker->CountFrames(5));
    // The Ref is taken before the destruction, since the raw worker pointer may not be read once
    // the object is gone.
    Ref<Worker> ref(worker);
    object->Destroy();
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(Routines, RefuseToStartOnAnInactiveObject)
{
    object->SetActive(false);
    // Zero is the answer to a refused start. The empty log shows that the first step did not run
    // either.
    EXPECT_EQ(worker->StartRoutine(worker->CountFrames(1)), 0u);
    EXPECT_TRUE(worker->log.empty());
}

TEST_F(DelayedCalls, FireOnceWhenDue)
{
    worker->Invoke([this] { worker->log.push_back("called"); }, 0.03f);
    Frames(2);
    EXPECT_TRUE(worker->log.empty());
    Frames(1);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"called"}));
    Frames(5);
    EXPECT_EQ(worker->log.size(), 1u);
}

TEST_F(DelayedCalls, SurviveDeactivationButNotDestruction)
{
    worker->Invoke([this] { worker->Ping(); }, 0.02f);
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"ping"}));

    GameObject* other = engine.CreateObject("other");
    // The flag lives outside the worker, whose own log could not be read after its object is
    // destroyed.
    bool called = false;
    other->AddComponent<Worker>()->Invoke([&called] { called = true; }, 0.02f);
    other->Destroy();
    Frames(3);
    EXPECT_FALSE(called);
}

TEST_F(DelayedCalls, FireInTimeOrderAndCanBeCancelled)
{
    // The later call is registered first, so firing in order of registration would fail here.
    worker->Invoke([this] { worker->log.push_back("late"); }, 0.02f);
    worker->Invoke([this] { worker->log.push_back("early"); }, 0.01f);
    Frames(2);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"early", "late"}));

    worker->Invoke([this] { worker->Ping(); }, 0.01f);
    EXPECT_TRUE(worker->IsInvoking());
    worker->CancelInvoke();
    Frames(2);
    EXPECT_EQ(worker->log.size(), 2u);
}

TEST(SceneLoading, ReplacesTheSceneButKeepsLastingObjects)
{
    int builds = 0;
    Engine engine;
    engine.RegisterScene("MainScene", [&builds](Engine& e) {
        ++builds;
        e.CreateObject("board");
    });
    engine.LoadSceneImmediately("MainScene");
    GameObject* lasting = engine.CreateObject("lasting");
    lasting->DontDestroyOnLoad();
    Ref<GameObject> oldBoard(engine.FindObject("board"));

    engine.LoadScene("MainScene");
    EXPECT_TRUE(oldBoard) << "a load waits for the frame boundary";
    engine.Frame(0.01f);
    EXPECT_FALSE(oldBoard);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.FindObject("board"), nullptr);
    EXPECT_EQ(engine.FindObject("lasting"), lasting);
    // The immediate load and the one made at the frame boundary count alike.
    EXPECT_EQ(engine.sceneLoadCount(), 2u);
}

TEST(SceneLoading, UnknownSceneIsLoggedAndTheSceneStays)
{
    Engine engine;
    engine.CreateObject("kept");
    engine.LoadScene("Nowhere");
    engine.Frame(0.01f);
    EXPECT_NE(engine.FindObject("kept"), nullptr);
    EXPECT_TRUE(Log::Contains("no scene named Nowhere"));
}
