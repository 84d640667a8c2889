// The message kinds keep the numbers the server and the clients put on the wire: a kind that
// is renumbered, or whose name moves to another number, fails here.
#include "app/online/connection/messagekind.h"
#include "app/online/connection/socketsmessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// One row of the tables below. The number is written out as a literal beside the enumerator, not
// taken from it, and that is what gives the test its force: were Logon moved to 16 in the enum,
// its row would still say 15 and the two would differ. The template parameter keeps the tables
// apart, as a RoutedType does not fit in a MessageType row. A kind without a row is not checked,
// so a new kind needs a row of its own here.
template <typename Kind> struct KindRow {
    // Used for the failure trace alone. Nothing compares it with the enumerator next to it, so a
    // misspelt name would pass and merely mislead whoever reads a failure.
    const char* name;
    Kind kind;
    // The expected number, 16 bits wide. The largest in the tables is 2002, for PeerPingAnswer.
    std::uint16_t wire;
};

// MessageType: name, kind, wire number.
const KindRow<MessageType> kMessageTypeRows[] = {
    {"RoundTripRequest", MessageType::RoundTripRequest, 10},
    {"RoundTripAnswer", MessageType::RoundTripAnswer, 11},
    {"KeepAlive", MessageType::KeepAlive, 12},
    {"KeepAliveAnswer", MessageType::KeepAliveAnswer, 13},
    {"LogonAnswer", MessageType::LogonAnswer, 14},
    {"Logon", MessageType::Logon, 15},
    {"Logoff", MessageType::Logoff, 16},
    {"LogonRefusedAccount", MessageType::LogonRefusedAccount, 17},
    {"AccountLogon", MessageType::AccountLogon, 18},
    {"NewMemberRequest", MessageType::NewMemberRequest, 20},
    {"NameNotice", MessageType::NameNotice, 21},
    {"OwnRecord", MessageType::OwnRecord, 22},
    {"LogonRefusedLocked", MessageType::LogonRefusedLocked, 23},
    {"LogonRefusedFull", MessageType::LogonRefusedFull, 24},
    {"RoomReturn", MessageType::RoomReturn, 25},
    {"Redirect", MessageType::Redirect, 26},
    {"ServerClose", MessageType::ServerClose, 27},
    {"UpgradeOffer", MessageType::UpgradeOffer, 29},
    {"LogonRefusedVersion", MessageType::LogonRefusedVersion, 30},
    {"PlayerPing", MessageType::PlayerPing, 31},
    {"PlayerPingReply", MessageType::PlayerPingReply, 32},
    {"ProgramRequest", MessageType::ProgramRequest, 33},
    {"ProgramRequestAlike", MessageType::ProgramRequestAlike, 34},
    {"ServerNotice", MessageType::ServerNotice, 38},
    {"ServerStatisticsRequest", MessageType::ServerStatisticsRequest, 40},
    {"ServerStatistics", MessageType::ServerStatistics, 41},
    {"PeerAddressOffer", MessageType::PeerAddressOffer, 50},
    {"PeerRequest", MessageType::PeerRequest, 51},
    {"ClientList", MessageType::ClientList, 100},
    {"ClientsLeft", MessageType::ClientsLeft, 101},
    {"RoomClientList", MessageType::RoomClientList, 102},
    {"StatusRecord", MessageType::StatusRecord, 103},
    {"StatusRecords", MessageType::StatusRecords, 104},
    {"ListSubscription", MessageType::ListSubscription, 105},
    {"GameStatusList", MessageType::GameStatusList, 106},
    {"EditionNotice", MessageType::EditionNotice, 108},
    {"RoomTreeRequest", MessageType::RoomTreeRequest, 110},
    {"EnterRoom", MessageType::EnterRoom, 111},
    {"RoomEntry", MessageType::RoomEntry, 112},
    {"RoomList", MessageType::RoomList, 113},
    {"CountList", MessageType::CountList, 114},
    {"RoomWelcomeText", MessageType::RoomWelcomeText, 115},
    {"WelcomePage", MessageType::WelcomePage, 116},
    {"RoomCountsRequest", MessageType::RoomCountsRequest, 117},
    {"RoomInfoRequest", MessageType::RoomInfoRequest, 118},
    {"RoomBroadcastStart", MessageType::RoomBroadcastStart, 119},
    {"RoomStreams", MessageType::RoomStreams, 120},
    {"RoomBroadcastStop", MessageType::RoomBroadcastStop, 121},
    {"RoomText", MessageType::RoomText, 122},
    {"Picture", MessageType::Picture, 123},
    {"RoomStreamsRequest", MessageType::RoomStreamsRequest, 124},
    {"GameBroadcastStart", MessageType::GameBroadcastStart, 125},
    {"GameBroadcastStop", MessageType::GameBroadcastStop, 126},
    {"RoomTextList", MessageType::RoomTextList, 127},
    {"CountListEx", MessageType::CountListEx, 140},
    {"ChannelList", MessageType::ChannelList, 141},
    {"ChannelListRequest", MessageType::ChannelListRequest, 142},
    {"ChannelJoin", MessageType::ChannelJoin, 143},
    {"ChannelLeave", MessageType::ChannelLeave, 144},
    {"ChannelRefresh", MessageType::ChannelRefresh, 145},
    {"ChannelMembersRequest", MessageType::ChannelMembersRequest, 146},
    {"MemberList", MessageType::MemberList, 147},
    {"ChannelCreate", MessageType::ChannelCreate, 148},
    {"ChannelRequest", MessageType::ChannelRequest, 149},
    {"FriendsFoes", MessageType::FriendsFoes, 150},
    {"MemberListView", MessageType::MemberListView, 151},
    {"FriendsList", MessageType::FriendsList, 152},
    {"RankRequirements", MessageType::RankRequirements, 153},
    {"TitledPlayersRequest", MessageType::TitledPlayersRequest, 154},
    {"TitledPlayers", MessageType::TitledPlayers, 155},
    {"Mail", MessageType::Mail, 175},
    {"NumberedNotice", MessageType::NumberedNotice, 176},
    {"MailboxOpened", MessageType::MailboxOpened, 177},
    {"PlayerQuery", MessageType::PlayerQuery, 200},
    {"PersonalInfo", MessageType::PersonalInfo, 201},
    {"SystemInfo", MessageType::SystemInfo, 202},
    {"ResetUserNames", MessageType::ResetUserNames, 203},
    {"ClearStoredServerText", MessageType::ClearStoredServerText, 204},
    {"EventCalendar", MessageType::EventCalendar, 230},
    {"NewAccountRequest", MessageType::NewAccountRequest, 400},
    {"AdminReply", MessageType::AdminReply, 401},
    {"FindUser", MessageType::FindUser, 402},
    {"UserRecord", MessageType::UserRecord, 403},
    {"SaveUser", MessageType::SaveUser, 404},
    {"KickUser", MessageType::KickUser, 405},
    {"ClearRequest", MessageType::ClearRequest, 406},
    {"GreetingRequest", MessageType::GreetingRequest, 410},
    {"Greeting", MessageType::Greeting, 411},
    {"GreetingEdited", MessageType::GreetingEdited, 412},
    {"StatisticsRequest", MessageType::StatisticsRequest, 413},
    {"Statistics", MessageType::Statistics, 414},
    {"ServerMessageRequest", MessageType::ServerMessageRequest, 415},
    {"ServerMail", MessageType::ServerMail, 416},
    {"ServerMailReply", MessageType::ServerMailReply, 417},
    {"ConsumedNotice", MessageType::ConsumedNotice, 419},
    {"GuidLookUp", MessageType::GuidLookUp, 421},
    {"PossibleDuplicates", MessageType::PossibleDuplicates, 422},
    {"GuidLock", MessageType::GuidLock, 423},
    {"AddressLock", MessageType::AddressLock, 424},
    {"AddressLookUp", MessageType::AddressLookUp, 425},
    {"MorePossibleDuplicates", MessageType::MorePossibleDuplicates, 426},
    {"StaffUsersRequest", MessageType::StaffUsersRequest, 436},
    {"OpenAdminUsers", MessageType::OpenAdminUsers, 437},
    {"SysopUsersRequest", MessageType::SysopUsersRequest, 438},
    {"OpenSysopUsers", MessageType::OpenSysopUsers, 439},
    {"CalendarPassword", MessageType::CalendarPassword, 444},
    {"PaneRefresh", MessageType::PaneRefresh, 445},
    {"BroadcastInfoRequest", MessageType::BroadcastInfoRequest, 446},
    {"StaffProbe", MessageType::StaffProbe, 447},
    {"StaffProbeAnswer", MessageType::StaffProbeAnswer, 448},
    {"BroadcastAccounting", MessageType::BroadcastAccounting, 449},
    {"ExtendUserSubscription", MessageType::ExtendUserSubscription, 450},
    {"HelperUsersRequest", MessageType::HelperUsersRequest, 453},
    {"OpenSysopUsersMode1", MessageType::OpenSysopUsersMode1, 454},
    {"RestrictedFindUser", MessageType::RestrictedFindUser, 455},
    {"Ignored", MessageType::Ignored, 800},
    {"StreamRequest", MessageType::StreamRequest, 850},
    {"SessionPubPoint", MessageType::SessionPubPoint, 851},
    {"StartWatching", MessageType::StartWatching, 852},
    {"StopWatching", MessageType::StopWatching, 853},
    {"MapProjectionToggle", MessageType::MapProjectionToggle, 856},
    {"Chat", MessageType::Chat, 900},
    {"ServerBox", MessageType::ServerBox, 901},
    {"ServerAlert", MessageType::ServerAlert, 902},
    {"ChatRecord", MessageType::ChatRecord, 903},
    {"ChatReport", MessageType::ChatReport, 910},
    {"TraceHop", MessageType::TraceHop, 911},
    {"LocatedText", MessageType::LocatedText, 912},
    {"EncoderPaneRequest", MessageType::EncoderPaneRequest, 913},
    {"MediaHost", MessageType::MediaHost, 914},
    {"BroadcastHostRequest", MessageType::BroadcastHostRequest, 915},
    {"BroadcastHost", MessageType::BroadcastHost, 916},
    {"AddressInfo", MessageType::AddressInfo, 918},
    {"LeaderStreamStop", MessageType::LeaderStreamStop, 919},
    {"LeaderStreamStart", MessageType::LeaderStreamStart, 920},
    {"Value921", MessageType::Value921, 921},
    {"GeoPosition", MessageType::GeoPosition, 922},
    {"UserData", MessageType::UserData, 1000},
    {"PeerHello", MessageType::PeerHello, 2000},
    {"PeerPing", MessageType::PeerPing, 2001},
    {"PeerPingAnswer", MessageType::PeerPingAnswer, 2002},
};

