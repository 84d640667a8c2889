// The manager's copy steps one by one: the question before listed games are copied, an import
// with the messages of its results, a copy run with its stamp, error and refresh event for
// each result, and a target copying the listed games in sorted or in their own order.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/importstamps.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace copyrunstest {

// The cases of the tables below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

// A native database whose range copies answer a scripted result without copying (a negative
// script copies for real).
class ScriptedTarget : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;
    // A scripted result is returned before the base class is reached, so *last and the parameters
    // stay as the caller passed them and the target stays empty. What a test then sees comes from
    // the manager's handling of the result alone.
    int ImportRange(Database* source, int first, int* last, ImportParameters* params) override {
        if (script < 0)
            return RzgDatabase::ImportRange(source, first, last, params);
        return script;
    }
    // Zero is also a script: it would report success without copying a game. Only a negative value
    // reaches the real copy.
    int script = -1;
};

// The kinds and counts of the "games added" events seen.
class AddedEvents : public AppEventBusDevice {
public:
    // Events of other types are passed over. A change event of kind 65 for 5 games is kept as
    // "65:5"; one without a database gets a suffix, so that it can't equal an expected entry.
    void OnAppEvent(AppEvent& event) override {
        if (auto* changed = dynamic_cast<DBChangeEvent*>(&event))
            seen.push_back(std::to_string(event.kind) + ":" + std::to_string(event.value) +
                           (changed->database != nullptr ? "" : " no database"));
    }
    std::vector<std::string> seen;
};

class CopyRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording service goes in first, so that boxes shown by anything made later are
        // caught, and the service it replaces is kept for TearDown.
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        {
            // The inner block ends this database's life before the same file is opened again below
            // as the source.
            RzgDatabase made(dir.SPath("source.rzh"), true, false);
            for (unsigned i = 1; i <= 5; ++i) {
                // The number passed here shows up in the player's name: game 2 is found again as
                // "White2" in the list cases.
                RZGame game = rzgtest::MakeGame(i, 10);
                ASSERT_EQ(made.AppendGame(&game), 0);
            }
        }
        source = std::make_unique<RzgDatabase>(dir.SPath("source.rzh"), false, false);
        target = std::make_unique<ScriptedTarget>(dir.SPath("target.rzh"), true, false);
    }
    // The databases go before the feedback manager. The old service is put back because ui dies
    // with the fixture and must not stay installed.
    void TearDown() override {
        target.reset();
        source.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }
    // The white players of the target's games, in order.
    std::vector<std::string> TargetWhites() {
        std::vector<std::string> whites;
        GameHeader header;
        for (int n = 1; n <= target->GetGameCount(); ++n) {
            // A failed load is reported and the loop goes on, since the fatal ASSERT macros can't
            // be used in a function that returns a value.
            EXPECT_EQ(target->LoadHeader(n, &header), 0);
            whites.push_back(header.whitePlayer.GetLastName().GetStr());
        }
        return whites;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    // Declared first, the bus is built before the other members and destroyed after them.
    AppEventBus bus;
    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    DBManager manager;
    std::unique_ptr<RzgDatabase> source;
    std::unique_ptr<ScriptedTarget> target;
};

TEST_F(CopyRunsTest, AskCopyGamesNamesCountAndBothDatabases) {
    // The answers are used up in order: the first question gets Yes, the second No.
    ui.ScriptAnswers({plat::IDYES, plat::IDNO});
    EXPECT_TRUE(AskCopyGames(SString("Mega"), SString("Mine"), 17));
    EXPECT_FALSE(AskCopyGames(SString("Mega"), SString("Mine"), 17));
    ASSERT_EQ(ui.boxes.size(), 2u);
    const std::string& text = ui.boxes[0].text;
    const std::string parts[] = {GetPlainMessageText(58).GetStr(),
                                 " 17 ",
                                 GetPlainMessageText(3620).GetStr(),
                                 std::string("\n") + GetMessageText(1118).GetStr() + "\n",
                                 "Mega\n ",
                                 GetMessageText(1069).GetStr(),
                                 "\nMine"};
    // Each part is searched from the end of the one before, so the parts must come in this order
    // without overlapping. Text between them is allowed.
    std::size_t at = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, at);
        // This must stop the test: adding a length to npos would wrap around and spoil the next
        // search.
        ASSERT_NE(found, std::string::npos) << "missing in order: [" << part << "] in " << text;
        at = found + part.size();
    }
    // Nothing may follow the target's name.
    EXPECT_EQ(at, text.size());
}

