/*
 * Runs the user's side of a game played over a server, between the chess kernel with its clock and
 * the PlayGameSession that carries moves, offers and results. The user's moves go out in
 * AfterUserMove; the opponent's come in through the move receiver and are matched with the legal
 * moves before they are played. Whoever ends the game sets endCause_ before the result, because
 * the announcement made on the change of result uses it up. The session can go away while the
 * kernel lives on, so playSession_ may be null. Played games are stored, and a game stored before
 * is replaced in place where possible.
 */
#include "app/online/servergame/playservergamekernel.h"

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzteam.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/kernel/boardview.h"
#include "app/online/models/sessionhost.h"
#include "app/online/servergame/thinkingtimeguard.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Results from kBlackWon up to, but not including, this value count as decided; BeginRunning turns
// a result of -1 into it.
constexpr int kOpen = GameDocument::PlayGameKernel::kNoResult;
// Catalog texts of the result announcements: a side wins, ran out of time, the draw agreed.
constexpr std::int32_t kMsgWins = 3739;
constexpr std::int32_t kMsgOutOfTime = 3740;
constexpr std::int32_t kMsgDrawAgreed = 3741;

SString Text(std::int32_t id) {
    return GetMessageText(id);
}

// The pattern may hold at most two conversions, both for doubles; an unused second value is
// ignored. Text beyond 79 characters is cut off.
SString Format(const char* pattern, double first, double second = 0.0) {
    char text[80];
    std::snprintf(text, sizeof text, pattern, first, second);
    return SString(text);
}

// Fills the move from the position's legal move with its squares (and its promotion, when
// one is given); false when there is none.
bool CompleteOpponentMove(const Position& position, Move& move) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& entry = moves->At(i);
        // A promotion of 0 fits any entry, so a move that comes without a piece takes the first
        // legal move with its squares.
        if (entry.from == move.from && entry.to == move.to &&
            (move.promotion == 0 || entry.promotion == move.promotion)) {
            move = Move(entry);
            return true;
        }
    }
    return false;
}

} // namespace

PlayServerGameKernel::PlayServerGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                                           const ClockTickSource& ticks, PlayGameSession* session,
                                           std::unique_ptr<ClockTimer> timer)
    : SessionGameKernel(game, ownsGame, link, ticks, session, std::move(timer)),
      playSession_(session) {
    // The links handed out point to these receivers and not to the kernel, so both need their way
    // back before BindToSession gives one to the session.
    moveReceiver_.kernel = this;
    timeoutReceiver_.kernel = this;
    ResetServerState();
    BindToSession();
}

// The session link detaches from the session as it goes.
PlayServerGameKernel::~PlayServerGameKernel() {
    // The clock's link may point to timeoutReceiver_, which is about to be destroyed with the
    // kernel's other members.
    GetClock().TimeoutLink = Link();
}

// Goes straight to the base class setter: this class's SetSession would call AttachKernel on the
// session that is just going.
void PlayServerGameKernel::OnSessionGone() {
    playSession_ = nullptr;
    SessionGameKernel::SetSession(nullptr);
}

void PlayServerGameKernel::SetSession(GameSession* session) {
    SessionGameKernel::SetSession(session);
    // A session of another type gives null here, and the kernel then behaves as one without a
    // server game.
    auto* play = dynamic_cast<PlayGameSession*>(session);
    if (play == playSession_)
        return;
    // The old session is released only while this kernel is still the one attached to it; a kernel
    // that took over since keeps its place.
    if (playSession_ && playSession_->GetPlayKernel() == this)
        playSession_->AttachKernel(nullptr, Link());
    playSession_ = play;
    BindToSession();
}

void PlayServerGameKernel::BindToSession() {
    if (!playSession_)
        return;
    playSession_->AttachKernel(
        this, Link(&moveReceiver_, static_cast<Link::Function>(&MoveReceiver::OnMove)));
    // The session knows the colour, so FixColourFromMove has nothing left to work out once a
    // session is bound.
    SetUserWhite(playSession_->IsUserWhite());
}

