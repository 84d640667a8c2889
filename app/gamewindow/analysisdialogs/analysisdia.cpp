/*
 * Moves analysis settings into a dialog and back: LoadValues fills the controls on opening, and
 * OnOK reads them into the settings. Until then the controls hold the user's changes, except for
 * the reference path, which waits in referencePath_ because no control shows it. Radio buttons go
 * through SelectRadio, which remembers one choice per group. The database mode decides which of
 * two control sets is shown, and OnOK reads just that set. RunSettingsOf then turns the stored
 * settings into the values for a run.
 */
#include "app/gamewindow/analysisdialogs/analysisdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/settings/analysisparams.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/base/direntry.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Catalog texts.
constexpr int kMsgAnalysisCaption = 128;
constexpr int kMsgCalculationTime = 50312;
constexpr int kMsgPerMove = 50313;
constexpr int kMsgPerGame = 50314;
constexpr int kMsgSecondsUnit = 3331;
constexpr int kMsgMinutesUnit = 3332;
constexpr int kMsgThreshold = 134;
constexpr int kMsgLastMove = 462;
constexpr int kMsgReferenceDatabase = 432;
constexpr int kMsgAnnotations = 222;
constexpr int kMsgVerbose = 132;
constexpr int kMsgGraphical = 365;
constexpr int kMsgTraining = 228;
constexpr int kMsgOpeningReference = 431;
constexpr int kMsgDeleteOld = 356;
constexpr int kMsgSide = 135;
constexpr int kMsgWhite = 62;
constexpr int kMsgBlack = 1009;
constexpr int kMsgWinner = 130;
constexpr int kMsgLoser = 131;
constexpr int kMsgStorage = 56;
constexpr int kMsgAppend = 55;
constexpr int kMsgDatabases = 45;

// The side radios and the selectors they stand for.
constexpr std::pair<int, int> kSideRadios[] = {{CAnalysisDia::kWhite, 0},
                                               {CAnalysisDia::kBlack, 1},
                                               {CAnalysisDia::kBoth, 2},
                                               {CAnalysisDia::kWinner, 16},
                                               {CAnalysisDia::kLoser, 32}};

// The radio groups: the time, the sides and the storage.
constexpr std::initializer_list<int> kRadioGroups[] = {
    {CAnalysisDia::kPerMove, CAnalysisDia::kPerGame},
    {CAnalysisDia::kWhite, CAnalysisDia::kBlack, CAnalysisDia::kBoth, CAnalysisDia::kWinner,
     CAnalysisDia::kLoser},
    {CAnalysisDia::kReplace, CAnalysisDia::kAppend}};

// The file dialog over the dialog, opening in the folder, for the program's databases.
SString ChooseDatabaseFile(plat::HWND owner, const SString& folder) {
    FileDialog dialog(owner, FileDialog::OpenFile);
    const SString databases = GetUiMessageText(kMsgDatabases, true);
    dialog.AddFilter(databases + " (*.RZH)", SString("*.RZH"));
    dialog.AddFilter(databases + " (*.RZF)", SString("*.RZF"));
    dialog.AddFilter(SString("All"), SString("*.RZH;*.RZF"));
    SString start = folder;
    if (start.Len() > 0 && start[start.Len() - 1] != '/' && start[start.Len() - 1] != '\\')
        start += "/";
    start += "*.RZH;*.RZF";
    dialog.SetFileName(start);
    // Cancelling yields an empty string, which OnReferenceDatabase takes as no change.
    return dialog.DoModal() ? dialog.GetFileName() : SString();
}

} // namespace

CAnalysisDia::CAnalysisDia(plat::CWnd* parent, AnalysisParams& settings, bool databaseMode)
    : RZDialog(kTemplate, parent), settings_(settings), databaseMode_(databaseMode) {
    // The window handle is read when the chooser is called, not here, since no window exists yet
    // in the constructor.
    chooseDatabase = [this](const SString& folder) { return ChooseDatabaseFile(m_hWnd, folder); };
}

plat::BOOL CAnalysisDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    // The upper limits are the ones OnOK clamps to, so arrows and typed numbers end at the same
    // maximum. The threshold alone may be stepped down to 0; the others stop at 1.
    const std::pair<int, int> spins[] = {{kSecondsSpin, kMaxSeconds},
                                         {kMinutesSpin, kMaxMinutes},
                                         {kThresholdSpin, kMaxThreshold},
                                         {kLastMoveSpin, kMaxLastMove}};
    for (const auto& [spin, high] : spins)
        plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, spin == kThresholdSpin ? 0 : 1,
                          high);
    // Runs after the ranges are set, so the spin controls already know their limits when the
    // numbers arrive.
    LoadValues();
    return 1;
}

