/*
 * Moves print settings between the settings objects and the controls of a set of property pages.
 * Each page fills its controls in OnInitDialog and writes them back in OnOK. Several settings are
 * packed as bits into shared status words: LayoutStatus is split between the page number and
 * header pages, DiagramStatus between the games, coordinates, diagrams and caption pages. A page
 * therefore replaces just its own bits there, read afresh in OnOK, which lets the pages store in
 * any order. Where fields depend on a box or radio, OnCommand calls EnableControls after a click.
 */
#include "app/printing/dialogs/printsetuppages.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/fontdialog.h"
#include "app/settings/printparams.h"
#include "app/settings/textfileparams.h"
#include "framework/draw/font.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <string>

namespace {

// Catalog texts shared by several pages.
constexpr int kLeftText = 1447;
constexpr int kCentreText = 1448;
constexpr int kRightText = 1449;
constexpr int kCoordinatesText = 1392;
constexpr int kTopLineText = 1424;
constexpr int kBottomLineText = 1425;
constexpr int kOwnText = 1464;

// Page-number and header/footer bits of the layout status.
constexpr std::int32_t kNumberBits = 0x0F0;
// Top and bottom say whether and where the numbers print; left and right give the alignment, with
// both set meaning centre. Numbers at the bottom centre are 0x020 + 0x040 + 0x080 = 0x0E0.
constexpr std::int32_t kNumberTop = 0x010;
constexpr std::int32_t kNumberBottom = 0x020;
constexpr std::int32_t kNumberLeft = 0x040;
constexpr std::int32_t kNumberRight = 0x080;
constexpr std::int32_t kHeaderBits = 0x300;
// Header and footer have no separate bit for being on: a field of zero is off, 0x100 is left,
// 0x200 right and 0x300 centre. The footer repeats this two bits higher.
constexpr std::int32_t kHeaderLeftBit = 0x100;
constexpr std::int32_t kHeaderRightBit = 0x200;
constexpr std::int32_t kFooterBits = 0xC00;
constexpr std::int32_t kFooterLeftBit = 0x400;
constexpr std::int32_t kFooterRightBit = 0x800;

// Diagram status bits.
constexpr std::int32_t kCoordinateBits = 0x0F;
constexpr std::int32_t kTextCoordinateBits = 0x10F;
constexpr std::int32_t kSmallVariationDiagrams = 0x20000;
constexpr std::int32_t kFontDiagramsBit = 0x8000;
// The bits the diagrams page clears before it sets its own again. A bit added to kDiagramBoxes
// must be added here too, or unchecking its box would not take it out of the status. The mask must
// share no bit with those of the other pages that write DiagramStatus.
constexpr std::int32_t kDiagramPageBits =
    0x20 | 0x40 | 0x200 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x40000;
constexpr std::int32_t kCaptionBits = 0x1D80;
constexpr std::int32_t kOwnAboveBit = 0x080;
constexpr std::int32_t kNamesAboveBit = 0x100;
constexpr std::int32_t kBelowBits = 0x1C00;
constexpr std::int32_t kPreviousMoveBit = 0x0400;
constexpr std::int32_t kNextMoveBit = 0x0800;
// A comment is stored as the previous-move bit and the own-text bit together, 0x0400 + 0x1000. The
// field below the diagram therefore has to be compared as a whole; testing single bits would
// mistake a comment for one of the other two.
constexpr std::int32_t kCommentBits = 0x1400;
constexpr std::int32_t kOwnBelowBit = 0x1000;

// Notation status bits of the games page.
constexpr std::int32_t kMoveLimitBit = 0x0800;
constexpr std::int32_t kWholeGamesBit = 0x0400;

// A check box, its catalog text and the bit it stands for.
struct BitBox {
    int id;
    int text;
    std::int32_t bit;
};

// The games page's boxes of notation status bits.
constexpr BitBox kGameBoxes[] = {{1441, 1452, 0x0020}, {1442, 1453, 0x0040}, {1443, 1410, 0x0002},
                                 {1451, 1435, 0x4000}, {1438, 1437, 0x0100}, {1439, 1438, 0x0080},
                                 {1440, 1454, 0x0010}, {1444, 1439, 0x0200}, {1445, 1440, 0x0001},
                                 {1446, 1455, 0x0400}, {1447, 1441, 0x8000}, {1448, 1442, 0x0800}};

// The diagrams page's boxes of diagram status bits.
constexpr BitBox kDiagramBoxes[] = {{1481, 1412, 0x0040}, {1482, 1413, 0x0020},
                                    {1483, 1414, 0x0200}, {1496, 1415, 0x40000},
                                    {1484, 1417, 0x2000}, {1487, 1418, 0x4000}};

// The coordinate radios in the order of their values.
constexpr int kCoordinateRadios[] = {
    CPrintSetupCoordinates::kAllSides, CPrintSetupCoordinates::kLeftBottom,
    CPrintSetupCoordinates::kRightBottom, CPrintSetupCoordinates::kLeftTop,
    CPrintSetupCoordinates::kRightTop};
// The values are sums of 1 for left, 2 for right, 4 for top and 8 for bottom: left and bottom make
// 1 + 8 = 9, all sides 15. The order must match kCoordinateRadios, since the chosen radio's index
// picks the value here.
constexpr std::int32_t kCoordinateValues[] = {15, 9, 10, 5, 6};

// The diagram font types of the fonts page's list, in the order of their numbers.
constexpr const char* kFontTypes[] = {"Ardenix Standard", "Ardenix Alternate", "Ardenix DTP",
                                      "Linares/Zürich/Hastings", "Chess OLE"};

// The index of the alignment: 0 left, 1 centre, 2 right, from the field's low and high bit.
int AlignmentIndex(std::int32_t flags, std::int32_t low, std::int32_t high) {
    // Both bits must be tested first, because centre is the two together and would otherwise pass
    // as right. With no bit set the answer is 0 as well, so a caller that must tell left from
    // nothing has to look at the low bit itself.
    if ((flags & low) && (flags & high))
        return 1;
    if (flags & high)
        return 2;
    return 0;
}

// The bits of an alignment index.
std::int32_t AlignmentBits(int index, std::int32_t low, std::int32_t high) {
    // The inverse of AlignmentIndex for 0, 1 and 2; any other index gives left. The result is
    // never zero for the bits used here, and the header and footer rely on that, as zero there
    // means off.
    return index == 1 ? (low | high) : index == 2 ? high : low;
}

// Other controls report through OnCommand too, with other notification codes, so the pages ask
// this before they compare a command's id with their buttons.
bool IsClick(plat::WPARAM wParam) {
    return CommandCode(wParam) == plat::BN_CLICKED;
}

} // namespace

