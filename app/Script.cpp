/*
 * Reads an automation script into a list of typed steps, checking it in full before anything is
 * run. Parse cuts the text into lines and words, finds the command in the kKinds table and checks
 * the argument count, then ReadArgs converts the words into the fields that kind of step uses. The
 * first mistake ends the parse and no partial script is returned. KindName reads the same table
 * backwards, so command names are spelled in one place.
 */
#include "Script.h"

#include "TextEscape.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace Fernlark::Runner {
namespace {

// There is no quoting, so an object path or file name containing a space becomes two words.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks leave i equal to start, and this test keeps them from adding an empty
        // word. A carriage return counts as a blank, so Windows line endings need no handling of
        // their own.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, which bytes above 127 could become.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The written form of one step: its command word, kind, argument count and usage line.
struct StepForm {
    std::string_view name;
    StepKind kind;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
};

// The argument counts here are what allow ReadArgs to index its words without checking. Raising a
// maximum or lowering a minimum means changing the matching case there too.
constexpr StepForm kKinds[] = {
    {"wait-scene", StepKind::WaitScene, 1, 2, "wait-scene NAME [timeoutSeconds]"},
    {"tap", StepKind::Tap, 1, 1, "tap PATH"},
    {"tap-at", StepKind::TapAt, 2, 2, "tap-at X Y"},
    {"drag", StepKind::Drag, 4, 5, "drag X0 Y0 X1 Y1 [seconds]"},
    {"pinch", StepKind::Pinch, 4, 5, "pinch CX CY FROM TO [seconds]"},
    {"key", StepKind::Key, 1, 1, "key NAME"},
    {"wait", StepKind::Wait, 1, 1, "wait SECONDS"},
    {"wait-frames", StepKind::WaitFrames, 1, 1, "wait-frames N"},
    {"screenshot", StepKind::Screenshot, 1, 1, "screenshot FILE"},
    {"call", StepKind::Call, 2, 3, "call PATH TYPE.METHOD [ARG]"},
    {"quit", StepKind::Quit, 0, 0, "quit"},
    {"tap-texel", StepKind::TapTexel, 3, 3, "tap-texel PATH X Y"},
    {"pick-color", StepKind::PickColor, 2, 2, "pick-color PAGE N"},
    {"pick-style", StepKind::PickStyle, 1, 1, "pick-style solid|glitter|pencil"},
};

// Fills `step` from the words after the command; returns an error message or empty.
std::string ReadArgs(const StepForm& form, const std::vector<std::string>& args, ScriptStep& step) {
    auto number = [&](std::size_t i, float& out) -> std::string {
        const auto v = ParseFloatText(args[i]);
        if (!v) return "\"" + args[i] + "\" is not a number";
        out = *v;
        return {};
    };
    // The value is written to the step before its range is checked. That does no harm, as Parse
    // drops the step on an error.
    auto positiveSeconds = [&](std::size_t i, float& out, bool allowZero) -> std::string {
        if (auto err = number(i, out); !err.empty()) return err;
        if (out < 0.0f || (!allowZero && out == 0.0f))
            return "\"" + args[i] + "\" must be " + (allowZero ? "zero or more" : "more than zero") + " seconds";
        return {};
    };
    switch (form.kind) {
        case StepKind::WaitScene:
            step.text = args[0];
            // The default goes in first and is replaced when a second word is present.
            step.seconds = Script::kDefaultSceneTimeout;
            if (args.size() > 1) return positiveSeconds(1, step.seconds, false);
            return {};
        case StepKind::Tap:
            step.text = args[0];
            return {};
        case StepKind::TapAt:
        case StepKind::Drag:
        case StepKind::Pinch: {
            // The optional duration follows the coordinates, so for drag and pinch it is word 4,
            // counting from 0. A tap-at has at most two words and so keeps the default duration.
            const std::size_t coords = form.kind == StepKind::TapAt ? 2 : 4;
            step.numbers.resize(coords);
            for (std::size_t i = 0; i < coords; ++i)
                if (auto err = number(i, step.numbers[i]); !err.empty()) return err;
            // Numbers 2 and 3 are the FROM and TO distances. The centre in 0 and 1 may be zero or
            // negative.
            if (form.kind == StepKind::Pinch && (step.numbers[2] <= 0.0f || step.numbers[3] <= 0.0f))
                return "finger distances must be more than zero";
            step.seconds = Script::kDefaultGestureSeconds;
            if (args.size() > coords) return positiveSeconds(coords, step.seconds, false);
            return {};
        }
        case StepKind::Key:
            step.key = Script::KeyFromName(args[0]);
            // Unknown doubles as the "no such name" answer of KeyFromName, so a misspelt key is
            // caught while parsing and not during the run.
            if (step.key == Platform::Key::Unknown) return "unknown key \"" + args[0] + "\"";
            return {};
        case StepKind::Wait:
            return positiveSeconds(0, step.seconds, true);
        case StepKind::WaitFrames: {
            const auto n = ParseIntText(args[0]);
            // Zero frames is accepted, just as a wait of zero seconds is.
            if (!n || *n < 0) return "\"" + args[0] + "\" is not a whole number of frames";
            step.frames = *n;
            return {};
        }
        case StepKind::Screenshot:
            step.text = args[0];
            return {};
        case StepKind::Call: {
            step.text = args[0];
            // The first dot separates the two, so "Door.Open" gives the component "Door" and the
            // method "Open". A dot at either end would leave one of them empty and is refused.
            const auto dot = args[1].find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == args[1].size())
                return "\"" + args[1] + "\" is not TYPE.METHOD";
            step.component = args[1].substr(0, dot);
            step.method = args[1].substr(dot + 1);
            // Left unset when no third word was written, so a call without an argument can be told
            // from one with an argument.
            if (args.size() > 2) step.arg = args[2];
            return {};
        }
        case StepKind::Quit:
            return {};
        case StepKind::TapTexel:
        case StepKind::PickColor: {
            // A tap-texel begins with its path, so its numbers start at word 1, while those of
            // pick-color start at word 0. Either way numbers ends up holding two values.
            const std::size_t first = form.kind == StepKind::TapTexel ? 1 : 0;
            if (form.kind == StepKind::TapTexel) step.text = args[0];
            for (std::size_t i = first; i < args.size(); ++i) {
                const auto n = ParseIntText(args[i]);
                // Zero passes here for both steps, although ColoringSteps::PickColor counts from 1
                // and refuses it when called.
                if (!n || *n < 0) return "\"" + args[i] + "\" is not a whole number of zero or more";
                // Whole numbers share the float list with the coordinates. A float holds them
                // exactly up to 16777216.
                step.numbers.push_back(static_cast<float>(*n));
            }
            return {};
        }
        case StepKind::PickStyle:
            // Lower case is stored because ColoringSteps::StyleIndex compares exactly. The names
            // accepted here must stay the same as the ones it knows.
            step.text = Lower(args[0]);
            if (step.text != "solid" && step.text != "glitter" && step.text != "pencil")
                return "unknown style \"" + args[0] + "\"";
            return {};
    }
    // The cases above all return, so this serves a StepKind that has been added without a case.
    return {};
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string_view source, std::string* error) {
    Script script;
    script.m_source = std::string(source);
    int lineNo = 0;
    std::size_t pos = 0;
    // The comparison includes the end of the text, so an empty script still makes one pass and
    // yields a Script without steps.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so messages and ScriptStep::line
        // agree with what a text editor shows.
        ++lineNo;
        // A '#' cuts the line even inside a word: "tap Menu#2" is read as "tap Menu".
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = SplitWords(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Gives messages such as "demo.txt:3: unknown step "tapp"". Returning nullopt lets each
        // check report and leave in one statement.
        auto fail = [&](const std::string& message) {
            if (error) *error = EscapeText(script.m_source + ":" + std::to_string(lineNo) + ": " + message);
            return std::nullopt;
        };
        // The command word may be written in any case, while the arguments keep theirs, since
        // object paths and type names are compared as written.
        const std::string command = Lower(words[0]);
        const StepForm* form = nullptr;
        for (const auto& k : kKinds)
            if (k.name == command) form = &k;
        if (!form) return fail("unknown step \"" + words[0] + "\"");
        const std::vector<std::string> args(words.begin() + 1, words.end());
        // Must come before ReadArgs, which relies on the minimum count being there.
        if (args.size() < form->minArgs || args.size() > form->maxArgs)
            return fail("expected \"" + std::string(form->usage) + "\"");
        ScriptStep step;
        step.kind = form->kind;
        step.line = lineNo;
        if (auto err = ReadArgs(*form, args, step); !err.empty())
            return fail(err + " (expected \"" + std::string(form->usage) + "\")");
        script.m_steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return script;
}

std::optional<Script> Script::LoadFile(const std::string& path, std::string* error) {
    // Binary mode hands over the bytes unchanged. Line ends are dealt with by Parse and
    // SplitWords.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = EscapeText(path) + ": cannot read the script file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the source name, so parse errors start with the file the user gave.
    return Parse(text.str(), path, error);
}

Platform::Key Script::KeyFromName(std::string_view name) {
    using Platform::Key;
    const std::string n = Lower(name);
    // Several names may lead to one key, as "escape", "esc" and "back" do. Entries must be in
    // lower case, because the name is lowered before the comparison.
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"escape", Key::Escape}, {"esc", Key::Escape}, {"back", Key::Escape}, {"s", Key::S},
        {"space", Key::Space},   {"return", Key::Return}, {"enter", Key::Return}, {"left", Key::Left},
        {"right", Key::Right},   {"up", Key::Up},      {"down", Key::Down},    {"z", Key::Z},
    };
    for (const auto& [text, key] : names)
        if (text == n) return key;
    return Key::Unknown;
}

// The returned view points at a literal in the table and so remains valid. A kind without a row
// gives "?".
std::string_view Script::KindName(StepKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

}  // namespace Fernlark::Runner
