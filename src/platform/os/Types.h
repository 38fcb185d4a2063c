#pragma once
// Small value types shared by every platform library: 2D/3D vectors, RGBA colours,
// axis-aligned rectangles and 2D affine transforms. Screen and layout y grow upwards.
#include <cmath>
#include <cstdint>

namespace Platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr explicit Vec3(Vec2 v, float pz = 0.0f) : x(v.x), y(v.y), z(pz) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// RGBA colour, four floats from 0 to 1. Also used as a multiplicative tint.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8-bit RGBA pixel as stored in textures.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// Axis-aligned rectangle given by its minimum corner and size (like a texture sub-rect).
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const RectF&) const = default;
    // Intersection; an empty result has zero width or height.
    static RectF Intersect(const RectF& a, const RectF& b) {
        const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
        const float x1 = std::fmin(a.x + a.width, b.x + b.width), y1 = std::fmin(a.y + a.height, b.y + b.height);
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
};

// Integer rectangle of pixels: minimum corner and size (a changed region of a texture).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const RectInt&) const = default;
    // The smallest rectangle holding both; an empty one adds nothing.
    static constexpr RectInt Union(const RectInt& a, const RectInt& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
        const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The part of `r` inside a `width` x `height` area starting at (0, 0).
    static constexpr RectInt ClipTo(const RectInt& r, int width, int height) {
        const int x0 = r.x > 0 ? r.x : 0, y0 = r.y > 0 ? r.y : 0;
        const int x1 = r.x + r.width < width ? r.x + r.width : width;
        const int y1 = r.y + r.height < height ? r.y + r.height : height;
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// 2D affine transform: | a c tx |   applied to column vectors (x, y, 1).
//                      | b d ty |
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this * o: apply o first, then this.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // Inverse; a singular transform (zero scale) inverts to all zeros.
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine2D TRS(Vec2 t, float rotationDegrees, Vec2 s) {
        const float rad = rotationDegrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace Platform
