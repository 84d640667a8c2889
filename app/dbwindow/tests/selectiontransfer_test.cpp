// The selected games handed on: mailed as a native database built in a private folder (the size
// question above 2 MB, the name without separators or control characters, nothing left
// behind), and exported as PGN, RTF, HTML and plain text files that other programs read.
#include "app/chess/rzgame.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/textfileparams.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A native database whose space estimate is set by the test, so that the size question can be
// reached without megabytes of games.
class SizedDatabase : public RzgDatabase {
public:
    SizedDatabase(const SString& path, std::int64_t bytes)
        : RzgDatabase(path, false, false), bytes(bytes) {}
    std::int64_t EstimateBytes(int) override { return bytes; }
    std::int64_t bytes;
};

// Puts a recording "xdg-email" first on PATH (it writes its arguments, one a line, into
// calls.txt) and the temporary folder into the scratch folder.
class RecordingMail {
public:
    explicit RecordingMail(const ScratchDir& dir) : dir_(dir) {
        fs::create_directories(dir.Path("bin"));
        fs::create_directories(dir.Path("tmp"));
        std::ofstream script(dir.Path("bin/xdg-email"));
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
               << dir.Path("calls.txt") << "'; done\nexit 0\n";
        script.close();
        fs::permissions(dir.Path("bin/xdg-email"), fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        oldTemp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("PATH", (dir.Path("bin") + ":" + oldPath_).c_str(), 1);
        setenv("TMPDIR", dir.Path("tmp").c_str(), 1);
    }
    ~RecordingMail() {
        setenv("PATH", oldPath_.c_str(), 1);
        if (oldTemp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTemp_.c_str(), 1);
    }
    std::string Calls() const {
        std::ifstream in(dir_.Path("calls.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The folders of mail databases left in the temporary folder (the mail tool's own folder
    // of the packed archive stays until the program ends).
    int LeftFolders() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir_.Path("tmp")))
            count += entry.path().filename().string().rfind("ardenix-maildb-", 0) == 0;
        return count;
    }

private:
    const ScratchDir& dir_;
    std::string oldPath_;
    std::string oldTemp_;
};

class SelectionTransferTest : public DBWindowTest {
protected:
    void SetUp() override {
        DBWindowTest::SetUp();
        previous = plat::SetUiService(&ui);
    }
    void TearDown() override {
        list.reset();
        plat::SetUiService(previous);
        DBWindowTest::TearDown();
    }
    // A game list of the database with rows 2, 5 and 9 selected (games 3, 6 and 10 in that
    // order).
    GameListWindow& ListWithSelection(Database* db) {
        list = std::make_unique<GameListWindow>(host.get(), db, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        list->SetCursorRow(2);
        for (int row : {5, 9})
            list->GetRowMap().SetCursorRow(row, true, true);
        return *list;
    }

    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<GameListWindow> list;
};

struct MailNameCase {
    const char* name;
    const char* first;
    const char* last;
    const char* expected;
};

class MailNameTest : public ::testing::TestWithParam<MailNameCase> {};

TEST_P(MailNameTest, LeavesOutSeparatorsAndControlCharacters) {
    const MailNameCase& c = GetParam();
    const std::string name =
        DBListFuncs::MailDatabaseName(3, SString(c.first), SString(c.last), 7).GetStr();
    const std::string expected = c.expected;
    ASSERT_GE(name.size(), expected.size());
    EXPECT_EQ(name.substr(name.size() - expected.size()), expected);
    EXPECT_EQ(name.rfind("3 ", 0), 0u) << name;
    EXPECT_EQ(name.find_first_of("/\\\n\t"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MailNameTest,
    ::testing::Values(MailNameCase{"Plain", "Ann", "Smith", " Ann Smith (7)"},
                      MailNameCase{"Separators", "../../etc", "a\\b", " ....etc ab (7)"},
                      MailNameCase{"Controls", "Ann\n", "\tSmith\x7f", " Ann Smith (7)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailSizeTest, MegabytesRoundToNearest) {
    EXPECT_EQ(DBListFuncs::MailMegabytes(2 * 1048576), 2);
    EXPECT_EQ(DBListFuncs::MailMegabytes(2621440), 3); // 2.5 MB
    EXPECT_EQ(DBListFuncs::MailMegabytes(524287), 0);
}

// 2 MB is sent without a question; 2.5 MB asks, and No sends nothing. Either way no mail
// folder stays behind.
TEST_F(SelectionTransferTest, MailAsksAboveTwoMegabytesAndLeavesNothingBehind) {
    RecordingMail mail(scratch);
    database.reset();
    {
        SizedDatabase small(path, 2 * 1048576);
        ASSERT_TRUE(ListWithSelection(&small).GetFuncs()->MailGames());
        list.reset();
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(mail.Calls().find(".rzv"), std::string::npos) << mail.Calls();
    EXPECT_EQ(mail.LeftFolders(), 0);

    fs::remove(scratch.Path("calls.txt"));
    ui.ScriptAnswers({plat::IDNO});
    {
        SizedDatabase large(path, 2621440);
        EXPECT_TRUE(ListWithSelection(&large).GetFuncs()->MailGames());
        list.reset();
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(": 3MB."), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(mail.Calls(), "");
    EXPECT_EQ(mail.LeftFolders(), 0);
}

TEST_F(SelectionTransferTest, MailWithoutSelectionDoesNothing) {
    RecordingMail mail(scratch);
    GameListWindow& games = ListWithSelection(database.get());
    games.ClearSelection();
    EXPECT_FALSE(games.GetFuncs()->MailGames());
    EXPECT_EQ(mail.Calls(), "");
}

// Printing the selection shows the preview of the selected games in the order they were
// selected, of the kind asked for; without a selection no preview opens.
TEST_F(SelectionTransferTest, PrintingShowsThePreviewOfTheSelectedGames) {
    std::vector<std::vector<std::int32_t>> previews;
    std::vector<int> kinds;
    SelectionOutput::BindPreview([&](void*, int kind, Database&,
                                     std::shared_ptr<SortedLONGArr> selection,
                                     const ChessPrintParams&, const PrinterSetupParams&) {
        std::vector<std::int32_t> games;
        for (std::int32_t i = 0; i < selection->GetCount(); ++i)
            games.push_back(*selection->At(i));
        previews.push_back(games);
        kinds.push_back(kind);
        return true;
    });
    const ChessPrintParams print;
    const PrinterSetupParams printer;
    GameListWindow& games = ListWithSelection(database.get());
    EXPECT_TRUE(games.GetFuncs()->PrintSelection(nullptr, 2, print, printer));
    games.ClearSelection();
    EXPECT_FALSE(games.GetFuncs()->PrintSelection(nullptr, 1, print, printer));
    SelectionOutput::BindPreview({});
    EXPECT_EQ(previews, (std::vector<std::vector<std::int32_t>>{{3, 6, 10}}));
    EXPECT_EQ(kinds, std::vector<int>{2});
}

// The edit menu's entries in order, each "id" or "id-" when greyed, "|" for a separator.
std::string EditMenuEntries(DBListFuncs& funcs) {
    const std::unique_ptr<RZPopupMenu> menu = funcs.BuildEditMenu();
    std::string entries;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        const int id = menu->GetMenuItemID(i);
        if (id == 0) {
            entries += "|";
            continue;
        }
        const bool greyed = (menu->GetMenuState(static_cast<plat::UINT>(i), plat::MF_BYPOSITION) &
                             plat::MF_GRAYED) != 0;
        entries += std::to_string(id) + (greyed ? "- " : " ");
    }
    return entries;
}

// Functions that cannot run two of the edit commands.
class RefusingFuncs : public DBListFuncs {
public:
    using DBListFuncs::DBListFuncs;
    bool IsMenuCodeEnabled(int code) override { return code != '?' && code != 'o'; }
};

// The edit menu lists its entries with separators between the groups and greys exactly the
// commands the functions cannot run now, the first entry and the last alike.
TEST_F(SelectionTransferTest, TheEditMenuGreysExactlyWhatCannotRun) {
    GameListWindow& games = ListWithSelection(database.get());
    EXPECT_EQ(EditMenuEntries(*games.GetFuncs()), "63 64 62 |65 |109 111 ");
    RefusingFuncs refusing(&games);
    EXPECT_EQ(EditMenuEntries(refusing), "63- 64 62 |65 |109 111- ");
}

// Runs a command line quietly; whether it succeeded.
bool RunTool(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool HasTool(const std::string& tool) {
    return RunTool("command -v " + tool);
}

struct SuggestionCase {
    const char* name;
    const char* lastExport; // under the scratch folder; "data/" is the program's data folder,
                            // "gone/" a folder that is not there
    std::int32_t formatStatus;
    const char* suggested; // under the scratch folder
};

class SuggestedExportTest : public ::testing::TestWithParam<SuggestionCase> {};

// The export file offered: in the folder of the last export the user chose, else (the
// program's default in its data folder, named as the settings name it, with its closing
// separator; or a folder that is gone) beside the database; named after the database with the
// extension of the format the settings choose.
TEST_P(SuggestedExportTest, FolderAndName) {
    ScratchDir scratch;
    for (const char* folder : {"data/Textfile", "home/exports", "database", "bases"})
        fs::create_directories(scratch.Path(folder));
    const std::string root = scratch.Path("");
    const DirEntry suggested =
        DBListFuncs::SuggestedExportFile(DirEntry(SString((root + GetParam().lastExport).c_str())),
                                         DirEntry(SString((root + "bases/Club games.rzh").c_str())),
                                         DirEntry(SString((root + "data/").c_str())),
                                         DBListFuncs::ExportExtension(GetParam().formatStatus));
    EXPECT_EQ(std::string(suggested.GetFull().GetStr()), root + GetParam().suggested);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, SuggestedExportTest,
    ::testing::Values(
        SuggestionCase{"ProgramsDefault", "data/Textfile/game.htm", TextFormatRtf,
                       "bases/Club games.rtf"},
        SuggestionCase{"UsersFolder", "home/exports/Old.pgn", TextFormatPgn,
                       "home/exports/Club games.pgn"},
        SuggestionCase{"Html", "home/exports/Old", TextFormatHtml, "home/exports/Club games.htm"},
        SuggestionCase{"BesideTheDataFolder", "database/Old.txt", TextFormatPlain,
                       "database/Club games.txt"},
        SuggestionCase{"FolderGone", "gone/Old.txt", TextFormatPlain, "bases/Club games.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportedTextTest, CountsTheGamesWithTheirSeparatorAndNamesTheFile) {
    EXPECT_STREQ(DBListFuncs::ExportedText(145716, DirEntry("/home/ann/book.pgn")).GetStr(),
                 "145,716 games written to /home/ann/book.pgn");
    EXPECT_STREQ(DBListFuncs::ExportedText(1, DirEntry("/home/ann/one.pgn")).GetStr(),
                 "1 game written to /home/ann/one.pgn");
}

// Create Text File offers a file beside the database (the settings still name the program's
// default), asks nothing but the sheet (the bound choice here) and ends by saying how many
// games went into which file.
TEST_F(SelectionTransferTest, CreateTextFileOffersAFileBesideTheDatabaseAndSaysWhatItWrote) {
    GameListWindow& games = ListWithSelection(database.get());
    TextFileParams params;
    params.FormatStatus = TextFormatPgn;
    params.FileName = DirEntry(SString("/nowhere/data/Textfile/game.pgn"));
    std::string offered;
    SelectionOutput::BindFileChoice([&](plat::HWND, TextFileParams& chosen) {
        offered = chosen.FileName.GetFull().GetStr();
        return true;
    });
    const bool exported = games.GetFuncs()->CreateTextFile(params);
    SelectionOutput::BindFileChoice({});
    ASSERT_TRUE(exported);
    EXPECT_EQ(offered, scratch.Path("Games list.pgn"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "3 games written to " + scratch.Path("Games list.pgn"));
    PgnDatabase reread(scratch.SPath("Games list.pgn"), false, false);
    EXPECT_EQ(reread.GetGameCount(), 3);
}

// A PGN export holds the selected games in selection order with their moves; it replaces a
// file that was there.
TEST_F(SelectionTransferTest, PgnExportHoldsTheSelectedGames) {
    GameListWindow& games = ListWithSelection(database.get());
    TextFileParams params;
    params.FormatStatus = TextFormatPgn;
    params.FileName = DirEntry(scratch.SPath("export.pgn"));
    std::ofstream(scratch.Path("export.pgn")) << "garbage that is no game\n";
    std::unique_ptr<SelectedGameArr> selected = games.GetSelectedGames();
    ASSERT_TRUE(selected);
    ASSERT_TRUE(games.GetFuncs()->WriteTextFile(params, *selected));

    PgnDatabase reread(scratch.SPath("export.pgn"), false, false);
    ASSERT_EQ(reread.GetGameCount(), 3);
    const int expected[] = {3, 6, 10};
    for (int i = 0; i < 3; ++i) {
        RZGame exported;
        RZGame original;
        ASSERT_EQ(reread.LoadGame(i + 1, &exported, 0), 0);
        ASSERT_EQ(database->LoadGame(expected[i], &original, 0), 0);
        EXPECT_STREQ(exported.header.whitePlayer.GetLastName().GetStr(),
                     original.header.whitePlayer.GetLastName().GetStr())
            << "game " << expected[i];
        EXPECT_EQ(exported.body.mainLine.GetCount(), original.body.mainLine.GetCount())
            << "game " << expected[i];
    }
    // pgn-extract (Debian puts it in /usr/games) reads the three games back.
    const std::string extract = HasTool("pgn-extract")                 ? std::string("pgn-extract")
                                : fs::exists("/usr/games/pgn-extract") ? "/usr/games/pgn-extract"
                                                                       : std::string();
    if (!extract.empty()) {
        ASSERT_TRUE(RunTool(extract + " -s -o '" + scratch.Path("reread.pgn") + "' '" +
                            scratch.Path("export.pgn") + "'"));
        std::ifstream in(scratch.Path("reread.pgn"));
        int games = 0;
        for (std::string line; std::getline(in, line);)
            games += line.rfind("[Event ", 0) == 0;
        EXPECT_EQ(games, 3);
    }
}

struct DocumentCase {
    const char* name;
    std::int32_t format;
    const char* file;
    // A peer that reads the file and succeeds, or none.
    const char* checker;
    const char* tool;
    const char* marker;
};

class DocumentExportTest : public SelectionTransferTest,
                           public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentExportTest, PeersReadTheExport) {
    const DocumentCase& c = GetParam();
    GameListWindow& games = ListWithSelection(database.get());
    TextFileParams params;
    params.FormatStatus = c.format;
    params.FileName = DirEntry(scratch.SPath(c.file));
    std::unique_ptr<SelectedGameArr> selected = games.GetSelectedGames();
    ASSERT_TRUE(selected);
    ASSERT_TRUE(games.GetFuncs()->WriteTextFile(params, *selected));
    std::ifstream in(scratch.Path(c.file));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(c.marker), std::string::npos) << text.str().substr(0, 200);
    if (*c.checker && HasTool(c.tool))
        EXPECT_TRUE(RunTool(std::string(c.checker) + " '" + scratch.Path(c.file) + "'"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DocumentExportTest,
    ::testing::Values(DocumentCase{"Rtf", TextFormatRtf, "export.rtf", "unrtf", "unrtf", "{\\rtf"},
                      DocumentCase{"Html", TextFormatHtml, "export.html",
                                   "sh -c 'tidy -q -e \"$0\"; test $? -le 1'", "tidy", "<HTML"},
                      DocumentCase{"Plain", TextFormatPlain, "export.txt", "", "", "1."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
