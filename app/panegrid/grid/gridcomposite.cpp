/*
 * Lays out a row or column of child elements with a splitter bar between neighbours, and reshapes
 * the tree such composites form. A composite owns its children and bars: count_ children go with
 * count_ - 1 bars, and bar i lies between children i and i + 1. Inserting, removing, splitting and
 * nesting mostly record extents, which Arrange later turns into positions and sizes. Dragging a
 * bar bypasses Arrange and changes just its two neighbours. Code that moves children into another
 * composite sets the old one's count to 0 before deleting it, since the destructor deletes
 * whatever is still counted.
 */
#include "app/panegrid/grid/gridcomposite.h"

#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/grid/gridnode.h"
#include "app/panegrid/grid/gridsplitter.h"

#include <algorithm>

namespace {

// The orientation across the given one.
int CrossingOrientation(int orientation) {
    return orientation == GridOrientVertical ? GridOrientHorizontal : GridOrientVertical;
}

// Matches a single letter exactly: an empty side, or one such as "X", is neither across nor along.
bool IsAcrossSide(const SString& side) {
    return side == "L" || side == "R";
}

bool IsAlongSide(const SString& side) {
    return side == "U" || side == "D";
}

} // namespace

GridComposite::GridComposite(GridBag* owner, const SString& name) : GridElement(owner, name) {}

GridComposite::~GridComposite() {
    for (int i = 0; i < count_; ++i)
        delete children_[i];
    // DeleteSplitters works from count_, which therefore has to keep its value while the children
    // are deleted.
    DeleteSplitters();
}

GridElement* GridComposite::GetChild(int index) const {
    return index >= 0 && index < count_ ? children_[index] : nullptr;
}

GridSplitter* GridComposite::GetSplitter(int index) const {
    return index >= 0 && index < count_ - 1 ? splitters_[index] : nullptr;
}

void GridComposite::DeleteSplitters() {
    for (int i = 0; i + 1 < count_; ++i) {
        delete splitters_[i];
        splitters_[i] = nullptr;
    }
}

// Returns the remembered proportions while the children and their extents are just as the last
// Arrange left them, else the present extents. Example: a basis of 100 and 300 squeezed into 200,
// with a minimum of 80 for the first, gives 80 and 120. Back at 400 the old basis yields 100 and
// 300 again, where the squeezed extents would have yielded 160 and 240. A moved splitter changes
// the extents, so its result becomes the new basis.
std::array<int, GridMaxChildren> GridComposite::SharingBasis() const {
    const int axis = orientation_;
    bool unchanged = lastLayout_.count == count_ && lastLayout_.orientation == axis;
    for (int j = 0; j < count_ && unchanged; ++j)
        unchanged = lastLayout_.children[j] == children_[j] &&
                    lastLayout_.given[j] == children_[j]->GetExtent(axis);
    if (unchanged)
        return lastLayout_.basis;
    std::array<int, GridMaxChildren> basis{};
    for (int j = 0; j < count_; ++j)
        basis[j] = children_[j]->GetExtent(axis);
    return basis;
}