// RoutedType: name, kind, wire number.
const KindRow<RoutedType> kRoutedTypeRows[] = {
    {"Challenge", RoutedType::Challenge, 1},
    {"Seek", RoutedType::Seek, 2},
    {"StartGame", RoutedType::StartGame, 10},
    {"RestartGame", RoutedType::RestartGame, 11},
    {"PeerMove", RoutedType::PeerMove, 12},
    {"NewGame", RoutedType::NewGame, 13},
    {"GameRemoved", RoutedType::GameRemoved, 14},
    {"RoomDataRequest", RoutedType::RoomDataRequest, 15},
    {"GameList", RoutedType::GameList, 16},
    {"SessionGame", RoutedType::SessionGame, 17},
    {"OpenGame", RoutedType::OpenGame, 18},
    {"GameReport", RoutedType::GameReport, 19},
    {"SessionRecordA", RoutedType::SessionRecordA, 21},
    {"TournamentGameStart", RoutedType::TournamentGameStart, 22},
    {"EventInvitation", RoutedType::EventInvitation, 23},
    {"ResumeReport", RoutedType::ResumeReport, 24},
    {"FinishedGame", RoutedType::FinishedGame, 25},
    {"FollowPlayer", RoutedType::FollowPlayer, 26},
    {"Request27", RoutedType::Request27, 27},
    {"FollowStatus", RoutedType::FollowStatus, 28},
    {"TournamentEnd", RoutedType::TournamentEnd, 29},
    {"RegistrationAnswer", RoutedType::RegistrationAnswer, 30},
    {"SimulGameStart", RoutedType::SimulGameStart, 31},
    {"SimulModeGameStart", RoutedType::SimulModeGameStart, 32},
    {"RegistrationEnd", RoutedType::RegistrationEnd, 35},
    {"SessionObservers", RoutedType::SessionObservers, 36},
    {"TournamentResultReport", RoutedType::TournamentResultReport, 37},
    {"SessionRecordB", RoutedType::SessionRecordB, 38},
    {"GameHeaderUpdate", RoutedType::GameHeaderUpdate, 39},
    {"Request40", RoutedType::Request40, 40},
    {"SessionGameSaved", RoutedType::SessionGameSaved, 41},
    {"TournamentGameRestart", RoutedType::TournamentGameRestart, 42},
    {"ManualRestart", RoutedType::ManualRestart, 43},
    {"TournamentRecord", RoutedType::TournamentRecord, 44},
    {"BroadcastStartRequest", RoutedType::BroadcastStartRequest, 150},
    {"BroadcastStart", RoutedType::BroadcastStart, 151},
    {"WatchSessionNotice", RoutedType::WatchSessionNotice, 152},
    {"SessionGameAction", RoutedType::SessionGameAction, 200},
    {"SessionAction", RoutedType::SessionAction, 220},
    {"GameStatus", RoutedType::GameStatus, 400},
    {"RobotNotice", RoutedType::RobotNotice, 401},
    {"ItemOffer", RoutedType::ItemOffer, 402},
    {"EngineAccountSettings", RoutedType::EngineAccountSettings, 403},
    {"StartEngineRobot", RoutedType::StartEngineRobot, 404},
    {"MoneyAccountRequest", RoutedType::MoneyAccountRequest, 450},
    {"MoneyAccount", RoutedType::MoneyAccount, 451},
    {"Payment", RoutedType::Payment, 452},
    {"ShopRequest", RoutedType::ShopRequest, 453},
    {"Shop", RoutedType::Shop, 454},
    {"PaidViewOffer", RoutedType::PaidViewOffer, 455},
    {"PaidViewAnswer", RoutedType::PaidViewAnswer, 456},
    {"PaidViewResult", RoutedType::PaidViewResult, 457},
    {"AllowanceRequest", RoutedType::AllowanceRequest, 458},
    {"AllowanceAnswer", RoutedType::AllowanceAnswer, 459},
    {"PublishingPointRequest", RoutedType::PublishingPointRequest, 460},
    {"PublishingPoint", RoutedType::PublishingPoint, 461},
    {"StreamQuery", RoutedType::StreamQuery, 462},
    {"StreamQueryAnswer", RoutedType::StreamQueryAnswer, 463},
    {"StreamCheck", RoutedType::StreamCheck, 464},
    {"StreamCheckAnswer", RoutedType::StreamCheckAnswer, 465},
    {"StreamStop", RoutedType::StreamStop, 466},
    {"PremiumThalersRequest", RoutedType::PremiumThalersRequest, 467},
    {"PremiumThalers", RoutedType::PremiumThalers, 468},
    {"StreamRatingRequest", RoutedType::StreamRatingRequest, 469},
    {"StreamRating", RoutedType::StreamRating, 470},
    {"SubscriptionExtension", RoutedType::SubscriptionExtension, 471},
    {"SubscriptionExtensionResult", RoutedType::SubscriptionExtensionResult, 472},
    {"Voucher", RoutedType::Voucher, 473},
    {"VoucherResult", RoutedType::VoucherResult, 474},
    {"EloQuery", RoutedType::EloQuery, 500},
    {"RatingData", RoutedType::RatingData, 501},
    {"TopRatingsRequest", RoutedType::TopRatingsRequest, 502},
    {"TopRatings", RoutedType::TopRatings, 503},
    {"UserNames", RoutedType::UserNames, 504},
    {"TopListRequest505", RoutedType::TopListRequest505, 505},
    {"TextList506", RoutedType::TextList506, 506},
    {"TopListRequest507", RoutedType::TopListRequest507, 507},
    {"TextList508", RoutedType::TextList508, 508},
    {"TopListRequest509", RoutedType::TopListRequest509, 509},
    {"TextList510", RoutedType::TextList510, 510},
    {"GeoDataRequest", RoutedType::GeoDataRequest, 601},
    {"GeoList", RoutedType::GeoList, 602},
    {"GeoPlace", RoutedType::GeoPlace, 603},
    {"AreaRequest", RoutedType::AreaRequest, 675},
    {"AreaAnswer", RoutedType::AreaAnswer, 676},
    {"OwnAreaRequest", RoutedType::OwnAreaRequest, 677},
    {"OwnAreaAnswer", RoutedType::OwnAreaAnswer, 678},
    {"OwnWeatherRequest", RoutedType::OwnWeatherRequest, 679},
    {"OwnWeatherAnswer", RoutedType::OwnWeatherAnswer, 680},
    {"MapPictureRequest", RoutedType::MapPictureRequest, 685},
    {"MapPictureAnswer", RoutedType::MapPictureAnswer, 686},
    {"GeoIgnoredAnswer", RoutedType::GeoIgnoredAnswer, 688},
    {"NameNotice", RoutedType::NameNotice, 700},
    {"OwnPicture", RoutedType::OwnPicture, 701},
    {"PhotoRequest", RoutedType::PhotoRequest, 702},
    {"PhotoAnswer", RoutedType::PhotoAnswer, 703},
    {"RoomMoves", RoutedType::RoomMoves, 751},
    {"TacticsStart", RoutedType::TacticsStart, 800},
    {"TacticsStop", RoutedType::TacticsStop, 801},
    {"TacticsNext", RoutedType::TacticsNext, 802},
    {"TacticsAction", RoutedType::TacticsAction, 803},
    {"TacticsGame", RoutedType::TacticsGame, 804},
    {"TacticsResult", RoutedType::TacticsResult, 805},
    {"TacticsOffered", RoutedType::TacticsOffered, 806},
};

