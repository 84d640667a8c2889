// The kernel's new games and set-up positions, and loading from and saving to databases.
#include "app/chess/chess960position.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzannotator.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/setupposition.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"

#include <memory>

namespace GameDocument {

namespace {

// Messages of the save and load operations.
constexpr int kDefaultPlayerMessage = 1128;
constexpr int kReplaceFailedMessage = 1363;
constexpr int kTargetNotWritableMessage = 1582;
// Kind code of online databases, which keep no path of their own.
constexpr int kOnlineDatabaseKind = 5;
// Kind of the database event that says one game was replaced.
constexpr std::int32_t kGameReplacedEvent = 66;
// Longest annotator name taken from the user's name.
constexpr unsigned kMaxAnnotatorLength = 99;

void ShowSaveError(int messageId) {
    // Without a feedback manager the error goes unshown, so callers must still report failure
    // through their result.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(messageId);
}

void ShowHourGlass(bool on) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowHourGlass(on);
}

// Releases a database of the manager when the scope ends.
class OpenedDatabase {
public:
    // Takes over the duty to close the database. Null is accepted and means there is nothing to
    // close.
    explicit OpenedDatabase(Database* database) : database(database) {}
    ~OpenedDatabase() {
        if (database != nullptr)
            GetDBManager()->CloseDatabase(database);
    }
    // A copy would close the same database a second time, so copying is ruled out.
    OpenedDatabase(const OpenedDatabase&) = delete;
    OpenedDatabase& operator=(const OpenedDatabase&) = delete;
    Database* Get() const { return database; }

private:
    Database* database;
};

// Bit t set for every annotation type t from 2 to 15 found in the line or its variations.
std::uint16_t AnnotationKindsOf(const MoveLine& line) {
    std::uint16_t kinds = 0;
    for (int ply = 0; ply < line.count; ++ply) {
        const MoveNode& node = line.nodes[ply];
        if (const MoveAnnoBlock* block = node.annotations) {
            for (std::uint16_t i = 0; i < block->GetCount(); ++i) {
                // The low seven bits are the type; the top bit is masked off. A stored 0x83 gives
                // type 3 and sets bit 3, value 8. Types 0, 1 and those from 16 up are skipped,
                // which also keeps the shift inside the 16-bit result.
                const unsigned type = block->EntryAt(i).type & 0x7F;
                if (type >= 2 && type < 16)
                    kinds = static_cast<std::uint16_t>(kinds | (1u << type));
            }
        }
        // The recursion gathers kinds from variations at every depth, so an annotation deep in a
        // side line counts as present.
        if (node.variations != nullptr)
            for (int v = 0; v < node.variations->GetCount(); ++v)
                kinds =
                    static_cast<std::uint16_t>(kinds | AnnotationKindsOf(node.variations->At(v)));
    }
    return kinds;
}

} // namespace

void MiniGameKernel::GetDefaultPlayerName(SString& text) {
    text = GetMessageText(kDefaultPlayerMessage);
}

// A header counts as unnamed if Black has no last name and White equals the default player built
// from the message text.
bool MiniGameKernel::NamesNoPlayers(const GameHeader& header) {
    SString placeholder;
    GetDefaultPlayerName(placeholder);
    return header.blackPlayer.GetLastName().Len() == 0 &&
           header.whitePlayer == RZPlayer(placeholder);
}

