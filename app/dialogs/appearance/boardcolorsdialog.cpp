/*
 * Edits one BoardParams, held by reference, through a dialog of lists, sliders and check boxes.
 * OnInitDialog fills the lists, loads the settings into the controls and then enables or disables
 * controls to match; this order matters because list positions are turned into design and
 * background numbers with the counts FillLists takes from the texture library. Most controls are
 * read back only in Store, which both Apply and OK call, while the colour and picture choosers
 * write into the settings as soon as they are used. Apply broadcasts the change itself; after OK
 * the RunBoardColorsDialog function does so.
 */
#include "app/dialogs/appearance/boardcolorsdialog.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/appearance/userboardbmpdia.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/general/picturedia.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kApplyText = 605;
constexpr std::int32_t kBoardColoursText = 693;
constexpr std::int32_t kOwnColoursText = 745;
constexpr std::int32_t kPictureFilesText = 2045;
constexpr std::int32_t kBackgroundPictureText = 2053;

// The index is the replay choice: 0 is off, and 1 and 2 stand for replayType 0 and 1. LoadValues
// and Store both count on this order.
constexpr std::array<int, 3> kReplayButtonIds = {CBoardColorsDialog::kReplayNone,
                                                 CBoardColorsDialog::kReplayStrip,
                                                 CBoardColorsDialog::kReplayButtons};
// The first classic design after the library's boards.
constexpr int kFirstClassicDesign = 100;
// Screens of this depth or less draw no rounded or smoothed pieces.
constexpr int kPaletteDepth = 8;

// Receives the vector of DiagramFonts through data and adds the face name without its prefix, so
// "DiagramTTAbc" becomes "Abc". The comparison is case-sensitive and looks at the start of the
// name only.
int CollectDiagramFont(const plat::LOGFONT* font, const plat::TEXTMETRIC*, plat::DWORD,
                       std::intptr_t data) {
    auto* fonts = reinterpret_cast<std::vector<SString>*>(data);
    const std::size_t prefix = std::strlen(CBoardColorsDialog::kDiagramPrefix);
    if (std::strncmp(font->lfFaceName, CBoardColorsDialog::kDiagramPrefix, prefix) == 0) {
        const SString name(font->lfFaceName + prefix);
        // The enumeration can report one face several times, for example once per character set,
        // so a name already in the list is skipped.
        if (std::find(fonts->begin(), fonts->end(), name) == fonts->end())
            fonts->push_back(name);
    }
    // A nonzero result keeps the enumeration going; 0 would end it at the first font.
    return 1;
}

void AddBoardColoursEntry(plat::HWND box, const SString& text) {
    plat::SendMessage(box, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(text.GetStr()));
}

int BoardColoursSelection(plat::HWND box) {
    return static_cast<int>(plat::SendMessage(box, plat::CB_GETCURSEL, 0, 0));
}

} // namespace

// Keeps a reference to the settings, which must outlive the dialog, and gives each chooser left
// empty its default, so later code can call all four without a test. The body needs this-> because
// the parameter of the same name has already been moved from.
CBoardColorsDialog::CBoardColorsDialog(plat::CWnd* parent, BoardParams& board, Choosers choosers)
    : RZDialog(kTemplate, parent), board(board), choosers(std::move(choosers)) {
    if (!this->choosers.pickColour)
        this->choosers.pickColour = [](Color& colour) { return PickColor(colour); };
    if (!this->choosers.pickPicture)
        this->choosers.pickPicture = ChoosePictureFile;
    if (!this->choosers.userPictures)
        this->choosers.userPictures = [](plat::CWnd* over, BoardParams& settings) {
            CUserBoardBMPDia dialog(settings, over);
            return dialog.DoModal() == plat::IDOK;
        };
    if (!this->choosers.colourDepth)
        this->choosers.colourDepth = [] { return SystemInfo::GetColorDepth(); };
}

// The division drops the remainder before the limits apply: margins 0 to 19 give 3, 20 gives 4,
// and 30 or more gives 6.
int CBoardColorsDialog::FrameOfMargin(int margin) {
    return std::clamp(margin / 5, 3, 6);
}

