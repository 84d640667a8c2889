/*
 * Moves the text-export settings into the controls of six pages and back. A page fills its
 * controls in OnInitDialog, reacts to clicks in OnCommand and writes to the shared params only in
 * OnOK, so edits live in the controls, the radio groups or the page's own copies until then and a
 * cancelled sheet leaves params alone. Radio choices are held in radioGroups, and the buttons are
 * redrawn from there. A status word is rebuilt from nothing on OK, so bits that its page doesn't
 * show are dropped.
 */
#include "app/printing/textexportdialogs/textexportpages.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/fontdialog.h"
#include "app/pgn/pgnwriter.h"
#include "app/printing/textexportdialogs/textexportsheet.h"
#include "app/settings/textfileparams.h"
#include "framework/draw/font.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"

#include <iterator>
#include <utility>

namespace {

// Catalog texts of the pages.
constexpr int kFormatText = 1799;
constexpr int kBrowseText = 1800;
constexpr int kFontsText = 1801;
constexpr int kNotationFontText = 1802;
constexpr int kDiagramFontText = 1803;
constexpr int kDiagramsText = 1804;
constexpr int kFontTypeText = 1805;
constexpr int kFlippedText = 1806;
constexpr int kBorderText = 1807;
constexpr int kTableText = 1808;
constexpr int kKindText = 1809;
constexpr int kFontKindText = 1810;
constexpr int kGifText = 1811;
constexpr int kJpegText = 1812;
constexpr int kWrapText = 1813;
constexpr int kIndentText = 1814;
constexpr int kCoordinatesText = 1815;
constexpr int kPlainDocumentText = 1821;
constexpr int kPgnText = 2574;
constexpr int kVariationsText = 2908;
constexpr int kNormalText = 2909;
constexpr int kDeepText = 2910;
// The coordinate radios' texts, in the order of their controls.
constexpr int kCoordinateTexts[] = {1816, 1817, 1819, 1818, 1820};

// Bits of the status words the pages set.
constexpr std::int32_t kDeepBrackets = 0x200;
constexpr std::int32_t kRtfBraces = 0x100;
constexpr std::int32_t kRtfDiagrams = 0x80;
constexpr std::int32_t kRtfFlipped = 0x40;
constexpr std::int32_t kRtfBorder = 0x20;
// Same value as kDeepBrackets but in another word: this one belongs to RTFStatus, the other to
// FormatStatus.
constexpr std::int32_t kRtfPlain = 0x200;
// Covers all of kRtfCoordinateBits; any of these bits set means that coordinates are on.
constexpr std::int32_t kRtfCoordinates = 0x0F;
// Indexed by the radio position on the HTML page, in the numbering HtmlDiagramChoice returns.
constexpr std::int32_t kHtmlKinds[] = {0x08, 0x10, 0x20};

} // namespace

bool TextExportPage::IsChecked(int id) {
    return IsButtonChecked(GetDlgItem(id));
}

void TextExportPage::SetChecked(int id, bool checked) {
    CheckButton(GetDlgItem(id), checked);
}

void TextExportPage::Enable(int id, bool enabled) {
    plat::EnableWindow(GetDlgItem(id), enabled);
}

// Returns the group's position in radioGroups, the number RadioChoice is later asked for, so the
// order of these calls in OnInitDialog matters. The buttons must exist by then, because the choice
// is shown at once.
int TextExportPage::AddRadioGroup(std::vector<int> ids, int index) {
    radioGroups.push_back({std::move(ids), index});
    ShowRadioChoices();
    return static_cast<int>(radioGroups.size()) - 1;
}

// Sets each button of each group from the stored index, so that at most one per group is ticked.
// An index outside the group leaves all its buttons clear.
void TextExportPage::ShowRadioChoices() {
    for (const RadioGroup& group : radioGroups)
        for (std::size_t i = 0; i < group.ids.size(); ++i)
            SetChecked(group.ids[i], static_cast<int>(i) == group.index);
}

