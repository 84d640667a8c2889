/*
 * Drives a run of tactics tasks that the server hands out one at a time. Route turns incoming
 * tactics messages into calls on the first run in the session list, or adds a run when none is
 * open. Once the board is ready the run asks for a task, LoadTask arms it, and SubmitMove scores
 * one answer locally and sends it. Results from the server, or giving up, end the run through
 * SetFinished, which answers a task still running and sends the game report.
 */
#include "app/online/models/tacticgamesession.h"

#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/gamereport.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/sessionlist.h"
#include "app/online/ratings/tacticsrating.h"

#include <algorithm>
#include <set>

namespace {

// The lobby event that tells the windows a session was added.
constexpr std::int32_t kEventSessionsChanged = 3;
// The answer record's flags bit of a move executed with the marked execution flag.
constexpr std::uint16_t kMarkedFlag = 0x2;

// The runs that exist now (user-interface thread only).
std::set<const TacticGameSession*>& LiveRuns() {
    static std::set<const TacticGameSession*> runs;
    return runs;
}

} // namespace

// ---- the lobby's earlier record ----

bool TacticsRecord::Read(DataBuffer& buffer) {
    *this = TacticsRecord();
    // The record was reset above and the words go into a local array first, so a short payload
    // leaves default values, never a partly filled record.
    std::uint32_t words[3] = {0, 0, 0};
    for (std::uint32_t& word : words)
        if (!buffer.ReadUInt(word))
            return false;
    sessionId = static_cast<std::int32_t>(words[0]);
    firstValue = static_cast<std::int32_t>(words[1]);
    secondValue = static_cast<std::int32_t>(words[2]);
    // Bytes beyond kMaxBytes stay unread in the buffer.
    const std::int32_t length = std::min(buffer.Available(), kMaxBytes);
    bytes.resize(static_cast<std::size_t>(length));
    if (length > 0)
        buffer.Read(bytes.data(), length);
    return true;
}

// Puts out the three leading words only; the bytes that Read collected are not written.
void TacticsRecord::Write(DataBuffer& buffer) const {
    buffer.WriteInt(sessionId);
    buffer.WriteInt(firstValue);
    buffer.WriteInt(secondValue);
}

// ---- making a run ----

TacticGameSession::TacticGameSession(SessionHost* host, const TacticParams& params)
    : GameSession(host, nullptr, false), params_(params), results_(params) {
    own = true;
    LiveRuns().insert(this);
}

// results_ is built from params_, so params_ has to be declared ahead of it in the class.
TacticGameSession::TacticGameSession(std::int32_t id) : GameSession(id), results_(params_) {
    own = true;
    LiveRuns().insert(this);
}

TacticGameSession::TacticGameSession(const TacticsRecord& record)
    : GameSession(record.sessionId), record(record), results_(params_) {
    own = true;
    LiveRuns().insert(this);
}

TacticGameSession::~TacticGameSession() {
    LiveRuns().erase(this);
}

// Looks up the address without dereferencing it, so a pointer kept after the run's destruction can
// be tested. A new run at the same address also answers true.
bool TacticGameSession::IsLive(const TacticGameSession* run) {
    return LiveRuns().count(run) > 0;
}

// Handed out by reference so that the window code can assign it; until then it is empty and
// OpenFrame fails.
TacticGameSession::FrameOpener& TacticGameSession::InstalledFrameOpener() {
    static FrameOpener opener;
    return opener;
}

TacticGameSession::ResultsShower& TacticGameSession::InstalledResultsShower() {
    static ResultsShower shower;
    return shower;
}

// The caller owns the run, which joins no session list here. When the frame does not open, the run
// is destroyed and null returned.
std::unique_ptr<TacticGameSession> TacticGameSession::Create(SessionHost* host,
                                                             const TacticParams& params) {
    auto session = std::make_unique<TacticGameSession>(host, params);
    if (!session->OpenFrame())
        return nullptr;
    return session;
}

bool TacticGameSession::OpenFrame() {
    const FrameOpener& opener = InstalledFrameOpener();
    return opener && opener(*this);
}

// ---- routing ----

TacticGameSession* TacticGameSession::FindIn(const SessionList& sessions) {
    for (const auto& session : sessions.GetSessions())
        if (auto* tactics = dynamic_cast<TacticGameSession*>(session.get()))
            return tactics;
    return nullptr;
}

