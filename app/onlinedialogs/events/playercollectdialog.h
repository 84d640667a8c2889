#pragma once
// CPlayerCollectDia: the modeless dialog in which the director of a hosted event builds its
// field of players: the players selected in the lobby or a typed name are added (each told
// "You are in, "), the selected entry removed ("You are out, "), players invited by name (three
// times for a user below system operator), the list posted to the room, and on OK the list
// goes into the event and the assistant finishes the registration. A knock-out keeps its own
// list with the seed-by-rating check.
#include "app/dialogs/rzdialog.h"
#include "app/online/events/hostingassistant.h"
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

class PlayerCollector;

class CPlayerCollectDia : public RZModelessDialog, public HostedEventWindow {
public:
    static constexpr unsigned kTemplate = 139;
    static constexpr int kList = 1028;
    static constexpr int kKnockoutList = 5240;
    static constexpr int kSeedByRating = 5266;
    static constexpr int kAdd = 2125;
    static constexpr int kRemove = 2124;
    static constexpr int kName = 5316;
    static constexpr int kInvite = 2313;
    static constexpr int kListToChat = 2312;
    // Catalog texts.
    static constexpr std::int32_t kMsgCaption = 2296;
    static constexpr std::int32_t kMsgSeedByRating = 2778;
    static constexpr std::int32_t kMsgAdd = 2006;
    static constexpr std::int32_t kMsgRemove = 2297;
    static constexpr std::int32_t kMsgPlayer = 504;
    static constexpr std::int32_t kMsgInvitePrompt = 2331;
    static constexpr std::int32_t kMsgFinishQuestion = 2353;
    static constexpr std::int32_t kMsgCancelQuestion = 1;
    // Invitations a user below system operator may send.
    static constexpr int kInvitationLimit = 2;
    static constexpr int kLongestName = 255;

    // The names of the players selected in the lobby's player list.
    using LobbySelection = std::function<std::vector<SString>()>;
    static void SetLobbySelection(LobbySelection selection);
    // The names the lobby selection answers now; none without one.
    static std::vector<SString> LobbySelectionNames();

    CPlayerCollectDia(HostingAssistant& assistant, plat::CWnd* parent);
    ~CPlayerCollectDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    // HostedEventWindow
    void EndWindow() override;
    void ForgetAssistant() override { assistant_ = nullptr; }
    void TakeJoinRequest(const SString& name) override { AddName(name); }
    void TakeLeaveRequest(const SString& name) override { RemoveName(name); }

    // Appends the name unless the list holds it already (any case), telling the player.
    void AddName(const SString& name);
    void AddLobbySelection();
    void AddTypedName();
    void RemoveSelected();
    // Takes the name out of the list (any case), telling the player; nothing when not listed.
    void RemoveName(const SString& name);
    void InvitePlayer();
    // Invites the player of the name; past the limit a user below system operator can invite
    // no more.
    void InviteByName(const SString& name);
    void UpdateRemoveButton();
    // The list into the event's player list (seeding too, for a tournament).
    void StoreList();
    void ListToChat();
    // The names of the current list, in order.
    std::vector<SString> GetNames() const;

private:
    int CurrentList() const { return knockout_ ? kKnockoutList : kList; }
    plat::LRESULT ToList(plat::UINT message, plat::WPARAM wParam = 0,
                         plat::LPARAM lParam = 0) const;
    // Asks, then finishes the registration or cancels the collection.
    void Conclude(bool finish);
    // Takes the list's row out, telling its player.
    void RemoveRow(plat::LRESULT row);

    HostingAssistant* assistant_;
    bool knockout_ = false;
    int invitations_ = 0;
};

// Creates and shows the dialog for the assistant's current event; null when it failed.
CPlayerCollectDia* CreatePlayerCollectDialog(HostingAssistant& assistant, plat::CWnd* parent);
