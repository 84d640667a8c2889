#pragma once
// LobbyChallengeHandler: the challenges that reach the user and his answers to them. It takes
// the challenge records of the server (routed Challenge): by its state a record is a new
// challenge, a refusal of the user's own, a withdrawal, an update or another player's open
// seek. A new challenge that the user's open seek takes up goes back accepted at once, one of
// the opponent of an open played game may open the rematch dialog instead (one at a time: the
// handler keeps the open one, which hears when the lobby goes), a foe's is declined
// unseen, one that fails the user's formula goes back declined with the formula's conditions
// told to its challenger, and any other is kept in the challenge list with its line in the
// output and the challenge sound. It answers the kept challenges (accepted, declined or with
// the status the rematch dialog set), keeps and sends the user's own challenges and withdraws
// them, drops the challenges that players who left or the user's formula no longer allow, and
// sends the user's seek record, before the first seek his friends and foes. It owns the room's
// challenge list, which the room's lists, games and windows read too; the games and rooms handlers
// reach it as their LobbyChallengeKeeper. An accepted challenge starts a game only while the
// session gate allows it. The lobby manager routes these messages here and is its
// LobbyChallengeHost.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbychallengekeeper.h"
#include "app/online/lobby/lobbydialogs.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class ChallengeItem;
class ChallengeItemList;
class LobbySessionGate;
class PlayerItem;
class PlayerStatusRecord;
struct PlayingModeSettings;

class LobbyChallengeHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteChallengeHandled(const char* handler, SocketsMessage& message) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedChallenge(const SocketsMessage& message) = 0;
    virtual std::int32_t GetChallengeUserId() const = 0;
    // The own player's name.
    virtual SString GetOwnChallengeName() const = 0;
    virtual bool IsChallengeGuest() const = 0;
    // The own playing mode: the mode, whether paused, and the challenge formula.
    virtual const PlayingModeSettings& GetChallengeModeSettings() const = 0;
    // The room's player of the id; null when he is not listed.
    virtual const PlayerItem* FindChallengePlayer(std::int32_t userId) const = 0;
    // The name of the user id as the room or the id cache knows it; empty when unknown.
    virtual SString GetChallengeUserName(std::int32_t userId) const = 0;
    virtual bool IsChallengeFoe(const SString& name) const = 0;
    // Whether the challenge passes the user's challenge formula.
    virtual bool PassesOwnFormula(const ChallengeItem& challenge) const = 0;
    // Opens the rematch dialog over a challenge of the opponent of an open played game; null
    // for any other challenge or without the program's rematch dialog.
    virtual LobbyRematchDialog* OpenChallengeRematch(const ChallengeItem& challenge) = 0;
    // The current room's rating category word; 0 when the room sets none.
    virtual std::uint32_t GetChallengeRoomCategory() const = 0;
    // Asks the user, under the manager's modal guard, whether to accept the challenge's rating
    // stakes from the challenger; false without the dialog.
    virtual bool ConfirmChallengeStakes(const ChallengeItem& challenge,
                                        const SString& challenger) = 0;
    // A line of the lobby's output in the colour and weight; a reply to it goes to the user.
    virtual void AddChallengeLine(const SString& text, std::int16_t colour, std::int16_t weight,
                                  std::int32_t replyTarget) = 0;
    // A private chat line from the user to the player.
    virtual void SendChallengeChat(std::int32_t userId, const SString& text) = 0;
    // Lobby event 3: the challenge list changed.
    virtual void TellChallengesChanged() = 0;
    // The player's row in the lists is drawn again.
    virtual void RefreshChallengePlayer(std::int32_t userId) = 0;
    virtual int SendChallengeMessage(const SocketsMessage& message) = 0;
    // The own status word goes to the server again.
    virtual void SendChallengeOwnStatus() = 0;
    // Whether the user has friends; sends his friends and foes to the server.
    virtual bool HasChallengeFriends() const = 0;
    virtual void SendChallengeFriends() = 0;

protected:
    ~LobbyChallengeHost() = default;
};

class LobbyChallengeHandler : public LobbyChallengeKeeper {
public:
    // The output colours and weights of the challenge's lines.
    static constexpr std::int16_t kColourChallenge = 15;
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kNormal = 400;
    static constexpr std::int16_t kBold = 700;

    // Games start from accepted challenges only while the gate allows sessions.
    LobbyChallengeHandler(LobbyChallengeHost& host, const LobbySessionGate& sessions);
    ~LobbyChallengeHandler();

