#pragma once
// DatabaseWindowDriver: the running program's database window driven from outside as a user
// drives it, for the benchmark that times the window's own commands on the X display: the
// program started, its play frame opened, File > Open Database of a database in the home, then
// per round File > New Database, File > Append Games of a PGN file and Edit > Select All with
// File > Create Text File of every game. Each command reports the moments it went through:
// the menu item's click, the first look that saw its box, the answer given in the box (the
// harness's typing left out) and the first look that saw the window's end state; and what the
// window manager showed meanwhile (each window's title as it came, changed and went), which
// names the user-visible steps between the command and its end.
#include "desktop/bench/screenpoller.h"
#include "desktop/harness/accessibilitydriver.h"
#include "desktop/harness/desktop.h"
#include "desktop/harness/desktopprogram.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// A moment of a command on the benchmark's clock.
using Moment = std::chrono::steady_clock::time_point;

// What the window manager showed while a command ran: a title, and when it came and went (the
// end state's moment when it stood still then). A title change of a window counts as the old
// title going and the new one coming.
struct ShownTitle {
    std::string title;
    Moment came;
    Moment went;
};

// One command's moments and what it showed.
struct CommandRun {
    bool done = false;
    std::string problem; // what failed, when it did
    Moment clicked;      // the menu item clicked
    Moment boxShown;     // the first look that saw the command's box mapped
    Moment answered;     // the box's answer given (its Return pressed)
    Moment titled;       // Append Games: the first look that saw the title count them
    Moment ended;        // the first look that saw the window's end state
    Moment free;         // Append Games: the window answered the accessibility tree again
    int games = 0;       // the games the end state counts
    // Append Games: the seconds of the same question to the tree once the window is at rest,
    // for the reading of free.
    double restingQuestionSeconds = 0;
    double cpuSeconds = 0; // the program's processor time (all threads), answered to ended
    std::vector<ShownTitle> shown;

    // The program's seconds from the click to the end state, without the time the box waited
    // for the harness's typing: (box shown - clicked) + (ended - answered).
    double ProgramSeconds() const;
    double BoxSeconds() const;            // clicked to box shown
    double AfterAnswerSeconds() const;    // answered to ended
    double FreeAfterEndSeconds() const;   // ended to free (Append Games)
    double ListAfterTitleSeconds() const; // titled to ended (Append Games)
};

class DatabaseWindowDriver {
public:
    // The program to run (with a fresh home of its own) and the folder its screenshots go to.
    DatabaseWindowDriver(const std::string& program, const std::filesystem::path& screenshots);
    ~DatabaseWindowDriver();
    DatabaseWindowDriver(const DatabaseWindowDriver&) = delete;
    DatabaseWindowDriver& operator=(const DatabaseWindowDriver&) = delete;

    // The program's home, where the databases and files of the rounds go.
    std::filesystem::path Home() const { return program_.Home(); }
    // Starts the program, opens its play frame and there File > Open Database of the native
    // database of the name (copied into the home first by the caller); false with the problem
    // named when a step failed.
    bool OpenDatabaseWindow(const std::string& name, std::string& problem);
    // File > New Database in the database window, the file box answered with the path (without
    // its extension); the new database's window replaces the current one as the one the next
    // commands run in. False with the problem named when a step failed.
    bool NewDatabase(const std::filesystem::path& path, std::string& problem);
    // File > Append Games, the file box answered with the PGN file; ends once the window's
    // title counts the games expected, no progress box shows and the list shows its rows.
    CommandRun AppendGames(const std::filesystem::path& pgn, int expected);
    // Edit > Select All, then File > Create Text File, its sheet answered with the file; ends
    // once the box that says the export is done shows and the file no longer grows. The
    // caller checks the file; the box is closed before this returns.
    CommandRun CreateTextFile(const std::filesystem::path& file);
    // Closes the current database window; false when it stays.
    bool CloseDatabaseWindow();
    // Saves the screen as a screenshot of the name; its path.
    std::string Shot(const std::string& name) const { return desk_.Shot(name); }
    // Whether the program crashed in any of its runs (the signal, 0 when none).
    int CrashSignal() { return program_.CrashSignal(); }

private:
    // The program's windows now, beside the known ones, once one other shows that the toolkit
    // has titled (a box), or the time-out: 0 then.
    WindowId WaitForBox(const std::vector<WindowId>& known, Moment* seen) const;
    // Waits until the window is painted and takes the keyboard.
    bool WaitForBoxReady(WindowId box) const;
    // Opens the database window's menu of the title and clicks its item; false when a step
    // found nothing to click. The moment of the click in clicked.
    bool ClickMenuItem(const std::string& title, const std::string& item, Moment* clicked) const;
    // Types the text into the box that has the keyboard and presses Return; the moment of the
    // press.
    Moment Answer(const std::string& text) const;
    // Waits for a window of the program whose title holds the text; 0 after the time-out.
    WindowId WaitForTitled(const std::string& text) const;
    // Waits until the window's menu bar shows all its titles.
    bool WaitForMenuBar(WindowId window, std::size_t titles) const;
    // The program's processor time so far, of all its threads, ended ones too.
    double ProgramCpuSeconds() const;
    // The accessibility tree of the program (made at its first use).
    AccessibilityDriver& Tree();

    DesktopProgram program_;
    Desktop desk_;
    std::unique_ptr<AccessibilityDriver> tree_;
    ScreenPoller screen_;
    WindowId play_ = 0;
    WindowId database_ = 0;
    std::string databaseName_;
};

} // namespace desktop
