#pragma once
// The product's database window: the database frame with the product commands (analyses of
// the selected games, rating lists, appending games and EPD files, switching windows), a tool
// bar of nine buttons, the Analysis and File menus pruned for the user, and the program's
// standard databases offered in the combo of recent databases.
#include "app/shell/frames/dblistframewnd.h"

#include <array>
#include <cstdint>

class Board;

class QuarnDBListFrameWnd : public DBListFrameWnd {
public:
    // The tool bar's button images: normal and with the large-button setting.
    static constexpr unsigned kToolBarBitmap = 1922;
    static constexpr unsigned kLargeToolBarBitmap = 1932;
    // The tool bar's commands, in button order.
    static constexpr std::array<unsigned, 9> kToolBarCommands = {40259, 40258, 40315, 40316, 57634,
                                                                 32793, 40232, 32857, 40317};
    // The combo bar's caption.
    static constexpr std::int32_t kMsgComboCaption = 1599;
    // A menu-bar popup by its position in the menu and the message of its title.
    struct MenuBarTitle {
        int position;
        std::int32_t message;
    };
    static constexpr std::array<MenuBarTitle, 7> kMenuBarTitles = {
        {{0, 665}, {1, 666}, {2, 667}, {3, 669}, {6, 670}, {7, 671}, {4, 1373}}};
    // The standard databases the combo offers (AutoSave in the game folder, the others in the
    // engine-games folder).
    static constexpr std::array<const char*, 5> kStandardDatabases = {
        "AutoSave.rzh", "EngTourn.rzh", "EngMatch.rzh", "Shootout.rzh", "Autoplay.rzh"};

    // The frame for the database (the frame takes a reference); the start mode goes to its
    // client window. The new frame becomes the current database frame.
    explicit QuarnDBListFrameWnd(Database* database, std::int32_t startMode = 0);
    // Clears the current database frame when it is this one.
    ~QuarnDBListFrameWnd() override;

    // The last product database frame made and not yet destroyed; null for none.
    static QuarnDBListFrameWnd* GetCurrent();
    // Whether the user is staff of the playing lobby (the cheating analysis is theirs); off
    // while the program has no lobby.
    static bool IsLobbyStaff() { return lobbyStaff_; }
    static void SetLobbyStaff(bool staff) { lobbyStaff_ = staff; }

    std::int32_t GetStartMode() const { return startMode; }

    // The product commands after the database window's.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The stop button's bar comes after the product's tool bar.
    int GetStandardToolBarIndex() const override { return 1; }
    // The product tool bar (bar 0) with its nine buttons, shown by the user's choice.
    void CreateMainToolBar() override;
    void UpdateToolBarBitmaps() override;
    // The combo bar with its caption.
    void CreateComboBar() override;
    // Offers the standard databases that exist (while the list has room), then refills.
    void RefreshComboBar() override;
    // The menu bar's titles (SetPopupTitles), then the database frame's texts.
    void UpdateTexts() override;
    // Gives the menu bar's popups their titles from the catalogs: File, Edit, View, Tools,
    // Window and Help, then Analysis; the Elo popup keeps its menu's own title.
    void SetPopupTitles();
    // The titles of the product's popups by their first command.
    SString GetPopupTitle(unsigned firstItemId) override;
    // The game windows' search of their board position in this database: the active list
    // shows the games that reach the position (QuarnDBListFuncs::SearchPosition); false
    // without product list operations or when the search was refused.
    bool SearchPositionInList(const Board& board, std::int32_t ply, std::uint8_t sideToMove);
    // Each popup is pruned as it opens.
    void PrepareSubMenu(plat::CMenu* menu) override { PruneMenuPopup(menu); }
    // Once per frame: "Cheating Analysis" leaves the Analysis popup for a user who is not
    // lobby staff, and "Goto Tarvex" leaves the File popup when the edition offers no
    // database program.
    void PruneMenuPopup(plat::CMenu* menu);
    // Enables a menu entry, or disables and greys it.
    static void EnableMenuEntry(plat::CMenu* menu, unsigned command, bool enabled);

private:
    std::int32_t startMode;
    bool cheatingEntryChecked = false;
    bool gotoEntryChecked = false;
    static inline bool lobbyStaff_ = false;
};

// Opens a product database frame on the database with the title; null when its window could
// not be made.
QuarnDBListFrameWnd* CreateQuarnDBListFrame(Database* database, const SString& title,
                                            std::int32_t startMode);
