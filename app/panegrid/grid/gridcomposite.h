#pragma once
// GridComposite: an inner element of the layout tree. It lines its children up along its
// axis with a splitter between every two neighbours, shares its extent among them within
// their limits, applies the user's splitter drags, and carries the edits of the tree
// (inserting, splitting, grouping, removing, collapsing and merging) and the placement by
// recipe. The shares follow the extents the children were last given by an edit, a drag or a
// recipe, not by its own layouts: a size too small for the children's limits, held for a
// moment, leaves them as they were.
#include "app/panegrid/grid/gridelement.h"
#include "framework/base/link.h"

#include <array>

class GridSplitter;
class Window;

class GridComposite : public GridElement, public LinkHdl {
public:
    // An empty composite of the bag.
    GridComposite(GridBag* owner, const SString& name);
    // Deletes every child and every splitter in use.
    ~GridComposite() override;

    void Arrange() override;
    void SetResizeMarker() override;
    void AddElement(GridElement* element, int side, int extent) override;
    bool PlaceByRecipe(GridNode* node, const GridLayoutRecipe& recipe) override;
    bool IsChild(const GridElement* element) const override;
    bool Contains(const GridElement* element) const override;
    int GetCount() const override { return count_; }
    void CollectNodes(GridNode** nodes, int& count) override;
    GridNode* FindFreeSpace() override;
    GridComposite* AsComposite() override { return this; }
    void SetPos(const Point& point) override;
    // Moves the composite with its children and splitters (a splitter drag moves the column
    // or row behind it).
    void MoveBy(int orientation, int delta) override;
    void ChangeUpdateMode(bool on) override;
    void Invalidate() override;
    void ChangeBackgroundTexture(const Texture& texture) override;

    // The child at the index (not owned by the caller); null outside 0 to count - 1.
    GridElement* GetChild(int index) const;
    // The splitter behind child index; null when not in use.
    GridSplitter* GetSplitter(int index) const;
    // Puts the element in place of child index, with this composite as its parent.
    void ReplaceChild(int index, GridElement* element);
    // The index of the child; -1 when it is none.
    int IndexOf(const GridElement* element) const;
    // Inserts the element (the composite owns it then) at the index with the extent; a
    // negative index counts as 0, an index at or beyond the count (or 0xFFFF) appends. False,
    // the element left with the caller, when the composite already holds 40 children.
    bool InsertChild(GridElement* element, int extent, int index, bool shrinkOthers);
    // Takes the child out (the caller owns it then) and gives its extent to the others; false
    // when it is no child.
    bool RemoveChild(GridElement* element);
    // Makes room of the amount: the children other than the exception give up their share.
    void ShrinkOthers(int amount, const GridElement* except);
    // Puts a new composite of the orientation in place of the child, holding the child and
    // the new element (extent x; first when newFirst).
    void SplitElement(GridElement* child, GridElement* element, int orientation, bool newFirst,
                      int extent);
    // Groups the children first to last into a new composite; the composite a new element
    // goes into then, or null when first or last is out of range.
    GridComposite* Nest(int first, int last);
    // Makes the splitter in front of child index (splitter 0 for index 0); null without child.
    GridSplitter* CreateSplitter(int index);
    // The limits become the largest minima and the smallest maxima of the children.
    void UpdateMinSize();
    void UpdateMaxSize();
    // The size of one splitter across this composite.
    Size GetSplitterSize() const;
    // Gives every splitter the rectangle its drag must stay in.
    void UpdateSplitterLimits();
    // The split link of the splitters: applies the released splitter's position.
    long OnSplit(void* splitter);
    // Moves splitter index to its split position within the neighbours' limits.
    void MoveSplitter(int index);
    // Moves splitter index by the delta, growing one neighbour and shrinking the other.
    void ApplySplitterDelta(int index, int delta);
    // The node whose window contains the screen point, at any depth; null when none.
    GridNode* NodeAt(const Point& screenPoint);
    // The node at any depth whose pane is the window; null when none.
    GridNode* FindNodeOf(const Window* window);
    // Collapses composites of one child and removes empty ones, at any depth.
    void Normalize();
    // Merges child composites of this orientation into this one, at any depth.
    void Flatten();

    // Appends the side on which the other node lies as seen from the path element, decided
    // at the lowest composite that separates them ("U"/"D" or "L"/"R").
    static void DescribeSide(GridComposite* composite, GridElement* path, GridElement* other,
                             SString& side);
    // Records the placement of the window's node into the recipe.
    void CaptureRecipe(const Window* window, GridLayoutRecipe& recipe);
    // Gives the window's node the recipe's aspect ratios and limits.
    void ApplyRecipeLimits(const Window* window, const GridLayoutRecipe& recipe);

private:
    // What the last layout shared by and gave: the children it laid out, the extents it shared
    // in proportion to and the extents it gave them along the axis.
    struct SharedLayout {
        int count = 0;
        int orientation = 0;
        std::array<const GridElement*, GridMaxChildren> children{};
        std::array<int, GridMaxChildren> basis{};
        std::array<int, GridMaxChildren> given{};
    };
    // The extents to share in proportion to: those the last layout shared by while every child
    // still has the extent it gave it, else the children's current extents.
    std::array<int, GridMaxChildren> SharingBasis() const;

    // Moves children and splitters from the index on one place back.
    void OpenGap(int index);
    // Takes the children of the child composite into its place with new splitters between them.
    void AdoptChildren(int index, GridComposite* child);
    // The root takes the orientation and children of its single child composite.
    void AdoptSingleChild(GridComposite* child);
    // Deletes the splitters in use of a composite being dissolved.
    void DeleteSplitters();

    std::array<GridSplitter*, GridMaxChildren> splitters_{}; // owned; count - 1 in use
    std::array<GridElement*, GridMaxChildren> children_{};   // owned
    int count_ = 0;
    SharedLayout lastLayout_;
};
