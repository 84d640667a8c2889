#pragma once
// CTeamCollectDia: the modeless dialog in which the director of a Scheveningen tournament
// builds its two teams: the players selected in the lobby join a team (leaving the other one
// first, each move told to the player), an entry is removed, players are invited (three times
// for a user below system operator), the teams are posted to the room, and on OK they go into
// the event's player list (team 1, then team 2) and the assistant finishes the registration.
#include "app/dialogs/rzdialog.h"
#include "app/online/events/hostingassistant.h"
#include "framework/base/sstring.h"

#include <vector>

class CTeamCollectDia : public RZModelessDialog, public HostedEventWindow {
public:
    static constexpr unsigned kTemplate = 26017;
    static constexpr int kTeamOneList = 5023;
    static constexpr int kTeamTwoList = 1029;
    static constexpr int kTeamOneHeading = 5021;
    static constexpr int kTeamTwoHeading = 5022;
    static constexpr int kAddOne = 5024;
    static constexpr int kAddTwo = 2126;
    static constexpr int kRemoveOne = 5025;
    static constexpr int kRemoveTwo = 2127;
    static constexpr int kInviteOne = 5027;
    static constexpr int kInviteTwo = 2315;
    static constexpr int kListOne = 5026;
    static constexpr int kListTwo = 2314;
    static constexpr std::int32_t kMsgTeam = 2354;
    static constexpr std::int32_t kMsgCaption = 2355;
    static constexpr std::int32_t kMsgAdd = 2006;
    static constexpr std::int32_t kMsgRemove = 2297;
    static constexpr std::int32_t kMsgInvitePrompt = 2331;
    static constexpr std::int32_t kMsgFinishQuestion = 2353;
    static constexpr std::int32_t kMsgCancelQuestion = 1;
    static constexpr int kInvitationLimit = 2;

    CTeamCollectDia(HostingAssistant& assistant, plat::CWnd* parent);
    ~CTeamCollectDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void EndWindow() override;
    void ForgetAssistant() override { assistant_ = nullptr; }

    // Team 1 or 2 takes the name: it leaves the other team when an entry there begins with it,
    // and joins unless an entry of its team begins with it.
    void AddToTeam1(const SString& name) { AddToTeam(1, name); }
    void AddToTeam2(const SString& name) { AddToTeam(2, name); }
    void RemoveSelected(int team);
    void InvitePlayer();
    void UpdateRemoveButtons();
    // Both teams into the event's player list (team numbers 1 and 2).
    void StoreTeams();
    std::vector<SString> GetNames(int team) const;

private:
    void AddToTeam(int team, const SString& name);
    int ListOf(int team) const { return team == 1 ? kTeamOneList : kTeamTwoList; }
    // The first entry of the team beginning with the text (any case), or -1.
    int FindPrefix(int team, const SString& text) const;
    void AddLobbySelection(int team);
    void Conclude(bool finish);

    HostingAssistant* assistant_;
    int invitations_ = 0;
};

CTeamCollectDia* CreateTeamCollectDialog(HostingAssistant& assistant, plat::CWnd* parent);