// These marks hold for one game. If flagPingSent_ stayed set, for example, the next game would
// send no ping when the opponent's flag falls.
void PlayServerGameKernel::ResetServerState() {
    manualStartPending_ = false;
    lastOwnDrawOfferPly_ = kNoDrawOfferPly;
    flagPingSent_ = false;
    endSaidWithCause_ = false;
    lag_ = LagStatistics();
}

void PlayServerGameKernel::SetUserWhite(bool white) {
    userWhite_ = white;
    colourKnown_ = true;
    // The opponent is the play-mode kernel's program side.
    SetProgramColour(white ? kBlack : kWhite);
}

// Must run after the move was executed; before it the side to move is the mover himself and the
// colour would come out reversed.
void PlayServerGameKernel::FixColourFromMove(bool userMoved) {
    if (colourKnown_)
        return;
    // After the move the other side is to move: the user's colour is the one that moved.
    const bool whiteToMove = IsWhiteToMove();
    SetUserWhite(userMoved ? !whiteToMove : whiteToMove);
}

bool PlayServerGameKernel::IsTimed() const {
    return playSession_ && (playSession_->GetStart().flags & RZStartGameData::kTimed) != 0;
}

bool PlayServerGameKernel::IsWhiteToMove() const {
    // The cast only serves to reach the cursor; the position is just read. Without a position
    // White counts as the side to move.
    const Position* position = const_cast<PlayServerGameKernel*>(this)->GetCursor().position;
    return !position || !position->IsBlackToMove();
}

int PlayServerGameKernel::GetPlyCount() const {
    return GetCurrentPly();
}

bool PlayServerGameKernel::IsUserToMove() const {
    // While the colour is unknown the answer is false, so an incoming move is not taken for one of
    // the user's own.
    return colourKnown_ && IsWhiteToMove() == userWhite_;
}

void PlayServerGameKernel::SetResult(int value) {
    SetGameResult(value);
}

void PlayServerGameKernel::Chat(const SString& text) {
    // The sink takes precedence over the session; with neither the text is dropped.
    if (chatSink)
        chatSink(text);
    else if (playSession_)
        playSession_->ShowText(text);
}

// ---- moves ----

bool PlayServerGameKernel::AcceptsMoveInput() const {
    if (!SessionGameKernel::AcceptsMoveInput())
        return false;
    // Without a session the kernel is a plain game window's.
    if (!playSession_ || localControl_)
        return true;
    // Local control has let input through above whoever is to move; in a server game under way the
    // user may enter moves only in his own turn.
    return playSession_->IsRunning() && IsUserToMove();
}

// The time is kept in a member because AfterUserMove sends it once the move has been executed. A
// negative reading becomes 0.
bool PlayServerGameKernel::ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) {
    // The user's thinking time is the running turn's before the move stops the GetClock().
    if (userMove)
        userElapsed_ = std::max(GetClock().GetElapsed(), 0);
    return SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove);
}

void PlayServerGameKernel::AfterUserMove(const Move& move) {
    FixColourFromMove(true);
    // Read before the base class call, which can itself decide the game; afterwards the result
    // would no longer tell whether the move was played in an open game.
    const bool open = GetResult() == kOpen;
    // A move that ends the game by the rules (a mate) goes to the server before the result it
    // decides: the result ends the server's game, which takes no move after it.
    sendingUserMove_ = open && playSession_ && !localControl_;
    // While sendingUserMove_ is set, OnResultSetByRules only notes a result. After a mate the
    // server thus gets SendUserMove first and SendResult second.
    SessionGameKernel::AfterUserMove(move);
    sendingUserMove_ = false;
    // Taken over and cleared before the return below, so that a noted result cannot be sent with a
    // later move.
    const bool resultFollows = resultAfterMove_;
    resultAfterMove_ = false;
    if (!playSession_ || localControl_)
        return;
    if (open) {
        lastSentTime_ = userElapsed_;
        // The ply is counted from 0: after the first move GetCurrentPly() is 1 and the move goes
        // out as ply 0.
        playSession_->SendUserMove(move, GetCurrentPly() - 1, userElapsed_, 0);
        // The opponent is charged the time his own client measured, so the transmission
        // delay costs him nothing; his turn starts plainly.
        if (GetResult() == kOpen)
            StartClock(false);
        else if (resultFollows)
            playSession_->SendResult(GetResult());
    }
    if (boardBound_ && !playSession_->IsSlowGame() && closeElectronicBoard)
        closeElectronicBoard();
}