void CAnalysisDia::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgAnalysisCaption).GetStr());
    const std::pair<int, int> texts[] = {{kTimeGroup, kMsgCalculationTime},
                                         {kPerMove, kMsgPerMove},
                                         {kPerGame, kMsgPerGame},
                                         {kSecondsLabel, kMsgSecondsUnit},
                                         {kMinutesLabel, kMsgMinutesUnit},
                                         {kReferenceButton, kMsgReferenceDatabase},
                                         {kAnnotationsGroup, kMsgAnnotations},
                                         {kVerbose, kMsgVerbose},
                                         {kGraphical, kMsgGraphical},
                                         {kTraining, kMsgTraining},
                                         {kReference, kMsgOpeningReference},
                                         {kDeleteOld, kMsgDeleteOld},
                                         {kSideGroup, kMsgSide},
                                         {kWhite, kMsgWhite},
                                         {kBlack, kMsgBlack},
                                         {kWinner, kMsgWinner},
                                         {kLoser, kMsgLoser},
                                         {kStorageGroup, kMsgStorage},
                                         {kAppend, kMsgAppend}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    // These two labels stand in front of their fields and get a colon that the catalog text does
    // not supply here.
    for (const auto& [id, text] :
         {std::pair<int, int>{kThresholdLabel, kMsgThreshold}, {kLastMoveLabel, kMsgLastMove}}) {
        SString label = GetUiMessageText(text);
        label += ":";
        SetDlgItemText(id, label.GetStr());
    }
}

// Fills the controls from the settings without changing them. Each SelectRadio call settles one
// group; groups not yet chosen stay unchecked until their own call.
void CAnalysisDia::LoadValues() {
    SelectRadio(settings_.TotalTime ? kPerGame : kPerMove);
    SetDlgItemText(kSeconds, std::to_string(settings_.PlyDepth).c_str());
    SetDlgItemText(kMinutes, std::to_string(settings_.TotalMin).c_str());
    SetDlgItemText(kThreshold, std::to_string(settings_.Threshold).c_str());
    Check(kVerbose, settings_.Verbose);
    Check(kGraphical, settings_.Graphical);
    Check(kTraining, settings_.Training);
    Check(kDeleteOld, settings_.DeleteAnno);
    referencePath_ = settings_.ReferencePath;
    // A stored path whose file is gone leaves the box unchecked and disabled. OK then stores the
    // reference option as off but keeps the path, as referencePath_ still holds it.
    const bool referenceExists = referencePath_.Len() > 0 && DirEntry(referencePath_).Exists();
    Check(kReference, settings_.Reference && referenceExists);
    plat::EnableWindow(GetDlgItem(kReference), referenceExists ? 1 : 0);
    // A stored value that matches none of the five selectors leaves all side buttons unchecked,
    // and OnOK then leaves that value as it was.
    for (const auto& [radio, sides] : kSideRadios)
        if (settings_.Sides == sides)
            SelectRadio(radio);
    // The two modes are exclusive: a database run hides the last move controls and offers the
    // storage choice, a single game does the reverse. Neither radio of the hidden storage group is
    // selected.
    if (databaseMode_) {
        for (int id : {kLastMove, kLastMoveSpin, kLastMoveLabel})
            Show(id, false);
        SelectRadio(settings_.Replace ? kReplace : kAppend);
    } else {
        for (int id : {kStorageGroup, kReplace, kAppend}) {
            plat::EnableWindow(GetDlgItem(id), 0);
            Show(id, false);
        }
        SetDlgItemText(kLastMove, std::to_string(settings_.LastMove).c_str());
    }
}

// Works on referencePath_ only, so a cancelled dialog leaves the stored path untouched. A chosen
// database also enables and ticks the reference box, which may have been disabled by LoadValues
// for lack of a file.
void CAnalysisDia::OnReferenceDatabase() {
    const SString folder = DirEntry(referencePath_)[1].GetFull();
    const SString chosen = chooseDatabase ? chooseDatabase(folder) : SString();
    if (chosen.Len() == 0)
        return;
    referencePath_ = chosen;
    plat::EnableWindow(GetDlgItem(kReference), 1);
    Check(kReference, true);
}

