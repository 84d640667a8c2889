/*
 * Holds what an engine match and an engine tournament have in common: the general settings with
 * their defaults and storage, and the handling of the two players' engines. LoadEngines fills two
 * handles from their specs and connects them to output panes; SetupBooks and ApplyEngineOptions
 * then give them books and the time control, and UnloadEngines returns the panes and lets the
 * engines go. After a game, WriteGameInfo puts the engines' statistics into it. The stopped flag
 * is checked between the loading steps and also keeps a load failure from being reported.
 */
#include "app/matches/engineengine.h"

#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/bookmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginegamestatistics.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The key of a tournament period's field: "Tourn", the period's digit and the field.
SString PeriodKey(int period, const char* field) {
    // Periods count from 0, so period 1 with "Moves" gives "Tourn1Moves". ReadGeneral and
    // WriteGeneral both build their keys here, which keeps them the same.
    return SString(("Tourn" + std::to_string(period) + field).c_str());
}

} // namespace

// Takes the first name that isn't empty, in the order machine, town, last name, first name. With
// no machine name but a town set, the town becomes the title. Empty when there are no settings or
// all four are empty.
SString EngineEngine::DefaultTitle() {
    const FrameParams* user = GetFrameSettings();
    if (user == nullptr)
        return SString();
    for (const SString* name :
         {&user->machineName, &user->userTown, &user->UserLast, &user->UserFirst})
        if (name->Len() > 0)
            return *name;
    return SString();
}

// Also clears the stopped flag, without which LoadEngines would refuse to load. The name of the
// openings database is left as it is; with useOpeningsDatabase off, SetupBooks pays no attention
// to it.
void EngineEngine::SetDefaults() {
    title = DefaultTitle();
    useOpeningsDatabase = false;
    permanentBrain = false;
    controlKind = 0;
    gameType = 0;
    stopped = false;
    firstOpeningGame = 1;
    colourChange = true;
    bookLearning = true;
    blitz[0] = TimeControlRecord{24000, 200, 1000, 3};
    blitz[1] = TimeControlRecord{0, 0, 1000, 5};
    periods[0] = TimeControlRecord{720000, 0, 40, 1};
    periods[1] = TimeControlRecord{360000, 0, 20, 1};
    periods[2] = TimeControlRecord{180000, 0, 1000, 0};
}

Engine* EngineEngine::LoadSpecEngine(ChessEngine64::EngineSpec& engineSpec,
                                     ChessEngine64::EngineWrapper& handle) {
    if (!engineSpec.LoadEngine(handle))
        return nullptr;
    Engine* engine = handle.GetEngine();
    // An engine that isn't UCI overwrites the title and name in the caller's spec with its own
    // name. A UCI engine keeps the names from the spec, and so does an engine that reports an
    // empty name.
    if (engine != nullptr && !engine->IsUci() && engine->GetName().Len() > 0) {
        engineSpec.Title = engine->GetName();
        engineSpec.Name = engine->GetName();
    }
    return engine;
}

// Empties both handles first, then loads A before B and passes over human players, whose handles
// stay empty. Panes borrowed earlier are kept, because only the handles are unloaded here and
// ConnectPanes recognises them again. False means stopped or failed; if B fails, A's engine is
// still in its handle, so the caller has to unload it.
bool EngineEngine::LoadEngines(ChessEngine64::EngineSpec& specA, ChessEngine64::EngineSpec& specB,
                               ChessEngine64::EngineWrapper& handleA,
                               ChessEngine64::EngineWrapper& handleB, LocalEngineManager* engines) {
    UnloadHandles(handleA, handleB);
    ChessEngine64::EngineSpec* engineSpecs[2] = {&specA, &specB};
    ChessEngine64::EngineWrapper* handles[2] = {&handleA, &handleB};
    for (int k = 0; k < 2; ++k) {
        if (stopped)
            return false;
        if (engineSpecs[k]->IsHuman())
            continue;
        if (LoadSpecEngine(*engineSpecs[k], *handles[k]) == nullptr) {
            ReportLoadFailure(engineSpecs[k]->Name);
            return false;
        }
    }
    // The flag is tested once more because a stop may have come during the last load; the panes
    // are then not touched.
    if (stopped)
        return false;
    if (engines != nullptr)
        ConnectPanes(*engines, handleA, handleB);
    return true;
}

