#pragma once
// EngineWrapper is how the program uses one running engine. Game kernels, engine panes and
// the engine managers go through it rather than to the engine: it sets up searches of games
// and positions, plays from the book or searches, picks the move, stops, analyses, ponders,
// and answers with lines, score, depth and the engine's name. It owns an EngineSession and
// keeps the engine, the book, the game clock and the search settings its controllers use. It runs
// on the user-interface thread, except the book query of runner engines.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/engines/enginehistorylistener.h"
#include "app/engines/enginejudge.h"
#include "app/engines/engineprogresslistener.h"
#include "app/engines/enginesearchlistener.h"
#include "app/engines/enginetextlistener.h"
#include "app/engines/thinkresult.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>

class PlyTimeClock;
class Engine;
class GameCursor;
class Position;
class RandomGenerator;

namespace ChessEngine64 {

class EngineSession;
struct BookPlaySettings;
class EvaluatedVariationVector;
class OpeningsBook;
class SearchSettings;
class SparringChooser;

// The event that tells every wrapper an engine is going away (its payload is the engine).
constexpr std::int32_t kAppEventEngineUnloaded = 20;
class EngineUnloadedEvent : public AppEvent {
public:
    explicit EngineUnloadedEvent(Engine* engine) : AppEvent(kAppEventEngineUnloaded) {
        payload = engine;
    }
    Engine* GetEngine() const { return static_cast<Engine*>(payload); }
};

class EngineWrapper : public AppEventBusDevice, public LinkHdl {
public:
    // The Elo read for an engine that reports none.
    static constexpr std::int32_t kDefaultEngineElo = 2500;
    // The wrapper's book ply before any book move.
    static constexpr std::int16_t kNoBookPly = 1000;
    // The margins of the rated-Elo move choice among the engine's lines.
    static constexpr std::int32_t kCandidateFirstMargin = 20;
    static constexpr std::int32_t kCandidatePreviousMargin = 15;
    // Layout of a runner engine's book query, by byte offset: 0 size (404 or more), 8 type
    // (1), 12 FEN of the position (up to 128 bytes), 140 number of answers (we fill it in),
    // 144 capacity, 148 onwards the answers as (u32 move, i32 weight) pairs.
    static constexpr std::uint32_t kBookQueryMinSize = 404;
    static constexpr std::uint32_t kBookQueryType = 1;
    static constexpr std::size_t kBookQueryFenOffset = 12;
    static constexpr std::size_t kBookQueryFenBytes = 128;
    static constexpr std::size_t kBookQueryCountOffset = 140;
    static constexpr std::size_t kBookQueryCapacityOffset = 144;
    static constexpr std::size_t kBookQueryPairsOffset = 148;

    // The initial switches; makes the coordinator.
    EngineWrapper();
    // Clears the links, destroys the coordinator, forgets the book and the engine (the last
    // wrapper of an engine unloads it) and deletes settings it made itself.
    ~EngineWrapper() override;

    // An EngineUnloadedEvent for this wrapper's engine makes it forget the engine.
    void OnAppEvent(AppEvent& event) override;

    // --- engine, book, clock, settings ---
    // Stops, takes the engine (null for none) and reads its Elo into the settings.
    void SetEngine(Engine* engine);
    Engine* GetEngine() const { return engine; }
    // The engine is going away: stop and forget it.
    void OnEngineUnloaded(Engine* unloaded);
    // The book (null for none), counted as one user of it with the book manager; the old
    // book's use ends.
    void SetBook(OpeningsBook* book);
    OpeningsBook* GetBook() const { return book; }
    // The book switch from the application's book settings; a set book takes their book type
    // and play numbers.
    void ApplyBookSettings();
    // The book switch on; a set book takes the preset's type and play numbers: 1 type 1
    // (70, 0, 0, 50, 20), 2 type 1 (100, 50, 300, 2, 30), 3 type 0 (300, 100, 500, 3, 35),
    // 4 type 0 (300, 100, 500, 5, 50).
    void ApplyBookPreset1();
    void ApplyBookPreset2();
    void ApplyBookPreset3();
    void ApplyBookPreset4();
    void SetClock(const PlyTimeClock* value) { clock = value; }
    // Takes the settings (not owned) and reads the engine's Elo into them.
    void SetSearchSettings(SearchSettings* settings);
    // Makes default settings of its own.
    void UseDefaultSettings();
    // The engine's Elo (2500 when it reports none) into the settings.
    void ApplyEloToSettings();
    // The settings' kind; 0 without settings.
    std::int32_t GetLevel() const;
    SparringChooser* GetSparringChooser() const;
    bool IsLevelKind7() const;