// Shares the extent along the axis among the children: in proportion to the extents they were
// last given from outside, within their limits, the rounding remainder spread over all of them,
// then places children and splitters one after another. A share held at a limit (a size too
// small for the minima) thus does not become the proportion of the next layout.
void GridComposite::Arrange() {
    const int n = count_;
    if (n == 0)
        return;
    // A single child fills the whole area, with no bar and no sharing.
    if (n == 1) {
        children_[0]->SetSize(GetSize());
        children_[0]->SetPos(GetPos());
        return;
    }
    const int axis = orientation_;
    const int splitter = owner_->GetSplitterWidth();
    const std::array<int, GridMaxChildren> basis = SharingBasis();
    double sum = 0;
    for (int j = 0; j < n; ++j)
        sum += basis[j];
    // Keeps the division below defined when the children have no extent yet.
    if (sum < 10)
        sum = 10;
    // The bars come off first: 600 pixels with three children and bars of 4 leave 592 to share.
    // The floor of 10 means that the children of a tiny composite can reach past its edge.
    int available = GetExtent(axis) - (n - 1) * splitter;
    if (available <= 10)
        available = 10;

    std::array<int, GridMaxChildren> sizes{};
    std::array<bool, GridMaxChildren> fixed{};
    double surplus = 0;
    int freeCount = 0;
    for (int j = 0; j < n; ++j) {
        const GridElement& child = *children_[j];
        const int share = static_cast<int>(available * (basis[j] / sum) + 0.5);
        const int minimum = child.GetMinExtent(axis);
        const int maximum = child.GetMaxExtent(axis);
        if (share < minimum) {
            sizes[j] = minimum;
            // A child held at its minimum takes more than its share, so the others must give up
            // the difference; one held at its maximum leaves some over for them.
            surplus -= minimum - share;
            fixed[j] = true;
        } else if (share > maximum) {
            sizes[j] = maximum;
            surplus += share - maximum;
            fixed[j] = true;
        } else {
            sizes[j] = share;
            ++freeCount;
        }
    }
    // With every child held at a limit nobody takes the surplus in this pass, and the divisor 1
    // only avoids a division by zero.
    const int divisor = freeCount == 0 ? 1 : freeCount;
    for (int j = 0; j < n; ++j)
        if (!fixed[j])
            sizes[j] = std::max(1, static_cast<int>(surplus / divisor + 0.5 + sizes[j]));

    int remainder = available;
    for (int j = 0; j < n; ++j)
        remainder -= sizes[j];
    // Dividing by the children still to come spreads the remainder: 2 pixels over three children
    // add 1, 1 and 0. Children held at a limit take part too, so limits yield when they cannot be
    // met together: two equal children with a maximum of 30 in 100 pixels both end at 50.
    for (int j = 0; j < n; ++j) {
        int step = static_cast<int>(static_cast<double>(remainder) / (n - j) + 0.5);
        // No child goes below 1 pixel; what it could not give up stays in the remainder for the
        // children after it.
        if (sizes[j] + step <= 0) {
            step = 1 - sizes[j];
            sizes[j] = 1;
        } else {
            sizes[j] += step;
        }
        remainder -= step;
    }

    // Walks along the axis placing child, bar, child: from 0, sizes 100 and 200 with a bar of 4
    // put the bar at 100 and the second child at 104.
    int along = axis == GridOrientVertical ? y_ : x_;
    const bool marking = owner_->IsMarking();
    for (int j = 0; j < n; ++j) {
        GridElement& child = *children_[j];
        child.SetPos(axis == GridOrientVertical ? Point(x_, along) : Point(along, y_));
        along += sizes[j];
        if (marking)
            child.SetResizeMarker();
        child.SetSize(axis == GridOrientVertical ? Size(width_, sizes[j])
                                                 : Size(sizes[j], height_));
        if (j < n - 1) {
            GridSplitter& bar = *splitters_[j];
            bar.SetThickness(splitter);
            bar.SetPosSizePixel(axis == GridOrientVertical ? Point(x_, along) : Point(along, y_),
                                GetSplitterSize());
            // MoveSplitter measures a drag against this cached position, so it is renewed whenever
            // the bar is placed.
            bar.CachePosition();
            if (!bar.IsVisible())
                bar.Show();
            along += splitter;
        }
    }
    lastLayout_.count = n;
    lastLayout_.orientation = axis;
    for (int j = 0; j < n; ++j) {
        lastLayout_.children[j] = children_[j];
        // The proportions are stored beside the sizes handed out; SharingBasis compares the sizes
        // and returns the proportions.
        lastLayout_.basis[j] = basis[j];
        lastLayout_.given[j] = sizes[j];
    }
    // Comes last, since it reads the new extents and the cached bar positions.
    UpdateSplitterLimits();
}

void GridComposite::SetResizeMarker() {
    for (int i = 0; i < count_; ++i)
        children_[i]->SetResizeMarker();
    for (int i = 0; i + 1 < count_; ++i)
        splitters_[i]->Window::SetResizeMarker();
}

void GridComposite::AddElement(GridElement* element, int side, int extent) {
    // With one child the orientation decides nothing yet, so the side of the newcomer may set it.
    // From the second child on it stays as it is.
    if (count_ == 1) {
        orientation_ = side == GridSideLeft || side == GridSideRight ? GridOrientHorizontal
                                                                     : GridOrientVertical;
        if (children_[0]->GetCount() == 1)
            children_[0]->SetOrientation(orientation_);
        element->SetOrientation(orientation_);
        element->SetParentComposite(this);
    }
    if (side < GridSideLeft || side > GridSideDown)
        return;
    const bool first = side == GridSideLeft || side == GridSideUp;
    // 0xFFFF stands for the end of the row in InsertChild.
    InsertChild(element, extent, first ? 0 : 0xFFFF, true);
}

bool GridComposite::IsChild(const GridElement* element) const {
    return IndexOf(element) >= 0;
}

bool GridComposite::Contains(const GridElement* element) const {
    if (IsChild(element))
        return true;
    for (int i = 0; i < count_; ++i)
        if (children_[i]->Contains(element))
            return true;
    return false;
}