// Goes through one table and checks two things for each row: that the kind still has its number,
// and that the number has not come up before in the same table. The array is taken by reference so
// that its length N is deduced; rows can be added to a table without a count to keep in step. The
// rows need be neither sorted nor without gaps: 19 and 28, for example, have no MessageType row.
template <typename Kind, std::size_t N> void ExpectWireNumbers(const KindRow<Kind> (&rows)[N]) {
    // Made anew for each call, so numbers have to be unique within one table and not across both.
    // They do overlap: 10 is RoundTripRequest as a type word and StartGame as a sub-type, and 400
    // is NewAccountRequest in one and GameStatus in the other.
    std::set<std::uint16_t> seen;
    for (const auto& row : rows) {
        // All rows fail at the same source lines, so without this trace a failure would show two
        // numbers but not the kind they belong to. It lasts until the end of the loop body, so a
        // row's name does not carry over to the next row.
        SCOPED_TRACE(row.name);
        // An EXPECT and not an ASSERT, so the loop goes on after a mismatch and one run names all
        // the kinds that moved. If two kinds swapped their numbers, both rows would fail here,
        // while the set below would notice nothing, since it holds the literals of the table.
        EXPECT_EQ(Wire(row.kind), row.wire);
        // No two names of one word share a number.
        EXPECT_TRUE(seen.insert(row.wire).second);
    }
}

