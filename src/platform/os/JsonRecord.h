#pragma once
// Plain records stored as JSON text. A record type lists its stored fields once, in order:
//
//   struct RatePersisterData {
//       bool m_stopRateGame = false;
//       int m_counter = 0;
//       static void JsonFields(Platform::JsonFieldList<RatePersisterData>& f) {
//           f.Add("m_stopRateGame", &RatePersisterData::m_stopRateGame)
//            .Add("m_counter", &RatePersisterData::m_counter);
//       }
//   };
//
//   std::string text = Platform::JsonRecord::Write(data);   // {"m_stopRateGame":false,"m_counter":3}
//   auto result = Platform::JsonRecord::Read(text, data);   // result.ok, result.error, result.notes
//
// Writing: one compact JSON object, keys in declared order under their declared names; numbers
// are JSON numbers (a float keeps its shortest decimal form and integral values keep ".0", so
// 1.0f is written 1.0 and 0.1f is written 0.1; NaN and infinities, which JSON cannot hold, are
// written 0), enums as their integer values, Vec2 as {"x":..,"y":..}, Color as
// {"r":..,"g":..,"b":..,"a":..}, lists as arrays, nested records as objects.
// Reading: every declared field is set. A missing key gives the field its type's empty value
// (0, false, "", empty list, and for a nested record a record whose fields are all empty) -- not
// the value the constructor would give. Unknown keys are ignored (and so vanish at the next
// write). A value of the wrong type also gives the empty value and adds a note
// ("m_list[2].id: expected a string"). Text that does not parse, or whose top level is not an
// object, is an error and leaves the record untouched.
// Supported field types: bool, integers, enums, float, double, std::string, Vec2, Color,
// std::vector of any of these, and records that have JsonFields.
#include "platform/os/JsonText.h"
#include "platform/os/Types.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

template <class R>
class JsonFieldList;

template <class R>
concept JsonRecordType = requires(JsonFieldList<R>& f) { R::JsonFields(f); };

// Where a value sits while reading ("m_sceneData[0].m_sceneId") and the notes collected so far.
struct JsonReadContext {
    std::string path;
    std::vector<std::string>* notes = nullptr;
    void Note(std::string_view message) const;
};

namespace json_detail {
using Json = nlohmann::ordered_json;

double ShortestDouble(float value);
double FiniteOrZero(double value);
bool ReadInteger(const Json& j, long double lo, long double hi, long double& out);
// A JSON number that a float can hold (1e300 cannot: it is refused, not made infinite).
bool ReadFloat(const Json& j, float& out);

template <class T, class Enable = void>
struct Codec;   // no codec for this field type: the compile error names it

template <>
struct Codec<bool> {
    static Json Write(bool v) { return v; }
    static bool Read(const Json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    static void Empty(bool& v) { v = false; }
    static constexpr const char* kExpected = "true or false";
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T v) { return v; }
    static bool Read(const Json& j, T& out) {
        long double value = 0;
        if (!ReadInteger(j, static_cast<long double>(std::numeric_limits<T>::min()),
                         static_cast<long double>(std::numeric_limits<T>::max()), value))
            return false;
        out = static_cast<T>(value);
        return true;
    }
    static void Empty(T& v) { v = 0; }
    static constexpr const char* kExpected = "a whole number in range";
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static Json Write(T v) { return static_cast<U>(v); }
    static bool Read(const Json& j, T& out) {
        U u{};
        if (!Codec<U>::Read(j, u)) return false;
        out = static_cast<T>(u);
        return true;
    }
    static void Empty(T& v) { v = static_cast<T>(0); }
    static constexpr const char* kExpected = "a whole number (enumeration value)";
};

template <>
struct Codec<float> {
    static Json Write(float v) { return ShortestDouble(v); }
    static bool Read(const Json& j, float& out) { return ReadFloat(j, out); }
    static void Empty(float& v) { v = 0.0f; }
    static constexpr const char* kExpected = "a number in the range of a float";
};

template <>
struct Codec<double> {
    static Json Write(double v) { return FiniteOrZero(v); }
    static bool Read(const Json& j, double& out) {
        if (!j.is_number()) return false;
        out = j.get<double>();
        return true;
    }
    static void Empty(double& v) { v = 0.0; }
    static constexpr const char* kExpected = "a number";
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& v) { return v; }
    static bool Read(const Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    static void Empty(std::string& v) { v.clear(); }
    static constexpr const char* kExpected = "a string";
};

// Reads the named number members of an object; a missing member is 0, a non-number fails.
bool ReadNumberMembers(const Json& j, std::initializer_list<std::pair<const char*, float*>> members);

template <>
struct Codec<Vec2> {
    static Json Write(const Vec2& v) {
        Json o = Json::object();
        o["x"] = ShortestDouble(v.x);
        o["y"] = ShortestDouble(v.y);
        return o;
    }
    static bool Read(const Json& j, Vec2& out) {
        Vec2 v;
        if (!ReadNumberMembers(j, {{"x", &v.x}, {"y", &v.y}})) return false;
        out = v;
        return true;
    }
    static void Empty(Vec2& v) { v = Vec2{}; }
    static constexpr const char* kExpected = "an object {\"x\":number,\"y\":number}";
};

template <>
struct Codec<Color> {
    static Json Write(const Color& c) {
        Json o = Json::object();
        o["r"] = ShortestDouble(c.r);
        o["g"] = ShortestDouble(c.g);
        o["b"] = ShortestDouble(c.b);
        o["a"] = ShortestDouble(c.a);
        return o;
    }
    static bool Read(const Json& j, Color& out) {
        Color c{0, 0, 0, 0};
        if (!ReadNumberMembers(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})) return false;
        out = c;
        return true;
    }
    static void Empty(Color& c) { c = Color{0, 0, 0, 0}; }
    static constexpr const char* kExpected = "an object {\"r\",\"g\",\"b\",\"a\"} of numbers";
};

