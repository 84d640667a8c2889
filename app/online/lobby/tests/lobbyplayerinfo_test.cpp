// A player's profile (message 201) goes to the running game that asked for its opponent's
// profile, and to the rooms handler when the user asked for it himself or no game took it.
#include "app/online/accounts/playerprofile.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/startgamedata.h"
#include "framework/base/link.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lobbyplayerinfotest {

// The two ids seat the fixture's game: the tester takes the first seat, so the second seat's
// player, Bertil, is the opponent whose profile the game may ask for.
constexpr std::int32_t kOwnId = 7001;
constexpr std::int32_t kOpponentId = 7002;

// What the game window's opponent pane receives.
struct OpponentPane : public LinkHdl {
    long OnProfile(void* profile) {
        // The name is copied out as a string, so nothing here points into the profile once the
        // handler returns.
        names.push_back(static_cast<const PlayerProfile*>(profile)->name.GetStr());
        return 0;
    }
    Link AsLink() { return Link(this, static_cast<Link::Function>(&OpponentPane::OnProfile)); }
    std::vector<std::string> names;
};

// Writes a readable profile. The header is the same for each name, so only the name in the payload
// tells Bertil's profile from Walda's.
SocketsMessage ProfileMessage(const char* name) {
    PlayerProfile profile;
    profile.name = name;
    profile.firstName = "Ada";
    SocketsMessage message(PlayerProfile::kMessageType, 1, 0);
    profile.Write(message.GetStream());
    return message;
}

// A profile cut short after its name: no profile reads from it.
SocketsMessage CutProfileMessage(const char* name) {
    SocketsMessage message(PlayerProfile::kMessageType, 1, 0);
    message.GetStream().WriteString(SString(name));
    return message;
}

// One delivery: who asks beforehand, what arrives, and who must have received it. The vectors hold
// the names expected in order, and an empty one means that receiver stays silent.
struct ProfileCase {
    const char* name;
    bool gameAsks;
    bool userAsks;
    bool cut;
    // Names both the player the user asks for and the one whose profile arrives; the game's
    // request is always for its opponent, whatever stands here.
    const char* profileOf;
    std::vector<std::string> pane;
    std::vector<std::string> dialog;
    bool offeredToSessions;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it shares
// the namespace of ProfileCase.
std::ostream& operator<<(std::ostream& out, const ProfileCase& c) {
    return out << c.name;
}

class LobbyPlayerInfo : public testing::TestWithParam<ProfileCase> {
protected:
    void SetUp() override {
        RZStartGameData start;
        start.ownId = kOwnId;
        start.firstPlayerId = kOwnId;
        start.secondPlayerId = kOpponentId;
        start.firstPlayerName = "tester";
        start.secondPlayerName = "Bertil";
        manager.GetSessionList().Add(PlayGameSession::Create(&manager, start));
        // Reads just the name, which comes first in the payload, so a cut profile still leaves its
        // name here. Returning false closes the dialog without asking for ratings.
        LobbyDialogs::Get().personalInfo = [this](SocketsMessage& profile, const GeoPosition&,
                                                  bool) {
            SString name;
            profile.GetReadStream().ReadString(name, 64);
            dialog.push_back(name.GetStr());
            return false;
        };
    }
    // Relies on SetUp having added the one session; the list must not be empty here.
    PlayGameSession& Game() {
        return *dynamic_cast<PlayGameSession*>(
            manager.GetSessionList().GetSessions().front().get());
    }

