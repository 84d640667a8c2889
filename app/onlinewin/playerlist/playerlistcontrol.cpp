/*
 * Runs the report list of a player pane: rank pictures, selection by user id, the shared player
 * menu with its commands, and the cell tips. Rows are turned into players through the pane's
 * PlayerListItems, and commands and photo requests go to the lobby manager found through the
 * items' kernel, which may be absent. A photo tip takes two steps: RequestPhoto shows a pending
 * picture and asks the manager, and UpdatePhotoTooltip later puts in the picture and sets
 * photoReady for the next tip text. The setting test and the distribution runner are shared by all
 * controls.
 */
#include "app/onlinewin/playerlist/playerlistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/memberrank.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/onlinewin/playerlist/tooltippictures.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/tooltip.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/resources.h"
#include "platform/window/imagelist.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

// Null until SetSettingTest installs one; IsSettingOn then answers true for every name.
PlayerListControl::SettingTest settingTest = nullptr;

// The lines that reserve the photo's room in its tip.
const char* const kPhotoBlock = "@..............\r\n"
                                "...............\r\n"
                                "...............\r\n"
                                "...............\r\n"
                                "...............\r\n";
// The lines that reserve the map's room below the place's coordinates.
const char* const kMapLine = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXX \r\n";
constexpr int kMapLines = 5;
// Catalog texts of the shared menu and its commands.
constexpr std::int32_t kMsgFriend = 1948;
constexpr std::int32_t kMsgFoe = 1949;
constexpr std::int32_t kMsgEvaluate = 2403;
constexpr std::int32_t kMsgApplaud = 2532;
constexpr std::int32_t kMsgLocation = 3106;
constexpr std::int32_t kMsgLocationLine = 3293;
constexpr std::int32_t kMsgGuestQuery = 3052;
constexpr std::int32_t kGeoKindOfList = 2;

// A rank's picture: the rank pictures are a set of their own in the resources' "ranks" folder,
// since the ids of the ranks with plus marks name the chat's emoticons among the bitmaps.
Bitmap RankPicture(std::int32_t id) {
    Bitmap picture;
    const std::string path = plat::GetResourceFolder() + "/ranks/" + std::to_string(id) + ".bmp";
    picture.Load(DirEntry(SString(path.c_str())));
    return picture;
}

// "lat, lon" in decimal degrees.
SString DecimalCoordinates(const GeoPosition& position) {
    // The longest text for coordinates in range, "-90.0000, -180.0000", has 19 characters;
    // snprintf cuts off anything that would not fit.
    char text[48];
    std::snprintf(text, sizeof text, "%.4f, %.4f", position.latitude, position.longitude);
    return SString(text);
}

// Called from catch-all handlers, which have no exception object, so only the place is logged.
void LogException(const char* place) {
    std::fprintf(stderr, "Exception in CurrentPlayerListWin::%s\n", place);
}

} // namespace

// The flags add up: an item that is both disabled and checked is greyed and still shows its check
// mark.
void PlayerListControl::AppendItem(RZPopupMenu& menu, unsigned long id, const SString& text,
                                   bool enabled, bool checked) {
    plat::UINT flags = plat::MF_STRING;
    if (!enabled)
        flags |= plat::MF_GRAYED;
    if (checked)
        flags |= plat::MF_CHECKED;
    // A catalog text marks its mnemonic with "~"; a menu shows it with "&".
    SString shown = text;
    shown.ReplaceAllChars('~', '&');
    menu.AppendMenu(flags, static_cast<plat::UINT>(id), shown.GetStr());
}

bool PlayerListControl::IsMember(const PlayerItem& player) {
    return player.GetMemberRank() != 0;
}

