/*
 * Plays a series of games between two engines, A at index 0 and B at index 1, and keeps the score
 * from A's side. Run loads the engines and their books, opens the start positions and hands over
 * to PlayGames, which prepares each game in StartGame, lets the runner play it, then scores and
 * stores it. Settings, titles, ratings and levels are indexed by engine, not by colour, so
 * coloursChanged has to translate the index wherever a side is meant. Levels of fixed depth or
 * nodes replace the kernel's own level for the series, and RestoreLevels takes them back.
 */
#include "app/matches/enginematch.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

using ChessEngine64::EngineWrapper;

namespace {

// The message texts of the book-exit comments.
constexpr int kWhiteMessage = 62;
constexpr int kBlackMessage = 63;
constexpr int kOutOfBookMessage = 93;
// The clock's side numbers.
constexpr int kWhiteSide = 0;
constexpr int kBlackSide = 1;
// The language key of comments written by the program.
constexpr int kCommentLanguage = 7;

} // namespace

// Takes the runner's result code, which is White's view, and counts it for A. With colours changed
// A had Black, so code 0 (Black won) becomes 2 - 0 = 2, a win for A, while a draw stays 1.
void MatchScore::Add(int result, bool coloursChanged) {
    // Games without a result (3) and games ended by the move limit (codes above 3) do not count in
    // the score.
    if (result < 0 || result > 2)
        return;
    const int forA = coloursChanged ? 2 - result : result;
    if (forA == 2)
        ++wins;
    else if (forA == 1)
        ++draws;
    else
        ++losses;
}

// The counts are A's: a single game won by A reads "1 game, +1 =0 -0".
SString MatchScore::GetText() const {
    SString text;
    text.Format("%d %s, +%d =%d -%d", Games(), Games() == 1 ? "game" : "games", wins, draws,
                losses);
    return text;
}

// The text is in White's view and ignores which engine had White; the no-result code and the
// move-limit codes all give "*".
SString MatchGameResult::GetResultText() const {
    switch (result) {
    case 0:
        return SString("0-1");
    case 1:
        return SString("1/2");
    case 2:
        return SString("1-0");
    default:
        return SString("*");
    }
}

// Keeps references and pointers only, so the kernel, the runner and both handles must outlive the
// match. Both handles may be the same one; the game loop then neither changes colours nor starts a
// new game on it twice.
EngineMatch::EngineMatch(GameDocument::PlayGameKernel& kernel, EngineGameRunner& runner,
                         EngineWrapper& engineA, EngineWrapper& engineB)
    : kernel(kernel), runner(runner), engines{&engineA, &engineB} {
    SetMatchDefaults();
}

// The handles may still point at search settings this object owns, so they go back to the kernel's
// level before those are freed. The runner declares its match handles before its match, which
// makes them outlive this call.
EngineMatch::~EngineMatch() {
    RestoreLevels();
}

// Puts both engines on levels of fixed depth or fixed nodes; depth wins when both are set. It can
// run again in the middle of a series, after an engine was reloaded, and then builds both levels
// anew.
void EngineMatch::SetUpLevels() {
    if (!fixedDepth && !fixedNodes)
        return;
    // The kernel's own level takes B's depth or node count: a level without a time limit, on
    // which the clock counts each side's used time up.
    if (!kernelLevel) {
        // Saved on the first call only: on a later one the kernel's level already holds the
        // match's values, and copying it would lose the user's level.
        kernelLevel = std::make_unique<ChessEngine64::SearchSettings>();
        kernelLevel->CopyFrom(kernel.GetLevel());
    }
    ChessEngine64::SearchSettings& own = kernel.GetLevel();
    if (fixedDepth) {
        own.SetPlies(EffectiveDepth(depth[1]));
    } else {
        own.Kind = ChessEngine64::kLevelNodes;
        own.NodeLimit = nodes[1];
        own.RunClock = false;
    }
    kernel.RestartClockFromLevel(true);
    for (int k = 0; k < 2; ++k) {
        levels[k] = std::make_unique<ChessEngine64::SearchSettings>();
        if (fixedDepth) {
            levels[k]->SetPlies(EffectiveDepth(depth[k]));
        } else {
            levels[k]->Kind = ChessEngine64::kLevelNodes;
            levels[k]->NodeLimit = nodes[k];
            levels[k]->RunClock = false;
        }
        // The handle gets a pointer to settings that stay owned here, so they must live until
        // RestoreLevels gives it another level. If both entries are one handle, the second pass
        // leaves it on levels[1].
        engines[k]->SetSearchSettings(levels[k].get());
    }
}

