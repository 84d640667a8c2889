#pragma once
// TabbedDBListWin: the database window's client, a tab strip whose first tab is the game list
// of the database and whose further tabs are the lists of its classification keys, one per
// key kind. A key tab loads its list the first time it is opened; a key the database lacks
// shows a panel of four buttons that load, install or create it. The container announces a
// change of its database on the event bus (69 before, 70 after).
#include "app/core/events/appeventbus.h"
#include "app/panegrid/panes/tabwindow.h"

#include <array>
#include <cstdint>
#include <memory>

class Database;
class DirEntry;
class DBListWin;
class KeyListWindow;
class PushButton;

class TabbedDBListWin : public TabWindow, public AppEventBusDevice {
public:
    // Key tabs and the kinds they show, in tab order.
    static constexpr int kKeyTabs = 5;
    static constexpr std::array<std::uint64_t, kKeyTabs> kKeyKinds = {4, 0x200000, 0x400000,
                                                                      0x800000, 0x1000000};
    // The key kinds' captions.
    static constexpr std::array<std::int32_t, kKeyTabs> kKeyCaptions = {624, 625, 327, 328, 626};
    // The game list tab's caption; the error of a key without a file database.
    static constexpr std::int32_t kMsgGameList = 421;
    static constexpr std::int32_t kMsgNoKeys = 1311;
    // The four buttons of a missing key: load, install the big key, install the small key,
    // create an empty key (top-left, bottom-left, bottom-right, top-right).
    enum KeyButton { kLoadKey, kBigKey, kSmallKey, kEmptyKey };
    static constexpr std::array<std::int32_t, 4> kButtonTexts = {1366, 1367, 1368, 1369};
    // Tab roles of the list tab and the first key tab.
    static constexpr int kRoleDatabase = 0;
    static constexpr int kRoleList = 1;
    static constexpr int kRoleFirstKey = 7;

    // An empty container on the parent; Init fills it.
    explicit TabbedDBListWin(Window* parent);
    ~TabbedDBListWin() override;

    // Shows the database: the game list in the list tab, then the key tabs.
    void Init(Database* database);
    // The database shown (not owned; the frame holds its reference).
    Database* GetDatabase() const { return database_; }
    // Shows another database (the same one too): announces 69 with the old database, gives the
    // game list the new one, rebuilds the key tabs and announces 70 with the new one.
    void SetDatabase(Database* database);

    // ---- Lists ----
    // The selected tab's list, or null.
    DBListWin* GetActiveList();
    // The game list, and the key list of a tab offset (null until loaded).
    DBListWin* GetGameList() const { return gameList_.get(); }
    KeyListWindow* GetKeyList(int offset) const;
    // The list tab (the second when the product puts a database tab first) and the first key
    // tab (-1 while there are none).
    int GetListTab() const { return HasDatabaseListTab() ? 1 : 0; }
    // Whether a tab of the database itself comes before the list tab; none here.
    virtual bool HasDatabaseListTab() const { return false; }
    int GetFirstKeyTab() const { return firstKeyTab_; }
    // The tab offset of a key kind (0 to 4), -1 for other kinds.
    static int KeyTabOffset(std::uint64_t kind);
    // The caption of the key tab at the offset, without mnemonic marks.
    static SString KeyCaption(int offset);
    // The key kind of the selected tab; 4 for the list tab.
    std::uint64_t CurrentKeyKind();
    // Whether the database may have keys: a native database, or an old single-file database
    // without a native header file beside it.
    bool MayUseKeys() const;

