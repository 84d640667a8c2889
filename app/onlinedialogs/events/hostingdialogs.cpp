/*
 * Connects the tournament assistant to the program's own dialogs by filling a table of callbacks.
 * HostingDialogs supplies those that need no lobby; InstallHostingAssistant registers a maker that
 * takes such a table for each lobby, adds openWindow, which does need the lobby, and moves the
 * result into a new HostingAssistant. A cancelled chooser comes back as an empty file name and a
 * window that cannot be opened as null, so the receiver of these answers has to allow for both.
 */
#include "app/onlinedialogs/events/hostingdialogs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/onlinedialogs/events/manualpairingdialog.h"
#include "app/onlinedialogs/events/playercollectdialog.h"
#include "app/onlinedialogs/events/simulinvitationsheet.h"
#include "app/onlinedialogs/events/teamcollectdialog.h"
#include "app/onlinedialogs/events/tournamentfilechoosers.h"
#include "app/onlinedialogs/events/tournamentsetupsheet.h"
#include "app/onlinewin/tournament/tournamentmanagerwin.h"

namespace {

SString ChooseTournamentWithDialog(bool newTournament, const DirEntry& start) {
    // A new tournament is asked for as a file to save, an existing one as a file to open.
    SelectTournamentDialog chooser(nullptr, newTournament ? kChooseToSave : kChooseToOpen, start);
    return chooser.DoModal() ? chooser.GetFileName() : SString();
}

SString ChooseExchangeWithDialog(HostingAssistant::ExchangeFile file, bool save,
                                 const DirEntry& start) {
    const int mode = save ? kChooseToSave : kChooseToOpen;
    // Players have a chooser of their own; every other value goes to the pairings chooser below,
    // so a further kind of file would land there too unless it gets its own branch.
    if (file == HostingAssistant::ExchangeFile::Players) {
        SelectPairingPlayersDialog chooser(nullptr, mode, start);
        return chooser.DoModal() ? chooser.GetFileName() : SString();
    }
    SelectPairingsFileDialog chooser(nullptr, mode, start);
    return chooser.DoModal() ? chooser.GetFileName() : SString();
}

} // namespace

HostingAssistant::Dialogs HostingDialogs() {
    HostingAssistant::Dialogs real;
    real.chooseFile = &ChooseTournamentWithDialog;
    real.chooseExchangeFile = &ChooseExchangeWithDialog;
    real.runWizard = [](ServerTournament& event) { return RunTournamentSetupSheet(&event); };
    real.runSettings = [](ServerTournament& event) { return RunTournamentSettingsSheet(&event); };
    real.askYesNo = [](const SString& question) { return AskYesNo(question, 0); };
    real.runSimulSheet = [](Simul& simul) { return RunSimulInvitationSheet(&simul); };
    real.showError = [](const SString& text) {
        // The manager is looked up at each call, not stored with the callback; while there is
        // none, the text is dropped.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(text);
    };
    return real;
}

void InstallHostingAssistant() {
    TournamentAssistant::SetMaker([](LobbyManager& lobby) -> std::unique_ptr<TournamentAssistant> {
        HostingAssistant::Dialogs dialogs = HostingDialogs();
        // The callback keeps a reference to the lobby, so the lobby must outlive the assistant
        // that holds it.
        dialogs.openWindow = [&lobby](HostingAssistant& assistant,
                                      HostingAssistant::EventWindow window) -> HostedEventWindow* {
            switch (window) {
            case HostingAssistant::EventWindow::PlayerCollect:
                return CreatePlayerCollectDialog(assistant, nullptr);
            case HostingAssistant::EventWindow::TeamCollect:
                return CreateTeamCollectDialog(assistant, nullptr);
            case HostingAssistant::EventWindow::ManualPairing:
                return CreateManualPairingDialog(assistant, nullptr);
            case HostingAssistant::EventWindow::Manager:
                // The lobby window's tournament pane, made when missing.
                if (LobbyManagerWinLink* link = lobby.GetWinLink())
                    if (auto* pane = dynamic_cast<TournamentManagerWin*>(
                            static_cast<Window*>(link->ShowTournamentWindow()))) {
                        // Runs at each request, also for a pane that was already there, before the
                        // pane is handed out. A pane of another type fails the cast and ends in
                        // the null below.
                        pane->Rebind();
                        return pane;
                    }
                return nullptr;
            default:
                return nullptr;
            }
        };
        return std::make_unique<HostingAssistant>(lobby, std::move(dialogs));
    });
}
