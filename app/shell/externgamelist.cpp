#include "app/shell/externgamelist.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelistlink.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
// "The database could not be opened:", followed by a blank and the path.
constexpr std::int32_t kMsgDatabaseNotFound = 2098;

std::string WithSeparator(const SString& text, char from, char to) {
    std::string out(text.GetStr(), text.Len());
    std::replace(out.begin(), out.end(), from, to);
    return out;
}
} // namespace

SString ResolveExternDatabasePath(const SString& ownerMainFile, const SString& stored) {
    const SString mainFile(WithSeparator(ownerMainFile, '/', '\\').c_str());
    const SString resolved = EditorLinkManager::ResolveRelativeDatabasePath(mainFile, stored);
    return SString(WithSeparator(resolved, '\\', '/').c_str());
}

bool OpenExternGameList(const ExternGameListLink& link, const SString& ownerMainFile) {
    const SString path = ResolveExternDatabasePath(ownerMainFile, link.GetRelativePath());
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path.GetStr(), ignored)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(GetPlainMessageText(kMsgDatabaseNotFound) + SString(" ") + path);
        return false;
    }
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    if (frames == nullptr)
        return false;
    // The list window takes its own reference; this one is given back on return.
    const DatabaseRef database(path);
    if (database.Get() == nullptr)
        return false;
    DBListFrameWnd* frame = frames->OpenDBListFrame(database.Get());
    if (frame == nullptr)
        return false;
    // A game number beyond the other database's games points to its first game.
    const int game = link.GetGameNumber();
    frame->ShowGameAt(game <= database.Get()->GetGameCount() ? game : 1);
    frames->ActivateFrame(frame);
    return true;
}