void GridComposite::CollectNodes(GridNode** nodes, int& count) {
    for (int i = 0; i < count_; ++i)
        children_[i]->CollectNodes(nodes, count);
}

GridNode* GridComposite::FindFreeSpace() {
    for (int i = 0; i < count_; ++i)
        if (GridNode* freeSpace = children_[i]->FindFreeSpace())
            return freeSpace;
    return nullptr;
}

void GridComposite::MoveBy(int orientation, int delta) {
    SetPos(orientation == GridOrientVertical ? Point(x_, y_ + delta) : Point(x_ + delta, y_));
}

// Shifts the subtree as a whole and shares nothing out anew: children and bars move by the same
// distance, so their places relative to each other hold.
void GridComposite::SetPos(const Point& point) {
    const int dx = point.X() - x_;
    const int dy = point.Y() - y_;
    for (int i = 0; i < count_; ++i)
        children_[i]->SetPos(Point(children_[i]->GetX() + dx, children_[i]->GetY() + dy));
    for (int i = 0; i + 1 < count_; ++i) {
        GridSplitter& bar = *splitters_[i];
        const Point at = bar.GetPosPixel();
        bar.ChangePosPixel(Point(at.X() + dx, at.Y() + dy));
        bar.CachePosition();
    }
    // The new origin is stored after the shift was computed from the old one, and before the
    // splitter limits, which start from it.
    StorePos(point);
    UpdateSplitterLimits();
}

void GridComposite::ChangeUpdateMode(bool on) {
    for (int i = 0; i < count_; ++i)
        children_[i]->ChangeUpdateMode(on);
    for (int i = 0; i + 1 < count_; ++i)
        splitters_[i]->Window::ChangeUpdateMode(on);
}

void GridComposite::Invalidate() {
    for (int i = 0; i < count_; ++i)
        children_[i]->Invalidate();
    for (int i = 0; i + 1 < count_; ++i)
        splitters_[i]->Window::Invalidate();
}

void GridComposite::ChangeBackgroundTexture(const Texture& texture) {
    for (int i = 0; i < count_; ++i)
        children_[i]->ChangeBackgroundTexture(texture);
    for (int i = 0; i + 1 < count_; ++i)
        splitters_[i]->SetTexture(texture);
}

int GridComposite::IndexOf(const GridElement* element) const {
    for (int i = 0; i < count_; ++i)
        if (children_[i] == element)
            return i;
    return -1;
}

// The element that was in the slot is neither deleted nor detached; the caller has to deal with
// it.
void GridComposite::ReplaceChild(int index, GridElement* element) {
    if (index < 0 || index >= count_)
        return;
    children_[index] = element;
    element->SetParentComposite(this);
}

void GridComposite::OpenGap(int index) {
    // Runs from the end so that no entry is overwritten before it was copied. The slot at index
    // keeps its old pointer until the caller fills it, and the array needs one free place.
    for (int i = count_; i > index; --i)
        children_[i] = children_[i - 1];
}

bool GridComposite::InsertChild(GridElement* element, int extent, int index, bool shrinkOthers) {
    if (index < 0)
        index = 0;
    if (index >= count_ || index == 0xFFFF)
        index = count_;
    // Refused before anything is changed, so the element still belongs to the caller.
    if (count_ >= GridMaxChildren)
        return false;
    // The newcomer is not in the array yet, so there is no child to except.
    if (shrinkOthers)
        ShrinkOthers(extent, nullptr);
    OpenGap(index);
    children_[index] = element;
    element->SetExtent(orientation_, extent);
    element->SetOrientation(orientation_);
    // Called before the count goes up, because CreateSplitter works with the number of children
    // before the insertion.
    CreateSplitter(index);
    ++count_;
    element->SetParentComposite(this);
    UpdateMinSize();
    UpdateMaxSize();
    return true;
}

// The splitters are alike, so the new one goes in front of the new child (behind it for the
// first child) and those behind it move one place back.
GridSplitter* GridComposite::CreateSplitter(int index) {
    if (count_ == 0)
        return nullptr;
    // Example: with three children and bars 0 and 1, a child inserted at index 1 gets slot 0, and
    // the old bars move to 1 and 2. The first child of an empty composite needs no bar.
    const int slot = index == 0 ? 0 : std::min(index, count_) - 1;
    for (int i = count_ - 1; i > slot; --i)
        splitters_[i] = splitters_[i - 1];
    auto* bar = new GridSplitter(owner_, orientation_);
    // The bar reports to this composite, so code that hands bars to another composite must set the
    // link again.
    bar->ChangeSplitHdl(Link(this, static_cast<Link::Function>(&GridComposite::OnSplit)));
    splitters_[slot] = bar;
    return bar;
}