// Undoes SetUpLevels and does nothing when no levels are set, so the end of the series and the
// destructor can both call it.
void EngineMatch::RestoreLevels() {
    if (kernelLevel) {
        kernel.GetLevel().CopyFrom(*kernelLevel);
        kernelLevel.reset();
        kernel.RestartClockFromLevel(true);
    }
    for (int k = 0; k < 2; ++k) {
        if (!levels[k])
            continue;
        // The handle is moved to the kernel's level before its own is freed; the other way round
        // it would point at freed settings.
        engines[k]->SetSearchSettings(&kernel.GetLevel());
        levels[k].reset();
    }
}

// Writes the "out of book" comments into the main line of the game just played, while the runner
// still holds that game's book exits.
void EngineMatch::CommentBookExits() {
    const auto [whiteExit, blackExit] = runner.GetBookExitPlies();
    MoveLine& line = kernel.GetGame().body.mainLine;
    for (const BookExitComment& comment :
         BookExitComments(whiteExit, blackExit, runner.GetOpeningIndex() != 0)) {
        // Ply 0 means that no book move was recorded, and an exit past the end of the line has no
        // move to carry the comment.
        if (comment.ply < 1 || comment.ply > line.count)
            continue;
        SString text = GetMessageText(kOutOfBookMessage);
        // Side 2 stands for both players, so its text names no colour.
        if (comment.side != 2)
            text = GetMessageText(comment.side == 0 ? kWhiteMessage : kBlackMessage) + " " + text;
        // Plies count from 1 and the line's moves from 0: the exit at ply 12 is commented on move
        // index 11.
        line.At(comment.ply - 1).GetAnnotations()->AppendText(text, 0, kCommentLanguage);
    }
}

// Needs the start position to be in the kernel already, since it sets the side to move from it,
// and a start game may leave Black to move.
void EngineMatch::ResetClock(bool coloursChanged) {
    ChessClock& clock = kernel.GetClock();
    // Setting the first period again clears the increases of the previous game.
    TimeControl first;
    clock.GetPeriod(first, 0);
    clock.SetPeriod(first, 0);
    clock.Reset(kernel.GetCursor().position->IsBlackToMove());
    // The increases apply only to games on a time control, and only when they differ between the
    // engines.
    if (fixedDepth || fixedNodes || timeIncrease[0] == timeIncrease[1])
        return;
    // The increase belongs to the engine, so it follows it to the other side of the clock: with
    // colours changed White is scaled by B's value at index 1 and Black by A's at index 0.
    const int white = coloursChanged ? 1 : 0;
    clock.ScaleSide(timeIncrease[white], kWhiteSide);
    clock.ScaleSide(timeIncrease[1 - white], kBlackSide);
}

void EngineMatch::SetPlayers(const SString& titleA, int ratingA, const SString& titleB,
                             int ratingB) {
    titles[0] = titleA;
    titles[1] = titleB;
    ratings[0] = ratingA;
    ratings[1] = ratingB;
}

void EngineMatch::SetTitle(const SString& title, const SString& place) {
    tournament.SetTitle(title);
    tournament.SetPlace(place);
}

// Both numbers are stored in single bytes of the header. Index 0 gives round 1 and index 254 round
// 255, both with sub-round 0; from index 255 on the sub-round is used too, so index 300 gives 301
// % 255 + 1 = 47 and 301 / 255 + 1 = 2.
std::pair<int, int> EngineMatch::GameRound(int i) {
    if (i < 255)
        return {i + 1, 0};
    return {(i + 1) % 255 + 1, (i + 1) / 255 + 1};
}

