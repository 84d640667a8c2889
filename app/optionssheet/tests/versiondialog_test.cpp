// The version page: the edition list and its selection, the tournament version's controls,
// what the page stores (the default PGN file among it), the refused operating time, and its
// picture (screenshots/options_version.png).
#include "app/optionssheet/optionssheet.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/tournamentparams.h"
#include "app/settings/trainingparams.h"
#include "app/shell/laterservices.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "framework/base/charset.h"
#include "platform/controls/comboboxcontrol.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Version = CVersionDialog;

// An edition of the product whose tournament flag the page sets.
class TestEdition : public QuarnShellVersion {
public:
    explicit TestEdition(const char* name) : name(name) {}
    SString GetName() const override { return name; }
    SString GetDefaultEngineName() const override { return "Engine"; }
    SString GetEngineFile() const override { return "Engine.eng"; }
    SString GetPreviousVersionName() const override { return "None"; }
    SString name;
};

// Edition names and the one the current name selects.
struct EditionCase {
    // selected is the index expected within names, counted from 0.
    const char* name;
    std::vector<const char*> names;
    const char* current;
    int selected;
};

class EditionSelection : public ::testing::TestWithParam<EditionCase> {};

// FindEdition compares names without their blanks, takes the last match if there are several, and
// returns 0 if there is none. A result of 0 therefore does not prove that the first name matched.
TEST_P(EditionSelection, TheCurrentEditionIsSelected) {
    std::vector<SString> names;
    for (const char* name : GetParam().names)
        names.emplace_back(name);
    EXPECT_EQ(Version::FindEdition(names, SString(GetParam().current)), GetParam().selected);
}

