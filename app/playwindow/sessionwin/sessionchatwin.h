#pragma once
// SessionChatWin: the chat pane of a session window (pane 13, "Chat"), the chess chat window
// narrowed to one session: its lines go to the session's observers (and the players when the
// session allows it), carry the session id, and are coloured by whether they come from this
// session, from the chairman or from the server. It reaches its window through a
// SessionChatWinLink.
#include "app/onlinewin/chatwin/chesschatwin.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameSession;
class LobbyManager;

// What the chat pane asks of its window.
class SessionChatWinLink {
public:
    virtual ~SessionChatWinLink() = default;
    virtual Window* GetWindow() const = 0;
    // Every observer of the window's observer list.
    virtual void CopyAllObservers(std::vector<std::int32_t>& ids) const = 0;
    // The observers selected in that list who have not left.
    virtual void CopySelectedObservers(std::vector<std::int32_t>& ids) const = 0;
    virtual GameSession* GetSession() const = 0;
    virtual LobbyManager* GetLobbyManager() const = 0;
};

// The link bound to a window class that offers those operations.
template <typename W> class SessionChatWinLinkTempl : public SessionChatWinLink {
public:
    explicit SessionChatWinLinkTempl(W& window) : window_(window) {}
    Window* GetWindow() const override { return &window_; }
    void CopyAllObservers(std::vector<std::int32_t>& ids) const override {
        window_.CopyAllObservers(ids);
    }
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const override {
        window_.CopySelectedObservers(ids);
    }
    GameSession* GetSession() const override { return window_.GetSession(); }
    LobbyManager* GetLobbyManager() const override { return window_.GetLobbyManager(); }

private:
    W& window_;
};

class SessionChatWin : public ChessChatWin {
public:
    // Catalog texts: the title and the observers' receiver entry.
    static constexpr std::int32_t kMsgTitle = 1157;
    static constexpr std::int32_t kMsgObservers = 3251;
    static constexpr std::int32_t kMsgPlayers = 1426;
    // Line flags of the session's kinds.
    static constexpr std::uint32_t kObserverLine = 0x4000;
    static constexpr std::uint32_t kPlayersLine = 0x20000;
    static constexpr std::uint32_t kSessionLine = 0x40000;
    // Colour codes of incoming lines.
    static constexpr std::int16_t kChairmanColour = 11;
    static constexpr std::int16_t kMemberColour = 14;
    static constexpr std::int16_t kPlainColour = 10;
    static constexpr std::int16_t kOtherSessionColour = 6;

    // The pane under the link's window (the link is owned); the maker calls CreateChildren.
    SessionChatWin(std::unique_ptr<SessionChatWinLink> link, Window* parent);

    LobbyManager* GetLobbyManager() override { return link_->GetLobbyManager(); }
    // The session's id (0 without one).
    std::int32_t GetContextId() override;
    // The pane fills its receiver choice and starts talking as its first choice says.
    void CreateChildren() override;
    // The receiver choice: the observers, and the observers with the players when the session
    // lets the user talk to the players (then the current choice).
    virtual void FillReceivers();
    // Every observer receives; the line carries the session's id and kind.
    void PrepareObserverLine(ClientChatData& line, bool withPlayers) override;
    // A name clicked: an observer is shown in the observer list, anyone else becomes the
    // receiver.
    void ShowPlayer(std::int32_t id) override;
    // The session's colours.
    void StyleIncoming(ClientChatData& line) override;
    // Lines of this session, and what the chess chat takes.
    bool AcceptLine(const ClientChatData& line) override;

protected:
    SessionChatWinLink& GetLink() const { return *link_; }
    // The text of the entry of the observers with the players: "Watchers & Players".
    static SString ObserversAndPlayersText();

private:
    std::unique_ptr<SessionChatWinLink> link_;
};
