/*
 * Asks a plain row, through its base class, to prepare and draw columns 0 to 11; both must answer
 * false without needing the null first argument.
 */
#include "app/core/lists/listitem.h"

#include "framework/draw/color.h"
#include "framework/draw/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ListItemCellsTest, APlainRowLeavesEveryCellToTheList) {
    ListItem row("row", 0);
    MinListItem& base = row;
    const CRectangle cell(0, 0, 80, 16);
    const Color background(255u, 255u, 255u);
    for (int column = 0; column < 12; ++column) {
        EXPECT_FALSE(base.PrepareCell(nullptr, column, cell, background)) << column;
        EXPECT_FALSE(base.DrawCell(nullptr, column, cell, background)) << column;
    }
}

} // namespace