// Exits one ply apart mean that both sides left the book together, and a start game sets the same
// exit for both, so one comment at the later ply is enough: 12 and 13 give one at 13. Exits at 8
// and 13 without an openings database give one for each side.
std::vector<BookExitComment> EngineMatch::BookExitComments(int whiteExit, int blackExit,
                                                           bool openingsDatabase) {
    if (std::abs(whiteExit - blackExit) == 1 || openingsDatabase)
        return {BookExitComment{std::max(whiteExit, blackExit), 2}};
    return {BookExitComment{whiteExit, 0}, BookExitComment{blackExit, 1}};
}

int EngineMatch::ShowMatchDatabase() const {
    return ShowDatabaseFile(TargetDatabasePath(kMatchDatabase), 0);
}

// The stop is set before the running game is aborted, so that PlayGames finds it when
// PlayEngineGame returns and neither scores nor stores the broken-off game.
void EngineMatch::StopMatch() {
    Stop();
    runner.Abort();
}

void EngineMatch::SetMatchDefaults() {
    flipBoard = true;
    fixedDepth = fixedNodes = false;
    depth[0] = depth[1] = 7;
    timeIncrease[0] = timeIncrease[1] = 0;
    nodes[0] = nodes[1] = 1000000;
    gameCount = 1;
    maximumMoves = 600;
}

// The key names and the engine numbers 0 and 1 must match those in Load, or saved matches lose the
// setting.
void EngineMatch::Save(RZConfig& config) const {
    WriteGeneral(config);
    config.ResetGroup(SString("Match"));
    config.WriteBool(SString("FlipBoard"), flipBoard);
    config.WriteBool(SString("FixDepth"), fixedDepth);
    config.WriteBool(SString("FixNodes"), fixedNodes);
    config.WriteInt(SString("Depth1"), depth[0]);
    config.WriteInt(SString("Depth2"), depth[1]);
    config.WriteInt(SString("Factor1"), timeIncrease[0]);
    config.WriteInt(SString("Factor2"), timeIncrease[1]);
    config.WriteInt64(SString("Nodes1"), nodes[0]);
    config.WriteInt64(SString("Nodes2"), nodes[1]);
    config.ResetGroup(SString("Engines"));
    RZEngineConfigStore store(config);
    for (int k = 0; k < 2; ++k)
        engineSpecs[k].WriteToConfig(store, k);
}

// Without a Match group the settings keep the values they had, and the engines are still read.
void EngineMatch::Load(RZConfig& config) {
    ReadGeneral(config);
    // Without the group in the binary file the reads come from the older text file's
    // section.
    if (config.OpenGroupToRead(SString("Match"))) {
        config.ReadBool(SString("FlipBoard"), flipBoard);
        config.ReadBool(SString("FixDepth"), fixedDepth);
        config.ReadBool(SString("FixNodes"), fixedNodes);
        config.ReadInt(SString("Depth1"), depth[0]);
        config.ReadInt(SString("Depth2"), depth[1]);
        config.ReadInt(SString("Factor1"), timeIncrease[0]);
        config.ReadInt(SString("Factor2"), timeIncrease[1]);
        config.ReadInt64(SString("Nodes1"), nodes[0]);
        config.ReadInt64(SString("Nodes2"), nodes[1]);
    }
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString("Engines")))
        return;
    RZEngineConfigStore store(config);
    for (int k = 0; k < 2; ++k)
        engineSpecs[k].ReadFromConfig(store, k);
}

