/*
 * Shows the engines' test results as text lines and lets the user delete them or copy a report.
 * The dialog itself knows no database: it holds lines made once at construction and acts through
 * three callbacks, which RunTestResultsDialog binds to the database and the time limit. A deletion
 * makes those lines outdated and ends the dialog, while copying the report leaves it open.
 */
#include "app/playwindow/autoplaydialogs/testresultsdia.h"

#include "app/autoplay/testsuitedatabase.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/clipboard.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"

namespace {

constexpr int kMsgTestResults = 50545;
constexpr std::pair<int, int> kResultButtons[] = {{CTestResultsDia::kDeleteEngine, 50546},
                                                  {CTestResultsDia::kDeleteAll, 50547},
                                                  {CTestResultsDia::kClipResults, 50548}};
// The questions before deleting.
constexpr int kMsgDeleteAllQuestion = 50198;
constexpr int kMsgDeleteEngineQuestion = 50199;

} // namespace

// The lines are built here, so the dialog keeps no reference to results. Inside std::move, actions
// means the parameter, not the member.
CTestResultsDia::CTestResultsDia(plat::CWnd* parent, const EngineResults& results, Actions actions)
    : RZDialog(kTemplate, parent), lines(results.DialogLines()), actions(std::move(actions)) {}

plat::BOOL CTestResultsDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTestResults).GetStr());
    for (const auto& [id, text] : kResultButtons)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    const plat::HWND list = GetDlgItem(kList);
    // Rows are added in the order of lines, because SelectedEngine uses the row number as an index
    // into it.
    for (const SString& line : lines)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    return 1;
}

// An engine has a name line followed by a summary line starting with '-'. With the name in row 2
// and its summary in row 3, either selection gives the text of row 2. No selection, or a summary
// without a line above it, gives an empty name.
SString CTestResultsDia::SelectedEngine() const {
    const auto line = plat::SendMessage(GetDlgItem(kList), plat::LB_GETCURSEL, 0, 0);
    if (line == plat::LB_ERR || line < 0 || line >= static_cast<long>(lines.size()))
        return SString();
    const auto index = static_cast<std::size_t>(line);
    if (lines[index].Len() > 0 && lines[index][0u] == '-')
        return index > 0 ? lines[index - 1] : SString();
    return lines[index];
}

void CTestResultsDia::OnDeleteEngine() {
    const SString name = SelectedEngine();
    // This return must stay: deleteResults takes an empty name as all engines, so going on without
    // a selection would delete everything.
    if (name.Len() == 0)
        return;
    const SString question = GetMessageText(kMsgDeleteEngineQuestion) + "\n" + name;
    if (actions.confirm && !actions.confirm(question))
        return;
    if (actions.deleteResults)
        actions.deleteResults(name);
    // Ends with OK, which RunTestResultsDialog reports as true.
    EndDialog(plat::IDOK);
}

void CTestResultsDia::OnDeleteAll() {
    if (actions.confirm && !actions.confirm(GetMessageText(kMsgDeleteAllQuestion)))
        return;
    // The empty name stands for every engine.
    if (actions.deleteResults)
        actions.deleteResults(SString());
    EndDialog(plat::IDOK);
}

plat::BOOL CTestResultsDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kDeleteEngine:
        OnDeleteEngine();
        return 1;
    case kDeleteAll:
        OnDeleteAll();
        return 1;
    case kClipResults:
        if (actions.clipResults)
            actions.clipResults();
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

bool RunTestResultsDialog(Database& database, int testTimeSeconds) {
    EngineResults results;
    results.Collect(ReadTestSuitePositions(database, testTimeSeconds), false);
    CTestResultsDia::Actions actions;
    actions.confirm = [](const SString& question) { return AskOkCancel(question); };
    // The database is captured by reference, which holds because the callbacks run only while
    // DoModal below is active. The same time limit goes into reading and deleting.
    actions.deleteResults = [&database, testTimeSeconds](const SString& name) {
        DeleteTestResults(database, name, testTimeSeconds);
    };
    actions.clipResults = [&database, testTimeSeconds] {
        Clipboard::Clear();
        // The report is built from positions read anew at each click, not from the results
        // collected for the list.
        Clipboard::CopyString(
            EngineResults::BuildReport(ReadTestSuitePositions(database, testTimeSeconds)));
    };
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CTestResultsDia dialog(parent.m_hWnd ? &parent : nullptr, results, actions);
    return dialog.DoModal() == plat::IDOK;
}
