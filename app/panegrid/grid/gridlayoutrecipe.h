#pragma once
// GridLayoutRecipe: the placement of one pane of a grid: its size in thousandths of the grid,
// the orientation of the composite that held it, and for other panes by name the side on
// which each lies as seen from this pane. Captured from the layout tree, written in code for
// default arrangements and kept in layout files.
#include "app/panegrid/grid/gridelement.h"
#include "framework/base/sstring.h"

#include <array>

class GridNode;
class RZConfig;

class GridLayoutRecipe {
public:
    // Most neighbour entries of one recipe.
    static constexpr int MaxNeighbours = GridMaxChildren;

    // Init (2, empty name).
    GridLayoutRecipe();

    // Orientation and name as given; 100 x 100; ratios 0.0 and 100.0; limits 1 x 1 and
    // 32767 x 32767; no neighbour.
    void Init(int orientation, const SString& name);
    // Orientation and size as given, no neighbour; name, ratios and limits are kept.
    void Begin(int orientation, const Size& size);
    // Lists the neighbour on the side ("L", "R", "U", "D"), replacing the side of a listed
    // one; false, the table unchanged, when a new name finds the table full.
    bool Place(const SString& neighbour, const SString& side);
    // The height for orientation 1, the width for 2, otherwise 0.
    int GetExtent() const;
    // The side listed for the node's name; empty when none.
    SString SideOfNode(const GridNode* node) const;
    // The side of the nodes below the element: the first listed one, "X" when they disagree,
    // empty when none is listed.
    SString SideOf(GridElement* element) const;
    // Writes the keys of slot i into the selected group of the store.
    void Write(RZConfig& config, int slot) const;
    // Reads the keys of slot i when its stored name is this recipe's name; a missing key keeps
    // its value, a stored count above the table is cut to it.
    void Read(RZConfig& config, int slot);

    // Size in thousandths of the bag (width, height).
    Size size{100, 100};
    // 1 or 2: whether GetExtent answers the height or the width.
    int orientation = GridOrientHorizontal;
    // The pane's key and the name of its node.
    SString name;
    // Names of other nodes and the side on which each lies; the first neighbourCount in use.
    std::array<SString, MaxNeighbours> neighbourNames;
    std::array<SString, MaxNeighbours> neighbourSides;
    int neighbourCount = 0;
    // Aspect ratios and limits given to the node.
    double minAspect = 0.0;
    double maxAspect = 100.0;
    Size minSize{1, 1};
    Size maxSize{32767, 32767};
};
