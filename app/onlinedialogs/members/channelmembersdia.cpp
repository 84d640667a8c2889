/*
 * Shows a member list from the server as a sortable table inside a Windows dialog, bridging the
 * platform dialog and the framework's own windows. OnInitDialog builds a wrap over the dialog, the
 * list inside it and a frame around the list, then turns the server's three parallel columns into
 * rows, with names from the lobby's cache and games from its game list. Later name events rename
 * the rows in place. On WM_DESTROY the column layout is saved and the framework windows are
 * released, after which their null pointers make late events and paints do nothing.
 */
#include "app/onlinedialogs/members/channelmembersdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/playeridcache.h"
#include "app/online/userlistsrecord.h"
#include "app/settings/rzconfig.h"
#include "framework/draw/texture.h"
#include "framework/window/windowframe.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

constexpr std::int32_t kOneMemberTitle = 2679;
constexpr std::int32_t kMembersTitle = 2665;
constexpr std::int32_t kChannelTitle = 2553;
constexpr std::int32_t kTitledTitle = 3078;
constexpr std::int32_t kMembersCloseText = 2;
// The list's frame: one sunken pixel right around it.
constexpr short kMembersFrameWidth = 1;
constexpr short kMembersFrameGap = 0;
// On the design's dialog texture the list's ground is that texture's colour this much lighter
// (red, green, blue).
constexpr unsigned kMembersLighter[] = {30, 30, 20};

// The colour with each channel raised by the amount, at most 255.
Color LighterMembersGround(const Color& colour) {
    // The lowest byte is red, then green, then blue, matching the order of kMembersLighter. For
    // example (250, 100, 240) becomes (255, 130, 255): red and blue would pass 255 and are capped
    // so that no carry spills into the next channel.
    const unsigned long word = colour;
    unsigned long lighter = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned value = static_cast<unsigned>((word >> (8 * channel)) & 0xFF);
        lighter |= static_cast<unsigned long>(std::min(255u, value + kMembersLighter[channel]))
                   << (8 * channel);
    }
    return Color(lighter);
}

// The summary of the titled ranks: 8 Vip, 7 Top, 6 and 5 by their rank names (the catalog's
// short texts 15 and 16 are the board's file letters here); empty parts left out.
SString RankSummary(const std::int32_t (&counts)[CChannelMembersDia::kHighestCountedRank + 1]) {
    // Two members of code 8 and three of code 7 give "2 Vip + 3 Top"; the separator is written
    // only once something stands before it. Without any member of codes 5 to 8 the result is
    // empty, and MakeTitle then leaves out the colon too.
    SString summary;
    const auto part = [&summary](std::int32_t count, const SString& name) {
        if (count == 0)
            return;
        if (summary.Len() != 0)
            summary += " + ";
        summary += count;
        summary += name;
    };
    part(counts[8], SString(" Vip"));
    part(counts[7], SString(" Top"));
    part(counts[6], SString(" ") + MemberRank(6, 0).GetListName());
    part(counts[5], SString(" ") + MemberRank(5, 0).GetListName());
    return summary;
}

// The name cache by user id (its first entry of an id), looked through once.
std::unordered_map<std::int32_t, const DatabaseIdItem*> IndexNames(const PlayerIdCache& names) {
    // One pass over the cache replaces a search through it for every member, which matters with
    // thousands of rows. emplace ignores an id that is already present, which keeps the first
    // entry. The values point into the cache, so the index must not be kept across a change of it;
    // both callers build it afresh and drop it on return.
    std::unordered_map<std::int32_t, const DatabaseIdItem*> index;
    for (const DatabaseIdItem& item : names.GetItems())
        index.emplace(item.userId, &item);
    return index;
}

// The low byte is the rank code and the upper 16 bits the extra value; bits 8 to 15 are ignored.
// The word 0x00010003 gives code 3 and extra 1. The cast to unsigned keeps the shift from copying
// the sign bit.
MemberRank RankOfWord(std::int32_t word) {
    MemberRank rank;
    rank.code = static_cast<std::int16_t>(word & 0xFF);
    rank.extra = static_cast<std::int16_t>(static_cast<std::uint32_t>(word) >> 16);
    return rank;
}

} // namespace

ChannelMembersWrap::ChannelMembersWrap(CChannelMembersDia& dialog) : dialog_(dialog) {}