PrintSetupPage::PrintSetupPage(unsigned templateId, int titleText, ChessPrintParams& print,
                               TextFileParams& text)
    : TextExportPage(templateId, text), print(print) {
    SetTitle(GetUiMessageText(titleText, true));
}

void PrintSetupPage::SetSpin(int spin, int low, int high, int value) {
    // The range goes first so that the position is set against the new limits. A stored value
    // outside them is shown at the nearest limit, and OK then stores that: 9 columns with the
    // range 1 to 4 become 4.
    plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low), high);
    plat::SendMessage(GetDlgItem(spin), plat::UDM_SETPOS32, 0, std::clamp(value, low, high));
}

// Reads the number from the text of the spin control's buddy, so a typed number counts, and falls
// back to the control's position when there is no buddy or its text is no number. The result is
// held within the control's range, whatever was typed.
int PrintSetupPage::SpinValue(int spin) {
    int low = 0;
    int high = 0;
    plat::SendMessage(GetDlgItem(spin), plat::UDM_GETRANGE32, reinterpret_cast<plat::WPARAM>(&low),
                      reinterpret_cast<plat::LPARAM>(&high));
    const plat::HWND buddy =
        reinterpret_cast<plat::HWND>(plat::SendMessage(GetDlgItem(spin), plat::UDM_GETBUDDY, 0, 0));
    const std::string text = buddy ? plat::GetWindowText(buddy) : std::string();
    int value = low;
    try {
        // std::stoi takes the leading number and ignores the rest, so "12x" reads as 12. It throws
        // on empty text, on text that starts with no number and on a number too large for int; all
        // three end in the fallback.
        value = std::stoi(text);
    } catch (...) {
        value = static_cast<int>(plat::SendMessage(GetDlgItem(spin), plat::UDM_GETPOS32, 0, 0));
    }
    return std::clamp(value, low, high);
}

