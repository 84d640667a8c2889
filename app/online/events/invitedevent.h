#pragma once
// InvitedEvent: the base of the events a user organises on the playing server and to which he
// invites players (the server tournament, the simultaneous exhibition): organiser, title,
// invitation text, time control, privacy, player list and rating category; the invitation page
// the lobby shows; the refresh of the listed players from the lobby; and the event's messages
// (announcements, private lines and short notices).
#include "app/game/clock/clockparams.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/messagekind.h"
#include "app/online/events/playercollector.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class DataBuffer;
class EventLobby;
class PlayerStatusRecord;

// How the rating category of an event's games is found.
enum EventCategory : std::int32_t {
    EventCategoryLobby = 0, // the lobby's game-kind bits of the clock
    EventCategoryRoom = 1,  // the lobby's second rule, with the players' status texts
    EventCategoryFixed = 2, // game-kind bit 16
};

class InvitedEvent {
public:
    // Routed sub-types of the event's messages.
    static constexpr std::uint16_t kAnnouncementType = Wire(RoutedType::EventInvitation);
    static constexpr std::uint16_t kNoticeType = Wire(RoutedType::RegistrationAnswer);
    // Longest title, invitation text and organiser the base reader accepts.
    static constexpr std::int32_t kMaxTitle = 512;
    static constexpr std::int32_t kMaxInvitation = 1024;
    static constexpr std::int32_t kMaxOrganiser = 50;
    // Catalog text of the organiser's line on the invitation page.
    static constexpr std::int32_t kOrganiserText = 2290;

    // The lobby may be null (an event without a connection sends nothing).
    InvitedEvent(EventLobby* lobby, const SString& organiser);
    virtual ~InvitedEvent();
    InvitedEvent(const InvitedEvent&) = delete;
    InvitedEvent& operator=(const InvitedEvent&) = delete;

    // Game-kind bits of the event's games.
    virtual std::uint32_t GetGameFlags() const;
    // Refreshes the listed players' ratings, ranks, countries (and status texts) from the lobby.
    virtual void UpdatePlayers();
    virtual void OnPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId);
    // 0 a tournament, 1 a simultaneous exhibition.
    virtual std::int32_t GetEventType() const = 0;
    virtual SString GetInvitationHtml() const;
    virtual SString GetEventPageHtml(std::int32_t tableSize) const;
    virtual void Announce();
    virtual bool SortsByRating() const { return true; }

    // The event base record: player list, title, invitation text, organiser, an empty block
    // and the clock.
    void WriteBase(DataBuffer& buffer) const;
    // False when a string is refused (negative or over-long) or the player list is damaged.
    bool ReadBase(DataBuffer& buffer);

    // A chat record of the text, each backslash-n written as a blank, in the notice colour.
    RZChatStreamData MakeChatData(const SString& text) const;
    void SendTextToUser(const SString& text, std::int32_t userId, bool echo);
    void SendAnnouncement(const SString& text);
    void SendNotice(std::int32_t userId, std::uint8_t code);
    void SendClearToAll();

    PlayerCollector& GetPlayers() { return *players; }
    const PlayerCollector& GetPlayers() const { return *players; }
    EventLobby* GetLobby() const { return lobby; }

    SString organiser;
    SString title;
    SString invitation;
    ClockParams clock{5, 0, 0};
    std::int32_t privateEvent = 0;
    std::int32_t category = EventCategoryLobby;

protected:
    std::unique_ptr<PlayerCollector> players;

private:
    EventLobby* lobby;
};
