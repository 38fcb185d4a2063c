// Rectangle arithmetic: anchors, pivot, size, offsets, rotation, and screen <-> local through
// scaled and rotated parents. World space is screen pixels, origin bottom-left, y up.
#include "SceneTestSupport.h"

#include <functional>
#include <string>

namespace SceneTests {
namespace {

using Platform::ElementRect;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

// A thousandth of a pixel, which leaves room for float rounding in the rotations and scales.
constexpr float kEps = 1e-3f;

// Evaluates `actual` once and prints its expression on failure. The do/while wrapper makes it a
// single statement, so it can be the body of a loop without braces, as some tests below use it.
#define EXPECT_VEC2_NEAR(actual, ex, ey)        \
    do {                                        \
        const Vec2 v_ = (actual);               \
        EXPECT_NEAR(v_.x, (ex), kEps) << #actual; \
        EXPECT_NEAR(v_.y, (ey), kEps) << #actual; \
    } while (0)

class ElementRectTest : public SceneTest {
protected:
    // A root the size of the screen, centred: like a canvas with scale factor 1.
    SceneObject* ScreenRoot() {
        // The anchors sit in the bottom-left corner of the screen, so the anchored position is a
        // screen position: the middle of 1080 x 1920. With the pivot in the centre the rectangle
        // runs from (0, 0) to (1080, 1920).
        SceneObject* root = SceneObject::Create("Canvas");
        root->Rect().SetAnchors({0, 0}, {0, 0});
        root->Rect().SetAnchoredPosition({540, 960});
        root->Rect().SetSizeDelta({1080, 1920});
        return root;
    }
};

TEST_F(ElementRectTest, RootIsPlacedInScreenPixelsWithTheScreenAsParent) {
    SceneObject* root = ScreenRoot();
    EXPECT_VEC2_NEAR(root->Rect().WorldPosition(), 540, 960);
    // The corners come in the order bottom-left, top-left, top-right, bottom-right; the tests
    // below use 0 and 2 as the two opposite ends.
    const auto corners = root->Rect().WorldCorners();
    EXPECT_VEC2_NEAR(corners[0], 0, 0);
    EXPECT_VEC2_NEAR(corners[1], 0, 1920);
    EXPECT_VEC2_NEAR(corners[2], 1080, 1920);
    EXPECT_VEC2_NEAR(corners[3], 1080, 0);
    // Default anchors are the middle of the screen.
    SceneObject* centred = SceneObject::Create("Centred");
    EXPECT_VEC2_NEAR(centred->Rect().WorldPosition(), 540, 960);
}

TEST_F(ElementRectTest, SetSizeKeepsThePivotInPlace) {
    struct Case {
        Vec2 pivot;
        Vec2 bottomLeft, topRight, offsetMin, offsetMax;
    };
    // The pivot stays at (540, 960) and the size spreads around it. For pivot (0.25, 1) and size
    // (200, 50), the left edge is 540 - 0.25 x 200 = 490 and the right one 690, the top is 960 and
    // the bottom 910. Both anchors are at the same point, so the offsets are these corners minus
    // (540, 960): (-50, -50) and (150, 0).
    const Case cases[] = {
        {{0, 0}, {540, 960}, {740, 1010}, {0, 0}, {200, 50}},
        {{1, 1}, {340, 910}, {540, 960}, {-200, -50}, {0, 0}},
        {{0.5f, 0.5f}, {440, 935}, {640, 985}, {-100, -25}, {100, 25}},
        {{0.25f, 1}, {490, 910}, {690, 960}, {-50, -50}, {150, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("O");
        o->Rect().SetPivot(c.pivot);
        o->Rect().SetSize({200, 50});
        SCOPED_TRACE(::testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
        EXPECT_VEC2_NEAR(o->Rect().Size(), 200, 50);
        EXPECT_VEC2_NEAR(o->Rect().WorldPosition(), 540, 960);
        const auto corners = o->Rect().WorldCorners();
        EXPECT_VEC2_NEAR(corners[0], c.bottomLeft.x, c.bottomLeft.y);
        EXPECT_VEC2_NEAR(corners[2], c.topRight.x, c.topRight.y);
        EXPECT_VEC2_NEAR(o->Rect().OffsetMin(), c.offsetMin.x, c.offsetMin.y);
        EXPECT_VEC2_NEAR(o->Rect().OffsetMax(), c.offsetMax.x, c.offsetMax.y);
    }
}

TEST_F(ElementRectTest, SetSizeOnStretchedAnchorsChangesOnlyTheSizeDelta) {
    SceneObject* root = ScreenRoot();
    SceneObject* bar = SceneObject::Create("Bar", root);
    bar->Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->Rect().SetSizeDelta({0, 50});
    EXPECT_VEC2_NEAR(bar->Rect().Size(), 1080, 50);
    bar->Rect().SetSize({1000, 60});
    // The size is the span between the anchors plus the size delta. Across, the anchors span all
    // 1080 of the root, so a width of 1000 needs a delta of -80; upwards they coincide, so the
    // delta is the height itself, 60.
    EXPECT_VEC2_NEAR(bar->Rect().SizeDelta(), -80, 60);
    EXPECT_VEC2_NEAR(bar->Rect().WorldPosition(), 540, 960);
}

TEST_F(ElementRectTest, PivotChangeKeepsTheAnchoredPositionSoTheRectMoves) {
    SceneObject* o = SceneObject::Create("O");
    o->Rect().SetAnchoredPosition({10, 20});
    // With the pivot in the centre of a 100 x 100 rectangle, the corner is 540 + 10 - 50 = 500
    // across and 960 + 20 - 50 = 930 up.
    EXPECT_VEC2_NEAR(o->Rect().WorldCorners()[0], 500, 930);
    o->Rect().SetPivot({0, 0});
    EXPECT_VEC2_NEAR(o->Rect().AnchoredPosition(), 10, 20);
    // The pivot still lies at (550, 980), but it is now the bottom-left corner itself, so the
    // rectangle has moved by half its size.
    EXPECT_VEC2_NEAR(o->Rect().WorldCorners()[0], 550, 980);
    // Compensating by (old - new) x displayed width puts it back.
    o->Rect().SetLocalScale(Vec2{2, 2});
    // At scale 2 the rectangle is 200 wide on screen, so centring the pivot moves the corner by
    // -100. The next line subtracts (0 - 0.5) x 200 = -100, which takes the position from (10, 20)
    // to (110, 120) and the corner back to (550, 980).
    o->Rect().SetPivot({0.5f, 0.5f});
    o->Rect().SetAnchoredPosition(o->Rect().AnchoredPosition() - Vec2{(0.0f - 0.5f) * 200, (0.0f - 0.5f) * 200});
    EXPECT_VEC2_NEAR(o->Rect().WorldCorners()[0], 550, 980);
}

TEST_F(ElementRectTest, StretchedAnchorsAndOffsets) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->Rect().SetAnchors({0, 0}, {1, 1});
    root->Rect().SetSizeDelta({0, 0});
    // A zero size delta on anchors at opposite corners gives exactly the size of the parent, which
    // for a root is the screen.
    EXPECT_VEC2_NEAR(root->Rect().Size(), 1080, 1920);

    // Along the whole top edge, pivot in the middle of the top side, 100 high.
    SceneObject* top = SceneObject::Create("Top", root);
    top->Rect().SetAnchors({0, 1}, {1, 1});
    top->Rect().SetPivot({0.5f, 1});
    top->Rect().SetSizeDelta({0, 100});
    top->Rect().SetAnchoredPosition({0, 0});
    // Both vertical anchors and the pivot are at the top edge, so the height of 100 hangs down
    // from 1920 to 1820.
    EXPECT_VEC2_NEAR(top->Rect().WorldCorners()[0], 0, 1820);
    EXPECT_VEC2_NEAR(top->Rect().WorldCorners()[2], 1080, 1920);
    EXPECT_VEC2_NEAR(top->Rect().WorldPosition(), 540, 1920);

    SceneObject* inset = SceneObject::Create("Inset", root);
    inset->Rect().SetAnchors({0, 0}, {1, 1});
    // The pivot is deliberately off centre: offsets are measured from the anchors to the edges, so
    // it must not affect them.
    inset->Rect().SetPivot({0.3f, 0.8f});
    inset->Rect().SetOffsetMin({10, 20});
    inset->Rect().SetOffsetMax({-30, -40});
    // Read again after the second setter, since setting one offset must leave the other one alone.
    EXPECT_VEC2_NEAR(inset->Rect().OffsetMin(), 10, 20);
    EXPECT_VEC2_NEAR(inset->Rect().OffsetMax(), -30, -40);
    // The insets come off the parent's size: 1080 - 10 - 30 = 1040 and 1920 - 20 - 40 = 1860.
    EXPECT_VEC2_NEAR(inset->Rect().Size(), 1040, 1860);
    EXPECT_VEC2_NEAR(inset->Rect().WorldCorners()[0], 10, 20);
    EXPECT_VEC2_NEAR(inset->Rect().WorldCorners()[2], 1050, 1880);
}

TEST_F(ElementRectTest, ScreenToLocalThroughScaledAndRotatedParents) {
    struct Case {
        const char* name;
        Vec2 parentScale;
        float parentRotation;
        Vec2 childPos;
        float childRotation;
        Vec2 childScale;
        Vec2 local, screen;
    };
    // A local point goes through the child's scale, rotation and position, then through the
    // parent's. First row: (10, 5) turned by 90 is (-5, 10), plus (100, 0) is (95, 10), times 2 is
    // (190, 20), and from the parent's pivot at (540, 960) that is (730, 980). Last row: (40, 20)
    // becomes (20, 10), then (10, -20), then (60, -20), then (120, -40), and the parent's turn
    // makes it (40, 120), which is (580, 1080).
    const Case cases[] = {
        {"scaled canvas, rotated child", {2, 2}, 0, {100, 0}, 90, {1, 1}, {10, 5}, {730, 980}},
        {"rotated parent, stretched child", {1, 1}, 90, {100, 0}, 0, {2, 1}, {10, 5}, {535, 1080}},
        {"non-uniform parent, upside-down child", {1, 3}, 0, {0, 10}, 180, {1, 1}, {10, 5}, {530, 975}},
        {"rotations cancel, scales multiply", {2, 2}, 90, {50, 0}, -90, {0.5f, 0.5f}, {40, 20}, {580, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = ScreenRoot();
        // The child is anchored to the parent's middle, which is also its pivot, so this size does
        // not enter the expected points.
        parent->Rect().SetSizeDelta({540, 960});
        parent->Rect().SetLocalScale(c.parentScale);
        parent->Rect().SetRotation(c.parentRotation);
        SceneObject* child = SceneObject::Create("Child", parent);
        child->Rect().SetAnchoredPosition(c.childPos);
        child->Rect().SetRotation(c.childRotation);
        child->Rect().SetLocalScale(c.childScale);
        child->Rect().SetSizeDelta({100, 50});
        EXPECT_VEC2_NEAR(child->Rect().LocalToScreen(c.local), c.screen.x, c.screen.y);
        EXPECT_VEC2_NEAR(child->Rect().ScreenToLocal(c.screen), c.local.x, c.local.y);
        // Local points are measured from the pivot in the centre, so the 100 x 50 rectangle
        // reaches 50 to each side and 25 up and down; every local point in the table is within
        // that.
        EXPECT_TRUE(child->Rect().ContainsScreenPoint(c.screen));
        const Vec2 outside = child->Rect().LocalToScreen({0, -30});   // below the 50-high rect
        EXPECT_FALSE(child->Rect().ContainsScreenPoint(outside));
        // Each row builds its own root, so the old tree is removed before the next one.
        parent->Destroy();
        Scenes().EndOfFrame();
    }
}

TEST_F(ElementRectTest, CollapsedScaleHitsNothing) {
    SceneObject* o = SceneObject::Create("O");
    // A scale of 0 cannot be inverted, so a screen point has no single local point. Even the
    // pivot's own place must count as a miss.
    o->Rect().SetLocalScale(Vec3{0, 1, 1});
    EXPECT_FALSE(o->Rect().ContainsScreenPoint({540, 960}));
}

TEST_F(ElementRectTest, RotationReadsAsWholeDegreesInZeroTo360) {
    // Halves go to the even neighbour: 0.5 reads 0, 1.5 reads 2, 2.5 reads 2 and 90.5 reads 90.
    // Rounding can also reach a full turn: 359.6 becomes 360, which has to read as 0.
    const std::pair<float, float> cases[] = {
        {0, 0},      {360, 0},    {-360, 0},  {-90, 270}, {450, 90},  {720.2f, 0}, {89.5f, 90},
        {90.5f, 90}, {91.5f, 92}, {0.5f, 0},  {1.5f, 2},  {2.5f, 2},  {-0.4f, 0},  {359.6f, 0},
        {-180, 180}, {179.4f, 179},
    };
    for (const auto& [set, read] : cases) {
        SceneObject* o = SceneObject::Create("O");
        o->Rect().SetRotation(set);
        EXPECT_EQ(o->Rect().RotationZ(), read) << "set " << set;
        // Only RotationZ rounds and wraps; the stored angle stays as given, so 450 reads 90 there
        // and 450 here.
        EXPECT_EQ(o->Rect().LocalEulerAngles().z, set) << "stored as set";
    }
}

TEST_F(ElementRectTest, SetParentKeepsTheWorldPlaceOrTheLocalValues) {
    SceneObject* a = ScreenRoot();
    a->Rect().SetLocalScale(Vec2{2, 2});
    a->Rect().SetRotation(30);
    SceneObject* b = SceneObject::Create("B");
    b->Rect().SetAnchoredPosition({-200, 300});
    b->Rect().SetLocalScale(Vec2{0.5f, 0.5f});
    b->Rect().SetRotation(-45);

    // Each pass makes a fresh item under `a`, since the previous one has been moved to `b`.
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keep world place" : "keep local values");
        SceneObject* item = SceneObject::Create("Item", a);
        item->Rect().SetAnchoredPosition({40, -70});
        item->Rect().SetRotation(10);
        item->Rect().SetSizeDelta({80, 60});
        const auto worldBefore = item->Rect().WorldCorners();
        const Vec2 posBefore = item->Rect().AnchoredPosition();
        item->SetParent(b, keepWorld);
        ASSERT_EQ(item->Parent(), b);
        if (keepWorld) {
            const auto worldAfter = item->Rect().WorldCorners();
            for (int i = 0; i < 4; ++i) EXPECT_VEC2_NEAR(worldAfter[i], worldBefore[i].x, worldBefore[i].y);
            // The scale on screen stays 2 under a parent of scale 0.5, so the item's own scale has
            // to become 4. With local values kept it stays 1 and shows as 0.5.
            EXPECT_NEAR(item->Rect().LossyScale().x, 2.0f, kEps);
            EXPECT_EQ(item->Rect().RotationZ(), 85.0f) << "30 + 10 on screen, under a parent turned by -45";
        } else {
            // Compared exactly, since local values that are kept must not pass through any
            // arithmetic.
            EXPECT_EQ(item->Rect().AnchoredPosition(), posBefore);
            EXPECT_EQ(item->Rect().LocalEulerAngles().z, 10.0f);
            EXPECT_NEAR(item->Rect().LossyScale().x, 0.5f, kEps);
        }
    }
}

TEST_F(ElementRectTest, SetWorldPositionMovesThePivotThere) {
    SceneObject* parent = ScreenRoot();
    parent->Rect().SetLocalScale(Vec2{2, 2});
    parent->Rect().SetRotation(90);
    SceneObject* child = SceneObject::Create("Child", parent);
    child->Rect().SetAnchors({0, 0}, {0, 0});
    // The setter has to undo the parent's turn, its scale and the corner anchor. From the parent's
    // pivot the target is (-440, -760); turned back by 90 that is (-760, 440), halved (-380, 220),
    // and measured from the anchor at (-540, -960) the anchored position comes out as (160, 1180).
    child->Rect().SetWorldPosition({100, 200});
    EXPECT_VEC2_NEAR(child->Rect().WorldPosition(), 100, 200);
}

TEST_F(ElementRectTest, ChangingTheScreenSizeMovesRootAnchoredContent) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->Rect().SetAnchors({0, 0}, {1, 1});
    root->Rect().SetSizeDelta({0, 0});
    // The rectangle itself is not touched; a root's size and place follow from the screen alone.
    ElementRect::SetScreenSize({800, 600});
    EXPECT_VEC2_NEAR(root->Rect().Size(), 800, 600);
    EXPECT_VEC2_NEAR(root->Rect().WorldPosition(), 400, 300);
}

// Depth first, starting with `o` itself; gives the first match or null. It stays within one tree,
// which matters where several trees contain a "Leaf".
const SceneObject* FindBelow(const SceneObject& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (const SceneObject* found = FindBelow(*o.Child(i), name)) return found;
    return nullptr;
}

// Sizes and world transforms are cached: after any change, a tree whose values were read before
// reads exactly what a copy of it read for the first time does.
TEST_F(ElementRectTest, CachedWorldPlaceFollowsEveryChange) {
    struct Tree {
        SceneObject* root;
        SceneObject* mid;
        SceneObject* leaf;
        SceneObject* other;
    };
    // The leaf depends on everything above it: it stretches across Mid, which is turned and
    // stretches across the root. "Other" has an uneven scale, so moving something under it changes
    // the result visibly.
    const auto build = [&](const std::string& name) {
        Tree t;
        t.root = SceneObject::Create(name);
        t.root->Rect().SetAnchors({0, 0}, {1, 1});
        t.root->Rect().SetSizeDelta({0, 0});
        t.mid = SceneObject::Create("Mid", t.root);
        t.mid->Rect().SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        t.mid->Rect().SetRotation(30);
        t.leaf = SceneObject::Create("Leaf", t.mid);
        t.leaf->Rect().SetAnchors({0, 0}, {1, 0.5f});
        t.leaf->Rect().SetSizeDelta({-10, 20});
        t.other = SceneObject::Create("Other", t.root);
        t.other->Rect().SetAnchoredPosition({200, -100});
        t.other->Rect().SetLocalScale(Vec2{2, 0.5f});
        return t;
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    };
    // Apart from the last row, which changes the screen for all trees, each change touches one
    // object. All four objects stay below the root in every row, so destroying the root clears the
    // whole tree.
    const Case cases[] = {
        {"root size delta", [](Tree& t) { t.root->Rect().SetSizeDelta({-100, -50}); }},
        {"root scale", [](Tree& t) { t.root->Rect().SetLocalScale(Vec2{0.5f, 2}); }},
        {"mid anchors", [](Tree& t) { t.mid->Rect().SetAnchors({0, 0}, {0.5f, 1}); }},
        {"mid pivot", [](Tree& t) { t.mid->Rect().SetPivot({0, 1}); }},
        {"mid position", [](Tree& t) { t.mid->Rect().SetAnchoredPosition({15, -7}); }},
        {"mid rotation", [](Tree& t) { t.mid->Rect().SetRotation(-45); }},
        {"mid offsets", [](Tree& t) { t.mid->Rect().SetOffsetMin({5, 6}); t.mid->Rect().SetOffsetMax({-7, 8}); }},
        {"mid size", [](Tree& t) { t.mid->Rect().SetSize({300, 200}); }},
        {"mid world position", [](Tree& t) { t.mid->Rect().SetWorldPosition({100, 100}); }},
        {"leaf moved under other", [](Tree& t) { t.leaf->SetParent(t.other, false); }},
        {"mid moved under other", [](Tree& t) { t.mid->SetParent(t.other, false); }},
        {"mid copies other", [](Tree& t) { t.mid->Rect().CopyValuesFrom(t.other->Rect()); }},
        {"screen size", [](Tree&) { ElementRect::SetScreenSize({640, 480}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen size is shared by all trees and one row changes it, so every row starts from
        // the same value.
        ElementRect::SetScreenSize({1080, 1920});
        Tree warm = build("Warm");
        // Fills the caches of all four objects. Without this read there would be nothing stale for
        // the change to leave behind, and the test would prove nothing.
        for (SceneObject* o : {warm.root, warm.mid, warm.leaf, warm.other}) (void)o->Rect().WorldCorners();
        c.change(warm);
        // Read before the copy is made, so that copying cannot refresh these values first.
        const auto cached = warm.leaf->Rect().WorldCorners();
        const Vec2 cachedSize = warm.leaf->Rect().Size();
        // The reference: a copy of the changed tree, whose rectangles were never read.
        SceneObject* fresh = SceneObject::Instantiate(*warm.root, nullptr, false);
        // The leaf may be under Mid or under Other by now, so it is searched through the whole
        // copy.
        const SceneObject* leaf = FindBelow(*fresh, "Leaf");
        ASSERT_NE(leaf, nullptr);
        const auto expected = leaf->Rect().WorldCorners();
        for (int i = 0; i < 4; ++i) EXPECT_VEC2_NEAR(cached[i], expected[i].x, expected[i].y);
        EXPECT_VEC2_NEAR(cachedSize, leaf->Rect().Size().x, leaf->Rect().Size().y);
        warm.root->Destroy();
        fresh->Destroy();
        // Takes both trees away before the next row builds its own.
        Platform::SceneManager::Instance().EndOfFrame();
    }
}

}  // namespace
}  // namespace SceneTests
