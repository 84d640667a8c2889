// The options sheet with its clocks-and-notation, game and engine-assistance pages: what they
// show of the settings, what each control stores, Apply and the events after OK, the page the
// sheet opens on, and pictures of the pages (screenshots/options_clock.png, options_game.png,
// options_engine.png).
#include "app/optionssheet/optionssheet.h"

#include "app/chess/localizednotation.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/manager/dbmanager.h"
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
#include "app/shell/rzframewinmgr.h"
#include "app/shell/standinglobals.h"
#include "framework/base/charset.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/screen.h"

#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Game = CGameOptionsPPage;
using Engine = CEngineSearchParamsPPage;
using Layout = CLayoutDialog;

// Records the message boxes the program shows while it exists.
class RecordingFeedback {
public:
    // Members are built in the order of their declaration, so ui exists before its address is
    // installed, and previous, declared last, receives the service that was active until then.
    // Moving previous above ui would install the address of an object not yet built.
    RecordingFeedback() : previous(plat::SetUiService(&ui)) {}
    // The body runs before the members are destroyed, so the earlier service is back in place
    // before ui goes away.
    ~RecordingFeedback() { plat::SetUiService(previous); }
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous;
};

// Hears every application event as its kind and word.
class EventLog : public AppEventBusDevice {
public:
    // Events are kept in the order they arrive, and the tests compare the whole list, so an extra,
    // missing or reordered event fails them.
    void OnAppEvent(AppEvent& event) override { heard.emplace_back(event.kind, event.word); }
    std::vector<std::pair<int, int>> heard;
};

// Owns one object for each group of settings and gives them to a sheet. A test sets fields, calls
// Open or Run, works the controls through window messages and then reads the same objects back.
// SetUp builds the sheet before the test sets its fields; that works because the sheet refers to
// these objects and reads them when it is shown. Callbacks of the pages are answered by counters
// and preset values of this fixture.
class OptionsSheetTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The sheet opens on the game page unless a test says otherwise.
        app.OptPg = COptionsSheet::kGamePage;
        // The sheet has no window yet; Open or Run creates it, so a test can still change the
        // settings and the opening page.
        sheet = std::make_unique<COptionsSheet>(nullptr, Settings());
    }
    // The list fills the fields by their position in OptionsSettings, so a field inserted there
    // shifts the values here. The design board, the backgrounds and the tablebase file are set by
    // name afterwards. The callbacks inside capture this fixture, so the result must not outlive
    // it.
    OptionsSettings Settings() {
        OptionsSettings settings{app,         chess,    playing,   engineSearch, layout,
                                 Sound(),     training, clipboard, Choose(),     &frame,
                                 Languages(), nullptr,  {},        nullptr,      {}};
        settings.designBoard = &board;
        settings.backgrounds = Backgrounds();
        settings.tablebaseFile = SString(tablebaseFile.c_str());
        return settings;
    }
    // The tablebase page's ini file, removed after the test.
    const std::filesystem::path tablebaseFile =
        std::filesystem::temp_directory_path() /
        ("ardenix-optionssheet-" + std::to_string(getpid()) + "-Tarvesk.ini");
    // Two library backgrounds of each kind; the choosers answer with the test's choices.
    CDesignPPage::Backgrounds Backgrounds() {
        // With two library names in each list, positions 0 and 1 are the library, position 2 is
        // the plain colour and position 3 the user's picture. The design tests select by these
        // positions, so adding a name here moves them.
        return {{SString("Oak"), SString("Slate")},
                {SString("Marble"), SString("Felt")},
                [this](Color& colour) {
                    // Answers as a user who cancels the colour dialog, and counts the question so
                    // that a test can tell the dialog was asked for at all.
                    ++colourQuestions;
                    return false;
                },
                [](DirEntry& picture) {
                    picture = DirEntry(SString("/pictures/Sky.png"));
                    return true;
                },
                [this] { ++ownDrawing; }};
    }
    // How often the design page asked for a colour.
    int colourQuestions = 0;
    // How often the design page asked for the program's own drawing of the controls.
    int ownDrawing = 0;
    void TearDown() override {
        // A modal run has already ended its window, and some tests never open one; only a sheet
        // left open by Open still has a handle here. The window goes first, then the sheet object,
        // then the base fixture.
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        std::error_code ignored;
        // Called with an error code so that it does not throw if the file cannot be removed; the
        // result does not matter to the test.
        std::filesystem::remove(tablebaseFile, ignored);
        EntryDialogTest::TearDown();
    }
    // Shows the sheet without running it modally.
    void Open() {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(sheet->Create(nullptr));
        PaintAll(sheet->m_hWnd);
    }
    // For the buttons of the sheet itself, such as OK, Cancel and Apply; controls on a page are
    // clicked with ClickCheck and the page's handle.
    void Click(int id) { driver.Click(sheet->m_hWnd, id); }
    // The page handles are read at each call. Ask for them after Open or inside a running sheet,
    // since the page has no window before that.
    plat::HWND LayoutPage() { return sheet->GetLayoutPage().m_hWnd; }
    plat::HWND GamePage() { return sheet->GetGamePage().m_hWnd; }
    plat::HWND MultimediaPage() { return sheet->GetMultimediaPage().m_hWnd; }
    plat::HWND TrainingPage() { return sheet->GetTrainingPage().m_hWnd; }
    plat::HWND ClipboardPage() { return sheet->GetClipboardPage().m_hWnd; }
    // The design and language pages come as pointers and are used unchecked here, so the sheet
    // must have been built with both, as it is from Settings().
    plat::HWND DesignPage() { return sheet->GetDesignPage()->m_hWnd; }
    plat::HWND LanguagePage() { return sheet->GetLanguagePage()->m_hWnd; }
    plat::HWND EnginePage() { return sheet->GetEnginePage().m_hWnd; }
    // Replaces an edit's text as typing does: the edit reports the change.
    static void TypeText(plat::HWND page, int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    // Apply shows whether the pages have reported a change, so the tests use it to tell a counted
    // change from one that is only stored.
    bool ApplyEnabled() {
        return plat::IsWindowEnabled(sheet->GetDlgItem(plat::ID_APPLY_NOW)) != 0;
    }

    // Members are built from top to bottom and destroyed in reverse: the bus exists before the log
    // of its events, and the sheet, declared last, goes before the settings it refers to.
    AppEventBus bus;
    EventLog events;
    AppParams app;
    ChessParams chess;
    PlayingParams playing;
    EngineSearchParams engineSearch;
    QuarnLayoutParams layout;
    BoardParams board{SString("Board")};
    BoardParams serverBoard{SString("ServerBoard")};
    BackgroundMusic music{nullptr};
    NameTunePlayer tunes;
    // Both boards are handed over because the page's single box for 3D sounds writes to the two of
    // them.
    CMMOptionsPage::Sound Sound() { return {board, serverBoard, &music, &tunes, false}; }
    TrainingParams training;
    ClipboardParams clipboard;
    FrameParams frame;
    TranscriptData transcription;
    // Counts the requests to load the text catalogs again, which only a new program language
    // should cause.
    int reloads = 0;
    CLanguagePPage::Languages Languages() {
        return {&transcription, [this] { ++reloads; }};
    }
    // The database the training page's Browse chooses, and whether it qualifies.
    std::string chosenDatabase;
    // The answer to the next choice. The chooser reads it when Browse is pressed, so a test may
    // set it after SetUp.
    bool chosenQualifies = true;
    CTrainingOptionsDia::ChooseDatabase Choose() {
        // The path is filled in even when the answer is false. That lets the page tell a refused
        // database, which shows an error, from no choice at all, where the path is empty and no
        // message appears.
        return [this](TrainingKind, DirEntry& chosen) {
            chosen = DirEntry(SString(chosenDatabase.c_str()));
            return chosenQualifies;
        };
    }
    std::unique_ptr<COptionsSheet> sheet;
};

