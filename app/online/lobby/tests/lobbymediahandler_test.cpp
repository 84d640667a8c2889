// The lobby's media handler over a host of the test's own: which messages it takes, the
// session's stream, the paid viewing and the allowances with their answers, the publishing point
// and the streams' answers, the reported place, address and position, the geographic list, the
// own picture, the photo questions and the photo answers.
#include "app/online/lobby/lobbymediahandler.h"

#include "app/core/data/databuffer.h"
#include "app/core/nations/geoposition.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/accountlimits.h"
#include "app/online/cues/geoitem.h"
#include "app/online/lobby/lobbyphotolistener.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/lobby/tests/handlertakencase.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/pubpointdata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kMediaUserId = 6120;
constexpr std::int32_t kStreamedSession = 77;

struct MediaLine {
    std::string text;
    std::int16_t colour;
};

class MediaHost : public LobbyMediaHost {
public:
    void NoteMediaHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void ReportDamagedMedia(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetMediaUserId() const override { return kMediaUserId; }
    SString GetMediaUserName() const override { return "Ilse"; }
    bool IsMediaGuest() const override { return guest; }
    int SendMedia(const SocketsMessage& message) override {
        sent.push_back(message);
        return 1;
    }
    void AddMediaLine(const SString& text, std::int16_t colour) override {
        lines.push_back({text.GetStr(), colour});
    }
    void ShowMediaBox(const SString& text) override { boxes.push_back(text.GetStr()); }
    bool AskMediaQuestion(const SString& question) override {
        questions.push_back(question.GetStr());
        return answer;
    }
    bool OpenSessionStream(const SessionPubPointData& point) override {
        openedStreams.push_back(point.sessionId);
        return sessions.count(point.sessionId) > 0;
    }
    bool HasMediaSession(std::int32_t sessionId) const override {
        return sessions.count(sessionId) > 0;
    }
    bool IsSessionStreamPlaying(std::int32_t sessionId) override {
        return playing && sessions.count(sessionId) > 0;
    }
    void StopSessionStream(std::int32_t sessionId) override {
        if (sessions.count(sessionId) > 0) {
            ++streamStops;
            playing = false;
        }
    }
    AccountLimits& GetMediaLimits() override { return limits; }
    void StopStreamViewing() override { ++viewingStops; }
    bool EditPublishingPoint(RZPubPointData& point) override {
        return editPoint ? editPoint(point) : false;
    }
    bool AskLiveStreamPayment(std::int32_t first, std::int32_t second) override {
        paymentQuestions.push_back({first, second});
        return answer;
    }
    void PostMediaRoutePoint(const GeoPosition& place) override { routePoints.push_back(place); }
    void ShowMediaGeoPosition(std::int32_t nation) override { positions.push_back(nation); }
    void ShowGeoItems(const std::vector<GeoItem>& items) override {
        for (const GeoItem& item : items)
            geoNames.push_back(item.name.GetStr());
        ++geoLists;
    }
    void SetOwnPhoto(const std::vector<std::uint8_t>& bytes) override { ownPhoto = bytes; }
    void NoteOwnPictureReceived() override { ++ownPictures; }
    void BroadcastMediaEvent(std::int32_t kind) override { events.push_back(kind); }

    bool guest = false;
    bool answer = false;
    bool playing = false;
    std::set<std::int32_t> sessions{kStreamedSession};
    std::function<bool(RZPubPointData&)> editPoint;
    AccountLimits limits;
    std::vector<std::string> handled;
    std::vector<SocketsMessage> sent;
    std::vector<MediaLine> lines;
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    std::vector<std::int32_t> openedStreams;
    std::vector<std::pair<std::int32_t, std::int32_t>> paymentQuestions;
    std::vector<GeoPosition> routePoints;
    std::vector<std::int32_t> positions;
    std::vector<std::string> geoNames;
    std::vector<std::uint8_t> ownPhoto;
    int damaged = 0;
    int streamStops = 0;
    int viewingStops = 0;
    int geoLists = 0;
    int ownPictures = 0;
    std::vector<std::int32_t> events;
};

SocketsMessage MediaPlain(MessageType type) {
    return SocketsMessage(type, 1, 0);
}

SocketsMessage MediaRouted(RoutedType kind) {
    return SocketsMessage(kind, 1, 0);
}

// The sent answer's header: routed, of the kind, from the own id with value 1.
void ExpectMediaAnswer(const SocketsMessage& answer, RoutedType kind) {
    EXPECT_EQ(answer.Type(), MessageType::UserData);
    EXPECT_EQ(answer.Routed(), kind);
    EXPECT_EQ(answer.userId, kMediaUserId);
    EXPECT_EQ(answer.value, 1);
    EXPECT_EQ(answer.aux2, 0);
}

RZPubPointData MediaPoint() {
    RZPubPointData point;
    point.serverName = "media.example.org";
    point.pointName = "board1";
    point.valueA = 25;
    point.pointText = "Ilse";
    return point;
}

class MediaHandlerTest : public testing::Test {
protected:
    // The English texts of the program's catalogs.
    ProgramMessageManager messages{0};
    MediaHost host;
    LobbyMediaHandler handler{host};
};

using lobbytest::HandlerTakenCase;

class MediaHandlerTakes : public MediaHandlerTest,
                          public testing::WithParamInterface<HandlerTakenCase> {};

TEST_P(MediaHandlerTakes, OnlyTheMediasKindsUnderTheirHandlersNames) {
    ExpectTakenAsTheCaseSays(handler, GetParam(), host.handled);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MediaHandlerTakes,
    testing::Values(
        HandlerTakenCase{"SessionPubPoint", MediaPlain(MessageType::SessionPubPoint),
                         "HandleSessionPubPoint"},
        HandlerTakenCase{"LocatedText", MediaPlain(MessageType::LocatedText), "HandleLocatedText"},
        HandlerTakenCase{"AddressInfo", MediaPlain(MessageType::AddressInfo), "HandleAddressInfo"},
        HandlerTakenCase{"GeoPosition", MediaPlain(MessageType::GeoPosition), "HandleGeoPosition"},
        HandlerTakenCase{"PaidViewOffer", MediaRouted(RoutedType::PaidViewOffer),
                         "HandlePaidViewOffer"},
        HandlerTakenCase{"PaidViewResult", MediaRouted(RoutedType::PaidViewResult),
                         "HandlePaidViewResult"},
        HandlerTakenCase{"AllowanceRequest", MediaRouted(RoutedType::AllowanceRequest),
                         "HandleAllowanceRequest"},
        HandlerTakenCase{"PublishingPoint", MediaRouted(RoutedType::PublishingPoint),
                         "HandlePublishingPoint"},
        HandlerTakenCase{"StreamQuery", MediaRouted(RoutedType::StreamQuery), "HandleStreamQuery"},
        HandlerTakenCase{"StreamCheck", MediaRouted(RoutedType::StreamCheck), "HandleStreamCheck"},
        HandlerTakenCase{"StreamStop", MediaRouted(RoutedType::StreamStop), "HandleStreamStop"},
        HandlerTakenCase{"GeoList", MediaRouted(RoutedType::GeoList), "HandleGeoList"},
        HandlerTakenCase{"OwnPicture", MediaRouted(RoutedType::OwnPicture), "HandleOwnPicture"},
        HandlerTakenCase{"PhotoAnswer", MediaRouted(RoutedType::PhotoAnswer), "HandlePhotoAnswer"},
        HandlerTakenCase{"ServerNotice", MediaPlain(MessageType::ServerNotice), nullptr},
        HandlerTakenCase{"StreamRequest", MediaPlain(MessageType::StreamRequest), nullptr},
        HandlerTakenCase{"PaidViewAnswer", MediaRouted(RoutedType::PaidViewAnswer), nullptr},
        HandlerTakenCase{"StreamQueryAnswer", MediaRouted(RoutedType::StreamQueryAnswer), nullptr},
        HandlerTakenCase{"RatingData", MediaRouted(RoutedType::RatingData), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaHandlerTest, APublishingPointOpensItsSessionsStreamOrSaysTheSessionIsGone) {
    for (const std::int32_t sessionId : {kStreamedSession, 5}) {
        SocketsMessage point = MediaPlain(MessageType::SessionPubPoint);
        point.GetStream().WriteInt(sessionId);
        point.GetStream().WriteByte(0);
        MediaPoint().WritePayload(point.GetStream());
        handler.Handle(point);
        EXPECT_EQ(host.openedStreams.back(), sessionId);
        EXPECT_EQ(host.lines.size(), sessionId == kStreamedSession ? 0u : 1u) << sessionId;
    }
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, "Session not found");
    EXPECT_EQ(host.lines[0].colour, LobbyMediaHandler::kColourSystem);
}

struct PaidViewCase {
    const char* name;
    bool guest;
    bool answer;
    std::int32_t sessionId;
    // Whether the user is asked, what the answer says and how often the session is told to
    // stop its stream: once while he decides, once more when he does not pay.
    bool asked;
    std::uint8_t paid;
    int stops;
};

class MediaHandlerPaidViews : public MediaHandlerTest,
                              public testing::WithParamInterface<PaidViewCase> {};

TEST_P(MediaHandlerPaidViews, TheStreamWaitsForTheAnswerAndStopsUnlessTheUserPays) {
    const PaidViewCase& c = GetParam();
    host.guest = c.guest;
    host.answer = c.answer;
    host.playing = true;
    SocketsMessage offer = MediaRouted(RoutedType::PaidViewOffer);
    offer.GetStream().WriteInt(c.sessionId);
    offer.GetStream().WriteInt(120);
    offer.GetStream().WriteString(SString("The final, live"));
    handler.Handle(offer);

    ASSERT_EQ(host.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_NE(host.questions[0].find(" 120 "), std::string::npos) << host.questions[0];
        EXPECT_EQ(host.questions[0].find(GetUiMessageText(2805).GetStr()), 0u);
    }
    EXPECT_EQ(host.streamStops, c.stops);
    ASSERT_EQ(host.sent.size(), 1u);
    ExpectMediaAnswer(host.sent[0], RoutedType::PaidViewAnswer);
    DataBuffer& answer = host.sent[0].GetReadStream();
    EXPECT_EQ(answer.ReadChar(), c.paid);
    EXPECT_EQ(answer.ReadInt(), c.sessionId);
    EXPECT_EQ(answer.ReadInt(), 120);
    EXPECT_EQ(answer.Available(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MediaHandlerPaidViews,
    testing::Values(PaidViewCase{"MemberPays", false, true, kStreamedSession, true, 1, 1},
                    PaidViewCase{"MemberRefuses", false, false, kStreamedSession, true, 0, 2},
                    PaidViewCase{"GuestIsNeverAsked", true, true, kStreamedSession, false, 0, 2},
                    PaidViewCase{"NoSuchSession", false, false, 5, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaHandlerTest, TheStreamOfANotPlayingSessionStopsOnlyWhenRefused) {
    host.answer = false;
    SocketsMessage offer = MediaRouted(RoutedType::PaidViewOffer);
    offer.GetStream().WriteInt(kStreamedSession);
    offer.GetStream().WriteInt(5);
    handler.Handle(offer);
    EXPECT_EQ(host.streamStops, 1);
}

TEST_F(MediaHandlerTest, APaidViewIsConfirmedInALineAndAnUnpaidOneInABox) {
    for (const std::uint8_t paid : {1, 0}) {
        SocketsMessage result = MediaRouted(RoutedType::PaidViewResult);
        result.GetStream().WriteInt(kStreamedSession);
        result.GetStream().WriteByte(paid);
        handler.Handle(result);
        EXPECT_EQ(host.lines.size(), 1u) << "after " << int(paid);
        EXPECT_EQ(host.boxes.size(), paid ? 0u : 1u);
    }
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, GetUiMessageText(2806).GetStr());
    EXPECT_EQ(host.lines[0].colour, LobbyMediaHandler::kColourPaid);
    EXPECT_EQ(host.boxes, std::vector<std::string>{GetUiMessageText(2807).GetStr()});
}

struct AllowanceCase {
    const char* name;
    std::int32_t sessionId;
    std::int32_t count;
    std::int16_t viewings;
    std::int16_t streams;
    // The answer, the counters afterwards, whether the stream's viewing stops and the box.
    std::uint8_t granted;
    std::int16_t viewingsAfter;
    std::int16_t streamsAfter;
    int viewingStops;
    std::int32_t box;
};

class MediaHandlerAllowances : public MediaHandlerTest,
                               public testing::WithParamInterface<AllowanceCase> {};

TEST_P(MediaHandlerAllowances, TheRequestUsesItsCounterOrIsRefused) {
    const AllowanceCase& c = GetParam();
    host.limits.Set(LobbyMediaHandler::kViewingCounter, c.viewings);
    host.limits.Set(LobbyMediaHandler::kStreamCounter, c.streams);
    SocketsMessage request = MediaRouted(RoutedType::AllowanceRequest);
    request.GetStream().WriteInt(c.sessionId);
    request.GetStream().WriteInt(c.count);
    handler.Handle(request);

    EXPECT_EQ(host.limits.Get(LobbyMediaHandler::kViewingCounter), c.viewingsAfter);
    EXPECT_EQ(host.limits.Get(LobbyMediaHandler::kStreamCounter), c.streamsAfter);
    EXPECT_EQ(host.viewingStops, c.viewingStops);
    if (c.box == 0)
        EXPECT_TRUE(host.boxes.empty());
    else
        EXPECT_EQ(host.boxes, std::vector<std::string>{GetUiMessageText(c.box).GetStr()});
    ASSERT_EQ(host.sent.size(), 1u);
    ExpectMediaAnswer(host.sent[0], RoutedType::AllowanceAnswer);
    DataBuffer& answer = host.sent[0].GetReadStream();
    EXPECT_EQ(answer.ReadChar(), c.granted);
    EXPECT_EQ(answer.ReadInt(), c.sessionId);
    EXPECT_EQ(answer.ReadInt(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, MediaHandlerAllowances,
    testing::Values(
        AllowanceCase{"ViewingGranted", kStreamedSession, 0, 2, 2, 1, 1, 2, 0, 0},
        AllowanceCase{"StreamGranted", kStreamedSession, 3, 2, 2, 1, 2, 1, 0, 0},
        AllowanceCase{"ViewingOfOwnSessionRefused", kStreamedSession, 0, 0, 2, 0, 0, 2, 0, 2754},
        AllowanceCase{"ViewingWithoutSessionStopsTheStream", 5, -1, 0, 2, 0, 0, 2, 1, 2754},
        AllowanceCase{"StreamRefused", 5, 1, 2, 0, 0, 2, 0, 0, 2755}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaHandlerTest, ThePublishingPointGoesBackAsTheUserEditedIt) {
    SocketsMessage cancelled = MediaRouted(RoutedType::PublishingPoint);
    MediaPoint().WritePayload(cancelled.GetStream());
    handler.Handle(cancelled);
    EXPECT_TRUE(host.sent.empty()) << "without a dialog or when cancelled";

    host.editPoint = [](RZPubPointData& point) {
        point.pointName = "board2";
        return true;
    };
    SocketsMessage confirmed = MediaRouted(RoutedType::PublishingPoint);
    MediaPoint().WritePayload(confirmed.GetStream());
    handler.Handle(confirmed);
    ASSERT_EQ(host.sent.size(), 1u);
    ExpectMediaAnswer(host.sent[0], RoutedType::PublishingPoint);
    RZPubPointData answer;
    ASSERT_TRUE(answer.ReadPayload(host.sent[0].GetReadStream()));
    EXPECT_EQ(answer.pointName, SString("board2"));
    EXPECT_EQ(answer.serverName, SString("media.example.org"));
    EXPECT_EQ(answer.valueA, 25);
    EXPECT_EQ(host.damaged, 0);
}

TEST_F(MediaHandlerTest, ADamagedPublishingPointIsReportedAndNotAnswered) {
    host.editPoint = [](RZPubPointData&) { return true; };
    SocketsMessage cut = MediaRouted(RoutedType::PublishingPoint);
    cut.GetStream().WriteInt(2000000);
    handler.Handle(cut);
    EXPECT_EQ(host.damaged, 1);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(MediaHandlerTest, AStreamQueryIsAnsweredNotPlayingFromTheOwnName) {
    SocketsMessage query = MediaRouted(RoutedType::StreamQuery);
    query.GetStream().WriteString(SString("board1"));
    handler.Handle(query);
    ASSERT_EQ(host.sent.size(), 1u);
    ExpectMediaAnswer(host.sent[0], RoutedType::StreamQueryAnswer);
    DataBuffer& answer = host.sent[0].GetReadStream();
    SString stream;
    SString name;
    ASSERT_TRUE(answer.ReadString(stream, 1000));
    ASSERT_TRUE(answer.ReadString(name, 1000));
    EXPECT_EQ(stream, SString("board1"));
    EXPECT_EQ(name, SString("Ilse"));
    EXPECT_EQ(answer.ReadChar(), 0);
    EXPECT_EQ(answer.ReadInt(), 0);
    EXPECT_EQ(answer.Available(), 0);
}

TEST_F(MediaHandlerTest, AStreamCheckAnswersWhetherTheUserPaysForTheLiveStream) {
    for (const bool pays : {true, false}) {
        host.answer = pays;
        SocketsMessage check = MediaRouted(RoutedType::StreamCheck);
        check.GetStream().WriteInt(40);
        check.GetStream().WriteInt(90);
        check.GetStream().WriteString(SString("board1"));
        handler.Handle(check);
    }
    EXPECT_EQ(host.paymentQuestions,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{40, 90}, {40, 90}}));
    ASSERT_EQ(host.sent.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        ExpectMediaAnswer(host.sent[k], RoutedType::StreamCheckAnswer);
        DataBuffer& answer = host.sent[k].GetReadStream();
        EXPECT_EQ(answer.ReadChar(), k == 0 ? 1 : 0);
        SString text;
        ASSERT_TRUE(answer.ReadString(text, 1000));
        EXPECT_EQ(text, SString("board1"));
        EXPECT_EQ(answer.ReadInt(), 40);
    }
}

TEST_F(MediaHandlerTest, AStoppedStreamSaysWhatWasChargedOrThatNothingWas) {
    for (const std::uint8_t charged : {1, 0}) {
        SocketsMessage stop = MediaRouted(RoutedType::StreamStop);
        stop.GetStream().WriteString(SString("board1"));
        stop.GetStream().WriteByte(charged);
        stop.GetStream().WriteInt(35);
        handler.Handle(stop);
    }
    EXPECT_EQ(host.boxes,
              (std::vector<std::string>{std::string(GetUiMessageText(2806).GetStr()) + " 35",
                                        GetUiMessageText(2807).GetStr()}));
}

TEST_F(MediaHandlerTest, ALocatedPlaceIsShownAndPostedOnlyWithItsCoordinates) {
    const struct {
        double latitude;
        double longitude;
        std::int32_t nation;
    } places[] = {{52.5, 13.25, 53}, {0.0, 13.25, 54}, {52.5, 0.0, 55}, {0.0, 0.0, 56}};
    for (const auto& place : places) {
        SocketsMessage located = MediaPlain(MessageType::LocatedText);
        located.GetStream().WriteString(SString("Berlin"));
        located.GetStream().WriteString(SString("Mitte"));
        GeoPosition position;
        position.latitude = place.latitude;
        position.longitude = place.longitude;
        position.nation = place.nation;
        position.Write(located.GetStream());
        handler.Handle(located);
    }
    ASSERT_EQ(host.lines.size(), 4u);
    EXPECT_EQ(host.lines[0].text, "Berlin");
    EXPECT_EQ(host.lines[0].colour, LobbyMediaHandler::kColourLocated);
    // The place itself is the route's point, not its nation alone.
    ASSERT_EQ(host.routePoints.size(), 1u);
    EXPECT_DOUBLE_EQ(host.routePoints[0].latitude, 52.5);
    EXPECT_DOUBLE_EQ(host.routePoints[0].longitude, 13.25);
    EXPECT_EQ(host.routePoints[0].nation, 53);
}

TEST_F(MediaHandlerTest, TheReportedAddressIsKeptAndShownAndADamagedOneIgnored) {
    SocketsMessage cut = MediaPlain(MessageType::AddressInfo);
    cut.GetStream().WriteInt(2000000);
    handler.Handle(cut);
    EXPECT_TRUE(host.lines.empty());
    EXPECT_TRUE(handler.GetReportedAddress().IsEmpty());

    const SocketAddress address(10, 1, 2, 3, 6000);
    SocketsMessage info = MediaPlain(MessageType::AddressInfo);
    address.Write(info.GetStream());
    handler.Handle(info);
    EXPECT_EQ(handler.GetReportedAddress().GetDottedText(), SString("10.1.2.3"));
    EXPECT_EQ(handler.GetReportedAddress().GetPort(), 6000);
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, address.Describe().GetStr());
    EXPECT_EQ(host.lines[0].colour, LobbyMediaHandler::kColourSystem);
}

TEST_F(MediaHandlerTest, APositionOfAKnownNationGoesToTheWindow) {
    for (const std::int32_t nation : {53, GeoPosition::kLastNation + 1}) {
        SocketsMessage message = MediaPlain(MessageType::GeoPosition);
        GeoPosition position;
        position.latitude = 48.0;
        position.longitude = 11.5;
        position.nation = nation;
        position.Write(message.GetStream());
        handler.Handle(message);
    }
    EXPECT_EQ(host.positions, std::vector<std::int32_t>{53});
}

// A geographic list: the two corners, the mark, the count and the items, each a block of its
// position, name and number, or an empty block for a null name.
SocketsMessage MediaGeoList(std::int32_t mark, std::int32_t count,
                            const std::vector<const char*>& names) {
    SocketsMessage message = MediaRouted(RoutedType::GeoList);
    DataBuffer& payload = message.GetStream();
    GeoPosition().Write(payload);
    GeoPosition().Write(payload);
    payload.WriteInt(mark);
    payload.WriteInt(count);
    for (const char* name : names) {
        DataBuffer item;
        if (name) {
            GeoPosition().Write(item);
            item.WriteString(SString(name));
            item.WriteInt(0);
        }
        payload.WriteBuffer(item);
    }
    return message;
}

struct GeoListCase {
    const char* name;
    std::function<SocketsMessage()> list;
    // The names shown, or damaged when the list is reported instead.
    std::vector<std::string> shown;
    bool damaged;
};

class MediaHandlerGeoLists : public MediaHandlerTest,
                             public testing::WithParamInterface<GeoListCase> {};

TEST_P(MediaHandlerGeoLists, AWholeListShowsItsMembersAndADamagedOneIsReported) {
    SocketsMessage list = GetParam().list();
    handler.Handle(list);
    EXPECT_EQ(host.damaged, GetParam().damaged ? 1 : 0);
    EXPECT_EQ(host.geoLists, GetParam().damaged ? 0 : 1);
    EXPECT_EQ(host.geoNames, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MediaHandlerGeoLists,
    testing::Values(
        GeoListCase{"TwoMembers",
                    [] {
                        return MediaGeoList(1, 2, {"Ilse", "Bert"});
                    },
                    {"Ilse", "Bert"},
                    false},
        GeoListCase{"NoMembers", [] { return MediaGeoList(1, 0, {}); }, {}, false},
        GeoListCase{"AnEmptyItem", [] { return MediaGeoList(1, 1, {nullptr}); }, {""}, false},
        GeoListCase{"WrongMark", [] { return MediaGeoList(2, 1, {"Ilse"}); }, {}, true},
        GeoListCase{"NoPayload", [] { return MediaRouted(RoutedType::GeoList); }, {}, true},
        GeoListCase{"NegativeCount", [] { return MediaGeoList(1, -1, {"Ilse"}); }, {}, true},
        GeoListCase{"CountBeyondThePayload", [] { return MediaGeoList(1, 50, {}); }, {}, true},
        GeoListCase{
            "CountOneMoreThanTheItems", [] { return MediaGeoList(1, 2, {"Ilse"}); }, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The own picture's answer: the name, the flag, the size and the bytes.
SocketsMessage MediaOwnPicture(std::uint8_t hasPicture, const std::vector<std::uint8_t>& bytes) {
    SocketsMessage message = MediaRouted(RoutedType::OwnPicture);
    DataBuffer& payload = message.GetStream();
    payload.WriteString(SString("Ilse"));
    payload.WriteByte(hasPicture);
    payload.WriteInt(static_cast<std::int32_t>(bytes.size()));
    if (!bytes.empty())
        payload.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return message;
}

TEST_F(MediaHandlerTest, TheOwnPictureIsKeptOnlyWhenItHasBytesAndIsNotedEitherWay) {
    const std::vector<std::uint8_t> kept = {0xFF, 0xD8, 0x01, 0xFF, 0xD9};
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
    host.ownPhoto = kept;
    SocketsMessage without = MediaOwnPicture(0, jpeg);
    SocketsMessage empty = MediaOwnPicture(1, {});
    SocketsMessage cut = MediaRouted(RoutedType::OwnPicture);
    cut.GetStream().WriteInt(2000000);
    for (SocketsMessage* answer : {&without, &empty, &cut}) {
        handler.Handle(*answer);
        EXPECT_EQ(host.ownPhoto, kept) << "the photo kept before stays";
    }
    EXPECT_EQ(host.ownPictures, 3);

    SocketsMessage with = MediaOwnPicture(1, jpeg);
    handler.Handle(with);
    EXPECT_EQ(host.ownPhoto, jpeg);
    EXPECT_EQ(host.ownPictures, 4);
}

// A photo folder of the test's own, made before the handler whose cache lies in it and removed
// after it.
struct PhotoFolder {
    PhotoFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mediaphotos-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~PhotoFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

class MediaHandlerPhotos : public testing::Test {
protected:
    // A photo answer for the name of the status, without bytes.
    static SocketsMessage Answer(std::int32_t status, const char* name = "Bert") {
        SocketsMessage message = MediaRouted(RoutedType::PhotoAnswer);
        message.GetStream().WriteString(SString(name));
        message.GetStream().WriteInt(status);
        message.GetStream().WriteInt(0);
        return message;
    }
    // The name and the date word of a photo request the handler sent.
    static std::pair<std::string, std::uint32_t> Requested(const SocketsMessage& sent) {
        SocketsMessage request = sent;
        DataBuffer& payload = request.GetReadStream();
        SString name;
        payload.ReadString(name, 100);
        return {name.GetStr(), static_cast<std::uint32_t>(payload.ReadInt())};
    }
    // Stores a photo of the name dated the days before now in the handler's cache.
    void StorePhotoDaysOld(const char* name, int days) {
        PhotoIconManager& photos = handler.GetPhotoCache();
        photos.SetCurrentName(name);
        ASSERT_TRUE(photos.StorePhoto({0xFF, 0xD8, 0xFF, 0xD9}));
        std::filesystem::last_write_time(
            photos.GetPhotoPath(), std::filesystem::file_time_type::clock::now() -
                                       std::chrono::hours(24 * days) - std::chrono::minutes(1));
    }

    ProgramMessageManager messages{0};
    MediaHost host;
    PhotoFolder folder;
    LobbyMediaHandler handler{host, folder.path};
};

TEST_F(MediaHandlerPhotos, AnAnswerGoesToTheCacheAndTheWindowsAreToldOrTheDamageReported) {
    EXPECT_EQ(handler.GetPhotoCache().GetPhotoFolder().parent_path(), folder.path);
    SocketsMessage noPhoto = Answer(2);
    handler.Handle(noPhoto);
    EXPECT_EQ(host.events, (std::vector<std::int32_t>{41, 42}));
    EXPECT_TRUE(handler.GetPhotoCache().IsKnownWithoutPhoto("Bert"));

    SocketsMessage unknownStatus = Answer(9);
    handler.Handle(unknownStatus);
    EXPECT_EQ(host.damaged, 1);
    EXPECT_EQ(host.events, (std::vector<std::int32_t>{41, 42}));
}

// The questions the handler asks through its own cache: a member's photo it lacks goes out with
// the date of 1 January 1980, one of seven days is fresh, one of eight is asked for again with its
// date; a guest and a name an answer said has no photo are not asked for, and settle at once.
TEST_F(MediaHandlerPhotos, APhotoIsAskedForOnlyWhenTheCacheLacksItOrHoldsItTooOld) {
    handler.AskForPhoto("Orlanda", true);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].subType, 702);
    EXPECT_EQ(host.sent[0].userId, kMediaUserId);
    EXPECT_EQ(Requested(host.sent[0]),
              std::make_pair(std::string("Orlanda"), PhotoIconManager::kNoPhotoDate));
    EXPECT_TRUE(host.events.empty()) << "the answer settles the question";

    ASSERT_NO_FATAL_FAILURE(StorePhotoDaysOld("Orlanda", 7));
    handler.AskForPhoto("Orlanda", true);
    EXPECT_EQ(host.sent.size(), 1u) << "a photo of seven days is fresh";
    EXPECT_EQ(host.events, (std::vector<std::int32_t>{41, 42}));
    ASSERT_NO_FATAL_FAILURE(StorePhotoDaysOld("Orlanda", 8));
    handler.AskForPhoto("Orlanda", true);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_NE(Requested(host.sent[1]).second, PhotoIconManager::kNoPhotoDate)
        << "the cached photo's date goes along";

    host.events.clear();
    handler.AskForPhoto("Ludo", false);
    SocketsMessage noPhoto = Answer(2, "Quirin");
    handler.Handle(noPhoto);
    handler.AskForPhoto("Quirin", true);
    EXPECT_EQ(host.sent.size(), 2u) << "neither a guest nor a member without photo is asked for";
    EXPECT_EQ(host.events, (std::vector<std::int32_t>{41, 42, 41, 42, 41, 42}));
}

// A window listening for photos hears each settled answer once, even when added twice, and
// before the host's lobby events go out; a window removed hears nothing more, and a damaged
// answer settles nothing.
TEST_F(MediaHandlerPhotos, TheListeningWindowsHearASettledAnswerBeforeTheLobbyEvents) {
    struct Window : LobbyPhotoListener {
        explicit Window(const MediaHost& host) : host(host) {}
        void OnPhotoSettled() override {
            eventsBefore.push_back(static_cast<int>(host.events.size()));
        }
        const MediaHost& host;
        std::vector<int> eventsBefore;
    } window(host), other(host);
    handler.AddPhotoListener(window);
    handler.AddPhotoListener(window);
    handler.AddPhotoListener(other);
    SocketsMessage noPhoto = Answer(2);
    handler.Handle(noPhoto);
    handler.RemovePhotoListener(other);
    SocketsMessage damaged = Answer(9);
    handler.Handle(damaged);
    SocketsMessage refreshed = Answer(3);
    handler.Handle(refreshed);
    EXPECT_EQ(window.eventsBefore, (std::vector<int>{0, 2}));
    EXPECT_EQ(other.eventsBefore, std::vector<int>{0});
    EXPECT_EQ(host.events, (std::vector<std::int32_t>{41, 42, 41, 42}));
}

} // namespace
