/*
 * Points a window manager at a scratch folder and checks that the database lists' layout path has
 * its fixed name, counts as a layout file and shares the default layout's folder.
 */
#include "app/shell/dbchessframewinmgr.h"

#include "app/settings/framelayout.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/quarnwinmgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DBChessFrameWinMgr, TheDatabaseListsLayoutLiesBesideTheDefaultLayout) {
    settingstest::ScratchFolder folder;
    QuarnWinMgr manager;
    manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
    const DirEntry lists = manager.GetDBListsLayoutPath();
    const std::string full = lists.GetFull().GetStr();
    EXPECT_EQ(full.substr(full.size() - 11), "DBLists.lay") << full;
    EXPECT_TRUE(LayoutFiles::IsLayoutFile(lists));
    DirEntry defaultPath = manager.GetDefaultLayoutPath();
    // Only the file name is swapped, so equal full paths prove equal folders.
    defaultPath.ChangeName("DBLists.lay");
    EXPECT_EQ(lists.GetFull(), defaultPath.GetFull());
}

} // namespace