void EngineEngine::ConnectPanes(LocalEngineManager& engines, ChessEngine64::EngineWrapper& handleA,
                                ChessEngine64::EngineWrapper& handleB) {
    for (ChessEngine64::EngineWrapper* handle : {&handleA, &handleB}) {
        if (handle->GetEngine() == nullptr || (handle == &handleB && &handleB == &handleA))
            continue;
        const bool borrowed =
            std::any_of(borrowedPanes.begin(), borrowedPanes.end(),
                        [handle](const BorrowedPane& pane) { return pane.handle == handle; });
        // The handle has kept its pane from an earlier load and may hold another engine now, so
        // only the title is renewed. Borrowing again would take a second pane for the same handle.
        if (borrowed) {
            engines.ShowEngineTitle(handle);
            continue;
        }
        // The number passed is how many panes are on loan so far: 0 for the first, 1 for the
        // second. Without a lender or a free pane the engine simply goes without one, and loading
        // still succeeds.
        EngineOutputWindow* pane =
            engines.lendPane ? engines.lendPane(static_cast<int>(borrowedPanes.size())) : nullptr;
        if (pane == nullptr)
            continue;
        // HasPair has to be asked before AddPair below, since afterwards the handle would be known
        // in any case. The answer is kept as "joined" and tells ReturnPanes how to undo the loan.
        borrowedPanes.push_back({&engines, handle, pane, !engines.HasPair(handle)});
        // The manager listens to the handle from now on, which its output handlers (the
        // evaluation profile's feed) hear too, and shows its name in the pane.
        engines.AddPair(handle, pane);
    }
}

void EngineEngine::ReturnPanes() {
    for (const BorrowedPane& borrowed : borrowedPanes) {
        // A handle that joined the manager through ConnectPanes is taken out again. One that was
        // there before stays and only loses its window. Either way the pane is detached before it
        // goes back to its lender.
        if (borrowed.joined)
            borrowed.engines->DetachPair(borrowed.handle);
        else
            borrowed.engines->PairEngineWindow(borrowed.handle, nullptr);
        if (borrowed.engines->returnPane)
            borrowed.engines->returnPane(borrowed.pane);
    }
    borrowedPanes.clear();
}

// The panes go back first, while the handles still hold their engines; the manager then no longer
// shows a handle that is being emptied.
void EngineEngine::UnloadEngines(ChessEngine64::EngineWrapper& handleA,
                                 ChessEngine64::EngineWrapper& handleB) {
    ReturnPanes();
    UnloadHandles(handleA, handleB);
}

void EngineEngine::UnloadHandles(ChessEngine64::EngineWrapper& handleA,
                                 ChessEngine64::EngineWrapper& handleB) {
    // A handle that lets go of an engine nobody else uses unloads it through the registry.
    for (ChessEngine64::EngineWrapper* handle : {&handleA, &handleB}) {
        if (handle->GetEngine() == nullptr)
            continue;
        handle->Stop();
        handle->SetEngine(nullptr);
    }
}

// Starts from empty handles, so every early way out means playing without books. That is the case
// without a book manager, or when the openings come from a database, which takes the switch, a
// game number other than 0 and a name together. A book that can't be opened is no failure: its
// player goes without, and the result is still true.
bool EngineEngine::SetupBooks(ChessEngine64::EngineSpec& specA, ChessEngine64::EngineSpec& specB,
                              ChessEngine64::EngineWrapper& handleA,
                              ChessEngine64::EngineWrapper& handleB) const {
    ClearBooks(handleA, handleB);
    ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
    if (manager == nullptr ||
        (useOpeningsDatabase && firstOpeningGame != 0 && openingsDatabase.Len() > 0))
        return true;
    ChessEngine64::EngineSpec* engines[2] = {&specA, &specB};
    ChessEngine64::OpeningsBook* books[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        ChessEngine64::EngineSpec& engine = *engines[k];
        if (engine.IsHuman() || !engine.WithBook || engine.Book.Len() == 0)
            continue;
        books[k] = manager->OpenBook(engine.Book);
        if (books[k] != nullptr)
            engine.ApplyBookSettings(books[k]->options);
    }
    // When A is human, its handle gets B's book if there is one. A human B gets no book. With
    // books for two engines each handle has its own.
    handleA.SetBook(specA.IsHuman() && books[1] != nullptr ? books[1] : books[0]);
    handleB.SetBook(specB.IsHuman() ? nullptr : books[1]);
    // Gives back what OpenBook handed out, and only after the handles have been given their books.
    for (ChessEngine64::OpeningsBook* book : books)
        if (book != nullptr)
            manager->ReleaseBook(book);
    return true;
}