// Every question is asked before the first change, so a false result leaves the current game as it
// was.
bool MiniGameKernel::NewGameAskVariant(bool askVariant) {
    if (!CanDiscardGame())
        return false;
    const int current = GetVariant();
    // The variant is asked for only if the current game is not classical; a classical game is
    // followed directly by NewGame.
    if (!askVariant || current == Variant::kClassical) {
        NewGame();
        return true;
    }
    // Without services the answer is -1, the same as a cancelled question.
    const int variant = services ? services->AskVariant(current) : -1;
    if (variant < 0)
        return false;
    int start = -1;
    if (variant == Variant::kChess960) {
        // The number proposed is that of the current game's start position.
        const int proposed = StoredChess960Number(*game->body.setup.position);
        start = services ? services->AskChess960Start(proposed) : -1;
        if (start < 0)
            return false;
    }
    BeginUpdate();
    // Recording is off while the game is built, so the steps in between are not recorded one by
    // one. It is restored before PublishNewGame, which then publishes the finished game once, or
    // nothing if recording was off before.
    const bool wasRecording = recording;
    recording = false;
    NewGame();
    if (variant != Variant::kClassical) {
        cursor->SetVariant(variant);
        cursor->ResetToStart();
    }
    // The value stays -1 unless Chess960 was chosen, and 0 is a valid start number, so the test is
    // for 0 or more.
    if (start >= 0) {
        Chess960Position arranged;
        arranged.SetStartNumber(start);
        cursor->SetStartPosition(arranged);
    }
    ShowVariantOnBoard();
    GameLoaded();
    AddVariantComment(*cursor);
    recording = wasRecording;
    PublishNewGame();
    EndUpdate();
    return true;
}

void MiniGameKernel::StartFromSetupPosition(const SetupPosition& setup,
                                            const SString& description) {
    BeginUpdate();
    // The header is cleared before the lines below write the start number and the description into
    // it; in the other order both would be lost.
    ClearEnginesAndHeader();
    GameHeader& header = game->header;
    // A Chess960 game keeps its start number in the header's ECO field.
    if (setup.position->GetVariant() == Variant::kChess960)
        header.SetEcoFromKey(StoredChess960Number(*setup.position));
    // The description is stored as Black's name, and only if the setting asks for it and the text
    // is not empty.
    if (settings.setPosDescription && description.Len() != 0)
        header.blackPlayer = RZPlayer(description);
    cursor->SetupFromPosition(setup);
    cursor->ClearGame();
    ShowVariantOnBoard();
    GameLoaded();
    modified = true;
    navigation.Reset();
    PositionSetUp();
    EndUpdate();
}

bool MiniGameKernel::SetupFromPosition(const Position& position) {
    // An invalid position is refused before the current game is touched.
    if (!position.IsValidSetup())
        return false;
    SetupPosition setup;
    setup.Assign(position);
    setup.startMoveNumber = 0;
    StartFromSetupPosition(setup);
    // The set-up must be freed by hand, after StartFromSetupPosition has finished reading it.
    setup.Free();
    return true;
}

bool MiniGameKernel::EnterPositionDialog() {
    if (!CanDiscardGame() || !services)
        return false;
    int variant = GetVariant();
    if (variant != Variant::kClassical) {
        variant = services->AskVariant(variant);
        if (variant < 0)
            return false;
    }
    SetupPosition setup;
    // The set-up first gets the variant's standard position and then the cursor's, so the dialog
    // opens with the position now on the board. The start move number is taken separately from the
    // game's own set-up.
    setup.SetStandard(variant);
    setup.Assign(*cursor->position);
    setup.startMoveNumber = game->body.setup.startMoveNumber;
    SString description;
    const bool confirmed = services->AskPosition(setup, description);
    if (confirmed) {
        BeginUpdate();
        // As in NewGameAskVariant, recording is off while the game is built and the result is
        // published once at the end.
        const bool wasRecording = recording;
        recording = false;
        StartFromSetupPosition(setup, description);
        // The snapshots belong to the game just replaced, so Undo must not reach back to them.
        ClearUndo();
        AddVariantComment(*cursor);
        recording = wasRecording;
        PublishNewGame();
        EndUpdate();
    }
    // Reached after confirming and after cancelling alike; the earlier returns leave before the
    // set-up exists.
    setup.Free();
    return confirmed;
}

bool MiniGameKernel::TakeOverHandedGame() {
    // NewGame runs before the hand-over is tried, so even a false result comes after the former
    // game was replaced.
    NewGame();
    SString path;
    if (!services || !services->ReadHandedGame(*cursor, path))
        return false;
    databasePath = DirEntry(path);
    // The game counts as modified although it now has a database path.
    modified = true;
    RefreshAll(true, true);
    return true;
}

