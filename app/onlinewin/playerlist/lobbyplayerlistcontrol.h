#pragma once
// LobbyPlayerListControl: the lobby's player list. Beside the shared player menu it offers the
// lobby's commands (challenge, repeat, watch, query, ratings, map, ping, mail, opponent
// information, event direction, session invitation, payment, staff commands), keeps the
// challenge button of the pane's tool bar in step with the room, gives staff a menu for two
// selected players (pairing them for a game) and tells the lobby of the selection.
#include "app/onlinewin/playerlist/playerlistcontrol.h"

#include <functional>

class EventDirector;
class GroupItem;

class LobbyPlayerListControl : public PlayerListControl {
public:
    static constexpr unsigned long kCmdChallenge = 1008;
    static constexpr unsigned long kCmdRepeatGame = 1015;
    static constexpr unsigned long kCmdMap = 1024;
    static constexpr unsigned long kCmdPing = 1025;
    static constexpr unsigned long kCmdWatch = 1028;
    static constexpr unsigned long kCmdOpponentInfo = 1029;
    static constexpr unsigned long kCmdMail = 1030;
    static constexpr unsigned long kCmdRefresh = 1031;
    static constexpr unsigned long kCmdAddToEvent = 1037;
    static constexpr unsigned long kCmdRemoveFromEvent = 1038;
    static constexpr unsigned long kCmdFirstEventEntry = 1039;
    static constexpr unsigned long kCmdLastEventEntry = 1139;
    static constexpr unsigned long kCmdInvite = 1140;
    static constexpr unsigned long kCmdPay = 1141;
    static constexpr unsigned long kCmdPair = 1229;
    static constexpr unsigned long kCmdNothing = 1295;
    static constexpr unsigned long kCmdCoordinates = 1298;
    // The state bits of a busy player and of one who left.
    static constexpr std::uint32_t kBusy = 0x4;
    static constexpr std::uint32_t kLeft = 0x1;
    // The lobby event of a selection.
    static constexpr std::int32_t kSelectionEvent = 20;
    // Room bits of the challenge button: event rooms, and rooms with games to follow.
    static constexpr std::uint32_t kEventRoomBits = 0x2000 | 0x10000;
    static constexpr std::uint32_t kFollowRoomBit = 0x1000;
    // The pairing's time control and the option bits of its game.
    static constexpr std::uint32_t kPairRatedBit = 0x1;
    static constexpr std::uint32_t kPairTimedBit = 0x2;

    // Records a command's text in the program's action trail.
    using ActionRecorder = std::function<void(const SString&)>;

    explicit LobbyPlayerListControl(CurrentPlayerListWin& pane);
    ~LobbyPlayerListControl() override;

    // What records the commands in the action trail (the program's command texts); none: they
    // are not recorded.
    static void SetActionRecorder(ActionRecorder recorder);

    // Every command first records "LobbyPlayer=" and its number; the lobby's commands act on
    // the selected player, the shared ones go to the base.
    bool OnCommand(unsigned long command) override;
    // Selects row 0 and tells the lobby.
    void SelectFirstRow() override;
    // The lobby's menu of the selected rows; none without a manager, without a selection or
    // with more than two rows (two only for staff, neither the user).
    std::unique_ptr<RZPopupMenu> BuildMenu();
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    // The challenge button's picture by the room's flags (a reserve picture of the kernel),
    // then its texts.
    void OnRoomChanged(const GroupItem& room);
    // Broadcasts lobby event 20 with the own user id.
    void AnnounceSelection();
    // The challenge button's text and tip by the current room's flags.
    void RefreshChallengeButton();
    // A lobby manager and a user who is no guest.
    bool CanShowPhotos() override;

private:
    void AppendLobbyItems(RZPopupMenu& menu, const PlayerItem& player);
    std::unique_ptr<RZPopupMenu> BuildPairingMenu();
    // A lobby command for the player.
    void RunLobbyCommand(unsigned long command, LobbyManager& manager, PlayerItem& player);
    void PairSelectedPlayers(LobbyManager& manager);
    // The event director's commands: the hosted event's director, the submenu of its entries
    // (none unless players can be assigned), the selected players added or removed, and the
    // player put into an entry; each runs only while its test still holds.
    static EventDirector* GetEventDirector(const LobbyManager& manager);
    static std::unique_ptr<RZPopupMenu> BuildEntryMenu(const LobbyManager& manager);
    void DirectSelectedPlayers(unsigned long command, LobbyManager& manager);
    void AssignToEntry(unsigned long command, LobbyManager& manager, const PlayerItem& player);
    void SendStealthFollow(LobbyManager& manager, const PlayerItem& player);
    // The players of the two selected rows; false unless both exist and neither is the user.
    bool GetPairedPlayers(PlayerItem*& first, PlayerItem*& second);
};