void EngineEngine::ClearBooks(ChessEngine64::EngineWrapper& handleA,
                              ChessEngine64::EngineWrapper& handleB) {
    handleA.SetBook(nullptr);
    handleB.SetBook(nullptr);
}

// Fills all three periods in either mode. The record's "spare" field is the number of moves, and
// "perMove" becomes the increment. Blitz has just two records, so the third period is marked Unset
// instead of being left with old contents.
void EngineEngine::GetTimeControl(TimeControlPeriod periods[3]) const {
    const auto period = [](const TimeControlRecord& record) {
        TimeControlPeriod result;
        result.time = record.time;
        result.increment = record.perMove;
        result.moves = record.spare;
        result.kind = record.type;
        return result;
    };
    if (UsesBlitzControl()) {
        periods[0] = period(blitz[0]);
        periods[1] = period(blitz[1]);
        periods[2] = TimeControlPeriod{0, 0, 0, TimeControlPeriod::Unset};
        return;
    }
    // The parameter hides the field of the same name, so this-> is needed to reach the stored
    // records.
    for (int i = 0; i < 3; ++i)
        periods[i] = period(this->periods[i]);
}

// Clock and search level get the same control, so the engines reckon with the time that the clock
// really gives. The level is completed before its address goes to the handles; both share the
// kernel's one level, so a later change to it isn't a matter of one player alone.
void EngineEngine::ApplyEngineOptions(GameDocument::PlayGameKernel& kernel,
                                      ChessEngine64::EngineWrapper& handleA,
                                      ChessEngine64::EngineWrapper& handleB) const {
    TimeControlPeriod control[3];
    GetTimeControl(control);
    kernel.GetClock().SetTimeControl(control);
    ChessEngine64::SearchSettings& level = kernel.GetLevel();
    level.SetTimeControl(control);
    level.UseTimeControl();
    handleA.SetSearchSettings(&level);
    handleB.SetSearchSettings(&level);
}

// Builds one line for the processor, left out when empty, then a "W=" line and a "B=" line. Each
// has depth and speed, followed by tablebase and book only where there are any, separated by "; ".
// Index 0 is White in both arrays.
SString EngineEngine::GameInfoText(const SString& processor,
                                   const ChessEngine64::EngineGameStatistics statistics[2],
                                   const SString books[2]) {
    std::string text = processor.GetStr();
    if (!text.empty())
        text += "\r\n";
    for (int side = 0; side < 2; ++side) {
        const ChessEngine64::EngineGameStatistics& played = statistics[side];
        if (side == 1)
            text += "\r\n";
        text += side == 0 ? "W=" : "B=";
        text += std::string(played.GetDepthText().GetStr()) + "; " + played.GetSpeedText().GetStr();
        if (played.GetTablebaseAccesses() > 0)
            text += std::string("; ") + played.GetTablebaseText().GetStr();
        if (books[side].Len() > 0)
            text += std::string("; ") + books[side].GetStr();
    }
    return SString((text + "\r\n").c_str());
}

