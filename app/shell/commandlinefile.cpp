#include "app/shell/commandlinefile.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/lastopenedfolder.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/shellversion.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

SString Product() {
    const ShellVersion* edition = GetShellVersion();
    return edition ? edition->GetName() : SString("Ardenix");
}

SString QuotedName(const SString& path) {
    return SString("\"") + SString(std::filesystem::path(path.GetStr()).filename().c_str()) +
           SString("\"");
}

// The number of games of a database the program reads; -1 when it does not open (the
// database manager then tells the user).
int CountGames(const SString& path) {
    DBManager* manager = GetDBManager();
    Database* database = manager ? manager->OpenDatabase(path) : nullptr;
    if (!database)
        return -1;
    const int games = database->GetGameCount();
    manager->CloseDatabase(database);
    return games;
}

} // namespace

SString CommandLineFileMissingText(const SString& path) {
    return Product() + SString(" cannot open ") + QuotedName(path) +
           SString(": there is no such file.");
}

SString CommandLineFileUnreadableText(const SString& path) {
    return Product() + SString(" cannot open ") + QuotedName(path) +
           SString(": it is not a game database that ") + Product() +
           SString(" reads, or it holds no game.");
}

CommandLineFileOutcome OpenCommandLineFile(ChessFrameWinMgr& frames, const SString& path) {
    FeedBackManager* feedback = GetFeedBackManager();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path.GetStr(), error)) {
        if (feedback)
            feedback->ShowError(CommandLineFileMissingText(path));
        return CommandLineFileOutcome::kMissing;
    }
    // A file the database manager cannot open was reported by the manager, with its path.
    const int games = CountGames(path);
    if (games < 0)
        return CommandLineFileOutcome::kUnreadable;
    // A file without a game that loads gets no window: an empty game frame would say nothing.
    CGameFrameWnd* frame = games > 0 ? frames.OpenGameFile(path) : nullptr;
    if (!frame || frame->GetGameNumber() != 1) {
        if (feedback)
            feedback->ShowError(CommandLineFileUnreadableText(path));
        return CommandLineFileOutcome::kUnreadable;
    }
    // The file dialogs start where the user's file lies.
    RememberOpenedFile(path.GetStr());
    return CommandLineFileOutcome::kOpened;
}
