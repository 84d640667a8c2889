#pragma once
// SessionItem: one server session as a list row: the white player's name (the row's name), the
// game word, the black player's name, the session id, the session value, the result and the
// start time, the ids of the users watching and, on request, a game document.
#include "app/chess/rzgame.h"
#include "app/core/lists/listitem.h"
#include "app/db/files/sortedlongarr.h"
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <optional>

class DataBuffer;

class SessionItem : public ListItem {
public:
    // Read limits of the two names.
    static constexpr std::int32_t kMaxName = 500;
    static constexpr std::int32_t kMaxSecondName = 50;

    explicit SessionItem(std::int32_t gameId = 0);
    // Copies the game document deeply.
    SessionItem(const SessionItem& other);
    SessionItem& operator=(const SessionItem& other);
    SessionItem(SessionItem&& other) = default;
    SessionItem& operator=(SessionItem&& other) = default;
    ~SessionItem() override;

    using ListItem::name;

    // True when nobody watches.
    virtual bool HasNoObservers() const { return observerIds.GetCount() == 0; }
    // The describing text: "SessionItem".
    virtual SString GetTypeName() const { return SString("SessionItem"); }
    // The kind of the session as the list shows it: none here.
    virtual SString GetTypeText() const { return SString(); }
    // Name, game word, second name, game id, session value, result, start time (4 raw bytes).
    virtual void Write(DataBuffer& buffer) const;
    // The same order; false, and the item unchanged, when a name is too long or the payload
    // ends early.
    virtual bool Read(DataBuffer& buffer);
    // The game document held, possibly none.
    virtual RZGame* GetGameDocument() { return gameDocument.get(); }
    // The routed message of the sub-type that carries the session: none here.
    virtual std::optional<SocketsMessage> ToMessage(std::uint16_t subType) const;

    std::uint16_t gameWord = 0;
    SString secondName;
    std::int32_t gameId = 0;
    std::int32_t sessionValue = 0;
    // -1 not known, 0 black won, 1 draw, 2 white won, 3 other.
    std::int32_t result = -1;
    // Seconds, C time.
    std::uint32_t startTime = 0;
    // The users watching.
    SortedLONGArr observerIds;

protected:
    std::unique_ptr<RZGame> gameDocument;
};