// Returns false when an engine could not be loaded or PlayGames reports a game that was not
// stored. The engines are loaded only for the series and unloaded after it.
bool EngineMatch::Run(RZFileDatabase& matchDatabase) {
    // A stop left from an earlier run would end the series before its first game.
    ClearStop();
    if (!LoadEngines(engineSpecs[0], engineSpecs[1], *engines[0], *engines[1],
                     kernel.GetEngineManager())) {
        // One of the two may have loaded before the other failed, so both are unloaded.
        UnloadEngines(*engines[0], *engines[1]);
        return false;
    }
    SetupBooks(engineSpecs[0], engineSpecs[1], *engines[0], *engines[1]);
    SetPlayers(engineSpecs[0].Title.Len() > 0 ? engineSpecs[0].Title : engineSpecs[0].Name,
               static_cast<int>(engineSpecs[0].Elo),
               engineSpecs[1].Title.Len() > 0 ? engineSpecs[1].Title : engineSpecs[1].Name,
               static_cast<int>(engineSpecs[1].Elo));
    tournament.SetTitle(title);
    // The start positions come from the openings database when one is in use.
    std::unique_ptr<RzgDatabase> startGames;
    if (useOpeningsDatabase && openingsDatabase.Len() > 0) {
        startGames = std::make_unique<RzgDatabase>(openingsDatabase, false, false);
        // An openings database without games counts as none, and the games start from the kernel's
        // normal position.
        openings = startGames->GetGameCount() > 0 ? startGames.get() : nullptr;
    }
    const bool played = PlayGames(matchDatabase);
    // The pointer refers to the local startGames, which is destroyed when this function returns.
    openings = nullptr;
    UnloadEngines(*engines[0], *engines[1]);
    ClearBooks(*engines[0], *engines[1]);
    return played;
}

// Prepares game i in the kernel. The order matters: the start game is loaded first because the
// side to move and the clock depend on its position, and the header is filled after
// SetProgramColour has named its own players. With replay the start game of the previous game is
// taken again, so both engines get each opening with both colours.
void EngineMatch::StartGame(int i, bool coloursChanged, bool replay) {
    // The match stores its games itself: the kernel must not save the last one among the
    // user's played games.
    kernel.SetModified(false);
    kernel.ResetGame();
    if (openings && replay)
        runner.ReloadStartGame(*openings);
    else if (openings)
        runner.LoadNextStartGame(*openings);
    // The program plays both sides: naming the players for a game against the user is done
    // before the header takes the engines' names.
    kernel.SetProgramColour(kernel.GetCursor().position->IsBlackToMove() ? 1 : 0);
    GameHeader& header = kernel.GetGameHeader();
    header.record.kindWord = HeaderRecord::KindGame;
    const int white = coloursChanged ? 1 : 0;
    header.whitePlayer = RZPlayer(titles[white]);
    header.blackPlayer = RZPlayer(titles[1 - white]);
    header.SetWhiteElo(static_cast<std::uint16_t>(ratings[white]));
    header.SetBlackElo(static_cast<std::uint16_t>(ratings[1 - white]));
    header.tournament = tournament;
    header.SetResult(EngineGameRunner::kNoResult);
    const auto [round, subRound] = GameRound(i);
    header.SetRoundAndSubRound(static_cast<std::uint8_t>(round),
                               static_cast<std::uint8_t>(subRound));
    // Played today, as every game the program plays.
    header.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
    ResetClock(coloursChanged);
    // The clock shows the new game's times: each side's used time from 0:00:00 on a level
    // without a time limit, the whole allowance otherwise.
    kernel.GetClockKeeper().FollowLevel();
    // The board, the notation and the window's title name the two engines of this game.
    kernel.Refresh(false, true);
    kernel.UpdateWindowTitle();
}

// Tries the append up to kStoreTries times. The last status and the number of games given up stay
// readable after the series.
bool EngineMatch::StoreGame(RZFileDatabase& database) {
    for (int attempt = 0; attempt < kStoreTries; ++attempt) {
        lastStoreStatus = database.AppendGame(&kernel.GetGame());
        if (lastStoreStatus == 0) {
            kernel.SetModified(false);
            return true;
        }
    }
    ++unsavedGames;
    return false;
}

