/*
 * Runs a tournament of engines, and of humans against engines, whose state lives in a settings
 * file and whose schedule lives in a game database as games without a result. CreateSchedule
 * writes those games; FindNextGame then looks for the next one still unplayed, so progress is read
 * back from the database and an interrupted run can go on. Run takes each game through pairing,
 * engine loading, opening, play and storing, while PlayHumanGame only sets one up and
 * StoreHumanGameResult finishes it later. An optional publisher is told of the games and gets its
 * web pages through WritePage, which relies on runDatabase and currentGame as Run sets them.
 */
#include "app/matches/enginetournament.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/ctextstyle.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/tablelink.h"
#include "app/editor/textfragment.h"
#include "app/engines/enginewrapper.h"
#include "app/game/clock/chessclock.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/tournamentscheduler.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <ctime>
#include <string>

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;

namespace {

// The type flags of the tournament record for each kind.
constexpr std::uint16_t kTypeFlags[4] = {3, 7, 6, 4};

// The base name of the file: its name without the extension, and of a base name that holds a
// dot only the text before its last dot.
SString TitleOfFile(const DirEntry& file) {
    std::string base = file.GetBase().GetStr();
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos)
        base.resize(dot);
    return SString(base.c_str());
}

// Without an installed feedback manager the text is dropped silently, so no caller may depend on
// the user having seen it.
void Tell(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

// The line end of the page's texts (each line a paragraph of the editor's text).
const SString kLineEnd("\r");

// A message of the catalog without its mnemonic marks.
SString PlainMessage(int number) {
    std::string text = GetMessageText(number).GetStr();
    // Every "~" and "&" goes, not just the first, so a catalog text that means a literal ampersand
    // loses it as well.
    std::erase_if(text, [](char c) { return c == '~' || c == '&'; });
    return SString(text.c_str());
}

// Today's date and the time of day, as the page's head shows them.
SString DateAndTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return SString(text);
}

// The page's styles: a size with boldness, alignment and indent.
CTextStyle PageStyle(int size, bool bold, int alignment, int indent) {
    CTextStyle style;
    // The mask names exactly the four attributes filled in below; an attribute added here needs
    // its flag too.
    style.present = CTextStyle::HasSize | CTextStyle::HasBold | CTextStyle::HasAlignment |
                    CTextStyle::HasIndent;
    style.height = size;
    style.bold = bold;
    style.alignment = alignment;
    style.indent = static_cast<std::int16_t>(indent);
    return style;
}
const CTextStyle kHeadStyle = PageStyle(24, false, CTextStyle::AlignCentre, 0);
const CTextStyle kParticipantStyle = PageStyle(24, true, CTextStyle::AlignLeft, 0);
const CTextStyle kDetailStyle = PageStyle(22, false, CTextStyle::AlignLeft, 100);

// Appends the built text at the end of the document.
void AppendText(RZText& document, const TextBuilder& text, EditorLinkManager& links) {
    document.InsertFragment(text, 0, text.GetLength(), document.GetLength(), links, false);
}

// The run's database as the links of the page see it; null when it is no native database.
std::unique_ptr<RzgLinkDatabase> LinkDatabaseOf(RZFileDatabase* database) {
    // The cast gives null for a null pointer as well as for another kind of database, so callers
    // may pass runDatabase outside a run.
    auto* native = dynamic_cast<RzgDatabase*>(database);
    return native ? std::make_unique<RzgLinkDatabase>(*native) : nullptr;
}

} // namespace

// The order matters: the publisher comes first because Load hands it its settings, and the
// defaults come before Load because Load appends participants and leaves values alone whose group
// is absent.
EngineTournament::EngineTournament(const DirEntry& file, GameDocument::PlayGameKernel& kernel,
                                   EngineGameRunner& runner, EngineWrapper& handleA,
                                   EngineWrapper& handleB)
    : file(file), kernel(kernel), runner(runner), handles{&handleA, &handleB} {
    if (RunPublisherMaker* maker = RunPublisherMaker::GetInstalled())
        publisher = maker->MakePublisher(*this);
    SetTournamentDefaults();
    RZConfig config(file);
    Load(config);
}

