#pragma once
// ObserverPaneSet: the session panes of a session window: the session chat (pane 13, "Chat")
// and the list of the session's observers (pane 14, "Watchers"). The observer list is the
// lobby's player-list pane (CurrentPlayerListWin) over a SessionObserverListKernel, whose
// WatchWinPlayerListControl carries the session's menu; the session window asks the set for
// the panes and their players.
#include <memory>

class CurrentPlayerListWin;
class GameSession;
class SessionChatWin;
class SessionGameWin;
class Window;

// What the observer panes ask of their window.
class ObserverWinLink {
public:
    virtual ~ObserverWinLink() = default;
    virtual Window* GetWindow() const = 0;
    virtual int GetChatPaneIndex() const = 0;
    virtual int GetObserverPaneIndex() const = 0;
    virtual GameSession* GetSession() const = 0;
    virtual std::unique_ptr<SessionChatWin> CreateChatPane() = 0;
};

// The link bound to a window class (the session window).
template <typename W> class ObserverWinLinkTempl : public ObserverWinLink {
public:
    static constexpr int kChatPane = 13;
    static constexpr int kObserverPane = 14;
    explicit ObserverWinLinkTempl(W& window) : window_(window) {}
    Window* GetWindow() const override { return &window_; }
    int GetChatPaneIndex() const override { return kChatPane; }
    int GetObserverPaneIndex() const override { return kObserverPane; }
    GameSession* GetSession() const override { return window_.GetSession(); }
    std::unique_ptr<SessionChatWin> CreateChatPane() override { return window_.CreateChatPane(); }

private:
    W& window_;
};

class ObserverPaneSet {
public:
    // The link (owned) makes the chat pane; the observer list lists the session's observers.
    explicit ObserverPaneSet(std::unique_ptr<ObserverWinLink> link);
    ~ObserverPaneSet();

    ObserverWinLink& GetLink() const { return *link_; }
    SessionChatWin* GetChatPane() const { return chat_.get(); }
    CurrentPlayerListWin* GetObserverList() const { return observers_.get(); }
    // The observer list's kernel and control take the session (none: the list is empty), and
    // the list is filled anew; nothing without an observer list.
    void SetSession(GameSession* session);

private:
    std::unique_ptr<ObserverWinLink> link_;
    std::unique_ptr<SessionChatWin> chat_;
    std::unique_ptr<CurrentPlayerListWin> observers_;
};
