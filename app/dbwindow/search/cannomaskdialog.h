#pragma once
// The search mask's page for annotations: two text fragments, an annotation symbol and the
// kinds of annotation a game must carry. Its three edits show figurines. It reads and writes
// the annotation part of the working mask and tells the dialog whether any of its criteria
// is in use.
#include "app/dialogs/entry/figedithelper.h"
#include "app/dialogs/rzdialog.h"

#include <array>
#include <memory>
#include <string>

struct AnnotationCriterion;
class CSearchMask;
class GameSearchMask;
class RZFigEdit;

class CAnnoMaskDialog : public RZDialog, public FigEditHelper {
public:
    static constexpr unsigned kTemplate = 343;
    static constexpr int kText1 = 1109, kText2 = 1112, kSymbols = 1114, kWholeWord = 1110;
    static constexpr int kDeleted = 1115, kPosition = 1054, kColours = 1058, kTraining = 1059,
                         kMultimedia = 1060, kPawnStructure = 1061, kPiecePath = 1062,
                         kVariations = 1063, kAnyText = 1064, kAnySymbols = 1065,
                         kCriticalOpening = 1066, kCriticalMiddlegame = 1067,
                         kCriticalEndgame = 1068, kReset = 1089;
    // The boxes in the order of the page's values.
    static constexpr std::array<int, 14> kBoxes = {
        kWholeWord,  kDeleted,         kPosition,           kColours,        kTraining,
        kMultimedia, kPawnStructure,   kPiecePath,          kVariations,     kAnyText,
        kAnySymbols, kCriticalOpening, kCriticalMiddlegame, kCriticalEndgame};

    // The page of the dialog (borrowed) over its working mask (borrowed); extended enables the
    // kinds only the native database stores.
    CAnnoMaskDialog(CSearchMask& dialog, GameSearchMask& mask, bool extended);
    ~CAnnoMaskDialog() override;

    // Figurine edits at 9.5 points, texts, the mask's annotation part shown.
    plat::BOOL OnInitDialog() override;
    // Edits, boxes and Reset.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Enter: the dialog's OK.
    void OnOK() override;
    // Escape: the dialog ends with 0.
    void OnCancel() override;

    // Shows the annotation criterion.
    void ReadCriterion(const AnnotationCriterion& criterion);
    // Writes the shown criteria into the mask's annotation part (after the dialog cleared it).
    void WriteMask(GameSearchMask& target) const;
    // Takes the controls' state into the page's values (nothing before the window exists).
    void ReadControls();
    // Shows an empty criterion and reports use (off).
    void Reset();
    // Whether a box other than whole word is ticked or an edit is not empty.
    bool IsInUse() const;

private:
    void WriteControls();
    void ReportUse();
    void EnableExtendedKinds();

    CSearchMask& dialog;
    bool extended;
    std::array<RZFigEdit*, 3> edits{};
    std::array<std::string, 3> texts;
    std::array<bool, kBoxes.size()> boxes{};
    bool updating = false;
};