// Unlinks the element without deleting it; afterwards the caller owns it.
bool GridComposite::RemoveChild(GridElement* element) {
    const int index = IndexOf(element);
    if (index < 0)
        return false;
    for (int i = index; i + 1 < count_; ++i)
        children_[i] = children_[i + 1];
    if (count_ >= 2) {
        // The last child takes the bar before it along, any other child the bar behind it.
        const int gone = index == count_ - 1 ? count_ - 2 : index;
        delete splitters_[gone];
        for (int i = gone; i + 2 < count_; ++i)
            splitters_[i] = splitters_[i + 1];
        splitters_[count_ - 2] = nullptr;
    }
    --count_;
    children_[count_] = nullptr;
    element->SetParentComposite(nullptr);
    if (count_ > 0) {
        // The freed extent is split evenly: 300 pixels give two remaining children 150 each.
        // Pixels lost in the integer division are made up by the next Arrange.
        const int gain = element->GetExtent(orientation_) / count_;
        for (int i = 0; i < count_; ++i)
            children_[i]->SetExtent(orientation_, children_[i]->GetExtent(orientation_) + gain);
    }
    UpdateMinSize();
    UpdateMaxSize();
    return true;
}

// Takes the amount from the children in proportion to their extents: 100 pixels from children of
// 300 and 100 take 75 and 25. A negative amount makes them grow instead.
void GridComposite::ShrinkOthers(int amount, const GridElement* except) {
    int sumHeights = 0;
    int sumWidths = 0;
    int others = 0;
    for (int i = 0; i < count_; ++i) {
        if (children_[i] == except)
            continue;
        sumHeights += children_[i]->GetHeight();
        sumWidths += children_[i]->GetWidth();
        ++others;
    }
    if (others == 0)
        return;
    const int sum = std::max(1, orientation_ == GridOrientVertical ? sumHeights : sumWidths);
    for (int i = 0; i < count_; ++i) {
        GridElement& child = *children_[i];
        if (&child == except)
            continue;
        const int extent = child.GetExtent(orientation_);
        const int give = amount * extent / sum;
        // A child that would be left with 5 pixels or less gives nothing: at an extent of 20 a
        // share of 16 is skipped. The sum taken can thus fall short of the amount, which Arrange
        // evens out.
        if (give + 5 < extent)
            child.StoreExtent(orientation_, extent - give);
    }
}

// Puts a new composite into the child's slot and both elements into it, so this composite keeps
// its count and its bars.
void GridComposite::SplitElement(GridElement* child, GridElement* element, int orientation,
                                 bool newFirst, int extent) {
    const int index = IndexOf(child);
    if (index < 0)
        return;
    auto* split = new GridComposite(owner_, SString("split"));
    split->SetParentComposite(this);
    split->orientation_ = orientation;
    split->StoreSize(child->GetSize());
    split->StorePos(child->GetPos());
    children_[index] = split;
    element->StoreSize(child->GetSize());
    const int splitter = owner_->GetSplitterWidth();
    // The child pays for the newcomer and the bar: of 300 pixels, a newcomer of 120 and a bar of 4
    // leave it 176. Because the extents are settled here, the insertions below shrink nobody.
    child->StoreExtent(orientation, child->GetExtent(orientation) - splitter - extent);
    element->StoreExtent(orientation, extent);
    GridElement* first = newFirst ? element : child;
    GridElement* second = newFirst ? child : element;
    split->InsertChild(first, first->GetExtent(orientation), 0xFFFF, false);
    split->InsertChild(second, second->GetExtent(orientation), 0xFFFF, false);
    UpdateMinSize();
    UpdateMaxSize();
}

