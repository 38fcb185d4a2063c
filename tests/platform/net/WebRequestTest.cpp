/*
 * Runs web requests against a local HTTP server and checks how they end. A table of routes covers
 * the result kinds, response codes and error texts; single tests cover bodies and textures, the
 * request line, unreachable addresses, waiting in a routine, aborting, dropping and moving. A
 * request makes progress only while WebRequests::Step is called, so the tests run their own frame
 * loop, mostly through StepUntilDone. The fixture shares one server process among its tests and
 * clears the settings after each.
 */
#include "platform/net/WebRequest.h"

#include "support/LogCapture.h"
#include "NetTestSupport.h"
#include "support/TestServer.h"
#include "platform/net/WebRequests.h"
#include "platform/routine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using FernTest::StepUntilDone;

namespace {

// SetUp sets the short limits again for each test because TearDown clears them. If the server did
// not start, the fatal check there skips the test body instead of letting it fail on each address.
class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<FernTest::TestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_server->Running()) << "the test server did not start";
        FernTest::UseShortLimits();
    }
    void TearDown() override { Settings::Clear(); }
    static std::string Url(const std::string& path) { return s_server->Url(path); }
    static std::unique_ptr<FernTest::TestServer> s_server;
};
std::unique_ptr<FernTest::TestServer> WebRequestTest::s_server;

enum class Kind { Body, Texture };

// One row of the route table: what to request and how it must end.
struct Case {
    const char* name;
    const char* path;
    Kind kind;
    WebRequestResult result;
    // Code of the last response received, which can go with a failure: a stopped redirect keeps
    // its 302. It is 0 when no response came.
    long responseCode;
    const char* errorPart;  // expected in Error(), or nullptr for an empty error
};

// GoogleTest finds this by argument type and prints the row's name in its messages instead of the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class WebRequestCases : public WebRequestTest, public ::testing::WithParamInterface<Case> {};