SocketsMessage TacticGameSession::MakeRunRequest(std::int32_t ownId) {
    SocketsMessage message(RoutedType::TacticsStart, ownId, 1);
    TacticParams().Write(message.GetStream());
    return message;
}

// False means an unreadable payload or a message of another kind. A message that is understood but
// ignored, such as a task without an open run, yields true.
bool TacticGameSession::Route(SessionList& sessions, SocketsMessage& message, bool sessionsAllowed,
                              TacticsRating& rating) {
    TacticGameSession* open = FindIn(sessions);
    DataBuffer& payload = message.GetReadStream();
    switch (message.Routed()) {
    case RoutedType::TacticsStart:
    case RoutedType::TacticsOffered: {
        // A second run is never added beside an open one: an offer makes the open run ask for its
        // next task, a start is dropped with its payload unread.
        if (open) {
            if (message.Routed() == RoutedType::TacticsOffered)
                open->RequestNextTask();
            return true;
        }
        TacticParams params;
        if (!params.Read(payload))
            return false;
        if (!sessionsAllowed)
            return true;
        // The list gives the run its host before the frame opens: the window starts the run.
        auto* run = static_cast<TacticGameSession*>(
            sessions.Add(std::make_unique<TacticGameSession>(nullptr, params)));
        if (!run)
            return true;
        if (!run->OpenFrame()) {
            // Without this, FindIn would route later messages to a run that has no window.
            sessions.Detach(run);
            return true;
        }
        if (SessionHost* host = run->GetHost())
            host->Broadcast(kEventSessionsChanged);
        return true;
    }
    case RoutedType::TacticsGame: {
        if (!open)
            return true;
        RZGame task;
        // Read into a local game, so a damaged payload leaves the open run's current task
        // untouched.
        if (!task.Read(payload))
            return false;
        open->LoadTask(task);
        return true;
    }
    case RoutedType::TacticsResult: {
        if (!open)
            return true;
        TacticResults results;
        if (!results.Read(payload))
            return false;
        open->OnResults(results, &rating);
        return true;
    }
    default:
        return false;
    }
}

// ---- the run ----

int TacticGameSession::SendRunMessage(RoutedType kind) {
    UserDataMessage message(Wire(kind));
    return SendMessageWithValue(message, 1);
}

void TacticGameSession::RequestNextTask() {
    SendRunMessage(RoutedType::TacticsNext);
}

void TacticGameSession::OnBoardReady(bool on) {
    SetAutoFlag(on ? 1 : 0);
    if (on)
        StartTask();
}

bool TacticGameSession::StartTask() {
    if (started_)
        return false;
    // Set ahead of the calls below, so repeated ready signals request one task only. StopTask
    // clears it again.
    started_ = true;
    if (board_)
        board_->StartTask();
    RequestNextTask();
    return true;
}

void TacticGameSession::LoadTask(const RZGame& task) {
    hintShown_ = false;
    // The number shown is one past the tasks counted so far: with a count of 4 the board gets 5.
    if (board_)
        board_->BuildTaskGame(task, results_.GetTaskCount() + 1);
    solutions_ = TacticSolutions::FromGame(task);
    answered_ = false;
    timeoutHandled_ = false;
    // Comes last because ticks and answers rely on the new solutions and the cleared flags.
    if (board_)
        board_->StartTaskClock();
}

bool TacticGameSession::SetupClock(TacticTaskClock& clock) const {
    clock.period = params_.GetClockPeriod();
    const std::int32_t left = params_.totalSeconds * 100 - results_.usedTime;
    // The task clock may not outlast the run's budget, in hundredths of a second. With 300 seconds
    // in total and 29000 used, 1000 are left, so a period of 6000 shrinks to 1000; an overdrawn
    // budget gives 0.
    if (left < clock.period.time)
        clock.period.time = std::max(left, 0);
    clock.budgetTotal = params_.totalSeconds * 100;
    clock.budgetUsed = results_.usedTime;
    return true;
}

void TacticGameSession::OnClockTick(std::int32_t elapsed) {
    // One hint per task, and none before a task with solutions is loaded.
    if (hintShown_ || solutions_.IsEmpty())
        return;
    if (!TacticSolutions::IsHintDue(params_.taskSeconds, elapsed))
        return;
    if (board_)
        board_->MarkHint(solutions_.First());
    hintShown_ = true;
}