// Plays up to gameCount games and returns true when each one was stored or the user stopped the
// series. A game without a result is listed in results but not stored, and makes the answer false
// while the series goes on.
bool EngineMatch::PlayGames(RZFileDatabase& matchDatabase) {
    score = MatchScore();
    results.clear();
    unsavedGames = 0;
    lastStoreStatus = 0;
    runner.SetMoveLimit(maximumMoves);
    runner.SetPonder(permanentBrain);
    // The runner keeps its index from earlier runs; left set, it would make CommentBookExits treat
    // the games as started from an openings database.
    runner.ClearOpeningIndex();
    // The runner takes the game after the index, so a first game of 5 sets 4; values below 1 count
    // as 1.
    if (openings)
        runner.SetOpeningIndex(std::max(firstOpeningGame, 1) - 1);
    ApplyEngineOptions(kernel, *engines[0], *engines[1]);
    SetUpLevels();
    // Every game of the series belongs to one event of today.
    tournament.Date = PackedDate().GetWord();
    bool allStored = true;
    for (int i = 0; i < gameCount && !IsStopped(); ++i) {
        if (!ReloadLostEngines()) {
            allStored = false;
            break;
        }
        // Games with an odd index are played with colours reversed: A has White in game 0 and B in
        // game 1. An engine playing itself has no colours to change.
        const bool coloursChanged = colourChange && i % 2 == 1 && engines[0] != engines[1];
        StartGame(i, coloursChanged, coloursChanged && openings);
        EngineWrapper* white = engines[coloursChanged ? 1 : 0];
        EngineWrapper* black = engines[coloursChanged ? 0 : 1];
        white->NewGame();
        if (black != white)
            black->NewGame();
        const int result = runner.PlayEngineGame(white, black);
        // However the game ended, its clock stops with it.
        kernel.GetClock().Stop();
        if (IsStopped())
            break;
        // Only decided games and draws are entered here. A move-limit code such as 7 (3 + 4 × 1)
        // is not entered or scored, but it differs from kNoResult, so that game is still stored
        // below.
        if (result >= 0 && result < EngineGameRunner::kNoResult) {
            kernel.SetGameResult(result);
            kernel.GetGameHeader().SetResult(result);
        }
        SendResultToEngines(result, engines[0], engines[1]);
        if (colourChange && !coloursChanged)
            CommentBookExits();
        score.Add(result, coloursChanged);
        results.push_back(
            MatchGameResult{titles[coloursChanged ? 1 : 0], titles[coloursChanged ? 0 : 1], result,
                            kernel.GetGame().body.mainLine.GetCount(), runner.GetForfeitReason()});
        WriteGameInfo(kernel, runner, *white, *black);
        if (result == EngineGameRunner::kNoResult) {
            allStored = false;
            continue;
        }
        // StoreGame stands first so that it runs even after an earlier game failed; with the
        // operands swapped, one failure would keep all later games from being stored.
        allStored = StoreGame(matchDatabase) && allStored;
        // The stored game keeps the information comment; the board's game lets it go.
        kernel.GetGame().body.GetGameAnnotations().SetText(SString(), 0, kGameInfoLanguage);
    }
    RestoreLevels();
    return allStored || IsStopped();
}

// Makes sure before each game that both engines are running, at the latest by loading them again
// from their specifications. False ends the series.
bool EngineMatch::ReloadLostEngines() {
    for (int k = 0; k < 2; ++k) {
        EngineWrapper& handle = *engines[k];
        const Engine* engine = handle.GetEngine();
        // A program that died is started again by the engine layer, from the message loop: the
        // handle keeps its engine when it comes back in time.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kRestartWaitMs);
        // The wait has to pump messages, because the restart itself comes from the message loop; a
        // plain sleep would hold it up until the time is over.
        while (engine != nullptr && !engine->IsLoaded() && std::chrono::steady_clock::now() < end)
            WaitPumpingMessages(EngineGameRunner::kPollMs, false);
        if (engine != nullptr && engine->IsLoaded())
            continue;
        if (engineSpecs[k].Path.Len() == 0 || engineSpecs[k].IsHuman())
            return engine != nullptr;
        // The handle lets go of the dead engine before a new one is loaded into it.
        handle.SetEngine(nullptr);
        if (LoadSpecEngine(engineSpecs[k], handle) == nullptr) {
            ReportLoadFailure(engineSpecs[k].Name);
            return false;
        }
        // The new engine has neither the match's options nor its level yet, so both are applied
        // again as at the start of the series.
        ApplyEngineOptions(kernel, *engines[0], *engines[1]);
        SetUpLevels();
    }
    return true;
}
