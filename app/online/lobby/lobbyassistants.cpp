#include "app/online/lobby/lobbyassistants.h"

#include "app/core/data/databuffer.h"
#include "app/online/lobby/lobbymanager.h"

#include <algorithm>

namespace {

std::string Describe(const char* what, const SocketsMessage& message) {
    return std::string(what) + " " + std::to_string(message.type) + "/" +
           std::to_string(message.subType);
}

// The static is built on first use, so a maker can be set even during another source's static
// initialisation.
TournamentAssistant::Maker& AssistantMaker() {
    static TournamentAssistant::Maker maker;
    return maker;
}

} // namespace

void TournamentAssistant::SetMaker(Maker maker) {
    AssistantMaker() = std::move(maker);
}

std::unique_ptr<TournamentAssistant> TournamentAssistant::Make(LobbyManager& lobby) {
    // An empty std::function tests false here; calling it would throw.
    if (AssistantMaker())
        return AssistantMaker()(lobby);
    return std::make_unique<TournamentAssistant>();
}

bool TournamentAssistant::ChooseTournamentFile(bool newTournament) {
    record.Note(newTournament ? "ChooseTournamentFile new" : "ChooseTournamentFile existing");
    return false;
}

bool TournamentAssistant::OpenSimul() {
    record.Note("OpenSimul");
    return false;
}

bool TournamentAssistant::OpenEventWindow() {
    record.Note("OpenEventWindow");
    return false;
}

bool TournamentAssistant::OfferMessage(const SocketsMessage& message) {
    if (std::find(takes.begin(), takes.end(), message.subType) == takes.end())
        return false;
    record.Note(Describe("Take", message));
    return true;
}

ServerTournament* LobbyManager::GetCurrentTournament() const {
    return tournament_ ? tournament_->GetCurrentTournament() : nullptr;
}

bool LobbyManager::OpenTournament(bool newTournament) {
    return tournament_ && tournament_->ChooseTournamentFile(newTournament);
}

bool LobbyManager::OpenSimul() {
    return tournament_ && tournament_->OpenSimul();
}
