#pragma once
// CChannelMembersDia: a member list the server sent: the members of a chat channel with its
// creator (mode 1), a plain member list (mode 0) or the titled members with a summary of the
// higher ranks (mode 2). A row shows the member's name, rank icon and the game he is in; the
// row menu asks for the member's profile, a double click on a member in a game closes the
// dialog and opens that game. Names that arrive while it is open fill their rows. The list
// sits in a sunken frame, which the dialog's framework wrap (ChannelMembersWrap) paints; its
// column layout is kept in the group "ChannelMemberList" of the program's settings.
#include "app/core/events/appeventbus.h"
#include "app/dialogs/rzframedialog.h"
#include "app/onlinedialogs/members/channelmemberrows.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class CChannelMembersDia;
class LobbyManager;
class UserListsRecord;
class WindowFrame3D;

// The framework window over the member list dialog; painting it draws the list's frame.
class ChannelMembersWrap : public Window {
public:
    explicit ChannelMembersWrap(CChannelMembersDia& dialog);
    void Paint(const CRectangle& area) override;

private:
    CChannelMembersDia& dialog_;
};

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
    // After the dialog's own painting the wrap draws the frame; before the window goes the
    // column layout is written and the list, its frame and the wrap are let go.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Names the lobby received (its event 33) fill the rows again.
    void OnAppEvent(AppEvent& event) override;

    // The title by mode and the listed ranks (for the tests and the readers of the window).
    static SString MakeTitle(std::int32_t mode, const UserListsRecord& list);
    ChannelMemberRows& GetRows() { return rows_; }
    ChannelMemberListControl* GetListControl() const { return list_.get(); }
    ChannelMembersWrap* GetWrap() const { return wrap_.get(); }
    WindowFrame3D* GetFrame() const { return frame_.get(); }

private:
    // Puts the sunken frame on the placeholder's rectangle and the list inside it.
    void PlaceFramedList();
    void ReadColumnLayout();
    void WriteColumnLayout();
    void BuildRows();
    void OnRowDoubleClick(int row);
    void QueryMember(int row);

    const UserListsRecord& members_;
    LobbyManager& manager_;
    std::int32_t mode_;
    ChannelMemberRows rows_;
    std::unique_ptr<ChannelMembersWrap> wrap_;
    std::unique_ptr<ChannelMemberListControl> list_;
    std::unique_ptr<WindowFrame3D> frame_;
};

// Runs the dialog over the parent.
void RunChannelMembersDialog(plat::CWnd* parent, const UserListsRecord& list, LobbyManager& manager,
                             std::int32_t mode);