void PlayServerGameKernel::CreateBoardDevice() {
    // A device that exists already is left alone, even if it belongs to another kernel;
    // boardBound_ then stays false, and AfterUserMove does not close it.
    if (!ElectronicBoardExists())
        StartElectronicBoard(std::make_unique<PlayServerDGTBoard>(this, this));
    boardBound_ = IsElectronicBoardOf(this);
}

void PlayServerGameKernel::ConnectElectronicBoard() {
    if (!ElectronicBoardExists())
        CreateBoardDevice();
}

// The link passes an untyped pointer, so whoever calls it must hand over a SessionMoveRecord. The
// answer is 1 for a refused move as well: the record has been dealt with.
long PlayServerGameKernel::MoveReceiver::OnMove(void* record) {
    return kernel->HandleOpponentMove(*static_cast<const SessionMoveRecord*>(record)) ? 1 : 0;
}

bool PlayServerGameKernel::HandleOpponentMove(const SessionMoveRecord& record) {
    // Read before the clock stops; this is the waiting time on this side, which serves both the
    // lag and the check of the reported time.
    const std::int32_t measured = std::max(GetClock().GetElapsed(), 0);
    GetClock().Stop();
    // The opponent measured his own time; the charge stays near what this side measured,
    // with the tolerance of the lag before this move.
    const std::int32_t tolerance = ThinkingTimeGuard::ToleranceFor(lag_.RecentAverage());
    // Comes after the tolerance was worked out, so that a late move does not widen the tolerance
    // it is judged by itself.
    MeasureLag(record, measured);
    // The charged time must stand in the clock before the move is entered, as it is the time of
    // the turn that this move ends.
    SetRunningElapsed(ThinkingTimeGuard::Charge(record.timeHundredths, measured, tolerance));
    Move move;
    record.ToMove(move);
    // Under local control a record is tried whoever is to move; otherwise a move that arrives in
    // the user's turn is refused.
    const bool userTurn = IsUserToMove() && !localControl_;
    if (!userTurn && CompleteOpponentMove(*GetCursor().position, move)) {
        // The board shows the other side's move before the kernel executes it.
        if (BoardView* shown = GetBoard())
            shown->PrepareForeignMove(move);
        const int flags =
            (record.moveFlags & SessionMoveRecord::kMarked) ? kMarkedMoveFlags : kPlainMoveFlags;
        // The kernel can still refuse a legal move; that case goes on to the message below like an
        // illegal one.
        if (EnterProgramMove(move, flags)) {
            FixColourFromMove(false);
            OnOpponentMovePlayed(move);
            return true;
        }
    }
    ShowMessage(SString(userTurn ? "Opponent sent my move: " : "Opponent sent illegal move: ") +
                record.ToText());
    // The clock was stopped on entry. No move was made, so the same turn has to go on running.
    ResumeClock();
    return true;
}

void PlayServerGameKernel::MeasureLag(const SessionMoveRecord& record, std::int32_t measured) {
    // The first move of the game gives no sample.
    if (GetCurrentPly() == 0)
        return;
    // In hundredths: 350 measured against 300 reported is a lag of 50, or 0.5 s. If the opponent
    // reports as much as was measured here, or more, there is no lag to store.
    const std::int32_t lag = measured - record.timeHundredths;
    if (lag <= 0)
        return;
    if (lag > kLagReport)
        Chat(Format("Lag = %.1fs", lag / 100.0));
    lag_.Add(lag);
}