// The state in memory overwrites the file whenever the object goes away, so changes that must not
// last have to be undone before, as Edit does on cancel.
EngineTournament::~EngineTournament() {
    SaveToFile();
}

void EngineTournament::SetTournamentDefaults() {
    // Load only appends, so the list has to be emptied here or reading the file again would double
    // every participant.
    participants.clear();
    created = complete = false;
    cycles = 1;
    maximumMoves = 600;
    gamesInDatabase = 0;
    type = RoundRobin;
    title = TitleOfFile(file);
    bookLearning = false;
    hasHuman = false;
}

void EngineTournament::Save(RZConfig& config) const {
    WriteGeneral(config);
    config.ResetGroup(SString("Tournament"));
    config.WriteBool(SString("Created"), created);
    config.WriteBool(SString("Complete"), complete);
    config.WriteLong(SString("FirstGame"), firstGame);
    config.WriteLong(SString("LastGame"), lastGame);
    config.WriteInt(SString("Cycles"), cycles);
    config.WriteInt(SString("Moves"), maximumMoves);
    config.WriteInt(SString("Type"), type);
    config.WriteLong(SString("NGamesDB"), gamesInDatabase);
    config.WriteString(SString("DefaultBk"), defaultBook);
    config.ResetGroup(SString("Engines"));
    // The count goes with records numbered from 0; Load uses it as an upper limit and reads the
    // same indices back.
    config.WriteInt(SString("NEngines"), GetParticipantCount());
    RZEngineConfigStore store(config);
    for (int i = 0; i < GetParticipantCount(); ++i)
        participants[i]->WriteToConfig(store, i);
    if (publisher)
        publisher->SaveSettings(config);
}

// Expects an empty participant list and sensible values in the members, which
// SetTournamentDefaults provides.
void EngineTournament::Load(RZConfig& config) {
    ReadGeneral(config);
    if (config.OpenGroup(SString("Tournament"))) {
        config.ReadBool(SString("Created"), created);
        config.ReadBool(SString("Complete"), complete);
        config.ReadLong(SString("FirstGame"), firstGame);
        config.ReadLong(SString("LastGame"), lastGame);
        config.ReadInt(SString("Cycles"), cycles);
        config.ReadInt(SString("Moves"), maximumMoves);
        config.ReadInt(SString("Type"), type);
        config.ReadLong(SString("NGamesDB"), gamesInDatabase);
        config.ReadString(SString("DefaultBk"), defaultBook);
    }
    if (config.OpenGroup(SString("Engines"))) {
        int count = 0;
        config.ReadInt(SString("NEngines"), count);
        RZEngineConfigStore store(config);
        // A count beyond the stored engines makes no empty participants: it is cut where the
        // engines' names end.
        SString name;
        // With a count of 5 but names stored for indices 0 to 2 only, the read of the fourth name
        // fails and three participants result.
        for (int i = 0; i < count && config.ReadString(SString("Name") + SString(i), name); ++i) {
            participants.push_back(std::make_unique<EngineSpec>());
            participants.back()->ReadFromConfig(store, i);
        }
    }
    if (publisher)
        publisher->LoadSettings(config);
    // Called for its side effect: hasHuman is not stored in the file but derived from the
    // participants.
    HasHuman();
}

bool EngineTournament::SaveToFile() const {
    RZConfig config(file);
    Save(config);
    return config.Save();
}

// Saving before the dialog makes the file the undo copy: the dialog works directly on this object,
// and a cancel reads the old state back from the file.
int EngineTournament::Edit(const Editor& edit) {
    SaveToFile();
    bool changed = false;
    const DialogEnd end = edit(*this, changed);
    if (end == DialogEnd::Cancelled) {
        SetTournamentDefaults();
        RZConfig config(file);
        Load(config);
        return EditCancelled;
    }
    // Existing games no longer fit a changed setup. With created cleared, the next run writes a
    // new schedule behind the games already in the database.
    if (changed)
        created = complete = false;
    SaveToFile();
    HasHuman();
    if (end == DialogEnd::Start)
        return EditRun;
    // Asking for the next human game without a human participant returns EditCancelled, although
    // the edits have been saved by then.
    return end == DialogEnd::NextHumanGame && hasHuman ? EditHumanGame : EditCancelled;
}

