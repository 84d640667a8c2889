#pragma once
// ObserverPaneSet: the session panes of a session window: the session chat (pane 13, "Chat")
// and the list of the session's observers (pane 14, "Watchers"). The observer list is the
// lobby's player list control over the session's observers for now; the session window asks
// the set for the panes and their players.
#include "app/panegrid/panes/listparentingridwin.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameSession;
class SessionChatWin;
class SessionGameWin;
class WatchWinPlayerListControl;

// The observer list pane: the session's observers in the observer list control.
class SessionObserverListWin : public ListParentInGridWin {
public:
    SessionObserverListWin(Window* parent, GameSession* session);
    ~SessionObserverListWin() override;
    void FillItems() override;
    WatchWinPlayerListControl& GetControl() const { return *list_; }
    // The user ids of the listed observers, and of the selected ones who have not left.
    void CopyAllPlayers(std::vector<std::int32_t>& ids) const;
    void CopySelectedPlayers(std::vector<std::int32_t>& ids) const;

private:
    std::unique_ptr<WatchWinPlayerListControl> list_;
};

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
    SessionObserverListWin* GetObserverList() const { return observers_.get(); }

private:
    std::unique_ptr<ObserverWinLink> link_;
    std::unique_ptr<SessionChatWin> chat_;
    std::unique_ptr<SessionObserverListWin> observers_;
};