// With 12 library boards, position 11 is design 11, position 12 is design 100 and position 19 is
// design 107. A position of -1, meaning no selection, comes back as -1, which Store tests for.
int CBoardColorsDialog::DesignAt(int position, int libraryCount) {
    return position < libraryCount ? position : position - libraryCount + kFirstClassicDesign;
}

// The reverse of DesignAt: with 12 library boards, design 107 is at position 19. The two agree
// only while the library holds no more than 100 boards, since numbers from 100 up are taken as
// classic designs.
int CBoardColorsDialog::PositionOfDesign(int design, int libraryCount) {
    return design >= kFirstClassicDesign ? design - kFirstClassicDesign + libraryCount : design;
}

std::vector<SString> CBoardColorsDialog::DiagramFonts() {
    std::vector<SString> fonts;
    // A memory device context is enough to list fonts, so no window is involved. If it can't be
    // made, the result is an empty list.
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    if (!dc)
        return fonts;
    plat::LOGFONT filter;
    plat::EnumFontFamiliesEx(dc, &filter, &CollectDiagramFont,
                             reinterpret_cast<std::intptr_t>(&fonts));
    plat::DeleteDC(dc);
    return fonts;
}

int CBoardColorsDialog::Slider(int id) const {
    return static_cast<int>(plat::SendMessage(GetDlgItem(id), plat::TBM_GETPOS, 0, 0));
}

bool CBoardColorsDialog::IsChecked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CBoardColorsDialog::SetChecked(int id, bool checked) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      checked ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// A stored value outside the range is shown at the nearer end, and Store then writes that end
// back: a proportion of 120 appears as 110 and is saved as 110.
void CBoardColorsDialog::SetSlider(int id, int low, int high, int position) {
    const plat::HWND slider = GetDlgItem(id);
    plat::SendMessage(slider, plat::TBM_SETRANGE, 1, plat::MAKELPARAM(low, high));
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, std::clamp(position, low, high));
}

int CBoardColorsDialog::SelectedDesign() const {
    return DesignAt(BoardColoursSelection(GetDlgItem(kDesign)), boardCount);
}

// Takes the counts and fills the three combo boxes. The design and background boxes must keep
// their entries in the order added, because a position there is converted straight to a number;
// fonts are looked up by text instead.
void CBoardColorsDialog::FillLists() {
    const TextureLibrary library(GetBoardTextureLibraryName());
    boardCount = library.GetBoardCount();
    backgroundCount = library.GetBoardBackgroundCount();
    board.backgroundCount = backgroundCount;
    const plat::HWND designs = GetDlgItem(kDesign);
    for (int position = 0; position < library.GetBoardListSize(); ++position)
        AddBoardColoursEntry(designs, library.GetBoardName(position));
    const plat::HWND backgrounds = GetDlgItem(kBackground);
    for (int position = 0; position < backgroundCount; ++position)
        AddBoardColoursEntry(backgrounds, library.GetBoardBackgroundName(position));
    // These two entries follow the library's backgrounds. With 8 backgrounds they sit at positions
    // 8 and 9, which stand for the kinds 100 and 101.
    AddBoardColoursEntry(backgrounds, GetMessageText(kOwnColoursText));
    AddBoardColoursEntry(backgrounds, GetMessageText(kPictureFilesText) + "...");
    const plat::HWND fonts = GetDlgItem(kFont);
    for (const SString& font : DiagramFonts())
        AddBoardColoursEntry(fonts, font);
}

