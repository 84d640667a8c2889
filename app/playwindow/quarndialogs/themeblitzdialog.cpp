/*
 * Shows the start of a theme game as a diagram with its description, and lets the user set two
 * flags. RunStartingPositionDialog marks the record as shown and runs the dialog; OnInitDialog
 * then asks the record for position and text, draws the board and lets Arrange lay out the
 * controls around the picture's real size. The record is shared with the caller, and its two flags
 * change only in OnOK. An exception derived from std::exception during the run ends as "not
 * confirmed".
 */
#include "app/playwindow/quarndialogs/themeblitzdialog.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/chess/position.h"
#include "app/core/data/boardmarks.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/window.h"

#include <array>
#include <exception>

namespace {

constexpr int kThemeCaptionText = 50254;
constexpr int kThemeLearnText = 50215;
constexpr int kThemeSwitchText = 50255;
// The diagram design of the picture.
constexpr int kDiagramDesign = 2;

// Shows a drawn picture at its top-left corner.
class PictureWindow : public Window {
public:
    PictureWindow(Window* parent, Bitmap picture)
        : Window(parent, 0, WinKindChild), bitmap(std::move(picture)) {}
    // Ignores the rectangle to be repainted and draws the whole bitmap each time, from the copy
    // this window owns.
    void Paint(const CRectangle&) override { DrawBitmap(Point(0, 0), bitmap.GetSize(), bitmap); }

private:
    Bitmap bitmap;
};

// Gives a child's rectangle in the dialog's client coordinates. Only the top-left corner is
// converted, and the size is added to it: a child 200 wide whose corner maps to x = 50 ends at
// 250.
plat::RECT ChildRect(plat::HWND dialog, plat::HWND child) {
    plat::RECT rect{};
    plat::GetWindowRect(child, &rect);
    plat::POINT corner{rect.left, rect.top};
    plat::ScreenToClient(dialog, &corner);
    return {corner.x, corner.y, corner.x + rect.right - rect.left,
            corner.y + rect.bottom - rect.top};
}

void Place(plat::HWND control, int x, int y, int width, int height) {
    plat::MoveWindow(control, x, y, width, height, 1);
}

} // namespace

// The default for a record without a theme of its own: the normal starting position and no
// description. A derived record overrides it to supply both.
SString ThemeBlitz::GetStartPosition(Position& position) const {
    position.SetStartPosition();
    return SString();
}

CThemeBlitzDia::CThemeBlitzDia(plat::CWnd* parent, ThemeBlitz& record)
    : RZChessDialog(kTemplate, parent), record(record) {
    SetHelpContext(kHelpTopic);
}

// Defaulted here, where Window is a complete type, as deleting the owned picture requires.
CThemeBlitzDia::~CThemeBlitzDia() = default;

Bitmap CThemeBlitzDia::DrawPosition(const Position& position) {
    // The piece set is borrowed from the cache and must be released once the drawing is done.
    // Without a set an empty bitmap is returned, which OnInitDialog recognises by its width of 0.
    OneMapPieceBMPSet* set = PieceSetCache::AcquireBitmapSet(kDiagramDesign);
    if (!set)
        return Bitmap();
    std::array<std::uint8_t, 64> pieces{};
    for (int square = 0; square < 64; ++square)
        pieces[std::size_t(square)] = position.GetBoard()[square];
    Bitmap drawn =
        RenderDiagramBitmap(pieces, *set, BoardMarks(), false, DiagramWhole, false, false);
    PieceSetCache::Release(set);
    return drawn;
}

