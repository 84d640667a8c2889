/*
 * Collects what one partial repaint has to draw and paints it in a fixed order: polygons, then
 * shadows, then solids. The solids are drawn in the order in which they stand, so SortSolids has
 * to run after the last AddSolid and before Paint. Painting empties nothing; Reset does that. The
 * solids are borrowed pointers and must stay alive while they are listed.
 */
#include "app/boards/board3d/d3redrawlist.h"

#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"

#include <algorithm>

D3RedrawList::D3RedrawList(D3BoardWin& board)
    : board_(board), solids_(std::make_unique<D3SolidList>(kMaxSolids, false)) {}

bool D3RedrawList::AddSolid(D3Solid* solid) {
    if (solids_->Contains(solid))
        return false;
    return solids_->Add(solid);
}

void D3RedrawList::RemoveSolid(D3Solid* solid) {
    solids_->Remove(solid);
}

void D3RedrawList::AddPolygon(const CPolygon& polygon, const Color& color) {
    if (polygon.Count() < 3 || PolygonCount() >= kMaxPolygons)
        return;
    polygons_.emplace_back(polygon, color);
}

void D3RedrawList::AddShadow(const CPolygon& polygon, int key) {
    if (ShadowCount() >= kMaxShadows)
        return;
    shadows_.emplace_back(polygon, key);
    // The later call wins: adding a shadow lifts an earlier exclusion of its key, while excluding
    // after adding hides it.
    std::erase(excludedKeys, key);
}

void D3RedrawList::ExcludeKey(int key) {
    // Repeated keys are stored again and count towards the limit.
    if (static_cast<int>(excludedKeys.size()) < kMaxShadows)
        excludedKeys.push_back(key);
}

void D3RedrawList::Include(const CRectangle& rect) {
    if (rect.IsEmpty())
        return;
    if (dirty_.IsEmpty())
        dirty_ = rect;
    else
        dirty_.Union(rect);
}

void D3RedrawList::SortSolids() {
    solids_->Sort(board_.Settings().observer);
}

void D3RedrawList::Reset(bool clearDirty) {
    polygons_.clear();
    shadows_.clear();
    excludedKeys.clear();
    // The list does not own its solids, so replacing it deletes none of them.
    solids_ = std::make_unique<D3SolidList>(kMaxSolids, false);
    if (clearDirty)
        dirty_ = CRectangle();
}

void D3RedrawList::Paint(OutputDevice& device) {
    for (const auto& [polygon, color] : polygons_)
        board_.FillPolygon(device, polygon, color, false);
    // A preview stops after the polygons, so neither shadows nor pieces appear.
    if (board_.Settings().preview)
        return;
    if (board_.Settings().Shadows)
        for (const auto& [polygon, key] : shadows_)
            if (std::find(excludedKeys.begin(), excludedKeys.end(), key) == excludedKeys.end())
                board_.FillShadowPolygon(device, polygon);
    for (D3Solid* solid : *solids_)
        if (solid->visible)
            board_.PutSprite(device, *solid);
}
