#pragma once
// GameListControl: the list control of the game list pane. It shows the game pictures, no tool
// tips, and a row menu by the game's kind and the user's rank; its commands watch the selected
// games, open a game, follow its players, send the actions of the game's session, put a game
// on the operators' watch list and, for an operator, edit a game's header data. Every command
// first leaves "GameList=" and its number in the program's action trail.
#include "app/online/connection/messagekind.h"
#include "app/toolkit/lists/itemlistcontrol.h"

#include <cstdint>
#include <functional>
#include <memory>

class ClientGameItem;
class CurrentGameListWin;
class GameHeaderUpdate;
class GameListItems;
class LobbyManager;

class GameListControl : public ItemListControl {
public:
    // Commands.
    static constexpr unsigned long kCmdClose = 1;
    static constexpr unsigned long kCmdWatch = 1169;
    static constexpr unsigned long kCmdOpen = 40467;
    static constexpr unsigned long kCmdFollowWhite = 1173;
    static constexpr unsigned long kCmdFollowBlack = 1174;
    static constexpr unsigned long kCmdAction12 = 1170;
    static constexpr unsigned long kCmdAction13 = 1171;
    static constexpr unsigned long kCmdFeature = 1172;
    static constexpr unsigned long kCmdPublishingPoint = 1230;
    static constexpr unsigned long kCmdAddToWatchList = 1231;
    static constexpr unsigned long kCmdEditHeader = 1232;
    // Catalog texts of the menu entries.
    static constexpr std::int32_t kMsgWatch = 1943;
    static constexpr std::int32_t kMsgOpen = 3122;
    static constexpr std::int32_t kMsgFollowWhite = 2639;
    static constexpr std::int32_t kMsgFollowBlack = 2640;
    static constexpr std::int32_t kMsgAction12 = 2176;
    static constexpr std::int32_t kMsgAction13 = 2175;
    static constexpr std::int32_t kMsgFeature = 3214;
    static constexpr std::int32_t kMsgEditHeader = 1138;
    // The routed request for a game's publishing point settings.
    static constexpr std::uint16_t kPublishingPointSubType =
        Wire(RoutedType::PublishingPointRequest);
    // The row pictures, in picture order.
    static constexpr unsigned kPictures[] = {1368, 5171,  5169,  5168, 5172,
                                             5170, 25040, 25121, 10052};

    // Records a command's text in the program's action trail.
    using ActionRecorder = std::function<void(const SString&)>;
    // Edits a copy of the game's header into the update; true when confirmed.
    using HeaderEditor = std::function<bool(const ClientGameItem&, GameHeaderUpdate&)>;

    GameListControl(CurrentGameListWin& pane, GameListItems& items);
    ~GameListControl() override;

    // The program's action trail; none records nothing.
    static void SetActionRecorder(ActionRecorder recorder);
    // The game-data dialog of the operator's entry; none leaves the entry without effect.
    static void SetHeaderEditor(HeaderEditor editor);

    GameListItems& GetItems() { return items_; }
    // The selected row's game, else the first row's; null without rows.
    const ClientGameItem* GetCommandGame();

    // ---- ItemListControl ----
    // While the program is busy every key is swallowed; keys the list leaves go to the pane.
    bool KeyInput(const KeyEvent& event) override;
    // Records the command, then runs it; the list's own commands go to the base.
    bool OnCommand(unsigned long command);
    bool ProcessMenuCommand(unsigned long command) override { return OnCommand(command); }
    SString GetToolTipText(int) override { return SString(); }
    // The first row comes into view.
    void AfterSort() override;
    void CreateImages() override;
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    // The close menu.
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column) override;

private:
    LobbyManager* GetLobbyManager() const;
    // Whether the command is the pane's own.
    bool RunCommand(unsigned long command);
    void WatchSelected();
    void OpenGame(const ClientGameItem& game);
    void SendSessionAction(const ClientGameItem& game, std::int16_t action);
    void SendPublishingPoint(const ClientGameItem& game);
    // The game-data dialog; on OK its update goes to the server for the game.
    void EditHeader(const ClientGameItem& game);
    // Session action 12, or the many-boards window of the selected games for an operator with
    // two or more selected.
    void RunAction12(const ClientGameItem& game);

    CurrentGameListWin& pane_;
    GameListItems& items_;
};
