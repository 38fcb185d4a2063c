/*
 * Checks how a list of command-line words becomes either a filled set of runner options or an
 * error message; no app is started. CommandLine::Parse returns ok, options and error together, so
 * tests of good input assert ok first and then read the options, while bad input is checked by
 * looking for a piece of text in error. The bad input sits in a table that feeds one parameterised
 * test. The tests share no state, so a new case is a new row or a new test.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Fernlark::Runner {
namespace {

TEST(CommandLine, EveryFlagReachesTheOptions) {
    // --set appears in both spellings, with its value as the next word and joined by '='.
    const auto r = CommandLine::Parse({"--assets", "/a", "--data-dir", "/d", "--headless", "--window", "720x1280",
                                       "--fixed-dt", "0.02", "--frames", "30", "--screenshot", "out.png", "--set",
                                       "net.timeout=5", "--set=catalogue.url=http://127.0.0.1/x?a=b", "--script",
                                       "s.txt", "--scene", "Play"});
    ASSERT_TRUE(r.ok) << r.error;
    const RunnerOptions& o = r.options;
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    ASSERT_TRUE(o.fixedDt.has_value());
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    ASSERT_TRUE(o.frames.has_value());
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    // Repeated --set flags add up in the order given. The size is asserted before indexing.
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0], (std::pair<std::string, std::string>{"net.timeout", "5"}));
    // Only the first '=' splits: values may contain more.
    EXPECT_EQ(o.settings[1], (std::pair<std::string, std::string>{"catalogue.url", "http://127.0.0.1/x?a=b"}));
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.scene, "Play");
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, DefaultsWithoutFlags) {
    const auto r = CommandLine::Parse({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    // These are optionals, so a flag that was not given can be told from any number that was.
    EXPECT_FALSE(r.options.fixedDt.has_value());
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_TRUE(r.options.assetDir.empty());
}

TEST(CommandLine, HelpStopsParsingAndSucceeds) {
    // --bogus alone is an error in the table below, so success here shows that parsing ended at
    // --help.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help", "--bogus"},
                                                 std::vector<std::string>{"-h"}}) {
        const auto r = CommandLine::Parse(args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.options.help);
    }
    const std::string usage = CommandLine::Usage("fernlark-coloring");
    for (const char* flag : {"--assets", "--data-dir", "--headless", "--window", "--fixed-dt", "--frames",
                             "--screenshot", "--set", "--script", "--scene", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

struct BadCase {
    std::vector<std::string> args;
    std::string errorPart;   // the message must contain this
};

// Short names in test listings: the arguments.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, NameTheFlagAndFail) {
    const auto r = CommandLine::Parse(GetParam().args);
    EXPECT_FALSE(r.ok);
    // A matching part is enough, so the wording around it may change without breaking the table.
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << "error was: " << r.error;
}

// Values must be right in full: 10x fails though it starts with a number. --window tells a wrong
// form (540, x960) from a wrong size; 0x960 is split at the x into 0 and 960, not read as
// hexadecimal. nan has its own row because ordered comparisons with it are false, so a plain test
// for too small or too large would let it through. For --fixed-dt, 2 is a proper number but above
// the accepted range. The last row shows that a valid flag before it does not excuse a missing
// value.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown flag --bogus"},
                      BadCase{{"stray"}, "unexpected argument \"stray\""},
                      BadCase{{"--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "0"}, "--frames expects a whole number"},
                      BadCase{{"--frames", "-3"}, "--frames expects a whole number"},
                      BadCase{{"--frames", "2.5"}, "--frames expects a whole number"},
                      BadCase{{"--frames", "10x"}, "--frames expects a whole number"},
                      BadCase{{"--window", "540"}, "--window expects WIDTHxHEIGHT"},
                      BadCase{{"--window", "x960"}, "--window expects WIDTHxHEIGHT"},
                      BadCase{{"--window", "0x960"}, "--window size must be"},
                      BadCase{{"--window", "540x99999"}, "--window size must be"},
                      BadCase{{"--fixed-dt", "0"}, "--fixed-dt expects seconds"},
                      BadCase{{"--fixed-dt", "-0.1"}, "--fixed-dt expects seconds"},
                      BadCase{{"--fixed-dt", "abc"}, "--fixed-dt expects seconds"},
                      BadCase{{"--fixed-dt", "nan"}, "--fixed-dt expects seconds"},
                      BadCase{{"--fixed-dt", "2"}, "--fixed-dt expects seconds"},
                      BadCase{{"--set", "novalue"}, "--set expects NAME=VALUE"},
                      BadCase{{"--set", "=5"}, "--set expects NAME=VALUE"},
                      BadCase{{"--headless=yes"}, "--headless takes no value"},
                      BadCase{{"--script", ""}, "--script expects a non-empty value"},
                      BadCase{{"--headless", "--screenshot"}, "--screenshot needs a value"}));

}  // namespace
}  // namespace Fernlark::Runner
