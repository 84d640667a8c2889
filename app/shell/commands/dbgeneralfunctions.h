#pragma once
// DBGeneralFunctions: the general functions of the database layer. They append games after
// the header dialog, edit stored headers, show texts and tables, compact databases, and take
// a game that another program put on the clipboard in the format "RZV Game" (a packed
// database; see app/db/collections/pastedgame.h for the block and how it is checked).
#include "app/shell/frames/generalfunctions.h"

#include <cstdint>

class DBGeneralFunctions : public GeneralFunctions {
public:
    // The name of the clipboard format of pasted games.
    static constexpr const char* kPasteFormat = "RZV Game";
    // Message numbers of the services.
    static constexpr std::int32_t kMsgArchiveDone = 4;
    static constexpr std::int32_t kMsgNotNative = 461;
    static constexpr std::int32_t kMsgCompactQuestion = 1038;
    static constexpr std::int32_t kMsgAppendFailed = 1363;
    static constexpr std::int32_t kMsgArchiving = 1852;
    // Place numbers of the reported failures.
    static constexpr std::int32_t kPlaceGamesTable = 12300;
    static constexpr std::int32_t kPlaceEditHeader = 20911;

    // None at this layer.
    CGameFrameWnd* OpenGameInWindow(int number, Database* database, CGameFrameWnd* frame, int ply,
                                    bool keepPosition) override;
    bool AppendGame(Database* database, RZGame& game) override;
    // ResetAllSettings, the analysis board's defaults, and the recent lists emptied.
    void ResetFactorySettings() override;
    // None at this layer.
    CGameFrameWnd* OpenGameAtPosition(int number, Database* database, const Position* position,
                                      CGameFrameWnd* frame, bool keepPosition) override;
    CEditorFrameWnd* OpenTextOfDatabase(Database* database, int number, bool newWindow) override;
    CEditorFrameWnd* ShowTextItem(RZBaseTextItem* item, Database* database,
                                  bool newWindow) override;
    CEditorFrameWnd* OpenText(int number, RzgDatabase* database, bool newWindow) override;
    RZBaseTextItem* CreateTextItem(const SString& path, bool html) override;
    bool CompactDatabase(const SString& path, bool withoutQuestion) override;
    // False at this layer.
    bool ArchiveDatabase(const SString& path) override;
    TableFrameWnd* OpenTournamentTable(int tournament, Database* database) override;
    TableFrameWnd* OpenGamesTable(const SortedLONGArr& games, Database* database) override;
    bool EditItemHeader(int number, Database* database, bool closeAfter) override;
    CEditorFrameWnd* GetReusableEditorFrame() override;
    int ChooseTextLanguage(const RZBaseTextItem& item) override;

    // Loads game 1 of the database on the clipboard into the game; false without a message
    // when the clipboard holds no such block or the block is damaged.
    static bool PasteGameFromClipboard(RZGame& game);
    // Sets the header values that follow from the moves: the move count, and the opening code
    // when the header has none.
    static void TakeHeaderValuesFromMoves(RZGame& game);

protected:
    // Stores the game at the end of the database (with the wait cursor), then announces and
    // records it; false with message 1363 when the database refused it.
    bool StoreAppendedGame(Database* database, RZGame& game);
};