void ChannelMembersWrap::Paint(const CRectangle&) {
    if (WindowFrame3D* frame = dialog_.GetFrame())
        frame->Draw();
}

// The list is kept by reference, not copied, so it has to outlive the dialog.
CChannelMembersDia::CChannelMembersDia(plat::CWnd* parent, const UserListsRecord& list,
                                       LobbyManager& manager, std::int32_t mode)
    : RZChessDialog(kTemplate, parent), members_(list), manager_(manager), mode_(mode) {
    rows_.doubleClickLink = [this](int row) { OnRowDoubleClick(row); };
}

CChannelMembersDia::~CChannelMembersDia() = default;

// Needs no window and reads just the mode and the list. Mode 1 adds the creator when one is given,
// mode 2 the rank summary, and any other mode picks the singular or plural title by the number of
// ids.
SString CChannelMembersDia::MakeTitle(std::int32_t mode, const UserListsRecord& list) {
    if (mode == 1) {
        SString title = GetPlainMessageText(kChannelTitle);
        if (list.listText.Len() != 0)
            title += SString(", creator=") + list.listText;
        return title;
    }
    if (mode != 2)
        return GetPlainMessageText(list.listA.GetCount() == 1 ? kOneMemberTitle : kMembersTitle);
    std::int32_t counts[kHighestCountedRank + 1] = {};
    for (std::int32_t k = 0; k < list.listA.GetCount(); ++k) {
        const std::int32_t code = *list.listC.At(k) & 0xFF;
        // The low byte can be as high as 255, so this check also keeps the index inside counts.
        if (code <= kHighestCountedRank)
            ++counts[code];
    }
    SString title = GetPlainMessageText(kTitledTitle);
    if (const SString summary = RankSummary(counts); summary.Len() != 0)
        title += SString(": ") + summary;
    return title;
}

plat::BOOL CChannelMembersDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    // The wrap comes first because it is the parent window of both the list and the frame.
    wrap_ = std::make_unique<ChannelMembersWrap>(*this);
    wrap_->SetAsWrap(this);
    list_ = std::make_unique<ChannelMemberListControl>(wrap_.get(), rows_);
    list_->queryLink = [this](int row) { QueryMember(row); };
    list_->Fill();
    ReadColumnLayout();
    PlaceFramedList();
    SetDlgItemText(plat::IDOK, GetPlainMessageText(kMembersCloseText).GetStr());
    plat::SetWindowText(m_hWnd, MakeTitle(mode_, members_).GetStr());
    // Needs list_ to exist, since it ends by telling the control how many rows there are.
    BuildRows();
    if (const Texture* design = GetDialogTexture()) {
        // The design texture is const, so the colour is asked of a local copy.
        Texture ground(*design);
        list_->ChangeBackgroundTexture(Texture(LighterMembersGround(ground.GetColor(wrap_.get()))));
    }
    list_->Show();
    return 1;
}

// Takes position and size from a placeholder control in the dialog template, which is then hidden.
// Only the corner is converted to client coordinates; the size comes from the unconverted
// rectangle. With a client origin of (290, 170), a placeholder from (300, 200) to (700, 500) puts
// the frame at (10, 30) with size 400 by 300.
void CChannelMembersDia::PlaceFramedList() {
    const plat::HWND place = GetDlgItem(kListPlace);
    plat::RECT rect{0, 0, 0, 0};
    plat::GetWindowRect(place, &rect);
    plat::POINT corner{rect.left, rect.top};
    plat::ScreenToClient(m_hWnd, &corner);
    plat::ShowWindow(place, plat::SW_HIDE);
    frame_ =
        std::make_unique<WindowFrame3D>(wrap_.get(), kMembersFrameWidth, kMembersFrameGap, true);
    frame_->SetPosSizePixel(Point(corner.x, corner.y),
                            Size(rect.right - rect.left, rect.bottom - rect.top));
    frame_->PlaceWindow(list_.get());
}

void CChannelMembersDia::ReadColumnLayout() {
    RZConfig config;
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString(ChannelMemberRows::kSettingsName)))
        return;
    list_->Load(config);
    list_->ApplyColumns();
}

void CChannelMembersDia::WriteColumnLayout() {
    RZConfig config;
    // The group is cleared before saving so that no entry of an earlier layout stays behind.
    config.ResetGroup(SString(ChannelMemberRows::kSettingsName));
    list_->Save(config);
    config.Flush();
}