void EngineEngine::WriteGameInfo(GameDocument::PlayGameKernel& kernel,
                                 const EngineGameRunner& runner,
                                 const ChessEngine64::EngineWrapper& white,
                                 const ChessEngine64::EngineWrapper& black) {
    const ChessEngine64::EngineGameStatistics statistics[2] = {runner.GetStatistics(0),
                                                               runner.GetStatistics(1)};
    // Both sides need statistics; if one has none, as when a human played, the game is left
    // unchanged.
    if (statistics[0].Count == 0 || statistics[1].Count == 0)
        return;
    std::string processor = SystemInfo::GetCpuName().GetStr();
    if (const std::uint32_t speed = SystemInfo::GetCpuSpeedMHz(); speed > 0)
        processor += " " + std::to_string(speed) + " MHz";
    SString books[2];
    const ChessEngine64::EngineWrapper* handles[2] = {&white, &black};
    for (int side = 0; side < 2; ++side)
        if (const ChessEngine64::OpeningsBook* book = handles[side]->GetBook()) {
            const std::string path = book->GetPath().GetStr();
            // Keeps the file name only: "/books/main.bin" becomes "main.bin". Without a slash
            // find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept.
            books[side] = SString(path.substr(path.find_last_of('/') + 1).c_str());
        }
    RZGame& game = kernel.GetGame();
    game.body.GetGameAnnotations().SetText(
        GameInfoText(SString(processor.c_str()), statistics, books), 0, kGameInfoLanguage);
    const EvalScore first[2] = {statistics[0].GetFirstDeepEvaluation(),
                                statistics[1].GetFirstDeepEvaluation()};
    // Kind -1 marks a missing evaluation. The annotator field is replaced only when both sides
    // have one, White's first and then Black's.
    if (first[0].kind != -1 && first[1].kind != -1)
        game.header.annotator = RZAnnotator(first[0].ToText() + ";" + first[1].ToText());
}

void EngineEngine::ReportLoadFailure(const SString& name) const {
    if (stopped)
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(kLoadFailureText) + "\n" + name);
}

// Copies the settings but not the state: stopped keeps its value here, and so does gameType.
void EngineEngine::CopyFrom(const EngineEngine& other) {
    title = other.title;
    controlKind = other.controlKind;
    for (int i = 0; i < 2; ++i)
        blitz[i] = other.blitz[i];
    for (int i = 0; i < 3; ++i)
        periods[i] = other.periods[i];
    openingsDatabase = other.openingsDatabase;
    firstOpeningGame = other.firstOpeningGame;
    useOpeningsDatabase = other.useOpeningsDatabase;
    colourChange = other.colourChange;
    permanentBrain = other.permanentBrain;
    bookLearning = other.bookLearning;
}

void EngineEngine::ReadGeneral(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section.
    if (config.OpenGroupToRead(SString("General"))) {
        config.ReadString(SString("Title"), title);
        config.ReadBool(SString("PermanetBrain"), permanentBrain);
        config.ReadBool(SString("ColChange"), colourChange);
        config.ReadBool(SString("BookLearning"), bookLearning);
        config.ReadBool(SString("UseOpeningDB"), useOpeningsDatabase);
        // Values read through a local reach their field only when the read succeeds, so a missing
        // key leaves the current setting. The game type is checked as well: a number outside the
        // known range becomes 0.
        int first = firstOpeningGame;
        if (config.ReadInt(SString("FirstGameOpeningDB"), first))
            firstOpeningGame = first;
        unsigned type = gameType;
        if (config.ReadUInt(SString("GameType"), type))
            gameType = type < kGameTypes ? type : 0;
        config.ReadString(SString("OpeningDB"), openingsDatabase);
    }
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString("TimeControl")))
        return;
    int kind = controlKind;
    if (config.ReadInt(SString("TCType"), kind))
        controlKind = kind;
    config.ReadLong(SString("BlitzTime"), blitz[0].time);
    config.ReadLong(SString("BlitzMoveTime"), blitz[0].perMove);
    int blitzType = blitz[0].type;
    if (config.ReadInt(SString("BlitzType"), blitzType))
        blitz[0].type = blitzType;
    config.ReadLong(SString("AddBlitzTime"), blitz[1].time);
    config.ReadLong(SString("AddBlitzMoveTime"), blitz[1].perMove);
    for (int i = 0; i < 3; ++i) {
        config.ReadLong(PeriodKey(i, "Time"), periods[i].time);
        config.ReadLong(PeriodKey(i, "PerMove"), periods[i].perMove);
        int moves = periods[i].spare;
        if (config.ReadInt(PeriodKey(i, "Moves"), moves))
            periods[i].spare = moves;
        int type = periods[i].type;
        if (config.ReadInt(PeriodKey(i, "Type"), type))
            periods[i].type = type;
    }
}

