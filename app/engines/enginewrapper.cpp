/*
 * Joins an engine, an opening book and search settings behind one interface and leaves the
 * searching itself to a session. A search is first prepared from a game or a position;
 * PlayBookOrSearch then asks the book and starts the engine only when the book gives no move,
 * ChooseMove reads out the move, and AfterMoveDecided has the judge weigh the score. Engines can
 * be shared between wrappers, so a common count, guarded by a mutex, decides which wrapper has the
 * manager remove one. Calls that need a missing session do nothing or return a neutral value such
 * as false, 0 or -1.
 */
#include "app/engines/enginewrapper.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/bookmanager.h"
#include "app/engines/booksettings.h"
#include "app/engines/engine.h"
#include "app/engines/enginesession.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace ChessEngine64 {

namespace {

// How many wrappers hold each engine: the last one to let it go unloads it.
std::mutex wrapperUsersLock;
// Built on first use, so it does not depend on the order in which static objects are set up. Its
// callers hold wrapperUsersLock.
std::map<Engine*, int>& WrapperUsers() {
    static std::map<Engine*, int> users;
    return users;
}

void AddWrapperUser(Engine* engine) {
    std::lock_guard<std::mutex> hold(wrapperUsersLock);
    ++WrapperUsers()[engine];
}

// Forgets one user of the engine; true when it was the last.
bool DropWrapperUser(Engine* engine) {
    std::lock_guard<std::mutex> hold(wrapperUsersLock);
    auto found = WrapperUsers().find(engine);
    if (found == WrapperUsers().end())
        return false;
    if (--found->second > 0)
        return false;
    // The entry goes with its last user, so a later engine at the same address starts counting
    // afresh.
    WrapperUsers().erase(found);
    return true;
}

// The kind bits of an evaluation and the kind of a book move's.
constexpr std::int32_t kEvalKindMask = 7;
constexpr std::int32_t kEvalKindBook = 3;

// Truncates the text at the final occurrence of mark, provided it sits strictly inside the
// text; when mark opens the text the result is empty, and when it ends the text nothing is cut.
void CutAtLast(std::string& text, char mark) {
    const std::size_t at = text.rfind(mark);
    if (at == std::string::npos || at + 1 == text.size())
        return;
    text.resize(at);
}

// Reads the lowest byte first, one byte at a time, so neither the alignment of the record nor the
// byte order of the machine matters: 1, 2, 0, 0 gives 1 + 2 * 256 = 513.
std::uint32_t ReadU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteU32(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A book move as the book-query record carries it: from, to, flag byte, promotion.
std::uint32_t PackedBookMove(const Move& move) {
    // Each field must fit in eight bits or it runs into the next: from 12 and to 28 with the other
    // two 0 give 12 + 28 * 256 = 7180.
    return static_cast<std::uint32_t>(move.from) | static_cast<std::uint32_t>(move.to) << 8 |
           static_cast<std::uint32_t>(move.special) << 16 |
           static_cast<std::uint32_t>(move.promotion) << 24;
}

} // namespace

EngineWrapper::EngineWrapper() : session(std::make_unique<EngineSession>(*this)) {}

EngineWrapper::~EngineWrapper() {
    // The links go first so that nothing below reaches a listener through them. The session goes
    // while book and engine are still held, since ReleaseEngine may unload the engine.
    ClearLinks();
    session.reset();
    SetBook(nullptr);
    ReleaseEngine();
}

void EngineWrapper::OnAppEvent(AppEvent& event) {
    if (event.kind != kAppEventEngineUnloaded)
        return;
    OnEngineUnloaded(static_cast<EngineUnloadedEvent&>(event).GetEngine());
}

// --- engine, book, clock, settings ---

void EngineWrapper::SetEngine(Engine* value) {
    // Everything is stopped before the engine changes. The session then lets go of the old engine
    // ahead of ReleaseEngine, which may unload it. Setting the same engine again leaves the user
    // count alone but still stops, resets the session and applies the rating.
    Stop();
    if (engine != value) {
        if (session && engine)
            session->RemoveEngine(engine);
        ReleaseEngine();
        engine = value;
        if (engine)
            AddWrapperUser(engine);
    }
    if (engine)
        engine->onMessage = engineTextLink;
    if (session)
        session->ResetEngines(engine);
    ApplyEloToSettings();
}

void EngineWrapper::ReleaseEngine() {
    Engine* released = engine;
    // Cleared before the manager is called: an unload event raised during RemoveEngine then no
    // longer matches in OnEngineUnloaded, and the user is not dropped twice. With two wrappers on
    // an engine, the first release takes the count from 2 to 1 and keeps it loaded.
    engine = nullptr;
    if (!released || !DropWrapperUser(released))
        return;
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->RemoveEngine(released);
}

void EngineWrapper::OnEngineUnloaded(Engine* unloaded) {
    if (!unloaded || unloaded != engine)
        return;
    Stop();
    if (session)
        session->RemoveUnloadedEngine(unloaded);
    // Whoever unloads the engine deletes it: the wrapper only lets go.
    DropWrapperUser(unloaded);
    engine = nullptr;
}

void EngineWrapper::SetBook(OpeningsBook* value) {
    BookManager* manager = GetBookManager();
    // Release and acquire stay paired, and setting the book already held does both. Without a
    // manager the pointer is kept uncounted.
    if (manager && book)
        manager->ReleaseBook(book);
    book = value;
    if (manager && book)
        manager->AcquireBook(book);
}

void EngineWrapper::ApplyBookSettings() {
    const ApplicationBookSettings& application = GetApplicationBookSettings();
    bookSwitch = application.useBook;
    if (!book)
        return;
    // These go into the book itself, so other holders of the same book see them too.
    book->options.bookType = application.bookType;
    book->options.play = application.play;
}

void EngineWrapper::ApplyBookPreset(std::int32_t bookType, const BookPlaySettings& play) {
    bookSwitch = true;
    if (!book)
        return;
    book->options.bookType = bookType;
    book->options.play = play;
}

// The four presets: book type, then statistics, learn influence, learning, minimum games and
// maximum move.
void EngineWrapper::ApplyBookPreset1() {
    ApplyBookPreset(1, BookPlaySettings{70, 0, 0, 50, 20});
}

void EngineWrapper::ApplyBookPreset2() {
    ApplyBookPreset(1, BookPlaySettings{100, 50, 300, 2, 30});
}

void EngineWrapper::ApplyBookPreset3() {
    ApplyBookPreset(0, BookPlaySettings{300, 100, 500, 3, 35});
}

void EngineWrapper::ApplyBookPreset4() {
    ApplyBookPreset(0, BookPlaySettings{300, 100, 500, 5, 50});
}

void EngineWrapper::SetSearchSettings(SearchSettings* settings) {
    searchSettings = settings;
    ApplyEloToSettings();
}

void EngineWrapper::UseDefaultSettings() {
    // The earlier own settings are destroyed here, so searchSettings has to be redirected at once,
    // and nobody else may go on using them.
    ownSettings = std::make_unique<SearchSettings>();
    searchSettings = ownSettings.get();
    ApplyEloToSettings();
}

void EngineWrapper::ApplyEloToSettings() {
    if (!engine || !searchSettings)
        return;
    // Applied after either side is set, since engine and settings may come in any order. A rating
    // of 0 stands for none and is replaced by kDefaultEngineElo.
    const int elo = engine->GetElo();
    searchSettings->SetEngineElo(elo != 0 ? elo : kDefaultEngineElo);
}

std::int32_t EngineWrapper::GetLevel() const {
    return searchSettings ? searchSettings->Kind : 0;
}

SparringChooser* EngineWrapper::GetSparringChooser() const {
    return searchSettings ? searchSettings->Sparring.get() : nullptr;
}

bool EngineWrapper::IsLevelKind7() const {
    return searchSettings && searchSettings->IsInfinite();
}

// --- links ---

void EngineWrapper::SetGameContext(EngineSearchListener* searchFinished) {
    if (session)
        session->GetSearchListener() = searchFinished;
}

// Fills the single slot the session keeps for this notice, so a new listener replaces the earlier
// one; without a session the listener is not kept. The progress link setters below follow the same
// pattern.
void EngineWrapper::SetResultResetLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeResultReset) = listener;
}

