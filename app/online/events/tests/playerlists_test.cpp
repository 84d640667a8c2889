// The player and team lists of events and the invited event: lookups without regard to case,
// insertion by rating, withdrawn players, duplicate names in a record, team positions out of
// range, the chat records and messages, the invitation page and the refresh from the lobby.
#include "app/online/events/invitedevent.h"
#include "app/online/events/playercollector.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace eventstest;

TEST(PlayerCollectorLookup, FindIgnoresCaseAndAddByRatingKeepsOrder) {
    PlayerCollector list;
    list.FindOrAdd(SString("anna"), 2300, 0);
    list.FindOrAdd(SString("bert"), 2100, 0);
    list.FindOrAdd(SString("carl"), 1900, 0);
    EXPECT_EQ(list.Find(SString("ANNA")), 0);
    EXPECT_EQ(list.Find(SString("Dora")), -1);
    // Before the first lower rating, after the existing 2100.
    EXPECT_EQ(list.AddByRating(SString("dora"), 2100), 2);
    EXPECT_EQ(Text(list.GetName(3)), "carl");
    // A listed (withdrawn) player is made active again and answers -1.
    EXPECT_TRUE(list.Withdraw(SString("Bert")));
    EXPECT_FALSE(list.IsActive(1));
    EXPECT_EQ(list.AddByRating(SString("bert"), 2500), -1);
    EXPECT_TRUE(list.IsActive(1));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_FALSE(list.Withdraw(SString("nobody")));
}

TEST(PlayerCollectorLookup, PositionsOutOfRangeAnswerNeutrally) {
    PlayerCollector list;
    list.FindOrAdd(SString("anna"), 2300, 0);
    EXPECT_EQ(Text(list.GetName(1)), "(Bye)");
    EXPECT_EQ(Text(list.GetName(-1)), "");
    EXPECT_EQ(list.GetRating(7), 0);
    list.SetRating(7, 99); // ignored
    EXPECT_EQ(Text(list.GetDisplayName(0)), "anna");
    list.SetAddition(0, SString("club"));
    EXPECT_EQ(Text(list.GetDisplayName(0)), "anna,club");
    EXPECT_EQ(Text(list.GetTeamName(0)), "");
    list.SetTeam(0, 4);
    list.EnsureTeams();
    EXPECT_EQ(Text(list.GetTeamName(0)), "(Bye)");
    EXPECT_EQ(list.GetTeams()->GetTeam(0), nullptr);
}

TEST(PlayerCollectorLookup, ShuffleOfOneChangesNothingAndOfTwoSwapsOrNot) {
    RandomGenerator random(12345);
    PlayerCollector one;
    one.FindOrAdd(SString("solo"), 0, 0);
    one.Shuffle(&random);
    EXPECT_EQ(Text(one.GetName(0)), "solo");
    PlayerCollector two;
    two.FindOrAdd(SString("a"), 0, 0);
    two.FindOrAdd(SString("b"), 0, 0);
    two.Shuffle(&random);
    EXPECT_EQ(Text(two.GetName(0)) + Text(two.GetName(1)) == "ab" ||
                  Text(two.GetName(0)) + Text(two.GetName(1)) == "ba",
              true);
    // Two shuffles in a row from the one generator do not repeat each other.
    PlayerCollector many;
    for (int i = 0; i < 12; ++i)
        many.FindOrAdd(Sstr("p" + std::to_string(i)), 0, 0);
    many.Shuffle(&random);
    std::string first;
    for (int i = 0; i < 12; ++i)
        first += Text(many.GetName(i));
    many.Shuffle(&random);
    std::string second;
    for (int i = 0; i < 12; ++i)
        second += Text(many.GetName(i));
    EXPECT_NE(first, second);
}