// Wraps the children first to last so that a new element can go beside them as a group, and
// returns the composite to insert into. For a column A, B, C, wrapping A and B gives a row "nest"
// that holds a column "nest_nest" with A and B, and the row is returned. Wrapping all three turns
// this composite into the row with one column inside, and it returns itself. Until the caller
// inserts, the returned composite has a single child.
GridComposite* GridComposite::Nest(int first, int last) {
    if (first >= count_ || last >= count_ || first < 0 || last < first)
        return nullptr;
    const int run = last - first + 1;
    const int own = orientation_;
    auto* nest = new GridComposite(owner_, SString("nest"));
    nest->SetParentComposite(this);
    GridComposite* holder = nest;
    if (run < count_) {
        holder = new GridComposite(owner_, SString("nest_nest"));
        holder->SetParentComposite(nest);
        nest->children_[0] = holder;
        nest->count_ = 1;
        nest->orientation_ = CrossingOrientation(own);
    } else {
        orientation_ = CrossingOrientation(own);
    }
    holder->orientation_ = own;
    int sum = 0;
    for (int i = first; i <= last; ++i)
        sum += holder->orientation_ == GridOrientVertical ? children_[i]->GetHeight()
                                                          : children_[i]->GetWidth();
    holder->StorePos(children_[first]->GetPos());
    holder->StoreSize(holder->orientation_ == GridOrientVertical ? Size(width_, sum)
                                                                 : Size(sum, height_));
    if (holder != nest) {
        nest->StorePos(holder->GetPos());
        nest->StoreSize(holder->GetSize());
    }
    for (int i = first; i <= last; ++i) {
        holder->children_[i - first] = children_[i];
        children_[i]->SetParentComposite(holder);
        if (i < last) {
            // Bars inside the run go with their children, and the link must follow, or a drag
            // would be reported to a composite that no longer holds the bar.
            splitters_[i]->ChangeSplitHdl(
                Link(holder, static_cast<Link::Function>(&GridComposite::OnSplit)));
            holder->splitters_[i - first] = splitters_[i];
        }
    }
    holder->count_ = run;
    children_[first] = nest;
    // Closes the gap behind the nest: with five children and the run 1 to 3, child 4 moves to slot
    // 2 and bar 3 to slot 1. The vacated slots are then cleared.
    for (int i = first + 1; i + run - 1 < count_; ++i)
        children_[i] = children_[i + run - 1];
    for (int i = first; i + run - 1 < count_ - 1; ++i)
        splitters_[i] = splitters_[i + run - 1];
    for (int i = count_ - run + 1; i < count_; ++i) {
        children_[i] = nullptr;
        splitters_[i - 1] = nullptr;
    }
    count_ -= run - 1;
    // From the inside out, as each composite reads the limits of its children.
    holder->UpdateMinSize();
    holder->UpdateMaxSize();
    if (holder != nest) {
        nest->UpdateMinSize();
        nest->UpdateMaxSize();
    }
    UpdateMinSize();
    UpdateMaxSize();
    return holder != nest ? nest : this;
}

void GridComposite::UpdateMinSize() {
    int width = 0;
    int height = 0;
    for (int i = 0; i < count_; ++i) {
        width = std::max(width, children_[i]->GetMinWidth());
        height = std::max(height, children_[i]->GetMinHeight());
    }
    minWidth_ = width;
    minHeight_ = height;
}

void GridComposite::UpdateMaxSize() {
    // 32767 is the starting value, so it is also the limit of a composite without children.
    int width = 32767;
    int height = 32767;
    for (int i = 0; i < count_; ++i) {
        width = std::min(width, children_[i]->GetMaxWidth());
        height = std::min(height, children_[i]->GetMaxHeight());
    }
    maxWidth_ = width;
    maxHeight_ = height;
}

Size GridComposite::GetSplitterSize() const {
    const int splitter = owner_->GetSplitterWidth();
    return orientation_ == GridOrientVertical ? Size(width_, splitter) : Size(splitter, height_);
}

void GridComposite::UpdateSplitterLimits() {
    const int axis = orientation_;
    const bool vertical = axis == GridOrientVertical;
    const int splitter = owner_->GetSplitterWidth();
    const int origin = vertical ? y_ : x_;
    for (int i = 0; i + 1 < count_; ++i) {
        const GridElement& first = *children_[i];
        const GridElement& second = *children_[i + 1];
        const int both = first.GetExtent(axis) + second.GetExtent(axis);
        const int start = i == 0 ? origin : splitters_[i - 1]->GetCachedPosition() + splitter + 1;
        // The bar may go only as far as both neighbours allow: with extents of 100 and 200, a
        // first minimum of 50 and a second maximum of 220, the first child must keep 80, because
        // 300 - 220 exceeds 50.
        const int low = std::max(first.GetMinExtent(axis), both - second.GetMaxExtent(axis));
        const int high = std::max(second.GetMinExtent(axis), both - first.GetMaxExtent(axis));
        const int end =
            i + 2 < count_ ? splitters_[i + 1]->GetCachedPosition() : origin + GetExtent(axis) - 1;
        const int from = start + low;
        const int length = end - from - high;
        const CRectangle rect = vertical ? CRectangle(x_, from, x_ + width_ - 1, from + length)
                                         : CRectangle(from, y_, from + length, y_ + height_ - 1);
        splitters_[i]->ChangeDragRectPixel(rect, owner_);
    }
}

long GridComposite::OnSplit(void* splitter) {
    for (int i = 0; i + 1 < count_; ++i)
        if (splitters_[i] == static_cast<Splitter*>(splitter)) {
            MoveSplitter(i);
            break;
        }
    return 0;
}