// In BlanksDiffer, "Ardenix  Pro" without its two blanks equals "ArdenixPro", giving 1. In
// LastOfSeveral, "Ardenix" stands at 0 and 2, and 2 wins.
INSTANTIATE_TEST_SUITE_P(
    Version, EditionSelection,
    ::testing::Values(EditionCase{"Equal", {"Ardenix", "Ardenix Pro"}, "Ardenix Pro", 1},
                      EditionCase{"BlanksDiffer", {"Ardenix", "Ardenix  Pro"}, "ArdenixPro", 1},
                      EditionCase{"LastOfSeveral", {"Ardenix", "Other", "Ardenix"}, "Ardenix", 2},
                      EditionCase{"NoneGivesTheFirst", {"One", "Two"}, "Three", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Owns the settings that the sheet works on, so a test can change them before Open and read them
// after OK or Apply. Open builds the whole options sheet, and page then holds the window of its
// version page.
class VersionPageTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        edition = std::make_unique<TestEdition>("Ardenix Pro");
        // The sheet opens on the page named here, and Open checks that it did. The version page's
        // window is needed from the start.
        app.OptPg = COptionsSheet::kVersionPage;
    }
    void TearDown() override {
        // A test may end with the sheet's window still there, and sheet is null if Open was not
        // reached. The window goes first, then the sheet object, and the base fixture is torn down
        // last.
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        EntryDialogTest::TearDown();
    }
    void Open() {
        OptionsSettings settings{app,         chess,    playing,   engineSearch, layout,
                                 Sound(),     training, clipboard, Choose(),     &frame,
                                 Languages(), nullptr,  {},        nullptr,      {}};
        // A pointer to the fixture's own object, which is how values stored by the page reach the
        // checks at the end of a test.
        settings.tournament = &tournament;
        settings.designBoard = &board;
        // Must equal the length of the array below, because its operator[] does not check the
        // index.
        settings.editions.count = 3;
        settings.editions.name = [](int index) {
            return SString(std::array{"Ardenix", "ArdenixPro", "Ardenix Club"}[index]);
        };
        // Replacing destroys the old edition object, so a pointer obtained from current before
        // this call must not be used after it. The index is noted for the test, while the new
        // edition is "Ardenix Club" whatever the index.
        settings.editions.replace = [this](int index) {
            replaced.push_back(index);
            edition = std::make_unique<TestEdition>("Ardenix Club");
        };
        // Looks the edition up at each call, so after a replacement it gives the new object.
        settings.editions.current = [this] { return edition.get(); };
        // The default PGN file is placed below this folder, as "Textfile/Publish.pgn".
        settings.editions.userDataFolder = DirEntry(SString("/home/user/Ardenix/"));
        sheet = std::make_unique<COptionsSheet>(nullptr, settings);
        ASSERT_TRUE(sheet->Create(nullptr));
        ASSERT_NE(sheet->GetVersionPage(), nullptr);
        ASSERT_EQ(sheet->GetActiveIndex(), COptionsSheet::kVersionPage);
        page = sheet->GetVersionPage()->m_hWnd;
    }
    bool Enabled(int id) { return plat::IsWindowEnabled(plat::GetDlgItem(page, id)) != 0; }
    void Click(int id) { ModalDialogDriver::Click(sheet->m_hWnd, id); }
    static void TypeText(plat::HWND page, int id, const std::string& text) {
        // SendMessage returns after the control has handled the text, so the pointer has to stay
        // valid just for this call.
        plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }

    AppParams app;
    ChessParams chess;
    PlayingParams playing;
    EngineSearchParams engineSearch;
    QuarnLayoutParams layout;
    BoardParams board{SString("Board")};
    BoardParams serverBoard{SString("ServerBoard")};
    BackgroundMusic music{nullptr};
    NameTunePlayer tunes;
    CMMOptionsPage::Sound Sound() { return {board, serverBoard, &music, &tunes, false}; }
    TrainingParams training;
    ClipboardParams clipboard;
    FrameParams frame;
    TranscriptData transcription;
    int reloads = 0;
    CLanguagePPage::Languages Languages() {
        return {&transcription, [this] { ++reloads; }};
    }
    // The database the training page's Browse chooses, and whether it qualifies.
    std::string chosenDatabase;
    bool chosenQualifies = true;
    // Stands in for choosing a database: the path goes out through the reference, and the return
    // value says whether the database qualifies.
    CTrainingOptionsDia::ChooseDatabase Choose() {
        return [this](TrainingKind, DirEntry& chosen) {
            chosen = DirEntry(SString(chosenDatabase.c_str()));
            return chosenQualifies;
        };
    }
    TournamentParams tournament;
    std::unique_ptr<TestEdition> edition;
    // The list indexes passed to replace, in order; empty as long as the edition was not
    // exchanged.
    std::vector<int> replaced;
    std::unique_ptr<COptionsSheet> sheet;
    plat::HWND page = nullptr;
};

// The controls depend on each other in two steps. The tournament box enables the log file, PGN,
// opponent and time controls, and the PGN box then enables its Browse button.
TEST_F(VersionPageTest, TheTournamentVersionEnablesItsControlsAndKeepsTheirValues) {
    tournament.operatingTime = 7;
    tournament.logFile = true;
    tournament.opponent = SString("stockfish");
    Open();
    // The current edition is "Ardenix Pro" and the list holds "ArdenixPro" at index 1, so this
    // selection relies on the comparison without blanks.
    EXPECT_EQ(
        plat::SendMessage(plat::GetDlgItem(page, Version::kEditions), plat::CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(Checked(page, Version::kTournament));
    for (int id : {Version::kLogFile, Version::kPgn, Version::kOpponent, Version::kOperatingTime,
                   Version::kBrowsePgn})
        EXPECT_FALSE(Enabled(id)) << id;
    // Disabled controls still show the stored values, so these are not lost to the eye while the
    // tournament version is off.
    EXPECT_TRUE(Checked(page, Version::kLogFile));
    EXPECT_EQ(Text(page, Version::kOpponent), "stockfish");
    EXPECT_EQ(Text(page, Version::kOperatingTime), "7");
    EXPECT_EQ(Text(page, Version::kPgn), "PGN:");

    ClickCheck(page, Version::kTournament);
    for (int id : {Version::kLogFile, Version::kPgn, Version::kOpponent, Version::kOperatingTime})
        EXPECT_TRUE(Enabled(id)) << id;
    // The tournament version alone is not enough for Browse, since PGN is still unticked here.
    EXPECT_FALSE(Enabled(Version::kBrowsePgn));
    ClickCheck(page, Version::kPgn);
    EXPECT_TRUE(Enabled(Version::kBrowsePgn));
    Screenshot(sheet->m_hWnd, "options_version");
    Click(plat::IDOK);
    EXPECT_TRUE(edition->IsTournamentVersion());
    EXPECT_TRUE(tournament.pgn);
    // PGN on without a chosen file writes to the default file.
    EXPECT_EQ(std::string(tournament.pgnFile.GetFull().GetStr()),
              "/home/user/Ardenix/Textfile/Publish.pgn");
    EXPECT_EQ(tournament.operatingTime, 7);
    // The selection was not changed, so OK must keep the edition object and set its tournament
    // flag in place.
    EXPECT_TRUE(replaced.empty());
}

// 99 is the largest time accepted. With 100 the page refuses to be left, so SetActivePage returns
// false and the version page stays active; with 99 the same call succeeds.
TEST_F(VersionPageTest, AnOperatingTimeOutsideItsRangeKeepsThePage) {
    Open();
    ClickCheck(page, Version::kTournament);
    TypeText(page, Version::kOperatingTime, "100");
    EXPECT_FALSE(sheet->SetActivePage(COptionsSheet::kGamePage));
    EXPECT_EQ(sheet->GetActiveIndex(), COptionsSheet::kVersionPage);
    TypeText(page, Version::kOperatingTime, "99");
    EXPECT_TRUE(sheet->SetActivePage(COptionsSheet::kGamePage));
    // OK is pressed while the game page is active, yet the time typed on the version page is
    // stored.
    Click(plat::IDOK);
    EXPECT_EQ(tournament.operatingTime, 99);
}

TEST_F(VersionPageTest, AnotherEditionReplacesTheCurrentOne) {
    Open();
    const plat::HWND list = plat::GetDlgItem(page, Version::kEditions);
    // CB_SETCURSEL changes the selection without sending CBN_SELCHANGE, so the notification is
    // sent by hand. It carries the control's id in the low word and the code in the high word, as
    // a user's choice would.
    plat::SendMessage(list, plat::CB_SETCURSEL, 2, 0);
    plat::SendMessage(page, plat::WM_COMMAND,
                      plat::MAKEWPARAM(Version::kEditions, plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(list));
    // Equality, not a bit test: choosing an edition marks that one change and nothing else.
    EXPECT_EQ(sheet->GetVersionPage()->GetChangeBits(), Version::kEditionBit);
    ClickCheck(page, Version::kTournament);
    // Apply stores like OK but leaves the sheet open, so the page's change bits can still be read
    // below.
    Click(plat::ID_APPLY_NOW);
    EXPECT_EQ(replaced, std::vector<int>{2});
    EXPECT_EQ(edition->GetName(), SString("Ardenix Club"));
    // The new edition takes the tournament version.
    EXPECT_TRUE(edition->IsTournamentVersion());
    // Applying clears the bits, so the same edition is not taken for a pending change again.
    EXPECT_EQ(sheet->GetVersionPage()->GetChangeBits(), 0u);
}

} // namespace