void PrintSetupPage::SetTexts(std::initializer_list<std::pair<int, int>> texts) {
    for (const auto& [id, text] : texts)
        SetCatalogText(id, text);
}

// --- layout ---

CPrintSetupLayout::CPrintSetupLayout(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1383, print, text) {}

plat::BOOL CPrintSetupLayout::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetTexts({{kRules, 1391},
              {1401, 1384},
              {1451, 1385},
              {1400, 1386},
              {1403, 1387},
              {1405, 1388},
              {1406, 1389},
              {1413, 1385},
              {1416, 1390}});
    SetSpin(kColumns, 1, 4, print.NumberOfColumns);
    SetSpin(kGap, 0, 72, print.GapWidth);
    SetSpin(kLeft, 0, 360, print.LeftBorder);
    SetSpin(kRight, 0, 360, print.RightBorder);
    SetSpin(kTop, 0, 360, print.TopBorder);
    SetSpin(kBottom, 0, 360, print.BottomBorder);
    SetChecked(kRules, (print.PageStatus & 1) != 0);
    return 1;
}

void CPrintSetupLayout::OnOK() {
    print.NumberOfColumns = SpinValue(kColumns);
    print.GapWidth = SpinValue(kGap);
    print.LeftBorder = SpinValue(kLeft);
    print.RightBorder = SpinValue(kRight);
    print.TopBorder = SpinValue(kTop);
    print.BottomBorder = SpinValue(kBottom);
    // The lowest bit alone is the rules box; the other bits of PageStatus pass through unchanged.
    // A status of 6 becomes 7 with the box checked, and 7 becomes 6 with it unchecked.
    print.PageStatus = (print.PageStatus & ~1) | (IsChecked(kRules) ? 1 : 0);
    RZPropertyPage::OnOK();
}

// --- page numbers ---

CPrintSetupNumbers::CPrintSetupNumbers(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1444, print, text) {}

plat::BOOL CPrintSetupNumbers::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetTexts({{kOn, 1444},
              {kTop, 1445},
              {kBottom, 1446},
              {kLeft, kLeftText},
              {kCentre, kCentreText},
              {kRight, kRightText},
              {kFirstLabel, 1450},
              {1424, 1456},
              {1423, 1457}});
    const std::int32_t flags = print.LayoutStatus;
    SetChecked(kOn, (flags & (kNumberTop | kNumberBottom)) != 0);
    AddRadioGroup({kTop, kBottom}, (flags & kNumberTop) ? 0 : 1);
    // Left only with the left bit alone; right is the default.
    const int alignment = AlignmentIndex(flags, kNumberLeft, kNumberRight);
    AddRadioGroup({kLeft, kCentre, kRight},
                  alignment == 0 && !(flags & kNumberLeft) ? 2 : alignment);
    SetSpin(kFirstSpin, 1, 9999, print.FirstPage);
    EnableControls();
    return 1;
}

void CPrintSetupNumbers::EnableControls() {
    for (int id : {kTop, kBottom, kLeft, kCentre, kRight, kFirstLabel, kFirst, kFirstSpin})
        Enable(id, IsChecked(kOn));
}

plat::BOOL CPrintSetupNumbers::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && TakeRadioClick(CommandId(wParam)))
        return 1;
    if (IsClick(wParam) && CommandId(wParam) == kOn) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupNumbers::OnOK() {
    std::int32_t flags = print.LayoutStatus & ~kNumberBits;
    // RadioChoice takes the group's number in the order of the AddRadioGroup calls: 0 is top or
    // bottom, 1 the alignment. Reordering those calls would swap the two meanings here.
    if (IsChecked(kOn))
        flags |= RadioChoice(0) == 0 ? kNumberTop : kNumberBottom;
    // The alignment is stored even with the numbers off, so it is selected again when the page is
    // next opened. Off with centre leaves 0x0C0, which OnInitDialog reads as an unchecked box with
    // centre chosen.
    flags |= AlignmentBits(RadioChoice(1), kNumberLeft, kNumberRight);
    print.LayoutStatus = flags;
    print.FirstPage = SpinValue(kFirstSpin);
    RZPropertyPage::OnOK();
}

