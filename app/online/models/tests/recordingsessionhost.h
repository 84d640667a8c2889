/*
 * Stands in for the lobby behind a session, so a test can run one without a connection or a
 * window. What the session does ends up in public vectors, which the test reads afterwards; what
 * it asks is answered from id, name and now or with a constant, and the test may change those
 * three between calls.
 */
#pragma once
// A session host for the session tests: what its sessions send and the room events they
// broadcast are written down; every other question gets the neutral answer.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/sessionhost.h"

#include <cstdint>
#include <utility>
#include <vector>

class RecordingSessionHost : public SessionHost {
public:
    RecordingSessionHost(std::int32_t id, SString name, std::uint32_t now = 0)
        : id(id), name(std::move(name)), now(now) {}
    int Send(const SocketsMessage& message, std::int32_t) override {
        // The message is copied, so the entry stays as it was at the call whatever the session
        // does with its own object.
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return id; }
    SString GetOwnName() const override { return name; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    // Yes to whatever is asked, so a session takes the agreeing branch.
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t kind) override { events.push_back(kind); }
    std::uint32_t Now() const override { return now; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    std::int32_t id;
    SString name;
    std::uint32_t now;
    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> events;
};