plat::BOOL CThemeBlitzDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kThemeCaptionText, true).GetStr());
    SetDlgItemText(kLearn, GetUiMessageText(kThemeLearnText).GetStr());
    SetDlgItemText(kSwitch, GetUiMessageText(kThemeSwitchText).GetStr());
    CheckButton(GetDlgItem(kLearn), record.learnMoves);
    CheckButton(GetDlgItem(kSwitch), record.switchColour);
    const std::unique_ptr<Position> position(CreatePosition(0));
    // One call both fills the position and returns the text, so it has to come before the drawing.
    const SString description = record.GetStartPosition(*position);
    Bitmap drawn = DrawPosition(*position);
    if (drawn.GetSize().Width() > 0) {
        CreateWindowWrap();
        // The size is read before the bitmap is moved into the picture window, because it is
        // needed twice afterwards.
        const Size size = drawn.GetSize();
        picture = std::make_unique<PictureWindow>(GetWindowWrap(), std::move(drawn));
        ReplaceControlByWindow(GetDlgItem(kPicture), picture);
        picture->SetPosSizePixel(picture->GetPosPixel(), size);
        // The control is resized along with the window that covers it, since Arrange measures the
        // control and not the window.
        Place(GetDlgItem(kPicture), ChildRect(m_hWnd, GetDlgItem(kPicture)).left,
              ChildRect(m_hWnd, GetDlgItem(kPicture)).top, size.Width(), size.Height());
    }
    SetDlgItemText(kDescription, description.GetStr());
    Arrange();
    return 1;
}

// Lays everything out from the picture control's rectangle, so it must run after that control has
// its final size. The description gets the picture's width and height, and y then moves down past
// the boxes to the button row.
void CThemeBlitzDia::Arrange() {
    const plat::RECT pictureRect = ChildRect(m_hWnd, GetDlgItem(kPicture));
    const int width = pictureRect.right - pictureRect.left;
    const int height = pictureRect.bottom - pictureRect.top;
    const int textLeft = pictureRect.right + kGap;
    Place(GetDlgItem(kDescription), textLeft, pictureRect.top, width, height);
    int y = pictureRect.bottom + kGap;
    for (int box : {kLearn, kSwitch}) {
        const plat::RECT rect = ChildRect(m_hWnd, GetDlgItem(box));
        // Each box spans both columns but keeps its own height, with 4 pixels to the next one.
        Place(GetDlgItem(box), pictureRect.left, y, textLeft + width - pictureRect.left,
              rect.bottom - rect.top);
        y += rect.bottom - rect.top + 4;
    }
    const plat::RECT ok = ChildRect(m_hWnd, GetDlgItem(plat::IDOK));
    const int buttonWidth = ok.right - ok.left;
    const int buttonHeight = ok.bottom - ok.top;
    const int right = textLeft + width;
    y += kGap / 2;
    Place(GetDlgItem(plat::IDOK), pictureRect.left, y, buttonWidth, buttonHeight);
    // Centres the middle button between the outer edges. With left 10, right 430 and buttons 80
    // wide it starts at (440 - 80) / 2 = 180, which leaves 90 pixels on either side.
    Place(GetDlgItem(9), (pictureRect.left + right - buttonWidth) / 2, y, buttonWidth,
          buttonHeight);
    Place(GetDlgItem(plat::IDCANCEL), right - buttonWidth, y, buttonWidth, buttonHeight);
    plat::RECT window{};
    plat::RECT client{};
    plat::GetWindowRect(m_hWnd, &window);
    plat::GetClientRect(m_hWnd, &client);
    // A client rectangle starts at 0, so its right and bottom are its size; the difference to the
    // window is the border and caption. Adding it back makes the client area fit the layout, with
    // the left margin repeated on the right.
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    plat::MoveWindow(m_hWnd, window.left, window.top, right + pictureRect.left + frameWidth,
                     y + buttonHeight + kGap / 2 + frameHeight, 1);
}

void CThemeBlitzDia::OnOK() {
    // The boxes are read before the base class ends the dialog, and the record is written after
    // that.
    const bool learn = IsButtonChecked(GetDlgItem(kLearn));
    const bool switchColour = IsButtonChecked(GetDlgItem(kSwitch));
    RZChessDialog::OnOK();
    record.learnMoves = learn;
    record.switchColour = switchColour;
}

bool RunStartingPositionDialog(ThemeBlitz& record) {
    // Set before anything can fail, so a cancelled or broken run counts as shown too.
    record.shown = true;
    try {
        // The resource switch and the parent are declared before the dialog, so they are destroyed
        // after it and stay valid for the whole run.
        ResourceHandleSwitch resources;
        CurrentFrameParent parent;
        CThemeBlitzDia dialog(parent.Get(), record);
        return dialog.DoModal() == plat::IDOK;
    } catch (const std::exception&) {
        return false;
    }
}