void GridComposite::MoveSplitter(int index) {
    if (index < 0 || index + 1 >= count_)
        return;
    const int axis = orientation_;
    const int splitter = owner_->GetSplitterWidth();
    GridSplitter& bar = *splitters_[index];
    const int highest =
        axis == GridOrientVertical ? y_ + height_ - splitter - 2 : x_ + width_ - splitter - 2;
    const int position = std::min(std::max<int>(bar.GetSplitPosPixel(), 3), highest);
    // The distance dragged, not the place, is what counts from here on. For a bar at 100 released
    // at 130 it is 30; a second child of 200 with a minimum of 180 cuts it to 20.
    int delta = position - bar.GetCachedPosition();
    const GridElement& first = *children_[index];
    const GridElement& second = *children_[index + 1];
    // The four checks run in sequence and each may override the one before, so the order settles
    // which limit wins.
    if (first.GetExtent(axis) + delta < first.GetMinExtent(axis))
        delta = first.GetMinExtent(axis) - first.GetExtent(axis);
    if (first.GetExtent(axis) + delta > first.GetMaxExtent(axis))
        delta = first.GetMaxExtent(axis) - first.GetExtent(axis);
    if (second.GetExtent(axis) - delta > second.GetMaxExtent(axis))
        delta = second.GetExtent(axis) - second.GetMaxExtent(axis);
    if (second.GetExtent(axis) - delta < second.GetMinExtent(axis))
        delta = second.GetExtent(axis) - second.GetMinExtent(axis);
    // Where the two minima do not fit together the second's wins, but only as far as the two
    // extents reach: neither neighbour goes below zero.
    delta = std::min(std::max(delta, -first.GetExtent(axis)), second.GetExtent(axis));
    ApplySplitterDelta(index, delta);
    UpdateSplitterLimits();
}

// What one neighbour gains the other loses, so their sum and the rest of the row stay as they are.
// The caller must pass an index that has a neighbour behind it and a delta already limited.
void GridComposite::ApplySplitterDelta(int index, int delta) {
    const int axis = orientation_;
    GridElement& first = *children_[index];
    GridElement& second = *children_[index + 1];
    GridSplitter& bar = *splitters_[index];
    // Painting is off while the two extents and the bar do not fit together yet.
    first.ChangeUpdateMode(false);
    second.ChangeUpdateMode(false);
    first.SetExtent(axis, first.GetExtent(axis) + delta);
    second.SetExtent(axis, second.GetExtent(axis) - delta);
    second.MoveBy(axis, delta);
    bar.MoveBy(delta);
    bar.CachePosition();
    first.ChangeUpdateMode(true);
    second.ChangeUpdateMode(true);
    bar.Window::Invalidate();
    first.Invalidate();
    second.Invalidate();
}

// Searches depth first for the node whose window covers the point. A point on a bar between nodes
// finds none.
GridNode* GridComposite::NodeAt(const Point& screenPoint) {
    for (int i = 0; i < count_; ++i) {
        if (GridComposite* composite = children_[i]->AsComposite()) {
            if (GridNode* node = composite->NodeAt(screenPoint))
                return node;
        } else if (GridNode* node = children_[i]->AsNode()) {
            const Point inside = node->ScreenToOutputPixel(screenPoint);
            const Size size = node->GetOutputSizePixel();
            if (inside.X() >= 0 && inside.Y() >= 0 && inside.X() < size.Width() &&
                inside.Y() < size.Height())
                return node;
        }
    }
    return nullptr;
}

GridNode* GridComposite::FindNodeOf(const Window* window) {
    for (int i = 0; i < count_; ++i) {
        if (GridComposite* composite = children_[i]->AsComposite()) {
            if (GridNode* node = composite->FindNodeOf(window))
                return node;
        } else if (GridNode* node = children_[i]->AsNode()) {
            // The test of window keeps a search for null from matching a node that holds no pane.
            if (node->GetPaneWindow() == window && window)
                return node;
        }
    }
    return nullptr;
}