    // Members are destroyed in reverse order, so the test bed and the dialogs scope outlast the
    // manager built after them.
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    OpponentPane pane;
    std::vector<std::string> dialog;
};

// Requests come first, then the profile. The expectations follow Dispatch directly, with no
// message pumping, so delivery has to be complete when it returns.
TEST_P(LobbyPlayerInfo, TheProfileGoesWhereItWasAskedFor) {
    const ProfileCase& c = GetParam();
    if (c.gameAsks)
        Game().RequestOpponentInfo(pane.AsLink());
    if (c.userAsks)
        manager.QueryPlayer(SString(c.profileOf));
    SocketsMessage message = c.cut ? CutProfileMessage(c.profileOf) : ProfileMessage(c.profileOf);
    manager.Dispatch(message);
    EXPECT_EQ(pane.names, c.pane);
    EXPECT_EQ(dialog, c.dialog);
    EXPECT_EQ(manager.GetSessionAssistant()->record.Has("OfferPersonalInfo"), c.offeredToSessions)
        << "an unasked profile the game did not take is offered to the sessions";
}

// The game and the user are served independently: with both asking, Bertil reaches pane and
// dialog, while Walda reaches the dialog alone. The sessions get the offer only if neither took
// the profile, as with a cut one that the game alone asked for. Each case name becomes part of a
// test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyPlayerInfo,
    testing::Values(
        ProfileCase{"TheGameAloneAsked", true, false, false, "Bertil", {"Bertil"}, {}, false},
        ProfileCase{"BothAsked", true, true, false, "Bertil", {"Bertil"}, {"Bertil"}, false},
        ProfileCase{"TheUserAloneAsked", false, true, false, "Bertil", {}, {"Bertil"}, false},
        ProfileCase{"NobodyAsked", false, false, false, "Bertil", {}, {}, true},
        ProfileCase{
            "TheGameAskedForItsOpponentNotThisOne", true, false, false, "Walda", {}, {}, true},
        ProfileCase{"TheUserAskedForAnotherThanTheOpponent",
                    true,
                    true,
                    false,
                    "Walda",
                    {},
                    {"Walda"},
                    false},
        ProfileCase{
            "ACutProfileTheGameAskedForIsNotTaken", true, false, true, "Bertil", {}, {}, true},
        ProfileCase{"ACutProfileTheUserAskedForStillShows",
                    true,
                    true,
                    true,
                    "Bertil",
                    {},
                    {"Bertil"},
                    false}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The rating queries (routed EloQuery) among the messages, by the member they ask for.
std::vector<std::int32_t> RatingQueries(const std::vector<SocketsMessage>& sent) {
    std::vector<std::int32_t> ids;
    // Other messages are skipped, such as the player query that QueryPlayer itself sends.
    for (const SocketsMessage& message : sent)
        if (message.Routed() == RoutedType::EloQuery)
            ids.push_back(message.aux2);
    return ids;
}

// The profile of a listed member the user asked for shows in the profile dialog; when the dialog
// closes with its ratings button the member's ratings are asked for. Without a dialog nothing
// shows and nothing is asked.
TEST(LobbyProfileDialog, TheRatingsAreAskedForOnlyWhenTheDialogSaysSo) {
    const struct {
        const char* name;
        // Three states: true is the ratings button, false a plain close, and nullopt no dialog
        // installed.
        std::optional<bool> dialogAnswer;
        std::vector<std::int32_t> queried;
    } cases[] = {{"RatingsButton", true, {kOpponentId}},
                 {"Closed", false, {}},
                 {"NoDialog", std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyTestBed bed;
        LobbyDialogsScope dialogs;
        KeepingManager manager{LogonIdentity("tester"), nullptr};
        // The profile message carries no 7002, so the id expected in the ratings query has to come
        // from this list entry, found by name.
        manager.GetPlayerList()->Append(
            std::make_unique<PlayerItem>(kOpponentId, SString("Bertil")));
        int shown = 0;
        if (c.dialogAnswer)
            LobbyDialogs::Get().personalInfo = [&](SocketsMessage&, const GeoPosition&, bool) {
                ++shown;
                return *c.dialogAnswer;
            };
        else
            LobbyDialogs::Get().personalInfo = nullptr;
        manager.QueryPlayer(SString("Bertil"));
        SocketsMessage message = ProfileMessage("Bertil");
        manager.Dispatch(message);
        // The optional is tested for presence, not for its value: "Closed" holds false and still
        // expects one showing.
        EXPECT_EQ(shown, c.dialogAnswer ? 1 : 0);
        EXPECT_EQ(RatingQueries(manager.sent), c.queried);
    }
}

} // namespace lobbyplayerinfotest