void MiniGameKernel::ShowVariantOnBoard() {
    if (board != nullptr)
        board->SetBoardVariant(*cursor->position);
    link->BoardVariantChanged();
}

// Compares the annotation kinds the header announces with those found in the moves. Announced
// types 2 and 3 are 0b1100; if only type 2 is present, 0b0100, then 0b1000 is missing and set as a
// flag in the body. An empty main line gets no flags.
void MiniGameKernel::ReconcileAnnotationFlags() {
    GameHeader& header = game->header;
    const std::uint16_t announced = header.GetAnnotationKinds();
    const std::uint16_t present = AnnotationKindsOf(game->body.mainLine);
    const std::uint16_t missing = static_cast<std::uint16_t>(announced & ~present);
    if (game->body.mainLine.count > 0 && missing != 0)
        game->body.SetGameFlagBits(missing, true);
    // The announcement is cleared in every case, so a second call finds nothing missing.
    header.SetAnnotationKinds(0);
}

bool MiniGameKernel::LoadGameFromDatabase(Database& database, int number) {
    // The cursor leaves the old moves before LoadGame replaces them, and is put at the start again
    // once the new game is in place.
    cursor->GotoStart();
    // LoadGame reports success with 0.
    if (database.LoadGame(number, game, 0) != 0)
        return false;
    cursor->GotoStart();
    ReconcileAnnotationFlags();
    RefreshAll(true, true);
    GameLoaded();
    // The flag is cleared after ReconcileAnnotationFlags, so its changes to a freshly loaded game
    // do not count as an edit.
    modified = false;
    SetSourceDatabase(database, number);
    return true;
}

void MiniGameKernel::SetSourceDatabase(Database& database, int number) {
    // For an online database databasePath keeps its former value, and that value is what the call
    // below passes on.
    if (database.kind != kOnlineDatabaseKind)
        databasePath = DirEntry(database.path);
    if (services)
        services->RememberRecentGame(databasePath, game->header, number);
    GameReplaced();
}

bool MiniGameKernel::HasDatabaseFile() {
    return databasePath.GetName().Len() != 0 && databasePath.IsExistingFile();
}

bool MiniGameKernel::SaveGame(bool confirm) {
    if (!AllowsSaving())
        return false;
    // An empty path is not given to the manager; the null it yields leads to SaveGameAs below.
    Database* opened = databasePath.GetName().Len() == 0
                           ? nullptr
                           : GetDBManager()->OpenDatabase(databasePath.GetFull());
    // The guard closes the database on every return. During the nested SaveGameAs calls it is
    // still open, because the guard ends after the returned value has been computed.
    OpenedDatabase database(opened);
    // A database that is absent or read-only cannot take the game, so the user is asked for
    // another. With number 0 the database is usable but holds no game to replace, so
    // SaveGameAs(false) may append to it without asking.
    if (opened == nullptr || !opened->IsWritable())
        return SaveGameAs(true);
    const int number = game->header.gameNumber;
    if (number == 0)
        return SaveGameAs(false);
    // Without services there is no one to ask, and the game is replaced even if confirmation was
    // requested.
    if (confirm && services && !services->AskReplace(game->header, number, *opened))
        return false;
    ShowHourGlass(true);
    const bool replaced = opened->ReplaceGame(number, game) == 0;
    if (replaced) {
        // The event carries the database pointer, so it is sent while the guard still holds the
        // database open.
        DBChangeEvent event(kGameReplacedEvent, opened, nullptr);
        if (AppEventBus* bus = GetAppEventBus())
            bus->Broadcast(event, this);
        if (services)
            services->RememberRecentGame(databasePath, game->header, number);
        link->GameLoaded();
        modified = false;
    } else {
        // On failure modified is left alone, so unsaved changes still count as unsaved.
        ShowSaveError(kReplaceFailedMessage);
    }
    ShowHourGlass(false);
    return replaced;
}

