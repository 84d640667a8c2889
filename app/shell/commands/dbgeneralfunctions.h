#pragma once
// DBGeneralFunctions: the services of the database layer that any window may call. So far it
// takes a game that another program put on the clipboard in the format "RZV Game" (a packed
// database; see app/db/collections/pastedgame.h for the block and how it is checked).
class RZGame;

class DBGeneralFunctions {
public:
    // The name of the clipboard format of pasted games.
    static constexpr const char* kPasteFormat = "RZV Game";

    // Loads game 1 of the database on the clipboard into the game; false without a message
    // when the clipboard holds no such block or the block is damaged.
    static bool PasteGameFromClipboard(RZGame& game);
};