// ---- Every page inside the sheet ----

// A screen users have: its size in pixels.
struct ScreenCase {
    // Becomes part of the test's name and of the picture files, so it may hold only letters and
    // digits.
    const char* name;
    int width;
    int height;
};

// Runs the sheet with its full set of pages on screens of given sizes and measures whether the
// pages and their controls fit.
class SheetOnScreens : public OptionsSheetTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        OptionsSheetTest::SetUp();
        const plat::RECT screen{0, 0, GetParam().width, GetParam().height};
        // Set before the sheet below is built and shown, so that it finds this screen and not the
        // one of the machine running the test.
        plat::SetScreenOverride(&screen, &screen);
        // The sheet of the program's edition with its version page: every page it can show.
        OptionsSettings settings = Settings();
        settings.tournament = &tournament;
        // Replaces the sheet that the base SetUp made. That one was never shown, so it can simply
        // be dropped.
        sheet = std::make_unique<COptionsSheet>(nullptr, settings);
    }
    void TearDown() override {
        OptionsSheetTest::TearDown();
        // The override is lifted last, after the windows are gone, so later tests get the ordinary
        // screen again.
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // The rectangle of the window in the client coordinates of the other.
    static plat::RECT RectIn(plat::HWND window, plat::HWND other) {
        // Window rectangles are in screen coordinates, so both corners are converted. A window at
        // screen position 110, 220 lies at 10, 20 in another whose client area starts at 100, 200.
        plat::RECT area;
        plat::GetWindowRect(window, &area);
        plat::POINT topLeft{area.left, area.top};
        plat::POINT bottomRight{area.right, area.bottom};
        plat::ScreenToClient(other, &topLeft);
        plat::ScreenToClient(other, &bottomRight);
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    static bool Within(const plat::RECT& inner, const plat::RECT& outer) {
        // Touching edges count as inside, so a page may fill its area exactly.
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }
    // Turns to the page as a user does with the mouse: a click on its tab, after clicks on the
    // strip's right arrow while the tab is not in the strip's free part.
    void ClickTab(plat::HWND tabs, int index) {
        // Each round either clicks the tab and returns or clicks the right arrow once. The arrow
        // only brings in tabs from the right, so the caller has to go through the pages in rising
        // order. Twice the number of pages is the limit, which stops the loop if the strip does
        // not scroll.
        plat::RECT strip;
        plat::GetClientRect(tabs, &strip);
        for (int clicks = 0; clicks < 2 * sheet->GetPageCount(); ++clicks) {
            plat::RECT tab;
            // Asked again in each round, because a click on the arrow moves all the tabs.
            ASSERT_TRUE(plat::SendMessage(tabs, plat::TCM_GETITEMRECT, index,
                                          reinterpret_cast<plat::LPARAM>(&tab)));
            const int height = tab.bottom - tab.top;
            const int x = (tab.left + tab.right) / 2;
            const int y = (tab.top + tab.bottom) / 2;
            // The arrows, when the strip scrolls, take less than two tab heights at its end.
            const bool free = x >= 0 && x < strip.right - 2 * height;
            plat::SendMessage(tabs, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                              plat::MakePointParam(free ? x : strip.right - 2, y));
            if (free)
                return;
        }
        // Reached only when no round found the tab free. The failure ends this helper, and the
        // caller's check of the active page then stops the test.
        FAIL() << "tab " << index << " never came into the strip";
    }
    TournamentParams tournament;
};

TEST_P(SheetOnScreens, EveryPageIsReachedByItsTabAndLiesWholeInsideTheSheet) {
    Open();
    // Measured only after centring, since the place of the sheet on the screen is part of what is
    // checked.
    sheet->CenterWindow(nullptr);
    const std::string screen = GetParam().name;
    plat::RECT sheetArea;
    plat::GetWindowRect(sheet->m_hWnd, &sheetArea);
    EXPECT_TRUE(Within(sheetArea, plat::RECT{0, 0, GetParam().width, GetParam().height}))
        << screen << ": the sheet lies off the screen";
    const plat::HWND tabs = sheet->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    // Starts as the whole tab control in the sheet's coordinates. TCM_ADJUSTRECT with 0 then
    // shrinks it to the area below the tabs, where a page may lie.
    plat::RECT display = RectIn(tabs, sheet->m_hWnd);
    plat::SendMessage(tabs, plat::TCM_ADJUSTRECT, 0, reinterpret_cast<plat::LPARAM>(&display));
    // Indexes start at 0 and the version page is the last, so the count is its index plus one. A
    // missing page would otherwise go unmeasured without notice.
    ASSERT_EQ(sheet->GetPageCount(), COptionsSheet::kVersionPage + 1);
    for (int index = 0; index < sheet->GetPageCount(); ++index) {
        const std::string page = screen + " page " + std::to_string(index);
        ClickTab(tabs, index);
        // An assertion and not an expectation: with another page active, all the measurements
        // below would be of the wrong one.
        ASSERT_EQ(sheet->GetActiveIndex(), index) << page << ": its tab did not turn to it";
        const plat::HWND shown = sheet->GetActivePage()->m_hWnd;
        ASSERT_TRUE(plat::IsWindowVisible(shown)) << page;
        const plat::RECT pageArea = RectIn(shown, sheet->m_hWnd);
        EXPECT_TRUE(Within(pageArea, display)) << page << ": the page lies outside the sheet";
        plat::RECT inside;
        plat::GetClientRect(shown, &inside);
        // Walks the direct children of the page. Hidden controls are left out, since the user
        // cannot see them cut off, and a failure names the control by id and text.
        for (plat::HWND control = plat::GetWindow(shown, plat::GW_CHILD); control;
             control = plat::GetWindow(control, plat::GW_HWNDNEXT))
            if (plat::IsWindowVisible(control))
                EXPECT_TRUE(Within(RectIn(control, shown), inside))
                    << page << ": control " << plat::GetDlgCtrlID(control) << " ("
                    << plat::GetWindowText(control) << ") is cut off";
        PaintAll(sheet->m_hWnd);
        // One picture for each screen and page, such as options_XGA_page0.png, so the two sizes do
        // not overwrite each other.
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(
            sheet->m_hWnd,
            (shots / ("options_" + screen + "_page" + std::to_string(index) + ".png")).string()));
    }
}

