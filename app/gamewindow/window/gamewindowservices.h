#pragma once
// What a game window hands the kernel it shows: the system clipboard, the dialogs that answer
// the kernel's questions (new move, line choice, promotion, variant, Chess960 start, position
// input, annotation texts), the sibling exchange a handed game comes from, the list of recent
// games, the display flags of the window's notation panes and, for a full game kernel, the
// clock-input window shared by both sides.
#include "app/game/kernel/gamekernelservices.h"

class GameClipboard;
class RecentManager;
namespace GameDocument {
class MiniGameKernel;
}

// The window's services as the kernel sees them: the program's dialogs, the picture dialog,
// the sibling exchange, the notation panes' own flags and the recent list (null: games are not
// remembered).
class GameWindowServices final : public GameKernelServices {
public:
    GameWindowServices(GameDocument::MiniGameKernel& kernel, RecentManager* recent)
        : kernel(kernel), recent(recent) {}
    int AskVariant(int variant) override;
    int AskChess960Start(int start) override;
    bool AskPosition(SetupPosition& setup, SString& description) override;
    bool AskReplace(GameHeader& header, int number, Database& database) override;
    bool AskAnnotationText(const SString& title, MoveAnnoBlock& block, int kind, int type) override;
    void ShowPicture(const Board& pieces, const BoardMarks& marks, LinkPoint at) override;
    void PlayAnnotationMedia(const MoveAnnoBlock& annotations) override;
    bool ReadHandedGame(GameCursor& cursor, SString& databasePath) override;
    void SetPaneDisplayFlags(NotationPaneSet& panes, std::uint32_t flags) override;
    void RememberRecentGame(const DirEntry& path, const GameHeader& header, int number) override;

private:
    GameDocument::MiniGameKernel& kernel;
    RecentManager* recent;
};

// Fills the kernel's settings from the chess settings (when the program has them) and binds
// the kernel's clipboard and questions to the window's services. The clipboard and the
// recent list (null: games are not remembered) must outlive the kernel's use of them; the
// kernel owns its services.
void BindGameWindowServices(GameDocument::MiniGameKernel& kernel, GameClipboard& clipboard,
                            RecentManager* recent);
