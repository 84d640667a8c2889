/*
 * Fills, searches and stores the placement of one pane. Names and sides sit in two parallel arrays
 * of which the first neighbourCount entries count, so setting the count to 0 forgets the
 * neighbours without clearing strings. Place fills the table, SideOfNode searches it by node name,
 * and SideOf merges the answers for a whole subtree. Write and Read share one set of keys. Read
 * compares the stored name with the recipe's own, so Init or the owner must have set the name
 * first.
 */
#include "app/panegrid/grid/gridlayoutrecipe.h"

#include "app/panegrid/grid/gridnode.h"
#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

// "<prefix><slot>" and "<prefix><slot>_<index>".
SString RecipeKey(const char* prefix, int slot) {
    return SString(prefix) + SString(slot);
}

// The underscore keeps slot and index apart: slot 1, index 12 gives "Nb1_12", while slot 11, index
// 2 gives "Nb11_2".
SString RecipeKey(const char* prefix, int slot, int index) {
    return SString(prefix) + SString(slot) + SString("_") + SString(index);
}

} // namespace

GridLayoutRecipe::GridLayoutRecipe() {
    Init(GridOrientHorizontal, SString());
}

void GridLayoutRecipe::Init(int orientationValue, const SString& nameValue) {
    orientation = orientationValue;
    size = Size(100, 100);
    minAspect = 0.0;
    maxAspect = 100.0;
    minSize = Size(1, 1);
    maxSize = Size(32767, 32767);
    neighbourCount = 0;
    name = nameValue;
}

void GridLayoutRecipe::Begin(int orientationValue, const Size& sizeValue) {
    orientation = orientationValue;
    size = sizeValue;
    neighbourCount = 0;
}

bool GridLayoutRecipe::Place(const SString& neighbour, const SString& side) {
    // The search comes before the test for a full table, so a listed neighbour can still change
    // its side when no entry is free.
    for (int i = 0; i < neighbourCount; ++i)
        if (neighbourNames[i] == neighbour) {
            neighbourSides[i] = side;
            return true;
        }
    if (neighbourCount >= MaxNeighbours)
        return false;
    neighbourNames[neighbourCount] = neighbour;
    neighbourSides[neighbourCount] = side;
    ++neighbourCount;
    return true;
}

int GridLayoutRecipe::GetExtent() const {
    if (orientation == GridOrientVertical)
        return size.Height();
    if (orientation == GridOrientHorizontal)
        return size.Width();
    return 0;
}

SString GridLayoutRecipe::SideOfNode(const GridNode* node) const {
    for (int i = 0; i < neighbourCount; ++i)
        if (neighbourNames[i] == node->GetName())
            return neighbourSides[i];
    return SString();
}

SString GridLayoutRecipe::SideOf(GridElement* element) const {
    GridNode* nodes[GridMaxChildren];
    int count = 0;
    element->CollectNodes(nodes, count);
    SString side;
    for (int i = 0; i < count; ++i) {
        const SString listed = SideOfNode(nodes[i]);
        // A node without a listed side has no say, so it cannot cause a disagreement.
        if (listed.Len() == 0)
            continue;
        // Sides "L", none, "L" give "L"; "L" then "U" gives "X" at once, without looking at the
        // remaining nodes.
        if (side.Len() == 0)
            side = listed;
        else if (!(listed == side))
            return SString("X");
    }
    return side;
}

// Keys of slot i, in this order: "nm"i (string), "Orient"i (int), "nCnt"i (int), for each
// neighbour j "Nb"i_j and "dir"i_j (strings), "siz"i (size: width, height).
void GridLayoutRecipe::Write(RZConfig& config, int slot) const {
    config.WriteString(RecipeKey("nm", slot), name);
    config.WriteInt(RecipeKey("Orient", slot), orientation);
    config.WriteInt(RecipeKey("nCnt", slot), neighbourCount);
    for (int j = 0; j < neighbourCount; ++j) {
        config.WriteString(RecipeKey("Nb", slot, j), neighbourNames[j]);
        config.WriteString(RecipeKey("dir", slot, j), neighbourSides[j]);
    }
    config.WriteSize(RecipeKey("siz", slot), size);
}

// A stored recipe is taken only by the recipe of the same name. The stored count is cut to
// the table (and a negative one to 0), so no stored value reaches past it.
void GridLayoutRecipe::Read(RZConfig& config, int slot) {
    SString stored;
    // Leaving here keeps every member as it was, including size and neighbours.
    if (!config.ReadString(RecipeKey("nm", slot), stored) || !(stored == name))
        return;
    int orient = 1;
    config.ReadInt(RecipeKey("Orient", slot), orient);
    // A stored number that is neither orientation becomes 1, so GetExtent does not fall through to
    // 0 after a read.
    orientation = orient == GridOrientVertical || orient == GridOrientHorizontal ? orient : 1;
    config.ReadInt(RecipeKey("nCnt", slot), neighbourCount);
    neighbourCount = std::clamp(neighbourCount, 0, MaxNeighbours);
    for (int j = 0; j < neighbourCount; ++j) {
        config.ReadString(RecipeKey("Nb", slot, j), neighbourNames[j]);
        config.ReadString(RecipeKey("dir", slot, j), neighbourSides[j]);
    }
    config.ReadSize(RecipeKey("siz", slot), size);
}
