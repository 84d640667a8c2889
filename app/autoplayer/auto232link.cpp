/*
 * Plays games between the program's engine and an outside computer reached through the device
 * manager, then settles and stores them. PlayDeviceGame is a polling loop: it pumps messages,
 * watches the cursor's line grow, sends the engine's new moves out and asks the engine for the
 * next one. Callbacks and the user steer it through shared flags: ready and startTurn open the
 * play, and abort ends the waits and loops. SyncOpening sends the moves of a loaded opening
 * across. OnGameEnd fixes the result step by step, appends the game and lets the engine learn from
 * it.
 */
#include "app/autoplayer/auto232link.h"

#include "app/autoplayer/autoplayer.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/core/events/pumpingwait.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/engines/devicemanager.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"

#include "app/chess/board.h"
#include "app/core/feedback/feedbackmanager.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The deleted mark of a stored game's header.
constexpr std::uint16_t kDeletedMark = 0x80;
// Evaluations beyond this decide the game; within kDrawBand it is drawn.
constexpr int kDecisiveScore = 400;
constexpr int kDrawBand = 50;
// Results as SetGameResult takes them, except kOpen, which is an answer of AdjudicateByEvaluation
// that leaves the game undecided.
constexpr int kWhiteWins = 2;
constexpr int kBlackWins = 0;
constexpr int kDraw = 1;
constexpr int kOpen = 3;
// Answers of the game-end check: mate, then the draw rules.
constexpr int kEndMate = 1;
// Codes 2 to 6 are taken as draws; CheckGameEnd leaves the game running on any other code but
// mate.
constexpr int kEndLastDraw = 6;
// The result of the engine's resignation: the program's side loses.
constexpr int kProgramLoses = 257;
// A first evaluation this clear marks the game's header.
constexpr int kClearFirstScore = 60;
constexpr std::uint16_t kClearFirstMark = 0x8000;
// The pause of a draw offer or resignation before and after it goes out.
constexpr int kOfferLeadMs = 100;
constexpr int kOfferTailMs = 400;

} // namespace

Auto232Link::Auto232Link(GameDocument::PlayGameKernel* playKernel,
                         ChessEngine64::DeviceManager* manager)
    : kernel(playKernel), devices(manager), detector(std::make_unique<GameEndDetector>()) {}

// The device manager holds a pointer to this link, which must be taken back before the object
// goes.
Auto232Link::~Auto232Link() {
    if (devices != nullptr)
        devices->SetAutoplayLink(nullptr);
}

// Gives false when an autoplayer already exists or the dialog is declined. A declined one is
// discarded, so that a later call can start again; without a dialog the settings are taken as they
// are.
bool Auto232Link::CreateAutoplayer(const DirEntry& compBaseFolder, const SettingsDialog& dialog,
                                   const SString& defaultTitle) {
    if (autoplayer)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(compBaseFolder.GetFull().GetStr(), ignored);
    std::string path = compBaseFolder.GetFull().GetStr();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += Autoplayer::kSettingsFileName;
    autoplayer = std::make_unique<Autoplayer>(DirEntry(SString(path.c_str())), defaultTitle, true);
    if (dialog && !dialog(*autoplayer)) {
        autoplayer.reset();
        return false;
    }
    return true;
}

void Auto232Link::Run() {
    if (autoplayer && kernel != nullptr)
        autoplayer->Run(*kernel, *this);
}

// Cancel's stop request to the autoplayer is separate and is not undone here.
void Auto232Link::ResetFlags() {
    abort = ready = startTurn = false;
}

void Auto232Link::EndRun() {
    ready = startTurn = false;
    // With attached cleared, the next PlayDeviceGame opens the link again.
    attached = false;
    if (devices != nullptr)
        devices->SetAutoplayLink(nullptr);
}

void Auto232Link::OpenAsMaster() {
    // Cleared before the link opens, so that a ready seen later answers this opening and not an
    // earlier one.
    ready = false;
    if (devices == nullptr)
        return;
    // Opening greets the outside computer with the link request.
    devices->OpenLink(this);
    attached = true;
}

