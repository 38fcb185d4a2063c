#pragma once
// The plain breadth-first fill that the fast one must agree with: a queue of points, a visited
// flag per pixel, the border test through the line art's float pixels for every neighbour, the
// neighbours right, left, up, down, and each pixel painted through the texture's float
// interface when it is first taken off the queue. Tests compare against it and the benchmarks
// keep it as their baseline.
#include "coloring/TextureType.h"
#include "platform/media/Texture2D.h"
#include "platform/os/Random.h"

#include <queue>
#include <utility>
#include <vector>

namespace FernTest {

class ReferenceFill {
public:
    static bool IsBorder(const Platform::Texture2D& lineArt, int x, int y) {
        const Platform::Color c = lineArt.GetPixel(x, y);
        return c.a < 0.1f || (c.r <= 0.4f && c.g <= 0.4f && c.b <= 0.4f);
    }
    static bool CheckValidity(const Platform::Texture2D& lineArt, int width, int height, int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && !IsBorder(lineArt, x, y);
    }

    // `random` is used by the pencil and glitter styles only.
    static void Fill(Platform::Texture2D& texture, const Platform::Texture2D& lineArt, int x, int y,
                     const Platform::Color& color, Fernlark::Coloring::TextureType style, Platform::Random& random) {
        using Fernlark::Coloring::TextureType;
        const int width = texture.Width();
        const int height = texture.Height();
        if (!CheckValidity(lineArt, width, height, x, y)) return;
        std::queue<std::pair<int, int>> queue;
        std::vector<bool> visited(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
        queue.emplace(x, y);
        float current = 0.0f;
        if (style == TextureType::Pencil) current = static_cast<float>(random.Range(1, 5)) * 0.1f;
        while (!queue.empty()) {
            const auto [px, py] = queue.front();
            queue.pop();
            const std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px);
            if (visited[at]) continue;
            Platform::Color value = color;
            if (style == TextureType::Pencil) {
                if (random.Range(1, 100) >= 90) current = static_cast<float>(random.Range(1, 5)) * 0.1f;
                value.a = current;
            } else if (style == TextureType::Glitter) {
                if (random.Range(1, 100) >= 90) value.a = static_cast<float>(random.Range(1, 5)) * 0.1f;
            }
            texture.SetPixel(px, py, value);
            visited[at] = true;
            const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
            for (const auto& n : next)
                if (CheckValidity(lineArt, width, height, n[0], n[1])) queue.emplace(n[0], n[1]);
        }
    }
};

}  // namespace FernTest
