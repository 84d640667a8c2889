#pragma once
// CTestResultsDia ("Test Results"): two lines per engine over a whole test suite, in order of
// solved positions and time; deleting one engine's results (the selected name or the name
// above a selected summary line) or all results closes the dialog with OK; Clip Results copies
// the table of times for a spreadsheet and the dialog stays.
#include "app/autoplay/engineresults.h"
#include "app/dialogs/rzdialog.h"

#include <functional>
#include <vector>

class CTestResultsDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 442;
    static constexpr int kList = 1000;
    static constexpr int kDeleteEngine = 1394;
    static constexpr int kDeleteAll = 1395;
    static constexpr int kClipResults = 1385;

    // What the buttons do with the suite: delete one engine (empty name: all) and the report.
    struct Actions {
        std::function<bool(const SString& question)> confirm;
        std::function<void(const SString& name)> deleteResults;
        std::function<void()> clipResults;
    };

    CTestResultsDia(plat::CWnd* parent, const EngineResults& results, Actions actions);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnDeleteEngine();
    void OnDeleteAll();
    // The engine of the selected line: the line itself, or the one above a "--" line.
    SString SelectedEngine() const;

private:
    std::vector<SString> lines;
    Actions actions;
};

class Database;

// The results dialog of a test-suite database over the current frame window: the engines'
// results collected with the wait cursor, deletions asked first and written into every game,
// the report copied to the clipboard; the time limit is the run's. True when it closed with OK.
bool RunTestResultsDialog(Database& database, int testTimeSeconds);
