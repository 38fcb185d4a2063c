/*
 * Exercises the helpers for images, labels, pointer events and scene objects by building a small
 * tree under one canvas, calling a helper and reading the state back from the component. The
 * canvas pointer comes from the fixture, while the scene manager behind it is a single shared
 * instance, so it is reset both before and after a test. Objects are held as raw pointers that the
 * tests do not delete. The traversal and listener tests collect names in a vector, which lets them
 * check the order of calls as well as their number.
 */
#include "core/ImageElementExt.h"
#include "core/LabelExt.h"
#include "core/PointerEventExt.h"
#include "core/SceneObjectExt.h"
#include "platform/media/Texture2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::Color;
using Platform::SceneObject;
using Platform::Vec2;
using namespace Tamsel;
using ::testing::ElementsAre;

namespace {
class ElementHelpersTest : public ::testing::Test {
protected:
    // The reset comes first so that nothing left in the shared scene takes part. The Canvas
    // component has to be in place before the layout pass, which then sizes it for a 1080 x 1920
    // screen.
    void SetUp() override {
        Platform::SceneManager::Instance().Reset();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::Canvas::LayoutAll({1080, 1920});
    }
    void TearDown() override { Platform::SceneManager::Instance().Reset(); }
    // The texture's w and h become the natural size that SetMaxSize works from, and the name is
    // what SpriteName reads back.
    std::shared_ptr<Platform::Sprite> Picture(int w, int h, const char* name) {
        return Platform::Sprite::FromTexture(Platform::Texture2D::Create(w, h), name);
    }
    SceneObject* canvas = nullptr;
};
}  // namespace