// The base class is built before ownerPane is set, so GetItems, which reads ownerPane, may be used
// only from the body on. Fill is called there for the same reason. While this constructor runs,
// virtual calls reach this class's versions and not those of a derived class.
PlayerListControl::PlayerListControl(CurrentPlayerListWin& pane)
    : ItemListControl(&pane, pane.GetItems()), ownerPane(&pane) {
    Fill();
    EnableToolTips(kToolTipDelay);
    if (ToolTip* tip = GetPToolTip())
        tip->SetMargin(plat::RECT{kToolTipMargin, kToolTipMargin, kToolTipMargin, kToolTipMargin});
    // This only records the number; the tip itself gets a picture when ShowTipPicture runs.
    tipPicture = kWorldMapPicture;
}

PlayerListControl::~PlayerListControl() = default;

void PlayerListControl::SetSettingTest(SettingTest test) {
    settingTest = test;
}

bool PlayerListControl::IsSettingOn(const char* name) {
    return !settingTest || settingTest(name);
}

PlayerListItems& PlayerListControl::GetItems() const {
    return ownerPane->GetItems();
}

void PlayerListControl::OnSetFocus() {
    ItemListControl::OnSetFocus();
    ownerPane->OnSetFocus();
}

void PlayerListControl::OnItemClick(int item, int subItem, unsigned keyFlags, bool right) {
    ItemListControl::OnItemClick(item, subItem, keyFlags, right);
    // The click's focus change erased the list, and the selection repainted only its rows.
    RedrawItems(GetTopIndex(), GetItems().GetItemCount());
}

// The order of adding fixes the picture indexes. With codes 0 to 10 the plain pictures take 0 to
// 10, the plus pictures 11 to 21 and the helper 22, so code 3 with a plus is picture 14. Adding a
// picture in between would shift every later one away from the index that the player reports.
void PlayerListControl::CreateImageLists() {
    ItemListControl::CreateImageLists();
    for (const int selector : {MemberRank::kPlainIcon, MemberRank::kPlusIcon})
        for (std::int32_t code = 0; code <= MemberRank::kServerStaff; ++code) {
            const Bitmap icon = RankPicture(MemberRank::GetIconId(code, selector));
            AddImagePair(icon, icon);
        }
    const Bitmap helper = RankPicture(MemberRank::GetIconId(0, MemberRank::kHelperIcon));
    AddImagePair(helper, helper);
}

int PlayerListControl::GetItemImage(int row) {
    const PlayerItem* player = GetItems().GetPlayer(row);
    if (!player || !GetSmallImages())
        return 0;
    // An index past the end of the picture list falls back to picture 0: with 23 pictures, index
    // 22 is used and 23 becomes 0.
    const int picture = player->GetImageIndex();
    return picture < GetSmallImages()->GetImageCount() ? picture : 0;
}

void PlayerListControl::SelectFirstRow() {
    // An empty list has no row 0 to show or select.
    if (GetItems().GetPlayers().GetCount() == 0)
        return;
    EnsureVisible(0);
    Select(0, true);
}

std::int32_t PlayerListControl::GetUserIdOfRow(int row) const {
    const PlayerItem* player = GetItems().GetPlayer(row);
    return player ? player->userId : kNoUser;
}

std::int32_t PlayerListControl::GetSelectedUserId() {
    return GetUserIdOfRow(GetSelected());
}

PlayerItem* PlayerListControl::GetSelectedPlayer() {
    return GetItems().GetPlayer(GetSelected());
}

bool PlayerListControl::SelectUserId(std::int32_t userId) {
    const int row = GetItems().GetPlayers().IndexOfId(userId);
    // The row counts as selected only when it is the sole selection. If rows 2 and 5 are selected
    // and the id is in row 2, CountSelected is 2, so Select still runs and the answer is true.
    if (row < 0 || (CountSelected() == 1 && GetSelected() == row))
        return false;
    Select(row, true);
    return true;
}

