#pragma once
// GameKernelServices: what a game kernel asks of the window that shows it, beyond move entry:
// the variant and the Chess960 start of a new game, the position input, the confirmation of a
// replaced game, the annotation texts of a move, the picture beside the board, the media an
// annotation refers to, a game a sibling program handed over, the display flags of the window's
// notation panes, and the list of recent games. A kernel without services cancels the
// questions, agrees to a replacement, and shows, plays, takes over and remembers nothing.
#include "app/game/kernel/gamekernelwinlink.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Board;
class BoardMarks;
class Database;
class DirEntry;
class GameCursor;
class GameHeader;
class MoveAnnoBlock;
class NotationPaneSet;
class SetupPosition;

class GameKernelServices {
public:
    virtual ~GameKernelServices() = default;

    // --- questions ---
    // The variant of a new game, the current one offered; negative cancels.
    virtual int AskVariant(int variant) = 0;
    // The Chess960 start number (0-959), the current one offered; negative cancels.
    virtual int AskChess960Start(int start) = 0;
    // The position input on the set-up (its move number and description); false cancels.
    virtual bool AskPosition(SetupPosition& setup, SString& description) = 0;
    // Confirms replacing game `number` of the database by the header; false refuses.
    virtual bool AskReplace(GameHeader& header, int number, Database& database) = 0;
    // The tabbed annotation dialog: shows the block's text of the kind and type under the
    // title, writes the edit back into the block and answers true on OK; false on cancel.
    virtual bool AskAnnotationText(const SString& title, MoveAnnoBlock& block, int kind,
                                   int type) = 0;

    // --- the window ---
    // Shows the diagram of the pieces with the marks at the point (modal).
    virtual void ShowPicture(const Board& pieces, const BoardMarks& marks, LinkPoint at) = 0;
    // Plays the media an annotation refers to (sound, video, picture files of the game's
    // database) for the position the game went to.
    virtual void PlayAnnotationMedia(const MoveAnnoBlock& annotations) = 0;
    // Reads the game a sibling program handed over into the cursor (at its move) and names its
    // database; false when there is none.
    virtual bool ReadHandedGame(GameCursor& cursor, SString& databasePath) = 0;
    // Hands the flag word to the panes of a notation-pane set.
    virtual void SetPaneDisplayFlags(NotationPaneSet& panes, std::uint32_t flags) = 0;
    // Remembers a saved or loaded game among the recent games.
    virtual void RememberRecentGame(const DirEntry& path, const GameHeader& header, int number) = 0;
};