// --- header and footer ---

CPrintSetupTitle::CPrintSetupTitle(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1423, print, text) {}

plat::BOOL CPrintSetupTitle::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetTexts({{kHeader, kTopLineText},
              {kFooter, 1463},
              {kHeaderLeft, kLeftText},
              {kHeaderCentre, kCentreText},
              {kHeaderRight, kRightText},
              {kFooterLeft, kLeftText},
              {kFooterCentre, kCentreText},
              {kFooterRight, kRightText},
              {1499, kTopLineText},
              {1500, 1463}});
    const std::int32_t flags = print.LayoutStatus;
    SetChecked(kHeader, (flags & kHeaderBits) != 0);
    SetChecked(kFooter, (flags & kFooterBits) != 0);
    AddRadioGroup({kHeaderLeft, kHeaderCentre, kHeaderRight},
                  AlignmentIndex(flags, kHeaderLeftBit, kHeaderRightBit));
    AddRadioGroup({kFooterLeft, kFooterCentre, kFooterRight},
                  AlignmentIndex(flags, kFooterLeftBit, kFooterRightBit));
    SetDlgItemText(kHeaderText, print.PageTopLine.GetStr());
    SetDlgItemText(kFooterText, print.PageBottomLine.GetStr());
    EnableControls();
    return 1;
}

void CPrintSetupTitle::EnableControls() {
    for (int id : {kHeaderLeft, kHeaderCentre, kHeaderRight, kHeaderText})
        Enable(id, IsChecked(kHeader));
    for (int id : {kFooterLeft, kFooterCentre, kFooterRight, kFooterText})
        Enable(id, IsChecked(kFooter));
}

plat::BOOL CPrintSetupTitle::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && TakeRadioClick(CommandId(wParam)))
        return 1;
    if (IsClick(wParam) && (CommandId(wParam) == kHeader || CommandId(wParam) == kFooter)) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupTitle::OnOK() {
    std::int32_t flags = print.LayoutStatus & ~(kHeaderBits | kFooterBits);
    // An unchecked box leaves its field at zero, and the alignment goes with it: the page next
    // opens with left chosen. The text is stored below in either case.
    if (IsChecked(kHeader))
        flags |= AlignmentBits(RadioChoice(0), kHeaderLeftBit, kHeaderRightBit);
    if (IsChecked(kFooter))
        flags |= AlignmentBits(RadioChoice(1), kFooterLeftBit, kFooterRightBit);
    print.LayoutStatus = flags;
    print.PageTopLine = GetDlgItemText(kHeaderText).c_str();
    print.PageBottomLine = GetDlgItemText(kFooterText).c_str();
    RZPropertyPage::OnOK();
}

// --- games ---

CPrintSetupGames::CPrintSetupGames(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1451, print, text) {}

plat::BOOL CPrintSetupGames::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    for (const BitBox& box : kGameBoxes) {
        SetCatalogText(box.id, box.text);
        SetChecked(box.id, (print.NotationStatus & box.bit) != 0);
    }
    SetCatalogText(kSmallVariations, 1436);
    SetChecked(kSmallVariations, (print.DiagramStatus & kSmallVariationDiagrams) != 0);
    SetSpin(kLimitSpin, 1, 100, print.MaxMoveNumber);
    if (IsChecked(kWholeGames)) {
        SetChecked(kMoveLimit, false);
        Enable(kMoveLimit, false);
    }
    EnableControls();
    return 1;
}

void CPrintSetupGames::EnableControls() {
    Enable(kEndColumn, IsChecked(kDiagrams));
    Enable(kSmallVariations, IsChecked(kDiagrams));
    Enable(kLimit, IsChecked(kMoveLimit));
    Enable(kLimitSpin, IsChecked(kMoveLimit));
}