void PlayerListControl::ShowUserId(std::int32_t userId) {
    // Fetched before the try block so that all the handlers can use it.
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        SelectUserId(userId);
        // The row is looked up again because SelectUserId answers false both for an unknown id and
        // for a row already selected. An unknown id ends quietly; a selected row still gets its
        // click.
        const int row = GetItems().GetPlayers().IndexOfId(userId);
        if (row < 0)
            return;
        OnItemClick(row, 0, 0, false);
        // bad_alloc derives from std::exception, so its handler must stay ahead of the general one
        // or it would never be reached.
        EnsureVisible(row);
    } catch (const std::bad_alloc&) {
        if (feedback)
            feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, kShowFailure);
    } catch (const std::exception& error) {
        if (feedback)
            feedback->ReportRuntimeError(kShowFailure, SString(error.what()));
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(kShowFailure, SString());
    }
}

// Callers must expect null, since the items may have a kernel that is not a lobby kernel.
LobbyManager* PlayerListControl::GetLobbyManager() {
    const auto* kernel = dynamic_cast<const LobbyPlayerListKernel*>(&GetItems().GetKernel());
    return kernel ? kernel->GetLobbyManager() : nullptr;
}

std::unique_ptr<RZPopupMenu> PlayerListControl::BuildPlayerMenu(const PlayerItem* player) {
    auto menu = std::make_unique<RZPopupMenu>();
    LobbyManager* manager = GetLobbyManager();
    // Without a player there is no name or rank to test, so both items stay enabled and unchecked.
    if (!player) {
        AppendItem(*menu, kCmdFriend, GetMessageText(kMsgFriend));
        AppendItem(*menu, kCmdFoe, GetMessageText(kMsgFoe));
        return menu;
    }
    const bool member = IsMember(*player);
    // A missing manager counts as a guest session, which greys the friend and foe items.
    const bool guest = !manager || manager->IsGuest();
    // Friends and foes are looked up by name, not by user id.
    const bool isFriend = manager && manager->GetFriendsFoes().IsFriend(player->GetName());
    const bool isFoe = manager && manager->GetFriendsFoes().IsFoe(player->GetName());
    AppendItem(*menu, kCmdFriend, GetMessageText(kMsgFriend), !guest && member, isFriend);
    AppendItem(*menu, kCmdFoe, GetMessageText(kMsgFoe), !guest && member, isFoe);
    AppendItem(*menu, kCmdEvaluate, GetMessageText(kMsgEvaluate),
               manager && manager->MayEvaluate() && member);
    AppendItem(*menu, kCmdApplaud, GetMessageText(kMsgApplaud),
               manager && manager->MayUseSessionFeatures() && member);
    AppendItem(*menu, kCmdLocation, GetUiMessageText(kMsgLocation));
    if (manager && manager->IsSysop()) {
        menu->AddSeparator();
        AppendItem(*menu, kCmdSysopFollow, SString("Sysop Follow"));
    }
    return menu;
}