bool MiniGameKernel::SaveGameAs(bool askTarget) {
    if (!AllowsSaving())
        return false;
    OpenedDatabase target(ChooseTargetDatabase(askTarget));
    if (target.Get() == nullptr)
        return false;
    // Appending is done through the file database, so a target of another type is refused just
    // like one that is read-only.
    RZFileDatabase* file = target.Get()->AsFileDatabase();
    if (!target.Get()->IsWritable() || file == nullptr) {
        ShowSaveError(kTargetNotWritableMessage);
        return false;
    }
    // The header and the ECO code are completed before AppendGame, so they are stored with the
    // game.
    FillHeaderBeforeSave(*target.Get());
    UpdateGameEco(*cursor, true);
    if (file->AppendGame(game) != 0)
        return false;
    // From here on the target is the game's own database: the next SaveGame opens this path.
    databasePath = DirEntry(target.Get()->path);
    link->GameLoaded();
    modified = false;
    return true;
}

// Returns an open database that the caller must close, as SaveGameAs does through OpenedDatabase,
// or null if no target was chosen or opened. The game's own database is used without asking if
// askAlways is false and it is writable.
Database* MiniGameKernel::ChooseTargetDatabase(bool askAlways) {
    DBManager* manager = GetDBManager();
    if (!askAlways && HasDatabaseFile()) {
        Database* own = manager->OpenDatabase(databasePath.GetFull());
        if (own != nullptr && own->IsWritable())
            return own;
        // A path that holds no database was reported by the manager (message 1115).
        if (own != nullptr)
            manager->CloseDatabase(own);
    }
    DirEntry chosen;
    if (targetChooser == nullptr || !targetChooser->AskTargetPath(settings.lastSave, chosen))
        return nullptr;
    // The choice is remembered before it is opened, so it is the next suggestion even if opening
    // fails.
    settings.lastSave = chosen;
    return chosen.IsExistingFile() ? manager->OpenDatabase(chosen.GetFull())
                                   : manager->CreateNewDatabase(chosen.GetFull());
}

void MiniGameKernel::FillHeaderBeforeSave(Database& /*database*/) {
    GameHeader& header = game->header;
    // Dates are filled in only if the whole header is empty; one that already has some content
    // keeps its dates, even blank ones.
    if (header.IsEmpty()) {
        const std::uint32_t today = PackedDate().GetWord();
        header.tournament.Date = today;
        header.source.Date = today;
        header.source.SecondDate = today;
    }
    // The user becomes annotator only if there is something annotated or a variation, no annotator
    // is named yet and the user's name is known. A name of 120 characters is cut to its first 99.
    if (game->body.HasAnnotationsOrVariations() && header.annotator.GetDisplayName().Len() == 0 &&
        settings.userPlayerName.Len() != 0)
        header.annotator = RZAnnotator(SString(settings.userPlayerName, 0, kMaxAnnotatorLength));
}

namespace {

// Makes the kernel's print view of the kind for its cursor, unless a 3D board is being made.
void OpenPrintView(MiniGameKernel& kernel, void* frame, int kind) {
    const SystemInfo* system = GetSystemInfo();
    if (system != nullptr && system->IsCreating3DBoard())
        return;
    RZPrintInfo info;
    info.kind = kind;
    // The view gets the address of the kernel's own cursor, not a separate one made for printing.
    info.cursor = &kernel.GetCursor();
    // A print view that cannot be made leaves the window as it was; the user may try again.
    try {
        kernel.CreatePrintView(frame, info);
    } catch (...) {
    }
}

} // namespace

void MiniGameKernel::PrintScoresheet(void* frame) {
    OpenPrintView(*this, frame, kPrintScoresheet);
}

void MiniGameKernel::PrintGame(void* frame) {
    OpenPrintView(*this, frame, kPrintGame);
}

void MiniGameKernel::PrintDiagram(void* frame) {
    OpenPrintView(*this, frame, kPrintDiagram);
}

// Without a maker of print views the result is null; OpenPrintView ignores it, so the print
// command then has no effect.
RZView* MiniGameKernel::CreatePrintView(void* frame, const RZPrintInfo& info) {
    return printViews ? printViews->CreatePrintView(frame, info) : nullptr;
}

} // namespace GameDocument
