/*
 * Turns JSON values into field values and reports bad input through the LoadContext. Plain values
 * are checked and stored at once, and the vector, colour and rectangle readers fill a local first,
 * so a rejected value leaves the field as it was. References work in two steps: the form is
 * checked now, and a fix-up queued with ctx.Defer looks up the target when RunDeferred runs. Until
 * then the field holds null, and it must stay at the same address because the fix-up writes
 * through a pointer to it.
 */
#include "platform/scene/FieldCodecs.h"

#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define FERN_HAVE_CXXABI 1
#endif

namespace Platform {
namespace detail {

bool ReadFloat(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number");
        return false;
    }
    const double v = j.get<double>();
    // The limit lies just under the largest float (about 3.4e38), so the cast below cannot
    // overflow to infinity.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) {
        ctx.Error("number out of range");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Elements are written to `out` as they pass, so a failure at the third leaves the first two
// changed. Callers pass a scratch array and copy it to the field only on success.
bool ReadFloats(const Json& j, float* out, int count, const char* what, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        ctx.Error(std::string("expected ") + what);
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!ReadFloat(j[static_cast<std::size_t>(i)], out[i], ctx)) return false;
    return true;
}

bool ReadWholeNumber(const Json& j, long double& out, long double min, long double max, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Unsigned values are fetched as unsigned, so one above the signed 64-bit maximum does not
        // turn negative before the range check.
        out = j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                                     : static_cast<long double>(j.get<long long>());
    } else if (j.is_number_float()) {
        const double v = j.get<double>();
        // A float form is accepted if it has no fraction: 2.0 passes, 2.5 does not.
        if (!std::isfinite(v) || std::trunc(v) != v) {
            ctx.Error("expected a whole number");
            return false;
        }
        out = static_cast<long double>(v);
    } else {
        ctx.Error("expected a whole number");
        return false;
    }
    // `out` is already set here, so callers must ignore it when the result is false.
    if (out < min || out > max) {
        ctx.Error("number out of range");
        return false;
    }
    return true;
}

void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error("expected an object path");
        return;
    }
    const std::string path = j.get<std::string>();
    // An empty path means no reference, the same as null, and nothing is queued.
    if (path.empty()) return;
    // The path is captured by value because the JSON may be gone by the time the fix-up runs.
    ctx.Defer([path, assign = std::move(assign)](LoadContext& c) {
        SceneObject* o = c.ResolvePath(path);
        if (!o) {
            c.Error("unknown object \"" + path + "\"");
            return;
        }
        assign(o);
    });
}

// The result covers only the form of the reference. A missing object or component shows up later,
// as an error added by the fix-up, so a caller has to look at the context's errors after
// RunDeferred as well.
bool DeferComponentRef(const Json& j, LoadContext& ctx, const std::string& typeName, ComponentMatch matches,
                       std::function<void(Component*)> assign) {
    if (j.is_null()) return true;
    std::string path, component;
    long double index = 0;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "path" && it->is_string()) {
                path = it->get<std::string>();
            } else if (it.key() == "component" && it->is_string() && !it->get<std::string>().empty()) {
                component = it->get<std::string>();
            } else if (it.key() == "index") {
                // The upper bound keeps the index well inside int for the conversion further down.
                if (!ReadWholeNumber(*it, index, 0, 1000000, ctx)) return false;
            } else {
                // Also reached when "path" is not a string, or when "component" is not a string or
                // is empty.
                ctx.Error("unexpected \"" + it.key() + "\" in a component reference "
                          "{\"path\": text, \"component\"?: type, \"index\"?: number}");
                return false;
            }
        }
        if (path.empty()) {
            ctx.Error("a component reference needs a \"path\"");
            return false;
        }
    } else {
        ctx.Error("expected an object path");
        return false;
    }
    // Only the plain string form can get here with an empty path; it counts as no reference.
    if (path.empty()) return true;
    const int wanted = static_cast<int>(index);
    ctx.Defer([path, component, wanted, typeName, matches, assign = std::move(assign)](LoadContext& c) {
        SceneObject* o = c.ResolvePath(path);
        if (!o) {
            c.Error("unknown object \"" + path + "\"");
            return;
        }
        int seen = 0;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* candidate = o->ComponentAt(i);
            // A candidate must fit the field's C++ type and, if the file names a component, that
            // type too. Only those that pass both tests are counted.
            if (!matches(*candidate) || (!component.empty() && !candidate->GetTypeInfo().IsA(component))) continue;
            // The count goes up after the comparison. With matches at positions 0 and 2 and wanted
            // = 1, position 0 compares 0 and raises seen to 1, then position 2 compares 1 and is
            // assigned.
            if (seen++ == wanted) {
                assign(candidate);
                return;
            }
        }
        const std::string what = component.empty() ? typeName : component;
        // Tells three failures apart: the named component exists but does not fit the field,
        // nothing matches at all, or there are fewer matches than the index asks for.
        if (seen == 0 && !component.empty() && o->CountComponentsOfType(component) > 0)
            c.Error("the " + component + " of \"" + path + "\" is not a " + typeName);
        else if (seen == 0)
            c.Error("object \"" + path + "\" has no " + what);
        else
            c.Error("object \"" + path + "\" has no " + what + " number " + std::to_string(wanted) + " (it has " +
                    std::to_string(seen) + ", counted from 0)");
    });
    return true;
}

