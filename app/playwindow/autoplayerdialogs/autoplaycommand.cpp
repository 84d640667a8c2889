#include "app/playwindow/autoplayerdialogs/autoplaycommand.h"

#include "app/autoplayer/auto232link.h"
#include "app/autoplayer/autoplayer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/engines/devicemanager.h"
#include "app/engines/enginewrapper.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/autoplayerdialogs/cauto232dia.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/system/uiservice.h"

#include <functional>
#include <memory>
#include <utility>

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

// The link's hooks on an engine handle of the play window: engine answers the handle (null
// while there is none), move makes it search the program's move.
Auto232Link::EngineHooks EngineHooksOf(PlayQuarnGameKernel& product,
                                       std::function<ChessEngine64::EngineWrapper*()> engine,
                                       std::function<void()> move) {
    Auto232Link::EngineHooks hooks;
    hooks.move = [move](bool) { move(); };
    hooks.score = [engine](EvalScore& score) {
        ChessEngine64::EngineWrapper* wrapper = engine();
        return wrapper != nullptr && wrapper->GetScore(score);
    };
    hooks.name = [engine]() {
        ChessEngine64::EngineWrapper* wrapper = engine();
        return wrapper != nullptr ? wrapper->GetDisplayName() : SString();
    };
    hooks.book = [engine](bool on) {
        if (ChessEngine64::EngineWrapper* wrapper = engine())
            wrapper->bookSwitch = on;
    };
    hooks.offers = [engine](ChessEngine64::EngineOfferListener* drawOffer,
                            ChessEngine64::EngineOfferListener* resigns) {
        using Listeners =
            std::pair<ChessEngine64::EngineOfferListener*, ChessEngine64::EngineOfferListener*>;
        ChessEngine64::EngineWrapper* wrapper = engine();
        if (wrapper == nullptr)
            return Listeners();
        const Listeners own(wrapper->judge.drawOfferListener, wrapper->judge.resignListener);
        wrapper->judge.drawOfferListener = drawOffer;
        wrapper->judge.resignListener = resigns;
        return own;
    };
    hooks.canLearn = [&product, engine] {
        ChessEngine64::EngineWrapper* wrapper = engine();
        return wrapper != nullptr && product.IsBookLearnable(*wrapper);
    };
    hooks.learn = [&product, engine](int engineColour) {
        if (ChessEngine64::EngineWrapper* wrapper = engine())
            product.LearnFromGame(*wrapper, engineColour);
    };
    hooks.askResult = [](int& result) { return AskAdjudication(&result); };
    return hooks;
}

// The product kernel's own engine when it has one loaded, else the play window's engine.
Auto232Link::EngineHooks PlayWindowEngineHooks(PlayQuarnGameKernel& product,
                                               PlayEngineDriver* driver) {
    if (product.GetEngine() != nullptr || driver == nullptr)
        return EngineHooksOf(
            product, [&product] { return product.GetEngine(); },
            [&product] {
                if (product.IsEngineSearching())
                    return;
                product.RequestMove();
                product.StartEngineSearch();
            });
    return EngineHooksOf(
        product, [driver] { return &driver->GetWrapper(); },
        [driver] { driver->StartProgramMove(); });
}

// The window's engine view during a series: the book is the one the engine check found, the
// rest is the window's (none without a window's view).
class CheckedBookView final : public PlayEngineView {
public:
    CheckedBookView(std::unique_ptr<PlayEngineView> shown, ChessEngine64::OpeningsBook* checked)
        : shown(std::move(shown)), checked(checked) {}

    void OpponentChanged() override {
        if (shown)
            shown->OpponentChanged();
    }
    ChessEngine64::OpeningsBook* GetShownBook() override { return checked; }
    SString GetDefaultEngineName() override {
        return shown ? shown->GetDefaultEngineName() : SString();
    }
    // The window's view, given back after the series.
    std::unique_ptr<PlayEngineView> TakeShown() { return std::move(shown); }

private:
    std::unique_ptr<PlayEngineView> shown;
    ChessEngine64::OpeningsBook* checked;
};

// Runs the series with the engine's book as the engine check found it: the play window's
// engine otherwise takes the book the window shows before each move, so a user told that the
// engine plays without a book would find it playing (and learning) from one. A view the window
// gave the driver during the series stays.
void RunWithoutShownBook(Auto232Link& link, PlayEngineDriver* driver) {
    if (driver == nullptr) {
        link.Run();
        return;
    }
    auto during =
        std::make_unique<CheckedBookView>(driver->TakeView(), driver->GetWrapper().GetBook());
    const CheckedBookView* installed = during.get();
    driver->SetView(std::move(during));
    link.Run();
    std::unique_ptr<PlayEngineView> after = driver->TakeView();
    if (after.get() == installed)
        driver->SetView(static_cast<CheckedBookView&>(*after).TakeShown());
    else
        driver->SetView(std::move(after));
}

} // namespace

bool RunAutoplayCommand(plat::HWND owner, GameDocument::PlayGameKernel* kernel,
                        ChessEngine64::DeviceManager* devices, const SString& defaultTitle,
                        PlayEngineDriver* engineDriver) {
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
    link.SetEngineHooks(PlayWindowEngineHooks(*product, engineDriver));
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
    RunWithoutShownBook(link, engineDriver);
    product->SwitchToPlayInterface();
    if (feedback != nullptr)
        feedback->CloseLevel(operation);
    return true;
}