TEST(PlayerListRecord, SameNameTwiceKeepsTheFirstAndTeamMembersBeyondTheListRead1) {
    PlayerCollector source;
    source.FindOrAdd(SString("anna"), 2300, 1);
    source.SetCountry(0, 49);
    source.SetRank(0, MemberRank(3, 0x40));
    source.FindOrAdd(SString("bert"), 2100, 1);
    TeamCollector& teams = source.EnsureTeams();
    teams.boards = 2;
    teams.FindOrAdd(SString("Lions"));
    teams.GetTeam(0)->SetMember(0, 0);
    teams.GetTeam(0)->SetMember(1, 1);
    teams.GetTeam(0)->SetMember(2, 9); // beyond the list
    DataBuffer buffer;
    source.Write(buffer);
    // A second record of "ANNA" with other data, spliced in by hand: the list reads 3 entries.
    buffer.Rewind();
    PlayerCollector read;
    ASSERT_TRUE(read.Read(buffer));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetCountry(0), 49);
    EXPECT_EQ(read.GetRank(0).code, 3);
    EXPECT_EQ(read.GetRank(0).extra, 0x40);
    ASSERT_NE(read.GetTeams(), nullptr);
    EXPECT_EQ(read.GetTeams()->GetTeam(0)->members, (std::vector<std::int32_t>{0, 1, -1}));

    DataBuffer twice;
    twice.WriteInt(2);
    for (const auto& [name, rating] : {std::pair{"anna", 2300}, std::pair{"ANNA", 1500}}) {
        twice.WriteString(SString(name));
        twice.WriteString(SString(""));
        twice.WriteShort(static_cast<std::int16_t>(rating));
        twice.WriteByte(0);
        twice.WriteByte(7);
        twice.BeginBlock();
        twice.WriteByte(0);
        twice.WriteInt(0x1234); // rank code 0x34 kept as its low byte
        twice.WriteByte(0);
        twice.EndBlock();
    }
    twice.BeginBlock();
    twice.WriteByte(0);
    twice.BeginBlock();
    twice.EndBlock();
    twice.EndBlock();
    twice.Rewind();
    ASSERT_TRUE(read.Read(twice));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetRating(0), 2300);
    EXPECT_EQ(read.GetRank(0).code, 0x34);
    EXPECT_EQ(read.GetTeams(), nullptr);
}

TEST(PlayerListRecord, AnOverlongNameFailsTheRead) {
    DataBuffer buffer;
    buffer.WriteInt(1);
    buffer.WriteString(SString(std::string(51, 'x').c_str()));
    buffer.Rewind();
    PlayerCollector read;
    EXPECT_FALSE(read.Read(buffer));
}

TEST(InvitedEventMessages, TypedLineBreaksBecomeBlanksAndMessagesCarryTheirReceivers) {
    RecordingLobby lobby;
    lobby.AddPlayer(501, "anna");
    lobby.AddPlayer(500, "director");
    lobby.AddPlayer(502, "bert");
    ServerTournament event(SString("director"), &lobby);
    EXPECT_EQ(Text(event.MakeChatData(SString("one\\ntwo\nthree")).text), "one two\nthree");

    event.SendTextToUser(SString("hello\\nthere"), 501, true);
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].type, 900);
    EXPECT_EQ(lobby.sent[0].userId, 500);
    EXPECT_EQ(lobby.sent[0].value, 501);
    ASSERT_EQ(lobby.output.size(), 1u);
    EXPECT_EQ(lobby.output[0], "hello there");
    EXPECT_EQ(lobby.outputWeights[0], 400);

    event.category = 1;
    event.SendAnnouncement(SString("Come"));
    const SocketsMessage& announcement = lobby.sent.back();
    EXPECT_EQ(announcement.type, 1000);
    EXPECT_EQ(announcement.subType, 23);
    EXPECT_EQ(announcement.value, 1);
    DataBuffer& payload = const_cast<SocketsMessage&>(announcement).GetReadStream();
    RZChatStreamData line;
    ASSERT_TRUE(line.Read(payload));
    EXPECT_EQ(Text(line.text), "Come");
    EXPECT_EQ(payload.ReadInt(), 2);
    EXPECT_EQ(payload.ReadInt(), 1);
    EXPECT_EQ(payload.ReadInt(), 0);

    event.SendNotice(502, 7);
    EXPECT_EQ(lobby.sent.back().subType, 30);
    EXPECT_EQ(lobby.sent.back().value, 502);

    // Without players no clear message; with players one to every other player.
    const std::size_t before = lobby.sent.size();
    event.SendClearToAll();
    EXPECT_EQ(lobby.sent.size(), before);
    event.GetPlayers().FindOrAdd(SString("anna"), 0, 0);
    event.SendClearToAll();
    ASSERT_EQ(lobby.sent.size(), before + 2);
    EXPECT_EQ(lobby.sent[before].value, 501);
    EXPECT_EQ(lobby.sent[before + 1].value, 502);
    EXPECT_EQ(lobby.sent[before + 1].subType, 35);
}

