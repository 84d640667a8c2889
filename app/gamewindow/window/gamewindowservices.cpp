#include "app/gamewindow/window/gamewindowservices.h"

#include "app/boards/board/entrydialogs.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/db/database/database.h"
#include "app/dbservices/recentmanager.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dialogs/entry/annoinputdialog.h"
#include "app/dialogs/entry/posinputdialog.h"
#include "app/dialogs/entry/variantchoosers.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/window/kernelclockinputgame.h"
#include "app/gamewindow/window/kernelsettingsreader.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/settings/settingssets.h"

void BindGameWindowServices(GameDocument::MiniGameKernel& kernel, GameClipboard& clipboard,
                            RecentManager* recent) {
    if (const ChessParams* chess = GetChessSettings())
        ReadKernelSettings(*chess, kernel.settings);
    kernel.clipboard = &clipboard;
    BindEntryDialogs(kernel);
    kernel.askVariant = [](int variant) { return ChooseChessVariant(&variant) ? variant : -1; };
    kernel.askChess960Start = [](int start) { return ChooseChess960Start(start); };
    kernel.askPosition = [](SetupPosition& setup, SString&) {
        auto* position = dynamic_cast<ChessPosition*>(setup.position);
        int moveNumber = static_cast<int>(setup.startMoveNumber);
        if (position == nullptr || !RunPositionInputDialog(position, &moveNumber, true))
            return false;
        setup.startMoveNumber = static_cast<std::uint16_t>(moveNumber);
        return true;
    };
    // A stored game is replaced only once the user confirms its header in the replace sheet.
    kernel.askReplace = [&kernel](GameHeader& header, int, Database& database) {
        return AskGameHeaderToReplace(header, kernel.GetVariant(), database.AsFileDatabase());
    };
    kernel.annotationDialog = EditAnnotationTexts;
    kernel.readHandedGame = ReceiveGameExchange;
    kernel.setPaneDisplayFlags = [](NotationPaneSet& panes, std::uint32_t flags) {
        panes.SetDisplayFlags(static_cast<std::int32_t>(flags));
    };
    if (recent != nullptr)
        kernel.rememberRecentGame = [recent](const DirEntry& path, const GameHeader& header,
                                             int number) {
            recent->AddRecentGame(path, header, number, false);
        };
    if (auto* full = dynamic_cast<GameDocument::GameKernel*>(&kernel))
        BindClockInput(*full);
}