// Two stops are needed: RequestStop addresses the series, while abort breaks off the wait or game
// loop now running.
void Auto232Link::Cancel() {
    if (autoplayer)
        autoplayer->RequestStop();
    abort = true;
}

void Auto232Link::Send(int command) {
    if (devices != nullptr)
        devices->SendCommand(command);
}

// Its condition is never met, so it lasts the full time unless aborted; false means aborted.
bool Auto232Link::WaitPumping(int milliseconds) {
    return WaitFor([] { return false; }, milliseconds);
}

bool Auto232Link::LoadNextOpening(Database& openings) {
    const int count = openings.GetGameCount();
    if (kernel == nullptr || count < 1)
        return false;
    // A header that cannot be read counts as not deleted, so its game can still be chosen, and the
    // load below then decides.
    const int index = EngineGameRunner::NextStartGame(openingIndex, count, [&](int n) {
        GameHeader header;
        return openings.ReadHeader(n, &header) == 0 && (header.record.kindWord & kDeletedMark) != 0;
    });
    if (!kernel->LoadGameFromDatabase(openings, index))
        return false;
    // Play goes on from the opening's last move. openingIndex advances after a successful load, so
    // a failed one leaves it where it was.
    kernel->GetCursor().GotoEnd();
    openingIndex = index;
    return true;
}

void Auto232Link::SyncOpening() {
    abort = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.syncReady);
    while (!ready && !abort && devices != nullptr && std::chrono::steady_clock::now() < end)
        WaitPumping(10);
    if (abort)
        return;
    if (devices == nullptr || !ready || kernel == nullptr) {
        abort = true;
        return;
    }
    if (!WaitPumping(wait.transferStep))
        return;
    Send(kReset);
    if (!WaitPumping(wait.transferStep))
        return;
    // Book mode is off while the opening's moves go out and is switched on again after the last
    // one.
    devices->SetBookMode(false);
    if (devices->IsConnected()) {
        if (!WaitPumping(wait.transferStep))
            return;
        Send(kOpeningActive);
    }
    GameCursor& cursor = kernel->GetCursor();
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        if (!WaitPumping(wait.transferStep))
            return;
        const MoveNode& move = cursor.GetMove(ply);
        devices->SendMove(move.from, move.to, move.piece, move.promotion);
    }
    if (!WaitPumping(wait.transferStep))
        return;
    devices->SetBookMode(true);
    WaitPumping(wait.transferStep);
}

// Positive scores favour White. If both sides can win, 400 gives White the game, 120 leaves it
// open, 50 is a draw and -400 gives it to Black. A side that cannot win gets a draw in place of a
// win or an open game.
int Auto232Link::AdjudicateByEvaluation(int s, bool whiteCanWin, bool blackCanWin) {
    if (s >= kDecisiveScore)
        return whiteCanWin ? kWhiteWins : kDraw;
    if (s <= -kDecisiveScore)
        return blackCanWin ? kBlackWins : kDraw;
    if (s > kDrawBand)
        return whiteCanWin ? kOpen : kDraw;
    if (s < -kDrawBand)
        return blackCanWin ? kOpen : kDraw;
    return kDraw;
}

void Auto232Link::NoteEvaluation(int centipawns) {
    hasEvaluation = true;
    lastEvaluation = centipawns;
}

// The order matters: the rules of chess come first, then the evaluation, then the question to the
// user, each acting just on a game still undecided. The game is appended after that, so it is
// stored with its result. An unmodified game or one without moves is left alone.
void Auto232Link::OnGameEnd() {
    if (kernel == nullptr)
        return;
    kernel->StopClock();
    if (!kernel->IsModified() || kernel->GetCursor().GetLineLength() == 0)
        return;
    MarkFirstEvaluation();
    CheckGameEnd();
    AdjudicateOpenGame();
    AskResultForLearning();
    // The modified mark is cleared only when the append succeeds, so an unsaved game still shows
    // as modified.
    if (gamesDatabase != nullptr && gamesDatabase->AppendGame(&kernel->GetGame()) == 0)
        kernel->SetModified(false);
    LearnFromDecidedGame();
}

