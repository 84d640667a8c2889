#pragma once
// What the desktop paths share: one X display with its window manager for the whole test
// program, a fresh run of the program with folders of its own for each test, the harness's
// helpers named after the test for its screenshots, and the steps most paths start with.
#include "desktop/harness/accessibilitydriver.h"
#include "desktop/harness/desktop.h"
#include "desktop/harness/desktopprogram.h"
#include "desktop/harness/virtualdisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {

// The ids of the running processes whose parent is the process and whose program is the
// named one (a zombie, ended but not yet collected, counts as gone).
std::vector<int> RunningChildren(int parent, const std::string& program);

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// The number of games a database window's title ("Book.rzh, 145,716 games") counts after the
// name: the first number after it, its thousands separators left out; -1 without one.
int CountInTitle(const std::string& title, const std::string& name);

using namespace std::chrono_literals;
using desktop::AccessibilityDriver;
using desktop::Accessible;
using desktop::AccessibleInfo;
using desktop::Desktop;
using desktop::DesktopProgram;
using desktop::MenuLayout;
using desktop::Rect;
using desktop::Rgb;
using desktop::ScreenImage;
using desktop::VirtualDisplay;
using desktop::WindowId;

// The band of the area that keeps changing while an engine thinks (its score, depth and
// lines), gathered until it holds three rows of text; what it holds after the time-out.
Rect ThinkingBand(const Desktop& desk, const Rect& area, std::chrono::milliseconds timeout);
// Waits until the area's layout stands: two pictures in a row whose differences lie in less
// than a third of its height (an engine's changing texts, not panes moving).
void PassLayout(const Desktop& desk, const Rect& area);

// The ceiling of every wait for what a path needs (a window, a picture, a file, the program's
// end): only a real hang reaches it. A path that works ends its wait as soon as the screen shows
// the event, so the ceiling costs nothing; it is long enough that a machine running many paths
// and other tests at once never misses it. Longer runs (an engine's search, an analysis) wait
// for a multiple of it.
constexpr auto kWait = 30s;
// Starting the program and building the play frame with its panes are a path's heaviest steps:
// a loaded machine takes longer for them than for a window's answer. The waits end as soon as
// the window shows.
constexpr auto kStartWait = 3 * kWait;
// The title of the program's windows: the edition's name.
constexpr const char* kTitle = "^Ardenix$";
// The portal's client size and the squares of its board picture.
constexpr int kPortalWidth = 800;
constexpr int kPortalHeight = 560;
constexpr Rgb kLightSquare{232, 214, 176};
constexpr Rgb kDarkSquare{150, 102, 64};
// The database window's tab strip: its row below the menu bar, the Games and Openings tabs.
constexpr int kDatabaseTabRow = 31;
constexpr int kDatabaseGamesTab = 25;
constexpr int kDatabaseOpeningsTab = 80;
// The portal's Play item, from the client area's corner.
constexpr int kPlayItemX = 160;
constexpr int kPlayItemY = 328;
// The Next button of the lobby's wizards (tournament, simul; Finish on the last page), from
// the sheet's lower right corner, and the rows at the sheet's foot that hold the buttons.
constexpr int kWizardNextFromRight = 205;
constexpr int kWizardNextFromBottom = 17;
constexpr int kWizardButtonRows = 40;

// Copies the Fischer games' native database (all its files) from the test data into the
// folder, which is made when missing.
void CopyFischerGames(const std::filesystem::path& folder);

// The display of the test program, started before its first test.
VirtualDisplay& Display();

// What the window manager and the program say of a window through its X properties, read
// from outside (xprop); empty or zero where a property is missing.
struct ManagedWindow {
    std::string type;           // _NET_WM_WINDOW_TYPE, the program's
    std::string allowedActions; // _NET_WM_ALLOWED_ACTIONS, the manager's
    // The manager's frame around the client area: left, right, top, bottom.
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
    // The program's request of the title bar (_MOTIF_WM_HINTS): the functions and decorations.
    long motifFunctions = 0, motifDecorations = 0;
    bool motifValid = false; // whether the hints name functions and decorations