TEST(InvitedEventPlayers, UpdateKeepsADepartedPlayerAndIgnoresRanksOutOfRange) {
    RecordingLobby lobby;
    PlayerItem& anna = lobby.AddPlayer(501, "Anna");
    ServerTournament event(SString("director"), &lobby);
    event.kind = KindSwiss;
    const std::uint32_t flags = event.GetGameFlags();
    anna.data.ratings.SetForGameFlags(2250, flags);
    anna.data.rank = MemberRank(4, 0);
    anna.data.geoPosition.nation = 0x131;
    event.GetPlayers().FindOrAdd(SString("gone"), 1800, 0);
    event.GetPlayers().SetRank(0, MemberRank(2, 0));
    event.GetPlayers().SetCountry(0, 5);
    event.GetPlayers().FindOrAdd(SString("anna"), 1000, 0);
    event.InvitedEvent::UpdatePlayers();
    // Sorted by rating: anna's fresh 2250 first; the departed player keeps his data.
    EXPECT_EQ(Text(event.GetPlayers().GetName(0)), "anna");
    EXPECT_EQ(event.GetPlayers().GetRating(0), 2250);
    EXPECT_EQ(event.GetPlayers().GetRank(0).code, 4);
    EXPECT_EQ(event.GetPlayers().GetCountry(0), 0x31);
    EXPECT_EQ(event.GetPlayers().GetRating(1), 1800);
    EXPECT_EQ(event.GetPlayers().GetRank(1).code, 2);
    EXPECT_EQ(event.GetPlayers().GetCountry(1), 5);
    anna.data.rank.code = 11;
    event.InvitedEvent::UpdatePlayers();
    EXPECT_EQ(event.GetPlayers().GetRank(0).code, 4);
}

TEST(InvitedEventPage, InvitationPageIsByteExactAndAnEmptyTitleGivesAnEmptyHeading) {
    const CatalogTexts texts;
    ServerTournament event(SString("Anna"), nullptr);
    event.invitation = SString("Nine rounds.");
    event.privateEvent = 1;
    EXPECT_EQ(ReadText("invitation.html"), Text(event.GetInvitationHtml()));
    EXPECT_NE(Text(event.GetInvitationHtml()).find("<h2></h2>"), std::string::npos);
}

// The team lookups at both ends of the list: before the first team nothing, past the last the
// bye's name and no team.
TEST(TeamLookups, AreBoundedAtBothEndsOfTheList) {
    TeamCollector teams;
    teams.FindOrAdd(SString("Rooks"));
    teams.FindOrAdd(SString("Knights"));
    const TeamCollector& shown = teams;
    EXPECT_EQ(Text(teams.GetName(-1)), "");
    EXPECT_EQ(Text(teams.GetName(0)), "Rooks");
    EXPECT_EQ(Text(teams.GetName(1)), "Knights");
    EXPECT_EQ(Text(teams.GetName(2)), "(Bye)");
    EXPECT_EQ(Text(teams.GetName(3)), "(Bye)");
    EXPECT_EQ(teams.GetTeam(-1), nullptr);
    EXPECT_EQ(shown.GetTeam(-1), nullptr);
    ASSERT_NE(shown.GetTeam(1), nullptr);
    EXPECT_EQ(Text(shown.GetTeam(1)->name), "Knights");
    EXPECT_EQ(teams.GetTeam(2), nullptr);
    EXPECT_EQ(shown.GetTeam(2), nullptr);
}

// A team list record cut short keeps what it holds: counts of teams and of members beyond its
// bytes read the teams and members there are.
TEST(TeamListRecord, CountsBeyondTheRecordReadWhatItHolds) {
    DataBuffer buffer;
    buffer.BeginBlock();
    buffer.WriteInt(2); // boards
    buffer.WriteInt(3); // teams named, one written
    buffer.BeginBlock();
    buffer.WriteString(SString("Lions"));
    buffer.WriteByte(0);
    buffer.WriteByte(1);
    buffer.WriteByte(1);
    buffer.WriteInt(1000); // members named, two written
    buffer.WriteInt(4);
    buffer.WriteInt(5);
    buffer.EndBlock();
    buffer.EndBlock();
    buffer.Rewind();
    TeamCollector teams;
    ASSERT_TRUE(teams.Read(buffer));
    ASSERT_EQ(teams.GetCount(), 1);
    EXPECT_EQ(Text(teams.GetName(0)), "Lions");
    EXPECT_EQ(teams.GetTeam(0)->members, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(teams.boards, 2);
}

TEST(PlayerLookups, AreBoundedAtBothEndsOfTheList) {
    PlayerCollector players;
    players.FindOrAdd(SString("Anna"), 1500, 0);
    players.FindOrAdd(SString("Boris"), 1600, 0);
    EXPECT_EQ(players.GetEntry(-1), nullptr);
    ASSERT_NE(players.GetEntry(1), nullptr);
    EXPECT_EQ(players.GetEntry(2), nullptr);
    EXPECT_EQ(Text(players.GetName(-1)), "");
    EXPECT_EQ(Text(players.GetName(0)), "Anna");
    EXPECT_EQ(Text(players.GetName(1)), "Boris");
    EXPECT_EQ(Text(players.GetName(2)), "(Bye)");
}

// Sorting by rating keeps the listed order of equal ratings, at the top and at the bottom.
TEST(PlayerLookups, SortingByRatingKeepsTheOrderOfEqualRatings) {
    PlayerCollector players;
    for (const auto& [name, rating] :
         {std::pair{"Anna", 1500}, {"Boris", 1700}, {"Cora", 1500}, {"Dirk", 1700}, {"Emil", 1600}})
        players.FindOrAdd(SString(name), rating, 0);
    players.SortByRating();
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < players.GetCount(); ++i)
        names.push_back(Text(players.GetName(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"Boris", "Dirk", "Emil", "Anna", "Cora"}));
}