// Replaces the child at index by its own children. The caller must make sure that the child is not
// empty and the sum fits the arrays.
void GridComposite::AdoptChildren(int index, GridComposite* child) {
    const int added = child->count_ - 1;
    // Both loops run from the end to make room: for three children and a child of three at index
    // 1, child 2 moves to slot 4 and bar 1 to slot 3, which frees bars 1 and 2 for the adopted
    // ones.
    for (int i = count_ - 1; i > index; --i)
        children_[i + added] = children_[i];
    for (int i = count_ - 2; i >= index; --i)
        splitters_[i + added] = splitters_[i];
    for (int j = 0; j < child->count_; ++j) {
        children_[index + j] = child->children_[j];
        children_[index + j]->SetParentComposite(this);
        if (j + 1 < child->count_) {
            child->splitters_[j]->ChangeSplitHdl(
                Link(this, static_cast<Link::Function>(&GridComposite::OnSplit)));
            splitters_[index + j] = child->splitters_[j];
        }
    }
    count_ += added;
    // Without the 0 the destructor would delete the children and bars just taken over.
    child->count_ = 0;
    delete child;
    UpdateMinSize();
    UpdateMaxSize();
}

void GridComposite::AdoptSingleChild(GridComposite* child) {
    // Taking the child's orientation is possible because this composite has no other child and so
    // no bar of its own.
    orientation_ = child->orientation_;
    count_ = 0;
    children_[0] = nullptr;
    for (int j = 0; j < child->count_; ++j) {
        children_[j] = child->children_[j];
        children_[j]->SetParentComposite(this);
        if (j + 1 < child->count_) {
            child->splitters_[j]->ChangeSplitHdl(
                Link(this, static_cast<Link::Function>(&GridComposite::OnSplit)));
            splitters_[j] = child->splitters_[j];
        }
    }
    count_ = child->count_;
    child->count_ = 0;
    delete child;
    UpdateMinSize();
    UpdateMaxSize();
    Arrange();
}

// Each child composite is normalized first; then a child left with one element gives way to
// that element and an empty child goes. The root adopts the contents of a single child
// composite, so the tree never carries a composite of one child.
void GridComposite::Normalize() {
    for (int i = 0; i < count_; ++i) {
        GridComposite* child = children_[i]->AsComposite();
        if (!child)
            continue;
        child->Normalize();
        if (child->count_ == 0) {
            RemoveChild(child);
            delete child;
            // RemoveChild moved the next child into this slot, so the index steps back to visit
            // it.
            --i;
        } else if (child->count_ == 1) {
            GridElement* only = child->children_[0];
            // Set to 0 so that deleting the wrapper leaves the element alive; with one child there
            // was no bar to hand over.
            child->count_ = 0;
            children_[i] = only;
            only->SetParentComposite(this);
            delete child;
        }
    }
    // Only the root has no parent. A nested composite left with one child is resolved by its
    // parent in the loop above.
    if (!parent_ && count_ == 1)
        if (GridComposite* child = children_[0]->AsComposite())
            AdoptSingleChild(child);
}

void GridComposite::Flatten() {
    for (int i = 0; i < count_; ++i) {
        GridComposite* child = children_[i]->AsComposite();
        if (!child)
            continue;
        // The child merges its own descendants first, so everything it passes up is already flat.
        child->Flatten();
        if (child->orientation_ == orientation_ && child->count_ >= 2 &&
            count_ + child->count_ - 1 < GridMaxChildren) {
            // Read beforehand because AdoptChildren deletes the child. The loop then skips the
            // adopted children: three taken in at 1 continue at 4.
            const int adopted = child->count_;
            AdoptChildren(i, child);
            i += adopted - 1;
        }
    }
}

// Climbs from the composite towards the root until some level holds the other element beside the
// path, and adds the letter for that level. The letter says where the other one lies as seen from
// the path: "U" or "L" when it comes earlier in the row, "D" or "R" when later. The side stays
// unchanged if no level holds it.
void GridComposite::DescribeSide(GridComposite* composite, GridElement* path, GridElement* other,
                                 SString& side) {
    while (composite) {
        const int index = composite->IndexOf(path);
        const bool vertical = composite->orientation_ == GridOrientVertical;
        bool found = false;
        for (int j = index - 1; j >= 0; --j)
            if (composite->children_[j]->Contains(other)) {
                side += SString(vertical ? "U" : "L");
                found = true;
                break;
            }
        for (int j = index + 1; j < composite->count_ && index >= 0; ++j)
            if (composite->children_[j]->Contains(other)) {
                side += SString(vertical ? "D" : "R");
                found = true;
                break;
            }
        if (found)
            return;
        path = composite;
        composite = composite->parent_;
    }
}

