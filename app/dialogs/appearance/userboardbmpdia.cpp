#include "app/dialogs/appearance/userboardbmpdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/general/picturedia.h"
#include "app/looks/boardsettings/boardparams.h"
#include "framework/draw/bitmap.h"

#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kBoardPictureCloseText = 2;
constexpr std::int32_t kOwnBoardPicturesText = 2690;

} // namespace

const std::array<CUserBoardBMPDia::Row, 5> CUserBoardBMPDia::kRows = {{
    {1719, 1243, 1615, 444, &BoardParams::lightSquareBitmap},
    {1720, 1244, 1616, 443, &BoardParams::darkSquareBitmap},
    {1721, 1246, 1254, 208, &BoardParams::marginBitmap},
    {1722, 1247, 5403, 62, &BoardParams::whiteTexture},
    {1723, 1248, 5404, 63, &BoardParams::blackTexture},
}};

CUserBoardBMPDia::CUserBoardBMPDia(BoardParams& board, plat::CWnd* parent, Chooser chooser)
    : RZDialog(kTemplate, parent), board(board), chooser(std::move(chooser)) {
    if (!this->chooser)
        this->chooser = ChoosePictureFile;
}

DirEntry CUserBoardBMPDia::StoredPath(const DirEntry& chosen) {
    DirEntry stored = chosen;
    if (!Bitmap::IsValidExtension(stored.GetExtension()))
        stored.ChangeExtension(SString("bmp"));
    return stored;
}

void CUserBoardBMPDia::ShowPaths() {
    for (const Row& row : kRows)
        SetDlgItemText(row.edit, (board.*row.path).GetFull().GetStr());
}

plat::BOOL CUserBoardBMPDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kOwnBoardPicturesText).GetStr());
    for (const Row& row : kRows)
        SetDlgItemText(row.label, GetMessageText(row.text).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kBoardPictureCloseText).GetStr());
    ShowPaths();
    return 1;
}

void CUserBoardBMPDia::Browse(const Row& row) {
    DirEntry path = board.*row.path;
    if (!chooser(m_hWnd, path, GetMessageText(row.text)))
        return;
    board.*row.path = StoredPath(path);
    ShowPaths();
}

plat::BOOL CUserBoardBMPDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED)
        for (const Row& row : kRows)
            if (row.browse == CommandId(wParam)) {
                Browse(row);
                return 1;
            }
    return RZDialog::OnCommand(wParam, lParam);
}