// The first switch separates the shared commands from the rest, the second carries them out. A
// shared command answers true even when there is no manager or selected player, so it counts as
// handled although nothing happened.
bool PlayerListControl::OnCommand(unsigned long command) {
    switch (command) {
    case kCmdRatings:
    case kCmdQuery:
    case kCmdEvaluate:
    case kCmdApplaud:
    case kCmdFriend:
    case kCmdFoe:
    case kCmdDistribution:
    case kCmdLocation:
        break;
    default:
        // The base class must be named here: this class's own ProcessMenuCommand calls OnCommand,
        // so an unqualified call would recurse without end.
        return ItemListControl::ProcessMenuCommand(command);
    }
    LobbyManager* manager = GetLobbyManager();
    PlayerItem* player = GetSelectedPlayer();
    if (!manager || !player)
        return true;
    const std::int32_t userId = player->userId;
    switch (command) {
    case kCmdRatings:
        if (!manager->IsGuest())
            manager->ShowPlayerRatings(userId, SString());
        break;
    case kCmdQuery:
        if (manager->IsGuest()) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowInfo(kMsgGuestQuery);
        } else {
            manager->QueryPlayerById(userId);
        }
        break;
    case kCmdEvaluate:
        manager->EvaluatePlayer(userId);
        break;
    case kCmdApplaud:
        manager->ApplaudPlayer(userId);
        break;
    case kCmdFriend:
    case kCmdFoe: {
        // Repeats the condition that greys these items in BuildPlayerMenu, so a command arriving
        // without the menu cannot change the relations either.
        if (manager->IsGuest() || !IsMember(*player))
            break;
        FriendsFoes& relations = manager->GetFriendsFoes();
        const SString name = player->GetName();
        // Both commands are toggles: a name already in the relation is removed, any other is
        // added.
        if (command == kCmdFriend) {
            if (relations.IsFriend(name))
                relations.RemoveFriend(name);
            else
                relations.AddFriend(name, -1);
        } else if (relations.IsFoe(name)) {
            relations.RemoveFoe(name);
        } else {
            relations.AddFoe(name, -1);
            manager->ReportFoeLimit();
        }
        // Needed after adding and after removing alike, as both change the player's mark.
        manager->RefreshFriendMarker(userId);
        break;
    }
    case kCmdLocation:
        // Guests get this line too; only the request for the position is kept from them.
        WriteOutputLine(GetUiMessageText(kMsgLocationLine) + SString(": ") + player->GetName());
        if (!manager->IsGuest())
            manager->RequestGeoData(userId, kGeoKindOfList);
        break;
    case kCmdDistribution:
        // Calling an empty std::function throws, so the runner is tested first.
        if (DistributionRunnerOf() && manager->GetPlayerList())
            DistributionRunnerOf()(*manager->GetPlayerList());
        break;
    default:
        break;
    }
    return true;
}

PlayerListControl::DistributionRunner& PlayerListControl::DistributionRunnerOf() {
    // Built on first use, so a runner can be installed even while other static objects are still
    // being set up.
    static DistributionRunner runner;
    return runner;
}

void PlayerListControl::SetDistributionRunner(DistributionRunner runner) {
    DistributionRunnerOf() = std::move(runner);
}

void PlayerListControl::WriteOutputLine(const SString& text) {
    if (LobbyManager* manager = GetLobbyManager())
        manager->AddOutputLine(text, LobbyManager::kColourSystem, LobbyManager::kBold);
}

SString PlayerListControl::GetToolTipText(int row) {
    // The cell comes from the last mouse position. The row passed in only helps to find the
    // column; the tip's row is worked out from the y coordinate. The shown column is then mapped
    // to its model column, which is what the photo, map and country constants number.
    const plat::POINT& last = GetPCListCtrl()->GetLastToolHit();
    const int shown = GetColumnOfXPos(row, last.x);
    const int shownRow = GetRowOfYPos(last.y);
    if (shown < 0 || shownRow < 0)
        return SString();
    return GetCellToolTip(shownRow, GetColumnStates().ColumnOfVisible(shown));
}