void EngineWrapper::SetLinesLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeLinesChanged) = listener;
}

void EngineWrapper::SetRefutationLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeRefutationChanged) = listener;
}

void EngineWrapper::SetSampleLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeSampleChanged) = listener;
}

void EngineWrapper::SetDepthLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeDepthChanged) = listener;
}

void EngineWrapper::SetNodesLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeNodesChanged) = listener;
}

void EngineWrapper::SetPonderStartedLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticePonderStarted) = listener;
}

void EngineWrapper::SetHistoryPieceToLink(EngineProgressListener* listener) {
    if (session)
        session->GetProgressListener(EngineSession::kNoticeHistoryPieceToChanged) = listener;
}

void EngineWrapper::SetHistoryPieceMovesLink(EngineHistoryListener* listener) {
    if (session)
        session->SetHistoryListener(listener);
}

EngineSearchListener*& EngineWrapper::GetFinishedLink() {
    // Returns the slot itself, so that callers can read or assign it. The spare slot gives them
    // something to refer to when there is no session, but a listener stored there reaches no
    // search.
    return session ? session->GetSearchListener() : spareListener;
}

EngineProgressListener*& EngineWrapper::GetLinesLink() {
    return session ? session->GetProgressListener(EngineSession::kNoticeLinesChanged)
                   : spareLinesListener;
}