// A small and a large screen: on the small one the sheet has to fit at all, on the large one the
// layout must not depend on the tight space.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetOnScreens,
                         ::testing::Values(ScreenCase{"XGA", 1024, 768},
                                           ScreenCase{"QHD", 2560, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsSheetTest, TheGamePageShowsTheSettings) {
    // The radio settings and the check boxes get a mix of values, so a page that ignored the
    // settings and showed one fixed state would fail.
    playing.Resign = 2;
    playing.Draw = 0;
    playing.HintDepth = 12;
    playing.BlunderThresh = 150;
    chess.MiniVivize = 1;
    chess.PreMove = 2;
    chess.DisplayECO = false;
    playing.TurnBoard = true;
    chess.MarkMoveArrow = false;
    chess.AlwaysPromoteQueen = true;
    Open();
    const plat::HWND page = GamePage();
    // A stored number is the place of the button in its group, counted from 0: Resign 2 checks
    // 1302, Draw 0 checks 1305, MiniVivize 1 checks 1311 and PreMove 2 checks 1315.
    EXPECT_TRUE(Checked(page, 1302));
    EXPECT_FALSE(Checked(page, 1301));
    EXPECT_TRUE(Checked(page, 1305));
    EXPECT_TRUE(Checked(page, 1311));
    EXPECT_TRUE(Checked(page, 1315));
    EXPECT_EQ(Text(page, Game::kHintTime), "12");
    EXPECT_EQ(Text(page, Game::kThreshold), "150");
    EXPECT_FALSE(Checked(page, Game::kDisplayEco));
    EXPECT_TRUE(Checked(page, Game::kTurnBoard));
    EXPECT_FALSE(Checked(page, Game::kMoveArrow));
    EXPECT_TRUE(Checked(page, Game::kPromoteQueen));
    // Filling the controls while the page opens must not count as a change by the user.
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(plat::GetWindowText(sheet->m_hWnd), "Options");
    Screenshot(sheet->m_hWnd, "options_game");
}

// A check box of the game page and the setting it stores.
struct GameCheckCase {
    const char* name;
    int box;
    // Reads the setting behind the box. It gets both objects because some boxes store into the
    // chess settings and others into the playing settings; each case ignores the one it does not
    // need.
    bool (*setting)(const ChessParams&, const PlayingParams&);
};

class GameCheckBoxes : public OptionsSheetTest,
                       public ::testing::WithParamInterface<GameCheckCase> {};

TEST_P(GameCheckBoxes, AClickEnablesApplyAndOkStoresIt) {
    const GameCheckCase& box = GetParam();
    // The test expects the opposite of this value at the end, so it holds whatever the default of
    // the setting is.
    const bool before = box.setting(chess, playing);
    Open();
    ClickCheck(GamePage(), box.box);
    EXPECT_TRUE(ApplyEnabled());
    // Looked at before OK: it proves that the click itself marked the page as changed.
    EXPECT_EQ(sheet->GetGamePage().GetChangeBits(), Game::kChangeBit);
    Click(plat::IDOK);
    EXPECT_EQ(box.setting(chess, playing), !before);
}

INSTANTIATE_TEST_SUITE_P(
    Game, GameCheckBoxes,
    ::testing::Values(
        GameCheckCase{"DisplayEco", Game::kDisplayEco,
                      [](const ChessParams& c, const PlayingParams&) { return c.DisplayECO; }},
        GameCheckCase{"TurnBoard", Game::kTurnBoard,
                      [](const ChessParams&, const PlayingParams& p) { return p.TurnBoard; }},
        GameCheckCase{"MoveArrow", Game::kMoveArrow,
                      [](const ChessParams& c, const PlayingParams&) { return c.MarkMoveArrow; }},
        GameCheckCase{
            "PromoteQueen", Game::kPromoteQueen,
            [](const ChessParams& c, const PlayingParams&) { return c.AlwaysPromoteQueen; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A text typed into a coach field and the number it stores.
struct CoachTextCase {
    const char* name;
    const char* text;
    // The one value expected in both coach settings, since the same text goes into both fields.
    int stored;
};

class CoachTexts : public OptionsSheetTest, public ::testing::WithParamInterface<CoachTextCase> {};

TEST_P(CoachTexts, StoreTheirLeadingInteger) {
    Open();
    // The hint and threshold fields follow the same rule, so one text tests them together.
    TypeText(GamePage(), Game::kHintTime, GetParam().text);
    TypeText(GamePage(), Game::kThreshold, GetParam().text);
    EXPECT_TRUE(ApplyEnabled());
    Click(plat::IDOK);
    EXPECT_EQ(playing.HintDepth, GetParam().stored);
    EXPECT_EQ(playing.BlunderThresh, GetParam().stored);
}

// Digits are read from the start and the rest is dropped: "12s" stores 12. A text without a
// leading number, like an empty one, stores 0 and does not keep the old value.
INSTANTIATE_TEST_SUITE_P(Game, CoachTexts,
                         ::testing::Values(CoachTextCase{"Number", "25", 25},
                                           CoachTextCase{"Letters", "abc", 0},
                                           CoachTextCase{"NumberThenLetters", "12s", 12},
                                           CoachTextCase{"Empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsSheetTest, RadioGroupsStoreTheirIndexAndAnEmptyGroupKeepsItsSetting) {
    // A stored value without a button leaves the resign group without a selection.
    playing.Resign = 5;
    // Starts at 2 so that the 0 found at the end can only come from the click on button 1305.
    playing.Draw = 2;
    Open();
    const plat::HWND page = GamePage();
    for (int button : Game::kResign)
        EXPECT_FALSE(Checked(page, button)) << button;
    ClickCheck(page, 1305);
    ClickCheck(page, 1312);
    ClickCheck(page, 1313);
    Click(plat::IDOK);
    // A group with no button selected has no index to store. Writing one anyway would replace the
    // 5, which the page could not show, with a value the user never chose.
    EXPECT_EQ(playing.Resign, 5);
    EXPECT_EQ(playing.Draw, 0);
    // Button 1312 is the third of its group and stores 2; 1313 is the first of the next group and
    // stores 0.
    EXPECT_EQ(chess.MiniVivize, 2);
    EXPECT_EQ(chess.PreMove, 0);
}

TEST_F(OptionsSheetTest, AChangeNotAppliedIsStillShownAfterVisitingAnotherPage) {
    // Set on, so that the click below takes the mark away and a page filled afresh from the old
    // value would show it again.
    chess.DisplayECO = true;
    Open();
    ClickCheck(GamePage(), Game::kDisplayEco);
    // Both turns are asserted: if the sheet stayed on the game page, the check below would pass
    // without the page ever having been left.
    ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kEnginePage));
    ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kGamePage));
    EXPECT_FALSE(Checked(GamePage(), Game::kDisplayEco));
    Click(plat::IDCANCEL);
    // Leaving the page stored it; Cancel keeps what was stored.
    EXPECT_FALSE(chess.DisplayECO);
}

TEST_F(OptionsSheetTest, ApplyAnnouncesTheGamePagesChangesOnce) {
    Open();
    ClickCheck(GamePage(), Game::kTurnBoard);
    Click(plat::ID_APPLY_NOW);
    // The setting is on by default, so the one click turns it off.
    EXPECT_FALSE(playing.TurnBoard);
    EXPECT_FALSE(ApplyEnabled());
    // One event with word 0, and no design change: turning the board is announced as a settings
    // change only.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{Game::kSettingsEvent, 0}}));
    // Applying clears the bits, and this is what keeps OK from announcing the same change a second
    // time.
    EXPECT_EQ(sheet->GetGamePage().GetChangeBits(), 0u);
    // Nothing is left to announce after OK.
    Click(plat::IDOK);
    EXPECT_EQ(events.heard.size(), 1u);
}

TEST_F(OptionsSheetTest, OkAnnouncesTheDesignChangeAndTheSettingsEvent) {
    // The function runs while the sheet is modal inside Run, so it has to press a button that
    // closes the sheet; otherwise Run would not return.
    driver.Arm([this](plat::HWND dialog) {
        ClickCheck(GamePage(), Game::kMoveArrow);
        ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kEnginePage));
        ClickCheck(EnginePage(), Engine::kEngineLine);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(sheet->Run());
    // Both settings are on by default; one click on each page turned them off.
    EXPECT_FALSE(chess.MarkMoveArrow);
    EXPECT_FALSE(engineSearch.HistPieceMv);
    // The arrow change is announced twice, first as a design change with word 0x400 and then as
    // the settings event. The engine page follows with its own event. The order is part of the
    // check.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{DesignChangeEvent::kKind, 0x400},
                                                              {Game::kSettingsEvent, 0},
                                                              {Engine::kEngineEvent, 0}}));
}

