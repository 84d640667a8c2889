/*
 * Moves the annotation criterion between the search mask and the page's controls, with the page's
 * texts and boxes in between. ReadCriterion fills these values and WriteControls shows them;
 * ReadControls takes them back and WriteMask turns them into a criterion. Edits and clicks reach
 * ReportUse, which rereads the controls and switches the dialog's annotation group on or off.
 * WriteMask looks at the values, not the controls, so ReadControls must have run since the last
 * change.
 */
#include "app/dbwindow/search/cannomaskdialog.h"

#include "app/chess/evalvalue.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/dialogs/entry/rzfigedit.h"
#include "platform/controls/buttoncontrol.h"

#include <algorithm>

namespace {

// Runs parallel to edits and texts: positions 0 and 1 are the text fragments, position 2 is the
// symbol.
constexpr std::array<int, 3> kEdits = {CAnnoMaskDialog::kText1, CAnnoMaskDialog::kText2,
                                       CAnnoMaskDialog::kSymbols};
// The box values' indexes.
enum Box {
    // These indexes must follow the order of kBoxes, because the loops pair value and control by
    // position. Whole word has to stay first, since IsInUse skips exactly that position.
    kWholeWordBox,
    kDeletedBox,
    kPositionBox,
    kColoursBox,
    kTrainingBox,
    kMultimediaBox,
    kPawnStructureBox,
    kPiecePathBox,
    kVariationsBox,
    kAnyTextBox,
    kAnySymbolsBox,
    kCriticalOpeningBox,
    kCriticalMiddlegameBox,
    kCriticalEndgameBox,
};
// The boxes only the native database can answer.
constexpr std::array<int, 7> kExtendedBoxes = {
    CAnnoMaskDialog::kTraining,        CAnnoMaskDialog::kMultimedia,
    CAnnoMaskDialog::kCriticalOpening, CAnnoMaskDialog::kCriticalMiddlegame,
    CAnnoMaskDialog::kCriticalEndgame, CAnnoMaskDialog::kPawnStructure,
    CAnnoMaskDialog::kPiecePath};
// The labels whose catalog texts replace the description's.
constexpr std::array<searchpage::Label, 1> kAnnoLabels = {{{CAnnoMaskDialog::kReset, 915, false}}};
// The edits' font size in tenths of a point.
constexpr int kEditTenths = 95;

// The symbol triple of a text that is exactly one annotation symbol; all zero otherwise.
std::array<std::uint8_t, 4> SymbolsOf(const std::string& text) {
    const EvalValue value = EvalValue::Parse(SString(text.c_str()));
    return {value[0], value[1], value[2], 0};
}

// The fourth byte is not looked at; SymbolsOf sets it to 0.
bool IsEmpty(const std::array<std::uint8_t, 4>& symbols) {
    return symbols[0] == 0 && symbols[1] == 0 && symbols[2] == 0;
}

} // namespace

// The mask is only read here, and WriteMask is given its target separately. The edits are created
// here and deleted in the destructor, while the controls they attach to exist only from
// OnInitDialog on.
CAnnoMaskDialog::CAnnoMaskDialog(CSearchMask& dialog, GameSearchMask& mask, bool extended)
    : RZDialog(kTemplate, nullptr), dialog(dialog), extended(extended) {
    for (RZFigEdit*& edit : edits)
        edit = new RZFigEdit;
    ReadCriterion(mask.annotations);
}

CAnnoMaskDialog::~CAnnoMaskDialog() {
    for (RZFigEdit* edit : edits)
        delete edit;
}

plat::BOOL CAnnoMaskDialog::OnInitDialog() {
    for (RZFigEdit* edit : edits)
        edit->SetPointFont(kEditTenths, false);
    RZDialog::OnInitDialog();
    for (std::size_t index = 0; index < edits.size(); ++index) {
        edits[index]->Attach(GetDlgItem(kEdits[index]));
        edits[index]->enterInsertsLineBreak = false;
    }
    searchpage::SetLabels(*this, kAnnoLabels);
    EnableExtendedKinds();
    WriteControls();
    // WriteControls holds back the edits' change handling while it fills them, so it is made up
    // for here, once for each edit.
    for (RZFigEdit*& edit : edits)
        OnEditChange(&edit);
    return 1;
}

void CAnnoMaskDialog::EnableExtendedKinds() {
    for (const int box : kExtendedBoxes)
        plat::EnableWindow(GetDlgItem(box), extended);
}

void CAnnoMaskDialog::ReadCriterion(const AnnotationCriterion& criterion) {
    texts[0] = criterion.text1.GetStr();
    texts[1] = criterion.text2.GetStr();
    const std::array<std::uint8_t, 4> symbols = criterion.symbols;
    // A criterion without symbols gives an empty edit; otherwise the three bytes are turned into
    // the text that SymbolsOf parses back.
    texts[2] = IsEmpty(symbols) ? std::string()
                                : EvalValue(symbols[0], symbols[1], symbols[2]).GetText().GetStr();
    boxes[kWholeWordBox] = criterion.wholeWord != 0;
    boxes[kDeletedBox] = criterion.deleted != 0;
    boxes[kPositionBox] = criterion.hasPosition != 0;
    boxes[kColoursBox] = criterion.colours != 0;
    boxes[kTrainingBox] = criterion.training != 0;
    boxes[kMultimediaBox] = criterion.multimedia != 0;
    boxes[kPawnStructureBox] = criterion.pawnStructure != 0;
    boxes[kPiecePathBox] = criterion.piecePath != 0;
    boxes[kVariationsBox] = criterion.hasVariations != 0;
    // WriteMask also sets anyText when a fragment is typed. Without the two tests for empty texts,
    // a search for "gambit" would come back with the any-text box ticked although the user never
    // ticked it.
    boxes[kAnyTextBox] = criterion.anyText != 0 && texts[0].empty() && texts[1].empty();
    // The same holds for the symbol: the box is ticked only when no particular symbol is set.
    boxes[kAnySymbolsBox] = criterion.anySymbol != 0 && IsEmpty(symbols);
    boxes[kCriticalOpeningBox] = criterion.criticalOpening != 0;
    boxes[kCriticalMiddlegameBox] = criterion.criticalMiddlegame != 0;
    boxes[kCriticalEndgameBox] = criterion.criticalEndgame != 0;
}