bool EngineTournament::HasHuman() {
    hasHuman = false;
    for (const auto& participant : participants)
        hasHuman = hasHuman || participant->IsHuman();
    return hasHuman;
}

// Compares the whole title and returns the first match. The pointer belongs to the participant
// list and dies with RemoveParticipant, SetTournamentDefaults or a reload.
const EngineSpec* EngineTournament::FindParticipant(const SString& name) const {
    for (const auto& participant : participants)
        if (participant->Title == name)
            return participant.get();
    return nullptr;
}

// Two participants count as the same when their paths are equal, whatever their titles. A refused
// one changes nothing, not even the default book.
bool EngineTournament::AddParticipant(const EngineSpec& participant) {
    for (const auto& existing : participants)
        if (existing->Path == participant.Path)
            return false;
    participants.push_back(std::make_unique<EngineSpec>(participant));
    // The latest participant added with a book sets the default; one without a book leaves the
    // earlier default standing.
    if (participant.Book.Len() > 0)
        defaultBook = participant.Book;
    HasHuman();
    return true;
}

// The ratings decide the order in BuildDescriptor, so a list linked after the schedule was made
// has no effect on a descriptor already cached.
void EngineTournament::LinkEloList(const EngineRatingFile& list) {
    for (const auto& participant : participants)
        participant->TakeEloFromList(list);
}

void EngineTournament::RemoveParticipant(int index) {
    if (index < 0 || index >= GetParticipantCount())
        return;
    // Erasing destroys the record and moves later participants down by one, so indices held by a
    // caller must be taken anew.
    participants.erase(participants.begin() + index);
    HasHuman();
}

int EngineTournament::GamesTotal(int type, int n, int cycles, int extraGames) {
    switch (type) {
    case Gauntlet:
        // One participant meets each of the others: 5 participants and 2 cycles give 4 * 2 = 8
        // games. The guard keeps an empty list from giving a negative number.
        return n > 0 ? (n - 1) * cycles : 0;
    case Knockout:
        // Each pairing removes one participant, so 8 of them need 7 pairings, with 2 cycles 14
        // games, plus the extra games the later rounds reported.
        return n > 0 ? (n - 1) * cycles + extraGames : extraGames;
    case Swiss:
        // The cycles are the rounds here. The division drops an odd participant: 7 participants
        // over 5 rounds give 3 * 5 = 15 games.
        return n / 2 * cycles;
    default:
        // Every pair meets once per cycle: 5 participants and 2 cycles give 10 * 2 = 20 games. The
        // product n * (n - 1) is even, so the division is exact.
        return n * (n - 1) / 2 * cycles;
    }
}

int EngineTournament::ShowTournamentDatabase() {
    const int games = ShowDatabaseFile(TargetDatabasePath(kTournamentDatabase), 1);
    // A database without games cannot hold the schedule, so the next run has to write one.
    if (games == 0)
        created = false;
    return games;
}

int EngineTournament::GamesTotal() const {
    return GamesTotal(type, GetParticipantCount(), cycles, extraGames);
}

