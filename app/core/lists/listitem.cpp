#include "app/core/lists/listitem.h"

bool MinListItem::PrepareCell(plat::HDC__* /*dc*/, int /*column*/, const CRectangle& /*cell*/,
                              const Color& /*background*/) {
    return false;
}

bool MinListItem::DrawCell(plat::HDC__* /*dc*/, int /*column*/, const CRectangle& /*cell*/,
                           const Color& /*background*/) {
    return false;
}