void Auto232Link::AskResultForLearning() {
    // An openingIndex of 0 means no opening was loaded from a database; learning is limited to
    // such games.
    if (openingIndex != 0 || !GameRunning() || !engine.canLearn || !engine.askResult ||
        !engine.canLearn())
        return;
    int result = kernel->GetResult();
    if (engine.askResult(result))
        kernel->SetGameResult(result);
}

void Auto232Link::LearnFromDecidedGame() {
    if (openingIndex == 0 && !GameRunning() && engine.canLearn && engine.learn && engine.canLearn())
        engine.learn(engineColour);
}

void Auto232Link::MarkFirstEvaluation() {
    // The ply is one less than the index of the engine's move. White's sixth move has index 10, so
    // p is 9 and (9 + 3) / 2 gives "6. "; Black's sixth has p 10 and gives "6... ". Evaluations of
    // the first three plies are not noted.
    const int p = firstEvaluationPly;
    if (firstScore.kind < 0 || p <= 1)
        return;
    GameHeader& header = kernel->GetGameHeader();
    const std::string text =
        std::to_string((p + 3) / 2) + (p % 2 == 1 ? ". " : "... ") + firstScore.ToText().GetStr();
    header.annotator = RZAnnotator(SString(text.c_str()));
    if (std::abs(firstScore.ToScore()) >= kClearFirstScore)
        header.SetExtraWord(kClearFirstMark);
}

void Auto232Link::AdjudicateOpenGame() {
    if (!GameRunning() || !hasEvaluation)
        return;
    const auto* position = dynamic_cast<const ChessPosition*>(&kernel->CurrentPosition());
    if (position == nullptr)
        return;
    const int result = AdjudicateByEvaluation(lastEvaluation, GameEndDetector::CanWin(*position, 0),
                                              GameEndDetector::CanWin(*position, 1));
    // An open verdict leaves the game without a result, which AskResultForLearning may still
    // supply.
    if (result != kOpen)
        kernel->SetGameResult(result);
}

// Reading clears the flag, so one ready grants one start.
bool Auto232Link::TakeStartTurn() {
    const bool take = startTurn;
    startTurn = false;
    return take;
}

bool Auto232Link::TakeGameEnd() {
    const bool ended = gameEndReported;
    gameEndReported = false;
    return ended;
}

// Starts nothing itself: it notes that a game end was reported, for TakeGameEnd to collect once.
void Auto232Link::StartNewGame() {
    gameEndReported = true;
}

void Auto232Link::SetReadyFlags() {
    // ready lasts until a reset, while startTurn is used up by the first start.
    ready = startTurn = true;
}

void Auto232Link::SetPartnerDone() {
    // A broken link ends the series too: no later game would be answered.
    abort = true;
    if (autoplayer)
        autoplayer->RequestStop();
}

void Auto232Link::SetEngineBookOn() {
    // The state is kept even when no engine callback is set to receive it.
    engineBook = true;
    if (engine.book)
        engine.book(true);
}

void Auto232Link::SetEngineBookOff() {
    engineBook = false;
    if (engine.book)
        engine.book(false);
}

SString Auto232Link::GetEngineName(const SString& given) const {
    if (given.Len() > 0 || !engine.name)
        return given;
    return engine.name();
}

void Auto232Link::Report(const SString& line) {
    report.push_back(line);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->AddToMessageList(line);
}

// Gives true both when the condition is met and when time runs out; false means aborted. A caller
// that cares which must test the condition again, as the offer handlers do. The cancel check is
// polled each round, so the user can stop any wait.
bool Auto232Link::WaitFor(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!abort && !done() && std::chrono::steady_clock::now() < end) {
        WaitPumpingMessages(1, false);
        if (cancelCheck && cancelCheck())
            Cancel();
    }
    return !abort;
}

