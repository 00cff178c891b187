// The map's zoom steps, in per cent of the chip sheets' 48-pixel tiles.
#pragma once

#include <array>

namespace vellmora {

inline constexpr std::array<int, 6> kZoomSteps = {25, 50, 75, 100, 150, 200};
inline constexpr int kDefaultZoom = 100;

inline constexpr bool isZoomStep(int percent) {
    for (int step : kZoomSteps) {
        if (step == percent) {
            return true;
        }
    }
    return false;
}

// The next step after `percent` towards larger (direction > 0) or smaller pictures; `percent`
// itself beyond the last step that way.
inline constexpr int nextZoomStep(int percent, int direction) {
    if (direction > 0) {
        for (int step : kZoomSteps) {
            if (step > percent) {
                return step;
            }
        }
        return percent;
    }
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < percent) {
            return *it;
        }
    }
    return percent;
}

}  // namespace vellmora
