/*
 * Lets the user pick a line to train and writes the choice to the trainer only on OK. The list,
 * the diagram and the move text all follow from the trainer: FillList loads the entries for the
 * detailed switch and selects one, and RefreshPreview turns the selection into a position and its
 * moves. The three option members mirror the check boxes and are synchronized by ReadChecks and
 * WriteChecks. The trainer is held by reference and must outlive the dialog.
 */
#include "app/playwindow/trainingdialogs/ctrainingdia.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/chess/position.h"
#include "app/core/data/boardmarks.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/play/linetrainer.h"
#include "framework/window/window.h"
#include "platform/controls/listboxcontrol.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace {

constexpr std::int32_t kMsgOpenings = 50252;
constexpr std::int32_t kMsgEndgames = 50253;
constexpr std::int32_t kMsgLearnMoveOrder = 50215;
constexpr std::int32_t kMsgChangeSides = 50255;
constexpr std::int32_t kMsgDetailed = 50216;
// The diagram design of the preview.
constexpr int kDiagramDesign = 2;

// Shows the preview's diagram at its top-left corner; the picture is replaced per preview.
class DiagramWindow : public Window {
public:
    explicit DiagramWindow(Window* parent) : Window(parent, 0, WinKindChild) {}
    void SetPicture(Bitmap picture) {
        bitmap = std::move(picture);
        // Asks for a repaint, since changing the bitmap alone leaves the old picture on the
        // screen.
        Invalidate();
    }
    void Paint(const CRectangle&) override {
        // An empty bitmap, as set when the diagram could not be drawn, paints nothing.
        if (bitmap.GetSize().Width() > 0)
            DrawBitmap(Point(0, 0), bitmap.GetSize(), bitmap);
    }

private:
    Bitmap bitmap;
};

// Returns the child's rectangle in the dialog's client coordinates, which MoveWindow expects for a
// child. Only the corner is converted and the size is added: a child from 310 to 410 on the
// screen, in a client area starting at 300, gives 10 to 110.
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

// Without a slash, find returns npos and the whole text is kept; "A/B" gives "A".
std::string BeforeSlash(const std::string& text) {
    return text.substr(0, text.find('/'));
}

} // namespace

CTrainingDia::CTrainingDia(plat::CWnd* parent, LineTrainer& trainer)
    : RZChessDialog(kTemplate, parent), trainer(trainer) {
    SetHelpContext(trainer.openings ? kOpeningsHelp : kEndgamesHelp);
}

// Defined here because the header only forward-declares Window, and the unique_ptr needs the
// complete type to delete it.
CTrainingDia::~CTrainingDia() = default;

Bitmap CTrainingDia::DrawPosition(const Position& position) {
    OneMapPieceBMPSet* set = PieceSetCache::AcquireBitmapSet(kDiagramDesign);
    // Nothing was acquired on this path, so there is nothing to release.
    if (!set)
        return Bitmap();
    std::array<std::uint8_t, 64> pieces{};
    for (int square = 0; square < 64; ++square)
        pieces[std::size_t(square)] = position.GetBoard()[square];
    Bitmap drawn =
        RenderDiagramBitmap(pieces, *set, BoardMarks(), false, DiagramWhole, false, false);
    // Pairs with the acquire above and must come after the rendering, which reads the set.
    PieceSetCache::Release(set);
    return drawn;
}

plat::BOOL CTrainingDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    const bool openings = trainer.openings;
    plat::SetWindowText(m_hWnd,
                        GetUiMessageText(openings ? kMsgOpenings : kMsgEndgames, true).GetStr());
    SetDlgItemText(kLearnMoveOrder, GetUiMessageText(kMsgLearnMoveOrder).GetStr());
    SetDlgItemText(kChangeSides, GetUiMessageText(kMsgChangeSides).GetStr());
    SetDlgItemText(kDetailed, GetUiMessageText(kMsgDetailed).GetStr());
    // Endgames have no move order, detailed switch or move text. The controls are disabled as well
    // as hidden, so that the keyboard cannot reach them either.
    if (!openings)
        for (int id : {kLearnMoveOrder, kDetailed, kMoves}) {
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
            plat::EnableWindow(GetDlgItem(id), false);
        }
    if (openings) {
        learnMoveOrder = trainer.learnMoveOrder;
        detailed = trainer.detailed;
    }
    changeSides = trainer.changeSides;
    // Must come before FillList, which starts by reading the check boxes back and would otherwise
    // replace the trainer's options with the template's state.
    WriteChecks();
    // The wrapper has to exist before the diagram window, which takes it as its parent.
    CreateWindowWrap();
    diagram = std::make_unique<DiagramWindow>(GetWindowWrap());
    ReplaceControlByWindow(GetDlgItem(kDiagram), diagram);
    FillList();
    // Comes after FillList because the first preview may resize the diagram control, and the
    // layout is measured from that control.
    Arrange();
    return 1;
}

