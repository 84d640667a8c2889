/*
 * Holds one program-wide pointer to the dialogs object and answers the three requests made of it.
 * Options go to an installed callback, a game copy to a modal range question once its choice is
 * known to name a game, and the search mask to the database manager.
 */
#include "app/shell/frames/chessframedialogs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/dbmanager.h"

#include <utility>

namespace {

ChessFrameDialogs* chessFrameDialogs = nullptr;

// A static inside the function exists from the first call on, so installing an answer does not
// depend on the order in which global objects are built.
QuarnChessFrameDialogs::OptionsAnswer& InstalledOptionsAnswer() {
    static QuarnChessFrameDialogs::OptionsAnswer answer;
    return answer;
}

// Whether the options name no game: an empty own list, or a range that ends before game 1.
bool NamesNoGame(const GameCopyOptions& options) {
    // An own selection decides alone: with three games in it, a range whose last is 0 does not
    // matter.
    if (const SortedLONGArr* own = options.GetOwnSelection())
        return own->GetCount() == 0;
    return options.last < 1;
}

} // namespace

ChessFrameDialogs* GetChessFrameDialogs() {
    return chessFrameDialogs;
}

void SetChessFrameDialogs(ChessFrameDialogs* dialogs) {
    chessFrameDialogs = dialogs;
}

bool QuarnChessFrameDialogs::RunOptions(BoardParams& board) {
    return InstalledOptionsAnswer() && InstalledOptionsAnswer()(board);
}

bool QuarnChessFrameDialogs::RunCopyGameOptions(GameCopyOptions& options) {
    if (NamesNoGame(options)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kMsgNothingToCopy);
        return false;
    }
    return CopyRangeQuestion(nullptr, options).DoModal();
}

bool QuarnChessFrameDialogs::RunSearchMask(int mode, Database*, const SString& title, int) {
    DBManager* manager = GetDBManager();
    return manager && manager->EditSearchMask(mode, title);
}

void QuarnChessFrameDialogs::SetOptionsAnswer(OptionsAnswer answer) {
    InstalledOptionsAnswer() = std::move(answer);
}
