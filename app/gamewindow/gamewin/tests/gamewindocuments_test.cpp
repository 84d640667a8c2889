// The game window saves its game as an RTF document and as an HTML page: the extension rules of
// the chosen file as a table, the documents written with the game's moves (read back by unrtf
// and checked by tidy where they are installed), and a cancelled dialog writing nothing.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "common/testing/shellquote.h"
#include "platform/system/uiservice.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// One row of the extension table: the path picked in the dialog, the kind of document being saved
// and the path expected on disk. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct DocumentPathCase {
    const char* name;
    const char* chosen;
    GameDocumentKind kind;
    const char* saved;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const DocumentPathCase& row, std::ostream* out) {
    *out << row.name;
}

class DocumentPath : public ::testing::TestWithParam<DocumentPathCase> {};

// DocumentPath is static, so the rule is checked without making a window. For "/tmp/a/Game.RTF"
// only the extension is lower-cased, while the capital in "Game" stays.
TEST_P(DocumentPath, KeepsOnlyTheDocumentsOwnExtensions) {
    EXPECT_EQ(ClockedGameWin::DocumentPath(SString(GetParam().chosen), GetParam().kind),
              SString(GetParam().saved));
}

// Html accepts two extensions and Rtf one: "game.HTML" stays ".html", but a foreign ".rtf" is
// replaced by the shorter ".htm".
INSTANTIATE_TEST_SUITE_P(
    Extensions, DocumentPath,
    ::testing::Values(
        DocumentPathCase{"RtfKept", "/tmp/a/game.rtf", GameDocumentKind::Rtf, "/tmp/a/game.rtf"},
        DocumentPathCase{"RtfLowerCased", "/tmp/a/Game.RTF", GameDocumentKind::Rtf,
                         "/tmp/a/Game.rtf"},
        DocumentPathCase{"RtfAddedWithoutExtension", "/tmp/a/game", GameDocumentKind::Rtf,
                         "/tmp/a/game.rtf"},
        DocumentPathCase{"OtherExtensionBecomesRtf", "/tmp/a/game.htm", GameDocumentKind::Rtf,
                         "/tmp/a/game.rtf"},
        DocumentPathCase{"HtmKept", "/tmp/a/game.htm", GameDocumentKind::Html, "/tmp/a/game.htm"},
        DocumentPathCase{"HtmlKept", "/tmp/a/game.HTML", GameDocumentKind::Html,
                         "/tmp/a/game.html"},
        DocumentPathCase{"OtherExtensionBecomesHtm", "/tmp/a/game.rtf", GameDocumentKind::Html,
                         "/tmp/a/game.htm"}),
    [](const ::testing::TestParamInfo<DocumentPathCase>& info) {
        return std::string(info.param.name);
    });

// A file that cannot be opened gives an empty string, so a missing document shows up in the
// callers' content checks.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the shell command writes, with its error output.
std::string RunPeer(const std::string& command) {
    // The redirection is appended to the command text, so both output streams arrive in one pipe.
    // The deleter closes the pipe on return, and the exit status is dropped: callers judge by the
    // text alone.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    // A failed popen leaves the pointer null and the result empty. Lines longer than 4095
    // characters arrive in pieces and are joined again here.
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}

class GameWinDocumentsTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        // The previous service is kept so that TearDown can put it back.
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The recording service is a member of the fixture, so it has to be unhooked before the
        // fixture is destroyed, or the global setting would dangle.
        plat::SetUiService(previousUi);
        GameWinTest::TearDown();
    }
    std::string Path(const std::string& name) {
        return std::string(folder.Entry(name.c_str()).GetFull().GetStr());
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_F(GameWinDocumentsTest, TheGameIsSavedAsAnRtfDocumentWithItsMoves) {
    TestGameWin& window = MakeWindow();
    const std::string path = Path("saved/Fischer game"); // a new folder, a name with a blank
    ui.ScriptChoice(path);
    ASSERT_TRUE(window.SaveGameDocument(GameDocumentKind::Rtf));
    const std::string rtf = ReadFile(path + ".rtf");
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf.substr(0, 80);
    EXPECT_EQ(rtf.find('\0'), std::string::npos);
    EXPECT_NE(rtf.find("Fischer"), std::string::npos);
    if (std::filesystem::exists("/usr/bin/unrtf")) {
        // The path contains a blank, and unquoted the shell would split it into two arguments.
        // Where unrtf is absent this part is skipped and the test can still pass.
        const std::string text = RunPeer("unrtf --text " + ShellQuoted(path + ".rtf"));
        EXPECT_NE(text.find("1.e4"), std::string::npos) << text;
    }
}

TEST_F(GameWinDocumentsTest, TheGameIsSavedAsAnHtmlPage) {
    TestGameWin& window = MakeWindow();
    const std::string path = Path("page.html");
    ui.ScriptChoice(path);
    ASSERT_TRUE(window.SaveGameDocument(GameDocumentKind::Html));
    const std::string html = ReadFile(path);
    EXPECT_NE(html.find("<!DOCTYPE HTML PUBLIC"), std::string::npos) << html.substr(0, 200);
    EXPECT_NE(html.find("Fischer"), std::string::npos);
    EXPECT_NE(html.find("1.e4"), std::string::npos);
    if (std::filesystem::exists("/usr/bin/tidy")) {
        const std::string report = RunPeer("tidy -q -e " + ShellQuoted(path));
        // Tidy's warnings are tolerated; only a line with "Error:" fails the page.
        EXPECT_EQ(report.find("Error:"), std::string::npos) << report;
    }
}

TEST_F(GameWinDocumentsTest, ACancelledDialogWritesNothing) {
    TestGameWin& window = MakeWindow();
    ui.ScriptChoice("");
    EXPECT_FALSE(window.SaveGameDocument(GameDocumentKind::Rtf));
    EXPECT_FALSE(window.SaveGameDocument(GameDocumentKind::Html));
    for (const auto& entry : std::filesystem::directory_iterator(Path(".")))
        EXPECT_NE(entry.path().extension(), ".rtf") << entry.path();
}

// A recording service that also keeps the filters each file chooser offered.
class FilterRecordingUi : public plat::RecordingUiService {
public:
    using plat::RecordingUiService::ChooseFile;
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& filters,
                    std::string& path) override {
        // Cleared on every call, so the list describes the latest chooser only.
        offered.clear();
        for (const plat::FileFilter& filter : filters)
            offered.push_back(filter.description + "|" + filter.pattern);
        return plat::RecordingUiService::ChooseFile(owner, open, filters, path);
    }
    std::vector<std::string> offered;
};

// Each kind's chooser offers its own files; a document that cannot be written (a folder of its
// name stands in the way) is not reported as saved.
TEST_F(GameWinDocumentsTest, TheChooserOffersTheKindsFilesAndAnUnwritableDocumentFails) {
    TestGameWin& window = MakeWindow();
    FilterRecordingUi chooser;
    // The chooser is local to this test and takes the place of the fixture's service until the
    // last line. The checks in between are EXPECTs, which do not return early, so that line is
    // reached even when one fails.
    plat::SetUiService(&chooser);
    chooser.ScriptChoice("");
    EXPECT_FALSE(window.SaveGameDocument(GameDocumentKind::Rtf));
    EXPECT_EQ(chooser.offered, std::vector<std::string>{"RTF files (*.rtf)|*.rtf"});
    EXPECT_FALSE(window.SaveGameDocument(GameDocumentKind::Html));
    EXPECT_EQ(chooser.offered, std::vector<std::string>{"HTML files (*.htm, *.html)|*.htm;*.html"});

    // The chosen name "blocked" gains the extension and becomes "blocked.rtf", which is exactly
    // where this folder stands.
    std::filesystem::create_directories(Path("blocked.rtf"));
    chooser.ScriptChoice(Path("blocked"));
    EXPECT_FALSE(window.SaveGameDocument(GameDocumentKind::Rtf));
    // The failed save must also leave the folder in place, neither removed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(Path("blocked.rtf")));
    plat::SetUiService(&ui);
}

} // namespace
