#pragma once
// LobbyMediaHandler: the lobby's media, pictures and places. It opens a session's stream at the
// publishing point the server names (SessionPubPoint), answers the server's paid viewing offers
// (routed PaidViewOffer, PaidViewResult), its requests for a viewing or stream allowance
// (AllowanceRequest), for the publishing point (PublishingPoint) and about the streams
// (StreamQuery, StreamCheck, StreamStop). It shows the place (LocatedText), the address
// (AddressInfo) and the position (GeoPosition) the server reports and the members of a
// geographic query (routed GeoList) and keeps the own picture (OwnPicture). It owns the cache
// of the players' photos: it asks the server for a photo the cache lacks or holds too old, and
// the photo answers (PhotoAnswer) go into the cache; the windows that show players' photos hear
// from it when a photo question is settled. The lobby manager routes these messages here, hands
// on its photo requests, and is its LobbyMediaHost.
#include "app/engines/socketaddress.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/photoiconmanager.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class AccountLimits;
class LobbyPhotoListener;
class GeoItem;
struct GeoPosition;
struct RZPubPointData;
struct SessionPubPointData;

class LobbyMediaHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteMediaHandled(const char* handler, SocketsMessage& message) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedMedia(const SocketsMessage& message) = 0;
    virtual std::int32_t GetMediaUserId() const = 0;
    virtual SString GetMediaUserName() const = 0;
    virtual bool IsMediaGuest() const = 0;
    virtual int SendMedia(const SocketsMessage& message) = 0;
    // A bold line of the lobby's output in the colour.
    virtual void AddMediaLine(const SString& text, std::int16_t colour) = 0;
    // The text in an information box over the lobby.
    virtual void ShowMediaBox(const SString& text) = 0;
    // A yes/no question over the lobby under the manager's modal guard; true for Yes.
    virtual bool AskMediaQuestion(const SString& question) = 0;
    // Hands the publishing point to its session, which opens the stream; false when no session
    // has its id.
    virtual bool OpenSessionStream(const SessionPubPointData& point) = 0;
    virtual bool HasMediaSession(std::int32_t sessionId) const = 0;
    virtual bool IsSessionStreamPlaying(std::int32_t sessionId) = 0;
    // The session's stream stops; nothing without the session.
    virtual void StopSessionStream(std::int32_t sessionId) = 0;
    // The user's allowance counters.
    virtual AccountLimits& GetMediaLimits() = 0;
    // The streaming helper's player may no longer show the stream it views; nothing without
    // the helper.
    virtual void StopStreamViewing() = 0;
    // The publishing point dialog over the point; true when confirmed, false without one.
    virtual bool EditPublishingPoint(RZPubPointData& point) = 0;
    // Asks the user whether he pays for the live stream; false without the question's dialog.
    virtual bool AskLiveStreamPayment(std::int32_t first, std::int32_t second) = 0;
    // The place of a hop of the route trace, the next point of the world map's route.
    virtual void PostMediaRoutePoint(const GeoPosition& place) = 0;
    // The lobby window shows the country as the user's position.
    virtual void ShowMediaGeoPosition(std::int32_t nation) = 0;
    // The geographic query's members in their dialog under the manager's modal guard; nothing
    // without one.
    virtual void ShowGeoItems(const std::vector<GeoItem>& items) = 0;
    // The own player's picture, as JPEG bytes.
    virtual void SetOwnPhoto(const std::vector<std::uint8_t>& bytes) = 0;
    // The own picture's answer arrived: the own data dialog opens when it waited for it.
    virtual void NoteOwnPictureReceived() = 0;
    // The lobby event of the kind, with the own id, on the bus.
    virtual void BroadcastMediaEvent(std::int32_t kind) = 0;

protected:
    ~LobbyMediaHost() = default;
};

class LobbyMediaHandler {
public:
    // The output colours of the media's lines.
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kColourLocated = 14;
    static constexpr std::int16_t kColourPaid = 15;
    // The allowance counters of a session's viewing and of a stream.
    static constexpr int kViewingCounter = 4;
    static constexpr int kStreamCounter = 5;
    // The lobby events of a photo question: settled, and the windows draw again.
    static constexpr std::int32_t kPhotoSettled = 41;
    static constexpr std::int32_t kPhotoRedraw = 42;

    // The photo cache's folder lies under the base (by default the maker's application-data
    // folder).
    explicit LobbyMediaHandler(LobbyMediaHost& host, const std::filesystem::path& photoBase = {})
        : host_(host), photos_(nullptr, photoBase) {}

    // Takes the media's messages, the reported place, address and position, the own picture
    // and the photo answers; false for any other message.
    bool Handle(SocketsMessage& message);
    // The members of a geographic query (routed GeoList) in their dialog; a list that does not
    // read is reported.
    void ShowGeoList(SocketsMessage& message);
    // The address the server last reported of this client.
    const SocketAddress& GetReportedAddress() const { return reportedAddress_; }
    // The window is told of settled photo questions until it is removed (not owned); a window
    // added twice is told once.
    void AddPhotoListener(LobbyPhotoListener& listener);
    void RemovePhotoListener(LobbyPhotoListener& listener);
    // A photo question is settled (an answer came, or there was nothing to ask): the photo
    // listeners hear it, then lobby events 41 and 42 go out.
    void PostPhotoEvents();
    // The photo question of the named player: a member's photo that the cache neither holds
    // fresh nor knows to be missing is asked for (routed PictureRequest with the cached photo's
    // date, or 1 January 1980 without one) and settles with the answer; any other question is
    // settled at once.
    void AskForPhoto(const SString& name, bool member);
    // The players' photos the server sent, kept on the disk.
    PhotoIconManager& GetPhotoCache() { return photos_; }

private:
    bool HandleRouted(SocketsMessage& message);
    void OpenSessionStream(SocketsMessage& message);
    void AnswerPaidViewOffer(SocketsMessage& message);
    void ShowPaidViewResult(SocketsMessage& message);
    void AnswerAllowanceRequest(SocketsMessage& message);
    void AnswerPublishingPoint(SocketsMessage& message);
    void AnswerStreamQuery(SocketsMessage& message);
    void AnswerStreamCheck(SocketsMessage& message);
    void ShowStreamStop(SocketsMessage& message);
    void ShowLocatedText(SocketsMessage& message);
    void ShowAddressInfo(SocketsMessage& message);
    void ShowGeoPosition(SocketsMessage& message);
    void HandleOwnPicture(SocketsMessage& message);
    void HandlePhotoAnswer(SocketsMessage& message);
    // A routed message of the kind from the own id with value 1.
    SocketsMessage Reply(RoutedType kind) const;

    LobbyMediaHost& host_;
    SocketAddress reportedAddress_;
    std::vector<LobbyPhotoListener*> photoListeners_;
    PhotoIconManager photos_;
};
