// The lobby's event handler over a host of the test's own: the messages the tournament assistant
// takes first, the registration's answer (registered, refused, cut short) and its end, each told
// by the registration rooms the handler keeps and the own status it sends or applies.
#include "app/online/lobby/lobbyeventhandler.h"

#include "app/online/lobby/lobbyassistants.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// Named, so that its cases keep their names beside the other files of a unity build.
namespace lobbyeventhandlertest {

// Drives the event handler directly with messages built here and reads the result from two places:
// the three registration rooms the handler keeps, and what the recording host was told. The host's
// current room is fixed at kRoom, so a case decides by its room numbers whether a message concerns
// the current room or another one. Offering a message to the assistant and handling it are
// separate calls, and the tests check them apart.
constexpr std::int32_t kRoom = 4040;
constexpr std::int32_t kOtherRoom = 4041;

using Rooms = std::array<std::int32_t, 3>;

// Records what the handler reports. Its assistant is null until a test sets one, which is also the
// case of a lobby without an assistant.
class EventHost : public LobbyEventHost {
public:
    void NoteEventHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    TournamentAssistant* GetEventAssistant() override { return assistant.get(); }
    std::int32_t GetEventRoomId() const override { return kRoom; }
    void SendEventOwnStatus() override { ++statusSent; }

    std::unique_ptr<TournamentAssistant> assistant;
    std::vector<std::string> handled;
    int statusSent = 0;
};

// A message of the routed container type, told apart by its sub-type. It has no payload until a
// caller asks for its stream.
SocketsMessage Routed(RoutedType kind) {
    SocketsMessage message(MessageType::UserData, 1, 0);
    message.subType = Wire(kind);
    return message;
}

// The answer's whole payload is one byte: 1 for registered, 0 for refused.
SocketsMessage Answer(bool registered) {
    SocketsMessage message = Routed(RoutedType::RegistrationAnswer);
    message.GetStream().WriteByte(registered ? 1 : 0);
    return message;
}

class EventHandlerTest : public testing::Test {
protected:
    void GiveRooms(const Rooms& rooms) {
        handler.SetRegistrationRooms(rooms[0], rooms[1], rooms[2]);
    }
    // Gathers the three slots into one value, so that a single comparison also catches a change in
    // a slot the case did not mean to touch.
    Rooms KeptRooms() const {
        return {handler.GetRegistrationRoom(0), handler.GetRegistrationRoom(1),
                handler.GetRegistrationRoom(2)};
    }

