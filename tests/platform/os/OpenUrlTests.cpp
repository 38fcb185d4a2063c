/*
 * Checks which addresses OpenUrl accepts and how it passes on the launcher's answer. The fixture
 * swaps in a launcher that records each address in m_opened, so a test sees what would have been
 * opened without starting a browser. The table test compares three things per address: the verdict
 * of IsAllowed, the result of Open and the recording.
 */
#include "platform/os/OpenUrl.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning true makes Open's result depend on the address check alone.
        OpenUrl::SetLauncherForTest([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    // The launcher holds a pointer to this fixture but is set through a static call, so it must be
    // replaced before the fixture is destroyed.
    void TearDown() override { OpenUrl::SetLauncherForTest({}); }
    std::vector<std::string> m_opened;
};

TEST_F(OpenUrlTest, OnlyHttpAndHttpsAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/details?id=com.fernlark.colouring", true},
        {"http://127.0.0.1:8080/privacy.html", true},
        {"HTTPS://Example.org", true},
        {"https://user@example.org/a#top", true},
        {"https://example.org/search?q=a%20b&x=%22", true},
        {"market://details?id=com.fernlark.colouring", false},
        {"amzn://apps/android?p=com.fernlark", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.org/file", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"http:/example.org", false},
        {"example.org", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        // An address accepted in an earlier row would otherwise still be in the list.
        m_opened.clear();
        EXPECT_EQ(OpenUrl::IsAllowed(url), allowed) << url;
        EXPECT_EQ(OpenUrl::Open(url), allowed) << url;
        // The accepted address reaches the launcher unchanged, as one argument; refused ones never do.
        EXPECT_EQ(m_opened, allowed ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
    }
}

TEST_F(OpenUrlTest, TheLaunchersAnswerIsTheResult) {
    OpenUrl::SetLauncherForTest([](const std::string&) { return false; });
    EXPECT_FALSE(OpenUrl::Open("https://example.org"));
}

}  // namespace
}  // namespace Platform
