// Falling, landing, bouncing, pushing up and sliding back, with the fixed 60 Hz step.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdGravityable.h"
#include "pretend/PtdObject.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;

namespace {

std::string Faller(const std::string& pos, const std::string& size = "[100, 100]", const std::string& gravity = "") {
    return R"({"name": "Toy", "rect": {"pos": )" + pos + R"(, "size": )" + size +
           R"(}, "components": [{"type": "PtdObject"}, {"type": "PtdGravityable")" + gravity + "}]}";
}
std::string Ground(float y, float height = 20.0f) {
    return R"({"name": "Ground", "rect": {"pos": [0, )" + std::to_string(y) + R"(], "size": [1080, )" +
           std::to_string(height) + R"(]}, "components": [{"type": "PtdObject"}, {"type": "PtdGroundable"}]})";
}

PtdObject* Toy() { return PretendSceneTest::Find("Main/Toy")->GetComponent<PtdObject>(); }
PtdGravityable* Gravity() { return PretendSceneTest::Find("Main/Toy")->GetComponent<PtdGravityable>(); }
Platform::Vec2 ToyPos() { return PretendSceneTest::Find("Main/Toy")->Rect().AnchoredPosition(); }

}  // namespace

class PtdGround : public PretendSceneTest {
protected:
    void Start(const std::string& objects) {
        WriteScene("S", "s", objects);   // the screen is 1080 x 1920 layout units, centre (0, 0)
        LoadNow("S");
        Frame();
    }
    void Drop() { Game()->ProcessComponentInteraction(*Toy()); }
    // Frames until the fall is over (at most `limit`); the y of every frame.
    std::vector<float> RunFall(int limit = 600) {
        std::vector<float> ys;
        for (int i = 0; i < limit && Gravity()->ShouldFall(); ++i) {
            Frame();
            ys.push_back(ToyPos().y);
        }
        return ys;
    }
};

TEST_F(PtdGround, FallsEverFasterAndBouncesBackToWhereItTouched) {
    Start(Faller("[0, 0]") + "," + Ground(-800));
    Drop();
    EXPECT_TRUE(Toy()->IsInAction());
    Frame();
    EXPECT_FLOAT_EQ(ToyPos().y, -3.0f);   // 120 + 60 units a second, one 60th of a second
    Frame();
    EXPECT_FLOAT_EQ(ToyPos().y, -7.0f);
    const std::vector<float> ys = RunFall();
    ASSERT_FALSE(Gravity()->ShouldFall());
    EXPECT_FALSE(Toy()->IsInAction());
    // It touched the ground fast (>= 900), went up and settled where it touched.
    const float final = ys.back();
    EXPECT_GT(*std::max_element(ys.begin(), ys.end() - 1), final + 1.0f);
    EXPECT_FLOAT_EQ(final - 50.0f, -790.0f);   // resting on the ground's top, not sunk into it
}

TEST_F(PtdGround, AFastFallNeverStepsOverAThinGround) {
    // Ground areas 2 units tall on both sides; the fall reaches steps of 50 units a frame.
    Start(Faller("[0, 900]", "[100, 100]",
                 R"(, "m_useOtherArea": true, "m_otherArea": {"m_reference": "Main/Toy", "m_parent": "Main/Toy",
                     "m_id": "feet", "m_sizeMultiplier": [1, 0.02], "m_anchor": 2})") +
          "," + Ground(-300, 2));
    Drop();
    RunFall();
    EXPECT_FALSE(Gravity()->ShouldFall());
    EXPECT_NEAR(ToyPos().y - 50.0f, -299.0f, 0.01f);   // its feet on the ground's top
}

TEST_F(PtdGround, NoGroundBelowLandsAtTheBottomAndIsPushedUp) {
    Start(Faller("[0, 0]") + "," + Ground(-800) + R"(, {"name": "Elsewhere"})");
    Find("Main/Ground")->Rect().SetAnchoredPosition({2000, -800});   // not below the toy
    Drop();
    RunFall();
    ASSERT_FALSE(Gravity()->ShouldFall());
    EXPECT_FLOAT_EQ(ToyPos().y, -960.0f + 10.0f + 50.0f);   // 10 units above the bottom edge
}

TEST_F(PtdGround, StickingOutAtTheTopIsNotPushedDown) {
    Start(Faller("[0, 940]") + "," + Ground(880));
    Drop();
    RunFall();
    ASSERT_FALSE(Gravity()->ShouldFall());
    EXPECT_GT(ToyPos().y, 900.0f);
}

TEST_F(PtdGround, PickingUpStopsTheFall) {
    Start(Faller("[0, 0]") + "," + Ground(-800));
    Drop();
    for (int i = 0; i < 5; ++i) Frame();
    Game()->BeginComponentInteraction(*Toy());
    const float y = ToyPos().y;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(Gravity()->ShouldFall());
    EXPECT_FLOAT_EQ(ToyPos().y, y);
}

TEST_F(PtdGround, BeyondASideEdgeItSlidesBackAndAWiderObjectStopsAtTheMiddle) {
    Start(Faller("[-560, -740]") + "," + Ground(-800));
    Drop();
    RunFall();
    ASSERT_FALSE(Gravity()->ShouldFall());
    EXPECT_GE(ToyPos().x, -490.0f);          // fully inside: |x| + 50 <= 540
    EXPECT_LT(ToyPos().x, -490.0f + 6.0f);   // and no further than one step
    EXPECT_FALSE(Toy()->IsInAction());
}

TEST_F(PtdGround, AnObjectWiderThanTheScreenStopsSlidingAtTheMiddle) {
    Start(Faller("[10, -740]", "[2000, 100]") + "," + Ground(-800));
    Drop();
    RunFall();
    EXPECT_FALSE(Gravity()->ShouldFall());
    EXPECT_FLOAT_EQ(ToyPos().x, 0.0f);
}

TEST_F(PtdGround, AFallingObjectIsSavedWhereItLastRested) {
    WriteScene("S", "s", R"({"name": "Toy", "rect": {"pos": [0, 0], "size": [100, 100]}, "components": [
        {"type": "PtdObject", "m_isSaveable": true}, {"type": "PtdGravityable"}]},)" + Ground(-800));
    LoadNow("S");
    Frame();
    Game()->Save();   // resting at (0, 0)
    Drop();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(Gravity()->ShouldFall());
    Game()->Save();   // mid-air: the last resting place is kept
    EXPECT_EQ(Toy()->ObjectData().TryGetPair("y")->v, "0");
    RunFall();
    Game()->Save();
    EXPECT_EQ(Toy()->ObjectData().TryGetPair("y")->v, "-740");
}