void EngineWrapper::SaveFinishedLink() {
    if (session)
        session->SaveFinishedLink();
}

void EngineWrapper::RestoreFinishedLink() {
    if (session)
        session->RestoreFinishedLink();
}

void EngineWrapper::SaveGameContext() {
    // Only one level is kept: a second save overwrites the first. Restoring clears it, so a
    // restore without a save before it sets the finished link to null.
    savedGameContext = GetFinishedLink();
}

void EngineWrapper::RestoreGameContext() {
    GetFinishedLink() = savedGameContext;
    savedGameContext = nullptr;
}

void EngineWrapper::ClearLinks() {
    judge.drawOfferListener = nullptr;
    judge.doublingOfferListener = nullptr;
    judge.resignListener = nullptr;
    engineTextLink = nullptr;
    if (session)
        session->ClearLinks();
}

// --- searching and playing ---

void EngineWrapper::PrepareGameSearch(GameCursor& cursor) {
    if (!session)
        return;
    if (engine)
        session->ResetEngines(engine);
    session->PrepareGameSearch(cursor);
}

void EngineWrapper::PreparePositionSearch(const Position& position) {
    if (!session)
        return;
    if (engine)
        session->ResetEngines(engine);
    session->PreparePositionSearch(position);
}

bool EngineWrapper::PlayBookOrSearch() {
    if (!session)
        return false;
    inBook = session->ProbeBook(book, lastBookPly);
    if (!inBook)
        return session->StartSearch();
    // No search will finish for a book move, so the judge is called here at once. True means only
    // that a book move was found or a search started; the judge's answer is not passed on.
    AfterMoveDecided(lastBookPly);
    return true;
}

bool EngineWrapper::RestartSearch() {
    return session && session->RestartSearch();
}

bool EngineWrapper::AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth) {
    return session && session->AnalyseGame(cursor, lines, depth);
}

bool EngineWrapper::AnalysePosition(const Position& position, std::int32_t lines,
                                    std::int32_t depth) {
    return session && session->AnalysePosition(position, lines, depth);
}

bool EngineWrapper::AppendMove(const Move& move) {
    return session && session->AppendMove(move);
}

void EngineWrapper::StartPondering(GameCursor& cursor) {
    const std::int32_t kind = GetLevel();
    if (!searchSettings || kind == kLevelMateProblem || kind == kLevelHandicap ||
        kind == kLevelSparring || !permanentBrain || kind == kLevelInfinite || !session)
        return;
    // A flag left from the last book move would make AfterMoveDecided treat the result of this
    // search as a book move.
    inBook = false;
    session->StartPonder(cursor);
}

bool EngineWrapper::OnOpponentMove(const Move& move) {
    return session && session->OnOpponentMove(move);
}