plat::BOOL CPrintSetupGames::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && (CommandId(wParam) == kDiagrams || CommandId(wParam) == kMoveLimit)) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupGames::OnOK() {
    // Unlike the shared status words, NotationStatus is rebuilt from zero, so after OK it holds no
    // bits but those of kGameBoxes; a flag needs a row there to survive.
    std::int32_t status = 0;
    for (const BitBox& box : kGameBoxes)
        if (IsChecked(box.id))
            status |= box.bit;
    // Whole games and the move limit exclude each other in the stored status, and whole games win:
    // 0x0400 + 0x0800 is stored as 0x0400. The limit's number is still kept below.
    if (status & kWholeGamesBit)
        status &= ~kMoveLimitBit;
    print.NotationStatus = status;
    print.DiagramStatus &= ~kSmallVariationDiagrams;
    if (IsChecked(kSmallVariations))
        print.DiagramStatus |= kSmallVariationDiagrams;
    print.MaxMoveNumber = SpinValue(kLimitSpin);
    RZPropertyPage::OnOK();
}

// --- coordinates ---

CPrintSetupCoordinates::CPrintSetupCoordinates(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, kCoordinatesText, print, text) {}

plat::BOOL CPrintSetupCoordinates::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetTexts({{kOn, kCoordinatesText},
              {1517, kCoordinatesText},
              {kAllSides, 1393},
              {kLeftBottom, 1394},
              {kRightBottom, 1395},
              {kLeftTop, 1396},
              {kRightTop, 1397}});
    const std::int32_t value = print.DiagramStatus & kCoordinateBits;
    SetChecked(kOn, value != 0);
    // A value that matches no entry, zero included, leaves the first radio chosen. A stored 3
    // would show as all sides, and OK would then store 15.
    int choice = 0;
    for (std::size_t i = 0; i < std::size(kCoordinateValues); ++i)
        if (kCoordinateValues[i] == value)
            choice = static_cast<int>(i);
    AddRadioGroup({std::begin(kCoordinateRadios), std::end(kCoordinateRadios)}, choice);
    EnableControls();
    return 1;
}

void CPrintSetupCoordinates::EnableControls() {
    for (int id : kCoordinateRadios)
        Enable(id, IsChecked(kOn));
}

plat::BOOL CPrintSetupCoordinates::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && TakeRadioClick(CommandId(wParam)))
        return 1;
    if (IsClick(wParam) && CommandId(wParam) == kOn) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupCoordinates::OnOK() {
    print.DiagramStatus &= ~kCoordinateBits;
    // The text export settings get the same coordinates in the same low four bits. The mask 0x10F
    // also takes out 0x100, which is not set again here.
    params.RTFStatus &= ~kTextCoordinateBits;
    if (IsChecked(kOn)) {
        const std::int32_t value = kCoordinateValues[RadioChoice(0)];
        print.DiagramStatus |= value;
        params.RTFStatus |= value;
    }
    RZPropertyPage::OnOK();
}

// --- diagrams ---

CPrintSetupDiagrams::CPrintSetupDiagrams(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1381, print, text) {}

plat::BOOL CPrintSetupDiagrams::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    for (const BitBox& box : kDiagramBoxes) {
        SetCatalogText(box.id, box.text);
        SetChecked(box.id, (print.DiagramStatus & box.bit) != 0);
    }
    SetTexts({{kFontDiagrams, 1420},
              {kBitmapDiagrams, 1421},
              {1485, 1416},
              {1494, 1411},
              {1495, 1416},
              {1491, 1419}});
    AddRadioGroup({kFontDiagrams, kBitmapDiagrams},
                  (print.DiagramStatus & kFontDiagramsBit) ? 0 : 1);
    SetSpin(kSizeSpin, 72, 720, print.DiaSize);
    SetSpin(kIndentSpin, 0, 720, print.DiaIndent);
    EnableControls();
    return 1;
}

void CPrintSetupDiagrams::EnableControls() {
    // Coloured squares need bitmap diagrams; the box keeps its state while disabled.
    Enable(kColoured, RadioChoice(0) == 1);
    const bool ownSize = !IsChecked(kFromColumn);
    for (int id : {kSize, kSizeSpin, kIndent, kIndentValue, kIndentSpin})
        Enable(id, ownSize);
}

