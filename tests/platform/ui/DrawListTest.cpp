// What the canvases turn into for the renderer: quads in draw order with their tint, group alpha,
// clip and texture; pictures that are missing or destroyed.
#include "UiTestSupport.h"

#include "platform/scene/FieldTable.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawListBuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace UiTest;

// Lays out small canvases and checks the quads DrawListBuilder::Build() makes of them. Build()
// takes no arguments and reads the live scene, so the fixture resets shared state around each
// test, and a test calls Build() again after a change to see its effect. Elements are placed from
// the centre in layout units, while quads are in pixels, twice as large here.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        canvas = MakeCanvas(200, 100, 2.0f);   // 100 x 50 layout units
    }
    void TearDown() override { ResetAll(); }
    SceneObject* canvas = nullptr;
};

TEST_F(DrawListTest, QuadsFollowTheLayoutInDrawOrder) {
    MakeImage("A", canvas, {-20, 0}, {10, 10}, Color{1, 0, 0, 1});
    SceneObject* b = &MakeImage("B", canvas, {20, 5}, {10, 20}, Color{0, 0, 1, 0.5f})->GetSceneObject();
    MakeImage("Child", b, {0, 0}, {4, 4});
    const DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 3u);
    const DrawQuad& a = list.Quads()[0];
    EXPECT_EQ(a.texture, nullptr);   // no picture: a flat quad in the colour
    EXPECT_EQ(a.color, (Color{1, 0, 0, 1}));
    // Centre (100 - 40, 50) px, 20 px wide.
    EXPECT_NEAR(a.corners[0].x, 50, 1e-3);
    EXPECT_NEAR(a.corners[0].y, 40, 1e-3);
    EXPECT_NEAR(a.corners[2].x, 70, 1e-3);
    EXPECT_NEAR(a.corners[2].y, 60, 1e-3);
    EXPECT_EQ(list.Quads()[1].color, (Color{0, 0, 1, 0.5f}));
    // B's centre is at 100 + 20 * 2 = 140 px; the child sits on it, 4 units or 8 px wide, so its
    // left edge is 140 - 4 = 136.
    EXPECT_NEAR(list.Quads()[2].corners[0].x, 136, 1e-3);   // child drawn after (over) its parent
}

TEST_F(DrawListTest, GroupAlphaMultipliesThroughNesting) {
    SceneObject* outer = MakeElement("Outer", canvas, {0, 0}, {100, 50});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = MakeElement("Inner", outer, {0, 0}, {100, 50});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    MakeImage("Img", inner, {0, 0}, {10, 10}, Color{1, 1, 1, 0.8f});
    DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    // 0.8 * 0.5 * 0.5 = 0.2: the image's own alpha times that of both groups above it.
    EXPECT_NEAR(list.Quads()[0].color.a, 0.2f, 1e-6);
    innerGroup->SetAlpha(0.0f);   // fully transparent: nothing to draw
    EXPECT_TRUE(DrawListBuilder::Build().Empty());
}

TEST_F(DrawListTest, MasksClipTheirSubtreeAndIntersect) {
    SceneObject* m1 = MakeElement("M1", canvas, {0, 0}, {60, 50});    // x 40..160 px
    m1->AddComponent<Mask>();
    MakeImage("Own", m1, {0, 0}, {10, 10});
    SceneObject* m2 = MakeElement("M2", m1, {20, 0}, {60, 10});       // x 80..200 px, y 40..60
    m2->AddComponent<Mask>();
    MakeImage("Deep", m2, {0, 0}, {10, 10});
    MakeImage("Outside", canvas, {0, 0}, {10, 10});
    const DrawList list = DrawListBuilder::Build();
    // The mask elements carry no picture and add no quad, which leaves Own, Deep and Outside in
    // hierarchy order.
    ASSERT_EQ(list.Quads().size(), 3u);
    EXPECT_TRUE(list.Quads()[0].clipped);
    EXPECT_EQ(list.Quads()[0].clip, (RectF{40, 0, 120, 100}));
    EXPECT_TRUE(list.Quads()[1].clipped);
    // In x, 40..160 and 80..200 share 80..160; in y, 0..100 and 40..60 share 40..60. RectF holds
    // x, y, width, height, hence 80 by 20.
    EXPECT_EQ(list.Quads()[1].clip, (RectF{80, 40, 80, 20}));
    EXPECT_FALSE(list.Quads()[2].clipped);
}

