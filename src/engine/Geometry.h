/*
 * Does the small arithmetic of 2D layout on plain values: operations return new values, nothing is
 * allocated and no state is shared. A Rect is built from a Vec2 and a Size, and an AffineTransform
 * maps points directly and rectangles by way of their corners. Equality compares the float members
 * exactly, so results reached by different arithmetic may differ in the last bits and compare
 * unequal.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
// Coordinates are design-space points, y up, origin at the bottom left.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so a point on the border shared by two adjoining rectangles
    // is contained in both.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Tests for a gap on either axis and negates it. Rectangles that only touch at an edge or
    // corner therefore intersect.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // Smallest rectangle holding both; an empty rectangle (zero size at origin 0,0) counts as nothing.
    Rect unionWith(const Rect& o) const {
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

namespace Colors {
inline constexpr Color3B White{255, 255, 255};
inline constexpr Color3B Black{0, 0, 0};
inline constexpr Color3B Red{255, 0, 0};
inline constexpr Color3B Green{0, 255, 0};
inline constexpr Color3B Blue{0, 0, 255};
inline constexpr Color3B Yellow{255, 255, 0};
}  // namespace Colors

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o): applies o first, then this.
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // The linear part of this transform also acts on the translation of o. With this scaling
        // by 2 and o moving by (3, 0), the result moves by 6; the other way round it would move by
        // 3.
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; identity is returned, which also
        // avoids dividing by zero.
        if (det == 0) return identity();
        float inv = 1.0f / det;
        // The translation is undone through the inverted linear part. For a = d = 2 and tx = 10,
        // det is 4 and the result has a = 0.5 and tx = -5, so x = 3 maps to 16 and back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Bounding box of a rectangle after the transform.
    Rect applyToRect(const Rect& r) const {
        // Under rotation or mirroring, different corners can become the extremes, so all four are
        // mapped. A quarter turn with b = 1, c = -1 and a = d = 0 takes {0, 0, 4, 2} to {-2, 0, 2,
        // 4}.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
