/*
 * Lets the user set the time, the extra plies, the title and the first position for solving a test
 * suite. OnInitDialog fills the fields from the settings given by the caller, and OnOK reads them
 * back into the same object, so Cancel leaves it unchanged. Numbers are forced into their ranges
 * when read, because typed text is not bound by the spin buttons. The results button calls a
 * function supplied from outside and keeps the dialog open.
 */
#include "app/playwindow/autoplaydialogs/testsuitedia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMsgSolveTests = 50539;
constexpr std::pair<int, int> kSuiteLabels[] = {{CTestSuiteDia::kTimeLabel, 50540},
                                                {CTestSuiteDia::kExtraLabel, 50541},
                                                {CTestSuiteDia::kTitleLabel, 50542},
                                                {CTestSuiteDia::kFirstLabel, 50543}};
constexpr int kMsgPreviousResults = 50544;

} // namespace

// The settings are written on OK and must outlive the dialog. The count is raised to at least 1,
// since clamping to 1..gameCount needs an upper bound that is not below the lower one.
CTestSuiteDia::CTestSuiteDia(plat::CWnd* parent, TestSuiteSettings& settings,
                             const SString& fileName, int gameCount)
    : RZDialog(kTemplate, parent), settings(settings), fileName(fileName),
      gameCount(std::max(gameCount, 1)) {}

plat::BOOL CTestSuiteDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    const SString caption = GetPlainMessageText(kMsgSolveTests) + ": " + fileName;
    plat::SetWindowText(m_hWnd, caption.GetStr());
    for (const auto& [id, text] : kSuiteLabels) {
        SString label = GetUiMessageText(text);
        label += ":";
        SetDlgItemText(id, label.GetStr());
    }
    SetDlgItemText(kPreviousResults, GetUiMessageText(kMsgPreviousResults).GetStr());
    plat::SendMessage(GetDlgItem(kTimeSpin), plat::UDM_SETRANGE32, 2, 32767);
    plat::SendMessage(GetDlgItem(kExtraSpin), plat::UDM_SETRANGE32, 0, 5);
    plat::SendMessage(GetDlgItem(kFirstSpin), plat::UDM_SETRANGE32, 1, gameCount);
    SetDlgItemText(kTime, std::to_string(settings.testTime).c_str());
    SetDlgItemText(kExtra, std::to_string(settings.extraPly).c_str());
    SetDlgItemText(kTitle, settings.title.GetStr());
    // A stored position beyond the suite is pulled in: 25 with 20 games shows 20.
    SetDlgItemText(kFirst,
                   std::to_string(std::clamp(settings.firstPosition, 1, gameCount)).c_str());
    return 1;
}

// Text without a leading number reads as 0 and so becomes the lower bound if that is higher: an
// empty time gives 2. The clamp works on the long value, before the cast to int could cut it.
int CTestSuiteDia::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), low, high));
}

void CTestSuiteDia::OnOK() {
    // These bounds repeat the spin ranges of OnInitDialog; change both together.
    settings.testTime = Number(kTime, 2, 32767);
    settings.extraPly = Number(kExtra, 0, 5);
    settings.firstPosition = Number(kFirst, 1, gameCount);
    settings.title = SString(plat::GetWindowText(GetDlgItem(kTitle)).c_str());
    RZDialog::OnOK();
}

plat::BOOL CTestSuiteDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kPreviousResults && CommandCode(wParam) == plat::BN_CLICKED) {
        if (showResults)
            showResults();
        // Brings this dialog back to the front after the results were shown over it.
        plat::BringWindowToTop(m_hWnd);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}