void EngineWrapper::MoveNow() {
    if (session)
        session->MoveNow();
    if (book)
        book->Stop();
}

void EngineWrapper::Stop() {
    if (searchSettings)
        searchSettings->StopSparring();
    if (session)
        session->StopSearch();
    if (book)
        book->Stop();
}

void EngineWrapper::ClearSearch() {
    if (!session)
        return;
    session->StopSearch();
    session->NewGame();
}

// Goes further than ClearSearch, which leaves the judge and the stored plies alone: the plies of
// the old game would otherwise carry over into the new one.
void EngineWrapper::NewGame() {
    if (session) {
        session->StopSearch();
        session->NewGame();
    }
    lastBookPly = kNoBookPly;
    lastJudgedPly = kNoBookPly;
    judge.NewGame();
}

// Tries the special levels in turn and falls back on the session's best move. A handicap level
// that finds no move, or has no chess position, falls through; the sparring level returns true
// without checking that a move was set.
bool EngineWrapper::ChooseMove(Move& move) {
    if (!session)
        return false;
    if (searchSettings && searchSettings->Kind == kLevelHandicap && session->GetPosition()) {
        const Position* position = session->GetPosition();
        if (const ChessPosition* chess = position->AsChessPosition())
            if (searchSettings->ChooseMove(*this, *chess, nullptr, move))
                return true;
    }
    if (searchSettings && searchSettings->Kind == kLevelSparring && searchSettings->Sparring) {
        searchSettings->Sparring->GetChosenMove(move);
        return true;
    }
    if (searchSettings && searchSettings->Kind == kLevelRatedElo && searchSettings->RunClock) {
        EvaluatedVariationVector lines;
        session->GetLines(lines);
        const int candidates =
            LineSelector::CountCandidates(lines, kCandidateFirstMargin, kCandidatePreviousMargin);
        RandomGenerator* generator = random ? random : RandomGenerator::GetGlobal();
        if (candidates > 1 && generator) {
            // Line r is selected only for r > 1, so with two candidates the best line stays.
            const std::uint32_t r = generator->GetRandom(static_cast<std::uint32_t>(candidates));
            // With four candidates an r of 2 or 3 switches the line, while 0 and 1 keep the best.
            // The selection has to come before GetBestMove below, which reads from the same
            // session.
            if (r > 1)
                session->SelectLine(static_cast<int>(r));
        }
    }
    return session->GetBestMove(move);
}

bool EngineWrapper::AcceptsDraw() {
    return judge.WouldAcceptDraw();
}

bool EngineWrapper::AfterMoveDecided(std::int32_t ply) {
    if (!session)
        return false;
    EvalScore score;
    const Position* searched = session->GetPosition();
    // A kind of -1 means there is no score, and the low three bits tell a book evaluation: 11 & 7
    // is 3 and counts as book, 8 & 7 is 0 and does not. An unknown score reaches the judge as 0
    // with known false.
    const bool known = session->GetScore(score) && score.kind != -1 &&
                       (score.kind & kEvalKindMask) != kEvalKindBook;
    // The result speaks for White; the judge weighs the score from the engine's side.
    const std::int32_t value =
        known ? score.ToScoreForSide(searched && searched->GetSideToMove() != 0) : 0;
    // Set again on each call, because the searched position can change in between. bestMove asks
    // the session only when the judge calls it, and it captures this, so it may not be used beyond
    // the life of the wrapper.
    judge.owner = this;
    judge.position = searched;
    judge.bestMove = [this](Move& move) { return session && session->GetBestMove(move); };
    if (inBook)
        judge.NoteBookMove(static_cast<std::int16_t>(ply));
    const bool answer = judge.AfterMoveDecided(static_cast<std::int16_t>(ply), value, known, inBook,
                                               searched ? searched->GetVariant() : 0);
    lastJudgedPly = static_cast<std::int16_t>(ply);
    return answer;
}

bool EngineWrapper::CanSearchNextBest() const {
    return session && session->CanSearchNextBest();
}

void EngineWrapper::SearchNextBest() {
    if (session)
        session->SearchNextBest();
}