plat::BOOL CPrintSetupDiagrams::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && TakeRadioClick(CommandId(wParam))) {
        EnableControls();
        return 1;
    }
    if (IsClick(wParam) && CommandId(wParam) == kFromColumn) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupDiagrams::OnOK() {
    // Clearing first is what turns unchecked boxes off. The bits of the coordinates, captions and
    // small variations lie outside the mask and stay: 0x20009 passes through whole.
    std::int32_t status = print.DiagramStatus & ~kDiagramPageBits;
    for (const BitBox& box : kDiagramBoxes)
        if (IsChecked(box.id))
            status |= box.bit;
    if (RadioChoice(0) == 0)
        status |= kFontDiagramsBit;
    print.DiagramStatus = status;
    // Size and indent are stored even while their fields are disabled, so they are there again
    // once the box is unchecked.
    print.DiaSize = SpinValue(kSizeSpin);
    print.DiaIndent = SpinValue(kIndentSpin);
    RZPropertyPage::OnOK();
}

// --- diagram captions ---

CPrintSetupDiaTitle::CPrintSetupDiaTitle(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1422, print, text) {}

plat::BOOL CPrintSetupDiaTitle::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetTexts({{kAbove, kTopLineText},
              {kOwnAbove, kOwnText},
              {kNames, 1426},
              {kBelow, kBottomLineText},
              {kPreviousMove, 1427},
              {kNextMove, 1428},
              {kComment, 1429},
              {kOwnBelow, kOwnText},
              {1497, kBottomLineText},
              {1498, kTopLineText}});
    const std::int32_t flags = print.DiagramStatus;
    SetChecked(kAbove, (flags & (kOwnAboveBit | kNamesAboveBit)) != 0);
    AddRadioGroup({kOwnAbove, kNames}, (flags & kOwnAboveBit) ? 0 : 1);
    SetChecked(kBelow, (flags & kBelowBits) != 0);
    const std::int32_t below = flags & kBelowBits;
    // The whole field is compared, as 0x1400 shares its bits with two other choices. Nothing set,
    // or a mix that no choice uses such as 0x0C00, falls to the previous move.
    const int choice = below == kNextMoveBit   ? 1
                       : below == kCommentBits ? 2
                       : below == kOwnBelowBit ? 3
                                               : 0;
    AddRadioGroup({kPreviousMove, kNextMove, kComment, kOwnBelow}, choice);
    SetDlgItemText(kAboveText, print.DiaTopText.GetStr());
    SetDlgItemText(kBelowText, print.DiaBottomText.GetStr());
    EnableControls();
    return 1;
}

void CPrintSetupDiaTitle::EnableControls() {
    for (int id : {kNames, kOwnAbove, kAboveText})
        Enable(id, IsChecked(kAbove));
    for (int id : {kPreviousMove, kNextMove, kComment, kOwnBelow, kBelowText})
        Enable(id, IsChecked(kBelow));
}

plat::BOOL CPrintSetupDiaTitle::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam) && TakeRadioClick(CommandId(wParam)))
        return 1;
    if (IsClick(wParam) && (CommandId(wParam) == kAbove || CommandId(wParam) == kBelow)) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupDiaTitle::OnOK() {
    // The order has to follow the radios of the second AddRadioGroup call, because the radio's
    // index is used as the index here: 2, the comment, gives 0x1400.
    static constexpr std::int32_t kBelowChoices[] = {kPreviousMoveBit, kNextMoveBit, kCommentBits,
                                                     kOwnBelowBit};
    std::int32_t flags = print.DiagramStatus & ~kCaptionBits;
    if (IsChecked(kAbove))
        flags |= RadioChoice(0) == 0 ? kOwnAboveBit : kNamesAboveBit;
    if (IsChecked(kBelow))
        flags |= kBelowChoices[RadioChoice(1)];
    print.DiagramStatus = flags;
    // Both texts are kept even when their caption is off, so checking the box again later brings
    // them back.
    print.DiaTopText = GetDlgItemText(kAboveText).c_str();
    print.DiaBottomText = GetDlgItemText(kBelowText).c_str();
    RZPropertyPage::OnOK();
}

