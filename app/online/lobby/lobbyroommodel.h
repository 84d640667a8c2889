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

// The games of the current room, as the server's game list and its changes give them, with
// what a game list shows of them: twelve columns with their titles, widths, cell texts and
// orders.
class GameItemList {
public:
    static constexpr int kColumns = 12;
    // The column sorted by viewers.
    static constexpr int kViewersColumn = 5;
    // The server's game list: a routed message of this sub-type.
    static constexpr std::uint16_t kListSubType = Wire(RoutedType::GameList);
    // Game flag: a kind whose viewer count is not sent.
    static constexpr std::int32_t kHiddenViewers = 0x400;
    // Game word bit: an entry the users rated, with "[count,sum]" in the second name.
    static constexpr std::uint16_t kUserRated = 0x800;
    // The most games the list holds: what a server sends beyond them is not listed, so that a
    // server that never stops sending cannot fill the memory.
    static constexpr std::size_t kMostGames = 10000;

    void Clear() {
        items.clear();
        record.Note("Clear");
    }
    // A count and at most that many entries, while payload bytes remain, appended. An entry
    // whose reading fails is dropped; entries carry no length, so the reading ends there (the
    // entries before it are kept). Once the list holds kMostGames the reading stops: the
    // entries not read are counted as left out. The number of entries appended.
    std::int32_t ReadEntries(DataBuffer& payload);
    // ReadEntries; false when it met a damaged entry, a negative count or a payload that ends
    // before the count.
    bool Read(DataBuffer& payload) {
        ReadEntries(payload);
        return !damaged_;
    }
    // The list anew from the server's game list message (type 1000, sub-type 16; the payload
    // from its start): the number of entries read, -1 (the list unchanged) for another message.
    std::int32_t ReadFromMessage(SocketsMessage& message);
    // Whether the latest reading met a damaged entry.
    bool WasDamaged() const { return damaged_; }

    // The game in the place of the listed game of its id, else appended; its entry in the
    // list. Null, and the game counted as left out, when the list holds kMostGames already.
    ClientGameItem* Add(const ClientGameItem& game);
    // The games left out for the limit since the list was last read anew.
    std::int32_t GetLeftOut() const { return leftOut_; }

    ClientGameItem* Find(std::int32_t gameId);
    const ClientGameItem* FindById(std::int32_t gameId) const;
    // The game in which the user plays, or null.
    const ClientGameItem* FindOfPlayer(std::int32_t userId) const;
    // The latest started game with the player as white or black (the first on ties), or null.
    const ClientGameItem* FindByPlayer(std::int32_t userId) const;
    // The latest started game of exactly these two players; a non-zero round or sub-number of a
    // game must match a non-zero argument.
    const ClientGameItem* FindByPlayers(std::int32_t whiteId, std::int32_t blackId,
                                        std::uint8_t round, std::uint8_t subNumber) const;
    // The smallest game id (the largest int when empty) and the largest (0 when empty).
    std::int32_t GetLowestId() const;
    std::int32_t GetHighestId() const;
    bool Remove(std::int32_t gameId);
    bool RemoveGame(std::int32_t gameId) { return Remove(gameId); }
    // Copies the lobby's entry of the game over this list's one: its index, -1 when either list
    // lacks the game.
    std::int32_t RefreshFromLobby(const GameItemList& lobby, std::int32_t gameId);
    // Most viewers first.
    void SortByViewers();

    // ---- What the game list shows ----
    static SString GetColumnTitle(int column);
    static int GetColumnWidth(int column);
    static SString GetLayoutName() { return SString("GameItems"); }
    // "??" outside the rows and columns.
    SString GetCellText(int row, int column) const;
    static SString GetCellText(const ClientGameItem& game, int column);
    // Whether the column's order starts reversed.
    static bool IsReversedAtStart(int column);
    // Sorts by the column's order, reversed when asked; false for a column outside the list.
    bool Sort(int column, bool reversed);
    // The column's order: whether a sorts before b.
    static bool Less(int column, const ClientGameItem& a, const ClientGameItem& b);

    ClientGameItems items;
    CallRecord record;

private:
    bool damaged_ = false;
    std::int32_t leftOut_ = 0;
};

// Room-scoped requests and the four message types it takes before the dispatch.
class LobbyRoomHelper {
public:
    explicit LobbyRoomHelper(LobbyManager* manager = nullptr);
    ~LobbyRoomHelper();
    LobbyRoomHelper(const LobbyRoomHelper&) = delete;
    LobbyRoomHelper& operator=(const LobbyRoomHelper&) = delete;

    // Takes types 116, 153, 155 and 230; true when it took the message. Type 153 fills the
    // member rank requirements and shows them when the user asked for them; 116 is a room's
    // new welcome page.
    bool PreDispatch(const SocketsMessage& message);
    // A message goes out to the server: a rank information request (type 153) has the next
    // rank requirements shown. The server also sends them by itself on entering a room.
    void NoteRequestSent(const SocketsMessage& message);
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
    // The event director's name of the same.
    void SendRoomTextList(const std::vector<SString>& texts) { SendRoomList(texts); }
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
    // A rank information request went out and its answer is not shown yet.
    bool rankInfoRequested_ = false;
    // The game the latest resume found; replaced by the next search.
    std::unique_ptr<RZGame> resumeGame_;
};
