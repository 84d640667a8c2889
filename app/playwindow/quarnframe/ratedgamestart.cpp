#include "app/playwindow/quarnframe/ratedgamestart.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/awarddialog.h"
#include "app/playwindow/quarnframe/playquarnframetarget.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/shellversion.h"

#include <memory>
#include <utility>

bool BeginRatedGameOperation(plat::HWND owner) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return false;
    OperationRequest request(GetPlainMessageText(PlayQuarnWinTools::kMsgSeriousGame), owner);
    request.flags = 0;
    return feedback->BeginOperation(request);
}

void AddMainEngineRating(EngineStrength& strength, const ChessEngine64::EngineWrapper* engine) {
    if (engine && engine->GetEngine())
        RatedGame::AddEngineRating(strength, engine->GetEngine()->GetElo());
}

namespace {

// The play frame's view of the kernel's session: stopped by the user before its second ply and
// before a doubling, the game is taken back (a program that closes leaves it lost); after the
// stop the game's clock and engine stand and `stopped` runs; a window closed during the game
// ends the long operation it owned; a title the user reaches shows the award dialog.
class RatedGameWindowView final : public RatedGameView {
public:
    RatedGameWindowView(PlayQuarnGameKernel& kernel, std::function<void()> stopped)
        : kernel(kernel), stopped(std::move(stopped)) {}

    bool MayCancelRatedGame() override {
        const FeedBackManager* feedback = GetFeedBackManager();
        return !(feedback && feedback->IsClosing()) && kernel.CanCancelSeriousGame();
    }

    void RatedGameCancelled() override {
        kernel.SetSeriousGameEnd(nullptr);
        // The stopped game's clock stands and its engine thinks no more: no side's time runs on
        // uncounted, and no answer of the engine comes into the game the user stopped.
        kernel.StopEngine();
        kernel.StopClock();
        kernel.GetPlayLevel().EndRated();
        if (stopped)
            stopped();
    }

    void RatedGameAbandoned() override {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->EndOperation();
    }

    void ShowRatedAward(const SString& award) override {
        const ShellVersion* edition = GetShellVersion();
        ShowAwardDialog(edition ? edition->GetAppName() : SString(), award);
    }

private:
    PlayQuarnGameKernel& kernel;
    std::function<void()> stopped;
};

// The kernel's session with the window's ends of its game: `ended` at the game's end, the
// window's view for the user's stop (the session becomes the long operation's cancel handler),
// the window closed midway and the award.
RatedGame& ConnectSession(PlayQuarnGameKernel& kernel, SeriousGameEnd* ended,
                          std::function<void()> stopped) {
    kernel.SetSeriousGameEnd(ended);
    RatedGame& session = kernel.GetSeriousGameSession();
    session.SetView(std::make_unique<RatedGameWindowView>(kernel, std::move(stopped)));
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetOperationCallback(session.GetCancelHandler());
    return session;
}

// The record knows the user by the short name the rated-game dialog shows.
SString RatedUserName() {
    ChessParams* chess = GetChessSettings();
    return chess ? chess->GetUserPlayer().GetShortName() : SString();
}

} // namespace

void StartRatedGameSession(PlayQuarnGameKernel& kernel, RatedResultStore& games,
                           std::int32_t engineRating, bool doubling, SeriousGameEnd* ended,
                           std::function<void()> stopped) {
    RatedGame& session = ConnectSession(kernel, ended, std::move(stopped));
    session.Start(games, RatedUserName(), engineRating, doubling);
    // The colours are given before the first move: the header names the user and the engine
    // at once, so the window's title and a game kept across a restart show who played whom.
    kernel.SetProgramColour(session.IsUserBlack() ? GameDocument::PlayGameKernel::kWhite
                                                  : GameDocument::PlayGameKernel::kBlack);
    session.StartGame();
    // Colours alternate from game to game: with Black the user leaves the first move.
    if (session.IsUserBlack())
        kernel.ComputerMove();
}

void StartTournamentGameSession(PlayQuarnGameKernel& kernel, SeriousGameEnd* ended,
                                std::function<void()> stopped) {
    // A tournament game is never rated: the tournament takes its result.
    RatedGame& session = ConnectSession(kernel, ended, std::move(stopped));
    session.EnterTournamentMode(false);
    session.StartGame();
}

// The frame target's cancel of a rated game, beside the start of its session.

bool PlayQuarnFrameTarget::CanCancelSeriousGame() const {
    const PlayQuarnWinTools* serious = Tools();
    auto* product =
        dynamic_cast<PlayQuarnGameKernel*>(Window() ? Window()->GetPlayKernel() : nullptr);
    return serious && serious->IsSeriousMode() && product && product->CanCancelSeriousGame();
}

bool PlayQuarnFrameTarget::CancelSeriousGame() {
    if (!CanCancelSeriousGame())
        return false;
    dynamic_cast<PlayQuarnGameKernel&>(*Window()->GetPlayKernel()).CancelSeriousGame();
    Tools()->EndRatedGame(true);
    return true;
}

bool PlayQuarnFrameTarget::CanDouble() const {
    const PlayQuarnWinTools* serious = Tools();
    const PlayingParams* playing = Playing();
    auto* product =
        dynamic_cast<PlayQuarnGameKernel*>(Window() ? Window()->GetPlayKernel() : nullptr);
    // The user's game of an engine tournament counts as played: its stake is never doubled.
    return serious && serious->IsSeriousMode() && playing && playing->Doubling &&
           !(product && product->GetSeriousGameSession().IsTournamentGame());
}

bool PlayQuarnFrameTarget::UserDoubles() {
    auto* product =
        dynamic_cast<PlayQuarnGameKernel*>(Window() ? Window()->GetPlayKernel() : nullptr);
    if (product)
        product->UserDoubles();
    return true;
}
