// Routines owned by real components: they run inside StartRoutine up to their first wait and end
// with their owner, also when the routine itself deactivates or destroys its own object.
#include "platform/routine/Routine.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

class Blinker : public Component {
    FERN_COMPONENT(Blinker)

public:
    std::vector<std::string> trace;

    Routine Run(bool deactivateSelf) {
        trace.push_back("first");
        co_await WaitNextFrame{};
        trace.push_back("second");
        if (deactivateSelf) GetSceneObject().SetActive(false);
        trace.push_back("after deactivating");
        co_await WaitNextFrame{};
        trace.push_back("never after deactivating");
    }
};
void Blinker::Describe(TypeBuilder<Blinker>&) {}

class ComponentRoutineTest : public ::testing::Test {
protected:
    void TearDown() override {
        SceneManager::Instance().Reset();
        RoutineScheduler::Instance().StopEverything();
    }
    // A frame as the frame loop runs it, as far as routines and scenes are concerned.
    static void Frame() {
        SceneManager::Instance().Update(1.0f / 60.0f);
        RoutineScheduler::Instance().Step(1.0f / 60.0f);
        SceneManager::Instance().EndOfFrame();
        RoutineScheduler::Instance().StepEndOfFrame();
    }
};

}  // namespace

TEST_F(ComponentRoutineTest, RunsToItsFirstWaitInsideStartRoutineAndEndsWhenTheObjectIsDestroyed) {
    auto* b = SceneObject::Create("Blinker")->AddComponent<Blinker>();
    RoutineHandle h = b->StartRoutine(b->Run(false));
    EXPECT_EQ(b->trace, std::vector<std::string>{"first"});
    EXPECT_TRUE(h.IsRunning());
    Frame();
    Frame();
    EXPECT_EQ(b->trace, (std::vector<std::string>{"first", "second", "after deactivating"}));
    EXPECT_TRUE(h.IsRunning());
    const Component* owner = b;
    b->GetSceneObject().Destroy();
    EXPECT_TRUE(h.IsRunning());  // destroys are deferred to the end of the frame
    Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(RoutineScheduler::Instance().CountOwnedBy(owner), 0u);
}

TEST_F(ComponentRoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    SceneObject* object = SceneObject::Create("Blinker");
    auto* b = object->AddComponent<Blinker>();
    RoutineHandle h = b->StartRoutine(b->Run(true));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(b->trace, (std::vector<std::string>{"first", "second", "after deactivating"}));
    EXPECT_FALSE(h.IsRunning());
    object->SetActive(true);  // reactivation does not bring the routine back
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(b->trace.size(), 3u);
}