// Writes the groups that ReadGeneral reads. The keys have to agree to the letter, "PermanetBrain"
// included, or a stored setting is no longer found. Of the second blitz record only the two times
// are stored; its type stays whatever the object already has.
void EngineEngine::WriteGeneral(RZConfig& config) const {
    config.ResetGroup(SString("General"));
    config.WriteString(SString("Title"), title);
    config.WriteBool(SString("PermanetBrain"), permanentBrain);
    config.WriteBool(SString("ColChange"), colourChange);
    config.WriteBool(SString("BookLearning"), bookLearning);
    config.WriteBool(SString("UseOpeningDB"), useOpeningsDatabase);
    config.WriteInt(SString("FirstGameOpeningDB"), firstOpeningGame);
    config.WriteUInt(SString("GameType"), gameType);
    config.WriteString(SString("OpeningDB"), openingsDatabase);
    config.ResetGroup(SString("TimeControl"));
    config.WriteInt(SString("TCType"), controlKind);
    config.WriteLong(SString("BlitzTime"), blitz[0].time);
    config.WriteLong(SString("BlitzMoveTime"), blitz[0].perMove);
    config.WriteInt(SString("BlitzType"), blitz[0].type);
    config.WriteLong(SString("AddBlitzTime"), blitz[1].time);
    config.WriteLong(SString("AddBlitzMoveTime"), blitz[1].perMove);
    for (int i = 0; i < 3; ++i) {
        config.WriteLong(PeriodKey(i, "Time"), periods[i].time);
        config.WriteLong(PeriodKey(i, "PerMove"), periods[i].perMove);
        config.WriteInt(PeriodKey(i, "Moves"), periods[i].spare);
        config.WriteInt(PeriodKey(i, "Type"), periods[i].type);
    }
}

void EngineEngine::SendResultToEngines(int result, ChessEngine64::EngineWrapper* a,
                                       ChessEngine64::EngineWrapper* b) {
    for (ChessEngine64::EngineWrapper* handle : {a, b}) {
        if (!handle || (handle == b && b == a))
            continue;
        if (Engine* engine = handle->GetEngine())
            engine->SetGameResult(result);
    }
}

// The suffix is picked by game type: a valid type 2 gives "EngMatch-960.rzh" for a match, type 0
// plain "EngMatch.rzh". A type out of range gets no suffix. The table needs an entry for each type
// below kGameTypes, or the lookup would run past its end.
SString EngineEngine::TargetDatabaseName(int kind, std::uint32_t gameType) {
    static const char* const kSuffixes[] = {"", "-Giveaway", "-960", "-Ouk", "-Twin", ""};
    std::string name = kind == kTournamentDatabase ? "EngTourn" : "EngMatch";
    if (gameType < kGameTypes)
        name += kSuffixes[gameType];
    return SString((name + ".rzh").c_str());
}

SString EngineEngine::TargetDatabasePath(int kind) const {
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    return chess->GetCompBaseFolder().GetFull(true) + TargetDatabaseName(kind, gameType);
}

namespace {

// A static inside the function is created at first use, so a shower can be installed even while
// other globals are still being set up. It stays empty until SetDatabaseShower is called, which is
// why ShowDatabaseFile tests it before calling.
EngineEngine::DatabaseShower& InstalledDatabaseShower() {
    static EngineEngine::DatabaseShower shower;
    return shower;
}

} // namespace

void EngineEngine::SetDatabaseShower(DatabaseShower shower) {
    InstalledDatabaseShower() = std::move(shower);
}

// Returns the number of games, also when nothing is shown because no shower is installed; 0 means
// an empty database or one that couldn't be opened. Games count from 1, and a number out of range
// selects the last: with 12 games, 5 shows game 5, while 0 or 13 shows game 12.
int EngineEngine::ShowDatabaseFile(const SString& path, int game) {
    DBManager* manager = GetDBManager();
    if (manager == nullptr || path.Len() == 0 || !DirEntry(path).Exists())
        return 0;
    Database* database = manager->OpenDatabase(path);
    if (database == nullptr)
        return 0;
    const int count = database->GetGameCount();
    // The database window takes a reference of its own before this one is given back.
    if (count > 0 && InstalledDatabaseShower())
        InstalledDatabaseShower()(*database, game > 0 && game <= count ? game : count);
    manager->CloseDatabase(database);
    return count;
}