    EventHost host;
    // Refers to host, so it stays declared after it.
    LobbyEventHandler handler{host};
};

TEST_F(EventHandlerTest, TheHandlerKeepsTheRegistrationRoomsAndSaysWhetherAnyIsSet) {
    EXPECT_EQ(KeptRooms(), (Rooms{0, 0, 0})) << "none at the start";
    EXPECT_FALSE(handler.HasRegistration());
    // Sets one slot at a time, because any single room has to be enough for HasRegistration.
    for (int which = 0; which < 3; ++which) {
        Rooms rooms{0, 0, 0};
        rooms[static_cast<std::size_t>(which)] = kRoom;
        GiveRooms(rooms);
        EXPECT_EQ(KeptRooms(), rooms);
        EXPECT_TRUE(handler.HasRegistration()) << "room " << which;
    }
    GiveRooms({0, 0, 0});
    EXPECT_FALSE(handler.HasRegistration());
    EXPECT_TRUE(host.handled.empty());
    EXPECT_EQ(host.statusSent, 0) << "keeping them sends nothing";
}

struct TakenCase {
    const char* name;
    RoutedType kind;
    bool taken;
};

class EventHandlerTakes : public EventHandlerTest, public testing::WithParamInterface<TakenCase> {};

TEST_P(EventHandlerTakes, OnlyTheRegistrationsMessages) {
    SocketsMessage message = Routed(GetParam().kind);
    // One byte for every kind, so that the registration's answer is complete and the sub-type
    // alone decides whether the message is taken.
    message.GetStream().WriteByte(1);
    EXPECT_EQ(handler.Handle(message), GetParam().taken);
    EXPECT_EQ(host.handled.size(), GetParam().taken ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EventHandlerTakes,
    testing::Values(TakenCase{"RegistrationAnswer", RoutedType::RegistrationAnswer, true},
                    TakenCase{"RegistrationEnd", RoutedType::RegistrationEnd, true},
                    TakenCase{"Challenge", RoutedType::Challenge, false},
                    TakenCase{"FollowStatus", RoutedType::FollowStatus, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventHandlerTest, TheTournamentAssistantIsOfferedEachMessageAndTakesItsOwn) {
    const SocketsMessage answer = Answer(true);
    EXPECT_FALSE(handler.Offer(answer)) << "without an assistant nothing is taken";
    host.assistant = std::make_unique<TournamentAssistant>();
    host.assistant->takes = {Wire(RoutedType::RegistrationAnswer)};
    EXPECT_TRUE(handler.Offer(answer));
    EXPECT_FALSE(handler.Offer(Routed(RoutedType::RegistrationEnd)));
    // Type 1000, sub-type 30. The record has one entry for three offers: the first met no
    // assistant, and the last was of a kind the assistant does not take.
    EXPECT_EQ(host.assistant->record.calls, std::vector<std::string>{"Take 1000/30"});
    EXPECT_TRUE(host.handled.empty()) << "an offered message is not the handler's own";
}

// The registration rooms before and after the server's answer.
struct AnswerCase {
    const char* name;
    Rooms before;
    bool registered;
    Rooms after;
};

class EventHandlerAnswer : public EventHandlerTest,
                           public testing::WithParamInterface<AnswerCase> {};

// Whatever the slots held before, an answer empties all three and, if it says registered, puts the
// current room into the last one. The own status goes out once either way.
TEST_P(EventHandlerAnswer, SetsTheRegisteredRoomAndSendsTheOwnStatus) {
    GiveRooms(GetParam().before);
    SocketsMessage answer = Answer(GetParam().registered);
    EXPECT_TRUE(handler.Handle(answer));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleRegistrationAnswer"});
    EXPECT_EQ(KeptRooms(), GetParam().after);
    EXPECT_EQ(host.statusSent, 1);
}

// For example {0, 4040, 4041} with a registered answer becomes {0, 0, 4040}: the other room in the
// last slot is replaced, not kept. A refusal clears even rooms that are not the current one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventHandlerAnswer,
    testing::Values(
        AnswerCase{"Registered", {kRoom, 0, 0}, true, {0, 0, kRoom}},
        AnswerCase{"Refused", {kRoom, 0, 0}, false, {0, 0, 0}},
        AnswerCase{"RegisteredWhileAskedToLeave", {0, kRoom, kOtherRoom}, true, {0, 0, kRoom}},
        AnswerCase{"RefusedElsewhere", {kOtherRoom, kOtherRoom, kOtherRoom}, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventHandlerTest, AnAnswerWithoutItsBooleanReadsAsARefusal) {
    SocketsMessage bare = Routed(RoutedType::RegistrationAnswer);
    SocketsMessage empty = Routed(RoutedType::RegistrationAnswer);
    // Asking for the stream gives this message a payload of no bytes, while bare has none at all.
    // Both have to read as a refusal.
    empty.GetStream();
    for (SocketsMessage* message : {&bare, &empty}) {
        // Filled again for each message, since the first refusal leaves only zeros and the second
        // would then prove nothing.
        GiveRooms({kRoom, 0, kRoom});
        EXPECT_TRUE(handler.Handle(*message));
        EXPECT_EQ(KeptRooms(), (Rooms{0, 0, 0}));
    }
    EXPECT_EQ(host.handled.size(), 2u);
    EXPECT_EQ(host.statusSent, 2);
}

// The registration rooms before and after the end of the registration.
struct EndCase {
    const char* name;
    Rooms before;
    Rooms after;
};

class EventHandlerEnd : public EventHandlerTest, public testing::WithParamInterface<EndCase> {};

// Unlike a refused answer, the end compares each slot with the current room and leaves the others
// alone. The status is sent even when no slot changed.
TEST_P(EventHandlerEnd, ClearsTheCurrentRoomOnlyAndSendsTheOwnStatus) {
    GiveRooms(GetParam().before);
    SocketsMessage end = Routed(RoutedType::RegistrationEnd);
    EXPECT_TRUE(handler.Handle(end));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleRegistrationEnd"});
    EXPECT_EQ(KeptRooms(), GetParam().after);
    EXPECT_EQ(host.statusSent, 1);
}

// With 4040 as the current room, {4041, 4040, 4040} becomes {4041, 0, 0}, while {4041, 0, 4041}
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventHandlerEnd,
    testing::Values(EndCase{"Pending", {kRoom, 0, kOtherRoom}, {0, 0, kOtherRoom}},
                    EndCase{"Registered", {kOtherRoom, kRoom, kRoom}, {kOtherRoom, 0, 0}},
                    EndCase{"Elsewhere", {kOtherRoom, 0, kOtherRoom}, {kOtherRoom, 0, kOtherRoom}},
                    EndCase{"None", {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace lobbyeventhandlertest