// Makes the clicked button its group's choice and redraws, which clears the button chosen before.
// An id that is in no group changes nothing and gives false, so callers can go on to their other
// controls.
bool TextExportPage::TakeRadioClick(int id) {
    for (RadioGroup& group : radioGroups)
        for (std::size_t i = 0; i < group.ids.size(); ++i)
            if (group.ids[i] == id) {
                group.index = static_cast<int>(i);
                ShowRadioChoices();
                return true;
            }
    return false;
}

// The suffix is added here because the catalog text comes without it: the browse button reads
// "Browse" plus "...".
void TextExportPage::SetCatalogText(int id, int text, const char* suffix) {
    SetDlgItemText(id, std::string(GetUiMessageText(text, true).GetStr()) + suffix);
}

// --- format and file ---

CTextfileFormat::CTextfileFormat(TextFileParams& params) : TextExportPage(TemplateId, params) {
    SetTitle(GetUiMessageText(kFormatText, true));
}

plat::BOOL CTextfileFormat::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kCaption, kFormatText);
    SetCatalogText(kBrowse, kBrowseText, "...");
    SetCatalogText(kStyleCaption, kVariationsText);
    SetCatalogText(kNormal, kNormalText);
    SetCatalogText(kDeep, kDeepText);
    // The enum value serves as the radio index, so the ids must stand in the order of
    // TextExportFormat. This group is added before the style group, and OnOK reads both by
    // position.
    AddRadioGroup({kRtf, kHtml, kPlain, kPgn},
                  static_cast<int>(FormatOfStatus(params.FormatStatus)));
    AddRadioGroup({kNormal, kDeep}, (params.FormatStatus & kDeepBrackets) != 0 ? 1 : 0);
    SetDlgItemText(kPath, params.FileName.GetFull().GetStr());
    return 1;
}

void CTextfileFormat::OnEnterPage() {
    const plat::HWND path = GetDlgItem(kPath);
    plat::SetFocus(path);
    // The range 0 to -1 selects the whole text, so typing replaces the path.
    plat::SendMessage(path, plat::EM_SETSEL, 0, static_cast<plat::LPARAM>(-1));
}

// Swaps the extension in the path box only; params.FileName waits for OnOK. A name without an
// extension gets one added.
void CTextfileFormat::ChangeExtension(TextExportFormat format) {
    std::string path = GetDlgItemText(kPath);
    const std::string extension = PathExtension(path);
    // The extra 1 removes the dot: "out.rtf" is cut by 3 + 1 to "out", then gets ".pgn".
    if (!extension.empty())
        path.resize(path.size() - extension.size() - 1);
    SetDlgItemText(kPath, path + "." + ExtensionOfFormat(format));
}

// Takes over the path picked in the file dialog; an empty result leaves path and format as they
// were.
void CTextfileFormat::Browse() {
    const std::string path = ChooseExportPath(m_hWnd, GetDlgItemText(kPath));
    if (path.empty())
        return;
    SetDlgItemText(kPath, path);
    static constexpr int kFormatRadios[] = {kRtf, kHtml, kPlain, kPgn};
    // The radio follows the path here, not the reverse. ChangeExtension is left out so that the
    // picked name stays: "notes.doc" selects plain text and is not renamed to "notes.txt".
    TakeRadioClick(kFormatRadios[static_cast<int>(FormatOfExtension(PathExtension(path)))]);
}

plat::BOOL CTextfileFormat::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        const int id = CommandId(wParam);
        // The result is not used, because a format radio still has to change the extension below.
        // The style radios need no more than this and go on to the base class.
        TakeRadioClick(id);
        switch (id) {
        case kRtf:
            ChangeExtension(TextExportFormat::Rtf);
            return 1;
        case kHtml:
            ChangeExtension(TextExportFormat::Html);
            return 1;
        case kPlain:
            ChangeExtension(TextExportFormat::PlainText);
            return 1;
        case kPgn:
            ChangeExtension(TextExportFormat::Pgn);
            return 1;
        case kBrowse:
            Browse();
            return 1;
        default:
            break;
        }
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CTextfileFormat::OnOK() {
    // Undoes the cast made in OnInitDialog: radio 2 is PlainText, bit 0x04, and with deep brackets
    // the word becomes 0x204.
    const auto format = static_cast<TextExportFormat>(RadioChoice(kFormatGroup));
    params.FormatStatus =
        FormatStatusBit(format) | (RadioChoice(kStyleGroup) == 1 ? kDeepBrackets : 0);
    params.FileName = DirEntry(SString(GetDlgItemText(kPath).c_str()));
    RZPropertyPage::OnOK();
}

