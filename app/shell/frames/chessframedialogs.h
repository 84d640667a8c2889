#pragma once
// ChessFrameDialogs: the dialogs the chess windows and the database manager ask for without
// knowing the product's dialog classes: the options with a board's settings, the options of
// a game copy and the search mask. The product layer makes the one QuarnChessFrameDialogs at
// start-up and deletes it at shut-down.
#include "framework/base/sstring.h"

#include <functional>

class BoardParams;
class Database;
class GameCopyOptions;

class ChessFrameDialogs {
public:
    virtual ~ChessFrameDialogs() = default;
    // The program's options with the board's settings; true when confirmed.
    virtual bool RunOptions(BoardParams& board) = 0;
    // Which games a copy takes; true when confirmed.
    virtual bool RunCopyGameOptions(GameCopyOptions& options) = 0;
    // The search mask for the database in the mode, titled with the text; true when confirmed.
    virtual bool RunSearchMask(int mode, Database* database, const SString& title,
                               int reserved) = 0;
};

class QuarnChessFrameDialogs : public ChessFrameDialogs {
public:
    // Shown instead of the copy options when there is nothing to copy.
    static constexpr std::int32_t kMsgNothingToCopy = 2226;
    // What answers the options: the program installs its options sheet; true confirms.
    using OptionsAnswer = std::function<bool(BoardParams&)>;

    // The installed answer; false without one.
    bool RunOptions(BoardParams& board) override;
    // Information text 2226 and false when the options hold no game; otherwise the copy
    // options dialog.
    bool RunCopyGameOptions(GameCopyOptions& options) override;
    // The database manager's search-mask dialog on its shared mask.
    bool RunSearchMask(int mode, Database* database, const SString& title, int reserved) override;

    // Installs (or with none removes) the options' answer.
    static void SetOptionsAnswer(OptionsAnswer answer);
};

// The program's chess-frame dialogs; null outside start-up and shut-down.
ChessFrameDialogs* GetChessFrameDialogs();
// Makes the object the program's chess-frame dialogs (null: none); the caller keeps ownership.
void SetChessFrameDialogs(ChessFrameDialogs* dialogs);
