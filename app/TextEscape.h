#pragma once
// Text from outside (script lines, file names, setting names) made safe to print: control bytes
// and NULs become escapes (\n, \t, \r, \xHH), a backslash is doubled; printable bytes, UTF-8
// included, stay as they are. A message never carries raw terminal controls and is never cut at
// a NUL.
#include <string>
#include <string_view>

namespace Fernlark::Runner {

inline std::string EscapeText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

}  // namespace Fernlark::Runner
