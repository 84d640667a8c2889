/*
 * Fills the layout's values with zero and returns the same layout for chaining.
 */
#include "app/tables/tablelayout.h"

TableLayout& TableLayout::Clear() {
    values.fill(0);
    return *this;
}
