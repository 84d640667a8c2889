#pragma once
// HostedEventDirector: the event director of the hosting assistant's tournament. While its
// player collection is open the lobby's player list adds players to that collection and takes
// them out of it; while a Swiss tournament runs, players join it late and are withdrawn; while
// the manual pairing of a tournament of matches is open, a player is placed in one of its
// slots. Each step tells the player as the collection's own buttons do.
#include "app/online/lobby/eventdirector.h"

class HostingAssistant;

class HostedEventDirector : public EventDirector {
public:
    explicit HostedEventDirector(HostingAssistant& assistant) : assistant(assistant) {}

    bool CanAddPlayers() const override;
    bool CanRemovePlayers() const override;
    bool CanAssignPlayers() const override;
    void AddPlayer(const SString& name) override;
    void RemovePlayer(const SString& name) override;
    std::vector<Entry> GetEntries() const override;
    void AssignPlayer(const SString& name, int entry) override;

private:
    HostingAssistant& assistant;
};
