/*
 * Creates or opens a tournament through a file chooser followed by the set-up wizard, and gives
 * the caller ownership of the result. Both commands pick the path first and return null on an
 * empty one, before a ServerTournament exists. The failure handler is attached before the load or
 * save, so that what is reported through it reaches the user.
 */
#include "app/onlinedialogs/events/tournamentfilecommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/onlinedialogs/events/tournamentfilechoosers.h"
#include "app/onlinedialogs/events/tournamentsetupsheet.h"
#include "platform/window/window.h"

namespace {

// The chooser's answer, kept as the last tournament file; empty when cancelled.
SString ChooseTournamentFile(int mode, DirEntry& lastTournament, plat::CWnd* parent) {
    SelectTournamentDialog chooser(parent ? parent->m_hWnd : nullptr, mode, lastTournament);
    if (!chooser.DoModal())
        return SString();
    const SString path = chooser.GetFileName();
    // Reached only after a confirmed choice, so a cancelled chooser leaves the caller's last file
    // as it was.
    lastTournament = DirEntry(path);
    return path;
}

void TellDirector(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

} // namespace

std::unique_ptr<ServerTournament> NewServerTournament(const SString& organiser, EventLobby* lobby,
                                                      DirEntry& lastTournament,
                                                      plat::CWnd* parent) {
    const SString path = ChooseTournamentFile(kChooseToSave, lastTournament, parent);
    if (path.Len() == 0)
        return nullptr;
    auto event = std::make_unique<ServerTournament>(organiser, lobby);
    event->SetFailureHandler(TellDirector);
    if (!RunTournamentSetupSheet(event.get(), parent))
        return nullptr;
    // Reached only when the wizard was finished; cancelling destroys the new tournament before it
    // has a path or is saved.
    event->SetFilePath(path);
    event->Save();
    return event;
}

std::unique_ptr<ServerTournament> OpenServerTournament(const SString& organiser, EventLobby* lobby,
                                                       DirEntry& lastTournament,
                                                       plat::CWnd* parent) {
    const SString path = ChooseTournamentFile(kChooseToOpen, lastTournament, parent);
    if (path.Len() == 0)
        return nullptr;
    auto event = std::make_unique<ServerTournament>(organiser, lobby);
    event->SetFailureHandler(TellDirector);
    event->SetFilePath(path);
    if (!event->Load())
        return nullptr;
    // Cancelling the wizard here skips the save but still returns the loaded tournament.
    if (RunTournamentSetupSheet(event.get(), parent))
        event->Save();
    return event;
}
