/*
 * Runs a chess engine for the robot through an EngineWrapper that the robot owns. LoadEngine() has
 * to succeed before Think() or Ponder() does anything; results come back later through
 * SearchFinished() and PonderStarted(), which pass moves on through two links. Finished searches
 * also feed the statistics from which BuildMachineReport() makes its message. Detach() cuts the
 * robot off from a game but keeps the engine, while Unload() gives the engine up.
 */
#include "app/online/robot/enginerobot.h"

#include "app/books/booklearner.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/gamecursor.h"
#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/thinkresult.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/robot/robotlobby.h"

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSummary;

EngineRobot::EngineRobot(RobotLobby& lobby) : Robot(lobby) {}

// The wrapper was handed the address of searchSettings_, which is declared after wrapper_ and
// would therefore be destroyed before it. Unloading here ends the wrapper while all members still
// exist.
EngineRobot::~EngineRobot() {
    Unload();
}

bool EngineRobot::LoadEngine(const EngineSpec& spec) {
    wrapper_ = std::make_unique<EngineWrapper>();
    state_ = kLoading;
    // Loading works on a copy, as the parameter is const; loaded_ below keeps the configuration as
    // the caller passed it.
    EngineSpec loading(spec);
    if (!loading.LoadEngine(*wrapper_) || !wrapper_->GetEngine()) {
        // The wrapper object remains after a failure, which is why Think() and Ponder() test
        // state_ as well as the pointer.
        state_ = kLoadFailed;
        return false;
    }
    wrapper_->SetSearchSettings(&searchSettings_);
    loaded_ = std::make_unique<EngineSpec>(spec);
    BindEngineCallbacks();
    if (spec.Name.Len() > 0)
        name_ = spec.Name;
    else
        name_ = wrapper_->GetEngine()->GetName();
    state_ = kRunning;
    return true;
}

void EngineRobot::BindEngineCallbacks() {
    wrapper_->SetGameContext(this);
    wrapper_->SetPonderStartedLink(this);
}

// Stops the engine, then clears the wrapper's links to this robot, then destroys it. A second call
// finds no wrapper and is harmless. loaded_ stays, so SaveEngineSpec() still works afterwards.
void EngineRobot::Unload() {
    if (wrapper_) {
        wrapper_->Stop();
        wrapper_->ClearLinks();
        wrapper_.reset();
    }
    moveLink_ = Link();
    state_ = kUnloaded;
}

bool EngineRobot::Think(GameCursor& cursor) {
    if (state_ != kRunning || !wrapper_)
        return false;
    wrapper_->PrepareGameSearch(cursor);
    return wrapper_->PlayBookOrSearch();
}

void EngineRobot::StopThinking() {
    if (wrapper_)
        wrapper_->Stop();
}

bool EngineRobot::Ponder(GameCursor& cursor) {
    if (state_ != kRunning || !wrapper_)
        return false;
    wrapper_->StartPondering(cursor);
    return wrapper_->IsPondering();
}

bool EngineRobot::CheckPonderHit(const Move& move) {
    return wrapper_ && wrapper_->OnOpponentMove(move);
}

// The links are emptied before the engine is stopped, so a move reported during the stop is
// dropped and does not reach the game that is going away.
void EngineRobot::Detach() {
    moveLink_ = Link();
    ponderLink_ = Link();
    SetKernel(nullptr);
    StopThinking();
}

void EngineRobot::PonderStarted(ChessEngine64::EngineWrapper&, const Move&) {
    if (!wrapper_)
        return;
    // A local copy: the receiver gets a pointer that is valid only during the call.
    Move expected = wrapper_->GetExpectedReply();
    ponderLink_.Call(&expected);
}

SString EngineRobot::GetRecentFilePath() {
    const SystemInfo* system = GetSystemInfo();
    // Without system information the folder is empty and the result is the bare file name.
    const SString folder = system ? system->GetAppDataProgramFolder().GetFull(true) : SString();
    return folder + "MachineRoom.recent";
}