    // --- links ---
    // The listener told when a search ends (not owned; null for none).
    void SetGameContext(EngineSearchListener* searchFinished);
    // The listener (not owned; null for none) of one progress notice of a reporting search,
    // each notice with a listener of its own: the result emptied, the lines, the refutation, the
    // current line, the depth, the node count, a ponder search started, the move statistics by
    // piece and target square.
    void SetResultResetLink(EngineProgressListener* listener);
    void SetLinesLink(EngineProgressListener* listener);
    void SetRefutationLink(EngineProgressListener* listener);
    void SetSampleLink(EngineProgressListener* listener);
    void SetDepthLink(EngineProgressListener* listener);
    void SetNodesLink(EngineProgressListener* listener);
    void SetPonderStartedLink(EngineProgressListener* listener);
    void SetHistoryPieceToLink(EngineProgressListener* listener);
    // The listener (not owned; null for none) told when the search's move statistics change.
    void SetHistoryPieceMovesLink(EngineHistoryListener* listener);
    // The search listener's slot; a spare one without a coordinator.
    EngineSearchListener*& GetFinishedLink();
    // The lines listener's slot, which a borrower of the wrapper keeps and gives back; a spare
    // one without a coordinator.
    EngineProgressListener*& GetLinesLink();
    void SaveFinishedLink();
    void RestoreFinishedLink();
    // Keeps the game context (the search listener) and gives exactly that listener back, none
    // included, so that a borrower such as an engine match leaves no listener of its own behind.
    void SaveGameContext();
    void RestoreGameContext();
    void ClearLinks();
    // The engine paired with this one (its companion search), not owned; null for none.
    void SetCompanion(EngineWrapper* value) { companion = value; }
    EngineWrapper* GetCompanion() const { return companion; }

    // --- searching and playing ---
    void PrepareGameSearch(GameCursor& cursor);
    void PreparePositionSearch(const Position& position);
    // A book move when the book has one, otherwise the engine's search.
    bool PlayBookOrSearch();
    bool RestartSearch();
    bool AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth);
    bool AnalysePosition(const Position& position, std::int32_t lines, std::int32_t depth);
    bool AppendMove(const Move& move);
    // Ponders after the engine's move was played in the game: not at the mate-problem,
    // handicap, sparring and infinite levels, and only with the permanent brain on.
    void StartPondering(GameCursor& cursor);
    bool OnOpponentMove(const Move& move);
    void MoveNow();
    void Stop();
    // Drops the running search and empties the engine's hash tables (the analysed game
    // changed).
    void ClearSearch();
    // Resets the per-game counters and clears the engine's memory.
    void NewGame();
    // The move to play after a finished search; false without one.
    bool ChooseMove(Move& move);
    // Whether the engine takes a draw offered to it (the judge's counters decide).
    bool AcceptsDraw();
    // Called after every engine and book move with the ply it was played at: the judge weighs
    // the engine's score (from its own side); true when it fired a link that answered true.
    bool AfterMoveDecided(std::int32_t ply);
    bool CanSearchNextBest() const;
    void SearchNextBest();
    void SearchNextBestWithin(std::int32_t margin);
    void SetQuietOption(bool quiet);
    bool IsSearching() const;
    bool IsThinking() const;
    bool IsPondering() const;
    // The engine has not yet answered every request sent to it (a stopped search included).
    bool AwaitsEngineAnswer() const;
    void SaveFinalResult();
    void RestoreFinalResult();