// --- fonts ---

CTextfileFonts::CTextfileFonts(TextFileParams& params)
    : TextExportPage(TemplateId, params), notationFace(params.NotaFont.GetStr()),
      notationHeight(params.NotaFontHeight), diagramFace(params.DiaFont.GetStr()),
      diagramHeight(params.DiaFontHeight) {
    SetTitle(GetUiMessageText(kFontsText, true));
}

plat::BOOL CTextfileFonts::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kNotationButton, kNotationFontText, "...");
    SetCatalogText(kDiagramButton, kDiagramFontText, "...");
    SetCatalogText(kTypeCaption, kFontTypeText);
    SetDlgItemText(kNotationName, notationFace);
    SetDlgItemText(kDiagramName, diagramFace);
    // Rows are added in the order of kFontTypes, and the row number is what DiaFontType holds.
    for (const char* type : kFontTypes)
        plat::SendMessage(GetDlgItem(kTypeList), plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(type));
    plat::SendMessage(GetDlgItem(kTypeList), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(params.DiaFontType), 0);
    return 1;
}

// Opens the font picker on the current face and height. Both are references to the page's copies,
// so one method serves the two buttons; if no font is picked, copies and label stay.
void CTextfileFonts::ChooseFont(std::string& face, int& height, int nameId) {
    Font font(SString(face.c_str()), height);
    if (!PickFont(font, false))
        return;
    face = font.GetName().GetStr();
    height = font.GetHeight();
    SetDlgItemText(nameId, face);
}

plat::BOOL CTextfileFonts::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kNotationButton) {
        ChooseFont(notationFace, notationHeight, kNotationName);
        return 1;
    }
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kDiagramButton) {
        ChooseFont(diagramFace, diagramHeight, kDiagramName);
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CTextfileFonts::OnOK() {
    params.NotaFont = notationFace.c_str();
    params.DiaFont = diagramFace.c_str();
    params.NotaFontHeight = notationHeight;
    params.DiaFontHeight = diagramHeight;
    const auto selected = plat::SendMessage(GetDlgItem(kTypeList), plat::CB_GETCURSEL, 0, 0);
    // A list without a selection reports a negative index; the stored type is kept then.
    if (selected >= 0)
        params.DiaFontType = static_cast<std::int32_t>(selected);
    RZPropertyPage::OnOK();
}

// --- RTF ---

CTextfileRTF::CTextfileRTF(TextFileParams& params) : TextExportPage(TemplateId, params) {}

plat::BOOL CTextfileRTF::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kDiagrams, kDiagramsText);
    SetCatalogText(kFlipped, kFlippedText);
    SetCatalogText(kBorder, kBorderText);
    SetCatalogText(kCoordinates, kCoordinatesText);
    SetCatalogText(kCoordinateCaption, kCoordinatesText);
    SetCatalogText(kPlain, kPlainDocumentText);
    // The same order as kCoordinateTexts, kRtfCoordinateBits and the group below. The position
    // links them: kRightTop is 3, which stores 0x06.
    const int radios[] = {kAllSides, kLeftTop, kLeftBottom, kRightTop, kRightBottom};
    for (std::size_t i = 0; i < std::size(radios); ++i)
        SetCatalogText(radios[i], kCoordinateTexts[i]);
    const std::int32_t status = params.RTFStatus;
    SetChecked(kDiagrams, (status & kRtfDiagrams) != 0);
    SetChecked(kFlipped, (status & kRtfFlipped) != 0);
    SetChecked(kBorder, (status & kRtfBorder) != 0);
    SetChecked(kCoordinates, (status & kRtfCoordinates) != 0);
    SetChecked(kPlain, (status & kRtfPlain) != 0);
    AddRadioGroup({kAllSides, kLeftTop, kLeftBottom, kRightTop, kRightBottom},
                  RtfCoordinateChoice(status));
    // Has to follow the SetChecked calls, since it reads the boxes and not the status word.
    EnableControls();
    return 1;
}