void CAnnoMaskDialog::WriteMask(GameSearchMask& target) const {
    AnnotationCriterion& criterion = target.annotations;
    criterion.wholeWord = boxes[kWholeWordBox];
    criterion.deleted = boxes[kDeletedBox];
    criterion.hasPosition = boxes[kPositionBox];
    criterion.colours = boxes[kColoursBox];
    criterion.training = boxes[kTrainingBox];
    criterion.multimedia = boxes[kMultimediaBox];
    criterion.pawnStructure = boxes[kPawnStructureBox];
    criterion.piecePath = boxes[kPiecePathBox];
    criterion.hasVariations = boxes[kVariationsBox];
    criterion.criticalOpening = boxes[kCriticalOpeningBox];
    criterion.criticalMiddlegame = boxes[kCriticalMiddlegameBox];
    criterion.criticalEndgame = boxes[kCriticalEndgameBox];
    criterion.text1 = SString(texts[0].c_str());
    criterion.text2 = SString(texts[1].c_str());
    // The symbols come before anySymbol, which is derived from them. A text that yields no symbol
    // leaves all bytes zero, and anySymbol then depends on the box alone.
    criterion.symbols = SymbolsOf(texts[2]);
    criterion.anySymbol = boxes[kAnySymbolsBox] || !IsEmpty(criterion.symbols);
    criterion.anyText = boxes[kAnyTextBox] || !texts[0].empty() || !texts[1].empty();
    // Must follow all the assignments above, as the group's switch is taken from the criterion's
    // active state straight afterwards.
    criterion.UpdateActive();
    target.annotationsOn = criterion.IsActive();
}

void CAnnoMaskDialog::WriteControls() {
    if (!m_hWnd)
        return;
    // Setting an edit's text sends EN_CHANGE at once. Without the flag, writing the first edit
    // would make ReportUse read the old second and third edits back into texts before their new
    // values were shown.
    updating = true;
    for (std::size_t index = 0; index < edits.size(); ++index)
        SetDlgItemText(kEdits[index], texts[index]);
    for (std::size_t index = 0; index < kBoxes.size(); ++index)
        searchpage::SetChecked(*this, kBoxes[index], boxes[index]);
    updating = false;
}

void CAnnoMaskDialog::ReadControls() {
    if (!m_hWnd)
        return;
    for (std::size_t index = 0; index < edits.size(); ++index)
        texts[index] = GetDlgItemText(kEdits[index]);
    for (std::size_t index = 0; index < kBoxes.size(); ++index)
        boxes[index] = searchpage::IsChecked(*this, kBoxes[index]);
}

bool CAnnoMaskDialog::IsInUse() const {
    const bool typed = std::any_of(texts.begin(), texts.end(),
                                   [](const std::string& text) { return !text.empty(); });
    // The search starts after whole word, which only qualifies the text fragments: ticked alone,
    // it does not put the page in use.
    return typed || std::any_of(boxes.begin() + 1, boxes.end(), [](bool box) { return box; });
}

void CAnnoMaskDialog::ReportUse() {
    if (updating)
        return;
    // IsInUse judges the stored values, so they are refreshed from the controls first.
    ReadControls();
    dialog.SetGroupOn(CSearchMask::kCheckAnnotations, IsInUse());
}

void CAnnoMaskDialog::Reset() {
    ReadCriterion(AnnotationCriterion());
    // The emptied values must reach the controls before ReportUse, which reads the controls and
    // would otherwise bring the old criteria back.
    WriteControls();
    ReportUse();
}

plat::BOOL CAnnoMaskDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low 16 bits of wParam carry the control's id, the high 16 bits its notification code.
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::EN_CHANGE) {
        const auto at = std::find(kEdits.begin(), kEdits.end(), id);
        // The position in kEdits selects the matching edit object; a change in some other edit
        // control skips this and is still reported as use.
        if (at != kEdits.end() && !updating)
            OnEditChange(&edits[static_cast<std::size_t>(at - kEdits.begin())]);
        ReportUse();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kReset) {
        Reset();
        return 1;
    }
    // OK and Cancel are left to the base class; every other click is taken as a possible change of
    // a box.
    if (code == plat::BN_CLICKED && id != plat::IDOK && id != plat::IDCANCEL) {
        ReportUse();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CAnnoMaskDialog::OnOK() {
    // The page does not end itself: both keys act on the surrounding dialog, which holds the other
    // criteria too.
    dialog.OnOK();
}

void CAnnoMaskDialog::OnCancel() {
    dialog.EndDialog(0);
}
