#pragma once
// The online session frames the chess frame manager opens: the many-boards watch frame with
// its broadcast kind, whose window (a ManyBoardsWindow) the multi-watch library makes, the
// frame of a game with several boards from an invitation, and the factories that make them.
// The sessions themselves are the online core's GameSession.
#include "app/online/models/gamesession.h"
#include "app/shell/frames/laterframefactories.h"

#include <cstdint>
#include <memory>
#include <vector>

// An invitation to a game with several boards.
struct InvitationEvent {
    SString inviter;
};

class CommandManager;

// The many-boards window of a frame as the frames and the frame manager ask it (the
// multi-watch library's window): whether a board fits, adding a watched game's board, and the
// board area beside which dialogs go.
class ManyBoardsWindow {
public:
    virtual ~ManyBoardsWindow() = default;
    virtual bool CanAddBoard() const = 0;
    // Adds a board for the session; false when none fits.
    virtual bool AddSession(GameSession& session) = 0;
    // The window of the boards (not owned), or none.
    virtual Window* GetBoardsWindow() const = 0;
    // Both corners get the board area's top-right corner on the screen.
    virtual bool GetScreenCorners(Point& first, Point& second) const = 0;
};

// The many-boards watch frame: the games the user watches while he prefers many boards. Its
// content, a ManyBoardsWindow, and its command manager come from the makers the multi-watch
// library installs.
class MultiWatchFrameWnd : public FrameFactoryWnd {
public:
    // The content of a frame for the lobby's session (owned by the caller); none when the
    // window cannot be made.
    using ContentMaker = std::unique_ptr<Window> (*)(Window* parent, GameSession& session);
    using CommandsMaker = std::unique_ptr<CommandManager> (*)();

    using FrameFactoryWnd::FrameFactoryWnd;
    static void SetContentMaker(ContentMaker maker) { Content() = maker; }
    static ContentMaker GetContentMaker() { return Content(); }
    static void SetCommandsMaker(CommandsMaker maker) { Commands() = maker; }

    // The frame's many-boards window; none before the frame parts are built.
    ManyBoardsWindow* GetManyBoardsWin() const;
    // A board for the session when one fits.
    bool AddSession(GameSession& session);
    bool CanAddBoard() const;
    // The screen's work area, whatever was saved.
    CRectangle GetFrameRect(bool& maximize) const override;
    bool HasComboBar() const override { return false; }
    // The frame has no options of its own.
    bool ShowOptions() override;
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // Prunes the popups of the watch frame once each; the transmitted-PGN item always.
    void AdjustPopup(plat::CMenu* menu) override;

protected:
    // The broadcast frame keeps the broadcaster's items.
    virtual bool KeepsBroadcastItems() const { return false; }

private:
    static ContentMaker& Content() {
        static ContentMaker maker = nullptr;
        return maker;
    }
    static CommandsMaker& Commands() {
        static CommandsMaker maker = nullptr;
        return maker;
    }
    bool toolsDone_ = false;
    bool viewDone_ = false;
    bool gameDone_ = false;
    bool editDone_ = false;
};

// The many-boards frame of a broadcaster: one per broadcast session, with the broadcaster's
// commands in its menus.
class MultiBroadcastFrameWnd : public MultiWatchFrameWnd {
public:
    using MultiWatchFrameWnd::MultiWatchFrameWnd;

protected:
    bool KeepsBroadcastItems() const override { return true; }
};

// The frame of a game with several boards that an invitation opened.
class MultiGameFrameWnd : public FrameFactoryWnd {
public:
    MultiGameFrameWnd(std::unique_ptr<FrameFactory> factory, const InvitationEvent& invitation)
        : FrameFactoryWnd(std::move(factory)), invitation_(invitation) {}
    const InvitationEvent& GetInvitation() const { return invitation_; }

private:
    InvitationEvent invitation_;
};

// The content of an invitation's frame: a plain window.
class SessionFrameFactory : public PlainContentFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
};

// Makes a many-boards watch frame with a board for the session.
class MultiWatchFrameFactory : public FrameFactory {
public:
    // The frame's menu and icon, and the catalog texts of its menu-bar titles and its title.
    static constexpr unsigned kMultiWatchMenu = 5261;
    static constexpr unsigned kMultiWatchIcon = 5124;
    static constexpr std::array<std::int32_t, 8> kMenuBarTitles = {665, 666,  667, 668,
                                                                   669, 1300, 670, 671};
    static constexpr std::int32_t kMsgFrameTitle = 1992;
    static constexpr std::int32_t kMsgPanesTitle = 707;
    static constexpr std::int32_t kMsgCopyTitle = 58;

    explicit MultiWatchFrameFactory(GameSession& session) : session_(session) {}
    // The installed maker's window for the session; none without a maker.
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return kMultiWatchMenu; }
    unsigned GetIconResourceId() const override { return kMultiWatchIcon; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) override;
    // The base's title; the Panes and Copy popups by their first items.
    SString GetPopupTitle(unsigned firstItemId) const override;
    SString GetFrameName() const override { return "MultiWatch"; }
    RZFrameWnd* CreateFrameWindow() override;
    GameSession& GetSession() const { return session_; }

private:
    GameSession& session_;
};

// Makes the many-boards frame of a broadcast session.
class MultiBroadcastFrameFactory : public MultiWatchFrameFactory {
public:
    using MultiWatchFrameFactory::MultiWatchFrameFactory;
    SString GetFrameName() const override { return "MultiBroadcast"; }
    RZFrameWnd* CreateFrameWindow() override;
};

// Makes the frame of an invitation's game with several boards.
class MultiGameFrameFactory : public SessionFrameFactory {
public:
    explicit MultiGameFrameFactory(const InvitationEvent& invitation) : invitation_(invitation) {}
    SString GetFrameName() const override { return "MultiGame"; }
    RZFrameWnd* CreateFrameWindow() override;

private:
    InvitationEvent invitation_;
};
