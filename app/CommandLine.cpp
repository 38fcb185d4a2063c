/*
 * Turns the argument list into RunnerOptions by looking up each flag in a table of rules. Parse
 * splits off the name, fetches a value if the rule wants one, and hands it to the rule's function,
 * which either stores it or returns a message. Parse puts the flag's name in front of that message
 * and stops at the first error. Adding a flag therefore means a new table row, a field to fill and
 * a line in the usage text.
 */
#include "CommandLine.h"

#include "TextNumbers.h"

#include <functional>

namespace Fernlark::Runner {
namespace {

using Apply = std::function<std::string(RunnerOptions&, const std::string&)>;   // error or empty

// One command-line flag: its name, whether a value follows it, and how it fills the options.
struct FlagRule {
    // Views a string literal in the table, so it stays valid for the whole run.
    std::string_view name;
    bool takesValue;
    Apply apply;
};

// Splits at the first x of either case, so "800x600" gives 800 and 600.
std::string ParseWindow(RunnerOptions& o, const std::string& v) {
    const auto x = v.find_first_of("xX");
    if (x == std::string::npos) return "expects WIDTHxHEIGHT, got \"" + v + "\"";
    const auto w = ParseIntText(std::string_view(v).substr(0, x));
    const auto h = ParseIntText(std::string_view(v).substr(x + 1));
    if (!w || !h) return "expects WIDTHxHEIGHT, got \"" + v + "\"";
    if (*w < 1 || *h < 1 || *w > CommandLine::kMaxWindowSide || *h > CommandLine::kMaxWindowSide)
        return "size must be 1.." + std::to_string(CommandLine::kMaxWindowSide) + " on each side, got \"" + v + "\"";
    // Stored once both sides have passed, so a refused size never leaves a new width beside the
    // old height.
    o.width = *w;
    o.height = *h;
    return {};
}

std::string ParseFixedDt(RunnerOptions& o, const std::string& v) {
    const auto dt = ParseFloatText(v);
    // Above one second per frame nothing animates sensibly; zero would freeze time.
    if (!dt || *dt <= 0.0f || *dt > 1.0f) return "expects seconds per frame in (0, 1], got \"" + v + "\"";
    o.fixedDt = *dt;
    return {};
}

// Zero is refused too: leaving the flag out is how a run without a frame limit is asked for, since
// the option then stays unset.
std::string ParseFrames(RunnerOptions& o, const std::string& v) {
    const auto n = ParseIntText(v);
    if (!n || *n < 1) return "expects a whole number of frames >= 1, got \"" + v + "\"";
    o.frames = *n;
    return {};
}

std::string ParseSet(RunnerOptions& o, const std::string& v) {
    // The first '=' ends the name, so "a=b=c" sets a to "b=c". An empty value is accepted, an
    // empty name is not.
    const auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0) return "expects NAME=VALUE, got \"" + v + "\"";
    // Repeated names are appended rather than merged, which keeps the order in which they were
    // given.
    o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    return {};
}

// An empty string in the options stands for "not given", so an empty value is refused instead of
// silently selecting the default.
std::string NonEmpty(std::string& slot, const std::string& v) {
    if (v.empty()) return "expects a non-empty value";
    slot = v;
    return {};
}

const std::vector<FlagRule>& Flags() {
    // Built on the first call and shared by later ones. Names must be unique, because the search
    // in Parse does not stop at a match and a later duplicate would win.
    static const std::vector<FlagRule> flags = {
        {"--assets", true, [](RunnerOptions& o, const std::string& v) { return NonEmpty(o.assetDir, v); }},
        {"--data-dir", true, [](RunnerOptions& o, const std::string& v) { return NonEmpty(o.dataDir, v); }},
        {"--headless", false, [](RunnerOptions& o, const std::string&) { o.headless = true; return std::string(); }},
        {"--window", true, ParseWindow},
        {"--fixed-dt", true, ParseFixedDt},
        {"--frames", true, ParseFrames},
        {"--screenshot", true, [](RunnerOptions& o, const std::string& v) { return NonEmpty(o.screenshot, v); }},
        {"--set", true, ParseSet},
        {"--script", true, [](RunnerOptions& o, const std::string& v) { return NonEmpty(o.script, v); }},
        {"--scene", true, [](RunnerOptions& o, const std::string& v) { return NonEmpty(o.scene, v); }},
        {"--help", false, [](RunnerOptions& o, const std::string&) { o.help = true; return std::string(); }},
    };
    return flags;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        // Being optional, this tells "--set=" (a value that is empty) from "--set" (no value yet,
        // so the next argument is taken).
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Cutting at the first '=' leaves later ones in the value: "--set=volume=0.5" becomes
            // the name "--set" and the value "volume=0.5", which ParseSet splits again.
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        if (name == "-h") name = "--help";
        const FlagRule* flag = nullptr;
        for (const auto& f : Flags())
            if (f.name == name) flag = &f;
        if (!flag) {
            result.error = arg.rfind("-", 0) == 0 ? "unknown flag " + name
                                                 : "unexpected argument \"" + arg + "\" (flags start with --)";
            return result;
        }
        std::string value;
        if (flag->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing i here consumes the value, so the loop does not read it as a flag. It
                // is taken as it stands, even when it starts with dashes.
                value = args[++i];
            } else {
                result.error = name + " needs a value";
                return result;
            }
        } else if (inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        // Flags apply in order, so a repeated flag that fills a single field overrides the earlier
        // one. After an error the options hold whatever was applied before it.
        if (std::string err = flag->apply(result.options, value); !err.empty()) {
            result.error = name + " " + err;
            return result;
        }
        // Arguments after the help flag are not looked at, but a mistake before it has already
        // ended the parse with an error.
        if (result.options.help) break;
    }
    result.ok = true;
    return result;
}

// The defaults in this text are typed in by hand, such as 540x960 for the window, and must be
// changed together with the initial values in RunnerOptions.
std::string CommandLine::Usage(std::string_view program) {
    std::string u = "Usage: ";
    u += program;
    u += R"( [flags]

Fernlark Colouring, a colouring book for children. Flags are for tests and power users.

  --assets DIR          asset folder (holds index.json); default: the installed assets next to
                        the program, else the build tree's assets
  --data-dir DIR        folder for the child's pages and settings
                        (default $XDG_DATA_HOME/fernlark-coloring)
  --headless            no window: render off screen with the software renderer
  --window WxH          window or frame size in pixels (default 540x960)
  --fixed-dt SECONDS    fixed frame time instead of the real one, e.g. 0.0166667
  --frames N            stop after N frames
  --screenshot FILE     save the last frame as a PNG when the app stops
  --set NAME=VALUE      override a setting of settings.json (repeatable); VALUE is read as
                        JSON when it parses (numbers, true/false, lists), else as text
  --script FILE         run an automation script (see README: wait-scene, tap, tap-at, drag,
                        pinch, key, wait, wait-frames, screenshot, quit)
  --scene NAME          start in this scene instead of the first one of the build list
  --help                show this text

Exit codes: 0 success, 1 the run failed (start-up, a script step, a screenshot),
2 bad flags or a malformed script.
)";
    return u;
}

}  // namespace Fernlark::Runner