SString PlayerListControl::GetCellToolTip(int row, int column) {
    const PlayerItem* player = GetItems().GetPlayer(row);
    if (!player || column < 0 || column >= GetItems().GetColumnCount())
        return SString();
    const SString cellTip = GetItems().GetToolTipText(0, row, column);
    // CanShowPhotos is false in this class, so photo tips appear only in a derived list that
    // overrides it.
    if (column == kPhotoColumn && IsSettingOn("V_PHOTOICONS") && CanShowPhotos()) {
        // The flag is used up by one text. The first tip on row 3 requests the photo and returns
        // the bare block; after UpdatePhotoTooltip the next text has the cell's tip before the
        // block, and the one after that is the bare block again.
        if (photoReady) {
            photoReady = false;
            return cellTip + SString("   ") + SString(kPhotoBlock);
        }
        RequestPhoto(row);
        return SString(kPhotoBlock);
    }
    if (column == kMapColumn && IsSettingOn("V_MAP_TOOLTIP")) {
        // Longitude and latitude become fractions of the map's width and height: 0, 0 gives 0.5,
        // 0.5 in the middle, and longitude -90 with latitude 45 gives 0.25, 0.75.
        const GeoPosition& place = player->data.geoPosition;
        // The tip's mark is measured from the map's bottom left.
        ShowTipPicture(kWorldMapPicture, static_cast<float>((place.longitude + 180.0) / 360.0),
                       static_cast<float>((place.latitude + 90.0) / 180.0));
        SString text("@GEOCOORDINATES@\r\n@");
        text += DecimalCoordinates(place);
        text += "@\r\n";
        for (int line = 0; line < kMapLines; ++line)
            text += kMapLine;
        return text;
    }
    // The tip object is shared by all cells, so a map or photo left from another cell must be
    // switched off for a plain text tip.
    HideTipPicture();
    if (column == kCountryColumn)
        return player->GetCountryText();
    return cellTip + SString("  ");
}

void PlayerListControl::ShowTipPicture(unsigned number, float markX, float markY) {
    // Recorded before the tip is tested, so GetToolTipPicture answers even when the control has no
    // tip.
    tipPicture = number;
    ToolTip* tip = GetPToolTip();
    if (!tip)
        return;
    tip->SetBitmap(MakeToolTipPicture(number), false);
    tip->EnableDrawBitmap(true);
    tip->SetScalarX(markX);
    tip->SetScalarY(markY);
}

// Only the drawing stops; tipPicture keeps its last number.
void PlayerListControl::HideTipPicture() {
    if (ToolTip* tip = GetPToolTip())
        tip->EnableDrawBitmap(false);
}

void PlayerListControl::RequestPhoto(int row) {
    try {
        photoUserId = GetUserIdOfRow(row);
        if (row == photoRow)
            return;
        ShowTipPicture(kPhotoPendingPicture);
        // The row and the cleared flag are set before the manager is asked. If the answer came
        // during that call, clearing the flag afterwards would lose it.
        photoRow = row;
        photoReady = false;
        if (LobbyManager* manager = GetLobbyManager())
            manager->RequestPhoto(photoUserId);
    } catch (...) {
        LogException("RequestPhotoIcon");
    }
}

void PlayerListControl::UpdatePhotoTooltip() {
    try {
        photoReady = true;
        LobbyManager* manager = GetLobbyManager();
        PhotoIconManager* photos = manager ? manager->GetPhotoIcons() : nullptr;
        if (!photos)
            return;
        Bitmap photo;
        // No stored photo gives an empty vector, which leaves the bitmap unfilled.
        const std::vector<std::uint8_t> bytes =
            photos->HasPhoto() ? photos->LoadPhoto() : std::vector<std::uint8_t>();
        if (!bytes.empty())
            photo.ConstructFromJPEGData(bytes.data(), static_cast<int>(bytes.size()));
        ToolTip* tip = GetPToolTip();
        // The width test covers a missing photo as well as data that yields no picture; both show
        // the no-photo picture.
        if (photo.GetSize().Width() > 0) {
            tipPicture = 0;
            if (tip)
                tip->SetBitmap(photo, false);
        } else {
            ShowTipPicture(kNoPhotoPicture);
        }
        if (tip) {
            // The stored-photo branch sets only the bitmap, so drawing is enabled here, and the
            // forced update makes a tip already on screen change at once.
            tip->EnableDrawBitmap(true);
            tip->ForceUpdate();
        }
    } catch (...) {
        LogException("UpdatePhototooltip");
    }
}

// Changes the picture only; photoRow, photoUserId and photoReady keep their values.
void PlayerListControl::ResetPhotoTooltip() {
    try {
        ShowTipPicture(kPhotoPendingPicture);
    } catch (...) {
        LogException("UpdatePhototooltip");
    }
}