plat::LRESULT CChannelMembersDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                             plat::LPARAM lParam) {
    // This runs before the base class handles the message, while the list can still be asked for
    // its columns. The list and frame are released before the wrap they are children of. The check
    // of list_ skips a dialog that was never initialised.
    if (message == plat::WM_DESTROY && list_) {
        WriteColumnLayout();
        list_.reset();
        frame_.reset();
        wrap_.reset();
    }
    const plat::LRESULT result = RZChessDialog::WindowProc(message, wParam, lParam);
    // The frame is drawn after the dialog's own painting, which would otherwise cover it.
    if (message == plat::WM_PAINT && wrap_)
        wrap_->Paint(CRectangle());
    return result;
}

// The three columns belong together by index, and listA's count sets the number of rows, so listB
// and listC must be at least as long. A member missing from the cache still gets a row, with an
// empty name until OnAppEvent fills it.
void CChannelMembersDia::BuildRows() {
    const auto names = IndexNames(manager_.GetPlayerIdCache());
    const GameItemList* games = manager_.GetGameList();
    for (std::int32_t k = 0; k < members_.listA.GetCount(); ++k) {
        auto member = std::make_unique<ChannelMemberListItem>();
        member->userId = *members_.listA.At(k);
        // Only the low 16 bits are the session number; 0 means the member is in no session.
        member->sessionNumber = *members_.listB.At(k) & 0xFFFF;
        member->rank = RankOfWord(*members_.listC.At(k));
        if (const auto known = names.find(member->userId); known != names.end()) {
            member->name = known->second->name;
            member->position = known->second->position;
        }
        // Without a game list, or when the session is not in it, the session text stays empty but
        // the number is kept, so a double click still works.
        if (const ClientGameItem* game = games && member->sessionNumber != 0
                                             ? games->FindById(member->sessionNumber)
                                             : nullptr)
            member->sessionText = game->name + SString(" - ") + game->secondName;
        rows_.Append(std::move(member));
    }
    list_->ClearSelection();
    list_->SetItemCount(rows_.GetItemCount());
    list_->Invalidate();
}

void CChannelMembersDia::OnAppEvent(AppEvent& event) {
    auto* lobbyEvent = dynamic_cast<LobbyEvent*>(&event);
    if (!list_ || !lobbyEvent || !lobbyEvent->IsLobbyEvent() ||
        lobbyEvent->lobbyKind != LobbyEvent::kNamesKnown)
        return;
    const auto names = IndexNames(manager_.GetPlayerIdCache());
    rows_.Rename([&names](std::int32_t id) {
        const auto known = names.find(id);
        return known != names.end() ? known->second : nullptr;
    });
    // New names can change the order of a sorted list. With no sort column the rows stay in the
    // order the server sent.
    if (list_->GetSortColumn() >= 0)
        list_->Resort();
    list_->Invalidate();
}

void CChannelMembersDia::OnRowDoubleClick(int row) {
    const ChannelMemberListItem* member = rows_.GetMember(row);
    if (!member || member->sessionNumber == 0)
        return;
    // Session number and manager are copied to locals so that nothing after EndDialog reads the
    // dialog or its rows. A session found in the game list is opened as that game; an unlisted one
    // goes to OpenWatchSession by its number.
    const std::int32_t session = member->sessionNumber;
    LobbyManager& manager = manager_;
    EndDialog(plat::IDOK);
    const GameItemList* games = manager.GetGameList();
    if (const ClientGameItem* game = games ? games->FindById(session) : nullptr)
        manager.OpenGameFromList(*game);
    else
        manager.OpenWatchSession(session);
}

void CChannelMembersDia::QueryMember(int row) {
    const ChannelMemberListItem* member = rows_.GetMember(row);
    // The profile is asked for by name, so a member whose name is not known yet cannot be queried.
    if (!member || member->name.Len() == 0)
        return;
    manager_.QueryPlayer(member->name, m_hWnd);
}

void RunChannelMembersDialog(plat::CWnd* parent, const UserListsRecord& list, LobbyManager& manager,
                             std::int32_t mode) {
    // Declared before the dialog so that it is in force while the dialog is built and run, and is
    // undone after the dialog is gone.
    ResourceHandleSwitch resources;
    CChannelMembersDia dialog(parent, list, manager, mode);
    dialog.DoModal();
}