// ---- the clock ----

void PlayServerGameKernel::SetupClock() {
    GetClock().Reset(!IsWhiteToMove());
    if (IsTimed()) {
        GetClock().TimeoutLink =
            Link(&timeoutReceiver_, static_cast<Link::Function>(&TimeoutReceiver::OnTimeout));
        GetClock().SetServerTimeControl(playSession_->GetStart().clock);
    } else {
        // Clears a link left from an earlier timed game, so that no flag falls in an untimed one.
        GetClock().TimeoutLink = Link();
    }
    // The ply goes in before Recompute, so that a game taken up in the middle gets the clock state
    // of that ply.
    GetClock().ply = GetCurrentPly();
    GetClock().Recompute();
    StartClock(false);
}

long PlayServerGameKernel::TimeoutReceiver::OnTimeout(void*) {
    kernel->OnFlagFall();
    return 0;
}

void PlayServerGameKernel::OnFlagFall() {
    if (GetResult() != kOpen || !playSession_)
        return;
    if (IsUserToMove()) {
        // The result is set before the loss on time is reported; OnOpponentFlag is prepared for
        // this order on the receiving side.
        TimeForfeit(userWhite_ ? kBlackWon : kWhiteWon);
        playSession_->LoseOnTime();
        return;
    }
    // The opponent's flag on this side's clock does not end the game yet, since his move may still
    // be on its way. One ping goes out per game, and the win is taken only through ClaimFlag or
    // his own flag report.
    if (!flagPingSent_) {
        flagPingSent_ = true;
        playSession_->PingForFlag();
    }
}

void PlayServerGameKernel::TimeForfeit(int suggestion) {
    GetClock().Stop();
    // The side to move is the one whose time ran out.
    const bool whiteOut = IsWhiteToMove();
    // With White to move and the user White, both sides of the comparison are true and the user is
    // the loser; with Black to move it is the opponent.
    SString loser = whiteOut == userWhite_ ? OwnName() : OpponentName();
    endCause_ = Text(kMsgOutOfTime);
    endCause_.ReplaceAllPhrases(SString("%s"), loser);
    // Comes last, because the announcement needs the cause and the side to move is read above.
    SetResultByRules(suggestion);
}

void PlayServerGameKernel::ClaimFlag() {
    // If the opponent's move arrived in the meantime it is the user's turn and the claim lapses,
    // as it does once the game is decided.
    if (IsUserToMove() || GetResult() != kOpen)
        return;
    TimeForfeit(userWhite_ ? kWhiteWon : kBlackWon);
}

void PlayServerGameKernel::OnOpponentLostOnTime() {
    OnOpponentFlag();
}

void PlayServerGameKernel::OnOpponentFlag() {
    const int userWins = userWhite_ ? kWhiteWon : kBlackWon;
    if (GetResult() == kOpen) {
        TimeForfeit(userWins);
        return;
    }
    // The opponent's client tells its result before its flag report: the user's win was said
    // without its cause, which follows now.
    if (GetResult() == userWins && !endSaidWithCause_) {
        SString cause = Text(kMsgOutOfTime);
        cause.ReplaceAllPhrases(SString("%s"), OpponentName());
        endSaidWithCause_ = true;
        ShowMessage(cause);
        Chat(cause);
    }
}

void PlayServerGameKernel::StopClock() {
    GetClock().Stop();
}

void PlayServerGameKernel::ShowClockText(const SString& text) {
    StopClockAndNotifyClockWindow(text, 12);
}

// ---- starting and ending ----

void PlayServerGameKernel::StartRunning() {
    Refresh(false, true);
    SetupClock();
}

