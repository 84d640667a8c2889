/*
 * Answers the kernel's questions by running the program's dialogs and turning their results into
 * what the kernel expects, such as -1 for a cancelled variant choice. BindGameWindowServices sets
 * this up: it fills the settings, connects the clipboard and the entry dialogs, then gives the
 * kernel a GameWindowServices object that refers back to that same kernel. The kernel must
 * therefore outlive its services.
 */
#include "app/gamewindow/window/gamewindowservices.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/boards/board/entrydialogs.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/window/dialoghost.h"
#include "app/db/database/database.h"
#include "app/dbservices/recentmanager.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dialogs/entry/annoinputdialog.h"
#include "app/dialogs/entry/posinputdialog.h"
#include "app/dialogs/entry/variantchoosers.h"
#include "app/dialogs/general/picturedia.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/window/annotationmedia.h"
#include "app/gamewindow/window/kernelclockinputgame.h"
#include "app/gamewindow/window/kernelsettingsreader.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/settings/settingssets.h"

#include <memory>

namespace {

// The square size of a picture shown beside the board (a pawn structure, a piece's path).
constexpr int kBesidePictureSquare = 24;
// The free margin round such a picture.
constexpr int kBesidePictureMargin = 10;

// The diagram of the pieces with the marks, in the modal picture dialog at the screen point.
void ShowBesidePicture(const Board& pieces, const BoardMarks& marks, LinkPoint at) {
    // The diagram face drawn flat, as printed diagrams are.
    PieceSetKey key;
    key.size = kBesidePictureSquare;
    key.shadow = 0;
    key.rounded = false;
    TTFPieceBMPSet* set = PieceSetCache::Acquire(key);
    // Without a piece set there is nothing to draw with, so no dialog appears, and nothing has to
    // be released.
    if (set == nullptr)
        return;
    std::array<std::uint8_t, 64> squares{};
    for (int square = 0; square < 64; ++square)
        squares[std::size_t(square)] = pieces[square];
    const Bitmap picture =
        RenderDiagramBitmap(squares, *set, marks, false, DiagramWhole, false, false);
    // Pairs with the Acquire above. It comes after the drawing, which uses the set, and before the
    // modal dialog, so the set is not held while the user looks at the picture.
    PieceSetCache::Release(set);
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    // With no active frame the dialog is opened without a parent.
    CPictureDia dialog(frame.m_hWnd ? &frame : nullptr, picture, Point(at.x, at.y),
                       kBesidePictureMargin);
    dialog.DoModal();
}

} // namespace

int GameWindowServices::AskVariant(int variant) {
    // The dialog writes its choice into the local parameter, so the answer is the changed value,
    // or -1 when the user cancels.
    return ChooseChessVariant(&variant) ? variant : -1;
}

int GameWindowServices::AskChess960Start(int start) {
    return ChooseChess960Start(start);
}

bool GameWindowServices::AskPosition(SetupPosition& setup, SString&) {
    // The cast gives null for a null position or another kind of position, and the question is
    // then answered with false before any dialog opens.
    auto* position = dynamic_cast<ChessPosition*>(setup.position);
    // The dialog works on a copy of the move number, so a cancelled input leaves startMoveNumber
    // as it was.
    int moveNumber = static_cast<int>(setup.startMoveNumber);
    if (position == nullptr || !RunPositionInputDialog(position, &moveNumber, true))
        return false;
    setup.startMoveNumber = static_cast<std::uint16_t>(moveNumber);
    return true;
}

// A stored game is replaced only once the user confirms its header in the replace sheet.
bool GameWindowServices::AskReplace(GameHeader& header, int, Database& database) {
    return AskGameHeaderToReplace(header, kernel.GetVariant(), database.AsFileDatabase());
}

bool GameWindowServices::AskAnnotationText(const SString& title, MoveAnnoBlock& block, int kind,
                                           int type) {
    return EditAnnotationTexts(title, block, kind, type);
}

void GameWindowServices::ShowPicture(const Board& pieces, const BoardMarks& marks, LinkPoint at) {
    ShowBesidePicture(pieces, marks, at);
}

// The leading :: picks the free function. Without it the name would mean this method, which does
// not take a kernel.
void GameWindowServices::PlayAnnotationMedia(const MoveAnnoBlock& annotations) {
    ::PlayAnnotationMedia(kernel, annotations);
}

bool GameWindowServices::ReadHandedGame(GameCursor& cursor, SString& databasePath) {
    return ReceiveGameExchange(cursor, databasePath);
}

void GameWindowServices::SetPaneDisplayFlags(NotationPaneSet& panes, std::uint32_t flags) {
    panes.SetDisplayFlags(static_cast<std::int32_t>(flags));
}

void GameWindowServices::RememberRecentGame(const DirEntry& path, const GameHeader& header,
                                            int number) {
    // Without a recent list the game is simply not remembered.
    if (recent != nullptr)
        recent->AddRecentGame(path, header, number, false);
}

void BindGameWindowServices(GameDocument::MiniGameKernel& kernel, GameClipboard& clipboard,
                            RecentManager* recent) {
    // When the program has no chess settings, the kernel keeps the settings it already has.
    if (const ChessParams* chess = GetChessSettings())
        ReadKernelSettings(*chess, kernel.settings);
    kernel.GetClipboardTransfer().clipboard = &clipboard;
    BindEntryDialogs(kernel);
    kernel.SetServices(std::make_unique<GameWindowServices>(kernel, recent));
    // A kernel that is not a full GameKernel gets everything above but no clock input.
    if (auto* full = dynamic_cast<GameDocument::GameKernel*>(&kernel))
        BindClockInput(*full);
}