// The result tells which stage failed. A garbage picture arrives whole with 200 and fails in
// decoding, so it is a DataProcessingError. "/big" requested as a texture also answers 200 but
// breaks the size cap, so it ends as a ConnectionError before there is anything to decode.
const Case kCases[] = {
    {"text", "/text", Kind::Body, WebRequestResult::Success, 200, nullptr},
    {"picture", "/picture.png", Kind::Texture, WebRequestResult::Success, 200, nullptr},
    {"not_found", "/missing", Kind::Body, WebRequestResult::ProtocolError, 404, "404 Not Found"},
    {"server_error", "/error", Kind::Body, WebRequestResult::ProtocolError, 500, "500"},
    {"not_found_texture", "/missing", Kind::Texture, WebRequestResult::ProtocolError, 404, "404"},
    {"redirects", "/redirect/4", Kind::Body, WebRequestResult::Success, 200, nullptr},
    {"redirect_limit", "/redirect-loop", Kind::Body, WebRequestResult::ConnectionError, 302, "redirect"},
    {"redirect_to_file", "/redirect-file", Kind::Body, WebRequestResult::ConnectionError, 302, "file"},
    {"garbage_picture", "/garbage.png", Kind::Texture, WebRequestResult::DataProcessingError, 200, "decoded"},
    {"slow", "/slow", Kind::Body, WebRequestResult::ConnectionError, 0, "timed out"},
    {"big", "/big", Kind::Body, WebRequestResult::ConnectionError, 200, "larger than the limit of 100000 bytes"},
    {"big_chunked", "/big-chunked", Kind::Body, WebRequestResult::ConnectionError, 200,
     "larger than the limit of 100000 bytes"},
    {"big_picture", "/big", Kind::Texture, WebRequestResult::ConnectionError, 200, "larger than the limit"},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, WebRequestCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_P(WebRequestCases, EndsWithTheRightResultKindWhileFramesKeepRunning) {
    const Case& c = GetParam();
    // Cuts the total time-out from 10 seconds to 0.3 so that this row ends quickly. It has to be
    // set before the request is sent.
    if (std::string(c.path) == "/slow") Settings::Override("net.totalTimeoutSeconds", "0.3");
    WebRequest request = c.kind == Kind::Texture ? WebRequest::GetTexture(Url(c.path)) : WebRequest::Get(Url(c.path));
    EXPECT_EQ(request.Result(), WebRequestResult::InProgress);
    request.Send();
    EXPECT_FALSE(request.IsDone());  // never completes inside Send
    const int frames = StepUntilDone(request);
    ASSERT_GE(frames, 1) << "not done";
    EXPECT_EQ(request.Result(), c.result) << request.ResultName() << ": " << request.Error();
    EXPECT_EQ(request.ResponseCode(), c.responseCode);
    // A row with an expected text must contain it, a success must have no error text, and the last
    // branch catches a failing row that was given no text.
    if (c.errorPart) {
        EXPECT_NE(request.Error().find(c.errorPart), std::string::npos) << request.Error();
    } else if (c.result == WebRequestResult::Success) {
        EXPECT_TRUE(request.Error().empty()) << request.Error();
    } else {
        EXPECT_FALSE(request.Error().empty());
    }
    if (c.kind == Kind::Texture && c.result != WebRequestResult::Success) {
        EXPECT_EQ(request.Texture(), nullptr);
    }
    // A connection error leaves no bytes behind, so a body that was cut off cannot be mistaken for
    // a whole one.
    if (c.result == WebRequestResult::ConnectionError) {
        EXPECT_TRUE(request.Bytes().empty());
    }
    // The request object still exists here: a finished transfer stops counting even before its
    // owner goes away.
    EXPECT_EQ(WebRequests::InFlight(), 0u);
}

TEST_F(WebRequestTest, BodiesArriveAsTextBytesAndAReadableTextureWithTheBottomRowFirst) {
    WebRequest text = WebRequest::Get(Url("/text"));
    WebRequest bytes = WebRequest::Get(Url("/bytes"));
    WebRequest picture = WebRequest::GetTexture(Url("/picture.png"));
    text.Send();
    bytes.Send();
    picture.Send();
    EXPECT_EQ(WebRequests::InFlight(), 3u);
    // Each step moves the three requests on together, so a later one may already be done when its
    // wait begins. That is why 0 frames is accepted here.
    ASSERT_GE(StepUntilDone(text), 0);
    ASSERT_GE(StepUntilDone(bytes), 0);
    ASSERT_GE(StepUntilDone(picture), 0);

    EXPECT_EQ(text.Text(), "hello, fernlark \u2713");
    std::vector<std::uint8_t> expected(256);
    // Holds the 256 byte values from 0 to 255, so a body cut at a zero byte or changed as text
    // would not match.
    for (int i = 0; i < 256; ++i) expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(bytes.Bytes(), expected);
    EXPECT_EQ(picture.Texture() != nullptr, true);
    EXPECT_EQ(text.Texture(), nullptr);  // only texture requests decode

    auto tex = picture.Texture();
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->Width(), 2);
    ASSERT_EQ(tex->Height(), 2);
    // PNG stores the top row first while row 0 of a texture is the bottom one, so these corners
    // fail if the decoder does not turn the rows over.
    const Color32 bottomLeft = tex->GetPixel32(0, 0), bottomRight = tex->GetPixel32(1, 0);
    const Color32 topLeft = tex->GetPixel32(0, 1), topRight = tex->GetPixel32(1, 1);
    EXPECT_EQ((std::vector<int>{bottomLeft.r, bottomLeft.g, bottomLeft.b, bottomLeft.a}), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<int>{bottomRight.r, bottomRight.g, bottomRight.b, bottomRight.a}),
              (std::vector<int>{255, 255, 255, 128}));
    EXPECT_EQ((std::vector<int>{topLeft.r, topLeft.g, topLeft.b}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<int>{topRight.r, topRight.g, topRight.b}), (std::vector<int>{0, 255, 0}));
    tex->SetPixel32(0, 0, Color32{1, 2, 3, 4});  // readable and writable like any texture
    EXPECT_EQ(tex->GetPixel32(0, 0).g, 2);
}

TEST_F(WebRequestTest, TheAddressIsRequestedExactlyAsGivenWithoutAddedHeaders) {
    WebRequest request = WebRequest::Get(Url("/echo/My%20Book/page.png?raw=1&x=a+b"));
    request.Send();
    ASSERT_GE(StepUntilDone(request), 0);
    ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    const std::string echo = request.Text();
    // Only the request line is compared. "%20" must be neither decoded to a space nor escaped
    // again to "%2520", and '+' must stay '+'.
    EXPECT_EQ(echo.substr(0, echo.find('\n')), "GET /echo/My%20Book/page.png?raw=1&x=a+b HTTP/1.1");
    for (const char* added : {"User-Agent", "Accept-Encoding", "Cookie", "Authorization", "Referer"})
        EXPECT_EQ(echo.find(added), std::string::npos) << added << " was sent:\n" << echo;
}

