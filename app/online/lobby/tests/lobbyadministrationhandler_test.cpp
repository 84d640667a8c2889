// The lobby's administration handler over a host of the test's own: which messages it takes,
// the notices' lines, the boxes and alerts, the stored server text, the own rating data and the
// rating results, and the top rating and ranking lists that show only when asked for, through
// the installed runners, whose dialogs ask the host about the player the user picks.
#include "app/online/lobby/lobbyadministrationhandler.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/tests/handlertakencase.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/records/toplistentry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The id the host reports as the user's own unless a test changes it. It differs from 99, 321 and
// 322, the ids of other members below, and is not 0, which is never taken as the own. The ratings
// cases also spell it out as text ("4711 Orlanda"), so both change together.
constexpr std::int32_t kAdminOwnId = 4711;

struct AdminLine {
    std::string text;
    std::int16_t colour;
};

struct AdminBox {
    std::string text;
    bool error;
};

// For a ranking list the title and heading are the texts passed to the runner and an entry reads
// "name=value". A top rating list has its kind's number as the title, an empty heading and bare
// names.
struct AdminShownList {
    std::string title;
    std::string heading;
    std::vector<std::string> entries;
};

// Each call is kept as a plain value or a count, so a test can compare whole vectors and a doubled
// call fails as surely as a missing one. The vectors are separate: the order between, say, a line
// and a box is not recorded.
class AdministrationHost : public LobbyAdministrationHost {
public:
    void NoteAdministrationHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    // The three values are joined with blanks. "TopRatingsDialog 7 503 2" is the dialog
    // "TopRatingsDialog 7", the message's sub type 503 and two entries.
    void NoteListShown(const std::string& dialog, const SocketsMessage& message,
                       std::int32_t entries) override {
        shownDialogs.push_back(dialog + " " + std::to_string(message.subType) + " " +
                               std::to_string(entries));
    }
    void ReportDamagedAdministration(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetAdministrationOwnId() const override { return ownId; }
    void AddAdministrationLine(const SString& text, std::int16_t colour) override {
        lines.push_back({text.GetStr(), colour});
    }
    void ShowAdministrationBox(const SString& text, bool error) override {
        boxes.push_back({text.GetStr(), error});
    }
    void ShowServerStatistics(SocketsMessage&) override { ++statistics; }
    void TellRatingDataArrived() override { ++ratingDataEvents; }
    // Just aux2 is kept, the id of the member the rating data belong to, which is enough to tell
    // whose results were shown.
    void ShowRatingResults(const SocketsMessage& message) override {
        resultsShown.push_back(message.aux2);
    }
    void QueryListedPlayer(const SString& name) override { queried.push_back(name.GetStr()); }
    void QueryPlayerRatings(std::int32_t userId, const SString& name) override {
        ratingsQueried.push_back(std::to_string(userId) + " " + name.GetStr());
    }

    std::int32_t ownId = kAdminOwnId;
    std::vector<std::string> handled;
    std::vector<std::string> shownDialogs;
    std::vector<AdminLine> lines;
    std::vector<AdminBox> boxes;
    std::vector<std::int32_t> resultsShown;
    std::vector<std::string> queried;
    std::vector<std::string> ratingsQueried;
    int damaged = 0;
    int statistics = 0;
    int ratingDataEvents = 0;
};

// The stream is left empty, so a test writes the body itself, in the order the handler reads it.
// For a ServerAlert there is no body to write: its number travels in aux2.
SocketsMessage AdminPlain(MessageType type, std::int32_t aux2 = 0) {
    SocketsMessage message(type, 1, 0);
    message.aux2 = aux2;
    return message;
}

// The same for the routed kinds, where aux2 of a RatingData message is the id of the member the
// data are about.
SocketsMessage AdminRouted(RoutedType kind, std::int32_t aux2 = 0) {
    SocketsMessage message(kind, 1, 0);
    message.aux2 = aux2;
    return message;
}

// A top rating list of the kind with the entries' names (score, extra value and date 0).
SocketsMessage AdminTopRatings(std::int32_t kind, const std::vector<const char*>& names) {
    // The body is the kind, the number of entries, then one block per name. The count is taken
    // from the names here, so a list from this helper is whole; the damaged one is written by hand
    // in its test.
    SocketsMessage message = AdminRouted(RoutedType::TopRatings);
    message.GetStream().WriteInt(kind);
    message.GetStream().WriteInt(static_cast<std::int32_t>(names.size()));
    for (const char* name : names) {
        DataBuffer entry;
        entry.WriteString(SString(name));
        for (int field = 0; field < 3; ++field)
            entry.WriteInt(0);
        // Each entry goes in as a block of its own, not as loose fields, just as in the ranking
        // lists below.
        message.GetStream().WriteBuffer(entry);
    }
    return message;
}

// A ranking list with the entries, each a block of its name and value; the count may claim
// more than there are.
SocketsMessage AdminTextList(RoutedType kind,
                             const std::vector<std::pair<const char*, std::int32_t>>& entries,
                             std::int32_t count) {
    SocketsMessage message = AdminRouted(kind);
    // Unlike a top rating list, the body starts with the count at once: which ranking it is
    // follows from the routed type alone.
    message.GetStream().WriteInt(count);
    for (const auto& [name, value] : entries) {
        DataBuffer entry;
        entry.WriteString(SString(name));
        entry.WriteInt(value);
        message.GetStream().WriteBuffer(entry);
    }
    return message;
}

// The common path of the tests: a message goes into the handler, which calls the host or, for a
// list the user asked for, the installed runner. What comes out is then read from the host's
// records, from shownLists, or from the handler's own getters.
class AdministrationHandlerTest : public testing::Test {
protected:
    // The runners note each list they show and keep the query its dialog would call.
    AdministrationHandlerTest() {
        // The runners belong to the handler class and not to one handler, so they are set without
        // an object. They hold this fixture's address, which is why the destructor has to take
        // them out again.
        LobbyAdministrationHandler::SetTopRatingsRunner(
            [this](const LobbyAdministrationHandler::PlayerQuery& query, const TopList& list) {
                std::vector<std::string> names;
                for (const TopListEntry& entry : list.entries)
                    names.push_back(entry.name.GetStr());
                shownLists.push_back({std::to_string(list.listKind), "", names});
                // The query is copied out of the call so that a test can use it after Handle has
                // returned, as a dialog would when the user picks a player.
                listQuery = query;
            });
        LobbyAdministrationHandler::SetTextListRunner(
            [this](const LobbyAdministrationHandler::PlayerQuery& query, const SString& title,
                   const SString& heading, const std::vector<NamedValueEntry>& entries) {
                std::vector<std::string> names;
                for (const NamedValueEntry& entry : entries)
                    names.push_back(std::string(entry.name.GetStr()) + "=" +
                                    std::to_string(entry.value));
                shownLists.push_back({title.GetStr(), heading.GetStr(), names});
                listQuery = query;
            });
    }
    ~AdministrationHandlerTest() override {
        // Empty runners replace those of this fixture. Left in place, they would write into a
        // destroyed object when a later test shows a list.
        LobbyAdministrationHandler::SetTopRatingsRunner({});
        LobbyAdministrationHandler::SetTextListRunner({});
    }

