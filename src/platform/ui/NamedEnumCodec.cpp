/*
 * Converts between an enumeration's index and its JSON form, using a table of names supplied by
 * the caller. Reading takes an integer or an exact, case-sensitive name and leaves the output
 * untouched on failure, after reporting an error to the load context.
 */
#include "platform/ui/NamedEnumCodec.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform::detail {

bool ReadNamedEnumIndex(const Json& j, int& out, const char* const* names, int count, LoadContext& ctx) {
    if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        // Checked before narrowing to int, since 4294967297 could otherwise pass as 1.
        if (v < 0 || v >= count) {
            ctx.Error("value " + std::to_string(v) + " is out of range");
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (int i = 0; i < count; ++i)
            if (s == names[i]) {
                out = i;
                return true;
            }
        std::string known;
        for (int i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
        ctx.Error("unknown value \"" + s + "\" (expected one of " + known + ")");
        return false;
    }
    ctx.Error("expected a name or a number");
    return false;
}

Json WriteNamedEnumIndex(int index, const char* const* names, int count) {
    // An index outside the table is written as a plain number, which avoids reading past the
    // names.
    if (index >= 0 && index < count) return names[index];
    return index;
}

Json WriteEnumNumber(long long value) { return value; }

}  // namespace Platform::detail