// Copies the settings into the controls. It needs the counts and entries from FillLists, and
// selecting entries by message sends no change notice, so no chooser opens here.
void CBoardColorsDialog::LoadValues() {
    SetChecked(kCoordinates, board.coordinates);
    SetSlider(kAnimation, 0, 9, board.animation);
    SetSlider(kProportion, 85, 110, board.proportion);
    SetSlider(kMargin, 0, 20, board.margin);
    SetChecked(kAntiAlias, board.antiAlias);
    SetChecked(kTransparent, board.transparent);
    const int design = board.GetDesign() ? board.GetDesign()->kind : BoardDesign::kDefaultKind;
    plat::SendMessage(GetDlgItem(kDesign), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(PositionOfDesign(design, boardCount)), 0);
    const plat::HWND fonts = GetDlgItem(kFont);
    // The search starts before the first entry, ignores case and accepts an entry that merely
    // begins with the stored name. If nothing matches, the first font is selected; with an empty
    // list there is no selection, and Store then keeps the stored font.
    const auto found =
        plat::SendMessage(fonts, plat::CB_FINDSTRING, static_cast<plat::WPARAM>(-1),
                          reinterpret_cast<plat::LPARAM>(board.diagramFont.GetStr()));
    plat::SendMessage(fonts, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(found >= 0 ? found : 0),
                      0);
    // Kinds from 100 up move behind the library's entries: with 8 backgrounds, kind 101 becomes
    // position 9. Lower kinds are positions already.
    const int background = board.backgroundKind >= kColourBackground
                               ? backgroundCount + board.backgroundKind - kColourBackground
                               : board.backgroundKind;
    plat::SendMessage(GetDlgItem(kBackground), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(background), 0);
    SetChecked(kFixed, board.fixedPieces);
    SetChecked(kShadows, board.shadow > 0);
    SetChecked(kRounded, board.rounded);
    SetChecked(kReplayShown, board.replayControls);
    // Turned off gives index 0; otherwise the type is moved up by one and held to 1 or 2, so that
    // exactly one of the three buttons is ticked.
    const int replay = board.replayControls ? std::clamp(board.replayType + 1, 1, 2) : 0;
    for (std::size_t index = 0; index < kReplayButtonIds.size(); ++index)
        SetChecked(kReplayButtonIds[index], static_cast<int>(index) == replay);
}

plat::BOOL CBoardColorsDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    CreateWindowWrap();
    // The title is the design page's button text without its mnemonic and its dots.
    SString title = GetPlainMessageText(kBoardColoursText);
    title.ReplaceAllPhrases(SString("..."), SString());
    plat::SetWindowText(m_hWnd, title.GetStr());
    const std::array<std::pair<int, std::int32_t>, 14> captions = {{
        {kWhiteColour, 62},
        {kBlackColour, 63},
        {kLightColour, 444},
        {kDarkColour, 443},
        {kCoordinates, 42},
        {kFixed, 884},
        {kShadows, 211},
        {kRounded, 883},
        {kAntiAlias, 2453},
        {kTransparent, 3505},
        {kReplayLabel, 725},
        {kReplayNone, 3528},
        {kReplayStrip, 3529},
        {kReplayButtons, 3530},
    }};
    for (const auto& [id, text] : captions)
        SetDlgItemText(id, GetMessageText(text).GetStr());
    const std::array<std::pair<int, std::int32_t>, 7> labels = {{
        {1248, 209},
        {1250, 882},
        {1254, 999},
        {1314, 619},
        {1312, 214},
        {1313, 620},
        {1315, 322},
    }};
    // Labels numbered from 1312 get a colon after the catalog text; the three lower ones are shown
    // as they are.
    for (const auto& [id, text] : labels)
        SetDlgItemText(id, (GetMessageText(text) + (id >= 1312 ? ":" : "")).GetStr());
    SetDlgItemText(kApply, GetMessageText(kApplyText).GetStr());
    // The hidden box still carries board.transparent from LoadValues to Store, so the setting
    // survives although the user can't see it.
    plat::ShowWindow(GetDlgItem(kTransparent), plat::SW_HIDE);
    plat::ShowWindow(GetDlgItem(kReplayShown), plat::SW_HIDE);
    FillLists();
    if (board.noDiagramFont)
        plat::EnableWindow(GetDlgItem(kProportion), 0);
    LoadValues();
    ApplyFixedRule();
    // While the flag is set, DesignChanged adjusts the controls but doesn't open the user pictures
    // dialog, which would otherwise appear on opening whenever that design is the stored one.
    initialising = true;
    DesignChanged();
    initialising = false;
    return 1;
}

// Fixed pieces disable the controls for font, size, shadows and smoothing. Disabling leaves values
// and ticks as they are, and Store reads them all the same.
void CBoardColorsDialog::ApplyFixedRule() {
    const bool fixed = IsChecked(kFixed);
    const bool colourful = choosers.colourDepth() > kPaletteDepth;
    for (int id : {kProportion, kFont, kShadows})
        plat::EnableWindow(GetDlgItem(id), fixed ? 0 : 1);
    // The loop above has just enabled the size slider if the pieces aren't fixed, so the missing
    // diagram font has to be checked after it.
    if (board.noDiagramFont)
        plat::EnableWindow(GetDlgItem(kProportion), 0);
    for (int id : {kRounded, kAntiAlias, kTransparent})
        plat::EnableWindow(GetDlgItem(id), !fixed && colourful ? 1 : 0);
}

