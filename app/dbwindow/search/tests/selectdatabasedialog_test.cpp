// The database and key file dialogs: the title, the filters of each kind in their fixed order,
// the default extension and the starting name, and the answer a user's typing and choice of
// file type give; the key dialog's start on its kind's files; both bound as the database
// layers' choices.
#include "app/dbwindow/search/selectdatabasedialog.h"

#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/keyfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/dialogs/filedialog.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace plat;
namespace fs = std::filesystem;

std::string Str(const SString& text) {
    return text.GetStr();
}

// The patterns of the dialog's filters, in order.
std::vector<std::string> Patterns(const FileDialog& dialog) {
    std::vector<std::string> patterns;
    for (const auto& [description, list] : dialog.GetFilters())
        patterns.push_back(Str(list));
    return patterns;
}

// A scratch folder "Data" with a native database's header file, a book and a text file.
class SelectDatabaseDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        root = fs::temp_directory_path() /
               ("selectdatabase_" + std::to_string(std::random_device()()));
        folder = root / "Data";
        fs::create_directories(folder);
        for (const char* name : {"games.rzh", "book.rtg", "notes.txt"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override {
        DatabaseFileChoice::BindDialog(nullptr);
        BindKeyFileDialog(nullptr);
        fs::remove_all(root);
        EntryDialogTest::TearDown();
    }
    DirEntry Entry(const std::string& name) const {
        return DirEntry(SString((folder / name).string().c_str()));
    }
    static void ChooseType(HWND dialog, int index) {
        const HWND types = GetDlgItem(dialog, IDC_FILE_TYPES);
        SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_TYPES, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(types));
    }
    // Runs the dialog, typing the name after choosing the type (-1 keeps it); the answer of
    // Run, or "cancelled".
    std::string Answer(SelectDatabaseDialog& dialog, const std::string& typed, int type = -1) {
        driver.Arm([&](HWND window) {
            if (type >= 0)
                ChooseType(window, type);
            Type(window, IDC_FILE_NAME, typed);
            ModalDialogDriver::Click(window, IDOK);
        });
        return dialog.DoModal() ? Str(dialog.Run().GetFull()) : std::string("cancelled");
    }

    fs::path root;
    fs::path folder;
};

const std::vector<std::string> kOpenPatterns{
    "*.rzh;*.rzv;*.rzz",
    "*.rzf",
    "*.pgn",
    "*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t",
    "*.rzv;*.rzz;*.cip",
    "*.rzh;*.rzv;*.rzz;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t"};

TEST_F(SelectDatabaseDialogTest, FiltersOfEachKindInTheirFixedOrder) {
    SelectDatabaseDialog any(nullptr, 1, Entry(""), DatabaseFileChoice::kAnyDatabase);
    EXPECT_EQ(Str(GetPlainMessageText(SelectDatabaseDialog::kTitleMessage)), "Select Database");
    EXPECT_EQ(Patterns(any), kOpenPatterns);
    EXPECT_EQ(Str(any.GetFilters()[3].first), "Opening books (*.RTG)");
    EXPECT_EQ(Str(any.GetFilters()[4].first), "Archived databases (*.RZV, *.RZZ, *.CIP)");
    SelectDatabaseDialog anySave(nullptr, FileDialog::SaveFile, Entry(""), 0);
    EXPECT_EQ(Patterns(anySave),
              (std::vector<std::string>{
                  "*.rzh", "*.rzf", "*.pgn", "*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t",
                  "*.rzh;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t"}));

    // The database a game is saved into: four filters, the literal right after the text.
    SelectDatabaseDialog target(nullptr, 1, Entry(""), DatabaseFileChoice::kSaveTarget);
    EXPECT_EQ(Patterns(target), (std::vector<std::string>{"*.rzh;*.rzv;*.rzz", "*.rzf", "*.pgn",
                                                          "*.rzh;*.rzf;*.pgn"}));
    EXPECT_EQ(Str(target.GetFilters()[0].first), "Databases(*.RZH, *.RZV, *.RZZ)");
    EXPECT_EQ(Str(target.GetFilters()[1].first), "Databasesold (*.RZF)");
    EXPECT_EQ(Str(target.GetFilters()[3].first), "All files Databases (*.RZH, *.RZF, *.PGN)");
    SelectDatabaseDialog targetSave(nullptr, FileDialog::SaveFile, Entry(""), 11);
    EXPECT_EQ(Patterns(targetSave),
              (std::vector<std::string>{"*.rzh", "*.rzf", "*.pgn", "*.rzh;*.rzf;*.pgn"}));
    EXPECT_EQ(Str(targetSave.GetFilters()[0].first), "Databases(*.RZH)");

    // The files whose games Append Games takes: PGN first, then the native, older and archived
    // databases, then all of them; it starts on PGN files.
    SelectDatabaseDialog append(nullptr, 1, Entry(""), DatabaseFileChoice::kAppendSource);
    EXPECT_EQ(Patterns(append), (std::vector<std::string>{"*.pgn", "*.rzh", "*.rzf", "*.rzv",
                                                          "*.pgn;*.rzh;*.rzf;*.rzv"}));
    EXPECT_EQ(Str(append.GetFilters()[0].first), "PGN files (*.PGN)");
    EXPECT_EQ(Str(append.GetFilters()[4].first),
              "All files Databases (*.PGN, *.RZH, *.RZF, *.RZV)");
    EXPECT_EQ(Str(append.GetDefaultExtension()), "pgn");

    // Another kind: its one filter; a save dialog keeps rzh as its default extension.
    SelectDatabaseDialog pgnSave(nullptr, FileDialog::SaveFile, Entry("new"), 3);
    ASSERT_EQ(pgnSave.GetFilters().size(), 1u);
    EXPECT_EQ(Str(pgnSave.GetFilters()[0].first), "PGN-Format");
    EXPECT_EQ(Str(pgnSave.GetDefaultExtension()), "rzh");
    SelectDatabaseDialog books(nullptr, 1, Entry(""), 14);
    EXPECT_EQ(Patterns(books), (std::vector<std::string>{"*.rtg-960"}));
    EXPECT_EQ(Str(books.GetDefaultExtension()), "rtg-960");
}

