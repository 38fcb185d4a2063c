// file:// requests: served from the data folder (or the asset root) on the next step.
#include "platform/net/WebRequest.h"

#include "support/LogCapture.h"
#include "NetTestSupport.h"
#include "platform/net/FileUri.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Platform;
using FernTest::StepUntilDone;

namespace {

// The test server's picture: 2 x 2, top row red and green, bottom row blue and half-clear white.
const std::vector<std::uint8_t>& PictureBytes() {
    // Encoded once, on the first call; later calls return the same bytes, so a test can compare a
    // response body with exactly what it wrote to disk.
    static const std::vector<std::uint8_t> bytes = [] {
        auto tex = Texture2D::Create(2, 2);
        tex->SetPixel32(0, 0, Color32{0, 0, 255, 255});
        tex->SetPixel32(1, 0, Color32{255, 255, 255, 128});
        tex->SetPixel32(0, 1, Color32{255, 0, 0, 255});
        tex->SetPixel32(1, 1, Color32{0, 255, 0, 255});
        return tex->EncodeToPNG();
    }();
    return bytes;
}

// Creates the parent folders first, since std::ofstream does not make them. The stream is a
// temporary, so the file is flushed and closed on return and a request can read it at once.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a fresh data folder with short limits, and clears the settings afterwards so
// that no override reaches the next test.
class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on an empty
        // data folder path.
        ASSERT_FALSE(m_data.Path().empty());
        DataFolder::SetPath(m_data.Path());
        FernTest::UseShortLimits();
        // The space and the three-byte UTF-8 character force FileUri::FromPath to write escapes
        // for paths below this folder.
        m_book = m_data.Path() + "/level/Mein Buch \xE2\x9C\x93";
    }
    void TearDown() override { Settings::Clear(); }

    // Takes the request by value and hands it back once done. StepUntilDone checks IsDone before
    // it steps, so a result of 1 means exactly one step was needed.
    WebRequest Finish(WebRequest request) {
        request.Send();
        EXPECT_FALSE(request.IsDone());  // served on the next step, like any request
        EXPECT_EQ(StepUntilDone(request, 10), 1);
        return request;
    }

    FernTest::TempFolder m_data;
    // Lies outside the data folder and holds the file that requests are expected to refuse.
    FernTest::TempFolder m_elsewhere;
    std::string m_book;
};

}  // namespace

TEST_F(FileRequestTest, AFileInTheDataFolderIsReadThroughEscapedAndUnescapedAddresses) {
    // In an ordinary URL '#' starts a fragment. The unescaped address in the loop shows that it
    // stays part of the path here.
    const std::string path = m_book + "/page #1.png";
    WriteFile(path, PictureBytes());
    for (const std::string& uri : {FileUri::FromPath(path), "file://" + path}) {
        WebRequest request = Finish(WebRequest::GetTexture(uri));
        ASSERT_EQ(request.Result(), WebRequestResult::Success) << uri << ": " << request.Error();
        EXPECT_EQ(request.ResponseCode(), 200);
        ASSERT_NE(request.Texture(), nullptr);
        EXPECT_EQ(request.Texture()->Width(), 2);
        EXPECT_EQ(request.Texture()->GetPixel32(0, 0).b, 255);
        EXPECT_EQ(request.Texture()->GetPixel32(1, 0).a, 128);
        EXPECT_EQ(request.Bytes(), PictureBytes());
    }
    WriteFile(m_book + "/notes.txt", {'h', 'i'});
    WebRequest text = Finish(WebRequest::Get(FileUri::FromPath(m_book + "/notes.txt")));
    EXPECT_EQ(text.Text(), "hi");
}