void EngineRobot::SaveEngineSpec(EngineConfigStore& store, const SString& userName) const {
    if (!loaded_)
        return;
    store.ResetGroup(userName);
    loaded_->WriteToConfig(store, 0);
}

bool EngineRobot::LoadEngineSpec(EngineConfigStore& store, const SString& userName,
                                 EngineSpec& spec) {
    if (!store.OpenGroup(userName))
        return false;
    // Index 0 has to match the one SaveEngineSpec() writes under.
    spec.ReadFromConfig(store, 0);
    return true;
}

bool EngineRobot::IsDrawAcceptable() {
    return wrapper_ && wrapper_->AcceptsDraw();
}

bool EngineRobot::LearnFromGame(RZGame& game, bool userIsBlack) {
    // The cast gives null for a book of another kind as well as for no book, so both end in the
    // false below.
    auto* book = wrapper_ ? dynamic_cast<RtgBook*>(wrapper_->GetBook()) : nullptr;
    PositionTree* tree = book ? book->GetTree() : nullptr;
    // Access mode bit 2: the book is open for learning.
    if (!tree || (tree->GetAccessMode() & 2) == 0)
        return false;
    GameCursor cursor(&game);
    BookLearner learner(*tree, cursor);
    // The learner reports success as 0, which becomes true here.
    return learner.LearnFromGame(userIsBlack ? 1 : 0, book->options.play.learning) == 0;
}

void EngineRobot::SetGameResult(int result) {
    if (Engine* engine = wrapper_ ? wrapper_->GetEngine() : nullptr)
        engine->SetGameResult(result);
}

void EngineRobot::SearchFinished(ChessEngine64::EngineWrapper&) {
    if (!wrapper_)
        return;
    SearchSummary summary;
    // Counted before the move is chosen, so a search that ends without a move can still enter the
    // statistics.
    if (wrapper_->GetSummary(summary))
        AddSearch(summary);
    Move move;
    if (!wrapper_->ChooseMove(move) || move.IsNull()) {
        OnEngineFailed("Engine delivered no move!");
        return;
    }
    moveLink_.Call(&move);
}

// Keeps the text for GetFailure() and ends automatic accepting and challenging; state_ is not
// touched.
void EngineRobot::OnEngineFailed(const char* text) {
    failure_ = text;
    PlayingModeSettings& settings = lobby.GetModeSettings();
    settings.autoAccept = false;
    settings.autoChallenge = false;
}

SString EngineRobot::GetStatsText() const {
    return SString(" ") + name_ + ": " + MachineInfo::GetDepthText(stats_) + "; " +
           stats_.GetSpeedText() + ".";
}

bool EngineRobot::BuildMachineReport(SocketsMessage& message) {
    if (stats_.Count < kReportSearches)
        return false;
    MachineInfo info;
    info.stats.Assign(stats_);
    info.engineName = name_;
    info.processorCount = static_cast<std::int32_t>(SystemInfo::GetProcessorCount());
    info.cpuMHz = static_cast<std::int32_t>(SystemInfo::GetCpuSpeedMHz());
    info.cpuName = SystemInfo::GetCpuName();
    // For a single processor, logical and physical keep their defaults. Otherwise physical is the
    // count divided by the number per package, so 8 with 2 per package gives 4; the test for 0
    // avoids a division by zero.
    if (info.processorCount > 1) {
        std::uint32_t perPackage = 0;
        std::uint32_t count = 0;
        SystemInfo::CountProcessors(perPackage, count);
        info.logical = static_cast<std::int32_t>(count);
        info.physical = perPackage > 0 ? static_cast<std::int32_t>(count / perPackage) : 0;
    }
    // GetMachineText() shows a received report only when threads is above 0, so a report needs at
    // least 1 here to be displayed by a receiver running this code.
    info.threads = 1;
    UserDataMessage report(MachineInfo::kSubType);
    info.Write(report.GetStream());
    message = report;
    reportText_ = info.GetText();
    return true;
}

SString EngineRobot::GetMachineText() const {
    return received_.threads > 0 ? received_.GetText() : SString();
}