void PlayServerGameKernel::BeginRunning() {
    if (playSession_)
        playSession_->FillGameHeader(GetGameHeader());
    // Only -1 is opened for play; a result that is already decided stays.
    if (GetResult() == -1)
        SetGameResult(kOpen);
    StartRunning();
}

std::unique_ptr<RZGame> PlayServerGameKernel::CopyGameForReport() {
    auto copy = std::make_unique<RZGame>(GetGame());
    // Each move carries the time the clock charged for it (the checked thinking time), in the
    // packed form the analysis reads, whether or not the user keeps move times in his games.
    MoveLine& line = copy->body.mainLine;
    for (int ply = 0; ply < line.GetCount(); ++ply) {
        PackedTime time;
        // A negative time is raised to 0 before the cast, which would turn -1 into 4294967295.
        time.SetHundredths(
            static_cast<std::uint32_t>(std::max(0, GetClock().GetMoveTimeAtPly(ply))));
        MoveNode& node = line.At(ply);
        if (node.annotations == nullptr)
            node.annotations = new MoveAnnoBlock;
        node.annotations->SetTime(static_cast<std::int32_t>(time.GetWord()));
    }
    return copy;
}

void PlayServerGameKernel::WaitForManualStart() {
    localControl_ = true;
    if (GameSessionWinLink* link = playSession_ ? playSession_->GetPlayWindowLink() : nullptr) {
        // Kept for ManualStart, which puts these flags back when the game is started.
        savedDisplayFlags_ = link->GetDisplayFlags();
        link->SetDisplayFlags(kManualStartFlags);
    }
    manualStartPending_ = true;
}

void PlayServerGameKernel::WaitForOpponentStart() {
    if (GameSessionWinLink* link = playSession_ ? playSession_->GetPlayWindowLink() : nullptr)
        link->SetDisplayFlags(link->GetDisplayFlags() & kWaitingMask);
}

void PlayServerGameKernel::ManualStart(bool send) {
    if (playSession_)
        playSession_->FillGameHeader(GetGameHeader());
    // Without a request to send and without a pending manual start only the header and the clock
    // are set up; the opponent is told nothing.
    if (send || manualStartPending_) {
        localControl_ = false;
        manualStartPending_ = false;
        GameSessionWinLink* link = playSession_ ? playSession_->GetPlayWindowLink() : nullptr;
        if (link && savedDisplayFlags_ >= 0)
            link->SetDisplayFlags(static_cast<std::uint32_t>(savedDisplayFlags_));
        // -1 means that nothing is saved, so a second start does not bring back old flags.
        savedDisplayFlags_ = -1;
        if (playSession_)
            playSession_->SendStart();
    }
    StartRunning();
}

RZPlayer PlayServerGameKernel::MakeUserPlayer() {
    RZPlayer player;
    if (playSession_)
        playSession_->GetOwnPlayer(player);
    return player;
}

RZPlayer PlayServerGameKernel::MakeOpponentPlayer() {
    RZPlayer player;
    if (playSession_)
        playSession_->GetOpponentPlayer(player);
    return player;
}

void PlayServerGameKernel::EndPlay() {
    GetClock().Stop();
    // With the link cut, the clock can no longer report a fallen flag for a game that has ended.
    GetClock().TimeoutLink = Link();
}

void PlayServerGameKernel::StartNewGame() {
    // The game before gives way to the next one in this window: it stays in the played games.
    StorePlayedGame();
    // Cleared only after the old game was stored, which may still need its number; left in place,
    // it would let the new game try to replace the old one.
    storedGameNumber_ = 0;
    NewGame();
    ResetServerState();
    ResetResultAndColour();
    // The colour is set after the resets, from the session, which may have given the user the
    // other side for the new game.
    if (playSession_)
        SetUserWhite(playSession_->IsUserWhite());
}