// Brings the other controls in line with the selected design. The four colour buttons work only
// for the user's own colours, and the user pictures design asks for its pictures at once.
void CBoardColorsDialog::DesignChanged() {
    const int design = SelectedDesign();
    // The fixed box is set anew on each design change, and this must come before ApplyFixedRule,
    // which reads it.
    SetChecked(kFixed, design == kFixedDesign);
    for (int id : {kWhiteColour, kBlackColour, kLightColour, kDarkColour})
        plat::EnableWindow(GetDlgItem(id), design == kUserColoursDesign ? 1 : 0);
    ApplyFixedRule();
    if (design != kUserPicturesDesign || initialising)
        return;
    const bool confirmed = choosers.userPictures(this, board);
    // Light and dark square pictures are both required, even after OK; the margin picture and
    // piece textures are not tested. Without the two, the selection falls back to the user's
    // colours.
    if (!confirmed || !board.lightSquareBitmap.Exists() || !board.darkSquareBitmap.Exists()) {
        plat::SendMessage(
            GetDlgItem(kDesign), plat::CB_SETCURSEL,
            static_cast<plat::WPARAM>(PositionOfDesign(kUserColoursDesign, boardCount)), 0);
        // Setting the selection by message sends no change notice, so the controls are updated by
        // calling again. The new design isn't the pictures one, so the second call returns before
        // the chooser and the recursion ends there.
        DesignChanged();
    }
}

// Changes the colour inside the current design object directly, without waiting for Store. Without
// a design object the click does nothing.
void CBoardColorsDialog::PickDesignColour(int button) {
    BoardDesign* design = board.GetDesign();
    if (!design)
        return;
    Color* colour = button == kWhiteColour   ? &design->whitePieceColor
                    : button == kBlackColour ? &design->blackPieceColor
                    : button == kLightColour ? &design->lightSquareColor
                                             : &design->darkSquareColor;
    // Only a confirmed colour turns the texture off; after a cancel the design stays textured if
    // it was.
    if (choosers.pickColour(*colour))
        design->textured = false;
    plat::BringWindowToTop(m_hWnd);
}

// Only the two entries after the library's need a question to the user. A library background needs
// nothing here, as Store reads the position later.
void CBoardColorsDialog::BackgroundChanged() {
    const int position = BoardColoursSelection(GetDlgItem(kBackground));
    if (position == backgroundCount) {
        choosers.pickColour(board.backgroundColor);
        plat::BringWindowToTop(m_hWnd);
    } else if (position == backgroundCount + 1) {
        choosers.pickPicture(m_hWnd, board.userBackground, GetMessageText(kBackgroundPictureText));
    }
}

