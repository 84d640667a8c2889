#pragma once
// PolygonNode: a quadtree over geographic boxes that holds the country sets, so that drawing
// visits only the sets near the view. A set goes to the deepest quadrant that holds its box
// strictly inside; one touching or crossing a quadrant edge stays with the node.
#include "app/looks/worldmap/countrypolygonset.h"

#include <array>
#include <memory>
#include <vector>

class PolygonNode {
public:
    PolygonNode(const GeoPosition& minimum, const GeoPosition& maximum);
    virtual ~PolygonNode() = default;

    // Stores a copy of the set in the deepest node whose quadrant holds it.
    void Insert(const CountryPolygonSet& set);

    // Draws the node's sets, then, unless the view box misses the node, its children.
    void Draw(ShapeFile& model, OutputDevice& device, const GeoPosition& viewMinimum,
              const GeoPosition& viewMaximum, const MapProjection& projection,
              std::int32_t rimCount, bool gradient);

    // The sets kept at this node.
    const std::vector<CountryPolygonSet>& Sets() const { return sets; }
    std::vector<CountryPolygonSet>& Sets() { return sets; }
    // Child quadrant 0..3 (0 south-west, 1 south-east, 2 north-west, 3 north-east); null until
    // a set went there.
    const PolygonNode* Child(int quadrant) const { return children[quadrant].get(); }
    PolygonNode* Child(int quadrant) { return children[quadrant].get(); }
    const GeoPosition& Minimum() const { return minimumCorner; }
    const GeoPosition& Maximum() const { return maximumCorner; }
    // The view box misses the node's box.
    bool MissesView(const GeoPosition& viewMinimum, const GeoPosition& viewMaximum) const;
    // The number of sets in this node and below.
    std::size_t CountSets() const;

private:
    // The corners of quadrant 0..3.
    void QuadrantCorners(int quadrant, GeoPosition& minimum, GeoPosition& maximum) const;

    std::vector<CountryPolygonSet> sets;
    std::array<std::unique_ptr<PolygonNode>, 4> children;
    GeoPosition minimumCorner;
    GeoPosition maximumCorner;
};