    static ManagedWindow Read(WindowId window);
};

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest();
    void SetUp() override;
    // Stops the program and fails the path when any of its runs crashed, also on its way out.
    void TearDown() override;

    // Starts the program (with the arguments) and waits for the portal to be painted;
    // the portal's window, 0 when it did not show.
    WindowId StartToPortal(const std::vector<std::string>& arguments = {});
    // From the portal, clicks Play and waits for the play frame with its menu bar painted and
    // its game window settled (after a restart it shows the game and level the last run left);
    // its window, 0 when it did not show.
    WindowId OpenPlayFrame(WindowId portal);
    // Keeps the user's first and last name in the main settings file, as the log-on dialog
    // does (without them the program names the user by his login); before the program starts.
    void WriteUserNames(const std::string& first, const std::string& last) const;
    // Does what a user does (a click, a drag, turning to a window) and waits up to `again` for
    // the screen to show its effect, doing it again until it shows or kWait has passed: a busy
    // program may let an action pass unanswered. The last picture; met tells whether it
    // showed.
    ScreenImage RepeatUntilShown(const std::function<void()>& act,
                                 const std::function<bool(const ScreenImage&)>& wanted,
                                 std::chrono::milliseconds again, bool& met);
    // Waits until the condition holds (a file the program writes once a window has gone, for
    // instance: the window may close before the write ends); whether it held within the wait.
    static bool WaitUntil(const std::function<bool()>& met, std::chrono::milliseconds wait = kWait);
    // Waits until the window's picture no longer changes (its panes laid out and drawn).
    void WaitForSettledWindow(WindowId window);
    // Waits for a visible window of the program other than the known ones; 0 after the
    // time-out.
    WindowId WaitForOtherWindow(const std::vector<WindowId>& known);
    // Clicks the wizard's Next button and waits until the wizard has gone or shows its next
    // page (the sheet above its button rows changed), drawn to the end; whether it went. A
    // click the busy program let pass leaves the page as it was until the wait's ceiling.
    bool NextWizardPage(WindowId wizard);
    // Closes the logged-on lobby window as a user does: the window manager's close, then OK on
    // the lobby's question whether to leave the server; whether the window went.
    bool CloseLoggedOnLobby(WindowId lobby);
    // Confirms the log-on dialog that Online on the portal opens, with the name and password it
    // offers; a failed expectation when it does not show or does not close.
    void ConfirmLogOnDialog(WindowId portal);
    // Waits for a visible window of the program whose title holds the text; 0 after the
    // time-out.
    WindowId WaitForTitled(const std::string& text);
    // Waits for a visible window of the program other than the known ones whose title is the
    // text (a question titled by the program's name, say: any new window may be another one,
    // a menu's popup still closing); 0 after the time-out.
    WindowId WaitForOtherTitled(const std::vector<WindowId>& known, const std::string& title);
    // Waits for the program's end; its exit code (-2 after the time-out, the program then
    // stopped).
    int WaitForEnd();
    // Whether the picture shows the portal's board inside the window's area.
    static bool ShowsPortal(const ScreenImage& image, const Rect& window);
    // The 3D board's device window inside the window's area: from the top left of its
    // background colour down to the grey tool bar below it (the board and the design's scenery
    // may cover the background's lower rows); empty when the background does not show.
    static Rect DeviceWindowArea(const ScreenImage& image, const Rect& window,
                                 desktop::Rgb background);
    // The play frame's menus, from the program's menu resource.
    static const MenuLayout& PlayMenus();
    // The database window's menus, from the program's menu resource.
    static const MenuLayout& DatabaseWindowMenus();
    // Opens the play frame's menu of the title, points at its submenu and clicks the
    // submenu's item, as the menu resource orders them; false when a step found nothing to
    // click.
    bool ClickSubMenuItem(WindowId frame, const std::string& title, const std::string& submenu,
                          const std::string& item);
    // The same in the menus of another frame.
    bool ClickSubMenuItem(WindowId frame, const MenuLayout& menus, const std::string& title,
                          const std::string& submenu, const std::string& item);
    // Opens the frame's menu of the title and clicks its submenu's row, as ClickSubMenuItem
    // does, then chooses the submenu's item as a screen reader's user does: found by its name
    // in the tree once the submenu shows, and pressed there. False when a step found nothing.
    bool PressSubMenuItem(WindowId frame, const std::string& title, const std::string& submenu,
                          const std::string& item);
    // The same in the menus of another frame.
    bool PressSubMenuItem(WindowId frame, const MenuLayout& menus, const std::string& title,
                          const std::string& submenu, const std::string& item);
    // PressSubMenuItem with the names as the menu writes them, only their "&" marks left out:
    // the submenu is the popup of that name (File › Open, not the "Open..." item above it), the
    // item the submenu's item of that name.
    bool PressExactSubMenuItem(WindowId frame, const std::string& title, const std::string& submenu,
                               const std::string& item);
    // The same in the menus of another frame.
    bool PressExactSubMenuItem(WindowId frame, const MenuLayout& menus, const std::string& title,
                               const std::string& submenu, const std::string& item);
    // Clicks the row of the open menu (the picture shows it open) and waits for the submenu
    // that opens beside it, painted with its items; its rectangle (empty when none opened), and
    // in shown the picture that showed it.
    Rect OpenSubMenu(const Rect& menu, const ScreenImage& open, const Rect& row,
                     ScreenImage& shown);
    // Clicks the place of the dialog given in its description's units (width by height).
    void ClickDialogPlace(WindowId dialog, std::pair<int, int> place, int width, int height);
    // Replaces the text of the dialog's field at the place (in its description's units) by the
    // text.
    void TypeIntoDialogField(WindowId dialog, std::pair<int, int> place, int width, int height,
                             const std::string& text);
    // The text the play frame's Edit > Copy Game puts on the clipboard once it holds the
    // condition, its line breaks read as blanks: asked again while a run goes on (the command
    // waits for it); the last text copied after the time-out.
    std::string CopiedPlayGame(WindowId frame,
                               const std::function<bool(const std::string&)>& finished,
                               std::chrono::milliseconds wait);
    // The same with Edit > Copy Position: the position's FEN.
    std::string CopiedPlayPosition(WindowId frame,
                                   const std::function<bool(const std::string&)>& finished,
                                   std::chrono::milliseconds wait);
    // The text the play frame's Edit menu item puts on the clipboard, as CopiedPlayGame.
    std::string CopiedByEditItem(WindowId frame, const std::string& item,
                                 const std::function<bool(const std::string&)>& finished,
                                 std::chrono::milliseconds wait);
    // The text with its line breaks as blanks.
    static std::string OneLine(std::string text);
    // Analysis > Kibitzer in the play frame: checks that the item is there, then that within
    // the wait the engine's process (named as /proc names it) runs and its pane shows at
    // least three lines on rows of the side column that were empty in the picture taken before.
    void StartKibitzerPane(WindowId frame, const ScreenImage& before,
                           const std::string& engineProgram, std::chrono::milliseconds wait);
    // Where the kibitzer's pane opens in the play frame's window: the side column below the
    // clocks.
    static Rect KibitzerPane(const Rect& window);
    // How many rows of text the area shows now on rows that were empty in the picture taken
    // before: the panes above a new pane give it room, so what they showed may move or shrink.
    static std::size_t NewTextRows(const ScreenImage& before, const ScreenImage& now,
                                   const Rect& area);
    // Whether the window manager stacks the window above the other one; false when either is
    // not among its windows.
    static bool StackedAbove(WindowId upper, WindowId lower);
    // Checks a message box or dialog as the screen shows it: in the middle of the screen (the
    // work area without panels), of the dialog's type, with a title bar that asks only for
    // closing, and without the window manager's sizing handle below it.
    void ExpectDialogInTheMiddleOfTheScreen(WindowId dialog);
    // The accessibility tree of the program's current run, read as a screen reader reads it
    // (the driver follows a restart to the new run); of another program of the path.
    AccessibilityDriver& Tree() { return Tree(program); }
    AccessibilityDriver& Tree(DesktopProgram& of);
    // Presses the push button of the name (a regular expression) in the window, found in the
    // tree by the window's title, as a screen reader's user does: where the keyboard would
    // press the button a click left it on rather than the dialog's default. Whether the tree
    // took the press.
    bool PressButton(WindowId window, const std::string& button);
    // The regular expression that matches the text as it is, its special characters escaped.
    static std::string Literally(const std::string& text);
    // The window of the tree that stands for the program's window: the dialog or frame of its
    // title, once the tree shows it; empty after the wait.
    Accessible TreeWindow(AccessibilityDriver& tree, WindowId window);
    // The items of the open popup menu whose window lies at the place (the menu's window), as
    // a screen reader reads them once they stand; empty after the wait. On a loaded machine the
    // tree may still show the menu opened before, or the new one before all its items.
    std::vector<Accessible> PopupMenuItems(const Rect& menu);
    // The first label below the object of the tree whose text holds the words as they are, as
    // a screen reader reads it, once the tree shows it; empty after the wait.
    Accessible WaitForLabel(AccessibilityDriver& tree, const Accessible& within,
                            const std::string& words);
    // The names of the rows of the first showing list on the page (a panel) of the name, as a
    // screen reader reads them now: a lobby's Players page, say; empty without such a list.
    static std::vector<std::string> RowsOfPage(AccessibilityDriver& tree, const std::string& page);
    // The rows the showing chat lists of the tree show now, in their order, as a screen reader
    // reads them: each named by the text it shows, the writer's name in front.
    static std::vector<std::string> ChatRows(AccessibilityDriver& tree);
    // Whether the chat rows come to hold each of the rows, exactly, within the wait; the rows
    // read last, joined by " | ", in read.
    static bool WaitForChatRows(AccessibilityDriver& tree, const std::vector<std::string>& rows,
                                std::string& read);
    // The names of the window's check boxes that the tree says are ticked now.
    static std::vector<std::string> TickedBoxes(AccessibilityDriver& tree,
                                                const Accessible& window);
    // The showing rows of the first list of the tree whose rows show (the list of the tab in
    // front), once it holds at least `count` of them; fewer after the wait.
    std::vector<Accessible> ShowingRows(AccessibilityDriver& tree, std::size_t count);
    // Whether the tree says the row is selected, within the wait.
    bool WaitForSelected(AccessibilityDriver& tree, const Accessible& row);
    // The text of the footer under the database window's list ("n=34    1.e4 e5 2.Nf3"), as a
    // screen reader reads it, once it holds the condition; what it read last after the wait
    // (empty without a footer).
    std::string WaitForFooter(WindowId window,
                              const std::function<bool(const std::string&)>& wanted);
    DesktopProgram program;
    Desktop desk;

private:
    // Opens the frame's menu of the title (its index), clicks the menu's row of the submenu and
    // presses the item of the submenu that opens, found in the tree by its name: the popup
    // that names the item and not the submenu, the names compared by `same` (shown, asked).
    bool
    PressSubMenuItemOfRow(WindowId frame, const MenuLayout& menus, int titleIndex, int subRow,
                          const std::string& submenu, const std::string& item,
                          const std::function<bool(const std::string&, const std::string&)>& same);

    std::map<const DesktopProgram*, std::unique_ptr<AccessibilityDriver>> trees_;
};

} // namespace desktoptest