TEST_F(FileRequestTest, MissingRefusedOversizedAndUndecodableFilesReportTheirKind) {
    FernTest::LogCapture log;
    WriteFile(m_book + "/garbage.png", {'n', 'o', 'p', 'e'});
    // One byte over the 100000-byte cap that UseShortLimits sets.
    WriteFile(m_book + "/big.bin", std::vector<std::uint8_t>(100001, 7));
    WriteFile(m_elsewhere.Path() + "/private.png", PictureBytes());
    // The link's own path is inside the data folder but its target is not, so a check on the path
    // text alone would let the file through.
    std::filesystem::create_symlink(m_elsewhere.Path(), m_data.Path() + "/link");

    // The address with "/level/../../" climbs from level to the data folder and on to its parent,
    // where the other temporary folder lies. It starts with the data folder's path, yet must be
    // refused after the dots are resolved.
    struct {
        std::string uri;
        bool texture;
        WebRequestResult result;
        const char* errorPart;
    } cases[] = {
        {FileUri::FromPath(m_book + "/absent.png"), true, WebRequestResult::ConnectionError, "not found"},
        {FileUri::FromPath(m_book), false, WebRequestResult::ConnectionError, "not found"},  // a folder
        {FileUri::FromPath(m_elsewhere.Path() + "/private.png"), true, WebRequestResult::ConnectionError, "outside"},
        {"file://" + m_data.Path() + "/level/../../" + std::filesystem::path(m_elsewhere.Path()).filename().string() +
             "/private.png",
         true, WebRequestResult::ConnectionError, "outside"},
        {FileUri::FromPath(m_data.Path() + "/link/private.png"), true, WebRequestResult::ConnectionError, "outside"},
        {"file://otherhost" + m_book + "/garbage.png", true, WebRequestResult::ConnectionError, "malformed"},
        {FileUri::FromPath(m_book + "/big.bin"), false, WebRequestResult::ConnectionError, "larger than the limit"},
        {FileUri::FromPath(m_book + "/garbage.png"), true, WebRequestResult::DataProcessingError, "decoded"},
    };
    for (const auto& c : cases) {
        WebRequest request = Finish(c.texture ? WebRequest::GetTexture(c.uri) : WebRequest::Get(c.uri));
        EXPECT_EQ(request.Result(), c.result) << c.uri << ": " << request.Error();
        EXPECT_NE(request.Error().find(c.errorPart), std::string::npos) << c.uri << ": " << request.Error();
        EXPECT_EQ(request.Texture(), nullptr) << c.uri;
    }
    // One warning for each of the three "outside" cases: the direct path, the ".." path and the
    // link.
    EXPECT_EQ(log.CountContaining("outside the app's folders", LogLevel::Warning), 3);
}

TEST_F(FileRequestTest, BigPicturesDecodeOffTheMainThreadAndAnAbortDropsThem) {
    auto page = Texture2D::Create(600, 400);
    for (auto& p : page->MutablePixels32()) p = Color32{10, 200, 30, 255};
    // A single odd pixel at the bottom-left shows whether the decoded rows come back the right way
    // up.
    page->SetPixel32(0, 0, Color32{255, 0, 0, 255});
    WriteFile(m_book + "/page.png", page->EncodeToPNG());
    const std::string uri = FileUri::FromPath(m_book + "/page.png");

    WebRequest request = WebRequest::GetTexture(uri);
    request.Send();
    WebRequests::Step();   // read, and handed to the decoding worker
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::InProgress);
    // 2000 frames with a 2 ms sleep each leave the worker at least four seconds.
    ASSERT_GT(StepUntilDone(request, 2000), 0);
    ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    ASSERT_NE(request.Texture(), nullptr);
    EXPECT_EQ(request.Texture()->Width(), 600);
    EXPECT_EQ(request.Texture()->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));

    WebRequest aborted = WebRequest::GetTexture(uri);
    aborted.Send();
    WebRequests::Step();
    aborted.Abort();
    EXPECT_EQ(aborted.Result(), WebRequestResult::ConnectionError);
    // These steps give a decode that was already under way the chance to be delivered; it must not
    // bring back a texture or replace the abort message.
    for (int i = 0; i < 50; ++i) WebRequests::Step();
    EXPECT_EQ(aborted.Texture(), nullptr);
    EXPECT_EQ(aborted.Error(), "Request aborted");

    // A damaged big picture is a data error, reported when its decode is delivered.
    auto damaged = page->EncodeToPNG();
    // Half the file keeps the start of the PNG but loses its end, so the fault shows up in
    // decoding and not in reading.
    damaged.resize(damaged.size() / 2);
    WriteFile(m_book + "/damaged.png", damaged);
    WebRequest bad = WebRequest::GetTexture(FileUri::FromPath(m_book + "/damaged.png"));
    bad.Send();
    ASSERT_GT(StepUntilDone(bad, 2000), 0);
    EXPECT_EQ(bad.Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(bad.Texture(), nullptr);
}