// Gives the packed form of a message as a vector, which gtest can compare and print byte by byte.
// Comparing this form covers whatever Pack writes, so the test below need not list the fields, and
// a difference in a field that Pack leaves out would not show.
std::vector<std::uint8_t> PackedMessage(const SocketsMessage& message) {
    DataBuffer packed;
    // The second argument is the same for both sides of a comparison, so that unequal bytes can
    // come from the messages alone.
    message.Pack(packed, 0x5EED5EEDu);
    // The bytes are copied out because packed ends with this function. The braces hold two
    // pointers, which cannot become byte values, so they choose the vector's range constructor,
    // from the first byte up to the end, and not a list of two elements.
    return {packed.GetData(), packed.GetData() + packed.GetDataLength()};
}

} // namespace

// Covers the word that says what a message is, from RoundTripRequest at 10 to PeerPingAnswer at
// 2002.
TEST(MessageKinds, TheTypeWordsKeepTheirWireNumbers) {
    ExpectWireNumbers(kMessageTypeRows);
}

// Covers the second word, the one that tells messages of type UserData apart. It is a numbering of
// its own, so the same name may stand for different numbers: NameNotice is 700 here and 21 among
// the type words.
TEST(MessageKinds, TheRoutedSubTypesKeepTheirWireNumbers) {
    ExpectWireNumbers(kRoutedTypeRows);
}