TEST_F(DrawListTest, PicturesMissingOrDestroyed) {
    auto tex = Texture2D::Create(8, 4);
    auto sprite = Sprite::Create(tex, RectF{2, 0, 4, 2}, {0.5f, 0.5f}, "part");
    ASSERT_NE(sprite, nullptr);
    Image* img = MakeImage("Pic", canvas, {0, 0}, {10, 10}, Color{0.5f, 1, 1, 1});
    img->SetSprite(sprite);
    DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].texture, tex);
    // The sprite's sub-rectangle in texture coordinates: u 0.25..0.75, v 0..0.5.
    EXPECT_EQ(list.Quads()[0].uvs[0], (Vec2{0.25f, 0.0f}));
    EXPECT_EQ(list.Quads()[0].uvs[2], (Vec2{0.75f, 0.5f}));
    EXPECT_EQ(list.Quads()[0].color, (Color{0.5f, 1, 1, 1}));

    img->SetNativeSize();
    // The size is that of the sprite's 4 x 2 rectangle, not of the 8 x 4 texture, and the canvas
    // scale of 2 does not enter into it.
    EXPECT_EQ(img->Rect().Size(), (Vec2{4, 2}));

    tex->Destroy();
    // The image still has its sprite, but a destroyed texture yields no quad, unlike an image
    // without a picture, which draws a flat one.
    EXPECT_TRUE(DrawListBuilder::Build().Empty());

    // A picture named by a scene but absent from the resources draws the placeholder.
    ImageSprite missing;
    // Set beforehand so that the check below proves Read() clears the flag rather than leaving it
    // alone.
    missing.missing = true;
    LoadContext ctx("test.json");
    ASSERT_TRUE(FieldCodec<ImageSprite>::Read(Json(nullptr), missing, ctx));
    EXPECT_FALSE(missing.missing);   // null means "no picture", not a missing one
    const FieldInfo* field = img->GetTypeInfo().FindField("sprite");
    ASSERT_NE(field, nullptr);
    // An unknown name is not a read failure: the call returns true and the image remembers that
    // its picture is missing.
    EXPECT_TRUE(field->read(*img, Json("no_such_picture"), ctx));
    EXPECT_TRUE(img->IsMissingPicture());
    list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].texture, Image::PlaceholderTexture());
}

TEST_F(DrawListTest, RawImageShowsItsUvRect) {
    SceneObject* o = MakeElement("Raw", canvas, {0, 0}, {10, 10});
    auto* raw = o->AddComponent<RawImage>();
    auto tex = Texture2D::Create(16, 8);
    raw->SetTexture(tex);
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    raw->SetNativeSize();
    // The UV rectangle covers half the width of the 16 x 8 texture: 0.5 * 16 = 8 by 1 * 8 = 8.
    EXPECT_EQ(o->Rect().Size(), (Vec2{8, 8}));
    DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].uvs[0], (Vec2{0.5f, 0}));
    EXPECT_EQ(list.Quads()[0].uvs[2], (Vec2{1, 1}));
    raw->SetTexture(nullptr);
    list = DrawListBuilder::Build();
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].texture, nullptr);
}

TEST_F(DrawListTest, ObjectsOutsideCanvasesAndInactiveOnesAreNotDrawn) {
    SceneObject* loose = SceneObject::Create("Loose");
    loose->AddComponent<Image>();
    Image* img = MakeImage("Img", canvas, {0, 0}, {10, 10});
    // Loose has an Image too but no canvas above it, so the single quad is Img's.
    EXPECT_EQ(DrawListBuilder::Build().Quads().size(), 1u);
    img->GetSceneObject().SetActive(false);
    EXPECT_TRUE(DrawListBuilder::Build().Empty());
    // Active again first, so that the empty list below is due to the disabled canvas.
    img->GetSceneObject().SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(DrawListBuilder::Build().Empty());
}

}  // namespace
