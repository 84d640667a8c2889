#pragma once
// The room parts the lobby manager holds beside the lobby's models: the games of the current
// room and the room helper. Each writes the calls it received into its
// `record`, so that tests and the later classes can see what the manager asked.
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/rankrequirements.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a least form was asked, one text per call; the latest calls only, so that a long
// session does not grow it without end.
struct CallRecord {
    static constexpr std::size_t kKept = 512;
    std::vector<std::string> calls;
    void Note(const std::string& call);
    bool Has(const std::string& call) const;
};

class LobbyManager;
class RZGame;

// The games of the current room, as the server's game list and its changes give them.
class GameItemList {
public:
    // The most entries a list takes.
    static constexpr std::int32_t kMaxGames = 4000;

    void Clear() {
        items.clear();
        record.Note("Clear");
    }
    // A count and that many entries; false (the entries read kept) when the list is cut.
    bool Read(DataBuffer& payload);
    ClientGameItem* Find(std::int32_t gameId);
    // The game in which the user plays, or null.
    const ClientGameItem* FindOfPlayer(std::int32_t userId) const;
    bool Remove(std::int32_t gameId);

    ClientGameItems items;
    CallRecord record;
};

// Room-scoped requests and the four message types it takes before the dispatch.
class LobbyRoomHelper {
public:
    explicit LobbyRoomHelper(LobbyManager* manager = nullptr);
    ~LobbyRoomHelper();
    LobbyRoomHelper(const LobbyRoomHelper&) = delete;
    LobbyRoomHelper& operator=(const LobbyRoomHelper&) = delete;

    // Takes types 116, 153, 155 and 230; true when it took the message. Type 153 fills the
    // member rank requirements; 116 is a room's new welcome page.
    bool PreDispatch(const SocketsMessage& message);
    // Looks for the user's latest game against the player among the last 501 games of the
    // server games' database, then of the engine games' (the database argument picks their
    // variant), and after the user's yes challenges the player to resume it: the game's clock,
    // rated as the game was, the user with the colour he had. The information box tells when
    // there is no such game.
    void ResumeRecentGame(PlayerItem* player, std::uint32_t database);
    // Message 115: the current room's id and the text.
    void SendRoomText(const SString& text);
    // Message 127: the current room's id and the texts.
    void SendRoomList(const std::vector<SString>& texts);
    // Sends the text of an HTML file the user chooses as the room's welcome page.
    bool SendRoomHtml();
    // A guest challenges only guests, after the user's yes.
    void QuickChallenge(PlayerItem* player);
    // Message 153 with sub-type 1 and the name (the own name when empty).
    void SendName(const SString& name);
    void SendRequest154();
    // What the user still lacks for the next member rank (the latest type 153).
    RankRequirements rankRequirements;
    CallRecord record;

private:
    void HandleWelcomePage(const SocketsMessage& message);
    // The challenge to the player that resumes the game found.
    ChallengeItem MakeResumeChallenge(const PlayerItem& player) const;

    LobbyManager* manager_;
    // The game the latest resume found; replaced by the next search.
    std::unique_ptr<RZGame> resumeGame_;
};