// Lists the participants by falling rating through repeated selection, with names and ratings at
// matching positions. The strict comparison keeps the list order among equals: ratings 2400, 2600,
// 2600 give the indices 1, 2, 0.
TournamentDescriptor EngineTournament::BuildDescriptor() const {
    TournamentDescriptor descriptor;
    std::vector<bool> placed(participants.size(), false);
    for (std::size_t place = 0; place < participants.size(); ++place) {
        int best = -1;
        for (std::size_t i = 0; i < participants.size(); ++i)
            if (!placed[i] && (best < 0 || participants[i]->Elo > participants[best]->Elo))
                best = static_cast<int>(i);
        placed[best] = true;
        const EngineSpec& participant = *participants[best];
        descriptor.participants.emplace_back(SString(participant.Title, 0, kPlayerNameLength),
                                             SString());
        descriptor.ratings.push_back(static_cast<int>(participant.Elo));
    }
    descriptor.tournament.SetTitle(title);
    descriptor.tournament.Date = PackedDate().GetWord();
    descriptor.source.SetName(SString(kSourceName));
    descriptor.cycles = cycles;
    descriptor.swapColours = true;
    return descriptor;
}

// Built on first use and then kept until CreateSchedule replaces it. For a schedule from an
// earlier session the tournament record comes from the first scheduled game, since its title may
// have been altered to be unique and must match the stored games.
const TournamentDescriptor& EngineTournament::Descriptor(Database& database) {
    if (!descriptor) {
        descriptor = std::make_unique<TournamentDescriptor>(BuildDescriptor());
        GameHeader first;
        if (firstGame > 0 && database.LoadHeader(firstGame, &first) == 0)
            descriptor->tournament = first.tournament;
    }
    return *descriptor;
}

bool EngineTournament::CreateSchedule(RZFileDatabase& database) {
    TournamentScheduler scheduler(database);
    descriptor = std::make_unique<TournamentDescriptor>(BuildDescriptor());
    extraGames = 0;
    // Taken before anything is written: with 10 games in the database, a schedule of 6 occupies
    // games 11 to 16.
    firstGame = database.GetGameCount() + 1;
    // An earlier schedule in the database keeps its games apart by its title.
    scheduler.MakeTitleUnique(descriptor->tournament);
    // A type outside the table is treated as a round robin, in step with the default branch of the
    // switch below.
    descriptor->tournament.Type = kTypeFlags[type >= 0 && type < 4 ? type : RoundRobin];
    int written = TournamentScheduler::kNoParticipants;
    switch (type) {
    case Gauntlet:
        written = scheduler.WriteGauntlet(*descriptor);
        break;
    case Knockout:
        written = scheduler.WriteKnockoutFirstRound(*descriptor);
        break;
    case Swiss:
        written = scheduler.WriteSwissFirstRound(*descriptor);
        break;
    default:
        written = scheduler.WriteRoundRobin(*descriptor);
        break;
    }
    // A success status is not enough: the database must also have grown to firstGame, which proves
    // that at least one game was added. Only then is the schedule marked as created and saved.
    if (written != TournamentScheduler::kWritten || database.GetGameCount() < firstGame)
        return false;
    created = true;
    lastGame = database.GetGameCount();
    SaveToFile();
    return true;
}

// Returns the number of an unplayed game from start on, 0 when none is left, or -1 when none is
// left and the caller forbade pairing a new round. Games before start are not looked at, and games
// whose header cannot be read are passed over.
int EngineTournament::FindNextGame(RZFileDatabase& database, int start, bool noNewRound) {
    for (int g = std::max(start, 1); g <= database.GetGameCount(); ++g) {
        GameHeader header;
        std::uint8_t result = 0, lineEvaluation = 0, qualifier = 0;
        if (database.LoadHeader(g, &header) != 0)
            continue;
        header.GetResultInfo(result, lineEvaluation, qualifier);
        // All three values count: a game ended by the move limit also carries the no-result code,
        // but its qualifier is above zero, so it is not played again.
        if (result == EngineGameRunner::kNoResult && lineEvaluation == 0 && qualifier == 0)
            return g;
    }
    // Knockout and Swiss rounds depend on earlier results and are written one at a time. A caller
    // that knows of an open human game sets noNewRound, as the results of the current round are
    // not complete.
    if (!noNewRound && (type == Knockout || type == Swiss)) {
        const int before = database.GetGameCount();
        const TournamentDescriptor& setup = Descriptor(database);
        TournamentScheduler scheduler(database);
        int added = 0;
        const bool written = type == Knockout
                                 ? scheduler.WriteNextKnockoutRound(setup, firstGame, added)
                                 : scheduler.WriteNextSwissRound(setup, firstGame);
        extraGames += added;
        // New games are appended, so the first game of the new round directly follows the old
        // count.
        if (written && database.GetGameCount() > before)
            return before + 1;
    }
    return noNewRound ? -1 : 0;
}