    // Takes the challenge records (routed Challenge); false for any other message.
    bool Handle(SocketsMessage& message);
    // A challenge of a listed challenger that the own open seek or an open rematch takes up;
    // true when it was taken (nothing else is done with it then). None is taken while the
    // user is paused or already holds a challenge of the challenger.
    bool OnIncoming(const ChallengeItem& challenge);
    // Keeps a copy of the challenge of a listed challenger, named after him (lobby event 3);
    // the challenge sound plays for a new one (state 0).
    void Store(const ChallengeItem& challenge);
    // The challenger's challenge is shown as declined; the beep sounds.
    void MarkRefused(std::int32_t challengerId);
    // Accepts the challenge in the user's name: checks that the challenger is still in the
    // room and, for rating stakes, asks; then sends it back accepted and keeps it as the one
    // being accepted. Accepting the one being accepted again gives it up.
    void Accept(const ChallengeItem& challenge);
    // Sends the challenge, its status set by the caller, back to its challenger.
    void Answer(const ChallengeItem& challenge);
    // Declines the kept challenge: it goes back declined (unless an open seek) and is dropped.
    void Decline(const ChallengeItem& challenge);
    // The user's own challenge: its rating category from the own playing mode, the room's
    // category or its time control; the own player as challenger; kept (over one with the same
    // challenger and opponent) and sent to its opponent.
    void AddOwn(const ChallengeItem& challenge) override;
    // Withdraws the user's own challenge: one to a player that he has not declined goes to him
    // withdrawn; it is dropped, and the own status is sent again for a seek.
    void Withdraw(const ChallengeItem& challenge);
    // Withdraws the own challenges, declines those addressed to the user and drops the other
    // players' open seeks.
    void PurgeOwn() override;
    // Drops the other players' challenges (but new ones, state 1) that fail the own formula.
    void PurgeUnacceptableChallenges();
    // Drops the player's challenges as his status record's state word says: his open seek
    // without bit 0x2000, with bit 4 his challenge and the one to him. True when any went.
    bool OnPlayerLeft(const PlayerStatusRecord& record) override;
    // Sends the challenge from the own id, addressed to the other side of it or to the given
    // user.
    void SendChallenge(const ChallengeItem& challenge);
    void SendChallenge(const ChallengeItem& challenge, std::int32_t addressee);
    // Sends the seek record (routed Seek) and marks it sent.
    void SendSeek(const ChallengeItem& seek);
    // The user makes a seek: his friends and foes go to the server first, once in the lobby's
    // life, the first time he has friends.
    void SendFriendsBeforeSeek();
    // The challenges of the room as the windows list them.
    ChallengeItemList& GetChallenges() override { return *challenges_; }
    const ChallengeItemList& GetChallenges() const { return *challenges_; }
    // The challenge being accepted (a copy), null when none.
    const ChallengeItem* GetAccepting() const { return accepting_.get(); }
    void ForgetAccepting() { accepting_.reset(); }
    // The rematch dialog over the challenge, unless one is open already; true when it opened and
    // took the challenge.
    bool OfferRematch(const ChallengeItem& challenge);
    // The open rematch dialog is gone; the next rematch offer may open one again.
    void ForgetRematchDialog() { rematchDialog_.Forget(); }
    bool HasRematchDialog() const { return rematchDialog_.IsOpen(); }

private:
    void HandleChallengeRecord(SocketsMessage& message);
    void HandleIncomingChallenge(ChallengeItem& challenge);
    void HandleIncomingSeek(ChallengeItem& seek);
    void RemoveChallengesOf(const ChallengeItem& challenge);
    void ReplaceChallenge(const ChallengeItem& challenge);
    // Fills the challenger's name and connection from the player list when the record has none.
    void FillFromPlayer(ChallengeItem& challenge) const;
    // The challenge's line in the output: text 2096, the summary, text 1118 and the name.
    void ShowLine(const ChallengeItem& challenge, const SString& challenger);
    // The challenge goes back declined.
    void SendDeclined(ChallengeItem& challenge);
    // The challenge accepted (state 2) by the user.
    static void SetChallengeTarget(ChallengeItem& challenge, std::int32_t userId);
    // Tells the server once which seeks the user accepts.
    void SendOwnSeekFormula();

    LobbyChallengeHost& host_;
    const LobbySessionGate& sessions_;
    std::unique_ptr<ChallengeItemList> challenges_;
    std::unique_ptr<ChallengeItem> accepting_;
    bool seekSent_ = false;
    // Whether the friends and foes went to the server before a seek.
    bool friendsListSent_ = false;
    // The one open rematch dialog (told when the handler goes).
    RematchDialogSlot rematchDialog_;
};
