#include "app/autoplayer/dialogs/autoplaycommand.h"

#include "app/autoplayer/auto232link.h"
#include "app/autoplayer/autoplayer.h"
#include "app/autoplayer/dialogs/cauto232dia.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/engines/devicemanager.h"
#include "app/engines/enginewrapper.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/publishing/dialogs/cpublishtournamentdia.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/system/uiservice.h"

namespace {

// Without an outside computer's device the confirmed settings are kept and the user is told
// how to attach one.
constexpr const char* kNoLinkDevice =
    "The autoplayer's settings are saved. Load the outside computer's device (Auto232) first to "
    "play a series.";
// The title of the series' operation.
constexpr const char* kOperationTitle = "Autoplayer series";
// The games of the series are stored here in the "CompBase" folder.
constexpr const char* kGamesDatabaseName = "AutoPlay.rzh";

// The product kernel's engine as the link needs it.
Auto232Link::EngineHooks ProductEngineHooks(PlayQuarnGameKernel& product) {
    Auto232Link::EngineHooks hooks;
    hooks.move = [&product](bool) {
        if (product.IsEngineSearching())
            return;
        product.RequestMove();
        product.StartEngineSearch();
    };
    hooks.score = [&product](EvalScore& score) {
        ChessEngine64::EngineWrapper* engine = product.GetEngine();
        return engine != nullptr && engine->GetScore(score);
    };
    hooks.name = [&product]() {
        ChessEngine64::EngineWrapper* engine = product.GetEngine();
        return engine != nullptr ? engine->GetDisplayName() : SString();
    };
    return hooks;
}

} // namespace

bool RunAutoplayCommand(plat::HWND owner, GameDocument::PlayGameKernel* kernel,
                        ChessEngine64::DeviceManager* devices, const SString& defaultTitle) {
    InstallPublishingDialogs();
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return false;
    Auto232Link link(kernel, devices);
    if (!link.CreateAutoplayer(chess->GetCompBaseFolder(), &RunAutoplayerDialog, defaultTitle))
        return false;
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    if (devices == nullptr || devices->GetDeviceCount() == 0 || product == nullptr) {
        ShowMessageBoxDialog(owner, kNoLinkDevice, "Autoplayer", plat::MB_ICONINFORMATION);
        return true;
    }
    link.SetEngineHooks(ProductEngineHooks(*product));
    // A game with no move of either side for longer than the level allows a move is given up.
    link.SetWaits(Auto232Link::Waits());
    RzgDatabase games(chess->GetCompBaseFolder().GetFull(true) + kGamesDatabaseName, true, false);
    link.SetGamesDatabase(&games);
    // The series runs as a feedback operation whose cancel button stops it.
    FeedBackManager* feedback = GetFeedBackManager();
    const std::int32_t operation = feedback != nullptr ? feedback->NewFeedbackId() : -1;
    if (feedback != nullptr) {
        feedback->OpenLevel(1, SString(kOperationTitle), operation);
        feedback->ShowCancelButton(true);
        link.SetCancelCheck(
            [feedback] { return feedback->GetGroup() != nullptr && feedback->IsCancelled(); });
    }
    product->SwitchToEngineMatchInterface();
    product->ApplyMatchSettings(false, false);
    link.Run();
    product->SwitchToPlayInterface();
    if (feedback != nullptr)
        feedback->CloseLevel(operation);
    return true;
}