// The sides are filled one after the other: when Black is unknown, white has been assigned
// already, so the specs may be used only after a true return.
bool EngineTournament::GetPairing(Database& database, int g, EngineSpec& white,
                                  EngineSpec& black) const {
    GameHeader header;
    if (database.LoadHeader(g, &header) != 0)
        return false;
    EngineSpec* sides[2] = {&white, &black};
    const RZPlayer* players[2] = {&header.whitePlayer, &header.blackPlayer};
    for (int k = 0; k < 2; ++k) {
        const EngineSpec* participant = FindParticipant(players[k]->GetLastName());
        if (participant == nullptr) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(players[k]->GetLastName() + " " + kUnknownPlayerText);
            return false;
        }
        sides[k]->Assign(*participant);
    }
    return true;
}

// With colour change, rounds 1 and 2 share an opening, and so do 3 and 4; Swiss rounds each take
// their own. Starting at opening 9 of 10, round 5 with colour change gives k = 4 / 2 = 2 and m =
// 11, which wraps to 1. Rounds count from 1.
int EngineTournament::OpeningGameNumber(int round, int firstOpeningGame, int openingGames,
                                        bool colourChange, bool swiss) {
    int k = round - 1;
    if (colourChange && !swiss)
        k /= 2;
    int m = firstOpeningGame + k;
    while (openingGames > 0 && m > openingGames)
        m -= openingGames;
    return m;
}

// Discards the game in the kernel without asking, so it must have been stored before.
void EngineTournament::StartScheduledGame(RZFileDatabase& database, int g) {
    kernel.SetModified(false);
    kernel.ResetGame();
    kernel.SetProgramColour(0);
    GameHeader scheduled;
    database.LoadHeader(g, &scheduled);
    std::unique_ptr<RzgDatabase> openings;
    if (useOpeningsDatabase && openingsDatabase.Len() > 0) {
        openings = std::make_unique<RzgDatabase>(openingsDatabase, false, false);
        std::uint8_t round = 0, subRound = 0;
        scheduled.GetRoundAndSubRound(round, subRound);
        // Round 0 would give an opening before the first one and an empty database has none to
        // load; in both cases the game starts from the position ResetGame left.
        if (round > 0 && openings->GetGameCount() > 0 &&
            kernel.LoadGameFromDatabase(*openings, OpeningGameNumber(round, firstOpeningGame,
                                                                     openings->GetGameCount(),
                                                                     colourChange, type == Swiss)))
            kernel.GetCursor().GotoEnd();
    }
    // The header goes in last because loading an opening fills the kernel's game with a stored
    // one; the players and round must be those of the schedule, with the day of play as date.
    scheduled.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
    kernel.GetGameHeader() = scheduled;
}

// Expects the game set up by StartScheduledGame and the engines loaded with White in handles[0]
// and Black in handles[1].
int EngineTournament::PlayTournamentGame() {
    runner.SetMoveLimit(maximumMoves);
    runner.SetPonder(permanentBrain);
    ChessClock& clock = kernel.GetClock();
    // An opening may end with Black to move, so the side comes from the cursor's position and not
    // from the start of the game.
    clock.Reset(kernel.GetCursor().position->IsBlackToMove());
    handles[0]->NewGame();
    handles[1]->NewGame();
    if (publisher)
        publisher->StartGameTimer(kernel);
    const int result = runner.PlayEngineGame(handles[0], handles[1]);
    if (publisher)
        publisher->StopGameTimer();
    clock.Stop();
    // A stop overrides even a decided result, so that Run does not store a game the user broke
    // off.
    if (result == EngineGameRunner::kNoResult || IsStopped())
        return EngineGameRunner::kNoResult;
    // Codes above kNoResult pack a reason over the low two bits: 7, for example, is split below
    // into result 3 and qualifier 1. Such a code is no win or draw and does not go to
    // SetGameResult.
    if (result < EngineGameRunner::kNoResult)
        kernel.SetGameResult(result);
    SendResultToEngines(result, handles[0], handles[1]);
    // A game the move limit ended keeps result code 3 with the evaluation class above it, so
    // that it no longer counts as unplayed.
    kernel.GetGameHeader().SetResultInfo(static_cast<std::uint8_t>(result & 3), 0,
                                         static_cast<std::uint8_t>(result >> 2));
    WriteGameInfo(kernel, runner, *handles[0], *handles[1]);
    return result;
}