// Reads the controls into the settings. The order counts in places: the frame is worked out from
// the margin just stored, and the fixed design overrides values set further up.
void CBoardColorsDialog::Store() {
    board.coordinates = IsChecked(kCoordinates);
    board.animation = Slider(kAnimation);
    board.proportion = Slider(kProportion);
    board.fixedPieces = IsChecked(kFixed);
    board.rounded = IsChecked(kRounded);
    board.margin = Slider(kMargin);
    board.antiAlias = IsChecked(kAntiAlias);
    board.transparent = IsChecked(kTransparent);
    board.frame = FrameOfMargin(board.margin);
    board.classicPieces = false;
    // The box knows only on and off: ticked stores 2, and LoadValues ticks it for anything above
    // 0.
    board.shadow = IsChecked(kShadows) ? 2 : 0;
    // The design object is changed or assigned in place, never replaced by another pointer.
    // Without one, the chosen design is not stored, but the rest of the settings are.
    if (BoardDesign* design = board.GetDesign()) {
        const int chosen = SelectedDesign();
        if (chosen == kUserColoursDesign) {
            design->UseUserColours();
        } else if (chosen == kFixedDesign) {
            // This design keeps its pieces fixed even if the user has cleared the box since
            // selecting it, and it is the only one that sets classicPieces.
            board.fixedPieces = true;
            board.classicPieces = true;
            design->kind = kFixedDesign;
        } else if (chosen == kUserPicturesDesign) {
            *design = BoardDesign(board.lightSquareBitmap.GetFull(),
                                  board.darkSquareBitmap.GetFull(), board.marginBitmap.GetFull(),
                                  board.whiteTexture.GetFull(), board.blackTexture.GetFull());
        } else if (chosen >= 0) {
            *design = BoardDesign(chosen);
        }
    }
    const plat::HWND fonts = GetDlgItem(kFont);
    // Without a selection the stored font stays. The list text goes in as shown, without the
    // "DiagramTT" prefix, which is the form LoadValues searches for.
    if (const int font = BoardColoursSelection(fonts); font >= 0) {
        char text[256] = {};
        plat::SendMessage(fonts, plat::CB_GETLBTEXT, static_cast<plat::WPARAM>(font),
                          reinterpret_cast<plat::LPARAM>(text));
        board.diagramFont = SString(text);
    }
    // Reverses the mapping in LoadValues: with 8 backgrounds, position 3 stays 3 and position 9
    // becomes 101. Without a selection the kind is left alone.
    const int background = BoardColoursSelection(GetDlgItem(kBackground));
    if (background >= 0)
        board.backgroundKind = background < backgroundCount
                                   ? background
                                   : kColourBackground + background - backgroundCount;
    // Has to follow the assignment above, so that the update works with the new kind.
    board.UpdateBackground();
    int replay = 0;
    for (std::size_t index = 0; index < kReplayButtonIds.size(); ++index)
        if (IsChecked(kReplayButtonIds[index]))
            replay = static_cast<int>(index);
    // Turning the controls off leaves replayType untouched, so the earlier type is still there
    // when they are turned on again. Index 2 stores type 1.
    board.replayControls = replay > 0;
    if (replay > 0)
        board.replayType = replay - 1;
}

// Stores first, so that listeners find the new values behind the payload, which points at the live
// settings and not at a copy. The dialog stays open, and a later Cancel doesn't take the stored
// values back.
void CBoardColorsDialog::Apply() {
    Store();
    AppEvent change(kDesignEvent, kBoardBits);
    change.payload = &board;
    if (GetAppEventBus())
        BroadcastAppEvent(change);
}

// The controls must be read while their windows still exist, so Store comes before the base class
// closes the dialog.
void CBoardColorsDialog::OnOK() {
    Store();
    RZDialog::OnOK();
}

// Tests the code together with the control number, because different kinds of control use the same
// code values for different notices. What isn't handled here, OK and Cancel included, goes on to
// the base class.
plat::BOOL CBoardColorsDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::CBN_SELCHANGE && id == kDesign) {
        DesignChanged();
        return 1;
    }
    if (code == plat::CBN_SELCHANGE && id == kBackground) {
        BackgroundChanged();
        return 1;
    }
    if (code == plat::BN_CLICKED) {
        switch (id) {
        case kApply:
            Apply();
            return 1;
        case kFixed:
            ApplyFixedRule();
            return 1;
        case kWhiteColour:
        case kBlackColour:
        case kLightColour:
        case kDarkColour:
            PickDesignColour(id);
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

bool RunBoardColorsDialog(BoardParams& board, const CBoardColorsDialog::Choosers& choosers) {
    // Wraps the active frame's window as the parent and has to live until DoModal returns, as the
    // dialog is given its address. With no active frame the dialog gets a null parent.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CBoardColorsDialog dialog(frame.m_hWnd ? &frame : nullptr, board, choosers);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // Sent only once the dialog has closed, with the same event and bits as Apply uses. Without an
    // event bus the settings are still stored and the result is still true.
    AppEvent change(CBoardColorsDialog::kDesignEvent, CBoardColorsDialog::kBoardBits);
    change.payload = &board;
    if (GetAppEventBus())
        BroadcastAppEvent(change);
    return true;
}

bool RunBoardColorsDialog(BoardParams& board) {
    // The empty set of choosers makes the constructor fill in all four defaults.
    return RunBoardColorsDialog(board, {});
}
