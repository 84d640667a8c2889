#include "app/shell/frames/gamewincommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/commandlinefile.h"
#include "app/shell/frames/lastopenedfolder.h"
#include "app/shell/frames/laterframes.h"
#include "framework/base/direntry.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

CGameFrameWnd* GameFrameCommand::GetGameFrame() const {
    return dynamic_cast<CGameFrameWnd*>(frame);
}

bool GameFrameCommand::IsEnabled() const {
    return IsEnabledAndIdle() && GetGameFrame() != nullptr;
}

namespace {

// Where the open dialog starts: the folder a file was last opened from (File › Open, Open
// Database or the command line), else the folder of the shown game's file.
std::string OpenDialogStart(const GameDocument::MiniGameKernel& kernel) {
    if (const std::string last = LastOpenedFolder(); !last.empty())
        return last;
    const DirEntry& source = kernel.GetDatabasePath();
    if (source.IsExistingFile())
        return source.GetPath().GetFull().GetStr();
    const ChessParams* chess = GetChessSettings();
    return chess != nullptr ? chess->LastOpen.GetFull().GetStr() : std::string();
}

} // namespace

bool FileOpenCmd::Execute() {
    CGameFrameWnd* gameFrame = GetGameFrame();
    // The game shown is replaced: a changed one is asked about first.
    if (!gameFrame || !gameFrame->GetKernel()->CanDiscardGame())
        return false;
    const std::vector<plat::FileFilter> filters = {{"PGN games (*.pgn)", "*.pgn"},
                                                   {"All files (*)", "*"}};
    std::string path = OpenDialogStart(*gameFrame->GetKernel());
    if (!plat::GetUiService().ChooseFile(gameFrame->GetHwnd(), true, filters, path))
        return false;
    RememberOpenedFile(path);
    // One message for a file that does not open, naming the file and the reason: the
    // database manager names a file it cannot open itself.
    FeedBackManager* feedback = GetFeedBackManager();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        if (feedback)
            feedback->ShowError(CommandLineFileMissingText(SString(path.c_str())));
        return false;
    }
    const GameWin::FileOpening opening = gameFrame->GetGameWin()->OpenFile(SString(path.c_str()));
    if (opening == GameWin::FileOpening::kNoGame && feedback)
        feedback->ShowError(CommandLineFileUnreadableText(SString(path.c_str())));
    return opening == GameWin::FileOpening::kShown;
}