Json WriteComponentRef(const Component* c, ComponentMatch matches) {
    if (!c) return nullptr;
    const SceneObject& o = c->GetSceneObject();
    int index = 0;
    // Counts the matching components in front of `c`, the same order DeferComponentRef counts in,
    // so the index written finds the same component when read with the same `matches`.
    for (int i = 0; i < o.ComponentCount() && o.ComponentAt(i) != c; ++i)
        if (matches(*o.ComponentAt(i))) ++index;
    if (index == 0) return o.Path();
    return Json{{"path", o.Path()}, {"index", index}};
}

std::string DemangledName(const std::type_info& type) {
#ifdef FERN_HAVE_CXXABI
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free rather than
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace detail

bool FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
    // Strict: 0, 1 and "true" are rejected.
    if (!j.is_boolean()) {
        ctx.Error("expected true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected a text");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
    if (j.is_object()) {
        // Starts from the current value, so a key left out keeps its component: {"y": 5} read over
        // (1, 2) gives (1, 5).
        Vec2 v = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "x") {
                if (!detail::ReadFloat(it.value(), v.x, ctx)) return false;
            } else if (it.key() == "y") {
                if (!detail::ReadFloat(it.value(), v.y, ctx)) return false;
            } else {
                ctx.Error("unknown key \"" + it.key() + "\" in a 2D vector");
                return false;
            }
        }
        out = v;
        return true;
    }
    float f[2];
    if (!detail::ReadFloats(j, f, 2, "[x, y]", ctx)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
    if (j.is_object()) {
        Vec3 v = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            float* dst = it.key() == "x" ? &v.x : it.key() == "y" ? &v.y : it.key() == "z" ? &v.z : nullptr;
            if (!dst) {
                ctx.Error("unknown key \"" + it.key() + "\" in a 3D vector");
                return false;
            }
            if (!detail::ReadFloat(it.value(), *dst, ctx)) return false;
        }
        out = v;
        return true;
    }
    float f[3] = {0, 0, 0};
    // Two numbers set z to 0, unlike the object form, which keeps the z it had.
    if (j.is_array() && j.size() == 2) {
        if (!detail::ReadFloats(j, f, 2, "[x, y] or [x, y, z]", ctx)) return false;
        out = {f[0], f[1], 0.0f};
        return true;
    }
    if (!detail::ReadFloats(j, f, 3, "[x, y] or [x, y, z]", ctx)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        // Alpha starts at 1 and stays so when the text has only six digits.
        float channels[4] = {0, 0, 0, 1};
        // Takes two digits a step, after the '#'. "#FF8000" gives 255, 128 and 0, stored as 1.0,
        // about 0.502 and 0.0; the loop ends at i = 6 because 7 < 7 fails.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) {
                ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return false;
            }
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float f[4] = {0, 0, 0, 1};
    // Anything but a three-element array is checked against four, so wrong lengths and non-arrays
    // fail in ReadFloats with the message below.
    const int count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (!detail::ReadFloats(j, f, count, "[r, g, b] or [r, g, b, a] (0..1) or \"#RRGGBB\"", ctx)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<RectF>::Read(const Json& j, RectF& out, LoadContext& ctx) {
    float f[4];
    if (!detail::ReadFloats(j, f, 4, "[x, y, width, height]", ctx)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx) {
    // Cleared first, so a malformed value also empties the field, unlike in the plain value
    // readers.
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected a picture name");
        return false;
    }
    const std::string name = j.get<std::string>();
    if (name.empty()) return true;
    const std::string path = "pictures/" + name;
    out = Resources::LoadSprite(path);
    if (!out) {
        // The image draws its placeholder; the scene still loads. Logged once per place.
        static std::set<std::string> reported;
        const std::string message = ctx.Where() + ": picture \"" + name + "\" " +
                                    (Resources::Exists(path) ? "does not decode" : "not found") + " (" + path + ")";
        // The message includes the place, so the same picture missing from two fields is logged
        // twice, but reloading the same file does not repeat it.
        if (reported.insert(message).second) Log::Error(message);
    }
    return true;
}

Json FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v) {
    if (!v) return nullptr;
    return v->Name();
}

bool FieldCodec<SceneObject*>::Read(const Json& j, SceneObject*& out, LoadContext& ctx) {
    out = nullptr;
    SceneObject** slot = &out;
    // DeferObjectRef reports a wrong form but returns nothing, so the result is worked out here.
    const bool wellFormed = j.is_null() || j.is_string();
    detail::DeferObjectRef(j, ctx, [slot](SceneObject* o) { *slot = o; });
    return wellFormed;
}

Json FieldCodec<SceneObject*>::Write(SceneObject* const& v) {
    if (!v) return nullptr;
    return v->Path();
}

}  // namespace Platform
