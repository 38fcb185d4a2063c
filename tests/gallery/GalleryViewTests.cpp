// The gallery screen: paging with its page texts, enlarging and shrinking a picture, deleting
// with the confirmation (and what the pop-up keeps from input), hides by every route, pictures
// that cannot be shown, and the fit of a picture into its slot.
#include "GalleryTestSupport.h"

#include "gallery/InGameGalleryConfirmPopUp.h"
#include "gallery/InGameGalleryPic.h"
#include "gallery/InGameGalleryZoomView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace GalleryTests {
namespace {

using Tamsel::InGameGallery::InGameGalleryPic;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the gallery screen inside a launched engine and checks it through scene objects, the
// picture folder and the list file. A test puts pictures and their list in place before Launch,
// opens the gallery, then acts through button clicks, picture taps or calls on the view. Pictures
// arrive from worker threads, so WaitForPage has to come between a page change or deletion and any
// look at the new page. Deletion has two stages that many tests rely on: Yes shortens the list and
// notes the name as pending, and the file itself goes when the screen is hidden. Helpers count
// slots from 0, scene paths from 1.
class GalleryViewTest : public GalleryTest {
protected:
    // A missing object gives "?", so the comparison in the test fails with a readable value
    // instead of a null dereference.
    std::string PageText(const char* which) const {
        auto* o = m_view->GetSceneObject().FindByPath(std::string("Pager/") + which);
        return o ? o->GetComponent<Platform::Label>()->Text() : "?";
    }
    // A slot is a place on the page, not a picture: after a deletion the same index shows the
    // picture that moved up. The index is not checked, so it has to stay within 0 to 5 for the six
    // slots.
    InGameGalleryPic& Slot(int i) const { return *m_view->Pics()[static_cast<std::size_t>(i)]; }
    // Delete button of slot i, then the pop-up's button.
    void DeleteSlot(int i, const char* answer) {
        // Slot 0 is the scene object "Pic1", hence the + 1.
        ClickButton("Content/Pic" + std::to_string(i + 1) + "/Delete");
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(m_view->ConfirmPopup()->IsOpen());
        ClickButton(std::string("Confirm/Content/") + answer);
    }
    // The picture's own button, wherever the picture sits (slot, zoom view or pop-up).
    void TapPicture(int i) {
        // The button sits on the image object, which moves between parents. Starting from the
        // slot's image finds it in each of them, where a fixed scene path would work for one place
        // only.
        auto* button = Slot(i).Image()->GetSceneObject().GetComponent<Platform::Button>();
        ASSERT_NE(button, nullptr);
        button->Click();
    }
};

// Six pictures fill a page, and the total is rounded up but never below one: 0, 1 and 6 pictures
// give "1", while 7 give "2" with p6.png alone on the last page.
TEST_F(GalleryViewTest, PagesShowTheirPicturesAndHideTheRestOfTheSlots) {
    struct Case {
        int pictures;
        std::string total;
        std::vector<std::string> firstPage, lastPage;
    };
    const std::vector<Case> cases{
        {0, "1", {}, {}},
        {1, "1", {"p0.png"}, {"p0.png"}},
        {6, "1", {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"},
         {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"}},
        {7, "2", {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"}, {"p6.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        // The cases share one fixture folder, so files and list of the previous round are removed
        // before the next ones are written.
        fs::remove_all(GalleryFolder());
        WriteGallery(c.pictures);
        Launch();
        OpenAndLoad();
        EXPECT_EQ(m_view->Pics().size(), 6u);
        EXPECT_EQ(PageText("Current"), "1");
        EXPECT_EQ(PageText("Total"), c.total);
        EXPECT_EQ(ShownNames(), c.firstPage);
        // An empty gallery says so instead of showing a bare background.
        Platform::SceneObject* hint = m_view->GetSceneObject().FindByPath("EmptyHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->ActiveSelf(), c.pictures == 0);
        // Only active slots are checked, because slots beyond the page's pictures are hidden; with
        // 0 pictures the loop has nothing to check.
        for (InGameGalleryPic* pic : m_view->Pics()) {
            if (pic->GetSceneObject().ActiveSelf()) {
                EXPECT_TRUE(pic->HasPicture()) << pic->GetFileName();
            }
        }
        m_view->Prev();   // on page 1: nothing changes
        EXPECT_EQ(PageText("Current"), "1");
        // Only the case with 7 pictures really turns the page here. In the others page 1 is also
        // the last, so the click must leave everything as it was, which is why their two name
        // lists are equal.
        ClickButton("Pager/Next");
        WaitForPage();
        EXPECT_EQ(ShownNames(), c.lastPage);
        EXPECT_EQ(PageText("Current"), c.total);
        m_view->Next();   // on the last page: nothing changes
        EXPECT_EQ(PageText("Current"), c.total);
        EXPECT_EQ(ShownNames(), c.lastPage);
        m_view->Close();
    }
}

TEST_F(GalleryViewTest, DeletingTheOnlyPictureOfTheLastPageGoesBackAPageAndCloseRemovesItsFile) {
    // Seven pictures leave p6.png alone in slot 0 of page 2. Without it six remain, which need one
    // page, so the view has to step back from a page that no longer exists.
    WriteGallery(7);
    Launch();
    OpenAndLoad();
    m_view->Next();
    WaitForPage();
    ASSERT_THAT(ShownNames(), ElementsAre("p6.png"));
    DeleteSlot(0, "Yes");
    WaitForPage();
    EXPECT_EQ(m_view->Page(), 1);
    EXPECT_EQ(PageText("Current"), "1");
    EXPECT_EQ(PageText("Total"), "1");
    EXPECT_EQ(ShownNames().size(), 6u);
    // Until the screen closes the file stays, and the list file is not yet written.
    EXPECT_TRUE(fs::exists(GalleryFolder() / "p6.png"));
    EXPECT_THAT(m_view->PendingDeletes(), ElementsAre("p6.png"));
    ClickButton("Close");
    EXPECT_FALSE(fs::exists(GalleryFolder() / "p6.png"));
    EXPECT_EQ(ListFile().find("p6.png"), std::string::npos);
    EXPECT_EQ(GalleryFiles().size(), 6u);
    // A second start checks that the shortened list was stored and did not merely live in the
    // objects of the first.
    Launch();
    EXPECT_EQ(ListedNames().size(), 6u);
}

TEST_F(GalleryViewTest, ThePopUpBlocksPagingAndYesDeletesThePictureItWasOpenedFor) {
    // Eight pictures put two on a second page, so paging would have somewhere to go and staying on
    // page 1 shows that it was refused.
    WriteGallery(8);
    Launch();
    OpenAndLoad();
    ClickButton("Content/Pic2/Delete");   // p1.png
    ASSERT_TRUE(m_view->ConfirmPopup()->IsOpen());
    EXPECT_EQ(m_view->ConfirmPopup()->FileName(), "p1.png");
    // The picture sits in the pop-up and does not enlarge from there.
    EXPECT_EQ(Slot(1).Image()->GetSceneObject().Parent()->Name(), "PicPlace");
    TapPicture(1);
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
    // Paging and other deletes while it is open change nothing.
    ClickButton("Pager/Next");
    m_view->Next();
    EXPECT_EQ(m_view->Page(), 1);
    // A second delete must not retarget the open pop-up, or Yes would remove p3.png instead of
    // p1.png.
    ClickButton("Content/Pic4/Delete");
    EXPECT_EQ(m_view->ConfirmPopup()->FileName(), "p1.png");
    TapPicture(0);
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
    ClickButton("Confirm/Content/Yes");
    EXPECT_FALSE(m_view->ConfirmPopup()->IsOpen());
    EXPECT_THAT(m_view->PendingDeletes(), ElementsAre("p1.png"));
    // The name leaves the list as soon as Yes is pressed, although the file is still only pending.
    EXPECT_THAT(ListedNames(), ElementsAre("p0.png", "p2.png", "p3.png", "p4.png", "p5.png", "p6.png", "p7.png"));
    WaitForPage();
    // The gap closes across pages: p2.png to p5.png move up one slot and p6.png comes over from
    // page 2 to fill the sixth.
    EXPECT_THAT(ShownNames(), ElementsAre("p0.png", "p2.png", "p3.png", "p4.png", "p5.png", "p6.png"));
    EXPECT_EQ(Slot(1).Image()->GetSceneObject().Parent()->Name(), "ImagePlace");
}

TEST_F(GalleryViewTest, NoPutsThePictureBackAndDeletesNothing) {
    WriteGallery(2);
    Launch();
    OpenAndLoad();
    // Taken before the pop-up borrows the image. The later comparison is exact, so No has to bring
    // back the very same width, not one close to it.
    const Platform::Vec2 size = Slot(0).Image()->Rect().SizeDelta();
    DeleteSlot(0, "No");
    EXPECT_FALSE(m_view->ConfirmPopup()->IsOpen());
    EXPECT_THAT(ListedNames(), ElementsAre("p0.png", "p1.png"));
    EXPECT_THAT(m_view->PendingDeletes(), IsEmpty());
    EXPECT_EQ(Slot(0).Image()->GetSceneObject().Parent()->Name(), "ImagePlace");
    EXPECT_EQ(Slot(0).Image()->Rect().SizeDelta().x, size.x);
    EXPECT_TRUE(Slot(0).IsClickable());
}

TEST_F(GalleryViewTest, ATapEnlargesAPictureInATenthOfASecondAndASecondTapShrinksIt) {
    WritePicture("tall.png", 54, 96);
    WriteList({"tall.png"});
    Launch();
    OpenAndLoad();
    InGameGalleryPic& pic = Slot(0);
    // The size fitted to the slot is the one to which shrinking must return exactly.
    const Platform::Vec2 fitted = pic.DefaultSize();
    TapPicture(0);
    EXPECT_TRUE(pic.IsZoomed());
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), &pic);
    EXPECT_EQ(pic.Image()->GetSceneObject().Parent()->Name(), "PicPlace");
    const Platform::Vec2 target = m_view->ZoomView()->TargetSize();
    // The enlarged size keeps the picture's own shape: 54 / 96 = 0.5625.
    EXPECT_NEAR(target.x / target.y, 54.0f / 96.0f, 1e-3);
    // 0.14 seconds is a little more than the growth takes, so the picture must have reached its
    // target size by now.
    Run(0.14f);
    // IsZoomedIn holds only while the picture is still growing, so it is false here although the
    // picture is enlarged. IsZoomed is the state that lasts until the picture shrinks.
    EXPECT_FALSE(m_view->ZoomView()->IsZoomedIn());
    EXPECT_NEAR(pic.Image()->Rect().SizeDelta().x, target.x, 0.01);
    EXPECT_NEAR(pic.Image()->Rect().SizeDelta().y, target.y, 0.01);
    // While enlarged, paging and deleting wait.
    m_view->Next();
    ClickButton("Content/Pic1/Delete");
    EXPECT_FALSE(m_view->ConfirmPopup()->IsOpen());
    // A tap on the backdrop shrinks it, like a tap on the picture.
    ClickButton("Zoom/Cover");
    EXPECT_FALSE(pic.IsZoomed());
    EXPECT_EQ(pic.Image()->GetSceneObject().Parent()->Name(), "ImagePlace");
    EXPECT_EQ(pic.Image()->Rect().SizeDelta().x, fitted.x);
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
}

TEST_F(GalleryViewTest, ATapDuringTheGrowthShrinksAtOnceWithNoFurtherGrowth) {
    WriteGallery(1);
    Launch();
    OpenAndLoad();
    InGameGalleryPic& pic = Slot(0);
    const Platform::Vec2 fitted = pic.DefaultSize();
    TapPicture(0);
    // A frame of 0.03 seconds covers roughly a third of the growth, so the second tap lands in the
    // middle of it.
    Frame(0.03f);
    ASSERT_TRUE(m_view->ZoomView()->IsZoomedIn());
    TapPicture(0);
    EXPECT_FALSE(m_view->ZoomView()->IsZoomedIn());
    // Runs past the moment at which the growth would have ended. If the tap had left it going, it
    // would have resized the picture after the shrink and the exact comparisons would fail.
    Run(0.2f);
    EXPECT_EQ(pic.Image()->Rect().SizeDelta().x, fitted.x);
    EXPECT_EQ(pic.Image()->Rect().SizeDelta().y, fitted.y);
}

TEST_F(GalleryViewTest, AnyHideResetsZoomAndPopUpAndCarriesOutPendingDeletions) {
    WriteGallery(4);
    Launch();
    OpenAndLoad();
    DeleteSlot(0, "Yes");   // p0 pending
    WaitForPage();
    // With p0.png gone the others have moved up one slot, so slot 1 now holds p2.png.
    TapPicture(1);          // p2 enlarged
    ASSERT_TRUE(Slot(1).IsZoomed());
    // Hiding through the manager does not go through a call to the view's Close in the test, yet
    // it has to delete the pending file, rewrite the list and reset the zoom just the same.
    m_gallery->Show(false);   // the back key's way out
    EXPECT_FALSE(m_gallery->IsActive());
    EXPECT_FALSE(fs::exists(GalleryFolder() / "p0.png"));
    EXPECT_EQ(ListFile().find("p0.png"), std::string::npos);
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
    EXPECT_FALSE(Slot(1).IsZoomed());

    // The same with the pop-up open: it closes and deletes nothing more.
    OpenAndLoad();
    // Slot 0 now holds p1.png. Hiding with the question unanswered counts as No, so p1.png must
    // still be listed afterwards.
    ClickButton("Content/Pic1/Delete");
    ASSERT_TRUE(m_view->ConfirmPopup()->IsOpen());
    m_gallery->Show(false);
    EXPECT_FALSE(m_view->ConfirmPopup()->IsOpen());
    EXPECT_THAT(ListedNames(), ElementsAre("p1.png", "p2.png", "p3.png"));
    // Reopening shows whether the image left the pop-up: it has to be back under its slot and
    // clickable, or the slot would stay unusable.
    OpenAndLoad();
    EXPECT_EQ(Slot(0).Image()->GetSceneObject().Parent()->Name(), "ImagePlace");
    EXPECT_TRUE(Slot(0).IsClickable());
}

TEST_F(GalleryViewTest, TheBackKeyStepsBackOneLayerAtATime) {
    WriteGallery(3);
    Launch();
    OpenAndLoad();
    // One complete press of the back key: down for a single frame, then released. The BeginFrame
    // calls keep presses apart, so each call can close one layer at most.
    const auto back = [&] {
        Platform::Input::BeginFrame();
        Platform::Input::FeedKey(Platform::Key::Escape, true);
        Frame();
        Platform::Input::FeedKey(Platform::Key::Escape, false);
        Platform::Input::BeginFrame();
    };
    TapPicture(0);
    ClickButton("Content/Pic2/Delete");   // refused while enlarged
    back();
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
    EXPECT_TRUE(m_gallery->IsActive());
    ClickButton("Content/Pic2/Delete");
    ASSERT_TRUE(m_view->ConfirmPopup()->IsOpen());
    // For the pop-up the back key means No: it closes, and all three names stay listed.
    back();
    EXPECT_FALSE(m_view->ConfirmPopup()->IsOpen());
    EXPECT_TRUE(m_gallery->IsActive());
    EXPECT_THAT(ListedNames(), ElementsAre("p0.png", "p1.png", "p2.png"));
    // With neither zoom nor pop-up left, the third press reaches the gallery itself and hides it.
    back();
    EXPECT_FALSE(m_gallery->IsActive());
    EXPECT_FALSE(m_view->IsShown());
}

TEST_F(GalleryViewTest, PicturesThatCannotBeShownLeaveEmptySlots) {
    WritePicture("good.png");
    std::ofstream(GalleryFolder() / "text.png") << "not a picture";
    auto tex = Platform::Texture2D::Create(30, 30);
    auto png = tex->EncodeToPNG();
    // Half a PNG still starts with a valid signature and breaks off later, so it fails at another
    // point than the text file, which is wrong from its first byte.
    png.resize(png.size() / 2);
    std::ofstream(GalleryFolder() / "half.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    WriteList({"text.png", "good.png", "half.png"});
    FernTest::LogCapture log;
    Launch();
    OpenAndLoad();
    // A slot's activity follows the list, not the decoding: all three slots are active, and in a
    // failed one only the image object is hidden.
    EXPECT_THAT(ShownNames(), ElementsAre("text.png", "good.png", "half.png"));
    EXPECT_FALSE(Slot(0).HasPicture());
    EXPECT_FALSE(Slot(0).Image()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Slot(1).HasPicture());
    EXPECT_FALSE(Slot(2).HasPicture());
    // One warning for each unreadable file, none for good.png.
    EXPECT_EQ(log.CountContaining("its slot stays empty", Platform::LogLevel::Warning), 2);
    TapPicture(0);   // nothing to enlarge
    EXPECT_EQ(m_view->ZoomView()->ActivePic(), nullptr);
    // The empty slot can still be cleared away.
    DeleteSlot(0, "Yes");
    // Deleting goes by file name and needs no loaded picture, so the unreadable file is removed on
    // closing like any other.
    m_view->Close();
    EXPECT_FALSE(fs::exists(GalleryFolder() / "text.png"));
}

TEST_F(GalleryViewTest, OnlyThePicturesOfThePageShownAreRead) {
    // Pictures of page 2 are unreadable: opening page 1 must not touch them.
    std::vector<std::string> names;
    // p0 to p5 are real pictures and fill page 1; p6 to p11 are plain text and fill page 2.
    for (int i = 0; i < 12; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        if (i < 6)
            WritePicture(names.back());
        else
            std::ofstream(GalleryFolder() / names.back()) << "page two";
    }
    WriteList(names);
    Launch();
    FernTest::LogCapture log;
    OpenAndLoad();
    EXPECT_EQ(log.CountContaining("cannot be shown", Platform::LogLevel::Warning), 0);
    m_view->Next();
    WaitForPage();
    // Turning the page reads its six files for the first time, giving one warning each. This also
    // shows that the zero above came from not reading them, not from failures going unreported.
    EXPECT_EQ(log.CountContaining("cannot be shown", Platform::LogLevel::Warning), 6);
}

TEST_F(GalleryViewTest, ClearGivesBackEveryTextureAndTheBackground) {
    WriteGallery(3);
    Launch();
    OpenAndLoad();
    // Fetched before Clear, because afterwards the slot has no picture from which to get it.
    const auto texture = Slot(0).Image()->GetTexture();
    ASSERT_NE(texture, nullptr);
    m_view->Close();
    m_gallery->Clear();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_FALSE(Slot(0).HasPicture());
    // Opening again loads them again.
    OpenAndLoad();
    EXPECT_TRUE(Slot(0).HasPicture());
}

TEST_F(GalleryViewTest, TheLayoutFollowsTheWindowShape) {
    WriteGallery(6);
    Launch();
    auto* scaler = m_gallery->GetSceneObject().GetComponentInChildren<Platform::CanvasScaler>(true);
    ASSERT_NE(scaler, nullptr);
    Platform::SceneObject* bg = m_view->GetSceneObject().FindChild("Background");
    // Slots 0 and 2 tell the layouts apart: with two columns slot 2 starts the second row, with
    // three it ends the first, so their heights are equal only in landscape.
    const auto slotY = [&](int i) { return Slot(i).GetSceneObject().Rect().AnchoredPosition().y; };
    OpenAndLoad();   // 540 x 960
    EXPECT_EQ(scaler->MatchMode(), Platform::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_NE(slotY(0), slotY(2)) << "three rows of two";
    const Platform::Vec2 portraitBg = bg->Rect().SizeDelta();
    EXPECT_NEAR(portraitBg.x / portraitBg.y, 1080.0f / 1920.0f, 0.01f);

    Platform::ElementRect::SetScreenSize({1280, 720});   // the window turns landscape while open
    // The new screen size takes effect in the next frame, without closing and reopening the
    // gallery.
    Frame();
    EXPECT_EQ(scaler->MatchMode(), Platform::ScreenMatchMode::Expand);
    EXPECT_EQ(slotY(0), slotY(2)) << "two rows of three";
    EXPECT_GT(m_view->GetSceneObject().FindChild("Content")->Rect().LocalScale().x, 1.0f);
    // The background keeps its aspect and covers the whole canvas (3413 x 1920 units).
    const Platform::Vec2 wideBg = bg->Rect().SizeDelta();
    EXPECT_NEAR(wideBg.x / wideBg.y, 1080.0f / 1920.0f, 0.01f);
    // Screen pixels divided by the scale factor give canvas units: 720 / 1920 = 0.375, and 1280 /
    // 0.375 is about 3413. At least that width is needed to leave no bare strip at the sides.
    EXPECT_GE(wideBg.x, 1280.0f / scaler->ScaleFactorFor({1280, 720}));

    // Turning back checks that the landscape settings are undone as well.
    Platform::ElementRect::SetScreenSize({540, 960});
    Frame();
    EXPECT_EQ(scaler->MatchMode(), Platform::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_NE(slotY(0), slotY(2));
}

TEST(GalleryFit, KeepsTheAspectInsideTheBox) {
    using Tamsel::InGameGallery::InGameGalleryPic;
    struct Case {
        Platform::Vec2 native, box, fitted;
    };
    // The smaller of the two box-to-picture ratios decides. For 540 x 960 they are 380 / 540 =
    // 0.704 and 410 / 960 = 0.427, so the height binds and the width becomes 230.625. Small
    // pictures grow too: 100 x 100 takes 3.8 and becomes 380 x 380. A zero width or an empty box
    // gives 0 x 0 instead of a division by zero.
    const std::vector<Case> cases{
        {{540, 960}, {380, 410}, {230.625f, 410}},   // tall: height bound
        {{1280, 720}, {380, 410}, {380, 213.75f}},   // wide: width bound (the branch that overflowed)
        {{100, 100}, {380, 410}, {380, 380}},
        {{0, 960}, {380, 410}, {0, 0}},               // nothing decoded
        {{540, 960}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Platform::Vec2 got = InGameGalleryPic::FitSize(c.native, c.box);
        EXPECT_NEAR(got.x, c.fitted.x, 1e-3) << c.native.x << "x" << c.native.y;
        EXPECT_NEAR(got.y, c.fitted.y, 1e-3) << c.native.x << "x" << c.native.y;
        // The small allowance is for float rounding on the side that fills the box exactly.
        EXPECT_LE(got.x, c.box.x + 1e-3);
        EXPECT_LE(got.y, c.box.y + 1e-3);
    }
}

}  // namespace
}  // namespace GalleryTests
