#pragma once
// What a game window hands the kernel it shows: the system clipboard, the dialogs that answer
// the kernel's questions (new move, line choice, promotion, variant, Chess960 start, position
// input, annotation texts), the sibling exchange a handed game comes from, the list of recent
// games, the display flags of the window's notation panes and, for a full game kernel, the
// clock-input window shared by both sides.
class GameClipboard;
class RecentManager;
namespace GameDocument {
class MiniGameKernel;
}

// Fills the kernel's settings from the chess settings (when the program has them) and binds
// the kernel's clipboard and questions to the window's services. The clipboard and the
// recent list (null: games are not remembered) must outlive the kernel's use of them; the
// bindings are members of the kernel.
void BindGameWindowServices(GameDocument::MiniGameKernel& kernel, GameClipboard& clipboard,
                            RecentManager* recent);
