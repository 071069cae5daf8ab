#pragma once
// The screen measured once: its size and aspect ratio, the world rectangle the main
// camera shows, extents that fit or see all of the play area on common aspect
// ratios, random on-screen positions, proportional heights and an on-screen test.
// Values are taken at the first use (or Init) and kept; each can be written.
#include "engine/math/Vector2.h"

namespace Tolvane {

class ScreenUtils {
public:
    // Takes the measurements now if that has not happened yet.
    static void Init();
    // Measures again (tests, and a changed screen or camera when the caller wants it).
    static void Remeasure();

    static int initScreenWidth();
    static int initScreenHeight();
    static float ratio();
    static float minX();
    static float minY();
    static float maxX();
    static float maxY();
    static float minXFitAll();
    static float maxXFitAll();
    static float minXSeeAll();
    static float maxXSeeAll();
    static float width();
    static float height();
    static float diagonal();
    static float halfDiagonal();

    static void SetInitScreenWidth(int v);
    static void SetInitScreenHeight(int v);
    static void SetRatio(float v);
    static void SetMinX(float v);
    static void SetMinY(float v);
    static void SetMaxX(float v);
    static void SetMaxY(float v);
    static void SetMinXFitAll(float v);
    static void SetMaxXFitAll(float v);
    static void SetMinXSeeAll(float v);
    static void SetMaxXSeeAll(float v);
    static void SetWidth(float v);
    static void SetHeight(float v);
    static void SetDiagonal(float v);
    static void SetHalfDiagonal(float v);

    // x in [minX, maxX], then y in [minY, maxY], from the global generator.
    static engine::Vector2 randomPosition();
    static engine::Vector2 randomPositionFitAll();
    static engine::Vector2 randomPositionSeeAll();
    // prop clamped to [-1, 1]: -1 the bottom edge, 0 the middle, 1 the top.
    static float GetProportionalY(float prop);
    // Edges included.
    static bool IsWithinScreen(engine::Vector2 v);
};

} // namespace Tolvane
