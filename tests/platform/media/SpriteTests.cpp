/*
 * Checks which rectangles Sprite::Create accepts on a texture and what an accepted sprite reports
 * back, then the rectangle, pivot and name that Sprite::FromTexture gives. The sprite and its
 * caller hold the same texture object.
 */
#include "platform/media/Sprite.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Sprite, RectangleMustLieInsideTheTexture) {
    auto texture = Texture2D::Create(1024, 1024);
    struct Case {
        RectF rect;
        bool ok;
    };
    // An empty rectangle is allowed even at the far corner: {1024, 1024, 0, 0} ends at 1024 and
    // passes. {1000, 1000, 25, 10} ends at x = 1025, one past the edge, and gives nullptr.
    const std::vector<Case> cases = {
        {{0, 0, 1024, 1024}, true}, {{10, 20, 100, 50}, true}, {{1024, 1024, 0, 0}, true},
        {{0, 0, 1025, 1024}, false}, {{-1, 0, 10, 10}, false}, {{1000, 1000, 25, 10}, false},
        {{0, 0, -5, 10}, false},
    };
    for (const auto& c : cases) {
        auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, "s");
        EXPECT_EQ(sprite != nullptr, c.ok) << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height;
        if (sprite) {
            EXPECT_EQ(sprite->Rect(), c.rect);
            EXPECT_EQ(sprite->NativeSize(), (Vec2{c.rect.width, c.rect.height}));
            EXPECT_EQ(sprite->Texture(), texture);
        }
    }
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}, {}), nullptr);
}

TEST(Sprite, FromTextureCoversItWithThePivotBottomLeft) {
    auto sprite = Sprite::FromTexture(Texture2D::Create(280, 140), "thumb");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Rect(), (RectF{0, 0, 280, 140}));
    EXPECT_EQ(sprite->Pivot(), (Vec2{0, 0}));
    EXPECT_EQ(sprite->Name(), "thumb");
    // The sprite keeps the texture; destroying the texture is seen through it.
    sprite->Texture()->Destroy();
    EXPECT_TRUE(sprite->Texture()->IsDestroyed());
}

}  // namespace
}  // namespace Platform
