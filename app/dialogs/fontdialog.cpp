/*
 * Lets the user choose a font's face, size and, if allowed, styles, with a sample text drawn in
 * the edited font. OnInitDialog fills the lists and sets the controls from the font. After that
 * each relevant notification goes from OnCommand to UpdateSample, which reads the controls through
 * DoDataExchange and writes them into the dialog's own font. PickFont copies that font to the
 * caller only on OK.
 */
#include "app/dialogs/fontdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/rzframedialog.h"
#include "app/dialogs/textwindow.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The text of the sample.
constexpr const char* SampleText = "Hydrogen and Oxygen";
// Font weights of the bold box.
constexpr std::int16_t BoldWeight = 700;
constexpr std::int16_t NormalWeight = 400;
// No offered size counts as near unless it is closer than this.
constexpr int FarthestSizeDistance = 999;

// The list box answers a bad index with a negative length, which gives an empty text here. The
// reported length may exceed the real one, so the text is cut at its first zero byte after the
// read.
std::string ListText(plat::HWND list, plat::LRESULT index) {
    const auto length = plat::SendMessage(list, plat::LB_GETTEXTLEN, index, 0);
    if (length < 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    plat::SendMessage(list, plat::LB_GETTEXT, index, reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// An empty start matches every text, so callers must rule it out themselves.
bool BeginsWithIgnoringCase(const std::string& text, const std::string& start) {
    if (start.size() > text.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

} // namespace

RZFontDialog::RZFontDialog(plat::CWnd* parent, const Font& font, bool withStyles)
    : RZDialog(TemplateId, parent), font(font), withStyles(withStyles) {}

RZFontDialog::~RZFontDialog() = default;

// Built once, in rising order: 8 to 13 by ones, 14 to 30 by twos, 36 to 96 by sixes, 26 sizes in
// all. NearestSizeIndex relies on the order for ties, and OnInitDialog uses the index as a
// position in the size box.
const std::vector<int>& RZFontDialog::OfferedSizes() {
    static const std::vector<int> sizes = [] {
        std::vector<int> list;
        for (int size = 8; size <= 13; ++size)
            list.push_back(size);
        for (int size = 14; size <= 30; size += 2)
            list.push_back(size);
        for (int size = 36; size <= 96; size += 6)
            list.push_back(size);
        return list;
    }();
    return sizes;
}

int RZFontDialog::NearestSizeIndex(int height) {
    const std::vector<int>& sizes = OfferedSizes();
    int nearest = 0;
    int distance = FarthestSizeDistance;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int gap = std::abs(sizes[i] - height);
        // The strict comparison lets the smaller size win a tie: 33 is 3 away from both 30 and 36
        // and gives the index of 30, which is 14.
        if (gap < distance) {
            distance = gap;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void RZFontDialog::ApplyStyles(Font& target) const {
    // The weight becomes one of two values. A font of weight 600 starts with the bold box
    // unchecked, as only 700 checks it, and comes out as 400.
    target.ChangeWeight(bold ? BoldWeight : NormalWeight);
    target.ChangeItalic(italic != 0);
    target.ChangeUnderline(underline != 0);
}

plat::BOOL RZFontDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    CreateWindowWrap();
    // The sample window has to exist before the face list is filled, because the faces come from
    // its device fonts.
    sampleSlot = std::make_unique<TextWindow>(GetWindowWrap());
    sample = static_cast<TextWindow*>(sampleSlot.get());
    ReplaceControlByWindow(GetDlgItem(SamplePlace), sampleSlot);

    // Without styles the boxes stay visible but disabled.
    for (const int box : {BoldBox, ItalicBox, UnderlineBox})
        plat::EnableWindow(GetDlgItem(box), withStyles ? 1 : 0);
    SetDlgItemText(BoldBox, GetUiMessageText(BoldMessage).GetStr());
    SetDlgItemText(ItalicBox, GetUiMessageText(ItalicMessage).GetStr());
    SetDlgItemText(UnderlineBox, GetUiMessageText(UnderlineMessage).GetStr());
    plat::SetWindowText(m_hWnd, GetUiMessageText(TitleMessage, true).GetStr());

    const plat::HWND faces = GetDlgItem(FaceList);
    for (unsigned i = 0; i < sample->GetDevFontCount(); ++i)
        plat::SendMessage(faces, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(sample->GetDevFont(i).GetName().GetStr()));
    const plat::HWND sizes = GetDlgItem(SizeBox);
    for (const int size : OfferedSizes())
        plat::SendMessage(sizes, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(std::to_string(size).c_str()));

    face = font.GetName().GetStr();
    // The size is rounded to an offered one at once, and the UpdateSample call below writes it
    // into the font. A font of height 33 whose face is in the list therefore becomes 30 even if
    // the user just presses OK.
    const int nearest = NearestSizeIndex(font.GetHeight());
    sizeText = std::to_string(OfferedSizes()[static_cast<std::size_t>(nearest)]);
    if (withStyles) {
        bold = font.GetWeight() == BoldWeight ? 1 : 0;
        italic = font.IsItalic() ? 1 : 0;
        underline = font.IsUnderline() ? 1 : 0;
    }
    // Moves the fields into the controls. It must come after the face list is filled, or there
    // would be no entry to select, and before UpdateSample, which reads the controls back.
    UpdateData(0);
    plat::SendMessage(sizes, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(nearest), 0);
    UpdateSample();
    return 1;
}

// The face list exchanges the selected face (the first one that begins with it when
// selecting), the size box its text, the style boxes their checks.
void RZFontDialog::DoDataExchange(plat::CDataExchange* exchange) {
    RZDialog::DoDataExchange(exchange);
    const plat::HWND faces = GetDlgItem(FaceList);
    const auto count = plat::SendMessage(faces, plat::LB_GETCOUNT, 0, 0);
    if (exchange->m_bSaveAndValidate) {
        const auto chosen = plat::SendMessage(faces, plat::LB_GETCURSEL, 0, 0);
        // No selection gives an empty face, which UpdateSample takes as a sign to leave the font
        // alone.
        face = chosen >= 0 ? ListText(faces, chosen) : std::string();
    } else {
        // Matching by beginning lets a shortened name find its face: "Courier" selects "Courier
        // New" if that is the first entry starting so. An empty face selects nothing.
        for (plat::LRESULT i = 0; i < count; ++i)
            if (!face.empty() && BeginsWithIgnoringCase(ListText(faces, i), face)) {
                plat::SendMessage(faces, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(i), 0);
                break;
            }
    }
    plat::DDX_Text(exchange, SizeBox, sizeText);
    plat::DDX_Check(exchange, BoldBox, bold);
    plat::DDX_Check(exchange, ItalicBox, italic);
    plat::DDX_Check(exchange, UnderlineBox, underline);
}

plat::BOOL RZFontDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word holds the control's id, the high word its notification code.
    const int id = static_cast<int>(wParam & 0xFFFF);
    const unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
    const bool changed =
        (id == FaceList && code == plat::LBN_SELCHANGE) ||
        (id == SizeBox && (code == plat::CBN_SELCHANGE || code == plat::CBN_EDITCHANGE)) ||
        ((id == BoldBox || id == ItalicBox || id == UnderlineBox) && code == plat::BN_CLICKED);
    // Everything else, OK and Cancel included, is left to the base class.
    if (!changed)
        return RZDialog::OnCommand(wParam, lParam);
    UpdateSample();
    return 1;
}

// The edited font takes the chosen face and size (a size text without a leading number gives
// 0, the framework's default); it keeps its other attributes, so that without styles a bold
// font stays bold.
void RZFontDialog::UpdateSample() {
    UpdateData(1);
    // The fields have been read by now, so the style checks are current even when the font stays
    // untouched for want of a face or a sample window.
    if (face.empty() || !sample)
        return;
    font.SetName(SString(face.c_str()));
    font.ChangeHeight(std::atoi(sizeText.c_str()));
    if (withStyles)
        ApplyStyles(font);
    font.ChangeTransparent(true);
    FigurineFonts& figurines = sample->GetFigurineFonts();
    figurines.SetFont(font);
    if (withStyles && bold)
        figurines.SelectFont(1);
    sample->SetText(SString(SampleText));
    // Invalidate marks the sample for painting and Update has it painted without waiting for the
    // message loop.
    sample->Invalidate();
    sample->Update();
}

bool PickFont(Font& font, bool withStyles) {
    const DialogFolderSwitch library(FrameResourceFolder());
    // Without an active frame the handle is null and the dialog gets no parent.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    RZFontDialog dialog(frame.m_hWnd ? &frame : nullptr, font, withStyles);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    font = dialog.GetFont();
    // Applied once more because UpdateSample returns before the styles when no face is selected;
    // the checked boxes then still reach the caller's font.
    if (withStyles)
        dialog.ApplyStyles(font);
    return true;
}
