#pragma once
// D3RedrawList: what one partial repaint of the perspective board draws again: board polygons
// cut to the touched region, shadows, and the pieces that overlap it, with the rectangle of
// the screen that changed.
#include "app/boards/board3d/d3solid.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/polygon.h"

#include <memory>
#include <utility>
#include <vector>

class D3BoardWin;
class OutputDevice;

class D3RedrawList {
public:
    static constexpr int kMaxSolids = 100;
    static constexpr int kMaxPolygons = 400;
    static constexpr int kMaxShadows = 128;

    // An empty list of the board, with an empty dirty rectangle.
    explicit D3RedrawList(D3BoardWin& board);

    // Adds a solid (not owned) unless it is there already or the list is full; true when added.
    bool AddSolid(D3Solid* solid);
    // Takes a solid out, keeping the order of the others.
    void RemoveSolid(D3Solid* solid);
    // Adds a polygon to fill in the colour; ignored below three points or when full.
    void AddPolygon(const CPolygon& polygon, const Color& color);
    // Adds the shadow of the piece on square key, which is then no longer excluded.
    void AddShadow(const CPolygon& polygon, int key);
    // Keeps the shadow of the piece on square key from being drawn.
    void ExcludeKey(int key);
    // Grows the dirty rectangle by the rectangle.
    void Include(const CRectangle& rect);
    // Sorts the solids far to near from the observer.
    void SortSolids();
    // Forgets polygons, shadows, excluded keys and solids; the dirty rectangle too when asked.
    void Reset(bool clearDirty);
    // Fills the polygons, then (outside the preview) the shadows not excluded and the pieces.
    void Paint(OutputDevice& device);

    // The screen rectangle that changed; empty when nothing did.
    const CRectangle& Dirty() const { return dirty_; }
    const D3SolidList& Solids() const { return *solids_; }
    int PolygonCount() const { return static_cast<int>(polygons_.size()); }
    int ShadowCount() const { return static_cast<int>(shadows_.size()); }

private:
    D3BoardWin& board_;
    std::unique_ptr<D3SolidList> solids_;
    std::vector<std::pair<CPolygon, Color>> polygons_;
    std::vector<std::pair<CPolygon, int>> shadows_;
    std::vector<int> excludedKeys;
    CRectangle dirty_;
};