// The controls form a chain: diagrams govern the border, the border governs the coordinates box,
// and that box governs the radios. Clearing one disables all below it but leaves their ticks,
// which return when it is ticked again.
void CTextfileRTF::EnableControls() {
    const bool diagrams = IsChecked(kDiagrams);
    Enable(kFlipped, diagrams);
    Enable(kBorder, diagrams);
    const bool border = diagrams && IsChecked(kBorder);
    Enable(kCoordinates, border);
    const bool coordinates = border && IsChecked(kCoordinates);
    for (const int id :
         {kCoordinateCaption, kAllSides, kLeftTop, kLeftBottom, kRightTop, kRightBottom})
        Enable(id, coordinates);
}

plat::BOOL CTextfileRTF::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (CommandCode(wParam) == plat::BN_CLICKED && TakeRadioClick(id))
        return 1;
    if (CommandCode(wParam) == plat::BN_CLICKED &&
        (id == kDiagrams || id == kBorder || id == kCoordinates)) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// Boxes count by their tick even while disabled, so a ticked border is still stored with diagrams
// off. Diagrams, border and coordinates on all sides give 0x100 + 0x80 + 0x20 + 0x0F = 0x1AF.
void CTextfileRTF::OnOK() {
    std::int32_t status = kRtfBraces;
    if (IsChecked(kDiagrams))
        status |= kRtfDiagrams;
    if (IsChecked(kFlipped))
        status |= kRtfFlipped;
    if (IsChecked(kBorder))
        status |= kRtfBorder;
    if (IsChecked(kPlain))
        status |= kRtfPlain;
    // With the box clear no side is stored, so the page next opens on the first radio.
    if (IsChecked(kCoordinates))
        status |= kRtfCoordinateBits[static_cast<std::size_t>(RadioChoice(0))];
    params.RTFStatus = status;
    RZPropertyPage::OnOK();
}

// --- HTML ---

CTextfileHTML::CTextfileHTML(TextFileParams& params) : TextExportPage(TemplateId, params) {}

plat::BOOL CTextfileHTML::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kDiagrams, kDiagramsText);
    SetCatalogText(kFlipped, kFlippedText);
    SetCatalogText(kTable, kTableText);
    SetCatalogText(kKindCaption, kKindText);
    SetCatalogText(kFont, kFontKindText);
    SetCatalogText(kGif, kGifText);
    SetCatalogText(kJpeg, kJpegText);
    const std::int32_t status = params.HTMLStatus;
    SetChecked(kDiagrams, (status & 0x01) != 0);
    SetChecked(kFlipped, (status & 0x02) != 0);
    SetChecked(kTable, (status & 0x04) != 0);
    // One kind is shown even if several bits are set: 0x18 holds 0x08 and 0x10 and selects kGif.
    AddRadioGroup({kFont, kGif, kJpeg}, HtmlDiagramChoice(status));
    EnableControls();
    return 1;
}

void CTextfileHTML::EnableControls() {
    const bool diagrams = IsChecked(kDiagrams);
    for (const int id : {kFlipped, kTable, kKindCaption, kFont, kGif, kJpeg})
        Enable(id, diagrams);
}

plat::BOOL CTextfileHTML::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && TakeRadioClick(CommandId(wParam)))
        return 1;
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kDiagrams) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CTextfileHTML::OnOK() {
    // The kind is stored with diagrams off too, so the choice is still there when they are turned
    // on later. Table and diagrams with the third kind give 0x20 + 0x01 + 0x04 = 0x25.
    std::int32_t status = kHtmlKinds[RadioChoice(0)];
    if (IsChecked(kDiagrams))
        status |= 0x01;
    if (IsChecked(kFlipped))
        status |= 0x02;
    if (IsChecked(kTable))
        status |= 0x04;
    params.HTMLStatus = status;
    RZPropertyPage::OnOK();
}

// --- plain text ---

CTextfilePlaintext::CTextfilePlaintext(TextFileParams& params)
    : TextExportPage(TemplateId, params), width(params.MaxWidth) {}

