/*
 * Edits two name lists on screen and carries them over to the friends and foes sets only on OK.
 * The list boxes hold the working state: adding and removing change just their lines, and the
 * counts are read back from them. OnOK compares the final lines with each set and applies the
 * differences, so Cancel has nothing to undo.
 */
#include "app/onlinedialogs/account/friendsdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/models/friendsfoes.h"
#include "platform/controls/listboxcontrol.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::int32_t kFriendsTitleText = 2215;
constexpr std::int32_t kFriendsCountText = 2003;
constexpr std::int32_t kFoesCountText = 2004;
constexpr std::int32_t kAddText = 2006;
constexpr std::int32_t kRemoveText = 170;

// Reads the lines back from the control, which is the only place where unsaved edits exist.
std::vector<SString> ListLines(plat::HWND list) {
    std::vector<SString> lines;
    const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
    for (plat::LRESULT k = 0; k < count; ++k) {
        char text[256] = {};
        plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(k),
                          reinterpret_cast<plat::LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

bool BeginsWithIgnoringCase(const std::string& line, const std::string& prefix) {
    // Also keeps the loop within the line. An empty prefix would match every line, so AddName
    // tests for an empty name first.
    if (line.size() < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(line[k])) !=
            std::tolower(static_cast<unsigned char>(prefix[k])))
            return false;
    return true;
}

} // namespace

FriendsDia::FriendsDia(plat::CWnd* parent, FriendsFoes& sets)
    : RZDialog(kTemplate, parent), sets_(sets) {}

plat::BOOL FriendsDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kFriendsTitleText, true).GetStr());
    for (int id : {kAddFriend, kAddFoe})
        SetDlgItemText(id, GetUiMessageText(kAddText, true).GetStr());
    for (int id : {kRemoveFriend, kRemoveFoe})
        SetDlgItemText(id, GetUiMessageText(kRemoveText, true).GetStr());
    // The address is taken so that the pair carries a pointer and the set is not copied.
    for (const auto& [list, set] :
         {std::pair{kFriends, &sets_.GetFriends()}, std::pair{kFoes, &sets_.GetFoes()}})
        for (const SString& name : FriendsFoes::FillNameList(*set))
            plat::SendMessage(GetDlgItem(list), plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.GetStr()));
    // The name tune needs the music of a later part of the program.
    plat::EnableWindow(GetDlgItem(kNameTune), 0);
    ShowCounts();
    plat::SetFocus(GetDlgItem(kAddFriend));
    // Returning 0 tells the dialog manager that the focus was set here, so it does not move it to
    // the first control.
    return 0;
}

plat::BOOL FriendsDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Other notifications, and clicks on other buttons such as OK and Cancel, go to the base
    // class.
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kAddFriend:
            AddName(kFriends, kFriendName);
            return 1;
        case kAddFoe:
            AddName(kFoes, kFoeName);
            return 1;
        case kRemoveFriend:
            RemoveSelected(kFriends);
            return 1;
        case kRemoveFoe:
            RemoveSelected(kFoes);
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void FriendsDia::AddName(int list, int edit) {
    const std::string name = plat::GetWindowText(GetDlgItem(edit));
    if (!name.empty()) {
        bool taken = false;
        for (const SString& line : ListLines(GetDlgItem(list)))
            taken = taken || BeginsWithIgnoringCase(line.GetStr(), name);
        if (!taken) {
            plat::SendMessage(GetDlgItem(list), plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.c_str()));
            SetDlgItemText(edit, "");
        }
    }
    ShowCounts();
}

void FriendsDia::RemoveSelected(int list) {
    const auto selected = plat::SendMessage(GetDlgItem(list), plat::LB_GETCURSEL, 0, 0);
    // With no line selected the index is negative and nothing is deleted.
    if (selected >= 0)
        plat::SendMessage(GetDlgItem(list), plat::LB_DELETESTRING,
                          static_cast<plat::WPARAM>(selected), 0);
    ShowCounts();
}

// Counts the lines in the list boxes, not the sets, so unsaved edits show at once. Three lines put
// " (3)" after the label's text.
void FriendsDia::ShowCounts() {
    for (const auto& [label, list, text] : {std::tuple{kFriendsLabel, kFriends, kFriendsCountText},
                                            std::tuple{kFoesLabel, kFoes, kFoesCountText}}) {
        SString line = GetUiMessageText(text, true);
        line += " (";
        line += static_cast<int>(plat::SendMessage(GetDlgItem(list), plat::LB_GETCOUNT, 0, 0));
        line += ")";
        SetDlgItemText(label, line.GetStr());
    }
}

void FriendsDia::OnOK() {
    // Both lists are read while the dialog is certain to be open, before EndDialog. The rest of
    // the handler still runs before DoModal returns, so RunFriendsDialog's caller finds the sets
    // updated.
    const std::vector<SString> friends = ListLines(GetDlgItem(kFriends));
    const std::vector<SString> foes = ListLines(GetDlgItem(kFoes));
    EndDialog(plat::IDOK);
    // Names that stay keep their numbers; names that leave go; new names take the next ones.
    const auto rebuild = [](const std::vector<SString>& lines, const FriendsFoes::NameSet& old,
                            auto remove, auto add, auto number) {
        // Lines are compared in lower case, so a difference in case alone neither removes nor adds
        // a name. Empty lines are dropped.
        std::vector<SString> wanted;
        for (const SString& line : lines)
            if (line.Len() > 0)
                wanted.push_back(SString(line).Lower());
        // With ann, bob and cy in the set and ann, cy and dan in the list, bob is removed here and
        // dan is added below. Ann and cy are never touched, which is how they keep their numbers;
        // clearing and refilling the set would renumber them.
        for (const SString& name : FriendsFoes::FillNameList(old))
            if (std::find(wanted.begin(), wanted.end(), SString(name).Lower()) == wanted.end())
                remove(name);
        for (const SString& name : wanted)
            if (number(name) < 0)
                add(name);
    };
    rebuild(
        friends, sets_.GetFriends(), [this](const SString& n) { sets_.RemoveFriend(n); },
        [this](const SString& n) { sets_.AddFriend(n); },
        [this](const SString& n) { return sets_.GetFriendNumber(n); });
    rebuild(
        foes, sets_.GetFoes(), [this](const SString& n) { sets_.RemoveFoe(n); },
        [this](const SString& n) { sets_.AddFoe(n); },
        [this](const SString& n) { return sets_.GetFoeNumber(n); });
}

bool RunFriendsDialog(FriendsFoes& sets) {
    // Declared before the dialog, so it outlives the dialog that uses it as parent.
    CurrentFrameParent parent;
    FriendsDia dialog(parent.Get(), sets);
    return dialog.DoModal() == plat::IDOK;
}