bool EngineTournament::StoreGame(RZFileDatabase& database, int g) {
    if (firstStoredGame == 0)
        firstStoredGame = g;
    bool stored = false;
    // Repeats a refused replacement up to 11 times and stops at the first status 0. After a
    // failure the kernel's game stays marked as modified.
    for (int attempt = 0; attempt < 11 && !stored; ++attempt)
        stored = database.ReplaceGame(g, &kernel.GetGame()) == 0;
    if (stored)
        kernel.SetModified(false);
    if (publisher)
        publisher->AddDatabaseGames(database, firstGame, g);
    return stored;
}

// Only prepares the game: on true it stands in the kernel with its number in humanGame, and
// StoreHumanGameResult has to be called once it is over. The one engine handle serves for both
// sides in the calls that expect two.
bool EngineTournament::PlayHumanGame(RZFileDatabase& database, EngineWrapper& engine) {
    if (!kernel.PrepareToDiscardGame())
        return false;
    firstStoredGame = 0;
    if (!created || database.GetGameCount() == 0 || database.GetGameCount() < firstGame) {
        if (!CreateSchedule(database))
            return false;
    }
    gamesInDatabase = database.GetGameCount();
    int g = FindNextGame(database, firstGame, false);
    // Remembers the outcome of the first search alone, to tell a tournament without open games
    // from one whose open games have no human.
    const bool noGameLeft = g == 0;
    // Only the first retry may pair a new round.
    bool retried = false;
    while (g > 0) {
        EngineSpec white, black;
        // The specs are looked at only after GetPairing succeeded; a game with an unknown player
        // is passed over like one between two engines.
        if (GetPairing(database, g, white, black) && (white.IsHuman() || black.IsHuman())) {
            EngineSpec& opponent = white.IsHuman() ? black : white;
            ClearStop();
            UnloadEngines(engine, engine);
            if (LoadSpecEngine(opponent, engine) == nullptr) {
                ReportLoadFailure(opponent.Name);
                return false;
            }
            SetupBooks(white, black, engine, engine);
            ApplyEngineOptions(kernel, engine, engine);
            StartScheduledGame(database, g);
            // The engine's colour is the one the schedule gives it, not the engines' White.
            kernel.ResetResultAndColour();
            kernel.SetProgramColour(white.IsHuman() ? GameDocument::PlayGameKernel::kBlack
                                                    : GameDocument::PlayGameKernel::kWhite);
            humanGame = g;
            return true;
        }
        // The first retry passes false and may still pair a round; later ones pass true, get -1
        // when nothing is left and so end the loop.
        g = FindNextGame(database, g + 1, retried);
        retried = true;
    }
    Tell(SString(noGameLeft ? kNoGameText : kNoHumanGameText));
    return false;
}

