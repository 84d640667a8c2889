#pragma once
// CChannelMembersDia: a member list the server sent: the members of a chat channel with its
// creator (mode 1), a plain member list (mode 0) or the titled members with a summary of the
// higher ranks (mode 2). A row shows the member's name, rank icon and the game he is in; the
// row menu asks for the member's profile, a double click on a member in a game closes the
// dialog and opens that game. Names that arrive while it is open fill their rows.
#include "app/core/events/appeventbus.h"
#include "app/dialogs/rzframedialog.h"
#include "app/onlinedialogs/members/channelmemberrows.h"

#include <cstdint>
#include <memory>

class LobbyManager;
class UserListsRecord;

class CChannelMembersDia : public RZChessDialog, public AppEventBusDevice {
public:
    static constexpr unsigned kTemplate = 25037;
    static constexpr int kListPlace = 5108;
    // Rank codes above this are shown but not counted.
    static constexpr std::int32_t kHighestCountedRank = 10;

    CChannelMembersDia(plat::CWnd* parent, const UserListsRecord& list, LobbyManager& manager,
                       std::int32_t mode);
    ~CChannelMembersDia() override;

    plat::BOOL OnInitDialog() override;
    // Names the lobby received (its event 33) fill the rows again.
    void OnAppEvent(AppEvent& event) override;

    // The title by mode and the listed ranks (for the tests and the readers of the window).
    static SString MakeTitle(std::int32_t mode, const UserListsRecord& list);
    ChannelMemberRows& GetRows() { return rows_; }
    ChannelMemberListControl* GetListControl() const { return list_.get(); }

private:
    void BuildRows();
    void OnRowDoubleClick(int row);
    void QueryMember(int row);

    const UserListsRecord& members_;
    LobbyManager& manager_;
    std::int32_t mode_;
    ChannelMemberRows rows_;
    std::unique_ptr<ChannelMemberListControl> list_;
};

// Runs the dialog over the parent.
void RunChannelMembersDialog(plat::CWnd* parent, const UserListsRecord& list, LobbyManager& manager,
                             std::int32_t mode);