// A list of n values overwrites the first n channels in r, g, b, a order and leaves the rest. With
// {0.1, 0.2} on {1, 0.9, 0.8, 0.7} the result is {0.1, 0.2, 0.8, 0.7}, and an empty list changes
// nothing.
TEST_F(ElementHelpersTest, PartialColourWritesKeepTheOtherChannels) {
    struct Case {
        std::vector<float> values;
        Color result;
    };
    const Case cases[] = {
        {{0.5f}, {0.5f, 0.9f, 0.8f, 0.7f}},
        {{0.1f, 0.2f}, {0.1f, 0.2f, 0.8f, 0.7f}},
        {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f, 0.7f}},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.1f, 0.2f, 0.3f, 0.4f}},   // extra entries ignored
        {{}, {1.0f, 0.9f, 0.8f, 0.7f}},
    };
    auto* image = SceneObject::Create("Img", canvas)->AddComponent<Platform::Image>();
    auto* label = SceneObject::Create("Txt", canvas)->AddComponent<Platform::Label>();
    for (const Case& c : cases) {
        // Both start colours are written again for each case; otherwise a channel set by the case
        // before could pass for a kept one.
        image->SetColor({1.0f, 0.9f, 0.8f, 0.7f});
        label->SetColor({1.0f, 0.9f, 0.8f, 0.7f});
        ImageElementExt::SetColor(*image, c.values);
        LabelExt::SetColor(*label, c.values);
        EXPECT_EQ(image->GetColor(), c.result) << c.values.size() << " values";
        EXPECT_EQ(label->GetColor(), c.result) << c.values.size() << " values";
    }
    // The last case was the empty list, so both elements hold the start colour here, and red must
    // still read 1 once alpha has changed.
    ImageElementExt::SetAlpha(*image, 0.25f);
    LabelExt::SetAlpha(*label, 0.5f);
    EXPECT_FLOAT_EQ(ImageElementExt::Alpha(*image), 0.25f);
    EXPECT_FLOAT_EQ(LabelExt::Alpha(*label), 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
    ImageElementExt::SetColor(*image, Color{0, 0, 1, 1});
    LabelExt::SetColor(*label, Color{0, 1, 0, 1});
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(label->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(ElementHelpersTest, ImageDataRoundTrip) {
    auto* image = SceneObject::Create("Img", canvas)->AddComponent<Platform::Image>();
    EXPECT_EQ(ImageElementExt::SpriteName(*image), "");
    // The data carries another name than the sprite, so reading it back shows which of the two
    // counts.
    ImageElementExt::SetImageData(*image, Picture(64, 32, "star"), ImageData("ignored", {12, -8}, {50.126f, 20.5f}, 90.5f));
    EXPECT_EQ(ImageElementExt::SpriteName(*image), "star");
    const ImageData back = ImageElementExt::ImageData(*image);
    EXPECT_EQ(back.m_spriteName, "star");   // the picture's own name
    EXPECT_EQ(back.m_pos, (Vec2{12, -8}));
    EXPECT_FLOAT_EQ(back.m_size.x, 50.13f);   // rounded to two decimals
    EXPECT_FLOAT_EQ(back.m_size.y, 20.5f);
    EXPECT_FLOAT_EQ(back.m_rotation, 90);     // whole degrees, tie to even

    // Max size starts from the picture's natural size.
    ImageElementExt::SetMaxSize(*image, 16);
    // The longer side is brought down to the limit and the other follows: 16 / 64 = 0.25, so 32
    // becomes 8.
    EXPECT_EQ(image->Rect().Size(), (Vec2{16, 8}));
    ImageElementExt::SetMaxSize(*image, 100);
    // Working from the current 16 x 8 would leave that size as it is. The result is the full 64 x
    // 32 and not 100 wide, because the limit does not enlarge.
    EXPECT_EQ(image->Rect().Size(), (Vec2{64, 32}));

    ImageElementExt::SetPos(*image, {3, 4});
    EXPECT_EQ(image->Rect().AnchoredPosition(), (Vec2{3, 4}));
}

TEST_F(ElementHelpersTest, SetParentKeepsThePlaceOnScreen) {
    SceneObject* a = SceneObject::Create("A", canvas);
    a->Rect().SetAnchoredPosition({100, 0});
    SceneObject* b = SceneObject::Create("B", canvas);
    b->Rect().SetAnchoredPosition({-50, 30});
    auto* image = SceneObject::Create("Img", a)->AddComponent<Platform::Image>();
    image->Rect().SetAnchoredPosition({10, 10});
    // Has to be read before the parent changes, as it is the reference for the comparison below.
    const Vec2 world = image->Rect().WorldPosition();
    ImageElementExt::SetParent(*image, b);
    EXPECT_EQ(image->GetSceneObject().Parent(), b);
    EXPECT_NEAR(image->Rect().WorldPosition().x, world.x, 1e-3);
    EXPECT_NEAR(image->Rect().WorldPosition().y, world.y, 1e-3);
    // Under A the image sits at (100 + 10, 0 + 10) = (110, 10) from the canvas. Seen from B at
    // (-50, 30) that is (110 + 50, 10 - 30) = (160, -20).
    EXPECT_NEAR(image->Rect().AnchoredPosition().x, 160, 1e-3);
    EXPECT_NEAR(image->Rect().AnchoredPosition().y, -20, 1e-3);
}

TEST_F(ElementHelpersTest, IterateChildrenDescendsOnlyWhereAsked) {
    // Canvas
    //   A (open)        -> A1, A2 (open) -> A2x
    //   B (closed)      -> B1 (never seen)
    //   C (inactive, open) -> C1
    SceneObject* a = SceneObject::Create("A", canvas);
    SceneObject::Create("A1", a);
    SceneObject* a2 = SceneObject::Create("A2", a);
    SceneObject::Create("A2x", a2);
    SceneObject* b = SceneObject::Create("B", canvas);
    SceneObject::Create("B1", b);
    SceneObject* c = SceneObject::Create("C", canvas);
    SceneObject::Create("C1", c);
    c->SetActive(false);

    std::vector<std::string> seen;
    // The callback's return value decides whether the walk enters that object's children. B is
    // still reported itself, since the callback runs before the decision.
    SceneObjectExt::IterateChildren(*canvas, [&](SceneObject& o) {
        seen.push_back(o.Name());
        return o.Name() != "B";
    });
    // Parents come before their children and siblings keep creation order. The canvas passed in is
    // not reported, and being inactive does not hide C or C1.
    EXPECT_THAT(seen, ElementsAre("A", "A1", "A2", "A2x", "B", "C", "C1"));
}

// A listener is identified by event kind and key together, so adding under a pair already in use
// replaces the reaction instead of stacking a second one.
TEST_F(ElementHelpersTest, PointerListenerIsNeverRegisteredTwiceForOneKind) {
    auto* source = SceneObject::Create("Btn", canvas)->AddComponent<Platform::PointerEventSource>();
    using Kind = Platform::PointerEventKind;
    std::vector<std::string> heard;
    EXPECT_FALSE(source->HasEntry(Kind::PointerClick));
    PointerEventExt::AddPointerListener(*source, Kind::PointerClick, 1, [&](const Platform::PointerEventData&) { heard.push_back("first"); });
    PointerEventExt::AddPointerListener(*source, Kind::PointerClick, 2, [&](const Platform::PointerEventData&) { heard.push_back("other"); });
    // The same key again: the old reaction goes, the new one comes after the others.
    PointerEventExt::AddPointerListener(*source, Kind::PointerClick, 1, [&](const Platform::PointerEventData&) { heard.push_back("again"); });
    // Key 1 is also used for clicks, but under another kind, so this does not displace the click
    // listener.
    PointerEventExt::AddPointerListener(*source, Kind::Drag, 1, [&](const Platform::PointerEventData&) { heard.push_back("drag"); });
    EXPECT_TRUE(source->HasEntry(Kind::PointerClick));
    EXPECT_EQ(source->ListenerCount(Kind::PointerClick), 2);
    EXPECT_EQ(source->ListenerCount(Kind::Drag), 1);
    EXPECT_EQ(source->ListenerCount(Kind::BeginDrag), 0);

    Platform::PointerEventData data;
    source->OnPointerClick(data);
    // "first" is gone, and "again" comes after "other" because the replacement does not inherit
    // the old place in the order.
    EXPECT_THAT(heard, ElementsAre("other", "again"));
    heard.clear();
    source->OnDrag(data);
    EXPECT_THAT(heard, ElementsAre("drag"));
}