// Reads one value: a missing or wrongly typed value becomes the empty value (the latter noted).
template <class T>
void ReadValue(const Json* j, T& out, const JsonReadContext& ctx);

template <class T>
struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& list) {
        Json a = Json::array();
        for (const auto& item : list) a.push_back(Codec<T>::Write(item));
        return a;
    }
    // Wrongly typed items become empty items in place, so positions are kept.
    static bool ReadList(const Json& j, std::vector<T>& out, const JsonReadContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            JsonReadContext inner{ctx.path + "[" + std::to_string(i) + "]", ctx.notes};
            T item{};
            ReadValue(&j[i], item, inner);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static void Empty(std::vector<T>& v) { v.clear(); }
    static constexpr const char* kExpected = "a list";
};

}  // namespace json_detail

// The ordered field table of one record type, built once from T::JsonFields.
template <class R>
class JsonFieldList {
public:
    using Json = nlohmann::ordered_json;
    struct Entry {
        std::string name;
        std::function<void(const R&, Json&)> write;                         // adds the key
        std::function<void(R&, const Json*, const JsonReadContext&)> read;  // nullptr: missing
    };

    template <class M, class Owner>
    JsonFieldList& Add(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, R>, "the member must belong to the record");
        Entry e;
        e.name = name;
        e.write = [member, name](const R& r, Json& out) { out[name] = json_detail::Codec<M>::Write(r.*member); };
        e.read = [member](R& r, const Json* j, const JsonReadContext& ctx) {
            json_detail::ReadValue<M>(j, r.*member, ctx);
        };
        m_entries.push_back(std::move(e));
        return *this;
    }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

template <JsonRecordType R>
const JsonFieldList<R>& JsonFieldsOf() {
    static const JsonFieldList<R> fields = [] {
        JsonFieldList<R> f;
        R::JsonFields(f);
        return f;
    }();
    return fields;
}

namespace json_detail {

template <JsonRecordType R>
struct Codec<R> {
    static Json Write(const R& r) {
        Json o = Json::object();
        for (const auto& e : JsonFieldsOf<R>().Entries()) e.write(r, o);
        return o;
    }
    static void ReadObject(const Json& j, R& out, const JsonReadContext& ctx) {
        for (const auto& e : JsonFieldsOf<R>().Entries()) {
            const auto it = j.find(e.name);
            JsonReadContext inner{ctx.path.empty() ? e.name : ctx.path + "." + e.name, ctx.notes};
            e.read(out, it == j.end() ? nullptr : &*it, inner);
        }
    }
    static void Empty(R& r) { ReadObject(Json::object(), r, JsonReadContext{}); }
    static constexpr const char* kExpected = "an object";
};

template <class T>
void ReadValue(const Json* j, T& out, const JsonReadContext& ctx) {
    using C = Codec<T>;
    if (!j) {
        C::Empty(out);
        return;
    }
    bool ok = false;
    if constexpr (JsonRecordType<T>) {
        ok = j->is_object();
        if (ok) C::ReadObject(*j, out, ctx);
    } else if constexpr (requires { C::ReadList(*j, out, ctx); }) {
        ok = C::ReadList(*j, out, ctx);
    } else {
        ok = C::Read(*j, out);
    }
    if (!ok) {
        C::Empty(out);
        ctx.Note(std::string("expected ") + C::kExpected);
    }
}

}  // namespace json_detail

class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    struct ReadResult {
        bool ok = false;                  // false: the text did not parse as a JSON object
        std::string error;                // why, when !ok ("parse error at byte 17: ...")
        std::vector<std::string> notes;   // values of the wrong type, each "path: expected ..."
        explicit operator bool() const { return ok; }
    };

    template <JsonRecordType T>
    static Json ToJson(const T& record) { return json_detail::Codec<T>::Write(record); }

    // Compact text; invalid UTF-8 in strings is replaced by U+FFFD rather than failing.
    template <JsonRecordType T>
    static std::string Write(const T& record) { return Dump(ToJson(record)); }

    // Sets every field of `out` from `object` (see the rules above). `notes` collects type notes.
    template <JsonRecordType T>
    static void FromJson(const Json& object, T& out, std::vector<std::string>* notes = nullptr) {
        const JsonReadContext ctx{{}, notes};
        if (object.is_object()) {
            json_detail::Codec<T>::ReadObject(object, out, ctx);
        } else {
            json_detail::Codec<T>::Empty(out);
            ctx.Note("expected an object");
        }
    }

    // Parses `text` into `out`. On a parse error, a top level that is not an object, or text past
    // the limits (see JsonText.h; downloaded catalogues pass JsonLimits::Catalogue()), `out` is
    // left as it was and the result says why.
    template <JsonRecordType T>
    static ReadResult Read(std::string_view text, T& out, const JsonLimits& limits = JsonLimits::Record()) {
        ReadResult result;
        std::optional<Json> parsed = ParseObject(text, &result.error, limits);
        if (!parsed) return result;
        T fresh{};
        FromJson(*parsed, fresh, &result.notes);
        out = std::move(fresh);
        result.ok = true;
        return result;
    }

    // A record whose every field has its empty value.
    template <JsonRecordType T>
    static T Empty() {
        T r{};
        json_detail::Codec<T>::Empty(r);
        return r;
    }

    // Parses text whose top level must be an object; nullopt and `error` otherwise.
    static std::optional<Json> ParseObject(std::string_view text, std::string* error,
                                           const JsonLimits& limits = JsonLimits::Record());
    static std::string Dump(const Json& value);
};

}  // namespace Platform