void CTrainingDia::ReadChecks() {
    // For endgames the two hidden boxes are not read, so learnMoveOrder and detailed keep their
    // initial false.
    if (trainer.openings) {
        learnMoveOrder = IsButtonChecked(GetDlgItem(kLearnMoveOrder));
        detailed = IsButtonChecked(GetDlgItem(kDetailed));
    }
    changeSides = IsButtonChecked(GetDlgItem(kChangeSides));
}

void CTrainingDia::WriteChecks() {
    CheckButton(GetDlgItem(kLearnMoveOrder), learnMoveOrder);
    CheckButton(GetDlgItem(kDetailed), detailed);
    CheckButton(GetDlgItem(kChangeSides), changeSides);
}

std::vector<SString> CTrainingDia::GetListedEntries() const {
    const plat::HWND list = GetDlgItem(kEntries);
    const int count = static_cast<int>(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0));
    std::vector<SString> lines;
    for (int index = 0; index < count; ++index) {
        const int length = static_cast<int>(plat::SendMessage(list, plat::LB_GETTEXTLEN, index, 0));
        // One byte more than the length for the terminating null that LB_GETTEXT writes: a
        // 12-character line needs 13. An error length of -1 counts as 0.
        std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
        plat::SendMessage(list, plat::LB_GETTEXT, index, reinterpret_cast<plat::LPARAM>(&text[0]));
        text.resize(static_cast<std::size_t>(std::max(length, 0)));
        lines.emplace_back(text.c_str());
    }
    return lines;
}

SString CTrainingDia::GetSelectedText() const {
    const int selected =
        static_cast<int>(plat::SendMessage(GetDlgItem(kEntries), plat::LB_GETCURSEL, 0, 0));
    const std::vector<SString> lines = GetListedEntries();
    // LB_GETCURSEL gives -1 when nothing is selected, which the lower bound turns into an empty
    // text.
    return selected >= 0 && selected < static_cast<int>(lines.size()) ? lines[selected] : SString();
}

bool CTrainingDia::SelectBeginning(const SString& text) {
    const std::string wanted = text.GetStr();
    const std::vector<SString> lines = GetListedEntries();
    // rfind with position 0 can match only at the start, so this is a prefix test. The first match
    // in list order wins, and an empty text would match the first line.
    for (std::size_t index = 0; index < lines.size(); ++index)
        if (std::string(lines[index].GetStr()).rfind(wanted, 0) == 0) {
            plat::SendMessage(GetDlgItem(kEntries), plat::LB_SETCURSEL, index, 0);
            return true;
        }
    return false;
}

void CTrainingDia::FillList() {
    ReadChecks();
    // Taken before the list is emptied, since the reset also drops the selection. Only the part
    // before the slash is kept, so that the name can be found again when the detailed switch
    // changes the lines.
    const SString remembered(BeforeSlash(GetSelectedText().GetStr()).c_str());
    const plat::HWND list = GetDlgItem(kEntries);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    // The list is sorted.
    std::vector<SString> lines = trainer.GetEntryList(detailed);
    std::sort(lines.begin(), lines.end());
    for (const SString& line : lines)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    // On the first call the list is still empty, so the trainer's own selection is used. It is
    // also the fallback when the remembered name is not in the new list; if that is not found
    // either, nothing is selected.
    if (remembered.Len() == 0 || !SelectBeginning(remembered))
        SelectBeginning(trainer.GetSelectedEntry(detailed));
    WriteChecks();
    // Needed because LB_SETCURSEL sends no LBN_SELCHANGE, so OnCommand would not refresh the
    // preview.
    RefreshPreview();
}