void PlayServerGameKernel::OnResultSetByRules() {
    if (sendingUserMove_) {
        resultAfterMove_ = true;
        return;
    }
    // Outside the user's own move no move is waiting to be sent, so the result goes out at once.
    if (playSession_ && GetResult() >= kBlackWon && GetResult() < kOpen)
        playSession_->SendResult(GetResult());
}

void PlayServerGameKernel::OnResultChanged() {
    const int decided = GetResult();
    if (decided < kBlackWon || decided >= kOpen)
        return;
    AnnounceResult(decided);
    if (playSession_)
        playSession_->UpdateRatingEstimate();
    if (finishedDisplay)
        finishedDisplay();
}

SString PlayServerGameKernel::ResultAnnouncement(int decided) {
    SString cause = endCause_;
    // The cause serves for one announcement; left in place, it would turn up in the next game's.
    endCause_ = SString();
    // Set before the rules are asked: it tells whether a cause such as lost time was given.
    // OnOpponentFlag adds the cause later if it was not.
    endSaidWithCause_ = cause.Len() > 0;
    if (cause.Len() == 0) {
        // Decided on the board: the rules say how.
        GameEndDetector detector;
        const int code = detector.Check(GetCursor(), false);
        if (code != GameEndDetector::kGoesOn)
            cause = GameDocument::PlayResultRules::EndCodeText(code);
    }
    if (decided == kDraw)
        return cause.Len() > 0 ? cause : Text(kDrawTextMessage);
    const bool whiteWon = decided == kWhiteWon;
    SString wins = Text(kMsgWins);
    // If Black won and the user is Black, both sides of the comparison are false, hence equal, and
    // the user is named as the winner.
    wins.ReplaceAllPhrases(SString("%s"), whiteWon == userWhite_ ? OwnName() : OpponentName());
    return cause.Len() > 0 ? cause + SString(" ") + wins : wins;
}

void PlayServerGameKernel::AnnounceResult(int decided) {
    const SString text = ResultAnnouncement(decided);
    ShowMessage(text);
    Chat(text);
}

SString PlayServerGameKernel::OwnName() const {
    return playSession_ ? playSession_->GetOwnName() : SString();
}

SString PlayServerGameKernel::OpponentName() const {
    return playSession_ ? playSession_->GetOpponentName() : SString();
}

void PlayServerGameKernel::MarkEngineMoves() {
    RZGame& game = GetGame();
    // The marks travel in the name of White's team, so a header that already has one is left as it
    // is.
    if (!playSession_ || !playSession_->IsUserComputer() ||
        game.header.whiteTeam.GetName().Len() != 0)
        return;
    const MoveLine& line = game.body.mainLine;
    // The mover of the last ply is the side not to move now.
    const int plies = GetCurrentPly();
    const bool lastMoverWhite = !IsWhiteToMove();
    SString marks[2];
    for (int ply = 0; ply < line.count; ++ply) {
        const MoveNode& node = line.nodes[ply];
        // Counts back from the last ply, which also works for a game that began with Black to
        // move. With 5 plies and White moving last, ply 4 is White's and ply 3 Black's.
        const bool white = ((plies - 1 - ply) % 2 == 0) == lastMoverWhite;
        SString& mark = marks[white ? 0 : 1];
        // The first usable evaluation of each side stands for that side; later ones are passed
        // over.
        if (mark.Len() != 0 || !node.annotations || !node.annotations->HasEngineEval())
            continue;
        const EvalScore eval = node.annotations->GetEngineEval();
        const std::int32_t kind = eval.kind & 3;
        // An evaluation of depth 1 or less counts only when the low two bits of its kind are 1 or
        // 2.
        if (eval.depth > 1 || kind == 1 || kind == 2)
            mark = eval.ToText();
    }
    if (marks[0].Len() == 0 && marks[1].Len() == 0)
        return;
    // White's mark stands before the semicolon and Black's after it; with Black's alone the text
    // begins with the semicolon.
    std::string text = (marks[0] + ";" + marks[1]).GetStr();
    text.resize(std::min(text.size(), kEngineMarksLength));
    game.header.whiteTeam = RZTeam(SString(text.c_str()));
}

