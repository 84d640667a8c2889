// The rules of the database selection dialog: which extensions are databases, the filters in
// their fixed order, the starting name on a file, a folder or nothing, and the repair of the
// chosen path's extension.
#include "app/db/manager/databasefilechoice.h"

#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ChooserText(const SString& text) {
    return text.GetStr();
}

// The extension is passed without its dot and is compared whole: "rzhh" and "rtg-x" fail although
// they begin like known ones. "cip" is refused too, even though the filters below offer "*.cip".
TEST(DatabaseFileChoiceTest, DatabaseExtensionsInAnyCase) {
    for (const char* extension :
         {"rzh", "PGN", "rzf", "Rzv", "rzz", "rtg", "rtg-g", "RTG-960", "rtg-ouk", "rtg-t"})
        EXPECT_TRUE(DatabaseFileChoice::IsDatabaseExtension(SString(extension))) << extension;
    for (const char* extension : {"", "txt", "cip", "epd", "rt", "rtg-x", "rzhh"})
        EXPECT_FALSE(DatabaseFileChoice::IsDatabaseExtension(SString(extension))) << extension;
}

// The flag chooses the list: true gives the six filters for opening, false the five for saving.
// The order is part of the contract, because the checks go by position and not by description.
TEST(DatabaseFileChoiceTest, FiltersInTheirFixedOrder) {
    std::vector<std::string> open;
    for (const auto& filter : DatabaseFileChoice::DatabaseFilters(true))
        open.push_back(filter.patterns);
    // Comparing the whole vector pins the number, the order and the spelling at once. The last
    // entry joins the patterns of the others, with "*.rzv" and "*.rzz" listed only once although
    // two filters carry them.
    EXPECT_EQ(open, (std::vector<std::string>{
                        "*.rzh;*.rzv;*.rzz", "*.rzf", "*.pgn",
                        "*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t", "*.rzv;*.rzz;*.cip",
                        "*.rzh;*.rzv;*.rzz;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;"
                        "*.rtg-t"}));
    const auto save = DatabaseFileChoice::DatabaseFilters(false);
    // The size is asserted, not just expected, because the lines below index up to save[4] and a
    // shorter list would be read past its end.
    ASSERT_EQ(save.size(), 5u);
    EXPECT_EQ(save[0].patterns, "*.rzh");
    EXPECT_EQ(save[2].description, "PGN files (*.PGN)");
    // For saving, the combined filter leaves out "*.rzv" and "*.rzz", just as the first filter
    // shrinks to "*.rzh".
    EXPECT_EQ(save[4].patterns,
              "*.rzh;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
}

// One row of the table: the test joins start and preset to its own folder, so neither may hold a
// full path.
struct PresetCase {
    const char* name;
    const char* start;     // below the test folder; "-" for an empty entry
    const char* preset;    // below the test folder; without it for an empty entry
    const char* extension; // the default extension
};

class SelectDatabasePreset : public ::testing::TestWithParam<PresetCase> {};

// The folder and its three files really exist while the preset is asked for, so a row can start on
// a file, on a folder or on nothing.
TEST_P(SelectDatabasePreset, NamesTheFolderAndTheDefaultExtension) {
    // Named after the process: copies of the test program running at once keep apart.
    const std::filesystem::path root = std::filesystem::path(ARDENIX_BUILD_DIR) /
                                       ("select-database-" + std::to_string(::getpid()));
    const std::filesystem::path folder = root / "Data";
    std::filesystem::create_directories(folder);
    for (const char* file : {"games.rzh", "book.rtg", "notes.txt"})
        std::ofstream(folder / file) << "x";
    const PresetCase& c = GetParam();
    // The dash is needed as a mark of its own, since an empty start already means the bare folder
    // in the BareFolder row.
    const bool empty = std::string(c.start) == "-";
    const DirEntry start =
        empty ? DirEntry() : DirEntry(SString((folder.string() + c.start).c_str()));
    SString extension;
    const SString preset = DatabaseFileChoice::OpeningPreset(start, extension);
    EXPECT_EQ(ChooserText(preset), (empty ? std::string() : folder.string()) + c.preset);
    EXPECT_EQ(ChooserText(extension), c.extension);
    // The checks above are EXPECTs, which do not leave the function, so the folder is removed even
    // when one of them fails.
    std::filesystem::remove_all(root);
}

// A database file presets by its own type, so book.rtg gives "*.rtg" alone. The text file falls
// back to the same patterns as a plain folder. The last argument turns each row's name into the
// test's name, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, SelectDatabasePreset,
    ::testing::Values(PresetCase{"NativeFile", "/games.rzh", "/*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
                      PresetCase{"BookFile", "/book.rtg", "/*.rtg", "rtg"},
                      PresetCase{"OtherFile", "/notes.txt", "/*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
                      PresetCase{"BareFolder", "", "/*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
                      PresetCase{"FolderWithSeparator", "/", "/*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
                      PresetCase{"EmptyEntry", "-", "*.rzh;*.rzv;*.rzz;*.pgn", "rzh"}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// A chooser for one kind presets that kind's extension; the save target takes the extension of
// a database it starts on, as the choice of any database does, but offers no further patterns.
TEST(SelectDatabasePresetKinds, EachKindPresetsItsOwnExtension) {
    // The folder's prefix differs from that of the preset test above, because both add the same
    // process number when they run in one program.
    const std::filesystem::path root =
        std::filesystem::path(ARDENIX_BUILD_DIR) / ("select-kinds-" + std::to_string(::getpid()));
    const std::filesystem::path folder = root / "Data";
    std::filesystem::create_directories(folder);
    for (const char* file : {"games.rzh", "book.rtg"})
        std::ofstream(folder / file) << "x";
    // The kind column takes the chooser's named modes as well as plain kind numbers, here 3 for
    // pgn and 2 for rzf. With a plain kind the starting file's own extension does not count:
    // book.rtg with kind 2 gives "*.rzf".
    const struct {
        int kind;
        const char* start;
        const char* preset;
        const char* extension;
    } cases[] = {
        {DatabaseFileChoice::kSaveTarget, "/games.rzh", "/*.rzh", "rzh"},
        {DatabaseFileChoice::kSaveTarget, "/book.rtg", "/*.rtg", "rtg"},
        {DatabaseFileChoice::kAppendSource, "/games.rzh", "/*.pgn", "pgn"},
        {3, "/games.rzh", "/*.pgn", "pgn"},
        {2, "/book.rtg", "/*.rzf", "rzf"},
    };
    for (const auto& c : cases) {
        SString extension;
        const DirEntry start(SString((folder.string() + c.start).c_str()));
        // The preset test leaves out this third argument and so covers its default.
        const SString preset = DatabaseFileChoice::OpeningPreset(start, extension, c.kind);
        EXPECT_EQ(ChooserText(preset), folder.string() + c.preset) << c.kind << c.start;
        EXPECT_EQ(ChooserText(extension), c.extension) << c.kind << c.start;
    }
    std::filesystem::remove_all(root);
}

// The flag typeChanged says that the filter was switched in the dialog, and patterns holds that
// filter's list, separated by semicolons.
struct RepairCase {
    const char* name;
    const char* path;
    bool typeChanged;
    const char* patterns;
    const char* repaired;
};

class SelectDatabaseRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(SelectDatabaseRepair, GivesADatabaseExtension) {
    const RepairCase& c = GetParam();
    const DirEntry path = DatabaseFileChoice::RepairedPath(DirEntry(SString(c.path)), c.typeChanged,
                                                           SString(c.patterns));
    EXPECT_EQ(ChooserText(path.GetFull()), c.repaired);
}

// Without a switch, a known extension stays and anything else becomes rzh. After a switch, an
// extension among the patterns stays as typed, so "games.RZV" keeps its capitals; otherwise the
// first pattern decides, in small letters, so book.pgn with "*.RTG;*.rtg-g" becomes book.rtg. The
// pattern "*.*" names no extension, and rzh is used again.
INSTANTIATE_TEST_SUITE_P(
    Answers, SelectDatabaseRepair,
    ::testing::Values(
        RepairCase{"NoExtension", "/tmp/Data/games", false, "", "/tmp/Data/games.rzh"},
        RepairCase{"TextFile", "/tmp/Data/games.txt", false, "", "/tmp/Data/games.rzh"},
        RepairCase{"PgnKept", "/tmp/Data/games.pgn", false, "", "/tmp/Data/games.pgn"},
        RepairCase{"BookKept", "/tmp/Data/book.rtg-960", false, "", "/tmp/Data/book.rtg-960"},
        RepairCase{"SwitchedToPgn", "/tmp/Data/games", true, "*.pgn", "/tmp/Data/games.pgn"},
        RepairCase{"SwitchedKeepsOffered", "/tmp/Data/games.RZV", true, "*.rzh;*.rzv;*.rzz",
                   "/tmp/Data/games.RZV"},
        RepairCase{"SwitchedToBooks", "/tmp/Data/book.pgn", true, "*.RTG;*.rtg-g",
                   "/tmp/Data/book.rtg"},
        RepairCase{"SwitchedToAllFiles", "/tmp/Data/games", true, "*.*", "/tmp/Data/games.rzh"},
        RepairCase{"UnchangedTypeIgnoresPatterns", "/tmp/Data/games", false, "*.pgn",
                   "/tmp/Data/games.rzh"}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

// The user-interface service's chooser, answering a scripted path and keeping the filters.
class FilterRecordingUi : public plat::RecordingUiService {
public:
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& offered,
                    std::string& path) override {
        // The list is replaced at each call, so a test sees the filters of the latest dialog only
        // and has to check them before it opens another.
        filters = offered;
        return plat::RecordingUiService::ChooseFile(owner, open, offered, path);
    }
    std::vector<plat::FileFilter> filters;
};

class SelectDatabaseChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // An answerer left in place could answer instead of the service, and the scripted path
        // would go unused.
        DatabaseFileChoice::SetAnswerer(nullptr);
        previous = plat::SetUiService(&ui);
    }
    // The service in use points at the member ui, which goes with the fixture, so the previous one
    // must be back before that.
    void TearDown() override { plat::SetUiService(previous); }

    // The path the dialog of the mode answers when the user picks the typed one.
    std::string Chosen(int mode, const std::string& typed) {
        // The answer has to be scripted before DoModal, which asks the service for it.
        ui.ScriptChoice(typed);
        DatabaseFileChoice dialog(mode, DirEntry(SString("/tmp")));
        EXPECT_TRUE(dialog.DoModal());
        return ChooserText(dialog.Run().GetFull());
    }

    FilterRecordingUi ui;
    plat::UiService* previous = nullptr;
};

TEST_F(SelectDatabaseChooser, AFileToOpenComesBackAsADatabaseAndANewFileAsTyped) {
    EXPECT_EQ(Chosen(DatabaseFileChoice::kOpenAny, "/tmp/Data/games.txt"), "/tmp/Data/games.rzh");
    EXPECT_EQ(ui.filters.size(), 6u);
    // The service gets its patterns separated by spaces, whereas DatabaseFilters joins them with
    // semicolons.
    EXPECT_EQ(ui.filters[0].pattern, "*.rzh *.rzv *.rzz");
    EXPECT_EQ(Chosen(DatabaseFileChoice::kOpenNative, "/tmp/Data/games"), "/tmp/Data/games.rzh");
    EXPECT_EQ(ui.filters.size(), 1u);
    // The maker of a new database gives the name the extension of its kind.
    EXPECT_EQ(Chosen(DatabaseFileChoice::kNewFile, "/tmp/Data/new"), "/tmp/Data/new");
    EXPECT_EQ(ui.filters.size(), 5u);
    // A new PGN database is chosen with the one filter of its kind.
    ui.ScriptChoice("/tmp/Data/new.pgn");
    // The third argument is the kind: with 3 the new-file dialog offers one filter instead of the
    // five above.
    DatabaseFileChoice pgn(DatabaseFileChoice::kNewFile, DirEntry(), 3);
    ASSERT_TRUE(pgn.DoModal());
    ASSERT_EQ(ui.filters.size(), 1u);
    EXPECT_EQ(ui.filters[0].description, "PGN-Format");
    EXPECT_EQ(ui.filters[0].pattern, "*.pgn");
    // An empty answer stands for a cancelled dialog, and DoModal reports it as false.
    ui.ScriptChoice("");
    DatabaseFileChoice cancelled(DatabaseFileChoice::kOpenAny, DirEntry());
    EXPECT_FALSE(cancelled.DoModal());
}

} // namespace