// False without a kernel, so the methods that start with this test need no null check of their
// own.
bool Auto232Link::GameRunning() const {
    return kernel != nullptr && kernel->GetResult() == GameDocument::PlayGameKernel::kNoResult;
}

void Auto232Link::CheckGameEnd() {
    if (!GameRunning())
        return;
    GameCursor& cursor = kernel->GetCursor();
    const int code = detector->Check(cursor, false);
    // The mated side is the one to move, so Black to move means that White wins.
    if (code == kEndMate)
        kernel->SetGameResult(cursor.position->IsBlackToMove() ? kWhiteWins : kBlackWins);
    else if (code > kEndMate && code <= kEndLastDraw)
        kernel->SetGameResult(kDraw);
}

// Sends the engine's own moves from the given ply to the end of the line and skips the outside
// computer's. With the engine as White and a line grown from 4 to 6 plies, index 4 goes out and 5
// does not. The last usable score is kept for adjudication, the first one for the header.
void Auto232Link::SendEngineMovesFrom(int ply) {
    GameCursor& cursor = kernel->GetCursor();
    const int length = cursor.GetLineLength();
    for (int i = ply; i < length; ++i) {
        // Ply i was made by White when even.
        if (i % 2 != engineColour)
            continue;
        const MoveNode& move = cursor.GetMove(i);
        if (devices != nullptr)
            devices->SendMove(move.from, move.to, move.piece, move.promotion);
        EvalScore score;
        if (engine.score && engine.score(score) && score.kind >= 0 && (score.kind & 7) != 3) {
            NoteEvaluation(score.ToScore());
            lastScore = score;
            if (firstEvaluationPly < 0 && i > 0) {
                firstScore = score;
                firstEvaluationPly = i - 1;
            }
        }
    }
}

