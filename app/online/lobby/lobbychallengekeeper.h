#pragma once
// LobbyChallengeKeeper: the challenge handler's side that the games and rooms handlers reach:
// the room's challenge list, which they prune of the players of a new game or those who left,
// the challenges a player's status record ends, the user's own challenge (a rematch) and the
// purge of the own challenges once a game starts.
class ChallengeItem;
class ChallengeItemList;
class PlayerStatusRecord;

class LobbyChallengeKeeper {
public:
    virtual ChallengeItemList& GetChallenges() = 0;
    // Keeps and sends the user's own challenge (see LobbyChallengeHandler::AddOwn).
    virtual void AddOwn(const ChallengeItem& challenge) = 0;
    // Withdraws the own challenges and drops the others' (see LobbyChallengeHandler::PurgeOwn).
    virtual void PurgeOwn() = 0;
    // The challenges of the player whose status record says he stopped seeking or left go (see
    // LobbyChallengeHandler::OnPlayerLeft); true when the list changed.
    virtual bool OnPlayerLeft(const PlayerStatusRecord& record) = 0;

protected:
    ~LobbyChallengeKeeper() = default;
};
