#include "foundation/screen/ScreenUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Tolvane {

namespace {

struct Values {
    bool measured = false;
    int initScreenWidth = 0;
    int initScreenHeight = 0;
    float ratio = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    float minXFitAll = 0.0f, maxXFitAll = 0.0f, minXSeeAll = 0.0f, maxXSeeAll = 0.0f;
    float width = 0.0f, height = 0.0f, diagonal = 0.0f, halfDiagonal = 0.0f;
};

Values& V() {
    static Values v;
    return v;
}

void Measure() {
    Values& v = V();
    v.measured = true;
    v.initScreenWidth = engine::Screen::width();
    v.initScreenHeight = engine::Screen::height();
    v.ratio = v.initScreenHeight != 0
                  ? static_cast<float>(static_cast<double>(v.initScreenWidth) / static_cast<double>(v.initScreenHeight))
                  : 0.0f;
    engine::Vector3 lo, hi;
    if (const engine::Camera* camera = engine::Camera::main()) {
        // The world under the screen's corners, at the camera's distance from z = 0.
        const float depth = std::fabs(camera->transform()->position().z);
        lo = camera->ScreenToWorldPoint({0.0f, 0.0f, depth});
        hi = camera->ScreenToWorldPoint(
            {static_cast<float>(v.initScreenWidth), static_cast<float>(v.initScreenHeight), depth});
    }
    v.minX = lo.x;
    v.minY = lo.y;
    v.maxX = hi.x;
    v.maxY = hi.y;
    const float fit = v.ratio > 1.0f ? 1.7777778f : 0.75f;
    const float see = v.ratio > 1.0f ? 1.3333334f : 0.5625f;
    v.minXFitAll = v.minX / v.ratio * fit;
    v.maxXFitAll = v.maxX / v.ratio * fit;
    v.minXSeeAll = v.minX / v.ratio * see;
    v.maxXSeeAll = v.maxX / v.ratio * see;
    v.width = v.maxX - v.minX;
    v.height = v.maxY - v.minY;
    v.diagonal = std::sqrt(v.width * v.width + v.height * v.height);
    v.halfDiagonal = v.diagonal * 0.5f;
}

Values& M() {
    if (!V().measured) Measure();
    return V();
}

engine::Vector2 RandomIn(float x0, float x1, float y0, float y1) {
    const float x = engine::Random::Range(x0, x1);
    const float y = engine::Random::Range(y0, y1);
    return {x, y};
}

} // namespace

void ScreenUtils::Init() { M(); }
void ScreenUtils::Remeasure() { Measure(); }

int ScreenUtils::initScreenWidth() { return M().initScreenWidth; }
int ScreenUtils::initScreenHeight() { return M().initScreenHeight; }
float ScreenUtils::ratio() { return M().ratio; }
float ScreenUtils::minX() { return M().minX; }
float ScreenUtils::minY() { return M().minY; }
float ScreenUtils::maxX() { return M().maxX; }
float ScreenUtils::maxY() { return M().maxY; }
float ScreenUtils::minXFitAll() { return M().minXFitAll; }
float ScreenUtils::maxXFitAll() { return M().maxXFitAll; }
float ScreenUtils::minXSeeAll() { return M().minXSeeAll; }
float ScreenUtils::maxXSeeAll() { return M().maxXSeeAll; }
float ScreenUtils::width() { return M().width; }
float ScreenUtils::height() { return M().height; }
float ScreenUtils::diagonal() { return M().diagonal; }
float ScreenUtils::halfDiagonal() { return M().halfDiagonal; }

void ScreenUtils::SetInitScreenWidth(int v) { M().initScreenWidth = v; }
void ScreenUtils::SetInitScreenHeight(int v) { M().initScreenHeight = v; }
void ScreenUtils::SetRatio(float v) { M().ratio = v; }
void ScreenUtils::SetMinX(float v) { M().minX = v; }
void ScreenUtils::SetMinY(float v) { M().minY = v; }
void ScreenUtils::SetMaxX(float v) { M().maxX = v; }
void ScreenUtils::SetMaxY(float v) { M().maxY = v; }
void ScreenUtils::SetMinXFitAll(float v) { M().minXFitAll = v; }
void ScreenUtils::SetMaxXFitAll(float v) { M().maxXFitAll = v; }
void ScreenUtils::SetMinXSeeAll(float v) { M().minXSeeAll = v; }
void ScreenUtils::SetMaxXSeeAll(float v) { M().maxXSeeAll = v; }
void ScreenUtils::SetWidth(float v) { M().width = v; }
void ScreenUtils::SetHeight(float v) { M().height = v; }
void ScreenUtils::SetDiagonal(float v) { M().diagonal = v; }
void ScreenUtils::SetHalfDiagonal(float v) { M().halfDiagonal = v; }

engine::Vector2 ScreenUtils::randomPosition() {
    const Values& v = M();
    return RandomIn(v.minX, v.maxX, v.minY, v.maxY);
}

engine::Vector2 ScreenUtils::randomPositionFitAll() {
    const Values& v = M();
    return RandomIn(v.minXFitAll, v.maxXFitAll, v.minY, v.maxY);
}

engine::Vector2 ScreenUtils::randomPositionSeeAll() {
    const Values& v = M();
    return RandomIn(v.minXSeeAll, v.maxXSeeAll, v.minY, v.maxY);
}

float ScreenUtils::GetProportionalY(float prop) {
    const Values& v = M();
    return v.minY + (std::clamp(prop, -1.0f, 1.0f) + 1.0f) * v.height * 0.5f;
}

bool ScreenUtils::IsWithinScreen(engine::Vector2 p) {
    const Values& v = M();
    return v.minX <= p.x && p.x <= v.maxX && v.minY <= p.y && p.y <= v.maxY;
}

} // namespace Tolvane
