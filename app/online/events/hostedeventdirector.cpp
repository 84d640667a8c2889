/*
 * Turns the lobby player list's requests into steps of the hosted tournament. Each step first asks
 * the matching permission, which the assistant works out from its open windows and the
 * tournament's kind, so a request that comes at the wrong time does nothing.
 */
#include "app/online/events/hostedeventdirector.h"

#include "app/online/events/hostingassistant.h"

namespace {

using HostedWindow = HostingAssistant::EventWindow;

} // namespace

bool HostedEventDirector::CanAddPlayers() const {
    return assistant.IsRegistrationOpen();
}

bool HostedEventDirector::CanRemovePlayers() const {
    return assistant.IsRegistrationOpen();
}

bool HostedEventDirector::CanAssignPlayers() const {
    return assistant.IsManualPairingOpen();
}

void HostedEventDirector::AddPlayer(const SString& name) {
    if (CanAddPlayers())
        assistant.AddPlayerByName(name);
}

void HostedEventDirector::RemovePlayer(const SString& name) {
    if (!CanRemovePlayers())
        return;
    // The collection holds the field until its OK; a running tournament withdraws him.
    if (HostedEventWindow* collection = assistant.GetWindow(HostedWindow::PlayerCollect))
        collection->TakeLeaveRequest(name);
    else
        assistant.WithdrawPlayerByName(name);
}

std::vector<EventDirector::Entry> HostedEventDirector::GetEntries() const {
    const HostedEventWindow* pairing = assistant.GetWindow(HostedWindow::ManualPairing);
    // An empty list stands both for "not allowed now" and for "no pairing window".
    return CanAssignPlayers() && pairing ? pairing->GetEntries() : std::vector<Entry>();
}

void HostedEventDirector::AssignPlayer(const SString& name, int entry) {
    if (!CanAssignPlayers())
        return;
    // The window is looked up again for each call, as it may have closed since the entries were
    // listed.
    if (HostedEventWindow* pairing = assistant.GetWindow(HostedWindow::ManualPairing))
        pairing->AssignEntry(name, entry);
}