// --- fonts ---

CPrintSetupFonts::CPrintSetupFonts(ChessPrintParams& print, TextFileParams& text)
    : PrintSetupPage(TemplateId, 1430, print, text),
      notation{print.NotaFont.GetStr(), print.NotaFontHeight}, diagram{print.DiaFont.GetStr(),
                                                                       print.DiaFontHeight},
      address{print.AddrFont.GetStr(), print.AddrFontHeight}, opponent{print.OppFont.GetStr(),
                                                                       print.OppFontHeight} {}

plat::BOOL CPrintSetupFonts::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kNotationButton, 1431, "...");
    SetCatalogText(kDiagramButton, 1410, "...");
    SetCatalogText(kAddressButton, 1433, "...");
    SetCatalogText(kOpponentButton, 1434, "...");
    SetCatalogText(kTypeLabel, 1432, ":");
    SetDlgItemText(kNotationName, notation.face);
    SetDlgItemText(kDiagramName, diagram.face);
    SetDlgItemText(kAddressName, address.face);
    SetDlgItemText(kOpponentName, opponent.face);
    // Address and opponent are hidden but still filled: their name fields hold the texts set
    // above, which OnOK reads back, so these two fonts come through an OK unchanged.
    for (int id : {kAddressButton, kOpponentButton, kAddressName, kOpponentName})
        plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    const plat::HWND list = GetDlgItem(kTypeList);
    // DiaFontType is the row's index, so the rows must keep the order of kFontTypes; a list that
    // sorted itself would break the link between row and type.
    for (const char* type : kFontTypes)
        plat::SendMessage(list, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(type));
    // The valid types are 0 to 4. Any other stored number would leave the list without a
    // selection, so the first type takes its place.
    const int type = print.DiaFontType >= 0 && print.DiaFontType < int(std::size(kFontTypes))
                         ? print.DiaFontType
                         : 0;
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(type), 0);
    return 1;
}

// Opens the font picker on the choice and, unless it is cancelled, keeps the picked face and
// height in it together. The settings stay untouched until OnOK, while a second pick starts from
// the first.
void CPrintSetupFonts::ChooseFont(Choice& choice, int nameId) {
    Font font(SString(choice.face.c_str()), choice.height);
    if (!PickFont(font, false))
        return;
    choice.face = font.GetName().GetStr();
    choice.height = font.GetHeight();
    SetDlgItemText(nameId, choice.face);
}

plat::BOOL CPrintSetupFonts::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (IsClick(wParam)) {
        switch (CommandId(wParam)) {
        case kNotationButton:
            ChooseFont(notation, kNotationName);
            return 1;
        case kDiagramButton:
            ChooseFont(diagram, kDiagramName);
            return 1;
        default:
            break;
        }
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CPrintSetupFonts::OnOK() {
    // CB_GETCURSEL answers -1 when no row is selected, which is stored as type 0.
    const auto selected = plat::SendMessage(GetDlgItem(kTypeList), plat::CB_GETCURSEL, 0, 0);
    const std::int32_t type = selected >= 0 ? static_cast<std::int32_t>(selected) : 0;
    // Notation and diagram fonts go to the text export settings as well, by chained assignment
    // from right to left; the address and opponent fonts go to the print settings alone.
    print.NotaFontHeight = params.NotaFontHeight = notation.height;
    print.DiaFontType = params.DiaFontType = type;
    print.DiaFontHeight = params.DiaFontHeight = diagram.height;
    print.AddrFontHeight = address.height;
    print.OppFontHeight = opponent.height;
    // The faces are read from the name fields and the heights from the Choice members. ChooseFont
    // updates both, which keeps face and height a pair.
    print.NotaFont = params.NotaFont = GetDlgItemText(kNotationName).c_str();
    print.DiaFont = params.DiaFont = GetDlgItemText(kDiagramName).c_str();
    print.AddrFont = GetDlgItemText(kAddressName).c_str();
    print.OppFont = GetDlgItemText(kOpponentName).c_str();
    RZPropertyPage::OnOK();
}
