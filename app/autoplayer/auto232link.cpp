#include "app/autoplayer/auto232link.h"

#include "app/autoplayer/autoplayer.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/core/events/pumpingwait.h"
#include "app/db/database/database.h"
#include "app/engines/devicemanager.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"

#include <chrono>
#include <filesystem>

namespace {

// How long the outside computer takes between the steps of an opening transfer, and how long
// the link waits for its answer before a transfer.
constexpr int kTransferStepMs = 1400;
constexpr int kReadyWaitMs = 70000;
// The deleted mark of a stored game's header.
constexpr std::uint16_t kDeletedMark = 0x80;
// Evaluations beyond this decide the game; within kDrawBand it is drawn.
constexpr int kDecisiveScore = 400;
constexpr int kDrawBand = 50;
constexpr int kWhiteWins = 2;
constexpr int kBlackWins = 0;
constexpr int kDraw = 1;
constexpr int kOpen = 3;

} // namespace

Auto232Link::Auto232Link(GameDocument::PlayGameKernel* playKernel,
                         ChessEngine64::DeviceManager* manager)
    : kernel(playKernel), devices(manager) {}

Auto232Link::~Auto232Link() {
    if (devices != nullptr)
        devices->AttachAutoplayer(nullptr);
}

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

void Auto232Link::ResetFlags() {
    abort = ready = startTurn = false;
}

void Auto232Link::EndRun() {
    ready = startTurn = false;
    if (devices != nullptr)
        devices->AttachAutoplayer(nullptr);
}

void Auto232Link::OpenAsMaster() {
    ready = false;
    if (devices == nullptr)
        return;
    devices->AttachAutoplayer(this);
    devices->SendCommand(kOpenLink);
}

void Auto232Link::Cancel() {
    if (autoplayer)
        autoplayer->RequestStop();
    abort = true;
}

void Auto232Link::Send(int command) {
    if (devices != nullptr)
        devices->SendCommand(command);
}

bool Auto232Link::WaitPumping(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!abort && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(1, false);
    return !abort;
}

bool Auto232Link::LoadNextOpening(Database& openings) {
    const int count = openings.GetGameCount();
    if (kernel == nullptr || count < 1)
        return false;
    const int index = EngineGameRunner::NextStartGame(openingIndex, count, [&](int n) {
        GameHeader header;
        return openings.ReadHeader(n, &header) == 0 && (header.record.kindWord & kDeletedMark) != 0;
    });
    if (!kernel->LoadGameFromDatabase(openings, index))
        return false;
    kernel->GetCursor().GotoEnd();
    openingIndex = index;
    return true;
}

void Auto232Link::SyncOpening() {
    abort = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyWaitMs);
    while (!ready && !abort && devices != nullptr && std::chrono::steady_clock::now() < end)
        WaitPumping(10);
    if (abort)
        return;
    if (devices == nullptr || !ready || kernel == nullptr) {
        abort = true;
        return;
    }
    if (!WaitPumping(kTransferStepMs))
        return;
    Send(kReset);
    if (!WaitPumping(kTransferStepMs))
        return;
    Send(kOpeningEnd);
    if (devices->IsConnected()) {
        if (!WaitPumping(kTransferStepMs))
            return;
        Send(kOpeningActive);
    }
    GameCursor& cursor = kernel->GetCursor();
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        if (!WaitPumping(kTransferStepMs))
            return;
        const MoveNode& move = cursor.GetMove(ply);
        devices->SendMove(move.from, move.to, move.piece, move.promotion);
    }
    if (!WaitPumping(kTransferStepMs))
        return;
    Send(kOpeningBegin);
    WaitPumping(kTransferStepMs);
}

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

void Auto232Link::OnGameEnd() {
    if (kernel == nullptr)
        return;
    kernel->StopClock();
    if (kernel->GetResult() != GameDocument::PlayGameKernel::kNoResult || !hasEvaluation ||
        kernel->GetCursor().GetLineLength() == 0)
        return;
    const auto* position = dynamic_cast<const ChessPosition*>(&kernel->CurrentPosition());
    if (position == nullptr)
        return;
    const int result = AdjudicateByEvaluation(lastEvaluation, GameEndDetector::CanWin(*position, 0),
                                              GameEndDetector::CanWin(*position, 1));
    if (result != kOpen)
        kernel->SetGameResult(result);
}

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

void Auto232Link::StartNewGame() {
    gameEndReported = true;
}

void Auto232Link::SetReadyFlags() {
    ready = startTurn = true;
}

void Auto232Link::SetPartnerDone() {
    abort = true;
}