plat::BOOL CAnalysisDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kReferenceButton && CommandCode(wParam) == plat::BN_CLICKED) {
        OnReferenceDatabase();
        return 1;
    }
    // A click on any grouped radio is handled here and goes no further, so the remembered
    // selection and the visible one change together. Other clicks, such as those on check boxes,
    // pass to the base class.
    if (CommandCode(wParam) == plat::BN_CLICKED)
        for (const auto& group : kRadioGroups)
            if (std::find(group.begin(), group.end(), CommandId(wParam)) != group.end()) {
                SelectRadio(CommandId(wParam));
                return 1;
            }
    return RZDialog::OnCommand(wParam, lParam);
}

// Reads a field as a decimal number and forces it into the range. Empty text or letters count as 0
// and so give at least the low limit: blank minutes with a range of 1 to 9999 become 1, and 12345
// becomes 9999.
int CAnalysisDia::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, low, high));
}

// Reads the controls first and lets the base class finish last, so that the settings are complete
// before the dialog reports OK.
void CAnalysisDia::OnOK() {
    settings_.Verbose = Checked(kVerbose);
    settings_.Graphical = Checked(kGraphical);
    settings_.Training = Checked(kTraining);
    settings_.Reference = Checked(kReference);
    settings_.DeleteAnno = Checked(kDeleteOld);
    settings_.ReferencePath = referencePath_;
    // PlyDepth holds the number from the seconds field. The outer maximum lifts 0 to 1, so a blank
    // field means one second. All the upper limits are at most 9999, so the casts to 16 bits lose
    // nothing.
    settings_.PlyDepth = static_cast<std::uint16_t>(std::max(1, Number(kSeconds, 0, kMaxSeconds)));
    settings_.Threshold = static_cast<std::uint16_t>(Number(kThreshold, 0, kMaxThreshold));
    // Only the control set in use is read; the setting that belongs to the other mode keeps its
    // earlier value.
    if (!databaseMode_)
        settings_.LastMove = static_cast<std::uint16_t>(Number(kLastMove, 0, kMaxLastMove));
    else
        settings_.Replace = Checked(kReplace);
    settings_.TotalMin = static_cast<std::uint16_t>(Number(kMinutes, 1, kMaxMinutes));
    settings_.TotalTime = Checked(kPerGame);
    // The selector is looked up from the checked button, the reverse of LoadValues: the winner's
    // button stores 16, the loser's 32.
    for (const auto& [radio, sides] : kSideRadios)
        if (Checked(radio))
            settings_.Sides = static_cast<std::uint16_t>(sides);
    RZDialog::OnOK();
}

bool CAnalysisDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CAnalysisDia::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// Updates the group that contains the button, then sets the check marks of all groups from memory.
// If per move, white and replace are selected and black is clicked, only the second slot changes,
// and per move and replace are checked again. The slots of selectedRadios_ pair with kRadioGroups
// by index, so a new group needs a larger array as well.
void CAnalysisDia::SelectRadio(int id) {
    for (std::size_t g = 0; g < selectedRadios_.size(); ++g) {
        const auto& group = kRadioGroups[g];
        if (std::find(group.begin(), group.end(), id) != group.end())
            selectedRadios_[g] = id;
        // A slot still at 0 matches no button, so its whole group is shown unchecked.
        for (int radio : group)
            Check(radio, radio == selectedRadios_[g]);
    }
}

void CAnalysisDia::Show(int id, bool on) {
    plat::ShowWindow(GetDlgItem(id), on ? plat::SW_SHOW : plat::SW_HIDE);
}

// The dialog works on the caller's settings directly; a result other than OK means OnOK did not
// finish the dialog, so the caller can skip the analysis.
bool RunAnalysisDialog(AnalysisParams& settings, bool databaseMode) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CAnalysisDia dialog(parent.m_hWnd ? &parent : nullptr, settings, databaseMode);
    return dialog.DoModal() == plat::IDOK;
}

// DepthMode and VarDepth have no control in the dialog and pass through as stored. A field added
// to the run settings must be copied here too, or it keeps its default.
AnalysisRunSettings RunSettingsOf(const AnalysisParams& settings) {
    AnalysisRunSettings run;
    run.Sides = settings.Sides;
    run.Verbose = settings.Verbose;
    run.Graphical = settings.Graphical;
    run.Training = settings.Training;
    run.DeleteAnno = settings.DeleteAnno;
    run.TotalTime = settings.TotalTime;
    run.DepthMode = settings.DepthMode;
    run.TotalMin = settings.TotalMin;
    run.PlyDepth = settings.PlyDepth;
    run.VarDepth = settings.VarDepth;
    run.Threshold = settings.Threshold;
    run.LastMove = settings.LastMove;
    return run;
}