// Builds the same message twice, once from the enumerator and once from plain numbers, and expects
// the same bytes. The table tests check the value of an enumerator; this one checks that the
// constructors taking a kind put that value into the right word. It does so for both forms: a
// plain type, and a routed sub-type inside a UserData message.
TEST(MessageKinds, AMessageMadeByItsKindPacksAsOneMadeByItsNumbers) {
    SocketsMessage named(MessageType::RoomInfoRequest, 4711, 1);
    // 118 is the table's number for RoomInfoRequest; the other two arguments are the same as
    // above, so the way the type is given is the one intended difference.
    SocketsMessage numbered(118, 4711, 1);
    // The serial is made equal before packing, so that the comparison does not depend on what each
    // constructor put there.
    numbered.serial = named.serial;
    // Equal vectors mean equal length as well as equal content, so a field packed for one message
    // and not for the other would fail too.
    EXPECT_EQ(PackedMessage(named), PackedMessage(numbered));
    // The way back: the type word 118 has to read as the enumerator again.
    EXPECT_EQ(named.Type(), MessageType::RoomInfoRequest);

    // No type is given here, just the sub-type; the constructor has to supply UserData by itself.
    // FollowPlayer is 26, and 26 as a type word would be Redirect, so a constructor that put the
    // number into the wrong word would make a different message.
    SocketsMessage routed(RoutedType::FollowPlayer, 4711, 1);
    SocketsMessage container(1000, 4711, 1);
    // The numeric constructor call carries the type, 1000 for UserData, and no sub-type, so 26 for
    // FollowPlayer is set by hand. This has to come before packing, or the two messages would
    // differ in the sub-type.
    container.subType = 26;
    container.serial = routed.serial;
    EXPECT_EQ(PackedMessage(routed), PackedMessage(container));
    // Both words are read back separately: Type has to give the container and Routed the kind
    // inside it. Code that looks at Type alone therefore sees UserData for a routed message,
    // whichever sub-type it carries.
    EXPECT_EQ(routed.Type(), MessageType::UserData);
    EXPECT_EQ(routed.Routed(), RoutedType::FollowPlayer);
}