bool EngineTournament::StoreHumanGameResult(RZFileDatabase& database) {
    if (humanGame <= 0)
        return false;
    // Must be read before the header is replaced by the scheduled one below; it is the only header
    // value kept from the kernel. A game still without a result is stored as such, and
    // FindNextGame offers it again.
    const int result = kernel.GetGameHeader().GetResult();
    GameHeader scheduled;
    if (database.LoadHeader(humanGame, &scheduled) != 0)
        return false;
    scheduled.SetResultInfo(static_cast<std::uint8_t>(result), 0, 0);
    scheduled.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
    kernel.GetGameHeader() = scheduled;
    firstStoredGame = 0;
    const bool stored = StoreGame(database, humanGame);
    // Cleared even when storing failed, so a second call returns false. An unreadable header above
    // leaves the number set, and the call can be repeated.
    humanGame = 0;
    return stored;
}

EngineTournament::RunEnd EngineTournament::Run(RZFileDatabase& database) {
    SaveToFile();
    if (complete) {
        Tell(SString(hasHuman ? kHumanGamesWaitText : kCompleteText));
        return RunEnd::Complete;
    }
    ClearStop();
    firstStoredGame = 0;
    runner.ClearOpeningIndex();
    if (!created || database.GetGameCount() == 0 || database.GetGameCount() < firstGame) {
        if (!CreateSchedule(database))
            return RunEnd::NoDatabase;
    }
    gamesInDatabase = database.GetGameCount();
    // Counts the whole tournament, including knockout or Swiss rounds not yet written, so it can
    // lie beyond the database's present end: 6 games from game 11 give 16.
    lastGame = GamesTotal() + firstGame - 1;
    // Set only while the series runs; StoreRunningGame and WritePage use it when the publisher
    // calls for a page. It is not owned and is cleared after the loop.
    runDatabase = &database;
    RunEnd end = RunEnd::Stopped;
    bool humanWaits = false;
    int g = firstGame;
    while (!IsStopped()) {
        // The search starts again at the same number: a stored game now has a result and is
        // passed, while one still without a result is found once more.
        g = FindNextGame(database, g, humanWaits);
        if (g == 0) {
            complete = true;
            end = RunEnd::Complete;
            break;
        }
        if (g < 0) {
            end = RunEnd::HumanGameWaits;
            break;
        }
        EngineSpec white, black;
        if (!GetPairing(database, g, white, black)) {
            end = RunEnd::PairingFailed;
            break;
        }
        if (white.IsHuman() || black.IsHuman()) {
            // From here on no new round may be paired. The other engine games of the round are
            // still played, and then the search returns -1 and the run ends with HumanGameWaits.
            humanWaits = true;
            ++g;
            continue;
        }
        // An engine that does not load costs only this game: it stays unplayed and the run moves
        // on to the next.
        if (!LoadEngines(white, black, *handles[0], *handles[1], kernel.GetEngineManager())) {
            ++g;
            continue;
        }
        SetupBooks(white, black, *handles[0], *handles[1]);
        ApplyEngineOptions(kernel, *handles[0], *handles[1]);
        StartScheduledGame(database, g);
        currentGame = g;
        if (publisher)
            publisher->SetGameNumber(g);
        const int result = PlayTournamentGame();
        if (!IsStopped() && result != EngineGameRunner::kNoResult)
            StoreGame(database, g);
        if (publisher)
            publisher->PublishWithKernel(kernel);
        // Without this step an undecided game would be found again at once and the loop would
        // never get past it.
        if (result == EngineGameRunner::kNoResult && !IsStopped())
            ++g;
    }
    // Every way out of the loop comes through here, so engines, books and the settings file are
    // settled for stopped and failed runs too.
    runDatabase = nullptr;
    UnloadEngines(*handles[0], *handles[1]);
    ClearBooks(*handles[0], *handles[1]);
    SaveToFile();
    if (complete)
        Tell(SString(hasHuman ? kHumanGamesWaitText : kCompleteText));
    return end;
}