void EngineWrapper::SearchNextBestWithin(std::int32_t margin) {
    if (session)
        session->SearchNextBestWithin(margin);
}

void EngineWrapper::SetQuietOption(bool quiet) {
    if (session)
        session->SetQuietOption(quiet);
}

bool EngineWrapper::IsSearching() const {
    return session && session->IsBusy();
}

bool EngineWrapper::IsThinking() const {
    return session && session->IsThinking();
}

bool EngineWrapper::IsPondering() const {
    return session && session->IsPondering();
}

bool EngineWrapper::AwaitsEngineAnswer() const {
    return session && session->AwaitsAnswer();
}

void EngineWrapper::SaveFinalResult() {
    if (session)
        session->SaveFinalResult();
}

void EngineWrapper::RestoreFinalResult() {
    if (session)
        session->RestoreFinalResult();
}

// --- queries ---

bool EngineWrapper::HasBestMove() const {
    return session && session->HasBestMove();
}

bool EngineWrapper::GetMainLine(EvaluatedVariation& line) const {
    return session && session->GetMainLine(line);
}

bool EngineWrapper::GetLines(EvaluatedVariationVector& list) const {
    // In the handicap level the lines are withheld while the session is busy, and list is left
    // untouched.
    if (!session || (GetLevel() == kLevelHandicap && session->IsBusy()))
        return false;
    return session->GetLines(list);
}

bool EngineWrapper::GetScore(EvalScore& score) const {
    return session && session->GetScore(score);
}

bool EngineWrapper::GetScoreBound(std::int32_t& bound) const {
    return session && session->GetScoreBound(bound);
}

bool EngineWrapper::GetSearchTime(std::int32_t& time) const {
    return session && session->GetSearchTime(time);
}

bool EngineWrapper::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    return session && session->GetCurrentMove(move, number, count);
}

bool EngineWrapper::GetStats(SearchStatistics& stats) const {
    return session && session->GetStats(stats);
}

bool EngineWrapper::GetSummary(SearchSummary& summary) const {
    return session && session->GetSummary(summary);
}

std::int32_t EngineWrapper::GetSearchDepth() const {
    return session ? session->GetDepth() : 0;
}

std::int64_t EngineWrapper::GetNodes() const {
    return session ? session->GetNodes() : 0;
}

std::int64_t EngineWrapper::GetNodeRate() const {
    return session ? session->GetNodeRate() : 0;
}

std::uint64_t EngineWrapper::GetNodesPerSecond() const {
    // A negative rate becomes 0; cast directly, -1 would turn into the largest 64-bit value.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(GetNodeRate(), 0));
}

std::int32_t EngineWrapper::GetReportedPercent() const {
    Move move;
    std::int32_t number = 0;
    std::int32_t count = 0;
    if (!GetCurrentMove(move, number, count) || number <= 0 || count <= 0)
        return -1;
    // Whole percent, rounded down: move 3 of 40 gives 300 / 40 = 7. A number above the count is
    // held at 100, and the -1 above stands for no usable data.
    return std::min(number, count) * 100 / count;
}

std::int32_t EngineWrapper::GetHashUsage() const {
    return session ? session->GetHashUsage() : -1;
}

bool EngineWrapper::GetHistoryPieceMoves(HistoryPieceMovesTable& table) const {
    return session && session->GetHistoryPieceMoves(table);
}

const Position* EngineWrapper::GetPosition() const {
    return session ? session->GetPosition() : nullptr;
}

const Move& EngineWrapper::GetStoredBestMove() const {
    static const Move none;
    return session ? session->GetStoredBestMove() : none;
}

const Move& EngineWrapper::GetPonderMove() const {
    static const Move none;
    return session ? session->GetPonderMove() : none;
}

Move EngineWrapper::GetExpectedReply() const {
    EvaluatedVariation line;
    // Index 0 is the engine's own move and index 1 the answer to it; a line of one move gives a
    // default Move.
    if (!GetMainLine(line) || line.moves.size() < 2)
        return Move();
    return line.moves[1];
}

bool EngineWrapper::GetCurrentLineAsGame(GameCursor& cursor) const {
    return session && session->GetSampleTree(cursor);
}