    // --- queries (the coordinator's; defaults without one) ---
    bool HasBestMove() const;
    bool GetMainLine(EvaluatedVariation& line) const;
    // False while a handicap level is in force and the engine is still busy.
    bool GetLines(EvaluatedVariationVector& list) const;
    bool GetScore(EvalScore& score) const;
    bool GetScoreBound(std::int32_t& bound) const;
    bool GetSearchTime(std::int32_t& time) const;
    bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const;
    bool GetStats(SearchStatistics& stats) const;
    bool GetSearchStats(SearchStatistics& stats) const { return GetStats(stats); }
    bool GetSummary(SearchSummary& summary) const;
    // One sample of the search for a game's statistics: nodes, time, tablebase hits, depth and
    // score; answers its valid flag.
    bool GetSearchStatistics(SearchSummary& sample) const { return GetSummary(sample); }
    std::int32_t GetSearchDepth() const;
    std::int64_t GetNodes() const;
    std::int64_t GetNodeRate() const;
    // The engine's own speed figure in nodes per second; 0 when it gives none.
    std::uint64_t GetNodesPerSecond() const;
    // How far the engine is through the root moves of its current iteration, in percent
    // (the root move it searches by their count); -1 when it reports no root move.
    std::int32_t GetReportedPercent() const;
    std::int32_t GetHashUsage() const;
    bool GetHistoryPieceMoves(HistoryPieceMovesTable& table) const;
    const Position* GetPosition() const;
    // The position the engine searches, or null.
    const Position* GetSearchPosition() const { return GetPosition(); }
    const Move& GetStoredBestMove() const;
    const Move& GetPonderMove() const;
    // The reply the main line expects to the best move (its second move); the empty move
    // when the line has none.
    Move GetExpectedReply() const;
    bool GetSampleLine(EvaluatedVariation& line) const;
    bool GetRefutationLine(EvaluatedVariation& line) const;
    bool GetRefutation(EvaluatedVariation& line) const { return GetRefutationLine(line); }
    // Writes the engine's current lines into the cursor's game, as a tree rooted at the
    // searched position; true when at least one move went in.
    bool GetCurrentLineAsGame(GameCursor& cursor) const;

    // --- names ---
    // The engine's name, shortened when asked (see FilterEngineName); false without an engine.
    bool GetEngineName(SString& text, bool shorten) const;
    // Strips all " ", ".", "0", "'", ":" and "!" characters, then truncates at the final "/"
    // when it sits strictly inside the name; a leading "/" leaves an empty name, a trailing
    // one cuts nothing.
    static void FilterEngineName(SString& text);
    // The engine's name; empty without an engine.
    SString GetDisplayName() const;

    // --- the book query of runner engines ---
    // Answers a book-query record of the given size in place: the book's moves of the FEN's
    // position with a weight above 0, up to the record's capacity (at most what the record's
    // size holds). True when at least one was written. Runs on the engine's thread.
    bool AnswerBookQuery(std::uint8_t* record, std::size_t size);

    // The random generator of the rated-Elo move choice (the program's, unless a test sets
    // another); null draws none.
    RandomGenerator* random = nullptr;

    EngineSession* GetSession() const { return session.get(); }

    // Fields the search requests and controllers read.
    bool bookSwitch = true;
    bool bookAfterSetUp = false;
    bool permanentBrain = true;
    bool tablebases = true;
    bool fifthSwitch = true;
    // Three engine switches that requests of engine libraries and UCI engines carry as
    // option flags 0x10, 0x200 and 0x400.
    std::array<bool, 3> engineSwitches{};
    // Number of lines to search (multi-line analysis).
    std::int32_t lineCount = 1;
    // The window of scores below the best line that further lines may lie in, and whether
    // it is in force.
    std::int32_t lineWindow = 0;
    bool lineWindowOn = false;
    // A second line setting, set by the engine manager.
    std::int32_t lineSettingB = 0;
    bool lineSettingBOn = false;
    // The current engine, or null.
    Engine* engine = nullptr;
    OpeningsBook* book = nullptr;
    // The game's clock, or null when the game has none.
    const PlyTimeClock* clock = nullptr;
    // The play level, or null.
    SearchSettings* searchSettings = nullptr;
    std::uint32_t hashSize = 0;
    // The ply of the last book move and of the last decided engine move.
    std::int16_t lastBookPly = kNoBookPly;
    std::int16_t lastJudgedPly = kNoBookPly;
    bool inBook = true;
    // The judge of resignation, draw and doubling offers, with its counters and the offer
    // links the game kernel sets.
    EngineJudge judge;
    // Hears the texts of the wrapper's engine (not owned; null for none); each engine the
    // wrapper takes is given it.
    EngineTextListener* engineTextLink = nullptr;

private:
    void ApplyBookPreset(std::int32_t bookType, const BookPlaySettings& play);
    // Forgets the engine; the last wrapper holding it asks the loaded-engine manager to
    // unload it.
    void ReleaseEngine();

    std::unique_ptr<EngineSession> session;
    std::unique_ptr<SearchSettings> ownSettings;
    EngineProgressListener* spareLinesListener = nullptr;
    EngineSearchListener* spareListener = nullptr;
    EngineSearchListener* savedGameContext = nullptr;
    EngineWrapper* companion = nullptr;
};

} // namespace ChessEngine64