bool PlayServerGameKernel::PrepareToDiscardGame() {
    StorePlayedGame();
    // The answer does not depend on the storing: the game may be discarded even if it could not be
    // saved.
    return true;
}

void PlayServerGameKernel::OnGameOver() {
    StorePlayedGame();
}

void PlayServerGameKernel::StorePlayedGame() {
    // Storing is asked for at several points, such as game over, new game and discard; an
    // unchanged game, one without moves or one not worth saving ends here.
    if (!IsModified() || GetCursor().GetLineLength() == 0 || !IsGameWorthSaving())
        return;
    // If the stored copy cannot be replaced, the game is added as a new one below.
    if (storedGameNumber_ != 0 && ReplaceStoredGame())
        return;
    storedGameNumber_ = 0;
    // On failure the number stays 0, so a later attempt adds the game and replaces nothing.
    if (SaveGameToDatabase() != 0)
        return;
    // The game went to the end of the database: its number is the database's count.
    DBManager* manager = GetDBManager();
    Database* database =
        manager == nullptr
            ? nullptr
            : manager->OpenStandardDatabase(GetPlayedGamesDatabaseKind(), GetVariant());
    if (database == nullptr)
        return;
    storedGameNumber_ = database->GetGameCount();
    manager->CloseDatabase(database);
}

bool PlayServerGameKernel::ReplaceStoredGame() {
    DBManager* manager = GetDBManager();
    Database* database =
        manager == nullptr
            ? nullptr
            : manager->OpenStandardDatabase(GetPlayedGamesDatabaseKind(), GetVariant());
    if (database == nullptr)
        return false;
    const GameHeader& own = GetGameHeader();
    // Filled from the database for the comparison only: date and both players must agree. The
    // number is checked against the count first, so a number past the end is not loaded.
    GameHeader stored;
    // The user may have deleted or reordered games since: only the game's own copy is
    // written over.
    const bool same = storedGameNumber_ <= database->GetGameCount() &&
                      database->LoadHeader(storedGameNumber_, &stored) == 0 &&
                      stored.GetDate() == own.GetDate() && stored.whitePlayer == own.whitePlayer &&
                      stored.blackPlayer == own.blackPlayer;
    const bool replaced = same && database->ReplaceGame(storedGameNumber_, &GetGame()) == 0;
    if (replaced) {
        DBChangeEvent event(DBChangeEvent::kGamesChanged, database, 1);
        if (AppEventBus* bus = GetAppEventBus())
            bus->Broadcast(event, this);
        // The game now counts as saved, and StorePlayedGame does nothing until it changes again.
        // After a failure the mark stays, so that the caller can still add the game.
        SetModified(false);
    }
    manager->CloseDatabase(database);
    return replaced;
}

bool PlayServerGameKernel::ShouldStoreMoveTime(bool programMove) const {
    return playSession_ != nullptr || SessionGameKernel::ShouldStoreMoveTime(programMove);
}

int PlayServerGameKernel::GetPlayedGamesDatabaseKind() const {
    // Saving and replacing must both use this kind, since a stored number means something only in
    // the database it came from.
    return playSession_ && playSession_->IsUserComputer() ? 7 : 4;
}

// ---- messages ----

void PlayServerGameKernel::ShowMessage(const SString& text) {
    // Local control is raised just for setting the comment and then put back to what it was, not
    // to false: a message can come while a manual start is pending.
    const bool control = localControl_;
    localControl_ = true;
    SetMoveComment(text);
    localControl_ = control;
    Refresh(false, true);
}

void PlayServerGameKernel::ShowLagSummary() {
    if (lag_.GetCount() == 0)
        return;
    if (userWhite_)
        ShowMessage(lag_.Format());
    else
        Refresh(false, true);
}

