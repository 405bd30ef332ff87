/*
 * Derives wall positions and scales from the height-to-width ratio, by straight-line formulas.
 */
#include "mainscreen/ScreenMetrics.h"

namespace purrnal {

ScreenMetrics ScreenMetrics::forScreen(float screenWidth, float screenHeight) {
    ScreenMetrics m;
    const float r = screenHeight / screenWidth;
    m.screensize = r;
    if (r >= 2.2333f && r <= 2.24f) {
        m.wallLeftX = -9.8f;
        m.wallRightX = 16.6f;
    } else {
        // At r = 2.0, k is about 1.32 and the walls move outwards to -11.12 and 17.92.
        const float k = (2.2333f - r) / 0.23f * 1.3f;
        m.wallLeftX = -9.8f - k;
        m.wallRightX = 16.6f + k;
    }
    const float e = (r - 1.667f) / 0.556f;
    m.withsize = 0.4f * e + 15.93173f;
    m.heightsize = 2.3f * e + 15.41426f;
    m.withmovesize = r >= 1.666f && r <= 1.667f ? 490.f : 490.f + (r - 1.667f) / -0.77f * 100.f;
    return m;
}

} // namespace purrnal
