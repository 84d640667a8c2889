/*
 * Keeps shape records in a quadtree of latitude and longitude boxes. Insert sends a record down to
 * the smallest box that strictly encloses it, creating children on the way, and Draw skips whole
 * branches whose box misses the view. Both rely on a child's box lying within its parent's.
 */
#include "app/looks/worldmap/polygonnode.h"

PolygonNode::PolygonNode(const GeoPosition& minimum, const GeoPosition& maximum)
    : minimumCorner(minimum), maximumCorner(maximum) {}

void PolygonNode::QuadrantCorners(int quadrant, GeoPosition& minimum, GeoPosition& maximum) const {
    const double centreLatitude = (minimumCorner.latitude + maximumCorner.latitude) / 2;
    const double centreLongitude = (minimumCorner.longitude + maximumCorner.longitude) / 2;
    // Quadrants run south-west, south-east, north-west, north-east. For the whole world, quadrant
    // 3 covers latitudes 0 to 90 and longitudes 0 to 180.
    const bool north = quadrant >= 2;
    const bool east = quadrant == 1 || quadrant == 3;
    minimum = GeoPosition{};
    maximum = GeoPosition{};
    minimum.latitude = north ? centreLatitude : minimumCorner.latitude;
    maximum.latitude = north ? maximumCorner.latitude : centreLatitude;
    minimum.longitude = east ? centreLongitude : minimumCorner.longitude;
    maximum.longitude = east ? maximumCorner.longitude : centreLongitude;
}

void PolygonNode::Insert(const CountryPolygonSet& set) {
    // Descends iteratively: a tree of very small boxes must not grow the call stack.
    PolygonNode* node = this;
    for (;;) {
        PolygonNode* next = nullptr;
        for (int quadrant = 0; quadrant < 4 && !next; ++quadrant) {
            GeoPosition minimum;
            GeoPosition maximum;
            node->QuadrantCorners(quadrant, minimum, maximum);
            // The test is strict, so at most one quadrant can match. A record with longitudes -5
            // to 10 straddles a centre line at 0 and stays in this node.
            if (!set.LiesInside(minimum, maximum))
                continue;
            if (!node->children[quadrant])
                node->children[quadrant] = std::make_unique<PolygonNode>(minimum, maximum);
            next = node->children[quadrant].get();
        }
        if (!next) {
            // The tree stores a copy, so later changes to the caller's record do not reach it.
            node->sets.push_back(set);
            return;
        }
        node = next;
    }
}

bool PolygonNode::MissesView(const GeoPosition& viewMinimum, const GeoPosition& viewMaximum) const {
    // Boxes that merely touch count as meeting.
    return viewMinimum.longitude > maximumCorner.longitude ||
           viewMinimum.latitude > maximumCorner.latitude ||
           viewMaximum.latitude < minimumCorner.latitude ||
           viewMaximum.longitude < minimumCorner.longitude;
}

std::size_t PolygonNode::CountSets() const {
    std::size_t count = sets.size();
    for (const auto& child : children)
        if (child)
            count += child->CountSets();
    return count;
}

void PolygonNode::Draw(ShapeFile& model, OutputDevice& device, const GeoPosition& viewMinimum,
                       const GeoPosition& viewMaximum, const MapProjection& projection,
                       std::int32_t rimCount, bool gradient) {
    // The node's own records are drawn before the view test, which prunes just the children, and
    // so lie beneath the children's records.
    for (CountryPolygonSet& set : sets)
        set.Draw(model, device, projection, rimCount, gradient);
    if (MissesView(viewMinimum, viewMaximum))
        return;
    for (auto& child : children)
        if (child)
            child->Draw(model, device, viewMinimum, viewMaximum, projection, rimCount, gradient);
}
