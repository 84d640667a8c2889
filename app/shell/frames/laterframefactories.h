#pragma once
// The factories of the table and online windows: each names its frame, gives it its content
// window (the table's painted panes; the lobby window) and makes the frame object.
#include "app/online/connection/logonidentity.h"
#include "app/shell/frames/framefactory.h"

#include <array>
#include <cstdint>
#include <set>

class LobbyWin;
class QuarnLobbyFrameWnd;

// What the two factories share: the frames' menu, no menu-bar titles of their own, a plain
// content window.
class PlainContentFactory : public FrameFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return RZFrameWnd::kFrameMenu; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>&) override {}
};

// Makes the cross-table frames: their content is the two panes that paint the table.
class TableFrameFactory : public PlainContentFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    SString GetFrameName() const override { return "Table"; }
    RZFrameWnd* CreateFrameWindow() override;
};

// Makes the lobby frame: its menu, icon and titles, the frame, and the lobby window with its
// lobby manager for the logon identity.
class LobbyFrameFactory : public FrameFactory {
public:
    // The lobby menu, the lobby icon and the six menu-bar titles.
    static constexpr unsigned kLobbyMenu = 129;
    static constexpr unsigned kLobbyIcon = 5117;
    static constexpr std::array<std::int32_t, 6> kMenuBarTitles = {665, 666, 667, 669, 670, 671};

    explicit LobbyFrameFactory(const LogonIdentity& identity);
    // The lobby window, its manager made for the identity; remembered.
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return kLobbyMenu; }
    unsigned GetIconResourceId() const override { return kLobbyIcon; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) override;
    // The base's title; else the lobby's popups by their first item.
    SString GetPopupTitle(unsigned firstItemId) const override;
    SString GetFrameName() const override { return "Lobby"; }
    // The own name and " online".
    SString GetFrameTitle() const;
    RZFrameWnd* CreateFrameWindow() override;
    const LogonIdentity& GetIdentity() const { return identity_; }
    const SString& GetUser() const { return identity_.userName; }
    // The window made last; none before.
    LobbyWin* GetLobbyWindow() const { return window_; }

protected:
    // The lobby window under the parent (the product makes its own).
    virtual std::unique_ptr<LobbyWin> MakeLobbyWindow(Window* parent);

private:
    LogonIdentity identity_;
    LobbyWin* window_ = nullptr;
};

// Makes the product's online window for the user who logs on, and adjusts its menus by the
// user's rank: the Tools popup gets the "Admin" popup of the staff commands.
class QuarnLobbyFactory : public LobbyFrameFactory {
public:
    explicit QuarnLobbyFactory(const SString& user);
    explicit QuarnLobbyFactory(const LogonIdentity& identity) : LobbyFrameFactory(identity) {}
    SString GetPopupTitle(unsigned firstItemId) const override;
    // Each popup once: Tools loses the test items and gets the admin popup by rank; Panes
    // loses "Netmeeting", Payments "Terms of Trade".
    void PrepareSubMenu(plat::CMenu* menu) override;
    RZFrameWnd* CreateFrameWindow() override;
    // The rank the menus are adjusted for: the frame's lobby manager's own player.
    void SetFrame(QuarnLobbyFrameWnd* frame) { frame_ = frame; }

protected:
    std::unique_ptr<LobbyWin> MakeLobbyWindow(Window* parent) override;

private:
    // Adjusts the Tools popup: the items for testing go, "Upload HTML" below rank 9, and the
    // admin popup comes before "Options".
    void AdjustToolsPopup(plat::CMenu& menu);
    void GetOwnRank(std::int32_t& rank, bool& helper) const;

    QuarnLobbyFrameWnd* frame_ = nullptr;
    std::set<unsigned> adjusted_;
};
