#pragma once
// Owning pointers of the GDI+ objects a drawing call creates: each frees its object with the
// matching GDI+ call when the call ends, early returns included.
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <memory>

struct GraphicsDeleter {
    void operator()(plat::GpGraphics* g) const { plat::GdipDeleteGraphics(g); }
};
struct BrushDeleter {
    void operator()(plat::GpBrush* b) const { plat::GdipDeleteBrush(b); }
};
struct PenDeleter {
    void operator()(plat::GpPen* p) const { plat::GdipDeletePen(p); }
};
struct PathDeleter {
    void operator()(plat::GpPath* p) const { plat::GdipDeletePath(p); }
};
using GraphicsPtr = std::unique_ptr<plat::GpGraphics, GraphicsDeleter>;
using BrushPtr = std::unique_ptr<plat::GpBrush, BrushDeleter>;
using PenPtr = std::unique_ptr<plat::GpPen, PenDeleter>;
using PathPtr = std::unique_ptr<plat::GpPath, PathDeleter>;