TEST_F(OptionsSheetTest, CancelAnnouncesNothing) {
    driver.Arm([this](plat::HWND dialog) {
        ClickCheck(GamePage(), Game::kDisplayEco);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    // Run answers false for Cancel, and the change bit of the clicked box must not lead to an
    // event.
    EXPECT_FALSE(sheet->Run());
    EXPECT_TRUE(events.heard.empty());
}

TEST_F(OptionsSheetTest, TheEnginePageShowsAndStoresItsFourBoxes) {
    // The four settings alternate between on and off, so two boxes swapped on the page would be
    // noticed.
    engineSearch.HistPieceMv = true;
    playing.Tutor = false;
    chess.Spy = true;
    chess.ThreatenedSqs = false;
    Open();
    ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kEnginePage));
    const plat::HWND page = EnginePage();
    for (int box : {Engine::kEngineLine, Engine::kCoach, Engine::kSpy, Engine::kThreatenedSquares})
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(page, box))) << box;
    EXPECT_TRUE(Checked(page, Engine::kEngineLine));
    EXPECT_FALSE(Checked(page, Engine::kCoach));
    EXPECT_TRUE(Checked(page, Engine::kSpy));
    EXPECT_FALSE(Checked(page, Engine::kThreatenedSquares));
    Screenshot(sheet->m_hWnd, "options_engine");
    // Only the engine-line box counts as a change.
    for (int box : {Engine::kCoach, Engine::kSpy, Engine::kThreatenedSquares})
        ClickCheck(page, box);
    // These three clicks change the boxes, yet they leave Apply grey and the change bits at 0.
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(sheet->GetEnginePage().GetChangeBits(), 0u);
    ClickCheck(page, Engine::kEngineLine);
    EXPECT_TRUE(ApplyEnabled());
    Click(plat::ID_APPLY_NOW);
    // Apply stores the whole page: the three boxes that did not enable it are taken along with the
    // engine line, each turned to the opposite of its starting value.
    EXPECT_FALSE(engineSearch.HistPieceMv);
    EXPECT_TRUE(playing.Tutor);
    EXPECT_FALSE(chess.Spy);
    EXPECT_TRUE(chess.ThreatenedSqs);
    // The other three boxes were stored without an event of their own.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{Engine::kEngineEvent, 0}}));
}

// The page stored in the general settings and the page the sheet opens on.
struct StoredPageCase {
    const char* name;
    int stored;
    // Differs from the stored number when that number is no page of the sheet.
    int opened;
};

class StoredPages : public OptionsSheetTest,
                    public ::testing::WithParamInterface<StoredPageCase> {};

TEST_P(StoredPages, TheSheetOpensOnTheStoredPageAndStoresTheLastOne) {
    app.OptPg = GetParam().stored;
    // No page has this index, so the test fails if the function below never runs.
    int opened = -1;
    driver.Arm([&](plat::HWND dialog) {
        opened = sheet->GetActiveIndex();
        // Moves away from the opening page, so the number stored at the end can be told from the
        // one read at the start.
        ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kEnginePage));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(sheet->Run());
    EXPECT_EQ(opened, GetParam().opened);
    // The last page is remembered even though the sheet was cancelled, because it is no setting
    // that the user edits.
    EXPECT_EQ(app.OptPg, COptionsSheet::kEnginePage);
}

// Numbers that fit are used as they are. Too large a number is not cut to the last page: 10 opens
// page 0, and so does -3.
INSTANTIATE_TEST_SUITE_P(Sheet, StoredPages,
                         ::testing::Values(StoredPageCase{"First", 0, 0},
                                           StoredPageCase{"Second", 1, 1},
                                           StoredPageCase{"Last", 7, 7},
                                           StoredPageCase{"BeyondTheLast", 10, 0},
                                           StoredPageCase{"Negative", -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The clocks and notation page ----

// A stored "NotaType" and the length button that shows it.
struct NotationTypeCase {
    const char* name;
    int stored;
    // The button expected to be checked; the other one of the pair must then be clear.
    int button;
};

class NotationTypes : public OptionsSheetTest,
                      public ::testing::WithParamInterface<NotationTypeCase> {};

TEST_P(NotationTypes, AnyTypeButShortSelectsTheLongNotation) {
    // Set together with the opening page before Open, since the page reads the type when it is
    // shown.
    chess.NotaType = GetParam().stored;
    app.OptPg = COptionsSheet::kLayoutPage;
    Open();
    // Goes through all the length buttons, so the test also fails if both are checked or neither
    // is.
    for (int button : Layout::kNotationLengths)
        EXPECT_EQ(Checked(LayoutPage(), button), button == GetParam().button) << button;
}

// Only 0 means short. 4 is the value the page itself stores for long, and 1 stands for any other
// number, which is shown as long too.
INSTANTIATE_TEST_SUITE_P(Layout, NotationTypes,
                         ::testing::Values(NotationTypeCase{"Short", 0, 1309},
                                           NotationTypeCase{"Long", 4, 1310},
                                           NotationTypeCase{"Other", 1, 1310}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsSheetTest, TheClocksPageShowsTheSettingsAndThePieceLetters) {
    chess.ClockType = 2;
    chess.ClockDiff = true;
    chess.LogoClock = false;
    chess.Figurines = false;
    chess.AnnoTime = true;
    // The two recording settings get opposite values, so boxes wired the wrong way round would be
    // noticed.
    layout.recordEvals = true;
    layout.recordExpected = false;
    app.OptPg = COptionsSheet::kLayoutPage;
    Open();
    const plat::HWND page = LayoutPage();
    // Clock type 2 belongs to button 1219, while type 1 is button 1216. The ids do not run in step
    // with the types, so do not compute one from the other.
    EXPECT_TRUE(Checked(page, 1219));
    EXPECT_TRUE(Checked(page, Layout::kTimeDifference));
    EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(page, Layout::kTimeDifference)));
    EXPECT_FALSE(Checked(page, Layout::kLogo));
    EXPECT_TRUE(Checked(page, 1306));
    // With figurines off, the button for letters is checked, and its own text shows the piece
    // letters of the language in use.
    EXPECT_EQ(Text(page, 1306), "KQNBRP");
    EXPECT_TRUE(Checked(page, Layout::kRecordTime));
    EXPECT_TRUE(Checked(page, Layout::kRecordEvaluations));
    EXPECT_FALSE(Checked(page, Layout::kRecordExpected));
    Screenshot(sheet->m_hWnd, "options_clock");
}

TEST_F(OptionsSheetTest, TheAnalogueClockDisablesTheTimeDifferenceButKeepsIt) {
    chess.ClockType = 0;
    // On at the start, so that the test can see whether disabling the box also loses its mark.
    chess.ClockDiff = true;
    chess.Figurines = true;
    app.OptPg = COptionsSheet::kLayoutPage;
    Open();
    const plat::HWND page = LayoutPage();
    ClickCheck(page, 1216);
    // The box is only greyed for clock type 1. Its mark stays, and so does the stored setting, so
    // going back to another clock brings the user's choice back.
    EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(page, Layout::kTimeDifference)));
    EXPECT_TRUE(Checked(page, Layout::kTimeDifference));
    // The other groups keep their buttons.
    EXPECT_TRUE(Checked(page, 1305));
    EXPECT_TRUE(Checked(page, 1309));
    // A change of the clock reports the clock bit alone; the notation bit would cause a needless
    // second event.
    EXPECT_EQ(sheet->GetLayoutPage().GetChangeBits(), Layout::kClockBit);
    Click(plat::ID_APPLY_NOW);
    EXPECT_EQ(chess.ClockType, 1);
    EXPECT_TRUE(chess.ClockDiff);
    EXPECT_TRUE(chess.Figurines);
    // One design change and no settings event, which only the notation bit brings with it.
    EXPECT_EQ(events.heard,
              (std::vector<std::pair<int, int>>{{DesignChangeEvent::kKind, Layout::kClockBit}}));
}