    // ---- Keys ----
    // Loads the key of the kind into its tab, or shows the button panel when the database has
    // no such key.
    void LoadKeyTab(std::uint64_t kind, std::int32_t line);
    // Whether the button panel shows, and its buttons (null while it does not).
    bool HasKeyPanel() const { return buttons_[0] != nullptr; }
    PushButton* GetKeyButton(KeyButton which) const { return buttons_[which].get(); }
    // The current kind's key: a new empty one, a key file the user picks, or a key file
    // installed by name (the supplied "Big.cko" and "Small.cko"); each lists the key after.
    // A new key that holds entries classifies the games from game 1. False when refused (an
    // install that fails still lists the tab again, showing the panel).
    bool CreateEmptyKey();
    bool LoadKeyFile();
    bool InstallKeyFile(const SString& keyFile);
    bool InstallBigKey() { return InstallKeyFile(SString("Big.cko")); }
    bool InstallSmallKey() { return InstallKeyFile(SString("Small.cko")); }
    // Removes the button panel and tells OnKeyPanelRemoved, then OnKeyPanelClosed.
    void CloseKeyPanel();
    // Keeps the close request the frame installs and gives it to every list, those made later
    // too, which call it when the user selects Close in their menu. The active list's previous
    // close request comes back.
    Link SetCloseLink(const Link& link);
    // The database windows' layout file: "DBLists.lay" in the program's folder of the user's
    // application data.
    static constexpr const char* kLayoutFile = "DBLists.lay";
    DirEntry GetLayoutPath() const;
    // Selects the tab of the key kind (the openings tab for a kind without a tab) and shows
    // the key there when its list is loaded; nothing while there are no key tabs.
    void ShowKeyTab(std::uint64_t kind, std::int32_t key);
    // Whether every list of the container is idle (no filtering search and no drag runs).
    bool CanEnd();
    // Offers the four ways to a key of the kind: its tab is selected, its list goes and the
    // button panel shows.
    void OfferKey(std::uint64_t kind);
    // Deletes the database; the product does it, here it is refused (false).
    virtual bool DeleteDatabase() { return false; }
    // Asks the frame that owns the container to close (posted, so it closes after the running
    // operation); nothing for a container outside a frame.
    virtual void CloseFrame() {}
    // Makes a new database (the user names it, the file box starting in the folder of the
    // database shown when that folder may be written) and announces it with event 92; the
    // database with one reference of the caller's, who shows it in a window of its own and
    // closes the reference. Null when none was made.
    Database* NewDatabase();
    // Shows a database the container did not show before; the product's frame takes its own
    // reference on it first (the container holds none).
    virtual void ShowDatabase(Database* database) = 0;
    // The frame is closing down with its layout file; nothing here.
    virtual void OnFrameClose(const DirEntry& /*layoutFile*/) {}
    // Switches the active list between its filtered and its full content; false without an
    // active list.
    bool ToggleFilter();

    // ---- Tabs ----
    // Selects the tab of a role: 0 and 1 the list tab, 7 to 11 the key tabs.
    void SelectTabByRole(int role);
    // The role of the selected tab (a role read back selects the same tab).
    int GetTabRole();
    // Ctrl+K the first key tab, Ctrl+L the list tab, Ctrl+Tab and Shift+Tab the previous tab,
    // Tab OnTabKey; other keys go to the active list.
    bool KeyInput(const KeyEvent& event) override;
    // Lays out the tab windows and the button panel.
    void Resize() override;
    // A database replaced (70) by another one: the container shows the new one.
    void OnAppEvent(AppEvent& event) override;

protected:
    // The list windows of the product: the game list and a key list of the kind.
    virtual std::unique_ptr<DBListWin> CreateGameList(Database* database) = 0;
    virtual std::unique_ptr<KeyListWindow> CreateKeyList(std::uint64_t kind, std::int32_t line) = 0;
    // The list of a theme key (every kind but the openings key); here the key list.
    virtual std::unique_ptr<KeyListWindow> CreateSearchKeyList(std::uint64_t kind,
                                                               std::int32_t line) {
        return CreateKeyList(kind, line);
    }
    // The Tab key: the next tab.
    virtual void OnTabKey() { NextTab(); }
    // The button panel went (the product retitles its frame); nothing here.
    virtual void OnKeyPanelRemoved() {}
    // Tells the frame around the container that the button panel went (the product's
    // container passes it to its frame); nothing here.
    virtual void OnKeyPanelClosed() {}
    // The key tabs were removed before they are built for a database; nothing here.
    virtual void OnKeyTabsCleared() {}
    // The game list tab, or a key tab, was shown; nothing here.
    virtual void OnGameListShown() {}
    virtual void OnKeyTabShown() {}

private:
    void RebuildKeyTabs();
    void PlaceKeyList(std::uint64_t kind, std::int32_t line);
    void BuildKeyPanel();
    void RemoveKeyPanel();
    void Broadcast(std::int32_t code, Database* database);
    long OnKeyTabClicked(void* tabs);
    long OnGameListShownLink(void* tabs);
    long OnKeyTabShownLink(void* tabs);
    void ClassifyNewKey(std::uint64_t kind);
    long OnButton(void* button);

    Database* database_ = nullptr;
    std::unique_ptr<DBListWin> gameList_;
    std::array<std::unique_ptr<KeyListWindow>, kKeyTabs> keyLists_;
    int firstKeyTab_ = -1;
    std::array<std::unique_ptr<PushButton>, 4> buttons_;
    // The frame's close request, given to every list.
    Link closeLink_;
    Size buttonSize_;
    // Set while the container announces its own change.
    bool sending_ = false;
};
