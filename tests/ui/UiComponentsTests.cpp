// The scene components: the draggable strip and its range, the element that follows the finger,
// the mask, and their registration.
#include "UiFrameworkTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Mask.h"
#include "ui/UIDraggable.h"
#include "ui/UIMask.h"
#include "ui/UIScrollable.h"
#include "ui/UiFrameworkComponents.h"

namespace UiFrameworkTest {
namespace {

using Platform::SceneObject;
using Platform::Vec2;
using Tamsel::UI::UIDraggable;
using Tamsel::UI::UIMask;
using Tamsel::UI::UIScrollable;

constexpr float kStepDt = 1.0f / 60.0f;

class UiComponentsTest : public SceneFixture {};

TEST_F(UiComponentsTest, ScrollableStripStaysWithinItsRangeAndJumpsBackWhenTheRootWidthChanges) {
    SceneObject* canvas = MakeCanvas(1080, 1920, 1.0f);
    SceneObject* reference = MakeElement("Reference", canvas, {40, 0}, {1600, 200}, false);
    SceneObject* strip = MakeElement("Strip", canvas, {0, -300}, {1600, 200});
    auto* scrollable = strip->AddComponent<UIScrollable>();
    scrollable->SetReference(reference);
    Frame(kStepDt);
    // half = |1600 - 1080| / 2 = 260; left = 260 - 40, right = 260 + 40; the strip starts at the left limit.
    EXPECT_FLOAT_EQ(scrollable->Left(), 220.0f);
    EXPECT_FLOAT_EQ(scrollable->Right(), 300.0f);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 220.0f);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().y, -300.0f);

    // A drag to the left moves it by the finger's movement until the right limit holds it.
    const Vec2 at = strip->Rect().WorldPosition();
    Press(at);
    MoveTo(at + Vec2{-100, 30});
    // Begin drag and the drag that follows it carry the same delta; only the drag moves the strip.
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 220.0f - 100.0f);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().y, -300.0f);
    EXPECT_EQ(scrollable->LastDelta(), (Vec2{-100, 30}));
    MoveTo(at + Vec2{-2000, 30});
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, -300.0f);
    Release(at + Vec2{-2000, 30});
    Frame(kStepDt);   // no coasting
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, -300.0f);

    // Same width next frame: nothing moves. A rotated screen: new range, back to the left limit.
    Frame(kStepDt);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, -300.0f);
    Platform::ElementRect::SetScreenSize({1920, 1080});
    Platform::Canvas::LayoutAll({1920, 1080});
    Frame(kStepDt);
    // half = |1600 - 1920| / 2 = 160
    EXPECT_FLOAT_EQ(scrollable->Left(), 120.0f);
    EXPECT_FLOAT_EQ(scrollable->Right(), 200.0f);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 120.0f);
}

TEST_F(UiComponentsTest, ScrollableStripWithoutAReferenceLogsAndStaysPut) {
    SceneObject* canvas = MakeCanvas(1080, 1920, 1.0f);
    SceneObject* strip = MakeElement("Strip", canvas, {15, 0}, {1600, 200});
    strip->AddComponent<UIScrollable>();
    Frame(kStepDt);
    Frame(kStepDt);
    EXPECT_FLOAT_EQ(strip->Rect().AnchoredPosition().x, 15.0f);
}

TEST_F(UiComponentsTest, DraggableComesToTheFrontAndFollowsTheFingerInLayoutUnits) {
    SceneObject* canvas = MakeCanvas(1080, 1920, 2.0f);
    SceneObject* piece = MakeElement("Piece", canvas, {0, 0}, {100, 100});
    MakeElement("Other1", canvas, {-200, 0}, {100, 100});
    MakeElement("Other2", canvas, {200, 0}, {100, 100});
    piece->AddComponent<UIDraggable>();
    ASSERT_EQ(piece->SiblingIndex(), 0);
    Press({540, 960});
    MoveTo({540 + 60, 960 - 40});   // (60, -40) px at 2 px per unit
    EXPECT_EQ(piece->SiblingIndex(), 2);
    EXPECT_EQ(piece->Rect().AnchoredPosition(), (Vec2{30, -20}));
    MoveTo({540 + 60 + 400, 960 - 40});   // no limits
    EXPECT_EQ(piece->Rect().AnchoredPosition(), (Vec2{230, -20}));
    Release({540 + 60 + 400, 960 - 40});
}

TEST_F(UiComponentsTest, MaskIsAddedOnceWhenItStarts) {
    SceneObject* canvas = MakeCanvas(1080, 1920, 1.0f);
    SceneObject* panel = MakeElement("Panel", canvas, {0, 0}, {300, 300}, false);
    panel->AddComponent<UIMask>();
    EXPECT_EQ(panel->GetComponent<Platform::Mask>(), nullptr);
    Frame(kStepDt);
    EXPECT_EQ(panel->GetComponents<Platform::Mask>().size(), 1u);
    // A child outside the panel is clipped away from hit-testing.
    SceneObject* inside = MakeElement("Inside", panel, {0, 0}, {100, 100});
    SceneObject* outside = MakeElement("Outside", panel, {300, 0}, {100, 100});
    EXPECT_EQ(Platform::EventSystem::HitObjectAt({540, 960}), inside);
    EXPECT_NE(Platform::EventSystem::HitObjectAt({540 + 300, 960}), outside);
}

TEST_F(UiComponentsTest, RegistrationNamesEveryComponentWithItsFields) {
    auto& registry = Platform::ComponentRegistry::Instance();
    Tamsel::UI::RegisterUiFrameworkComponents(registry);
    for (const char* name : {"UIScrollable", "UIDraggable", "UIMask"}) {
        const Platform::TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(static_cast<bool>(info->create)) << name;
    }
    EXPECT_NE(registry.Find("UIScrollable")->FindField("m_reference"), nullptr);
}

}  // namespace
}  // namespace UiFrameworkTest
