// The module's two icons, drawn at compile time: the maker's mark (a white
// "V" on blue, 32x32) and the device (a Coriolis sensor: a pipe with flanges
// and two bent measuring tubes under a transmitter head, 48x48). 24 bits per
// pixel, rows top-down, each pixel blue, green, red.
#pragma once

#include <array>
#include <cstddef>

namespace qx::module {

template <int Size>
using IconPixels = std::array<unsigned char, 3 * Size * Size>;

namespace icon_detail {

struct Rgb {
    unsigned char r, g, b;
};

// Squared distance from (px, py) to the segment (ax, ay)-(bx, by), in pixels.
constexpr double distance2(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

constexpr bool in_box(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

template <int Size, class Shade>
constexpr IconPixels<Size> paint(Shade shade) {
    IconPixels<Size> pixels{};
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Rgb c = shade(x + 0.5, y + 0.5);
            auto at = static_cast<std::size_t>(3 * (y * Size + x));
            pixels[at] = c.b;
            pixels[at + 1] = c.g;
            pixels[at + 2] = c.r;
        }
    return pixels;
}

}  // namespace icon_detail

constexpr IconPixels<32> manufacturer_icon() {
    using namespace icon_detail;
    return paint<32>([](double x, double y) -> Rgb {
        constexpr Rgb blue{31, 58, 147}, rim{16, 32, 96}, white{255, 255, 255};
        if (x < 1.5 || y < 1.5 || x > 30.5 || y > 30.5) return rim;
        bool stroke = distance2(x, y, 7, 7, 16, 25) <= 6.25 || distance2(x, y, 25, 7, 16, 25) <= 6.25;
        return stroke ? white : blue;
    });
}

constexpr IconPixels<48> device_icon() {
    using namespace icon_detail;
    return paint<48>([](double x, double y) -> Rgb {
        constexpr Rgb background{232, 236, 240}, steel{120, 128, 140}, flange{70, 76, 88}, tube{230, 120, 30},
            head{40, 90, 170}, display{200, 230, 255};
        if (in_box(x, y, 16, 4, 32, 14)) return in_box(x, y, 19, 7, 29, 11) ? display : head;
        if (in_box(x, y, 22, 14, 26, 22)) return steel;
        if (in_box(x, y, 2, 19, 6, 31) || in_box(x, y, 42, 19, 46, 31)) return flange;
        if (in_box(x, y, 6, 22, 42, 28)) return steel;
        // Two U-shaped measuring tubes below the pipe.
        for (double offset : {0.0, 5.0}) {
            double left = 10 + offset, right = 38 - offset, bottom = 44 - offset;
            if (distance2(x, y, left, 28, left, bottom) <= 1.2 || distance2(x, y, right, 28, right, bottom) <= 1.2 ||
                distance2(x, y, left, bottom, right, bottom) <= 1.2)
                return tube;
        }
        return background;
    });
}

}  // namespace qx::module
