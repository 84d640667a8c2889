#pragma once
// The database window: a frame that shows a database in a tabbed list container (the list of
// its games and the lists of its classification keys) as its client window and holds a
// counted reference on the database. Return or a double click opens the cursor game in a game
// frame; the frame's title names the database and its number of games.
#include "app/dbwindow/recentcombomap.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/frames/databaseuser.h"
#include "app/shell/frames/laterframewnd.h"

#include <vector>

class DBListWin;
class GameListWindow;
class GameSearchMask;
class KeyListWindow;
class TabbedDBListWin;

class DBListFrameWnd : public LaterFrameWnd, public DatabaseUser {
public:
    // The text after the number of games in the title: one game, or any other number.
    static constexpr std::int32_t kMsgOneGame = 3621;
    static constexpr std::int32_t kMsgGames = 3620;

    explicit DBListFrameWnd(Database* database)
        : LaterFrameWnd(SString("DBList")), DatabaseUser(database) {}
    // Leaves the item source registry.
    ~DBListFrameWnd() override;

    // The client window (CreateClientWindow), which holds the list container.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;
    // The product's client window on the parent: a NewDBListFirstChildWin.
    virtual std::unique_ptr<Window> CreateClientWindow(Window* parent);
    // Makes the product's list container on the parent (the client window).
    virtual std::unique_ptr<TabbedDBListWin> CreateListContainer(Window* parent);
    // Shows the database (the frame takes a reference) in the frame's list from its start.
    void ShowDatabase(Database* database);
    // The active list shows the database; the frame takes a reference on it (the list holds
    // none), so that it stays open while the list shows it. Nothing without a list.
    void SetListDatabase(Database* database);
    // The list container took its panel of a missing key away (after it named the database
    // in the caption again); nothing here, a hook for the frames.
    virtual void OnKeyPanelClosed() {}
    // The close request every list of the frame calls when the user picks Close in its menu:
    // posts the frame its close message, so that it closes after the running operation.
    long OnListClose(void* list);
    // The frame's commands: the database window's beside the application-wide ones.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The database window's menu.
    static constexpr unsigned kDatabaseMenu = 276;
    unsigned GetMenuResourceId() const override { return kDatabaseMenu; }
    // Puts the frame's database at the front of the recent databases and refills the combo.
    void RememberDatabase();
    // The combo bar lists the recent databases; choosing one shows it in the frame.
    void CreateComboBar() override;
    // Fills the combo with the recent databases that exist and selects the frame's own.
    virtual void RefreshComboBar();
    // The recent list changed (event 28): the combo is filled again.
    void OnAppEvent(AppEvent& event) override;
    // Which recent entry each combo item shows.
    const RecentComboMap& GetComboMap() const { return comboMap_; }
    // The list container, its game list and the list of its selected tab; null before the
    // frame's window was made.
    TabbedDBListWin* GetContainer() const;
    GameListWindow* GetGameList() const;
    DBListWin* GetActiveList() const;
    // Leaving an operation (a print preview lays its pages out in one) the frame comes to the
    // top again: the frames hidden for the operation are shown again above it.
    void SetOperationMode(bool enter, const OperationRequest& request) override;
    // "<title>,  <count> games" (the rows the game list shows); false without a database.
    bool UpdateTitle() override;
    // The Window menu lists every open database window after its own entries (this one
    // ticked); choosing one brings that window to the front.
    void AdjustPopup(plat::CMenu* menu) override;
    bool OnCmdMsg(unsigned commandId) override;
    // The Window menu's first entry, and the command of its first database window.
    static constexpr unsigned kWindowMenuFirst = 40005;
    static constexpr unsigned kDatabaseWindowFirst = 45100;
    static constexpr unsigned kMaxDatabaseWindows = 50;
    // The title of a database of the title and game count.
    static SString MakeTitle(const SString& title, int count);

    // The item numbers a frame without its list shows, in its order.
    void SetListedNumbers(std::vector<int> numbers) { listed_ = std::move(numbers); }
    const std::vector<int>& GetListedNumbers() const { return listed_; }
    // The item after (before) the current one in the list's order: the game list's answer
    // when the list exists, else the listed numbers'; -1 when there is none.
    virtual int GetNeighbourNumber(int current, bool next) const;
    // Selects the line of the item (ShowGameAt).
    void GotoLine(int number);
    // The active list opens its cursor game (a window that shows it comes forward); the word
    // tells which command asked. False without a list or cursor game.
    bool OpenCurrentGame(int word);
    // Puts the line at the top of the active list; false without a list or such a line.
    bool ScrollListTo(int line);
    // Shows the list tab and puts the game list's cursor on the line of the game.
    void ShowGameAt(int game);
    // Shows the list tab.
    void SelectListTab();
    // Shows the game list (its tab).
    void ShowGameList();
    // Shows the tab of the number: 0 and 1 the game list, 7 to 11 the further lists.
    void ShowTab(int tab);
    // The item of the selected line; 0 for none.
    int GetSelectedNumber() const;
    // The search whose result the list shows (not owned; null for the database's own list).
    void SetSearchMask(GameSearchMask* mask) { searchMask_ = mask; }
    GameSearchMask* GetSearchMask() const { return searchMask_; }

    // The combo's item was chosen: its recent database shows in the frame.
    void ChooseComboItem(int item);

    // Makes the product's game list of the database on the parent.
    virtual std::unique_ptr<GameListWindow> MakeGameList(Window* parent, Database* database);
    // Makes the product's key list of the kind on the parent, starting at the key.
    virtual std::unique_ptr<KeyListWindow> MakeKeyList(Window* parent, Database* database,
                                                       std::uint64_t kind, std::int32_t key);
    // Makes the product's theme-key list of the kind on the parent, starting at the key.
    virtual std::unique_ptr<KeyListWindow> MakeSearchKeyList(Window* parent, Database* database,
                                                             std::uint64_t kind, std::int32_t key);

    // The key of toolbar i's visibility in the frame's settings group: "TBVisible" and i.
    static SString ToolBarKey(int index);

protected:
    // The ten toolbar-visibility flags in the group "DBListFrame" ("TBVisible0" to
    // "TBVisible9"; a missing key reads hidden, a missing group changes nothing).
    void SaveOwnSettings(const DirEntry& layoutFile) override;
    void LoadOwnSettings(const DirEntry& layoutFile) override;

private:
    // The database windows the Window menu lists, in its order.
    std::vector<plat::HWND> windowMenuFrames_;
    long OnComboSelection(void* bar);
    // The game list's count changed: the title follows.
    long OnListCountChanged(void* list);

    RecentComboMap comboMap_;
    std::vector<int> listed_;
    int selected_ = 0;
    GameSearchMask* searchMask_ = nullptr;
};

// The client window of a database frame: it holds the frame's list container over its whole
// area and hands it the frame's notices. The frame's shortcut keys run first (the database
// window's key commands), then the container takes the key.
class NewDBListFirstChildWin : public FrameFirstChildWin {
public:
    // The container the frame makes for this window, showing the frame's database.
    NewDBListFirstChildWin(Window* parent, DBListFrameWnd* frame);
    ~NewDBListFirstChildWin() override;

    TabbedDBListWin* GetContainer() const { return container_.get(); }
    // The container hears the frame closing down.
    void OnFrameClosing(const DirEntry& layoutFile) override;
    // The frame may close once no list of the container runs a filtering search.
    bool QueryClose() override;

private:
    std::unique_ptr<TabbedDBListWin> container_;
};
