/*
 * Runs a modal dialog directly on the caller's settings. The controls are filled from them when
 * the dialog opens; the engine is then edited in place, while the speed is read from the buttons
 * only on OK. A copy of the engine taken at construction lets Cancel undo the in-place edits.
 * RunCheatingAnalysisDialog plugs in the engine dialog as chooser and leaves loadEngine unset, so
 * there the settings load the engine themselves.
 */
#include "app/playwindow/autoplaydialogs/cheatinganalysisdia.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/engines/configuredengine.h"
#include "app/panes/enginedialogs/enginedialog.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"

using ChessEngine64::EngineSpec;

namespace {

// Catalog texts.
constexpr int kMsgCheatingCaption = 50529;
// 1197, 1198 and 1200 are the speed buttons of kSpeeds; 1199 between them is the side group, so
// the speed ids cannot be counted through.
constexpr std::pair<int, int> kCheatingTexts[] = {{CCheatingAnalysisDia::kSideGroup, 50530},
                                                  {CCheatingAnalysisDia::kWhite, 50531},
                                                  {CCheatingAnalysisDia::kBlack, 50532},
                                                  {CCheatingAnalysisDia::kBoth, 50533},
                                                  {CCheatingAnalysisDia::kSpeedGroup, 50534},
                                                  {1197, 50535},
                                                  {1198, 50536},
                                                  {1200, 50537},
                                                  {CCheatingAnalysisDia::kChooseEngine, 50538}};

} // namespace

// The settings are held by reference and must outlive the dialog. The engine is copied here,
// before the chooser can change it.
CCheatingAnalysisDia::CCheatingAnalysisDia(plat::CWnd* parent, CheatingAnalysisSettings& settings)
    : RZDialog(kTemplate, parent), settings(settings),
      previous(std::make_unique<EngineSpec>(settings.GetEngineSpec())) {}

// Defined here because the header only declares EngineSpec, and the unique_ptr needs the complete
// type to delete it.
CCheatingAnalysisDia::~CCheatingAnalysisDia() = default;

plat::BOOL CCheatingAnalysisDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    const int side = settings.GetSide();
    for (int id : {kWhite, kBlack, kBoth}) {
        // The three ids are consecutive, so id - kWhite yields 0, 1 or 2: a stored side of 2
        // checks kBoth (1196 - 1194).
        Check(id, id - kWhite == side);
        plat::EnableWindow(GetDlgItem(id), 0);
    }
    const int speed = settings.GetSearch();
    // The stored speed is an index into kSpeeds: 2 checks button 1200. A value outside 0 to 2
    // leaves all three unchecked, and OK then stores 0 unless the user picks one.
    for (int i = 0; i < 3; ++i)
        Check(kSpeeds[i], i == speed);
    ShowEngine();
    return 1;
}

void CCheatingAnalysisDia::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCheatingCaption).GetStr());
    for (const auto& [id, text] : kCheatingTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
}

void CCheatingAnalysisDia::ShowEngine() {
    SetDlgItemText(kEngineText, settings.GetEngineSpec().Title.GetStr());
}

void CCheatingAnalysisDia::OnChooseEngine() {
    // Without a chooser, or when it returns false, the shown title stays as it is; the dialog
    // comes back to the front either way.
    if (chooseEngine && chooseEngine(settings.GetEngineSpec()))
        ShowEngine();
    plat::BringWindowToTop(m_hWnd);
}

void CCheatingAnalysisDia::OnOK() {
    // The buttons are read before the base class's OnOK ends the dialog, so nothing below depends
    // on the controls.
    int speed = 0;
    for (int i = 0; i < 3; ++i)
        if (Checked(kSpeeds[i]))
            speed = i;
    RZDialog::OnOK();
    settings.SetSide(CheatingAnalysisSettings::kBothSides);
    if (loadEngine)
        loadEngine(settings);
    else
        settings.LoadEngine();
    settings.SetSearch(speed);
}

void CCheatingAnalysisDia::OnCancel() {
    // The engine dialog edits the configured engine in place: Cancel puts the earlier back.
    settings.GetEngineSpec().Assign(*previous);
    RZDialog::OnCancel();
}

plat::BOOL CCheatingAnalysisDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kChooseEngine && CommandCode(wParam) == plat::BN_CLICKED) {
        OnChooseEngine();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

bool CCheatingAnalysisDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CCheatingAnalysisDia::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

bool RunCheatingAnalysisDialog(plat::CWnd* parent, CheatingAnalysisSettings& settings) {
    // Declared outside the if because parent may point to it until DoModal returns. Without a
    // frame manager or an active frame the parent stays null.
    plat::CWnd frame;
    if (parent == nullptr) {
        if (const RZFrameWinMgr* frames = GetFrameWinMgr())
            frame.m_hWnd = frames->GetActiveFrameHandle();
        parent = frame.m_hWnd ? &frame : nullptr;
    }
    CCheatingAnalysisDia dialog(parent, settings);
    // The lambda refers to the dialog that stores it, so the reference lives as long as the lambda
    // does; it makes this dialog the engine dialog's parent.
    dialog.chooseEngine = [&dialog](EngineSpec& engine) {
        return RunEngineDialog(&dialog, engine, nullptr, nullptr, 0, 0, 0);
    };
    return dialog.DoModal() == plat::IDOK;
}
