// Large bodies go through a temporary file in the cache folder instead of a growing buffer; the
// size cap holds, and no temporary file outlives its request.
#include "platform/net/WebRequest.h"

#include "NetTestSupport.h"
#include "support/TestServer.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using FernTest::StepUntilDone;

namespace {

// One server process serves the whole suite, while each test gets its own data folder, so files
// found under its cache folder come from that test alone.
class WebRequestStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<FernTest::TestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_server->Running()) << "the test server did not start";
        FernTest::UseShortLimits();
        DataFolder::SetPath(m_data.Path());
    }
    void TearDown() override { Settings::Clear(); }
    static std::string Url(const std::string& path) { return s_server->Url(path); }

    // Names of the files left in the cache folder.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        // With an error code the iterator does not throw on a missing cache folder; it is simply
        // empty, and so is the list.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(m_data.Path() + "/cache", ec))
            names.push_back(e.path().filename().string());
        return names;
    }

    static std::unique_ptr<FernTest::TestServer> s_server;
    FernTest::TempFolder m_data;
};
std::unique_ptr<FernTest::TestServer> WebRequestStreamTest::s_server;

// The body the server is expected to send: byte 250 is 250, byte 251 is 0 again. Since 251 is
// prime, blocks of 256 or 4096 bytes that are lost, repeated or swapped do not line up with the
// pattern and are noticed.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

TEST_F(WebRequestStreamTest, LargeBodiesArriveWholeWithinTheCapAndLeaveNoTemporaryFile) {
    struct Case {
        const char* path;
        const char* cap;
        std::size_t size;
        bool ok;
    };
    const Case cases[] = {
        {"/chunked/3000000", "4000000", 3000000, true},    // over the in-memory part: goes through a file
        {"/sized/3000000", "4000000", 3000000, true},
        {"/chunked/3000000", "3000000", 3000000, true},    // exactly the cap
        {"/chunked/3000000", "2999999", 3000000, false},
        {"/chunked/3000000", "2000000", 3000000, false},
        {"/chunked/500000", "4000000", 500000, true},      // small enough to stay in memory
        {"/chunked/0", "4000000", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + c.cap);
        // Replaces the 100000 bytes from SetUp, and must come before the request is sent.
        Settings::Override("net.maxBodyBytes", c.cap);
        WebRequest request = WebRequest::Get(Url(c.path));
        request.Send();
        ASSERT_GE(StepUntilDone(request), 1) << "not done";
        if (c.ok) {
            ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
            EXPECT_TRUE(request.Bytes() == Pattern(c.size)) << "the body has " << request.Bytes().size() << " bytes";
        } else {
            EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
            // The message must name the cap in force, and the part received before the cap was
            // passed must not be handed out as a body.
            EXPECT_NE(request.Error().find("larger than the limit of " + std::string(c.cap) + " bytes"), std::string::npos)
                << request.Error();
            EXPECT_TRUE(request.Bytes().empty());
        }
        // The request is still alive here, so the file has to go when the transfer ends and not
        // only when the request is destroyed.
        EXPECT_TRUE(CacheFiles().empty());
    }
}

TEST_F(WebRequestStreamTest, AnAbortedOrDroppedLargeDownloadRemovesItsTemporaryFile) {
    // Above the 30000000 bytes of the body, so the cap cannot end the transfer before the abort
    // does.
    Settings::Override("net.maxBodyBytes", "40000000");
    {
        WebRequest request = WebRequest::Get(Url("/chunked/30000000"));
        request.Send();
        // Stops as soon as a file appears, to catch the download midway. The IsDone check ends the
        // loop early if the request finishes or fails first.
        for (int frame = 0; frame < 4000 && CacheFiles().empty() && !request.IsDone(); ++frame) {
            WebRequests::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Must be fatal, because the next line reads element 0.
        ASSERT_EQ(CacheFiles().size(), 1u) << "the body goes to a file while it arrives";
        EXPECT_TRUE(CacheFiles()[0].starts_with("download.tmp-")) << CacheFiles()[0];
        if (!request.IsDone()) request.Abort();
    }
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(WebRequestStreamTest, WithoutACacheFolderTheBodyStaysInMemory) {
    // A plain file with the folder's name keeps the cache folder from being created, so the body
    // has nowhere to go but memory.
    ASSERT_TRUE(Files::WriteAllText(m_data.Path() + "/cache", "a file in the way"));
    Settings::Override("net.maxBodyBytes", "4000000");
    FernTest::LogCapture log;
    WebRequest request = WebRequest::Get(Url("/chunked/2000000"));
    request.Send();
    ASSERT_GE(StepUntilDone(request), 1);
    ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    EXPECT_TRUE(request.Bytes() == Pattern(2000000));
    // The body arrives in many pieces, but the warning is expected once for the request.
    EXPECT_EQ(log.CountContaining("it stays in memory", LogLevel::Warning), 1);
}

TEST_F(WebRequestStreamTest, AnOverflowingTimeOutFallsBackToTheDefault) {
    // 3e30 seconds once overflowed into a time-out of a few milliseconds.
    Settings::Override("net.totalTimeoutSeconds", "3e30");
    // 3e30 seconds are 3e33 milliseconds, far beyond the 9.2e18 or so that a signed 64-bit integer
    // holds. A negative time-out is turned down in the same way.
    Settings::Override("net.connectTimeoutSeconds", "-1");
    FernTest::LogCapture log;
    WebRequest request = WebRequest::Get(Url("/chunked/100"));
    request.Send();
    ASSERT_GE(StepUntilDone(request), 1);
    EXPECT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    // The override was written "3e30" and is logged as "3e+30", so the warning prints the parsed
    // number and not the original text.
    EXPECT_EQ(log.CountContaining("setting net.totalTimeoutSeconds = 3e+30", LogLevel::Warning), 1);
    EXPECT_EQ(log.CountContaining("setting net.connectTimeoutSeconds = -1", LogLevel::Warning), 1);
}

}  // namespace