// What an import shows for each result of the copy.
struct ImportCase {
    const char* name;
    int script;
    // Message numbers in the order their boxes appear; empty when the import must stay silent.
    std::vector<int> messages;
};

class ImportResults : public CopyRunsTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportResults, ShowTheirMessages) {
    target->script = GetParam().script;
    ImportParameters parameters;
    // With first game 2 and last game 5, a real copy takes 5 - 2 + 1 = 4 games, the count expected
    // below.
    int last = 5;
    const int expected = GetParam().script < 0 ? 0 : GetParam().script;
    EXPECT_EQ(manager.ImportDatabase(source.get(), target.get(), 2, &last, &parameters), expected);
    std::vector<std::string> texts;
    // The expected texts come from the catalog by number, so the case doesn't depend on their
    // wording.
    for (int message : GetParam().messages)
        texts.push_back(GetMessageText(message).GetStr());
    EXPECT_EQ(Boxes(), texts);
    EXPECT_EQ(target->GetGameCount(), GetParam().script < 0 ? 4 : 0);
    EXPECT_FALSE(feedback->IsOperationRunning()) << "the operation ends in every case";
}

// Only a lack of space brings two boxes, 989 before 245. A cancelled import shows none, though its
// result is still handed back.
INSTANTIATE_TEST_SUITE_P(
    Results, ImportResults,
    ::testing::Values(ImportCase{"Copied", -1, {}}, ImportCase{"Cancelled", EC_CANCELLED, {}},
                      ImportCase{"NoSpace", EC_NO_SPACE, {989, 245}},
                      ImportCase{"WriteFailed", EC_WRITE_FAILED, {245}},
                      ImportCase{"NotReadableIsNoCancel", EC_NOT_READABLE, {245}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// What a copy run leaves for each result and selection: the stamp, the error and the event.
struct RunCase {
    const char* name;
    int script;
    // True copies games 1 and 3 through the list constructor, and first is then not applied.
    bool listed;
    int first;
    bool stamped;
    const char* errorStart; // null: no error; "status": the result's status text
    bool event;
};

class RunCopyResults : public CopyRunsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunCopyResults, StampErrorAndEvent) {
    const RunCase& run = GetParam();
    target->script = run.script;
    // The recorder has to exist before the run, or the event would be missed.
    AddedEvents events;
    ImportParameters parameters;
    SortedLONGArr games;
    for (int n : {1, 3})
        games.Append(n);
    const GameCollectionItem entry(DirEntry(dir.SPath("source.rzh")), games);
    std::unique_ptr<GameCopyOptions> options =
        run.listed ? std::make_unique<GameCopyOptions>(source.get(), nullptr, entry, &parameters,
                                                       SString("source"), SString("target"))
                   : std::make_unique<GameCopyOptions>(source.get(), &parameters);
    options->target = target.get();
    // The constructor without a list takes no title, so it is set here; the stamp is looked up
    // under this title below.
    options->sourceTitle = SString("source");
    if (!run.listed)
        options->first = run.first;
    const int result = manager.RunCopy(*options);
    EXPECT_EQ(result, run.script < 0 ? 0 : run.script);

    // The ini file beside the target is opened after the run, so that it is read as the run left
    // it.
    Config settings(dir.SPath("target.ini"));
    EXPECT_EQ(FindImportStamp(settings, 1, SString("source")) >= 0, run.stamped);
    const std::vector<std::string> boxes = Boxes();
    if (run.errorStart == nullptr) {
        EXPECT_TRUE(boxes.empty());
    } else {
        // Fatal on purpose, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), 1u);
        // Any start text other than "status" selects message 2956; the string itself isn't parsed
        // as a number.
        const std::string start = std::string(run.errorStart) == "status"
                                      ? GetStatusText(result).GetStr()
                                      : GetPlainMessageText(2956).GetStr();
        // Searching backwards from position 0 can match only at the start, so whatever follows the
        // expected text is left open.
        EXPECT_EQ(boxes[0].rfind(start, 0), 0u) << boxes[0];
    }
    // The event carries the number of games asked for: 5 - 2 + 1 = 4 from game two on. The
    // cancelled case copies nothing here and still expects "65:5".
    const int count = run.listed ? 2 : 5 - run.first + 1;
    EXPECT_EQ(events.seen, run.event ? std::vector<std::string>{"65:" + std::to_string(count)}
                                     : std::vector<std::string>{});
}

// A stamp is expected only for a run over the whole database, even a cancelled one. A range or a
// list sends the event without a stamp, and a failure leaves neither.
INSTANTIATE_TEST_SUITE_P(
    Results, RunCopyResults,
    ::testing::Values(RunCase{"WholeDatabase", -1, false, 1, true, nullptr, true},
                      RunCase{"CancelledMidwayStillStamps", EC_CANCELLED, false, 1, true, nullptr,
                              true},
                      RunCase{"RangeFromGameTwo", -1, false, 2, false, nullptr, true},
                      RunCase{"ListedGames", -1, true, 1, false, nullptr, true},
                      RunCase{"Failure", EC_REFUSED, false, 1, false, "status", false},
                      RunCase{"NoSpace", EC_NO_SPACE, false, 1, false, "status", false},
                      RunCase{"NotWritable", EC_NOT_WRITABLE, false, 1, false, "2956", false}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// The target's script is still -1 and would copy for real, so the count of 0 shows that the
// refusal comes before any copying.
TEST_F(CopyRunsTest, RunCopyWithoutParametersIsRefused) {
    GameCopyOptions options(source.get(), nullptr);
    options.target = target.get();
    EXPECT_EQ(manager.RunCopy(options), EC_REFUSED);
    EXPECT_EQ(target->GetGameCount(), 0);
}

// The listed games a target copies, in sorted order or, when asked, in the list's own order.
struct ListCase {
    const char* name;
    std::vector<int> list;
    bool ownOrder;
    std::vector<std::string> whites;
};

class CopyListedGames : public CopyRunsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CopyListedGames, CopiesTheListedGames) {
    SortedLONGArr list;
    // The numbers are appended as the case gives them, unsorted and with repeats; the own-order
    // cases rely on the list keeping them so.
    for (int n : GetParam().list)
        list.Append(n);
    ImportParameters parameters;
    // When set, the list is followed as it stands: {5, 2, 3} gives White5, White2, White3. When
    // not set, {5, 2, 4, 2} is copied as games 2, 4 and 5, the repeat dropped.
    parameters.listSorted = GetParam().ownOrder;
    EXPECT_EQ(target->CopyListedGames(source.get(), &list, &parameters), 0);
    EXPECT_EQ(TargetWhites(), GetParam().whites);
}

// An empty list is no error: the copy answers 0 and the target stays empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, CopyListedGames,
    ::testing::Values(ListCase{"Empty", {}, false, {}},
                      ListCase{
                          "SortedAndUnique", {5, 2, 4, 2}, false, {"White2", "White4", "White5"}},
                      ListCase{"OwnOrder", {5, 2, 3}, true, {"White5", "White2", "White3"}},
                      ListCase{"OwnOrderKeepsRepeats", {4, 4}, true, {"White4", "White4"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

} // namespace copyrunstest