TEST_F(WebRequestTest, ARefusedConnectionAndAddressesWithoutAServerAreConnectionErrors) {
    // The port was bound for a moment and closed again, so nothing should be listening on it.
    const int port = FernTest::TestServer::UnusedPort();
    ASSERT_GT(port, 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(port) + "/text";
    // Besides the refused port: an empty address, another scheme, no scheme at all, and no host.
    // Even these must not fail inside Send, hence at least one frame below.
    for (const std::string& url : {refused, std::string(), std::string("ftp://127.0.0.1/x"), std::string("no address"),
                                   std::string("http://")}) {
        WebRequest request = WebRequest::Get(url);
        request.Send();
        ASSERT_GE(StepUntilDone(request), 1) << url;
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << url;
        EXPECT_FALSE(request.Error().empty()) << url;
        EXPECT_EQ(request.ResponseCode(), 0) << url;
    }
}

TEST_F(WebRequestTest, ARoutineAwaitsTheRequestAndResumesOnALaterFrame) {
    RoutineScheduler scheduler;
    std::optional<WebRequestResult> seen;
    std::string text;
    int framesWhileWaiting = 0;
    // The address is taken by value so that it lives in the coroutine while it is suspended. The
    // two references point at locals of the test, which must outlive the routine.
    auto routine = [](std::string url, std::optional<WebRequestResult>& out, std::string& body) -> Routine {
        WebRequest request = WebRequest::Get(std::move(url));
        co_await request.SendWebRequest();
        out = request.Result();
        body = request.Text();
    };
    // Start already runs the routine up to its co_await, so the request is in flight before the
    // first step.
    RoutineHandle h = scheduler.Start(routine(Url("/redirect/2"), seen, text), nullptr);
    EXPECT_EQ(WebRequests::InFlight(), 1u);
    for (int frame = 0; frame < 4000 && h.IsRunning(); ++frame) {
        // The scheduler steps before the requests, so a transfer that finishes in
        // WebRequests::Step is not seen by the scheduler.Step of the same frame.
        scheduler.Step(1.0f / 60.0f);
        WebRequests::Step();
        scheduler.StepEndOfFrame();
        if (h.IsRunning()) ++framesWhileWaiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, WebRequestResult::Success);
    EXPECT_EQ(text, "hello, fernlark \u2713");
    EXPECT_GE(framesWhileWaiting, 1);
    EXPECT_EQ(WebRequests::InFlight(), 0u);  // the routine's request was released with it
}

TEST_F(WebRequestTest, ASlowTransferDoesNotHoldUpFramesAndCanBeAbortedOrDropped) {
    WebRequest aborted = WebRequest::Get(Url("/slow"));
    aborted.Send();
    for (int i = 0; i < 20; ++i) WebRequests::Step();  // each step returns while the server sleeps
    EXPECT_FALSE(aborted.IsDone());
    // Takes effect at once: the request is done with its error set, without another step.
    aborted.Abort();
    EXPECT_TRUE(aborted.IsDone());
    EXPECT_EQ(aborted.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(aborted.Error(), "Request aborted");

    {
        // Leaving the block destroys the request in mid-transfer, and it must leave the in-flight
        // count without a further step.
        WebRequest dropped = WebRequest::Get(Url("/slow"));
        dropped.Send();
        WebRequests::Step();
        EXPECT_EQ(WebRequests::InFlight(), 1u);
    }
    EXPECT_EQ(WebRequests::InFlight(), 0u);

    // A wait on a request that is gone ends instead of hanging the routine.
    auto orphan = std::make_unique<WebRequest>(WebRequest::Get(Url("/slow")));
    // The wait is asked again after its request has been deleted, so it cannot depend on the
    // WebRequest object still being there.
    WaitUntil wait = orphan->SendWebRequest();
    EXPECT_FALSE(wait.done());
    orphan.reset();
    EXPECT_TRUE(wait.done());
}

TEST_F(WebRequestTest, AMovedRequestKeepsItsTransferAndDisposeFreesTheBody) {
    WebRequest first = WebRequest::Get(Url("/bytes"));
    first.Send();
    // The move happens with the transfer under way, so the transfer must not be tied to the
    // address of the object that started it.
    WebRequest moved = std::move(first);
    ASSERT_GE(StepUntilDone(moved), 0);
    EXPECT_EQ(moved.Result(), WebRequestResult::Success);
    EXPECT_EQ(moved.Bytes().size(), 256u);
    // Frees the bytes but not the result, so a caller can drop a large body and still ask how the
    // request ended.
    moved.Dispose();
    EXPECT_TRUE(moved.Bytes().empty());
    EXPECT_EQ(moved.Result(), WebRequestResult::Success);  // the outcome stays readable
    moved.Send();                                          // a second send does nothing
    EXPECT_EQ(WebRequests::InFlight(), 0u);
}

// The names are C strings, so STREQ compares their text; EXPECT_EQ would compare pointers.
TEST(WebRequestResultNames, ArePrintable) {
    EXPECT_STREQ(WebRequestResultName(WebRequestResult::Success), "Success");
    EXPECT_STREQ(WebRequestResultName(WebRequestResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(WebRequestResultName(WebRequestResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(WebRequestResultName(WebRequestResult::DataProcessingError), "DataProcessingError");
    EXPECT_STREQ(WebRequestResultName(WebRequestResult::InProgress), "InProgress");
}
