// The product play kernel's saved game ("Saved.game") and the tournament version's output: the
// games database written after every move, the published PGN file and the log.
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/system/systeminfo.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/engineconfigstore.h"
#include "app/pgn/pgndatabase.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"
#include "app/play/quarn/quarnboardview.h"
#include "app/play/quarn/savedgamefile.h"

#include <filesystem>
#include <system_error>

namespace {

// Game-annotation kinds that a saved game leaves behind (kinds 16, 17, 18 and 26).
constexpr std::int32_t kUnsavedGameKinds = 0x4070000;

// Closes a database of the manager when it goes out of scope.
class OpenedDatabase {
public:
    explicit OpenedDatabase(Database* database) : database(database) {}
    ~OpenedDatabase() {
        if (database != nullptr)
            GetDBManager()->CloseDatabase(database);
    }
    // A copy would close the same database a second time.
    OpenedDatabase(const OpenedDatabase&) = delete;
    OpenedDatabase& operator=(const OpenedDatabase&) = delete;
    Database* Get() const { return database; }

private:
    Database* database;
};

// The folder "Saved.game" lies in: the kernel's own when set, else the user's program data
// folder; not valid when there is none.
DirEntry SavedGameFolder(const PlayQuarnGameKernel& kernel) {
    if (kernel.savedGameFolder.IsValid())
        return kernel.savedGameFolder;
    const SystemInfo* system = GetSystemInfo();
    return system != nullptr ? system->GetAppDataProgramFolder() : DirEntry();
}

} // namespace

// The level is written first, so it is kept even when there is no folder and the method returns
// false. The place stored beside the game (cursor index, game number, database path, orientation)
// is what RestoreSavedGame reads back.
bool PlayQuarnGameKernel::SaveGameForAutoStart() {
    if (quarnView)
        if (const std::unique_ptr<EngineConfigStore> store = quarnView->OpenLevelStore())
            playLevel.Get().Save(*store);
    RZGame copy;
    copy = GetGame();
    if (copy.body.gameAnnotations != nullptr && copy.body.gameAnnotations->GetCount() != 0) {
        copy.body.gameAnnotations->RemoveKinds(kUnsavedGameKinds);
        // This changes the kernel's header and must come before place.gameIndex is read: a game
        // with annotations is stored with game index 0, so it comes back without a number.
        GetGameHeader().gameNumber = 0;
    }
    SavedGameFile::Place place;
    place.moveIndex = GetCursor().GetTreeIndex();
    place.gameIndex = GetGameHeader().gameNumber;
    place.database = GetDatabasePath().IsValid() ? GetDatabasePath().GetFull() : SString();
    const QuarnBoardView* board = GetBoardView();
    place.boardFlipped = board != nullptr && board->IsFlipped();
    const DirEntry folder = SavedGameFolder(*this);
    if (!folder.IsValid())
        return false;
    std::error_code error;
    // This overload reports a file system failure in error instead of throwing. The code is not
    // examined; Save below decides the result.
    std::filesystem::create_directories(folder.GetFull().GetStr(), error);
    SavedGameFile file(folder);
    return file.Save(copy, place);
}

// The level is loaded and the clock restarted before the checks, so both take effect even when
// false is returned. The game is restored only while the current line is still empty.
bool PlayQuarnGameKernel::RestoreSavedGame() {
    if (quarnView)
        if (const std::unique_ptr<EngineConfigStore> store = quarnView->OpenLevelStore()) {
            playLevel.Get().Load(*store);
            playLevel.Mirror();
            RestartClockFromLevel(false);
        }
    if (GetCursor().GetLineLength() >= 1)
        return false;
    RZGame restored;
    SavedGameFile::Place place;
    const DirEntry folder = SavedGameFolder(*this);
    if (!folder.IsValid())
        return false;
    SavedGameFile file(folder);
    if (!file.Load(restored, place))
        return false;
    loading = true;
    SetGame(restored);
    loading = false;
    // Cleared here because the stored index replaces it only when it is not 0.
    GetGameHeader().gameNumber = 0;
    GotoStart();
    // Stopping at a line's end: a game left at its last move comes back there, not at the
    // start.
    if (place.moveIndex != 0)
        GetCursor().GotoTreeIndex(place.moveIndex, true);
    if (place.gameIndex != 0)
        GetGameHeader().gameNumber = place.gameIndex;
    if (place.database.Len() != 0)
        SetDatabasePath(DirEntry(place.database));
    if (QuarnBoardView* board = GetBoardView())
        board->SetFlipped(place.boardFlipped);
    // Built from the cursor, so it has to follow the jump to the stored move.
    if (EvalHistoryDisplay* history = coaching.GetEvalHistory())
        history->RebuildFromGame(GetCursor(), true);
    RebuildClockFromMoveTimes();
    Refresh(true, true);
    return true;
}