bool EngineWrapper::GetSampleLine(EvaluatedVariation& line) const {
    return session && session->GetSampleLine(line);
}

bool EngineWrapper::GetRefutationLine(EvaluatedVariation& line) const {
    return session && session->GetRefutationLine(line);
}

// --- names ---

bool EngineWrapper::GetEngineName(SString& text, bool shorten) const {
    if (!engine)
        return false;
    text = engine->GetName();
    if (shorten) {
        std::string name = text.GetStr();
        // The cut has to come before the filter, which deletes every dot: "Tool 10.exe" becomes
        // "Tool 10" and then "Tool1", but without the cut it would end as "Tool1exe".
        CutAtLast(name, '.');
        text = SString(name.c_str());
        FilterEngineName(text);
    }
    return true;
}

void EngineWrapper::FilterEngineName(SString& text) {
    std::string name = text.GetStr();
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) {
                                  return c == ' ' || c == '.' || c == '0' || c == '\'' ||
                                         c == ':' || c == '!';
                              }),
               name.end());
    // Keeps what stands before the last slash: "Tool 1.0/x" is "Tool1/x" after the removal above
    // and "Tool1" here.
    CutAtLast(name, '/');
    text = SString(name.c_str());
}

SString EngineWrapper::GetDisplayName() const {
    return engine ? engine->GetName() : SString();
}

// --- the book query of runner engines ---

bool EngineWrapper::AnswerBookQuery(std::uint8_t* record, std::size_t size) {
    OpeningsBook* queried = book;
    // The buffer length is tested first, so that the size and type words are read only from a
    // buffer of at least kBookQueryMinSize bytes; that minimum has to cover both words.
    if (!queried || !record || size < kBookQueryMinSize || ReadU32(record) < kBookQueryMinSize ||
        ReadU32(record + 8) != kBookQueryType)
        return false;
    // The record's own size word may not claim more than the bytes handed over.
    const std::size_t recordSize = std::min<std::size_t>(ReadU32(record), size);
    // Each answer pair takes 8 bytes, so 20 bytes behind the offset hold two. The subtraction is
    // unsigned and relies on kBookQueryMinSize being no smaller than kBookQueryPairsOffset.
    const std::size_t room = (recordSize - kBookQueryPairsOffset) / 8;
    const std::size_t capacity =
        std::min<std::size_t>(ReadU32(record + kBookQueryCapacityOffset), room);
    const char* fenBytes = reinterpret_cast<const char*>(record + kBookQueryFenOffset);
    const std::string fen(fenBytes, strnlen(fenBytes, kBookQueryFenBytes));
    // Zeroed before the text is checked, so a refused FEN leaves no old count in the record.
    WriteU32(record + kBookQueryCountOffset, 0);
    SString error;
    if (!SetupPosition::CheckFen(SString(fen.c_str()), kFenPieceLetters, error))
        return false;
    SetupPosition setup(SString(fen.c_str()), kFenPieceLetters);
    std::vector<WeightedBookMove> moves;
    {
        // Held only for the lookup; moves is a vector of its own, so the record is filled without
        // the lock.
        std::lock_guard<std::mutex> hold(queried->QueryLock());
        moves = queried->GetBookMoves(*setup.position);
    }
    // The set-up owns its position until freed.
    setup.Free();
    std::size_t written = 0;
    for (std::size_t i = 0;
         i < moves.size() && i < OpeningsBook::kMaxBookMoves && written < capacity; ++i) {
        // Moves without weight take no room in the record but do count towards kMaxBookMoves:
        // weights 5, 0, 3 with a capacity of 2 give the pairs for 5 and 3.
        if (moves[i].weight <= 0)
            continue;
        std::uint8_t* pair = record + kBookQueryPairsOffset + written * 8;
        WriteU32(pair, PackedBookMove(moves[i].move));
        WriteU32(pair + 4, static_cast<std::uint32_t>(moves[i].weight));
        ++written;
    }
    WriteU32(record + kBookQueryCountOffset, static_cast<std::uint32_t>(written));
    return written > 0;
}

} // namespace ChessEngine64
