/*
 * Turns a list of points into one convex Box2D polygon fixture. A new list is stored and announced
 * through shapeChanged; createFixtures then checks the count, converts the points to body space
 * and refuses flat sets. Its false return means that no fixture was added.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace purrnal {

namespace {

// Box2D's hull builder gives up on points that (nearly) lie on one line; catch that before it does.
bool spansAnArea(const std::vector<b2Vec2>& points) {
    constexpr float kMinExtent = 0.01f;
    const b2Vec2& first = points.front();
    b2Vec2 far = first;
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        if (b2DistanceSquared(p, first) > b2DistanceSquared(far, first))
            far = p;
    }
    b2Vec2 axis = far - first;
    float length = axis.Length();
    if (length < kMinExtent)
        return false;
    // The cross product divided by the axis length is a point's distance from the line: with axis
    // (2, 0), a point at (1, 0.005) lies 0.005 away, too close to count.
    for (const b2Vec2& p : points) {
        if (std::abs(b2Cross(axis, p - first)) / length >= kMinExtent)
            return true;
    }
    return false;
}

} // namespace

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    shapeChanged();
}

bool PolygonCollider2D::createFixtures(b2Body& body, b2FixtureDef& def, Vec2 scale) {
    if (m_points.size() < 3 || m_points.size() > kMaxPoints)
        return false;
    std::vector<b2Vec2> points;
    for (Vec2 p : m_points)
        points.push_back(toBody(p, scale));
    if (!spansAnArea(points))
        return false;
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    addFixture(body, def, polygon);
    return true;
}

} // namespace purrnal
