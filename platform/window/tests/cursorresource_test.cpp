/*
 * Checks which cursor each resource number loads: a shared sizing arrow, a piece cursor of its
 * own, or null for a number that has none.
 */
#include "platform/window/cursorresource.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CursorResourceTest, SplitterAndGripperCursorsAreTheSizingArrows) {
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitHorizontal),
              plat::LoadCursor(plat::IDC_SIZEWE));
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitVertical),
              plat::LoadCursor(plat::IDC_SIZENS));
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorGripperMove),
              plat::LoadCursor(plat::IDC_SIZEALL));
    // Two null cursors would compare equal above, so the gripper's arrow must also exist.
    EXPECT_NE(plat::LoadCursor(plat::IDC_SIZEALL), nullptr);
    EXPECT_EQ(plat::LoadCursorResource(1), nullptr);
}

TEST(CursorResourceTest, EachPaletteButtonHasAPieceCursorOfItsOwn) {
    std::set<plat::HCURSOR> cursors;
    for (unsigned id :
         {1090u, 1092u, 1093u, 1094u, 1095u, 1096u, 1105u, 1106u, 1107u, 1108u, 1109u, 1110u}) {
        EXPECT_NE(plat::LoadCursorResource(id), nullptr) << id;
        cursors.insert(plat::LoadCursorResource(id));
    }
    // The set drops duplicates, so 12 entries for 12 numbers prove that no two buttons share a
    // cursor.
    EXPECT_EQ(cursors.size(), 12u);
    EXPECT_EQ(plat::LoadCursorResource(1091), nullptr);
}

} // namespace