TEST_F(OptionsSheetTest, ANotationChangeIsHandedToTheMoveWriterAndAnnounced) {
    chess.Figurines = true;
    chess.NotaType = 0;
    app.OptPg = COptionsSheet::kLayoutPage;
    Open();
    const plat::HWND page = LayoutPage();
    // Button 1306 takes letters in place of figurines, and 1310 takes the long form.
    ClickCheck(page, 1306);
    ClickCheck(page, 1310);
    ClickCheck(page, Layout::kRecordExpected);
    Click(plat::ID_APPLY_NOW);
    EXPECT_FALSE(chess.Figurines);
    EXPECT_EQ(chess.NotaType, 4);
    EXPECT_TRUE(layout.recordExpected);
    // The notation in use is global state outside the fixture. Apply changes it at once, which is
    // why this test has to set it back before it ends.
    EXPECT_EQ(GetNotationSettings().style, 4);
    EXPECT_EQ(GetNotationLetters().Get(1), SString("K"));
    EXPECT_EQ(GetNotationSettings().captureSign, 'x');
    // The notation bit goes out twice, as a design change and as a settings event. The box for the
    // expected move is stored as well but adds nothing to the list.
    EXPECT_EQ(events.heard,
              (std::vector<std::pair<int, int>>{{DesignChangeEvent::kKind, Layout::kNotationBit},
                                                {Layout::kSettingsEvent, Layout::kNotationBit}}));
    // Back to figurines for the other tests.
    ClickCheck(page, 1305);
    ClickCheck(page, 1309);
    Click(plat::IDOK);
    EXPECT_EQ(GetNotationSettings().style, 0);
    // Language -1 is what the letters hold once figurines are back, so no language's letters are
    // in use.
    EXPECT_EQ(GetNotationLetters().language, -1);
}

TEST_F(OptionsSheetTest, APageOnlyLookedAtStoresItsValuesUnchangedAndAnnouncesNothing) {
    // The values picked here are not the first choice of their groups, so a page that fell back to
    // its first button while storing would change them.
    chess.ClockType = 1;
    chess.NotaType = 4;
    layout.recordEvals = true;
    app.OptPg = COptionsSheet::kLayoutPage;
    driver.Arm([this](plat::HWND dialog) {
        // Turning away makes the clocks page store itself, and OK then finds no change bit to
        // announce.
        ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kGamePage));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(sheet->Run());
    EXPECT_EQ(chess.ClockType, 1);
    EXPECT_EQ(chess.NotaType, 4);
    EXPECT_TRUE(layout.recordEvals);
    EXPECT_TRUE(events.heard.empty());
}

// ---- The multimedia page ----

TEST_F(OptionsSheetTest, TalkingAndAnnouncingLoadAsAnnouncingAndStoreNoTalk) {
    // A combination that the visible buttons cannot express, as the one for talking is hidden. The
    // page must settle on one of the two.
    app.Talk = true;
    chess.ReadNotation = true;
    app.Chatter = false;
    app.OptPg = COptionsSheet::kMultimediaPage;
    Open();
    const plat::HWND page = MultimediaPage();
    // The controls exist in the page but are hidden, so the user has no way to choose talking
    // here.
    EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(page, CMMOptionsPage::kTalk)));
    EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(page, CMMOptionsPage::kTalkFile)));
    EXPECT_TRUE(Checked(page, CMMOptionsPage::kAnnounce));
    EXPECT_FALSE(Checked(page, CMMOptionsPage::kSilent));
    Screenshot(sheet->m_hWnd, "options_multimedia");
    Click(plat::IDOK);
    // Storing the page makes the choice definite: announcing stays on and talking goes off, even
    // though nothing was clicked.
    EXPECT_FALSE(app.Talk);
    EXPECT_TRUE(chess.ReadNotation);
    EXPECT_FALSE(app.Chatter);
}

TEST_F(OptionsSheetTest, BoardSoundsOffDisableTheThreeDSoundsButKeepThem) {
    chess.MoveSound = true;
    // The boards start out different. The box shows the value of the first, which is on, and the
    // server board takes it over when the page is stored.
    board.sound3D = true;
    serverBoard.sound3D = false;
    app.OptPg = COptionsSheet::kMultimediaPage;
    Open();
    const plat::HWND page = MultimediaPage();
    EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(page, CMMOptionsPage::kSound3D)));
    ClickCheck(page, CMMOptionsPage::kBoardSounds);
    EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(page, CMMOptionsPage::kSound3D)));
    // Greyed but still checked, so the choice is there again when the board sounds come back.
    EXPECT_TRUE(Checked(page, CMMOptionsPage::kSound3D));
    EXPECT_TRUE(ApplyEnabled());
    Click(plat::ID_APPLY_NOW);
    EXPECT_FALSE(chess.MoveSound);
    // Both boards take the 3D sounds; only a change of them is announced.
    EXPECT_TRUE(serverBoard.sound3D);
    // The server board has just gone from off to on, yet no event came: the value shown in the box
    // did not change, and the board sounds have no event here.
    EXPECT_TRUE(events.heard.empty());
    // The sounds are switched on again first, because the 3D box is disabled without them.
    ClickCheck(page, CMMOptionsPage::kBoardSounds);
    ClickCheck(page, CMMOptionsPage::kSound3D);
    Click(plat::ID_APPLY_NOW);
    EXPECT_FALSE(board.sound3D);
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{
                                {DesignChangeEvent::kKind, CMMOptionsPage::kSound3DBit}}));
}

// A music choice: what testing it and storing it do to the music and the name tune.
struct MusicCase {
    const char* name;
    int choice;
    // How often the music is stopped by the test button. It is 1 in every case, so whatever was
    // playing ends before the choice is tried.
    int stopsOnTest;
    // Whether the name tune counts as playing once OK has stored the choice.
    bool tuneAfterOk;
};

class MusicChoices : public OptionsSheetTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicChoices, TestingAndStoringDriveTheMusic) {
    app.OptPg = COptionsSheet::kMultimediaPage;
    Open();
    const plat::HWND page = MultimediaPage();
    // CB_SETCURSEL sends no notification, so the page has to read the list itself when the test
    // button is pressed or the page is stored.
    plat::SendMessage(plat::GetDlgItem(page, CMMOptionsPage::kMusic), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(GetParam().choice), 0);
    ClickCheck(page, CMMOptionsPage::kTestMusic);
    EXPECT_EQ(music.GetStopCount(), GetParam().stopsOnTest);
    // The sheet's player has no MIDI output here: the tune is asked for, nothing plays yet.
    EXPECT_FALSE(tunes.IsPlaying());
    // The name tune is composed for the name "Test", a guest, in mode 2.
    EXPECT_EQ(tunes.GetComposedName(), GetParam().choice == 1 ? SString("Test") : SString());
    if (GetParam().choice == 1) {
        EXPECT_EQ(tunes.GetComposedRank(), 0);
        EXPECT_EQ(tunes.GetComposedMode(), CMMOptionsPage::kTestTuneMode);
    }
    Click(plat::IDOK);
    EXPECT_EQ(app.Music, GetParam().choice);
    // Testing only composed the tune; storing the choice is what starts it, and only for choice 1.
    EXPECT_EQ(tunes.IsPlaying(), GetParam().tuneAfterOk);
}