// Plays one game from the kernel's current position until it has a result, is aborted, loses moves
// or stalls. The steps after the loop run however it ended, so the game is settled and the former
// offer listeners are put back.
void Auto232Link::PlayDeviceGame(int gameNumber, bool goAllowed) {
    if (devices == nullptr || kernel == nullptr) {
        abort = true;
        return;
    }
    if (!attached) {
        devices->OpenLink(this);
        attached = true;
    }
    // The engine's draw offers and resignations go to the outside computer during the game.
    std::pair<ChessEngine64::EngineOfferListener*, ChessEngine64::EngineOfferListener*> ownOffers;
    if (engine.offers)
        ownOffers = engine.offers(this, this);
    abort = false;
    // The first game alone waits for ready; if none comes in time the game is still set up and the
    // loop entered.
    if (!ready && gameNumber == 1)
        WaitFor([this] { return ready; }, wait.firstReady);
    const int toMove = kernel->GetCursor().position->IsBlackToMove() ? 1 : 0;
    // Sides alternate: with White to move, the program gets White in game 1 and Black in game 2.
    // OneGame set to 2 gives it the other side in odd games too.
    const bool startsFirst = gameNumber % 2 == 1 && (!autoplayer || autoplayer->OneGame != 2);
    kernel->SetProgramColour(startsFirst ? toMove : 1 - toMove);
    // A game played on keeps the side the engine had.
    const int colour = kernel->GetProgramColour();
    engineColour = colour == 0 || colour == 1 ? colour : (startsFirst ? toMove : 1 - toMove);
    const bool engineFirst = engineColour == toMove;
    if (playersHook)
        playersHook(engineColour);
    if (ready)
        WaitPumping(wait.afterReady);
    // Taken from ready again for each game, because the previous game used up its start.
    startTurn = ready;
    // An evaluation left from the last game would otherwise adjudicate this one.
    hasEvaluation = false;
    lastScore = EvalScore();
    firstScore = EvalScore();
    firstEvaluationPly = -1;
    // Without a fixed wait the clock's level tells how long a move may take; without an engine
    // there is no limit.
    const int noMove =
        wait.noMove > 0 ? wait.noMove : (engine.move ? kernel->GetClock().GetNoMoveTimeout() : 0);
    GameCursor& cursor = kernel->GetCursor();
    int plies = cursor.GetLineLength();
    // The ply count at which the engine was last asked, -1 before that; it prevents a second
    // request while the engine is still thinking.
    int askedAt = -1;
    auto lastChange = std::chrono::steady_clock::now();
    while (!abort && GameRunning()) {
        if (startTurn) {
            if (engineFirst && engine.move) {
                askedAt = plies;
                engine.move(true);
            } else if (goAllowed) {
                Send(kGo);
            }
            startTurn = false;
        }
        WaitPumpingMessages(1, false);
        if (cancelCheck && cancelCheck()) {
            Cancel();
            break;
        }
        const int length = cursor.GetLineLength();
        // A shorter line means that moves were taken back or the game replaced, so this game is
        // over here.
        if (length < plies)
            break;
        if (length > plies) {
            SendEngineMovesFrom(plies);
            CheckGameEnd();
            plies = length;
            lastChange = std::chrono::steady_clock::now();
            // Back to the loop's test first, so that a game just ended does not ask the engine for
            // another move.
            continue;
        }
        const int sideToMove = cursor.position->IsBlackToMove() ? 1 : 0;
        // An engine that opens the game is not asked here until the start turn has asked it once.
        // One that replies is asked as soon as its turn comes.
        if (sideToMove == engineColour && askedAt != plies && engine.move &&
            (askedAt >= 0 || !engineFirst)) {
            askedAt = plies;
            engine.move(false);
        }
        // A stalled game gets no result here; OnGameEnd adjudicates it from the last evaluation,
        // if there is one.
        if (noMove > 0 &&
            std::chrono::steady_clock::now() - lastChange > std::chrono::milliseconds(noMove)) {
            Report(SString((std::string(kNoMoveText) + " #" + std::to_string(gameNumber)).c_str()));
            const std::string evaluation = hasEvaluation ? lastScore.ToText().GetStr() : "-";
            const std::string name = GetEngineName(SString()).GetStr();
            Report(SString((std::string(kEvaluationText) + ": " + evaluation + "  (" + name +
                            " = " + (engineColour == 0 ? "White" : "Black") + ")")
                               .c_str()));
            break;
        }
    }
    // The partner gets time to save before the reset, which therefore has to come last.
    if (ready && autoplayer && autoplayer->OneGame == 0) {
        WaitPumping(wait.beforeSave);
        if (autoplayer->OppSave) {
            Send(kSaveGame);
            Report(SString(kSavingText));
            WaitPumping(wait.save);
        }
        Send(kReset);
    }
    OnGameEnd();
    if (engine.offers)
        engine.offers(ownOffers.first, ownOffers.second);
}

// True means that the offer went out, not that it was accepted. A game that ends during the lead
// time makes the offer pointless and gives false. The wait afterwards leaves the partner a moment
// to end the game.
bool Auto232Link::OnEngineDrawOffer(ChessEngine64::EngineWrapper* /*engine*/) {
    if (devices == nullptr || !devices->IsConnected())
        return false;
    if (!WaitFor([this] { return !GameRunning(); }, kOfferLeadMs) || !GameRunning())
        return false;
    Send(kOfferDraw);
    WaitFor([this] { return !GameRunning(); }, kOfferTailMs);
    return true;
}

bool Auto232Link::OnEngineResignOffer(ChessEngine64::EngineWrapper* /*engine*/) {
    if (devices == nullptr || !devices->IsConnected() || kernel == nullptr)
        return false;
    SetMainFrameTitle(SString(kResignsText));
    if (!WaitFor([this] { return !GameRunning(); }, kOfferLeadMs) || !GameRunning())
        return false;
    // The partner is told before the result is set. Once the kernel has a result, PlayDeviceGame
    // leaves its loop.
    Send(kResign);
    kernel->SetGameResult(kProgramLoses);
    GameCursor& cursor = kernel->GetCursor();
    const int length = cursor.GetLineLength();
    if (length > 0)
        cursor.GetMove(length - 1).AddComment(SString(kResignsText), false, true, 0);
    return true;
}
