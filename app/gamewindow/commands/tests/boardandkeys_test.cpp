// The board view commands' 3D folder, the move-number choice, and the game commands' keys run
// through the registry.
#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/commands/navigationcommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <filesystem>

namespace {

using namespace GameDocument;

TEST(BoardViewFolder, The3dItemsNeedThe3dFolderBesideTheProgramFolder) {
    settingstest::ScratchFolder folder;
    std::filesystem::create_directory(folder / "bin");
    const DirEntry program = folder.Entry("bin");
    EXPECT_FALSE(Has3dFolder(program));
    std::filesystem::create_directory(folder / "3d");
    EXPECT_TRUE(Has3dFolder(program));
}

TEST_F(GameCommandsTest, The3dItemsAreDisabledWithoutThe3dFolderWhateverTheFlags) {
    Window().SetDisplayFlags(GameCommand::kAllFlags);
    EXPECT_FALSE(ViewBoardDirectXCmd().IsEnabled());
    EXPECT_FALSE(ViewBoardFullscreen3DCmd().IsEnabled());
    Window().SetDisplayFlags(0);
    EXPECT_TRUE(D3BoardOptionsCmd().IsEnabled()) << "always enabled";
    EXPECT_TRUE(ViewBoard3dCmd().IsEnabled());
}

TEST_F(GameCommandsTest, The2dBoardCommandOnA2dBoardOnlySyncsTheControlBoard) {
    Window().boardKind = 0;
    ViewBoard2dCmd command;
    EXPECT_TRUE(command.IsChecked());
    Window().calls.clear();
    ASSERT_TRUE(command.Run());
    EXPECT_EQ(Window().calls, (std::vector<std::string>{"SetBoardKind1", "SyncControlBoard"}));
}

// The board picture is saved from a plain 2D board only; on a 3D board the item is disabled.
TEST_F(GameCommandsTest, SavingThePositionsPictureNeedsAPlainBoard) {
    SavePositionCmd command;
    EXPECT_FALSE(command.IsEnabled()) << "a 3D board";
    Window().answers["IsPlainBoard"] = true;
    EXPECT_TRUE(command.IsEnabled());
    EXPECT_FALSE(command.Run()) << "no file was written";
    EXPECT_TRUE(Window().Called("SaveBoardPicture"));
    Window().answers["SaveBoardPicture"] = true;
    EXPECT_TRUE(command.Run());
}

// The media commands stay in the registry but are disabled where no media player can show.
TEST_F(GameCommandsTest, MediaCommandsNeedAWindowThatCanShowAMediaPlayer) {
    EXPECT_FALSE(OpenStreamingCmd().IsEnabled());
    EXPECT_FALSE(ToggleStreamingCmd().IsEnabled());
    Window().answers["CanShowMediaPlayer"] = true;
    EXPECT_TRUE(OpenStreamingCmd().IsEnabled());
    EXPECT_TRUE(ToggleStreamingCmd().IsEnabled());
    ASSERT_TRUE(OpenStreamingCmd().Run());
    EXPECT_TRUE(Window().Called("OpenMediaFile"));
}

TEST(MoveNumberChoice, OffersTheMovesOfTheLineFromTheCurrentOne) {
    const MoveNumberChoice forty = MoveNumberChoice::For(40, 0);
    EXPECT_EQ(forty.first, 1);
    EXPECT_EQ(forty.last, 21);
    EXPECT_EQ(forty.start, 1);
    EXPECT_EQ(MoveNumberChoice::For(40, 39).start, 20);
    EXPECT_EQ(MoveNumberChoice::For(0, 0).last, 1);
    EXPECT_EQ(MoveNumberChoice::PlyOf(1), 0);
    EXPECT_EQ(MoveNumberChoice::PlyOf(21), 40);
}

// A key runs the first enabled registered command it fits; a customised key shows in the menu.
TEST_F(GameCommandsTest, KeysRunTheirGameCommandsFromTheRegistry) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    kernel.GotoMove(5);
    GameCommandMgr registry;
    AnnoStartLineCmd startLine;
    const ShortcutKey key = startLine.GetDefaultShortcut();
    ASSERT_FALSE(key.IsEmpty()) << "the table gives the command a key";
    const KeyEvent press(static_cast<char>(key.character), key.keyCode, 1);
    ASSERT_TRUE(registry.ExecuteShortcut(press));
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
    // At the start the command is disabled, and the key runs nothing else.
    kernel.GotoStart();
    for (const auto& command : registry.GetCommands())
        if (command->MatchesKey(press) && command->IsEnabled())
            ADD_FAILURE() << command->GetName().GetStr();
    EXPECT_FALSE(registry.ExecuteShortcut(press));

    const ShortcutKey custom(0x2000 | 'Q', 0);
    startLine.SetShortcut(custom);
    const std::string menuText = startLine.GetMenuText().GetStr();
    EXPECT_NE(menuText.find(std::string("\t") + GetShortcutKeyName(custom).GetStr()),
              std::string::npos)
        << menuText;
}

} // namespace