// The ranks from a guest's to the server staff's are taken, others keep the listed rank; only
// an event of the room shows the player's own text beside his name.
TEST(InvitedEventPlayers, RanksFromGuestToStaffAreTakenAndARoomEventTakesThePlayersText) {
    struct Case {
        const char* name;
        std::int16_t rank;
        std::int16_t listed;
    };
    for (const Case& c : {Case{"below a guest", -1, 2}, Case{"guest", 0, 0}, Case{"member", 4, 4},
                          Case{"staff", MemberRank::kServerStaff, MemberRank::kServerStaff},
                          Case{"above staff", MemberRank::kServerStaff + 1, 2}}) {
        SCOPED_TRACE(c.name);
        RecordingLobby lobby;
        PlayerItem& anna = lobby.AddPlayer(501, "Anna");
        anna.data.rank = MemberRank(c.rank, 0);
        ServerTournament event(SString("director"), &lobby);
        event.GetPlayers().FindOrAdd(SString("anna"), 1000, 0);
        event.GetPlayers().SetRank(0, MemberRank(2, 0));
        event.InvitedEvent::UpdatePlayers();
        EXPECT_EQ(event.GetPlayers().GetRank(0).code, c.listed);
    }
    for (const std::int32_t category :
         {EventCategoryLobby, EventCategoryRoom, EventCategoryFixed}) {
        SCOPED_TRACE(category);
        RecordingLobby lobby;
        lobby.AddPlayer(501, "Anna").text = SString("GM, Berlin");
        ServerTournament event(SString("director"), &lobby);
        event.category = category;
        event.GetPlayers().FindOrAdd(SString("anna"), 1000, 0);
        event.GetPlayers().SetAddition(0, SString("listed"));
        event.InvitedEvent::UpdatePlayers();
        EXPECT_EQ(Text(event.GetPlayers().GetAddition(0)),
                  category == EventCategoryRoom ? "GM, Berlin" : "listed");
    }
}

// The event's base record read back whole; cut anywhere in its player list or its texts it is
// refused.
TEST(InvitedEventRecord, TheBaseReadsBackWholeAndIsRefusedCutInItsPlayersOrTexts) {
    ServerTournament written(SString("Anna"), nullptr);
    written.title = SString("Spring Open");
    written.invitation = SString("Nine rounds.");
    written.GetPlayers().FindOrAdd(SString("bert"), 1800, 0);
    DataBuffer buffer;
    written.WriteBase(buffer);
    const Bytes bytes = BytesOf(buffer);
    {
        ServerTournament read(SString("other"), nullptr);
        DataBuffer whole = BufferOf(bytes);
        ASSERT_TRUE(read.ReadBase(whole));
        EXPECT_EQ(Text(read.title), "Spring Open");
        EXPECT_EQ(Text(read.invitation), "Nine rounds.");
        EXPECT_EQ(Text(read.organiser), "Anna");
        ASSERT_EQ(read.GetPlayers().GetCount(), 1);
        EXPECT_EQ(read.GetPlayers().GetRating(0), 1800);
    }
    // The empty block and the time control behind the texts.
    DataBuffer tail;
    tail.BeginBlock();
    tail.EndBlock();
    written.clock.Write(tail);
    const std::size_t texts = bytes.size() - BytesOf(tail).size();
    for (std::size_t length = 0; length < texts; ++length) {
        ServerTournament read(SString("other"), nullptr);
        DataBuffer cut = BufferOf(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        EXPECT_FALSE(read.ReadBase(cut)) << "cut at " << length << " of " << bytes.size();
    }
}

} // namespace
