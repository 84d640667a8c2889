#pragma once
// The least forms of the online session frames the chess frame manager opens: the session
// and request records, the many-boards window that watches several games at once, the
// many-boards watch frame with its broadcast kind, the frame of a game with several boards
// from an invitation, and the factories that make them. Their windows show no boards yet;
// they keep what the frame manager asks of them (the requests a many-boards window holds, its
// room, the session of a frame). The sessions themselves are the online core's GameSession.
#include "app/online/models/gamesession.h"
#include "app/shell/frames/laterframefactories.h"

#include <cstdint>
#include <memory>
#include <vector>

// A request to watch one server game on a board of a many-boards window.
struct WatchRequest {
    SString game;
};

// An invitation to a game with several boards.
struct InvitationEvent {
    SString inviter;
};

// The many-boards window: the content of a many-boards frame, one board per watch request up
// to its limit.
class ManyBoardsWin : public Window {
public:
    // Most boards a window shows.
    static constexpr int kMaxBoards = 4;

    explicit ManyBoardsWin(Window* parent) : Window(parent, 0, 0) {}
    // Whether another board fits (fewer boards than the limit).
    bool HasRoom() const { return int(requests_.size()) < kMaxBoards; }
    // Adds a board for the request; false when none fits.
    bool AddRequest(const WatchRequest& request);
    const std::vector<WatchRequest>& GetRequests() const { return requests_; }

private:
    std::vector<WatchRequest> requests_;
};

// The many-boards watch frame; its content is a ManyBoardsWin.
class MultiWatchFrameWnd : public FrameFactoryWnd {
public:
    using FrameFactoryWnd::FrameFactoryWnd;
    // The frame's many-boards window; null before the frame parts are built.
    ManyBoardsWin* GetManyBoardsWin() const;
};

// The session a broadcast frame shows: its id and title.
struct BroadcastSessionName {
    explicit BroadcastSessionName(const GameSession& session)
        : sessionId(session.GetId()), title(session.GetTitle()) {}
    std::int32_t sessionId;
    SString title;
};

// The many-boards frame of a broadcast: it shows the boards of one transmitted session.
class MultiBroadcastFrameWnd : public MultiWatchFrameWnd {
public:
    MultiBroadcastFrameWnd(std::unique_ptr<FrameFactory> factory,
                           const BroadcastSessionName& session)
        : MultiWatchFrameWnd(std::move(factory)), session_(session) {}
    const BroadcastSessionName& GetSession() const { return session_; }

private:
    BroadcastSessionName session_;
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

// What the three session factories share: a many-boards window as content.
class SessionFrameFactory : public PlainContentFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
};

// Makes a many-boards watch frame with a board for the first request.
class MultiWatchFrameFactory : public SessionFrameFactory {
public:
    explicit MultiWatchFrameFactory(const WatchRequest& request) : request_(request) {}
    SString GetFrameName() const override { return "MultiWatch"; }
    RZFrameWnd* CreateFrameWindow() override;
    // The frame with the first board added; null when the window cannot be made.
    MultiWatchFrameWnd* Open();

private:
    WatchRequest request_;
};

// Makes the many-boards frame of a broadcast session.
class MultiBroadcastFrameFactory : public SessionFrameFactory {
public:
    explicit MultiBroadcastFrameFactory(const GameSession& session) : session_(session) {}
    explicit MultiBroadcastFrameFactory(const BroadcastSessionName& session) : session_(session) {}
    SString GetFrameName() const override { return "MultiBroadcast"; }
    RZFrameWnd* CreateFrameWindow() override;

private:
    BroadcastSessionName session_;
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