plat::BOOL CTextfilePlaintext::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kWrap, kWrapText);
    SetCatalogText(kIndent, kIndentText);
    SetCatalogText(kDiagrams, kDiagramsText);
    SetCatalogText(kKindCaption, kDiagramsText);
    const std::int32_t status = params.TextStatus;
    SetChecked(kWrap, (status & 0x01) != 0);
    SetChecked(kIndent, (status & 0x02) != 0);
    // Two bits carry both the box and the kind: 0x04 is kFen, 0x08 is kPieceList and neither means
    // no diagrams. With both set the page shows kFen.
    SetChecked(kDiagrams, (status & 0x0C) != 0);
    AddRadioGroup({kFen, kPieceList}, (status & 0x0C) == 0x08 ? 1 : 0);
    SetDlgItemText(kWidth, std::to_string(width));
    EnableControls();
    return 1;
}

// Wrapping governs the width box and its spin control, and diagrams govern the kind. The two are
// independent, so one pass refreshes both after a click on either box.
void CTextfilePlaintext::EnableControls() {
    Enable(kWidth, IsChecked(kWrap));
    Enable(kWidthSpin, IsChecked(kWrap));
    for (const int id : {kKindCaption, kFen, kPieceList})
        Enable(id, IsChecked(kDiagrams));
}

plat::BOOL CTextfilePlaintext::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (CommandCode(wParam) == plat::BN_CLICKED && TakeRadioClick(id))
        return 1;
    if (CommandCode(wParam) == plat::BN_CLICKED && (id == kWrap || id == kDiagrams)) {
        EnableControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// Carries the width between its box and the member, then checks the range, in that order because
// the check looks at the new value. It does so whether or not wrapping is ticked; 19 and 10000 are
// both refused and the sheet stays open.
void CTextfilePlaintext::DoDataExchange(plat::CDataExchange* exchange) {
    RZPropertyPage::DoDataExchange(exchange);
    plat::DDX_Text(exchange, kWidth, width);
    plat::DDV_MinMaxInt(exchange, width, kMinWidth, kMaxWidth);
}

void CTextfilePlaintext::OnOK() {
    std::int32_t status = 0;
    if (IsChecked(kWrap))
        status |= 0x01;
    if (IsChecked(kIndent))
        status |= 0x02;
    // Unlike on the HTML page, the kind is lost with diagrams off, and the page next opens on
    // kFen.
    if (IsChecked(kDiagrams))
        status |= RadioChoice(0) == 1 ? 0x08 : 0x04;
    params.TextStatus = status;
    // The member is used and not the box, so a data exchange must have read the box before this
    // runs.
    params.MaxWidth = width;
    RZPropertyPage::OnOK();
}

// --- PGN ---

CTextfilePGN::CTextfilePGN(TextFileParams& params) : TextExportPage(TemplateId, params) {}

// The check box of each bit of "PGNStatus".
constexpr std::pair<int, int> kPgnStatusBoxes[] = {
    {CTextfilePGN::kPlainComments, 0x01},
    {CTextfilePGN::kEventFromSite, PgnWriteOptions::kEventFromSiteBit},
    {CTextfilePGN::kPlyCountAlways, PgnWriteOptions::kPlyCountAlwaysBit},
    {CTextfilePGN::kCompleteDates, PgnWriteOptions::kCompleteDatesBit},
    {CTextfilePGN::kInitialsWithDot, PgnWriteOptions::kInitialsWithDotBit},
    {CTextfilePGN::kCrLf, PgnWriteOptions::kCrLfBit},
};

plat::BOOL CTextfilePGN::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetCatalogText(kPlainComments, kPgnText);
    // Loading and storing share kPgnStatusBoxes, so a new option needs one row there and its box
    // on the page.
    for (const auto& [box, bit] : kPgnStatusBoxes)
        SetChecked(box, (params.PGNStatus & bit) != 0);
    return 1;
}

// Gathers the bits of the ticked boxes; a bit without a row in the table is not carried over.
void CTextfilePGN::OnOK() {
    std::int32_t status = 0;
    for (const auto& [box, bit] : kPgnStatusBoxes)
        if (IsChecked(box))
            status |= bit;
    params.PGNStatus = status;
    RZPropertyPage::OnOK();
}
