// The own data dialog the user asked for opens once both the own record (22) and the own
// picture (routed OwnPicture) arrived, in either order; what arrives unasked opens nothing.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/rzplayerdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobbyowndatatest {

enum class Arrival { Record, Picture };

struct OwnDataCase {
    // Serves as the test's name as well, so it must be unique and made of letters and digits.
    const char* name;
    bool asked;
    std::vector<Arrival> arrivals;
    // The dialogs shown after each arrival.
    std::vector<int> shown;
};

// Lets GoogleTest print the case's name in a failure instead of its raw bytes. It has to stand in
// the namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const OwnDataCase& c) {
    return out << c.name;
}

// Builds the message as it would arrive: the picture's carries no payload here, the record's a
// written RZPlayerData.
SocketsMessage Arriving(Arrival arrival) {
    if (arrival == Arrival::Picture)
        return SocketsMessage(RoutedType::OwnPicture, 1, 0);
    RZPlayerData record;
    record.name = "tester";
    SocketsMessage message(Wire(MessageType::OwnRecord), 1, 0);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a message.
    EXPECT_TRUE(record.Write(message.GetStream()));
    return message;
}

class LobbyOwnData : public testing::TestWithParam<OwnDataCase> {};

TEST_P(LobbyOwnData, TheDialogWaitsForTheRecordAndThePicture) {
    const OwnDataCase& c = GetParam();
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
    int shown = 0;
    LobbyDialogs::Get().ownData = [&shown](LocalPlayerItem&) {
        ++shown;
        return false;
    };
    if (c.asked)
        manager.EditOwnData();
    // Running totals, not single events: {0, 1} means that the first arrival opened nothing and
    // the second opened the dialog.
    std::vector<int> counts;
    for (const Arrival arrival : c.arrivals) {
        SocketsMessage message = Arriving(arrival);
        manager.Dispatch(message);
        counts.push_back(shown);
    }
    EXPECT_EQ(counts, c.shown);
}

// In the last case the second pair adds nothing, {0, 1, 1, 1}: the dialog that opened used up the
// request, and a further one would need another EditOwnData.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyOwnData,
    testing::Values(
        OwnDataCase{"AskedRecordThenPicture", true, {Arrival::Record, Arrival::Picture}, {0, 1}},
        OwnDataCase{"AskedPictureThenRecord", true, {Arrival::Picture, Arrival::Record}, {0, 1}},
        OwnDataCase{"AskedRecordOnly", true, {Arrival::Record}, {0}},
        OwnDataCase{"AskedPictureOnly", true, {Arrival::Picture}, {0}},
        OwnDataCase{"UnaskedRecordThenPicture", false, {Arrival::Record, Arrival::Picture}, {0, 0}},
        OwnDataCase{"UnaskedPictureThenRecord", false, {Arrival::Picture, Arrival::Record}, {0, 0}},
        OwnDataCase{"AskedOnceBothTwice",
                    true,
                    {Arrival::Record, Arrival::Picture, Arrival::Record, Arrival::Picture},
                    {0, 1, 1, 1}}),
    [](const testing::TestParamInfo<OwnDataCase>& info) { return std::string(info.param.name); });

} // namespace lobbyowndatatest
