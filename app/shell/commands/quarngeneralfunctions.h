#pragma once
// QuarnGeneralFunctions: the product's general functions. Games open in game windows (found
// or made by the chess frame manager), the factory reset asks first and also resets the
// product's sets, compaction lets the windows step aside while the files are rewritten, and
// databases can be packed into archives.
#include "app/shell/commands/dbgeneralfunctions.h"

#include <memory>

class QuarnGeneralFunctions : public DBGeneralFunctions {
public:
    // Message numbers of the product's services.
    static constexpr std::int32_t kMsgResetQuestion = 774;

    // The game frame that shows game n of the database already, else the given frame (or a
    // new one) with game n loaded; brought to the front once the current message is handled.
    // Null when a game is being opened already (a request from a message pumped meanwhile),
    // when the given frame's changed game is kept (the user cancelled the question), or when
    // the game cannot be loaded.
    CGameFrameWnd* OpenGameInWindow(int number, Database* database, CGameFrameWnd* frame, int ply,
                                    bool keepPosition) override;
    // OpenGameInWindow, then the cursor goes where the game reaches the position.
    CGameFrameWnd* OpenGameAtPosition(int number, Database* database, const Position* position,
                                      CGameFrameWnd* frame, bool keepPosition) override;
    // After the user agreed: every set back to its defaults, the recent lists emptied and
    // the user's rating file deleted.
    void ResetFactorySettings() override;
    // The database layer's compaction, asked first (unless told not to), with the windows
    // moved to a reading stand-in of the database while the files are rewritten.
    bool CompactDatabase(const SString& path, bool withoutQuestion) override;
    // Packs the database into an archive the user names in a save chooser; message 4 on
    // success. A failed archive leaves no file behind. False when another operation runs,
    // the user cancelled or packing failed.
    bool ArchiveDatabase(const SString& path) override;

    using DBGeneralFunctions::AppendGame;
    // Appends the game without the header dialog (the product's quiet variant); false with
    // message 1363 when the database refused it.
    bool AppendGame(Database* database, RZGame* game);

private:
    // A second instance of the database's files, of its kind, which no manager holds.
    static std::unique_ptr<Database> ReadingStandIn(Database& database);

    // Set while a game is being opened.
    bool openingGame_ = false;
};