void EngineTournament::WriteParticipantsPage(RunPageWriter& writer, EditorLinkManager& links) {
    TextBuilder text;
    for (int i = 0; i < GetParticipantCount(); ++i) {
        const EngineSpec& participant = *participants[static_cast<std::size_t>(i)];
        text.Append(SString(std::to_string(i + 1).c_str()) + ") " + participant.Title + kLineEnd,
                    kParticipantStyle);
        // Whole megabytes, rounded down: 65536 KB show as 64 MB, and less than 1024 KB as 0 MB.
        text.Append(SString("Hash tables: ") +
                        SString(std::to_string(participant.HashKB / 1024).c_str()) + " MB" +
                        kLineEnd,
                    kDetailStyle);
        text.Append(SString("Book: ") + DirEntry(participant.Book).GetName() + kLineEnd,
                    kDetailStyle);
        text.Append(kLineEnd, kDetailStyle);
    }
    RZText page;
    AppendText(page, text, links);
    writer.WritePage(page, PlainMessage(kMsgParticipants), SString(kParticipantsPage), nullptr);
}

// Writes the game in its present state with a single try and does nothing outside a run. While it
// is being played it still has the scheduled header, so the stored copy continues to count as
// unplayed.
void EngineTournament::StoreRunningGame() {
    if (!runDatabase || currentGame <= 0)
        return;
    if (runDatabase->ReplaceGame(currentGame, &kernel.GetGame()) == 0)
        kernel.SetModified(false);
}

void EngineTournament::WritePage(RunPageWriter& writer, int gameNumber) {
    // Declared before the link manager, which holds a plain pointer to it, so that it is destroyed
    // after the manager.
    const std::unique_ptr<RzgLinkDatabase> linkDatabase = LinkDatabaseOf(runDatabase);
    EditorLinkManager links(linkDatabase.get());
    // The head: the edition and the tournament, the time of this update and the link to the
    // participants' page.
    TextBuilder head;
    head.Append(writer.GetEditionName() + " Online - " + PlainMessage(kMsgTournament) + kLineEnd,
                kHeadStyle);
    head.Append(title + kLineEnd, kHeadStyle);
    head.Append(GetMessageText(kMsgUpdated) + ": " + DateAndTime() + kLineEnd + kLineEnd,
                kHeadStyle);
    head.Append(SString("\\<A HREF=") + kParticipantsPage + "\\>" + PlainMessage(kMsgParticipants) +
                    "\\</A\\>" + kLineEnd + kLineEnd,
                kHeadStyle);
    WriteParticipantsPage(writer, links);
    // The game: the last one played, or the one running with the live clock.
    if (writer.IsNoGameRunning())
        head.Append(SString(kLastGameText) + kLineEnd, kHeadStyle);
    else
        head.Append(SString("\\<DIV ID=MSUhr\\>\\</DIV\\>\\<BR\\>\\<CENTER\\>\\<LAYER "
                            "ID=NSUhr\\>\\</LAYER\\>\\</CENTER\\>\\<BR\\>") +
                        GetMessageText(kMsgGameRuns) + kLineEnd,
                    kHeadStyle);
    RZText page;
    // Copies the head as built so far, so its text has to be complete by now; the links are then
    // added behind it.
    AppendText(page, head, links);
    // The game as it stands goes into the database, linked from the page, and the cross table
    // of the games from the first one.
    if (gameNumber > 0)
        currentGame = gameNumber;
    // Stored first, because the header for the game link is read back from the database.
    StoreRunningGame();
    GameHeader stored;
    if (runDatabase && currentGame > 0 && runDatabase->LoadHeader(currentGame, &stored) == 0)
        page.InsertLink(page.GetLength(), std::make_unique<SpecialGameLink>(stored, currentGame),
                        true);
    // A link database exists only for a run database, so runDatabase can be dereferenced here.
    if (linkDatabase) {
        const RZTournament& tournament = Descriptor(*runDatabase).tournament;
        const int number = linkDatabase->FindTournament(tournament);
        // A negative number means that the tournament was not found among the games, and the page
        // then goes out without a cross table.
        if (number >= 0)
            page.InsertLink(page.GetLength(),
                            std::make_unique<TableLink>(number, tournament.GetTitle()), true);
    }
    writer.WritePage(page, writer.GetEditionName() + " " + PlainMessage(kMsgTournament),
                     writer.GetMainPageName(), runDatabase);
}