    // The English texts of the program's catalogs.
    ProgramMessageManager messages{0};
    // Declared before the handler, which is built on it: the host is there first and goes last.
    AdministrationHost host;
    LobbyAdministrationHandler handler{host};
    std::vector<AdminShownList> shownLists;
    LobbyAdministrationHandler::PlayerQuery listQuery;
};

using lobbytest::HandlerTakenCase;

class AdministrationHandlerTakes : public AdministrationHandlerTest,
                                   public testing::WithParamInterface<HandlerTakenCase> {};

// The messages have empty bodies, so a message is taken by its type alone: even a notice without
// its number returns true and is noted under its handler's name.
TEST_P(AdministrationHandlerTakes, OnlyTheAdministrationsKindsUnderTheirHandlersNames) {
    ExpectTakenAsTheCaseSays(handler, GetParam(), host.handled);
}

// The three ranking kinds share one handler name. The last four cases belong elsewhere and must be
// left, among them TopRatingsRequest, the close neighbour of TopRatings. The case names become
// test names, so they must be unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdministrationHandlerTakes,
    testing::Values(
        HandlerTakenCase{"ServerNotice", AdminPlain(MessageType::ServerNotice),
                         "HandleServerNotice"},
        HandlerTakenCase{"NumberedNotice", AdminPlain(MessageType::NumberedNotice),
                         "HandleNumberedNotice"},
        HandlerTakenCase{"ServerStatistics", AdminPlain(MessageType::ServerStatistics),
                         "HandleServerStatistics"},
        HandlerTakenCase{"ClearStoredServerText", AdminPlain(MessageType::ClearStoredServerText),
                         "ClearStoredServerText"},
        HandlerTakenCase{"ServerBox", AdminPlain(MessageType::ServerBox), "HandleServerBox"},
        HandlerTakenCase{"ServerAlert", AdminPlain(MessageType::ServerAlert), "HandleServerAlert"},
        HandlerTakenCase{"RatingData", AdminRouted(RoutedType::RatingData), "HandleRatingData"},
        HandlerTakenCase{"TopRatings", AdminRouted(RoutedType::TopRatings), "HandleTopRatings"},
        HandlerTakenCase{"TextList506", AdminRouted(RoutedType::TextList506), "HandleTextList"},
        HandlerTakenCase{"TextList508", AdminRouted(RoutedType::TextList508), "HandleTextList"},
        HandlerTakenCase{"TextList510", AdminRouted(RoutedType::TextList510), "HandleTextList"},
        HandlerTakenCase{"Chat", AdminPlain(MessageType::Chat), nullptr},
        HandlerTakenCase{"Mail", AdminPlain(MessageType::Mail), nullptr},
        HandlerTakenCase{"TopRatingsRequest", AdminRouted(RoutedType::TopRatingsRequest), nullptr},
        HandlerTakenCase{"PaidViewOffer", AdminRouted(RoutedType::PaidViewOffer), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdminNoticeCase {
    const char* name;
    MessageType type;
    // The number written into the message's body, which picks the text; 0 to 6 are valid for both
    // types.
    std::int32_t notice;
    // The catalog text of the line, or 0 when none shows.
    std::int32_t text;
    // Not compared when no text shows, so those cases just give 0.
    std::int16_t colour;
};

class AdministrationHandlerNotices : public AdministrationHandlerTest,
                                     public testing::WithParamInterface<AdminNoticeCase> {};

TEST_P(AdministrationHandlerNotices, ANoticeOfTheSevenShowsItsTextAnyOtherNothing) {
    SocketsMessage message = AdminPlain(GetParam().type);
    message.GetStream().WriteInt(GetParam().notice);
    handler.Handle(message);
    // Nothing may be shown here, and the return keeps the checks below from reading a line that
    // does not exist.
    if (GetParam().text == 0) {
        EXPECT_TRUE(host.lines.empty());
        return;
    }
    // An ASSERT and not an EXPECT, because the next checks read the first line.
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, GetUiMessageText(GetParam().text).GetStr());
    EXPECT_EQ(host.lines[0].colour, GetParam().colour);
}

// The text is a base plus the number: 2491 + 6 = 2497 for a ServerNotice, 2484 + 6 = 2490 for a
// NumberedNotice. The two ranges touch, so without the bounds a NumberedNotice 7 would show 2491,
// the first text of the other type, and a ServerNotice -1 would show 2490. The cases sit on those
// edges.
INSTANTIATE_TEST_SUITE_P(
    Notices, AdministrationHandlerNotices,
    testing::Values(AdminNoticeCase{"Server0", MessageType::ServerNotice, 0, 2491,
                                    LobbyAdministrationHandler::kColourSystem},
                    AdminNoticeCase{"Server6", MessageType::ServerNotice, 6, 2497,
                                    LobbyAdministrationHandler::kColourSystem},
                    AdminNoticeCase{"Server7", MessageType::ServerNotice, 7, 0, 0},
                    AdminNoticeCase{"ServerBelowZero", MessageType::ServerNotice, -1, 0, 0},
                    AdminNoticeCase{"Numbered0", MessageType::NumberedNotice, 0, 2484,
                                    LobbyAdministrationHandler::kColourNotice},
                    AdminNoticeCase{"Numbered6", MessageType::NumberedNotice, 6, 2490,
                                    LobbyAdministrationHandler::kColourNotice},
                    AdminNoticeCase{"Numbered7", MessageType::NumberedNotice, 7, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdministrationHandlerTest, TheServersBoxIsAnErrorWhenItsFlagSaysSo) {
    // The text is written before the flag. The value 2 is there because any flag tried other than
    // 0 makes an error box, so a comparison with 1 alone would fail.
    for (const std::int32_t flag : {0, 1, 2}) {
        SocketsMessage box = AdminPlain(MessageType::ServerBox);
        box.GetStream().WriteString(SString("Maintenance at noon"));
        box.GetStream().WriteInt(flag);
        handler.Handle(box);
    }
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(host.boxes[0].text, "Maintenance at noon");
    EXPECT_FALSE(host.boxes[0].error);
    EXPECT_TRUE(host.boxes[1].error);
    EXPECT_TRUE(host.boxes[2].error);
}

TEST_F(AdministrationHandlerTest, ABoxWhoseTextDoesNotReadShowsEmpty) {
    SocketsMessage cut = AdminPlain(MessageType::ServerBox);
    // This number stands where the text should begin, and nothing that long follows, so the text
    // cannot be read. The box still appears, empty, and is not counted as damaged, in contrast to
    // a top rating list that does not read.
    cut.GetStream().WriteInt(2000000);
    cut.GetStream().WriteInt(1);
    handler.Handle(cut);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "");
    EXPECT_EQ(host.damaged, 0);
}

TEST_F(AdministrationHandlerTest, AnAlertShowsTheBoxOrTheLineOfItsNumber) {
    // The five alerts together give two boxes, 1918 before 1919, and one line, 1043. Neither box
    // is an error. These texts come through GetMessageText, whereas the notices' come through
    // GetUiMessageText.
    for (const std::int32_t alert : {0, 1, 2, 3, 4}) {
        SocketsMessage message = AdminPlain(MessageType::ServerAlert, alert);
        handler.Handle(message);
    }
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, GetMessageText(1918).GetStr());
    EXPECT_EQ(host.boxes[1].text, GetMessageText(1919).GetStr());
    EXPECT_FALSE(host.boxes[0].error || host.boxes[1].error);
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, GetMessageText(1043).GetStr());
    EXPECT_EQ(host.lines[0].colour, LobbyAdministrationHandler::kColourSystem);
}

TEST_F(AdministrationHandlerTest, TheStatisticsGoToTheirDialogAndTheStoredTextIsEmptied) {
    SocketsMessage statistics = AdminPlain(MessageType::ServerStatistics);
    handler.Handle(statistics);
    EXPECT_EQ(host.statistics, 1);

    // A text is stored first, since the emptying could not be seen on a handler that holds none.
    handler.SetStoredServerText("kept for the server");
    SocketsMessage clear = AdminPlain(MessageType::ClearStoredServerText);
    handler.Handle(clear);
    EXPECT_EQ(handler.GetStoredServerText(), SString());
}

TEST_F(AdministrationHandlerTest, OnlyTheOwnRatingDataAreKeptAndEveryAnswerEnablesRequests) {
    EXPECT_TRUE(handler.AreRatingRequestsEnabled()) << "enabled from the start";
    // Requests are enabled from the start, so they are held back first; otherwise the check after
    // the answer would pass even if the answer did nothing.
    handler.HoldRatingRequests();
    SocketsMessage others = AdminRouted(RoutedType::RatingData, 99);
    handler.Handle(others);
    EXPECT_EQ(handler.GetOwnRatingData(), nullptr);
    EXPECT_EQ(host.ratingDataEvents, 0) << "no own rating data yet";
    EXPECT_TRUE(handler.AreRatingRequestsEnabled()) << "another member's data enable them";

    SocketsMessage own = AdminRouted(RoutedType::RatingData, kAdminOwnId);
    handler.Handle(own);
    ASSERT_NE(handler.GetOwnRatingData(), nullptr);
    EXPECT_EQ(handler.GetOwnRatingData()->aux2, kAdminOwnId);
    // The message is a local of the caller, so the handler must keep its own copy: a kept pointer
    // would dangle once the caller's message is gone.
    EXPECT_NE(handler.GetOwnRatingData(), &own) << "a copy is kept";
    EXPECT_EQ(host.ratingDataEvents, 1);

    handler.HoldRatingRequests();
    // Another member's data raise the event count from 1 to 2, because the event is told whenever
    // rating data arrive while own data are kept, whoever the new data are about. The first time
    // the same message came, no own data were kept and nothing was told.
    handler.Handle(others);
    ASSERT_NE(handler.GetOwnRatingData(), nullptr);
    EXPECT_EQ(handler.GetOwnRatingData()->aux2, kAdminOwnId) << "another's data leave the own";
    EXPECT_EQ(host.ratingDataEvents, 2) << "the own data are still there";
    EXPECT_TRUE(handler.AreRatingRequestsEnabled());
}

TEST_F(AdministrationHandlerTest, RatingDataForIdZeroAreNeverTheOwnBeforeTheLogOn) {
    // With the own id still 0, data for id 0 would match on a plain comparison of the ids. Zero
    // has to be ruled out separately, or such an answer would be kept as the user's own.
    host.ownId = 0;
    SocketsMessage answer = AdminRouted(RoutedType::RatingData, 0);
    handler.Handle(answer);
    EXPECT_EQ(handler.GetOwnRatingData(), nullptr);
    EXPECT_EQ(host.ratingDataEvents, 0);
}

TEST_F(AdministrationHandlerTest, TheRatingResultsShowWhenTheUserAskedForTheMember) {
    // The same member's data come twice, and the request between them is the only difference, so
    // the first must not be remembered and shown later.
    SocketsMessage unasked = AdminRouted(RoutedType::RatingData, 321);
    handler.Handle(unasked);
    EXPECT_TRUE(host.resultsShown.empty());

    handler.ExpectRatingResults(321);
    SocketsMessage asked = AdminRouted(RoutedType::RatingData, 321);
    handler.Handle(asked);
    EXPECT_EQ(host.resultsShown, std::vector<std::int32_t>{321});
}

// The rating data of a member show his results when the user asked for him, or for whichever
// member (0), once; another member's data, or none asked, show nothing and leave the request.
struct ResultsCase {
    const char* name;
    // A negative number means that no request is made at all; 0 asks for whichever member comes
    // first.
    std::int32_t asked;
    std::vector<std::int32_t> arriving;
    std::vector<std::int32_t> shown;
};

class AdministrationHandlerResults : public AdministrationHandlerTest,
                                     public testing::WithParamInterface<ResultsCase> {};

// Checked over a run of arriving data, since the rule is about what a request becomes: data that
// match use it up, data that do not match leave it waiting.
TEST_P(AdministrationHandlerResults, ShowForTheMemberAskedForOnce) {
    if (GetParam().asked >= 0)
        handler.ExpectRatingResults(GetParam().asked);
    for (const std::int32_t member : GetParam().arriving) {
        SocketsMessage data = AdminRouted(RoutedType::RatingData, member);
        handler.Handle(data);
    }
    EXPECT_EQ(host.resultsShown, GetParam().shown);
}

// With 321 asked, 322 shows nothing and 321 after it does. With 0 asked, 322 uses up the request,
// so 321 shows nothing. The id 0 arriving in NoneAsked makes sure that having no request is not
// mistaken for a request for 0.
INSTANTIATE_TEST_SUITE_P(Cases, AdministrationHandlerResults,
                         testing::Values(ResultsCase{"NoneAsked", -1, {321, 0}, {}},
                                         ResultsCase{"TheMemberOnce", 321, {321, 321}, {321}},
                                         ResultsCase{"AnotherMemberFirst", 321, {322, 321}, {321}},
                                         ResultsCase{"AnyMember", 0, {322, 321}, {322}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user asks for a player's rating results: the own show from the own rating data kept unless
// held back, and leave no request behind; another player's, and the own before any data came,
// are asked for, and his data show them when they come. Every request enables the requests
// again; a player below id 0 changes nothing.
struct RatingsCase {
    const char* name;
    bool ownDataKept;
    bool held;
    std::int32_t userId;
    // What the host was asked, as "id name"; empty when no query goes out.
    std::vector<std::string> queried;
    std::vector<std::int32_t> shownAtOnce;
    // All results shown by the end, those shown at once included, since the host's record is not
    // cleared in between. Own results shown at once therefore stay a single entry here: the data
    // that follow must not show them again.
    std::vector<std::int32_t> shownOnceDataCame;
    // Read right after the request and before the data arrive, because arriving rating data enable
    // the requests in any case and would hide the difference.
    bool enabledAfter;
};

class AdministrationHandlerRatings : public AdministrationHandlerTest,
                                     public testing::WithParamInterface<RatingsCase> {};

TEST_P(AdministrationHandlerRatings, AreShownFromTheOwnDataOrAskedFor) {
    const RatingsCase& c = GetParam();
    // The own data have to come before the hold: any rating data enable the requests, so a hold
    // made earlier would be undone here.
    if (c.ownDataKept) {
        SocketsMessage own = AdminRouted(RoutedType::RatingData, kAdminOwnId);
        handler.Handle(own);
    }
    if (c.held)
        handler.HoldRatingRequests();
    handler.ShowPlayerRatings(c.userId, "Orlanda");
    EXPECT_EQ(host.ratingsQueried, c.queried);
    EXPECT_EQ(host.resultsShown, c.shownAtOnce);
    EXPECT_EQ(handler.AreRatingRequestsEnabled(), c.enabledAfter);
    // A sheet is noted only when results show at once. In the place where the lists note their
    // number of entries, the sheet notes the member's id, giving "RatingResultsSheet 501 4711".
    const std::vector<std::string> sheetNoted =
        c.shownAtOnce.empty()
            ? std::vector<std::string>{}
            : std::vector<std::string>{"RatingResultsSheet 501 " + std::to_string(kAdminOwnId)};
    EXPECT_EQ(host.shownDialogs, sheetNoted);

    // Data for the very player asked about show whether a request was left open. In the cases
    // where none should be, the record stays as it was.
    SocketsMessage data = AdminRouted(RoutedType::RatingData, c.userId);
    handler.Handle(data);
    EXPECT_EQ(host.resultsShown, c.shownOnceDataCame);
}

// Holding back stops only the own results: 321 is still asked for while held. The own held request
// shows nothing but lifts the hold, so the next one would get through. Id -1 is turned away before
// any of this, so the hold stays and enabledAfter is false. Id 0 counts as an ordinary player.
INSTANTIATE_TEST_SUITE_P(
    Requests, AdministrationHandlerRatings,
    testing::Values(
        RatingsCase{
            "AnotherPlayersAreAskedFor", true, false, 321, {"321 Orlanda"}, {}, {321}, true},
        RatingsCase{"ThoseOfIdZeroAreAskedFor", true, false, 0, {"0 Orlanda"}, {}, {0}, true},
        RatingsCase{"TheOwnBeforeAnyDataAreAskedFor",
                    false,
                    false,
                    kAdminOwnId,
                    {"4711 Orlanda"},
                    {},
                    {kAdminOwnId},
                    true},
        RatingsCase{"TheOwnShowFromTheDataKept",
                    true,
                    false,
                    kAdminOwnId,
                    {},
                    {kAdminOwnId},
                    {kAdminOwnId},
                    true},
        RatingsCase{"TheOwnHeldBackShowNothingAndAreEnabledAgain",
                    true,
                    true,
                    kAdminOwnId,
                    {},
                    {},
                    {},
                    true},
        RatingsCase{
            "AnotherPlayersHeldBackAreAskedFor", true, true, 321, {"321 Orlanda"}, {}, {321}, true},
        RatingsCase{"NoPlayerBelowIdZero", true, true, -1, {}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdministrationHandlerTest, ATopRatingListShowsOncePerRequest) {
    SocketsMessage unasked = AdminTopRatings(7, {"Orlanda"});
    handler.Handle(unasked);
    EXPECT_TRUE(shownLists.empty()) << "nobody asked";

    // One request allows one list: the next one shows with both its names, and the third message
    // finds the request used up.
    handler.ExpectTopRatings();
    SocketsMessage asked = AdminTopRatings(7, {"Orlanda", "Grimbald"});
    handler.Handle(asked);
    SocketsMessage again = AdminTopRatings(7, {"Kiri"});
    handler.Handle(again);
    ASSERT_EQ(shownLists.size(), 1u);
    EXPECT_EQ(shownLists[0].title, "7");
    EXPECT_EQ(shownLists[0].entries, (std::vector<std::string>{"Orlanda", "Grimbald"}));
    // One note for three messages, so lists that are not shown are not noted either.
    EXPECT_EQ(host.shownDialogs, std::vector<std::string>{"TopRatingsDialog 7 503 2"});
    EXPECT_EQ(host.damaged, 0);
}

TEST_F(AdministrationHandlerTest, ADamagedTopRatingListIsReportedAndLeavesTheRequestOpen) {
    handler.ExpectTopRatings();
    // The kind reads, but the count claims 2000000 entries and none follow. The list is reported
    // once and nothing of it is shown, and because the request is not used up, the whole list
    // after it shows without asking again.
    SocketsMessage cut = AdminRouted(RoutedType::TopRatings);
    cut.GetStream().WriteInt(7);
    cut.GetStream().WriteInt(2000000);
    handler.Handle(cut);
    EXPECT_EQ(host.damaged, 1);
    EXPECT_TRUE(shownLists.empty());
    SocketsMessage whole = AdminTopRatings(7, {"Kiri"});
    handler.Handle(whole);
    EXPECT_EQ(shownLists.size(), 1u) << "the request stayed open";
}

// A ranking kind with the catalog numbers of its dialog's title and heading, which the handler has
// to choose by the kind since the message carries neither.
struct AdminRankingCase {
    const char* name;
    RoutedType kind;
    std::int32_t title;
    std::int32_t heading;
};

class AdministrationHandlerRankings : public AdministrationHandlerTest,
                                      public testing::WithParamInterface<AdminRankingCase> {};

TEST_P(AdministrationHandlerRankings, ARankingListShowsOncePerRequestUnderItsKindsTexts) {
    SocketsMessage unasked = AdminTextList(GetParam().kind, {{"Orlanda", 900}}, 1);
    handler.Handle(unasked);
    EXPECT_TRUE(shownLists.empty()) << "nobody asked";

    handler.ExpectTextList();
    SocketsMessage asked = AdminTextList(GetParam().kind, {{"Orlanda", 900}, {"Grimbald", 800}}, 2);
    handler.Handle(asked);
    SocketsMessage again = AdminTextList(GetParam().kind, {{"Kiri", 700}}, 1);
    handler.Handle(again);
    ASSERT_EQ(shownLists.size(), 1u);
    // The title is needed twice, as the runner's argument and within the dialog name that is
    // noted.
    const std::string title = GetMessageText(GetParam().title).GetStr();
    EXPECT_EQ(shownLists[0].title, title);
    EXPECT_EQ(shownLists[0].heading, GetMessageText(GetParam().heading).GetStr());
    EXPECT_EQ(shownLists[0].entries, (std::vector<std::string>{"Orlanda=900", "Grimbald=800"}));
    EXPECT_EQ(host.shownDialogs,
              std::vector<std::string>{"TextListDialog " + title + " " +
                                       std::to_string(static_cast<int>(GetParam().kind)) + " 2"});
}

// The titles run from 3350 in the order of the kinds and each heading is its title plus 3, so a
// mix-up of kinds, or of title and heading, shows in the compared texts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdministrationHandlerRankings,
    testing::Values(AdminRankingCase{"Applause", RoutedType::TextList506, 3350, 3353},
                    AdminRankingCase{"Manners", RoutedType::TextList508, 3351, 3354},
                    AdminRankingCase{"Games", RoutedType::TextList510, 3352, 3355}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdministrationHandlerTest, ARankingListShowsTheEntriesItsCountNamesUpToACut) {
    // The count says five, but after one block comes a number that starts no readable block, so
    // the list ends there and the one entry read is still shown. The longer list has two blocks
    // and a count of one, so its second entry is left out.
    SocketsMessage cut = AdminTextList(RoutedType::TextList506, {{"Orlanda", 900}}, 5);
    cut.GetStream().WriteInt(2000000);
    SocketsMessage longer = AdminTextList(RoutedType::TextList506, {{"Kiri", 700}, {"Bo", 1}}, 1);
    for (SocketsMessage* list : {&cut, &longer}) {
        // Asked anew for each list, as the first one shown uses up its request.
        handler.ExpectTextList();
        handler.Handle(*list);
    }
    ASSERT_EQ(shownLists.size(), 2u);
    EXPECT_EQ(shownLists[0].entries, std::vector<std::string>{"Orlanda=900"});
    EXPECT_EQ(shownLists[1].entries, std::vector<std::string>{"Kiri=700"});
}

// The player the user picks in a shown list's dialog is asked about through the host, from a
// top rating list and from a ranking list alike; without a runner a list shows nothing.
TEST_F(AdministrationHandlerTest, APlayerPickedInAShownListIsAskedAboutThroughTheHost) {
    handler.ExpectTopRatings();
    SocketsMessage top = AdminTopRatings(7, {"Orlanda"});
    handler.Handle(top);
    // An empty query must not be called, so the test stops here if the runner was not reached or
    // was given none.
    ASSERT_TRUE(listQuery);
    listQuery("Orlanda");
    // Emptied so that the check after the ranking list proves that its own runner passed a query,
    // and not that the first one was still there.
    listQuery = nullptr;
    handler.ExpectTextList();
    SocketsMessage ranking = AdminTextList(RoutedType::TextList508, {{"Kiri", 700}}, 1);
    handler.Handle(ranking);
    ASSERT_TRUE(listQuery);
    listQuery("Kiri");
    EXPECT_EQ(host.queried, (std::vector<std::string>{"Orlanda", "Kiri"}));

    // Taking the runners out also stops shownLists from being filled, so the point of what follows
    // is that Handle still returns true: a list that cannot be shown is taken all the same and
    // goes to no other handler.
    LobbyAdministrationHandler::SetTopRatingsRunner({});
    LobbyAdministrationHandler::SetTextListRunner({});
    handler.ExpectTopRatings();
    SocketsMessage unshown = AdminTopRatings(7, {"Grimbald"});
    EXPECT_TRUE(handler.Handle(unshown));
    handler.ExpectTextList();
    SocketsMessage unshownRanking = AdminTextList(RoutedType::TextList506, {{"Bo", 1}}, 1);
    EXPECT_TRUE(handler.Handle(unshownRanking));
    // Still the two lists from before the runners were removed.
    EXPECT_EQ(shownLists.size(), 2u);
}

} // namespace
