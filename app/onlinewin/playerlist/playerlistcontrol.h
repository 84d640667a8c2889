#pragma once
// PlayerListControl: the report list of a player-list pane (CurrentPlayerListWin) over the
// pane's PlayerListItems: each row's member rank picture, the flags and connection boxes the
// items draw, the photo, map and country tool tips, and the player menu and commands every
// player list shares (friend, foe, evaluation, applause, ratings, query, location).
#include "app/toolkit/lists/itemlistcontrol.h"

#include <cstdint>
#include <functional>
#include <memory>

class CurrentPlayerListWin;
class PlayerItemList;
class LobbyManager;
class PlayerItem;
class PlayerListItems;
class RZPopupMenu;

class PlayerListControl : public ItemListControl {
public:
    // The shared commands.
    static constexpr unsigned long kCmdRatings = 1021;
    static constexpr unsigned long kCmdQuery = 1023;
    static constexpr unsigned long kCmdEvaluate = 1026;
    static constexpr unsigned long kCmdApplaud = 1027;
    static constexpr unsigned long kCmdFriend = 1035;
    static constexpr unsigned long kCmdFoe = 1036;
    static constexpr unsigned long kCmdDistribution = 1142;
    static constexpr unsigned long kCmdLocation = 1294;
    static constexpr unsigned long kCmdSysopFollow = 1297;
    // The tool tips' delay and their margins on all four sides.
    static constexpr int kToolTipDelay = 700;
    static constexpr int kToolTipMargin = 5;
    // The columns with tips of their own: the name's photo, the distance's map, the country.
    static constexpr int kPhotoColumn = 0;
    static constexpr int kMapColumn = 7;
    static constexpr int kCountryColumn = 5;
    // The answer of the user-id look-ups for a row outside the list.
    static constexpr std::int32_t kNoUser = -1;
    // Failure number of ShowUserId's runtime-error reports.
    static constexpr std::int32_t kShowFailure = 40001;

    // Whether a setting of the online settings ("V_PHOTOICONS", "V_MAP_TOOLTIP") is on.
    using SettingTest = bool (*)(const char* name);

    // A control over the pane's window and item list, filled (columns, pictures, rows), with
    // tool tips; the tip's picture starts as the world map.
    explicit PlayerListControl(CurrentPlayerListWin& pane);
    ~PlayerListControl() override;

    // The program's reading of the online settings; none: every setting counts as on (their
    // default).
    static void SetSettingTest(SettingTest test);
    // Shows the distribution of the listed players' ratings; the program's rating dialogs
    // install it (none: the command does nothing).
    using DistributionRunner = std::function<void(const PlayerItemList&)>;
    static void SetDistributionRunner(DistributionRunner runner);

    // ---- Operations of the player lists ----
    // The focus goes on to the pane.
    void OnSetFocus() override;
    // The click goes to the item list; every visible row is drawn again.
    void OnItemClick(int item, int subItem, unsigned keyFlags, bool right) override;
    // The shared commands; the others go to the list (column commands). True when handled.
    virtual bool OnCommand(unsigned long command);
    // The tip of the cell under the mouse.
    SString GetToolTipText(int row) override;
    // The tip of the row's cell in the model column (see the photo, map and country tips).
    SString GetCellToolTip(int row, int column);
    // The tip's picture becomes the photo-pending picture.
    virtual void ResetPhotoTooltip();
    // Makes row 0 visible and selects it.
    virtual void SelectFirstRow();
    // After clearing the picture lists: the rank pictures of kind 0 for codes 0 to 10, of
    // kind 1 for the same codes, and the helper's, the order of PlayerItem::GetImageIndex.
    void CreateImageLists();
    void CreateImages() override { CreateImageLists(); }
    // The row's rank picture from the small pictures.
    int GetItemImage(int row) override;

    // The user id of the row's player; kNoUser outside the rows.
    std::int32_t GetUserIdOfRow(int row) const;
    std::int32_t GetSelectedUserId();
    // Selects the row of the id when it exists and is not selected; true when the selection
    // moved.
    bool SelectUserId(std::int32_t userId);
    // Selects the id's row, reports a click on it and makes it visible; a failure is shown as
    // a runtime error of number 40001.
    void ShowUserId(std::int32_t userId);
    // The shared player menu for the player (the first two items only without one).
    std::unique_ptr<RZPopupMenu> BuildPlayerMenu(const PlayerItem* player);

    // ---- The photo tip ----
    // Asks the lobby for the photo of the row's player unless that row's photo was asked for
    // last.
    void RequestPhoto(int row);
    // The photo arrived: the stored photo (or the no-photo picture) shows at once.
    void UpdatePhotoTooltip();
    bool IsPhotoReady() const { return photoReady; }
    int GetPhotoRow() const { return photoRow; }
    std::int32_t GetPhotoUserId() const { return photoUserId; }
    // The picture number the tip shows (0 for a stored photo).
    unsigned GetToolTipPicture() const { return tipPicture; }

    // ---- What the commands use ----
    // The manager of the item list's lobby kernel; none for another kernel.
    virtual LobbyManager* GetLobbyManager();
    // Whether the player lists show photos; none here.
    virtual bool CanShowPhotos() { return false; }
    CurrentPlayerListWin& GetPane() const { return *ownerPane; }
    PlayerListItems& GetItems() const;
    // The selected row's player (the first selected); null without.
    PlayerItem* GetSelectedPlayer();

    // The commands of the menus reach OnCommand.
    bool ProcessMenuCommand(unsigned long command) override { return OnCommand(command); }

protected:
    // Appends a menu item, greyed or checked as asked.
    static void AppendItem(RZPopupMenu& menu, unsigned long id, const SString& text,
                           bool enabled = true, bool checked = false);
    // Whether the player is a member (rank code not 0).
    static bool IsMember(const PlayerItem& player);
    // Whether the setting is on.
    static bool IsSettingOn(const char* name);
    // The tip shows the picture (marked at the fractions, or unmarked), or no picture.
    void ShowTipPicture(unsigned number, float markX = 0.0f, float markY = 0.0f);
    void HideTipPicture();
    // Writes a system line to the lobby output (colour 10, weight 700).
    void WriteOutputLine(const SString& text);
    static DistributionRunner& DistributionRunnerOf();

    CurrentPlayerListWin* ownerPane;
    bool photoReady = false;
    int photoRow = -1;
    std::int32_t photoUserId = -1;
    unsigned tipPicture = 0;
};