// ---- offers and resignation ----

bool PlayServerGameKernel::IsDrawOfferAllowed() const {
    // After an offer at ply 20, ply 20 + kDrawOfferPlies is still too early; the ply after it is
    // the first that allows another.
    return GetCurrentPly() - lastOwnDrawOfferPly_ > kDrawOfferPlies &&
           (GetResult() == kOpen || GetResult() == -1);
}

void PlayServerGameKernel::OfferDraw() {
    if (!playSession_)
        return;
    // Offering a draw while the opponent's offer stands accepts it. The waiting time between
    // offers does not apply to this.
    if (playSession_->HasOpponentDrawOffer()) {
        GetClock().Stop();
        endCause_ = Text(kMsgDrawAgreed);
        SetGameResult(kDraw);
        AcceptOpponentDraw();
        return;
    }
    if (!IsDrawOfferAllowed())
        return;
    ShowMessage(playSession_->GetOwnName() + SString(" ") + Text(kProgramOffersDrawMessage));
    playSession_->OfferDraw();
    lastOwnDrawOfferPly_ = GetCurrentPly();
}

void PlayServerGameKernel::AcceptOpponentDraw() {
    // The session is used untested here: the caller must have checked it, as OfferDraw does.
    playSession_->AcceptDraw();
    playSession_->SendResult(kDraw);
}

void PlayServerGameKernel::OnOpponentDrawOffer() {
    // Forgets the user's last offer, so that its waiting time no longer holds back a new one.
    lastOwnDrawOfferPly_ = kNoDrawOfferPly;
}

void PlayServerGameKernel::OnOpponentAcceptedDraw() {
    GetClock().Stop();
    endCause_ = Text(kMsgDrawAgreed);
    SetGameResult(kDraw);
}

void PlayServerGameKernel::OnDrawDeclined() {
    if (playSession_)
        Chat(playSession_->GetOpponentName() + SString(" ") + Text(kProgramDeclinesDrawMessage));
}

void PlayServerGameKernel::Resign() {
    if (!playSession_ || GetResult() != kOpen)
        return;
    GetClock().Stop();
    endCause_ = playSession_->GetOwnName() + SString(" ") + Text(kProgramResignsMessage);
    // The program side is the opponent (see SetUserWhite), so the user's resignation is a win for
    // the program.
    SetGameResult(kProgramWonToo);
    playSession_->Resign();
    playSession_->SendResult(GetResult());
}

void PlayServerGameKernel::OnOpponentResigned() {
    GetClock().Stop();
    endCause_ = OpponentName() + SString(" ") + Text(kProgramResignsMessage);
    SetGameResult(kProgramLost);
}

// ---- takeback ----

bool PlayServerGameKernel::OnTakebackRequest() {
    const SString question = (playSession_ ? playSession_->GetOpponentName() : SString()) +
                             SString(" ") + Text(kMsgTakebackAsked);
    SessionHost* host = playSession_ ? playSession_->GetHost() : nullptr;
    // Without a session or host nobody can be asked, and the request counts as refused.
    const bool yes = host && host->AskYesNo(question);
    if (!yes)
        return false;
    // The clock is stopped only after consent; a refusal leaves it untouched.
    GetClock().Stop();
    // The opponent takes back the move he has just made: one ply, as his own board does.
    if (IsUserToMove())
        TakeBack(false);
    StartClock(true);
    return true;
}

void PlayServerGameKernel::OnTakebackGranted() {
    // If the opponent has already replied, the user is to move again and no ply is taken back; the
    // clock is started in both cases.
    GetClock().Stop();
    // The user's own move just made goes back: one ply, as on the opponent's board.
    if (!IsUserToMove())
        TakeBack(false);
    StartClock(true);
}

void PlayServerGameKernel::OnTakebackRefused() {
    ShowInformation(Text(kMsgTakebackRefused));
}