TEST_F(SelectDatabaseDialogTest, StartsOnTheFolderWithTheDefaultExtensionOfTheStart) {
    struct Case {
        const char* name;
        const char* start; // in the scratch folder; "-" for an empty entry
        int kind;
        const char* field; // the name field the dialog shows
        const char* extension;
    };
    const Case cases[] = {
        {"NativeFile", "games.rzh", 0, "*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
        {"BookFile", "book.rtg", 0, "*.rtg", "rtg"},
        {"BookFileForASavedGame", "book.rtg", 11, "*.rtg", "rtg"},
        {"NativeFileForASavedGame", "games.rzh", 11, "*.rzh", "rzh"},
        {"BareFolder", "", 0, "*.rzh;*.rzv;*.rzz;*.pgn", "rzh"},
        {"PgnKindOnABook", "book.rtg", 3, "*.pgn", "pgn"},
    };
    for (const Case& c : cases) {
        SelectDatabaseDialog dialog(nullptr, 1, Entry(c.start), c.kind);
        EXPECT_EQ(Str(dialog.GetDefaultExtension()), c.extension) << c.name;
        std::string field;
        std::string shownFolder;
        std::string title;
        driver.Arm([&](HWND window) {
            field = Text(window, IDC_FILE_NAME);
            shownFolder = Text(window, IDC_FILE_FOLDER);
            title = GetWindowText(window);
            if (std::string(c.name) == "NativeFile")
                Screenshot(window, "select-database");
            ModalDialogDriver::Click(window, IDCANCEL);
        });
        EXPECT_FALSE(dialog.DoModal()) << c.name;
        EXPECT_EQ(field, c.field) << c.name;
        EXPECT_EQ(shownFolder, folder.string()) << c.name;
        EXPECT_EQ(title, "Select Database") << c.name;
    }
    // An empty entry presets the pattern list alone.
    SString extension;
    EXPECT_EQ(Str(DatabaseFileChoice::OpeningPreset(DirEntry(), extension, 0)),
              "*.rzh;*.rzv;*.rzz;*.pgn");
}

TEST_F(SelectDatabaseDialogTest, TheAnswerGetsADatabaseExtension) {
    const std::string base = folder.string() + "/";
    struct Case {
        const char* name;
        const char* typed;
        int type; // the file type chosen first, -1 none
        const char* answer;
    };
    const Case cases[] = {
        {"NoExtension", "fresh", -1, "fresh.rzh"},
        {"TextExtension", "fresh.txt", -1, "fresh.txt.rzh"},
        {"PgnKept", "fresh.pgn", -1, "fresh.pgn"},
        {"SwitchedToPgn", "fresh", 2, "fresh.pgn"},
        {"SwitchedToBooksOnAPgnName", "fresh.pgn", 3, "fresh.rtg"},
        {"Quotes", "it's \"mine\"", -1, "it's \"mine\".rzh"},
    };
    for (const Case& c : cases) {
        SelectDatabaseDialog dialog(nullptr, 1, Entry(""), 0);
        EXPECT_EQ(Answer(dialog, base + c.typed, c.type), base + c.answer) << c.name;
    }
    // A name of 300 characters is taken whole.
    const std::string longName(300, 'n');
    SelectDatabaseDialog longOne(nullptr, 1, Entry(""), 0);
    EXPECT_EQ(Answer(longOne, base + longName), base + longName + ".rzh");
    SelectDatabaseDialog cancelled(nullptr, 1, Entry(""), 0);
    driver.Arm([](HWND window) { ModalDialogDriver::Click(window, IDCANCEL); });
    EXPECT_FALSE(cancelled.DoModal());
}

TEST_F(SelectDatabaseDialogTest, TheKeyDialogStartsOnItsKindAndOffersTheFiveKindsInOrder) {
    const std::vector<std::string> order{"*.cko", "*.ckn", "*.ck1", "*.ck2", "*.ck3"};
    struct Case {
        std::uint64_t kind;
        const char* extension;
    };
    for (const Case& c : {Case{4, "cko"}, Case{0x200000, "ckn"}, Case{0x800000, "ck2"},
                          Case{0x1000000, "ck3"}, Case{0x10, "ck"}}) {
        SelectKeyFileDialog dialog(nullptr, c.kind, SString(folder.string().c_str()));
        EXPECT_EQ(Str(dialog.GetDefaultExtension()), c.extension) << c.kind;
        EXPECT_EQ(Patterns(dialog), order) << c.kind;
    }
    std::ofstream(folder / "games.ck2") << "x";
    SelectKeyFileDialog dialog(nullptr, 0x800000, SString(folder.string().c_str()));
    EXPECT_EQ(dialog.GetKindLetter(), '2');
    driver.Arm([&](HWND window) {
        EXPECT_EQ(Text(window, IDC_FILE_NAME), "*.ck2");
        EXPECT_EQ(Text(window, IDC_FILE_FOLDER), folder.string());
        Screenshot(window, "select-key-file");
        Type(window, IDC_FILE_NAME, (folder / "games.ck2").string());
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(Str(dialog.Run().GetFull()), (folder / "games.ck2").string());
}

// The key file's name starts in its folder with one separator between: none without a folder,
// none added after a folder that ends in either separator.
TEST_F(SelectDatabaseDialogTest, TheKeyFileNameJoinsItsFolderWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
    };
    for (const Case& c : {Case{"", "*.ckn"}, Case{"keys", "keys/*.ckn"},
                          Case{"keys/", "keys/*.ckn"}, Case{"keys\\", "keys\\*.ckn"}}) {
        SelectKeyFileDialog dialog(nullptr, 0x200000, SString(c.folder));
        EXPECT_EQ(Str(dialog.GetFileName()), c.name) << c.folder;
    }
}

TEST_F(SelectDatabaseDialogTest, BoundAsTheDatabaseLayersChoices) {
    InstallFileSelectionDialogs();
    const std::string base = folder.string() + "/";
    // A database to open comes back repaired.
    DatabaseFileChoice open(DatabaseFileChoice::kOpenAny, Entry(""));
    driver.Arm([&](HWND window) {
        EXPECT_EQ(GetWindowText(window), "Select Database");
        Type(window, IDC_FILE_NAME, base + "games");
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(open.DoModal());
    EXPECT_EQ(Str(open.Run().GetFull()), base + "games.rzh");
    // A new PGN database named without extension comes back as a PGN file, for its maker to
    // make that kind.
    DatabaseFileChoice fresh(DatabaseFileChoice::kNewFile, Entry("new"), 3);
    driver.Arm([&](HWND window) {
        Type(window, IDC_FILE_NAME, base + "new");
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(fresh.DoModal());
    EXPECT_EQ(Str(fresh.Run().GetFull()), base + "new.pgn");
    // The key file choice starts on the key kind's files.
    SString chosen;
    driver.Arm([&](HWND window) {
        EXPECT_EQ(Text(window, IDC_FILE_NAME), "*.ck1");
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(AskKeyFile(0x400000, SString(folder.string().c_str()), chosen));
}

// A native database to open is offered its kind's filter alone, the native one for any kind;
// a new database of any kind named without extension comes back as a native one.
TEST_F(SelectDatabaseDialogTest, ANativeChoiceOffersItsKindAloneAndANewOneIsNative) {
    InstallFileSelectionDialogs();
    const struct {
        int kind;
        const char* type;
    } kNative[] = {{DatabaseFileChoice::kAnyDatabase, "RZH-Format"}, {3, "PGN-Format"}};
    for (const auto& c : kNative) {
        std::vector<std::string> types;
        driver.Arm([&](HWND window) {
            const HWND list = GetDlgItem(window, IDC_FILE_TYPES);
            const int count = static_cast<int>(SendMessage(list, CB_GETCOUNT, 0, 0));
            for (int index = 0; index < count; ++index) {
                char text[128] = {};
                SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(text));
                types.emplace_back(text);
            }
            ModalDialogDriver::Click(window, IDCANCEL);
        });
        DatabaseFileChoice native(DatabaseFileChoice::kOpenNative, Entry(""), c.kind);
        EXPECT_FALSE(native.DoModal());
        EXPECT_EQ(types, std::vector<std::string>{c.type}) << c.kind;
    }
    const std::string base = folder.string() + "/";
    DatabaseFileChoice fresh(DatabaseFileChoice::kNewFile, Entry("new"));
    driver.Arm([&](HWND window) {
        Type(window, IDC_FILE_NAME, base + "new");
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(fresh.DoModal());
    EXPECT_EQ(Str(fresh.Run().GetFull()), base + "new.rzh");
}

} // namespace