// Returns 1 when this is not the tournament version or no file database opens, else 0. Repeated
// calls keep one entry per game: with 12 games stored, a new game at line length 1 is appended as
// number 13; at length 2 the header of game 13 matches and that entry is replaced.
int PlayQuarnGameKernel::SaveFinishedGameToDatabase() {
    if (!tournament.version)
        return 1;
    DBManager* manager = GetDBManager();
    OpenedDatabase database(manager != nullptr ? manager->OpenStandardDatabase(1, GetVariant())
                                               : nullptr);
    RZFileDatabase* file = database.Get() != nullptr ? database.Get()->AsFileDatabase() : nullptr;
    if (file == nullptr)
        return 1;
    GameHeader& header = GetGameHeader();
    header.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
    UpdateGameEco(GetCursor(), false);
    const int count = file->GetGameCount();
    // Game numbers start at 1, so count is the last game. Length 1 skips the comparison, as a new
    // game with the same players and tournament would otherwise overwrite the previous one.
    if (count > 0 && GetCursor().GetLineLength() > 1) {
        GameHeader last;
        if (file->LoadHeader(count, &last) == 0 && last.whitePlayer == header.whitePlayer &&
            last.blackPlayer == header.blackPlayer && last.tournament == header.tournament &&
            file->ReplaceGame(count, &GetGame()) == 0)
            SetModified(false);
    }
    // Still modified means nothing was replaced: the last game is another one, the line is too
    // short, or loading or replacing failed.
    if (IsModified()) {
        file->AppendGame(&GetGame());
        SetModified(false);
    }
    return 0;
}

// A call arriving while a publication is running returns true at once and writes nothing.
bool PlayQuarnGameKernel::Publish() {
    if (publishing)
        return true;
    if (!tournament.version || !tournament.pgn)
        return false;
    publishing = true;
    const DirEntry target = tournament.GetPublishFile();
    const std::filesystem::path path(target.GetFull().GetStr());
    std::error_code error;
    // In an existing folder the previous file is removed, so that the PGN holds just the current
    // game; otherwise the folder is created.
    if (std::filesystem::is_directory(path.parent_path(), error))
        std::filesystem::remove(path, error);
    else
        std::filesystem::create_directories(path.parent_path(), error);
    bool written = false;
    {
        PgnDatabase pgn(target.GetFull(), true, false);
        written = pgn.AppendGame(&GetGame()) == 0;
    }
    publishing = false;
    return written;
}

Database* PlayQuarnGameKernel::GetSaveDatabase(bool ask) {
    return ChooseTargetDatabase(ask);
}

// The last save target is tried only if the caller does not insist on asking, the game has no
// database name of its own and the file still exists. It is returned open; in other cases the base
// class chooses.
Database* PlayQuarnGameKernel::ChooseTargetDatabase(bool askAlways) {
    DBManager* manager = GetDBManager();
    const DirEntry& last = settings.lastSave;
    if (!askAlways && manager != nullptr && GetDatabasePath().GetName().Len() == 0 &&
        last.GetName().Len() != 0 && last.IsExistingFile()) {
        if (Database* recent = manager->OpenDatabase(last.GetFull())) {
            if (recent->IsWritable() && recent->AsFileDatabase() != nullptr)
                return recent;
            manager->CloseDatabase(recent);
        }
    }
    return GameDocument::PlayGameKernel::ChooseTargetDatabase(askAlways);
}

bool PlayQuarnGameKernel::SaveGameToDatabase(bool ask) {
    // The qualified call is needed: this class's SaveGameAs calls this method, so an unqualified
    // call would recurse without end.
    if (!GameDocument::PlayGameKernel::SaveGameAs(ask))
        return false;
    // Recorded only after a successful save, for ChooseTargetDatabase to reuse.
    settings.lastSave = GetDatabasePath();
    return true;
}

bool PlayQuarnGameKernel::SaveGameAs(bool askTarget) {
    return SaveGameToDatabase(askTarget);
}