bool TacticGameSession::SubmitMove(const CompactMove& move, std::int32_t plyIndex,
                                   std::int32_t thinkingTime, std::int32_t usedTime,
                                   std::int32_t executionFlags) {
    (void)usedTime;
    activity_.Stop();
    // Only the first answer to a task counts; later ones are accepted without scoring or sending.
    if (answered_)
        return true;
    // The limit itself is still in time. Timeouts are submitted with exactly that limit, so their
    // failing rests on the empty move matching no solution.
    const bool solved = thinkingTime <= params_.GetTaskHundredths() && solutions_.Matches(move);
    if (solved)
        results_.AddSolved(thinkingTime);
    else
        results_.AddFailed(thinkingTime);
    answered_ = true;
    SendAnswer(move, plyIndex, thinkingTime, executionFlags);
    if (GameSessionWinLink* link = GetWinLink())
        link->ActivateFrameLater();
    return true;
}

int TacticGameSession::SendAnswer(const CompactMove& move, std::int32_t plyIndex,
                                  std::int32_t thinkingTime, std::int32_t executionFlags) {
    ServerMoveRecord answer;
    answer.moveIndex = static_cast<std::uint16_t>(plyIndex);
    answer.clockTime = thinkingTime;
    answer.sessionNumber = 0;
    // The local verdict is not part of the record; the server receives the move, its ply and the
    // time.
    answer.flags = (executionFlags & kMarkedExecution) ? kMarkedFlag : 0;
    answer.engineEval = -1;
    answer.from = move.from;
    answer.to = move.to;
    answer.promotion = move.promotion;
    SessionGameActionData data;
    data.action = std::make_unique<GameAction>(GameAction::MakeServerMove(answer));
    UserDataMessage message(Wire(RoutedType::TacticsAction));
    data.Write(message.GetStream());
    return SendMessageWithValue(message, 1);
}

// True means a task was running, even if its timeout had already been submitted.
bool TacticGameSession::OnTimeout() {
    if (!IsTaskRunning())
        return false;
    if (!timeoutHandled_) {
        SubmitMove(TacticSolutions::EmptyMove(), 0, params_.GetTaskHundredths(), 0, 0);
        timeoutHandled_ = true;
    }
    return true;
}

void TacticGameSession::StopTask() {
    if (board_)
        board_->Stop();
    // An unanswered task is closed with an empty move and the full task time.
    if (IsTaskRunning())
        SubmitMove(TacticSolutions::EmptyMove(), 0, params_.GetTaskHundredths(), 0, 0);
    started_ = false;
}

void TacticGameSession::GiveUp() {
    givenUp_ = true;
    // Goes out before SetFinished, so the server sees the stop ahead of any last answer and the
    // report.
    SendRunMessage(RoutedType::TacticsStop);
    SetFinished(true);
}

void TacticGameSession::SetFinished(bool on) {
    // Only the change from unfinished to finished acts, so results arriving after GiveUp send no
    // second report.
    if (!finished_ && on) {
        StopTask();
        SendGameReport();
    }
    finished_ = on;
}

void TacticGameSession::SendGameReport() {
    GameReport report;
    report.frameSwitches = GameReport::ReadFrameSwitches();
    report.activityCount = activity_.GetCount();
    SocketsMessage message = report.ToMessage();
    ++reportsSent_;
    Note("SendGameReport");
    SendMessageWithValue(message, message.value);
}

void TacticGameSession::OnResults(const TacticResults& results, TacticsRating* rating) {
    // Ends the run first, so a pending answer and the report leave before the rating is updated.
    // The figures used below are the server's, not the local results_.
    SetFinished(true);
    // The run's counts and the server's rating value of it.
    if (rating)
        rating->AddSessionResult({results.solved, results.failed, results.firstServerValue});
    shownResults_.push_back(results);
    const ResultsShower& shower = InstalledResultsShower();
    if (shower)
        shower(*this, results);
}

SString TacticGameSession::GetOwnName() const {
    SessionHost* host = GetHost();
    const SString name = host ? host->GetOwnName() : SString();
    return name.Len() > 0 ? name : SString("Me");
}

bool TacticGameSession::FillHeader(SString& white) const {
    white = GetOwnName();
    return true;
}

// ---- earlier forms ----

void TacticGameSession::TakeTactics(const TacticsRecord& next) {
    record = next;
    Note("TakeTactics " + std::to_string(next.sessionId));
}

// Leaves a note of the sub-type and changes nothing else in the run.
void TacticGameSession::TakeRequest(const SocketsMessage& request) {
    Note("TakeRequest " + std::to_string(request.subType));
}