INSTANTIATE_TEST_SUITE_P(Multimedia, MusicChoices,
                         ::testing::Values(MusicCase{"None", 0, 1, false},
                                           MusicCase{"NameTune", 1, 1, true},
                                           MusicCase{"Style", 3, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Settings from a damaged file ----

// Values out of their ranges, as a damaged settings file may hold them, and what the pages
// store after OK.
struct DamagedCase {
    // After the name come five values as the file may hold them, and then, in the same order, the
    // five values expected after OK.
    const char* name;
    int clockType;
    int music;
    int windowBackground;
    int boardBackground;
    int splitter;
    int storedClockType;
    int storedMusic;
    int storedWindowBackground;
    int storedBoardBackground;
    int storedSplitter;
};

class DamagedSettings : public OptionsSheetTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettings, PagesShowAndStoreValuesWithinTheirRanges) {
    // Set before Open, because the pages bring the values into range between reading them into the
    // controls and storing them.
    const DamagedCase& c = GetParam();
    chess.ClockType = c.clockType;
    app.Music = c.music;
    layout.backgroundType = c.windowBackground;
    board.backgroundKind = c.boardBackground;
    layout.splitter = c.splitter;
    Open();
    // Every page is visited, as a user looking through the sheet would.
    for (int page = 0; page < sheet->GetPageCount(); ++page)
        ASSERT_TRUE(sheet->SetActivePage(page));
    Click(plat::IDOK);
    EXPECT_EQ(chess.ClockType, c.storedClockType);
    EXPECT_EQ(app.Music, c.storedMusic);
    EXPECT_EQ(layout.backgroundType, c.storedWindowBackground);
    EXPECT_EQ(board.backgroundKind, c.storedBoardBackground);
    EXPECT_EQ(layout.splitter, c.storedSplitter);
}

// Values within range pass unchanged. Above it, clock type 9 becomes 2, music 40 becomes 6, both
// backgrounds become 101 and splitter 99 becomes 20. Below it everything becomes 0, except the
// splitter, whose lower limit is 3.
INSTANTIATE_TEST_SUITE_P(
    Sheet, DamagedSettings,
    ::testing::Values(DamagedCase{"InRange", 1, 3, 101, 100, 8, 1, 3, 101, 100, 8},
                      DamagedCase{"TooLarge", 9, 40, 157, 300, 99, 2, 6, 101, 101, 20},
                      DamagedCase{"Negative", -4, -5, -7, -1, -2, 0, 0, 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The training databases page ----

TEST_F(OptionsSheetTest, ATypedPathIsCheckedOnApplyLikeABrowsedOne) {
    training.Openings = DirEntry(SString("/data/Repertoire.rzh"));
    training.Endgames = DirEntry(SString("/data/Endings.rzh"));
    app.OptPg = COptionsSheet::kTrainingPage;
    // Has to exist before Apply is pressed, so that the error box is recorded and no real one
    // waits for a click.
    RecordingFeedback feedback;
    Open();
    std::vector<std::string> checked;
    // Stands in for the check that would open a database. It notes each path it is asked about and
    // accepts just one.
    sheet->GetTrainingPage().SetPathCheck([&checked](TrainingKind, const DirEntry& path) {
        checked.emplace_back(path.GetFull().GetStr());
        return std::string(path.GetFull().GetStr()) == "/data/Typed.rzh";
    });
    const plat::HWND page = TrainingPage();
    EXPECT_EQ(Text(page, CTrainingOptionsDia::kOpenings), "/data/Repertoire.rzh");
    Screenshot(sheet->m_hWnd, "options_training");
    TypeText(page, CTrainingOptionsDia::kEndgames, "/data/Typed.rzh");
    Click(plat::ID_APPLY_NOW);
    EXPECT_EQ(std::string(training.Endgames.GetFull().GetStr()), "/data/Typed.rzh");
    EXPECT_EQ(std::string(training.Openings.GetFull().GetStr()), "/data/Repertoire.rzh");
    // Only the endgame path was edited. The repertoire path equals the stored one and is not
    // checked again, so a database that has since moved does not block the page.
    EXPECT_EQ(checked, std::vector<std::string>{"/data/Typed.rzh"}) << "unchanged paths pass";

    // A typed path that does not qualify is refused with the page's error and not stored.
    TypeText(page, CTrainingOptionsDia::kOpenings, "/data/Results.rzh");
    Click(plat::ID_APPLY_NOW);
    EXPECT_EQ(std::string(training.Openings.GetFull().GetStr()), "/data/Repertoire.rzh");
    // The edit goes back to the stored path, so the page does not keep showing a database that was
    // refused.
    EXPECT_EQ(Text(page, CTrainingOptionsDia::kOpenings), "/data/Repertoire.rzh");
    // Asserted because the next line reads the first box, which must exist.
    ASSERT_EQ(feedback.ui.boxes.size(), 1u);
    EXPECT_EQ(feedback.ui.boxes[0].text,
              GetPlainMessageText(CTrainingOptionsDia::kNoRepertoireMessage).GetStr());
}

// A database chosen with Browse: whether it qualifies, and what the edit shows afterwards.
struct BrowseCase {
    const char* name;
    int button;
    int edit;
    const char* chosen;
    // What the chooser answers; false with a path means refused, false without one means nothing
    // was chosen.
    bool qualifies;
    const char* shown;
    int errors;
};

class TrainingBrowse : public OptionsSheetTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(TrainingBrowse, OnlyAQualifyingDatabaseIsTaken) {
    training.Openings = DirEntry(SString("/data/Old.rzh"));
    training.Endgames = DirEntry(SString("/data/Old.rzh"));
    // The chooser reads these two when the button is clicked, so setting them after SetUp is
    // enough.
    chosenDatabase = GetParam().chosen;
    chosenQualifies = GetParam().qualifies;
    app.OptPg = COptionsSheet::kTrainingPage;
    RecordingFeedback feedback;
    Open();
    ClickCheck(TrainingPage(), GetParam().button);
    EXPECT_EQ(Text(TrainingPage(), GetParam().edit), GetParam().shown);
    // Asserted before the first box is read below; in the cases without an error the list must be
    // empty.
    ASSERT_EQ(feedback.ui.boxes.size(), static_cast<std::size_t>(GetParam().errors));
    if (GetParam().errors > 0)
        EXPECT_EQ(feedback.ui.boxes[0].text,
                  GetPlainMessageText(GetParam().button == CTrainingOptionsDia::kBrowseOpenings
                                          ? CTrainingOptionsDia::kNoRepertoireMessage
                                          : CTrainingOptionsDia::kNoEndgamesMessage)
                      .GetStr());
    Click(plat::IDOK);
}

// The last two cases differ only in the chosen path: a refused one gives an error, an empty one
// passes silently, and both keep the old path.
INSTANTIATE_TEST_SUITE_P(
    Training, TrainingBrowse,
    ::testing::Values(
        BrowseCase{"OpeningsTaken", CTrainingOptionsDia::kBrowseOpenings,
                   CTrainingOptionsDia::kOpenings, "/data/New.rzh", true, "/data/New.rzh", 0},
        BrowseCase{"OpeningsRefused", CTrainingOptionsDia::kBrowseOpenings,
                   CTrainingOptionsDia::kOpenings, "/data/New.rzh", false, "/data/Old.rzh", 1},
        BrowseCase{"EndgamesRefused", CTrainingOptionsDia::kBrowseEndgames,
                   CTrainingOptionsDia::kEndgames, "/data/New.rzh", false, "/data/Old.rzh", 1},
        BrowseCase{"NothingChosen", CTrainingOptionsDia::kBrowseEndgames,
                   CTrainingOptionsDia::kEndgames, "", false, "/data/Old.rzh", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Games of a database and whether they qualify for the training.
struct CheckCase {
    const char* name;
    TrainingKind kind;
    std::vector<TrainingGameSummary> games;
    bool qualifies;
};

// Needs no sheet: the rule works on short summaries of the games, so no database has to be opened.
class TrainingCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TrainingCheck, JudgesTheFirstGames) {
    EXPECT_EQ(QualifiesForTraining(GetParam().games, GetParam().kind), GetParam().qualifies);
}

// A typed path whose database is gone is refused before anything is opened.
TEST(TrainingDatabasePath, AMissingDatabaseIsRefused) {
    // The manager is global, so it is set for this test and taken away again at the end, before
    // another test can find it.
    SetDBManager(std::make_unique<DBManager>());
    const DirEntry missing(SString("/nonexistent-ardenix/Training.rzg"));
    EXPECT_FALSE(CheckTrainingDatabase(TrainingKind::Endgames, missing));
    EXPECT_FALSE(CheckTrainingDatabase(TrainingKind::Openings, missing));
    SetDBManager(nullptr);
}

TrainingGameSummary Opening(const char* white, const char* black) {
    // The first flag says that the game has a result, the second that it starts from a set-up
    // position. An opening game has neither.
    return {false, false, SString(white), SString(black)};
}

TrainingGameSummary Ending(const char* white, const char* black) {
    // Differs from Opening only in the second flag, the set-up position that an endgame needs.
    return {false, true, SString(white), SString(black)};
}

// 600 games of alternating players; game 501 and later as the test says.
std::vector<TrainingGameSummary> SixHundred(bool resultAfter500) {
    std::vector<TrainingGameSummary> games;
    for (int index = 0; index < 600; ++index) {
        // White alternates between B and A, so no two neighbours have the same players and that
        // rule cannot refuse the list. Only the results are left to decide.
        games.push_back(Opening(index % 2 ? "A" : "B", "C"));
        // Index 500 is game 501, the first one past the limit.
        games.back().hasResult = resultAfter500 && index >= 500;
    }
    return games;
}

// Each refusal breaks a single rule: a result, the wrong kind of start, or neighbours with the
// same players. The 600 games pass although the last 100 have results, and an empty database
// passes because no game speaks against it.
INSTANTIATE_TEST_SUITE_P(
    Training, TrainingCheck,
    ::testing::Values(
        CheckCase{
            "Repertoire", TrainingKind::Openings, {Opening("A", "B"), Opening("C", "D")}, true},
        CheckCase{"AResultRefuses",
                  TrainingKind::Openings,
                  {Opening("A", "B"), {true, false, SString("C"), SString("D")}},
                  false},
        CheckCase{
            "SetUpPositionsAreNoRepertoire", TrainingKind::Openings, {Ending("A", "B")}, false},
        CheckCase{"Endgames", TrainingKind::Endgames, {Ending("A", "B"), Ending("A", "C")}, true},
        CheckCase{"NormalStartIsNoEndgame", TrainingKind::Endgames, {Opening("A", "B")}, false},
        CheckCase{"NeighboursWithTheSamePlayers",
                  TrainingKind::Openings,
                  {Opening("A", "B"), Opening("A", "B")},
                  false},
        CheckCase{"OnlyTheFirst500Count", TrainingKind::Openings, SixHundred(true), true},
        CheckCase{"Empty", TrainingKind::Endgames, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The clipboard page ----

TEST_F(OptionsSheetTest, ThePgnFormsAreOfferedForGamesCopiedAsPgnOnly) {
    // Type 1 is not PGN, so the page opens with the PGN forms greyed; type 0 is PGN.
    clipboard.GameType = 1;
    clipboard.PgnType = 0;
    clipboard.PosType = 2;
    app.OptPg = COptionsSheet::kClipboardPage;
    Open();
    const plat::HWND page = ClipboardPage();
    EXPECT_TRUE(Checked(page, 5113));
    // The PGN forms run against their ids: 5117 is type 0 and 5116 is type 1, as the stored value
    // at the end shows. Do not derive the type from the id.
    EXPECT_TRUE(Checked(page, 5117));
    EXPECT_TRUE(Checked(page, 5122));
    for (int id : CClipboardPPage::kPgnTypes)
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(page, id))) << id;
    // Enabling has to follow the click at once, without Apply.
    ClickCheck(page, 5112);
    for (int id : CClipboardPPage::kPgnTypes)
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(page, id))) << id;
    EXPECT_TRUE(ApplyEnabled());
    // The other groups keep their buttons.
    EXPECT_TRUE(Checked(page, 5117));
    EXPECT_TRUE(Checked(page, 5122));
    ClickCheck(page, 5116);
    ClickCheck(page, 5121);
    ClickCheck(page, CClipboardPPage::kWithHtml);
    Screenshot(sheet->m_hWnd, "options_clipboard");
    Click(plat::IDOK);
    // Each group stored its own new button: 5112 gives game type 0, 5116 gives PGN form 1 and 5121
    // gives position type 1.
    EXPECT_EQ(clipboard.GameType, 0);
    EXPECT_EQ(clipboard.PgnType, 1);
    EXPECT_EQ(clipboard.PosType, 1);
    EXPECT_TRUE(clipboard.WithHTML);
}

// ---- The language page ----

TEST_F(OptionsSheetTest, TheProgramLanguageAlreadyInUseChangesTheTextLanguagesOnly) {
    // All choices start at 0, so the 2 found at the end can only come from the click on 1197.
    chess.LangChoice = {0, 0, 0};
    transcription.SetToCyrillic();
    app.OptPg = COptionsSheet::kLanguagePage;
    Open();
    const plat::HWND page = LanguagePage();
    // Only the languages whose catalogs are there are offered: English always.
    EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(page, CLanguagePPage::kProgramLanguage),
                                plat::CB_GETCOUNT, 0, 0),
              1);
    // Button 1659 shows the text language 0, and 5407 the Cyrillic transcription set above.
    EXPECT_TRUE(Checked(page, 1659));
    EXPECT_TRUE(Checked(page, 5407));
    Screenshot(sheet->m_hWnd, "options_language");
    ClickCheck(page, 1197);
    ClickCheck(page, 5408);
    // The other group keeps its button.
    EXPECT_TRUE(Checked(page, 1197));
    // Both clicks fall under the same bit, so a changed transcription cannot be told from a
    // changed text language by it.
    EXPECT_EQ(sheet->GetLanguagePage()->GetChangeBits(), CLanguagePPage::kChangeBit);
    Click(plat::IDOK);
    EXPECT_EQ(chess.LangChoice[2], 2);
    EXPECT_TRUE(transcription.IsGreek());
    // The text languages changed but the program language did not, so the catalogs stay as they
    // are.
    EXPECT_EQ(reloads, 0);
}

TEST_F(OptionsSheetTest, ANewProgramLanguageReloadsTheCatalogsAndIsTheFirstTextLanguage) {
    // Starts with a language other than the English entry at position 0, so selecting that entry
    // is a real change.
    frame.language = 3;
    chess.LangChoice = {3, 1, 0};
    app.OptPg = COptionsSheet::kLanguagePage;
    driver.Arm([this](plat::HWND dialog) {
        const plat::HWND page = LanguagePage();
        const plat::HWND list = plat::GetDlgItem(page, CLanguagePPage::kProgramLanguage);
        // Setting the selection by message does not notify the page, so the notification a user's
        // choice would cause is sent by hand.
        plat::SendMessage(list, plat::CB_SETCURSEL, 0, 0);
        plat::SendMessage(page, plat::WM_COMMAND,
                          plat::MAKEWPARAM(CLanguagePPage::kProgramLanguage, plat::CBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(list));
        ModalDialogDriver::Click(dialog, plat::ID_APPLY_NOW);
        // Checked between Apply and OK, to show that the reload belongs to Apply and not to the
        // closing of the sheet.
        EXPECT_EQ(reloads, 1);
        // OK stores again and finds the language unchanged.
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(sheet->Run());
    EXPECT_EQ(frame.language, 0);
    // The text languages {3, 1, 0} have followed: the first is now the new program language, and
    // the second is 0 as well.
    EXPECT_EQ(chess.LangChoice[0], 0);
    EXPECT_EQ(chess.LangChoice[1], 0);
    EXPECT_EQ(reloads, 1);
    // One pair of events from Apply; OK adds no second pair.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{
                                {DesignChangeEvent::kKind, CLanguagePPage::kChangeBit},
                                {Game::kSettingsEvent, 0}}));
}

// ---- The design page ----

TEST_F(OptionsSheetTest, TheDesignPageShowsTheBackgroundsAndChecks) {
    // Type 101 is the user's own picture and kind 1 the second library entry, so one list is
    // tested past its library part and the other within it.
    layout.backgroundType = 101;
    board.backgroundKind = 1;
    layout.splitter = 8;
    layout.gradients = false;
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    const plat::HWND page = DesignPage();
    const auto selection = [&](int list) {
        return plat::SendMessage(plat::GetDlgItem(page, list), plat::CB_GETCURSEL, 0, 0);
    };
    // Two library entries and the plain colour come first, so the picture is at position 3.
    EXPECT_EQ(selection(CDesignPPage::kWindowBackgrounds), 3);
    EXPECT_EQ(selection(CDesignPPage::kBoardBackgrounds), 1);
    EXPECT_EQ(Text(page, CDesignPPage::kSplitter), "8");
    EXPECT_FALSE(Checked(page, CDesignPPage::kGradients));
    // Selecting the entries while the page opens must neither enable Apply nor open a chooser.
    EXPECT_FALSE(ApplyEnabled());
    Screenshot(sheet->m_hWnd, "options_design");
    // A page only looked at keeps the backgrounds.
    Click(plat::IDOK);
    // The position is turned back into the stored number on OK: 3 becomes 101 again and must not
    // be stored as 3.
    EXPECT_EQ(layout.backgroundType, 101);
    EXPECT_EQ(board.backgroundKind, 1);
}

TEST_F(OptionsSheetTest, GradientsAloneReportTheirThreeBitsAndApplyWithoutChangesNothing) {
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    Click(plat::ID_APPLY_NOW);
    EXPECT_TRUE(events.heard.empty());
    // Remembered so that the test does not depend on the default.
    const bool before = layout.gradients;
    ClickCheck(DesignPage(), CDesignPPage::kGradients);
    Click(plat::ID_APPLY_NOW);
    EXPECT_EQ(layout.gradients, !before);
    // The bits go out together in the word of a single design change, not as separate events.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{
                                {DesignChangeEvent::kKind, CDesignPPage::kGradientsBits}}));
    // The gradients change the window background too: the program draws the controls.
    EXPECT_EQ(ownDrawing, 1);
}

TEST_F(OptionsSheetTest, TheColourEntryAsksAtOnceAndCancelStillMakesThePlainColour) {
    // Starts with a library background, so the stored 100 at the end can only come from the
    // selection.
    layout.backgroundType = 0;
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    const plat::HWND list = plat::GetDlgItem(DesignPage(), CDesignPPage::kWindowBackgrounds);
    plat::SendMessage(list, plat::CB_SETCURSEL, 2, 0);
    // The colour question hangs on this notification, which CB_SETCURSEL does not send by itself.
    plat::SendMessage(DesignPage(), plat::WM_COMMAND,
                      plat::MAKEWPARAM(CDesignPPage::kWindowBackgrounds, plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(list));
    EXPECT_EQ(colourQuestions, 1);
    Click(plat::ID_APPLY_NOW);
    // The chooser answered false, as after Cancel, but the entry stays selected. The background
    // becomes the plain colour, 100, with the colour as it was.
    EXPECT_EQ(layout.backgroundType, 100);
    EXPECT_EQ(ownDrawing, 1);
}

TEST_F(OptionsSheetTest, ThePictureEntryOfTheBoardListTakesTheChosenPicture) {
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    const plat::HWND list = plat::GetDlgItem(DesignPage(), CDesignPPage::kBoardBackgrounds);
    // Position 3 is the picture entry, behind two library entries and the colour.
    plat::SendMessage(list, plat::CB_SETCURSEL, 3, 0);
    plat::SendMessage(DesignPage(), plat::WM_COMMAND,
                      plat::MAKEWPARAM(CDesignPPage::kBoardBackgrounds, plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(list));
    Click(plat::ID_APPLY_NOW);
    // The kind and the path are both needed: 101 says that a user's picture is shown, and the path
    // says which.
    EXPECT_EQ(board.backgroundKind, 101);
    EXPECT_EQ(std::string(board.userBackground.GetFull().GetStr()), "/pictures/Sky.png");
}

// A splitter text and the width it stores.
struct SplitterCase {
    const char* name;
    const char* text;
    int width;
};

// Tests the static conversion alone; no sheet or window is involved.
class SplitterWidths : public ::testing::TestWithParam<SplitterCase> {};

TEST_F(OptionsSheetTest, TheBoardButtonOpensTheBoardColoursOnTheSheetsBoard) {
    BoardParams* edited = nullptr;
    CDesignPPage::Backgrounds backgrounds = Backgrounds();
    // Set in a copy of the callbacks. The sheet from SetUp was built without this one, so a new
    // sheet is made from the changed settings below.
    backgrounds.boardColours = [&](BoardParams& settings) {
        edited = &settings;
        return true;
    };
    OptionsSettings settings = Settings();
    settings.backgrounds = backgrounds;
    sheet = std::make_unique<COptionsSheet>(nullptr, settings);
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kDesignPage));
    const plat::HWND page = DesignPage();
    EXPECT_EQ(Text(page, CDesignPPage::kBoardColours), GetMessageText(693).GetStr());
    ClickCheck(page, CDesignPPage::kBoardColours);
    // Addresses are compared: the dialog must work on the sheet's own board, because changes to a
    // copy would be lost.
    EXPECT_EQ(edited, &board);
}

TEST_F(OptionsSheetTest, The3DBoardButtonOpensThe3DBoardOptionsOnTheSheetsBoard) {
    BoardParams* edited = nullptr;
    CDesignPPage::Backgrounds backgrounds = Backgrounds();
    // The counterpart of the board colours: a second callback with its own button, so the two must
    // not be mixed up.
    backgrounds.board3DOptions = [&](BoardParams& settings) {
        edited = &settings;
        return true;
    };
    OptionsSettings settings = Settings();
    settings.backgrounds = backgrounds;
    sheet = std::make_unique<COptionsSheet>(nullptr, settings);
    app.OptPg = COptionsSheet::kDesignPage;
    Open();
    ASSERT_TRUE(sheet->SetActivePage(COptionsSheet::kDesignPage));
    const plat::HWND page = DesignPage();
    EXPECT_EQ(Text(page, CDesignPPage::kBoard3DOptions), GetMessageText(2461).GetStr());
    ClickCheck(page, CDesignPPage::kBoard3DOptions);
    // As with the colours, it has to be the very same board object and not an equal copy.
    EXPECT_EQ(edited, &board);
}

TEST_P(SplitterWidths, StayBetweenThreeAndTwenty) {
    // The text is turned into a number and then held within the limits, so no input at all can
    // give a width outside 3 to 20.
    EXPECT_EQ(CDesignPPage::SplitterWidth(GetParam().text), GetParam().width);
}

// 25 is cut to 20 and 1 is raised to 3. A word without a number ends at the lower limit too, not
// at 0.
INSTANTIATE_TEST_SUITE_P(Design, SplitterWidths,
                         ::testing::Values(SplitterCase{"Inside", "12", 12},
                                           SplitterCase{"Above", "25", 20},
                                           SplitterCase{"Below", "1", 3},
                                           SplitterCase{"NotANumber", "wide", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeadingInteger, TakesTheNumberATextStartsWith) {
    EXPECT_EQ(LeadingInteger("42"), 42);
    // A blank before the number is skipped, and whatever follows the digits is ignored.
    EXPECT_EQ(LeadingInteger(" 7 seconds"), 7);
    EXPECT_EQ(LeadingInteger("-5"), -5);
    EXPECT_EQ(LeadingInteger("abc"), 0);
    // A number too large for an int stops at the largest int and does not wrap round to a negative
    // or small value.
    EXPECT_EQ(LeadingInteger("99999999999"), std::numeric_limits<int>::max());
}

} // namespace
