#pragma once
// The small enumerations of the tween library, stored in scene data as their numbers. A scene
// file may also give the name ("Yoyo", "ElementGroup"); a number out of range or an unknown name
// is a load error naming the file and field.
#include "platform/ui/NamedEnumCodec.h"

#include <cstdint>
#include <type_traits>

namespace Tamsel::Tween {

// How a record's value is read: the segment ends at the value, or at its start plus the value.
enum class TweenType : std::int32_t { To = 0, By = 1 };

// What a looping chain does at its end: start again from the first segment, or play backwards.
enum class Loop : std::int32_t { Restart = 0, Yoyo = 1 };

// Which part of a scene object a tween drives (see TweenTargetFactory for the valid kinds).
enum class TargetType : std::int32_t { Image = 0, ElementGroup = 1, ElementRect = 2, Text = 3 };

// How the chunks of a TweenPlayer run: side by side, or one after another.
enum class TweenerType : std::int32_t { Simultaneous = 0, StepByStep = 1 };

const char* TargetTypeName(TargetType type);

// Reads a name or an in-range number; writes the number.
template <class E>
struct NumberedEnumCodec {
    static bool Read(const Platform::Json& j, E& out, Platform::LoadContext& ctx) {
        int index = 0;
        if (!Platform::detail::ReadNamedEnumIndex(j, index, Platform::EnumNames<E>::names,
                                                  static_cast<int>(std::size(Platform::EnumNames<E>::names)), ctx))
            return false;
        out = static_cast<E>(index);
        return true;
    }
    static void Copy(E& d, const E& s, Platform::CloneContext&) { d = s; }
    // The argument depends on E, so the call (whose JSON result type is only declared here) is
    // checked where the codec is used, with the full JSON library included; clang insists.
    static auto Write(const E& v) { return Platform::detail::WriteEnumNumber(static_cast<std::underlying_type_t<E>>(v)); }
};

}  // namespace Tamsel::Tween

namespace Platform {

template <>
struct EnumNames<Tamsel::Tween::TweenType> {
    static constexpr const char* names[] = {"To", "By"};
};
template <>
struct EnumNames<Tamsel::Tween::Loop> {
    static constexpr const char* names[] = {"Restart", "Yoyo"};
};
template <>
struct EnumNames<Tamsel::Tween::TargetType> {
    static constexpr const char* names[] = {"Image", "ElementGroup", "ElementRect", "Text"};
};
template <>
struct EnumNames<Tamsel::Tween::TweenerType> {
    static constexpr const char* names[] = {"Simultaneous", "StepByStep"};
};

template <>
struct FieldCodec<Tamsel::Tween::TweenType> : Tamsel::Tween::NumberedEnumCodec<Tamsel::Tween::TweenType> {};
template <>
struct FieldCodec<Tamsel::Tween::Loop> : Tamsel::Tween::NumberedEnumCodec<Tamsel::Tween::Loop> {};
template <>
struct FieldCodec<Tamsel::Tween::TargetType> : Tamsel::Tween::NumberedEnumCodec<Tamsel::Tween::TargetType> {};
template <>
struct FieldCodec<Tamsel::Tween::TweenerType> : Tamsel::Tween::NumberedEnumCodec<Tamsel::Tween::TweenerType> {};

}  // namespace Platform