void CTrainingDia::RefreshPreview() {
    const std::unique_ptr<Position> position(CreatePosition(0));
    SString moves;
    // Fills both the position and the move text for the selected line; the text passed is empty
    // when no line is selected.
    trainer.Preview(GetSelectedText(), *position, moves);
    previewText = moves;
    if (auto* window = static_cast<DiagramWindow*>(diagram.get())) {
        Bitmap picture = DrawPosition(*position);
        // Read before the picture is moved into the window below.
        const Size size = picture.GetSize();
        // The control takes the diagram's size, so that the layout makes room for all of it.
        if (size.Width() > 0 && !(size == window->GetSizePixel())) {
            const plat::RECT placed = ChildRect(m_hWnd, GetDlgItem(kDiagram));
            Place(GetDlgItem(kDiagram), placed.left, placed.top, size.Width(), size.Height());
            window->SetPosSizePixel(window->GetPosPixel(), size);
        }
        window->SetPicture(std::move(picture));
    }
    SetDlgItemText(kMoves, moves.GetStr());
}

// Derives the whole layout from the diagram's rectangle. With list and picture both at top 20 and
// a picture height of 300, the list ends at 20 + 450 = 470, the moves start at 320 + 14 = 334 with
// height 136, and the buttons stand at 484.
void CTrainingDia::Arrange() {
    const plat::RECT picture = ChildRect(m_hWnd, GetDlgItem(kDiagram));
    const plat::RECT list = ChildRect(m_hWnd, GetDlgItem(kEntries));
    const int pictureHeight = picture.bottom - picture.top;
    const int listBottom = list.top + pictureHeight * 3 / 2;
    Place(GetDlgItem(kEntries), list.left, list.top, list.right - list.left, listBottom - list.top);
    // The lower limit of 0 keeps the height from going negative when the picture reaches below the
    // list.
    Place(GetDlgItem(kMoves), picture.left, picture.bottom + kGap, picture.right - picture.left,
          std::max(listBottom - picture.bottom - kGap, 0));
    const plat::RECT ok = ChildRect(m_hWnd, GetDlgItem(plat::IDOK));
    const int buttonWidth = ok.right - ok.left;
    const int buttonHeight = ok.bottom - ok.top;
    const int y = listBottom + kGap;
    // The client width ends one gap right of the picture. Help is centred in it: a width of 514
    // and a button of 80 put it at 217.
    const int width = picture.right + kGap;
    Place(GetDlgItem(plat::IDOK), ok.left, y, buttonWidth, buttonHeight);
    Place(GetDlgItem(kHelpButton), (width - buttonWidth) / 2, y, buttonWidth, buttonHeight);
    Place(GetDlgItem(plat::IDCANCEL), picture.right - buttonWidth, y, buttonWidth, buttonHeight);
    plat::RECT window{};
    plat::RECT client{};
    plat::GetWindowRect(m_hWnd, &window);
    plat::GetClientRect(m_hWnd, &client);
    // The client rectangle starts at 0, so its right and bottom are its size; what remains of the
    // window's size is borders and caption. MoveWindow takes the outer size, so this is added back
    // below.
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    plat::MoveWindow(m_hWnd, window.left, window.top, width + frameWidth,
                     y + buttonHeight + kGap + frameHeight, 1);
}

plat::BOOL CTrainingDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (id == kEntries && CommandCode(wParam) == plat::LBN_SELCHANGE) {
        RefreshPreview();
        return 1;
    }
    if (id == kDetailed && CommandCode(wParam) == plat::BN_CLICKED) {
        // The switch changes which entries the trainer lists, so the list is rebuilt and not just
        // the preview.
        FillList();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CTrainingDia::OnOK() {
    // The controls are read before the base's OnOK ends the dialog. On Cancel this method does not
    // run, so the trainer's options and chosen entry are not written.
    ReadChecks();
    const SString selected = GetSelectedText();
    if (trainer.openings) {
        trainer.learnMoveOrder = learnMoveOrder;
        trainer.detailed = detailed;
        trainer.SelectEntry(detailed, selected);
    } else {
        trainer.SelectEndgameEntry(selected);
    }
    trainer.changeSides = changeSides;
    RZChessDialog::OnOK();
}

bool RunTrainingDialog(LineTrainer& trainer) {
    try {
        ResourceHandleSwitch resources;
        CurrentFrameParent parent;
        CTrainingDia dialog(parent.Get(), trainer);
        return dialog.DoModal() == plat::IDOK;
    } catch (const std::exception&) {
        return false;
    }
}
