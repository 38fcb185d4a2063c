/*
 * Feeds small script texts to Script::Parse and checks either the steps it returns or the message
 * it leaves. The good-text tests walk the step list by index, so both the order of the steps and
 * the recorded line numbers matter. The failing texts sit in one parameterised table where each
 * row gives a text, a piece of the message and the line to blame. A last test covers bytes that
 * need an explicit length, and two small ones check key names and a file that cannot be opened.
 */
#include "Script.h"

#include <gtest/gtest.h>

namespace Fernlark::Runner {
namespace {

using Platform::Key;

TEST(Script, ParsesEveryStepWithDefaultsAndComments) {
    const char* text =
        "# start\n"
        "wait-scene Menu\n"
        "wait-scene Play 3.5   # with a timeout\n"
        "\n"
        "tap Canvas/PlayButton\n"
        "TAP-AT 540 960\r\n"
        "drag 100 200 300 400\n"
        "drag 1 2 3 4 0.5\n"
        "pinch 540 960 200 400\n"
        "key back\n"
        "wait 0.25\n"
        "wait-frames 3\n"
        "screenshot out/menu.png\n"
        "quit";
    std::string error;
    const auto script = Script::Parse(text, "s.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->Steps();
    // Fatal on purpose: the checks below index up to s[11] and would read past the end of a
    // shorter list.
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].kind, StepKind::WaitScene);
    EXPECT_EQ(s[0].text, "Menu");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_FLOAT_EQ(s[0].seconds, Script::kDefaultSceneTimeout);
    EXPECT_FLOAT_EQ(s[1].seconds, 3.5f);
    EXPECT_EQ(s[2].kind, StepKind::Tap);
    EXPECT_EQ(s[2].text, "Canvas/PlayButton");
    EXPECT_EQ(s[2].line, 5);
    // This step is written in capitals and ends in CRLF, so it shows that step names ignore case
    // and that the CR does not stick to the last number.
    EXPECT_EQ(s[3].kind, StepKind::TapAt);
    EXPECT_EQ(s[3].numbers, (std::vector<float>{540, 960}));
    EXPECT_EQ(s[4].kind, StepKind::Drag);
    EXPECT_EQ(s[4].numbers, (std::vector<float>{100, 200, 300, 400}));
    EXPECT_FLOAT_EQ(s[4].seconds, Script::kDefaultGestureSeconds);
    EXPECT_FLOAT_EQ(s[5].seconds, 0.5f);
    EXPECT_EQ(s[6].kind, StepKind::Pinch);
    EXPECT_EQ(s[6].numbers, (std::vector<float>{540, 960, 200, 400}));
    EXPECT_EQ(s[7].key, Key::Escape);
    EXPECT_FLOAT_EQ(s[8].seconds, 0.25f);
    EXPECT_EQ(s[9].frames, 3);
    EXPECT_EQ(s[10].text, "out/menu.png");
    EXPECT_EQ(s[11].kind, StepKind::Quit);
    EXPECT_EQ(s[11].line, 14);
}

TEST(Script, EmptyAndCommentOnlyTextsHaveNoSteps) {
    // A text without steps is a valid script, not an error, even when the comment is indented.
    for (const char* text : {"", "\n\n", "# nothing\n   # at all"}) {
        std::string error;
        const auto script = Script::Parse(text, "s", &error);
        ASSERT_TRUE(script) << error;
        EXPECT_TRUE(script->Steps().empty());
    }
}

// Names match in any letter case, "back" and "escape" give the same key, and a name outside the
// known set gives Key::Unknown instead of failing.
TEST(Script, KeyNames) {
    const std::pair<const char*, Key> cases[] = {{"escape", Key::Escape}, {"Back", Key::Escape}, {"s", Key::S},
                                                 {"SPACE", Key::Space},   {"enter", Key::Return}, {"left", Key::Left},
                                                 {"z", Key::Z},           {"f1", Key::Unknown}};
    for (const auto& [name, key] : cases) EXPECT_EQ(Script::KeyFromName(name), key) << name;
}

TEST(Script, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Script::LoadFile("/nonexistent/dir/script.txt", &error));
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

struct BadScript {
    const char* text;
    const char* errorPart;   // after "s.txt:<line>: "
    int line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScript. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.errorPart; }

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheLine) {
    std::string error;
    EXPECT_FALSE(Script::Parse(GetParam().text, "s.txt", &error));
    const std::string prefix = "s.txt:" + std::to_string(GetParam().line) + ": ";
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << "error was: " << error;
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << "error was: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadScript{"jump 1", "unknown step \"jump\"", 1},
                      BadScript{"wait-scene Menu\n\nwait-scene", "expected \"wait-scene NAME [timeoutSeconds]\"", 3},
                      BadScript{"wait-scene Menu 0", "must be more than zero", 1},
                      BadScript{"wait-scene Menu soon", "\"soon\" is not a number", 1},
                      BadScript{"tap", "expected \"tap PATH\"", 1},
                      BadScript{"tap A B", "expected \"tap PATH\"", 1},
                      BadScript{"tap-at 1", "expected \"tap-at X Y\"", 1},
                      BadScript{"tap-at 1 y", "\"y\" is not a number", 1},
                      BadScript{"drag 1 2 3", "expected \"drag X0 Y0 X1 Y1 [seconds]\"", 1},
                      BadScript{"drag 1 2 3 4 -1", "must be more than zero", 1},
                      BadScript{"# c\npinch 1 2 0 100", "finger distances must be more than zero", 2},
                      BadScript{"pinch 1 2 3 4 5 6", "expected \"pinch", 1},
                      BadScript{"key f1", "unknown key \"f1\"", 1},
                      BadScript{"wait", "expected \"wait SECONDS\"", 1},
                      BadScript{"wait -2", "must be zero or more", 1},
                      BadScript{"wait-frames 1.5", "not a whole number of frames", 1},
                      BadScript{"screenshot", "expected \"screenshot FILE\"", 1},
                      BadScript{"call A", "expected \"call PATH TYPE.METHOD [ARG]\"", 1},
                      BadScript{"call A Method", "\"Method\" is not TYPE.METHOD", 1},
                      BadScript{"quit now", "expected \"quit\"", 1},
                      BadScript{"\x1b[2Jjump\t\x7f", "unknown step \"\\x1b[2Jjump\"", 1},
                      BadScript{"tap-at 1 \x01\x02", "\"\\x01\\x02\" is not a number", 1}));

// A NUL in a script line is escaped like any control byte; the message goes on after it.
TEST(Script, ErrorMessagesEscapeNulsAndControlBytes) {
    // The length is given because the constructor would otherwise stop at the NUL: 16 bytes for
    // the first line with its newline, then 7 for "ju", NUL, "mp", CR and LF, 23 in all.
    const std::string text("wait-scene Menu\nju\0mp\r\n", 23);
    std::string error;
    EXPECT_FALSE(Script::Parse(text, "s\x1b.txt", &error));
    EXPECT_EQ(error, "s\\x1b.txt:2: unknown step \"ju\\x00mp\"");   // the CR ends the word
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass for a control byte.
    for (const char c : error) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << error;
}

}  // namespace
}  // namespace Fernlark::Runner