void GridComposite::CaptureRecipe(const Window* window, GridLayoutRecipe& recipe) {
    GridNode* node = FindNodeOf(window);
    // For an unknown window or the free space the recipe is left as it was.
    if (!node || node->AsFreeSpace() || !node->GetParentComposite())
        return;
    recipe.orientation = node->GetParentComposite()->GetOrientation();
    recipe.neighbourCount = 0;
    for (int i = 0; i < owner_->GetNodeCount(); ++i) {
        GridNode* other = owner_->GetNode(i);
        if (other == node || recipe.neighbourCount >= GridLayoutRecipe::MaxNeighbours)
            continue;
        // Name and side of a neighbour share one index, and neighbours beyond MaxNeighbours are
        // dropped.
        const int entry = recipe.neighbourCount++;
        recipe.neighbourNames[entry] = other->GetName();
        recipe.neighbourSides[entry] = SString();
        DescribeSide(node->GetParentComposite(), node, other, recipe.neighbourSides[entry]);
    }
    recipe.name = node->GetName();
    const Size bag = owner_->GetOutputSizePixel();
    const int bagWidth = std::max(1, bag.Width());
    const int bagHeight = std::max(1, bag.Height());
    // Stored relative to the bag so that it fits another bag size: 300 of 800 pixels become 375
    // thousandths.
    recipe.size = Size(static_cast<int>(1000.0 / bagWidth * node->GetWidth() + 0.5),
                       static_cast<int>(1000.0 / bagHeight * node->GetHeight() + 0.5));
}

void GridComposite::ApplyRecipeLimits(const Window* window, const GridLayoutRecipe& recipe) {
    GridNode* node = FindNodeOf(window);
    if (!node)
        return;
    node->SetAspectRange(recipe.minAspect, recipe.maxAspect);
    node->SetMinSize(recipe.minSize.Width(), recipe.minSize.Height());
    node->SetMaxSize(recipe.maxSize.Width(), recipe.maxSize.Height());
}

// Places the node among the children when all their sides lie along this composite's axis,
// else beside a run of children on the crossing axis, else in the child the recipe points at.
bool GridComposite::PlaceByRecipe(GridNode* node, const GridLayoutRecipe& recipe) {
    const int extent = recipe.GetExtent();
    if (count_ == 1) {
        const SString side = recipe.SideOf(children_[0]);
        orientation_ = IsAcrossSide(side) ? GridOrientHorizontal : GridOrientVertical;
        // The letter tells where the existing child lies, so "R" or "D" means that the new node
        // goes before it.
        const bool first = side == "R" || side == "D";
        return InsertChild(node, extent, first ? 0 : 0xFFFF, true);
    }
    std::array<SString, GridMaxChildren> sides;
    bool across = true;
    bool along = true;
    for (int i = 0; i < count_; ++i) {
        sides[i] = recipe.SideOf(children_[i]);
        // A child without a recorded side does not count against either direction. If none has
        // one, both flags stay true and the node is appended here.
        if (sides[i].Len() == 0)
            continue;
        across = across && IsAcrossSide(sides[i]);
        along = along && IsAlongSide(sides[i]);
    }
    if ((orientation_ == GridOrientHorizontal && across) ||
        (orientation_ == GridOrientVertical && along)) {
        int index = 0xFFFF;
        // The node goes in front of the first child recorded to its right or below: sides L, L, R
        // in a row give index 2.
        for (int i = 0; i < count_; ++i)
            if (sides[i] == "R" || sides[i] == "D") {
                index = i;
                break;
            }
        return InsertChild(node, extent, index, true);
    }
    const char* firstSide = orientation_ == GridOrientVertical ? "L" : "U";
    const char* secondSide = orientation_ == GridOrientVertical ? "R" : "D";
    int runStart = -1;
    int runEnd = -1;
    int conflict = -1;
    // Looks for the first unbroken run of children on the same crossing side. A child without a
    // crossing side ends a run that has begun, and "X" ends the search and is remembered as the
    // child to descend into.
    for (int i = 0; i < count_; ++i) {
        const bool crossing = sides[i] == firstSide || sides[i] == secondSide;
        if (!crossing) {
            if (sides[i] == "X") {
                conflict = i;
                break;
            }
            if (runStart >= 0)
                break;
            continue;
        }
        if (runStart < 0)
            runStart = runEnd = i;
        else if (sides[i] == sides[runEnd])
            runEnd = i;
        else
            break;
    }
    // Example: a column with sides L, L, D has its run at 0 and 1. Nest makes a row around these
    // two, and the node is appended to it, to their right and above the third child.
    if (runStart >= 0 && runEnd > runStart) {
        const bool second = sides[runStart] == secondSide;
        GridComposite* target = Nest(runStart, runEnd);
        return target && target->InsertChild(node, extent, second ? 0 : 0xFFFF, true);
    }
    // A single child needs no nest: the placing is left to that child.
    if (runStart >= 0)
        return children_[runStart]->PlaceByRecipe(node, recipe);
    return children_[conflict >= 0 ? conflict : 0]->PlaceByRecipe(node, recipe);
}
