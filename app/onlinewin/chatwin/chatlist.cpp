/*
 * Turns accepted chat lines into wrapped rows and runs what the user does with those rows. AddLine
 * asks the chat window and the filters, wraps the line at the current width and appends the rows
 * through AddEntry, which also trims old ones; ScrollForLine then decides separately whether the
 * page moves. Mouse handlers, menu and commands meet in the selected row, whose own copy of the
 * line tells AnswerLine, the copy commands and the report whom and what they concern. The filter
 * switches and recipients live in the chat window, while the auto-scroll and extend-recipients
 * flags live here.
 */
#include "app/onlinewin/chatwin/chatlist.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/onlinewin/chatwin/chatlinewrap.h"
#include "app/onlinewin/chatwin/chatwin.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/onlinewin/chatwin/weblink.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/clipboard.h"
#include "framework/window/inputevent.h"
#include "platform/controls/menu.h"
#include "platform/system/uiservice.h"
#include "platform/window/accessibility.h"

#include <algorithm>

namespace {

// The sample whose width gives the font's average character width.
constexpr const char* kWidthSample = "the quick brown fox jumped over the lazy dog";
// The list's margin and the characters kept free at the row end.
constexpr int kRowMarginPixels = 30;
constexpr int kRowSlackChars = 2;
// The application's background darkened by this much.
constexpr int kBackgroundDarkening = 68;
// Catalog texts of the menu.
constexpr std::int32_t kMsgFilterMenu = 2849;
constexpr std::int32_t kMsgEditMenu = 666;
struct MenuText {
    unsigned command;
    std::int32_t text;
};
constexpr MenuText kMenuTexts[] = {
    {ChatList::kCmdPublicFilter, 3536},
    {ChatList::kCmdPrivateFilter, 3537},
    {ChatList::kCmdFriendsFilter, 3538},
    {ChatList::kCmdChannelsFilter, 3539},
    {ChatList::kCmdMinRank, 3564},
    {ChatList::kCmdAnswer, 2106},
    {ChatList::kCmdPlayerInfo, 502},
    {ChatList::kCmdCopyLine, 2055},
    {ChatList::kCmdCopyList, 2005},
    {ChatList::kCmdClear, 349},
    {ChatList::kCmdIgnore, 2085},
    {ChatList::kCmdEvaluate, 2403},
    {ChatList::kCmdPresetEvaluation, 2532},
    {ChatList::kCmdReport, 2111},
    {ChatList::kCmdAutoScroll, 2308},
    {ChatList::kCmdFont, 1354},
    {ChatList::kCmdSettings, 409},
    {ChatList::kCmdSpeech, 2483},
    {ChatList::kCmdClose, 2},
};
// The kind bits of a line sent to a group rather than one player.
constexpr std::uint32_t kGroupBits = RZStreamData::kKindGroup;

// A command without an entry in kMenuTexts gets an empty text, so a new menu command needs a row
// there as well as its constant.
SString MenuItemText(unsigned command) {
    for (const MenuText& entry : kMenuTexts)
        if (entry.command == command) {
            SString text = GetUiMessageText(entry.text, false, 2);
            if (command == ChatList::kCmdMinRank)
                text += "...";
            return text;
        }
    return SString();
}

// Light gray stands in when there are no layout settings, so the constructor gets a colour to
// darken either way.
Color ListBackground() {
    const LayoutParams* layout = GetLayoutSettings();
    Color color = layout ? layout->backgroundTexture.GetColor() : Color(ColorLightGray);
    return color.Darken(kBackgroundDarkening);
}

// Private means that none of the group bits is set; a single one makes the line a group line.
bool IsPrivateLine(const ClientChatData& line) {
    return (line.flags & kGroupBits) == 0;
}

// The owner data of the report's last line.
SString OwnerLine() {
    SString first;
    SString last;
    SString organisation;
    SString machine;
    FrameParams::GetRegisteredUser(first, last, organisation, machine);
    return SString("PC Owner: ") + first + " " + last + ", " + organisation + "\r\n";
}

} // namespace

ChatList::ChatList(ChatWin& chatWindow, Window* parent, const Font& font)
    : GenericListWindow(parent, font, true), chatWindow_(chatWindow) {
    SetBackgroundColor(ListBackground());
    // The row bar shows once the user picks a row, not on the first line that arrives.
    SetCursorVisible(false);
    rightClickLink = Link(this, static_cast<Link::Function>(&ChatList::OnRightClick));
    mousePressedLink = Link(this, static_cast<Link::Function>(&ChatList::OnMousePressed));
}

// The window's own check applies to all lines, the filters only to those of others, so that the
// user's own lines stay visible whatever is switched off. Appending does not bring the new rows
// into view; that is left to ScrollForLine.
bool ChatList::AddLine(const ClientChatData& line) {
    if (!chatWindow_.AcceptLine(line))
        return false;
    if (line.isOwnLine == 0 && !PassesFilters(line))
        return false;
    for (const ClientChatData& row : WrapChatLine(line, GetRowWidth()))
        AddEntry(new ChatListEntry(row));
    return true;
}

// The filters add up: one that matches is enough. With the public filter on everything passes, so
// the other three matter only while it is off. With public off and friends on, for example, a
// friend's line to a group still shows, a stranger's does not.
bool ChatList::PassesFilters(const ClientChatData& line) const {
    if (chatWindow_.friendsFilter && line.senderName.Len() > 0 &&
        chatWindow_.IsFriend(line.senderName))
        return true;
    // Lines from "Server" can lack the group bits too; the name test keeps them from passing as
    // private messages, which leaves them to the channel and public filters.
    if (chatWindow_.privateFilter && std::string(line.senderName.GetStr()) != "Server" &&
        IsPrivateLine(line))
        return true;
    if (chatWindow_.channelsFilter && (line.flags & RZStreamData::kKindTextA) != 0)
        return true;
    return chatWindow_.publicFilter;
}

// Trimming works in blocks: 11000 rows are still kept, the 11001st removes the oldest 1000 and
// leaves 10001. The next removal is thus about 1000 rows away instead of coming with each new row.
void ChatList::AddEntry(ListWindowEntry* entry) {
    GenericListWindow::AddEntry(entry);
    if (GetLineCount() <= kMostRows + kTrimRows)
        return;
    // Read before the removal, as it is the old position that has to be corrected. A page at row
    // 5000 moves to 4000; one at row 400 can move up by 400 at most and ends at row 0, its former
    // rows being gone.
    const int top = GetTopLine();
    entries.RemoveRange(0, kTrimRows - 1);
    // The page keeps showing the rows it showed, which now stand kTrimRows higher.
    ScrollBy(-std::min(top, kTrimRows), false);
}

// Such a row is no ChatListEntry, so GetRowLine gives null for it: it can be copied with the list
// but neither answered nor put into a transcript. It counts towards the trimming like other rows.
void ChatList::AddText(const SString& text, std::int16_t weight, std::int16_t colour) {
    AddEntry(new StringLWEntry(text, weight, colour));
}

void ChatList::ScrollForLine(const ClientChatData& line) {
    if (!autoScroll_) {
        ShowNewRows();
        return;
    }
    // Own lines, lines flagged as sent to the recipients and lines addressed to the server id are
    // not ordinary: they pull the page down even if the user has scrolled back, provided
    // auto-scroll is on.
    const bool ordinary = (line.flags & RZStreamData::kToRecipients) == 0 && line.isOwnLine == 0 &&
                          line.addresseeId != RZStreamData::kServerId;
    const int top = GetTopLine();
    // With 100 rows and 20 on the page the limit is 100 - 20 - 10 = 70: a page at row 65 stays
    // where the user reads, one at row 75 follows the new line. A page at row 0 does not count as
    // scrolled back and follows too.
    const int scrolledBack = GetLineCount() - GetVisibleRows() - kScrollBackRows;
    if (ordinary && top != 0 && top < scrolledBack) {
        ShowNewRows();
        return;
    }
    ScrollToNewestRow();
}

void ChatList::ScrollToNewestRow() {
    // The number of rows below the page. With 100 rows, 20 visible and the page at row 77 it is 3,
    // which means three single steps; at row 50 it is 30, more than a page, and the list jumps to
    // its end. Zero or less means that the newest row already fits on the page.
    const int behind = GetLineCount() - GetVisibleRows() - GetTopLine();
    if (behind > GetVisibleRows()) {
        GoToEnd();
    } else if (behind > 0) {
        // A few new rows: the page moves up by them and only they are painted, the selection
        // staying on its lines.
        for (int k = 0; k < behind; ++k)
            ScrollOneLine(false, false);
    } else {
        ShowNewRows();
    }
}

void ChatList::Resize() {
    GenericListWindow::Resize();
    // The base class has to lay out first, since the number of visible rows comes from there. The
    // lower bound of 0 covers a list shorter than its page, where the difference is negative and a
    // page at row 0 is already right.
    if (GetTopLine() > std::max(GetLineCount() - GetVisibleRows(), 0))
        GoToEnd();
}

void ChatList::ShowNewRows() {
    // The page stays; its new rows and the scroll bar's length follow.
    UpdateView(1);
}

// A plain text row and a missing entry both give null, so callers have to test the result. The
// pointer leads into the row's entry and must not be used once that entry is gone, for instance
// after a trim or a clear.
const ClientChatData* ChatList::GetRowLine(int row) const {
    const auto* entry = dynamic_cast<const ChatListEntry*>(GetEntry(row));
    return entry ? &entry->GetLine() : nullptr;
}

bool ChatList::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::List;
    query.name = "Chat";
    query.selectableItems = true;
    if (GetBody() == nullptr)
        return true;
    // Bounded by the line count, because a short list does not fill its page. Rows are counted
    // from the list's start here, while the rectangle below wants the position on the page.
    const int last = std::min(GetLineCount(), GetTopLine() + GetVisibleRows());
    for (int line = GetTopLine(); line < last; ++line) {
        plat::AccessibleItem item;
        item.role = plat::AccessibleRole::ListItem;
        item.name = GetRowText(line).GetStr();
        // The cursor line exists before the user has picked a row; without the visibility test a
        // screen reader would hear of a selection that is not drawn.
        item.selected = IsCursorVisible() && line == GetCursorLine();
        item.rect = GetAccessibleRowRect(line - GetTopLine());
        query.items.push_back(std::move(item));
    }
    return true;
}

SString ChatList::GetRowText(int row) const {
    if (const auto* entry = dynamic_cast<const ChatListEntry*>(GetEntry(row)))
        return entry->GetDisplayText();
    const ListWindowEntry* entry = GetEntry(row);
    return entry ? entry->GetText() : SString();
}

// A channel line belongs to its writer. For other lines the first collected reply recipient stands
// for the line, even when there are several; AnswerLine is the one that takes them all.
std::int32_t ChatList::GetLinePartner(int row) const {
    const ClientChatData* line = GetRowLine(row);
    if (!line)
        return 0;
    if ((line->flags & RZStreamData::kKindTextA) != 0)
        return line->senderId;
    SortedLONGArr partners;
    line->CollectReplyRecipients(partners);
    return partners.GetCount() > 0 ? *partners.At(0) : 0;
}

int ChatList::GetSelectedRow() const {
    const std::vector<std::int32_t> rows = const_cast<ChatList*>(this)->GetRowMap().GetSelection();
    if (rows.empty())
        return -1;
    // The selection holds positions on the page, hence the added top line. With the page at row 40
    // and positions 3 and 5 selected the result is 43, the uppermost.
    return GetTopLine() + *std::min_element(rows.begin(), rows.end());
}

std::int32_t ChatList::GetSelectedPartner() const {
    const int row = GetSelectedRow();
    return row >= 0 ? GetLinePartner(row) : 0;
}

// Pixels become characters by the average width of the sample. If its 44 characters measure 352
// pixels, the average is 8, and a list 430 pixels wide gives (430 - 30) / 8 - 2 = 48 characters. A
// very narrow list can give a negative number; WrapChatLine sets the lower limit.
int ChatList::GetRowWidth() {
    LineWindow* body = GetBody();
    const SString sample(kWidthSample);
    const int sampleWidth =
        body ? static_cast<int>(body->GetTextSize(sample, 0, sample.Len()).Width()) : 0;
    // The floor of 1 keeps the division below valid while there is no body to measure with and the
    // sample width is 0.
    const double average = std::max(1.0, static_cast<double>(sampleWidth) / sample.Len());
    const int width = GetOutputSizePixel().Width();
    return static_cast<int>((width - kRowMarginPixels) / average) - kRowSlackChars;
}

void ChatList::ActivateLine() {
    OnDoubleClick();
}

void ChatList::OnDoubleClick() {
    const int row = GetSelectedRow();
    const ClientChatData* line = GetRowLine(row);
    if (!line)
        return;
    // The line may go while the window follows it (a channel choice repaints the list).
    const ClientChatData copy = *line;
    // Gets the text of the clicked row alone, not that of the line's other rows.
    OpenChatWebLink(copy.text);
    AnswerLine(copy);
}

// The kind flags are tested in a fixed order: channel, observers, observers and players, room, and
// last the single players. The first match sets the window's mode, and the chooser, which may be
// absent, is only brought into step with it. A line that matches no group and names no player
// leaves mode and recipients alone.
void ChatList::AnswerLine(const ClientChatData& line) {
    chatWindow_.StopTypingNotice();
    const bool channelLine = (line.flags & RZStreamData::kKindTextA) != 0;
    const bool roomLine = (line.flags & RZStreamData::kKindNote) != 0;
    // The user's own line to exactly one player shows that player, not the user. Otherwise the
    // writer is shown, but not for channel and room lines; the room branch below decides about the
    // writer itself.
    if (line.isOwnLine != 0 && line.recipients.GetCount() == 1)
        chatWindow_.ShowPlayer(*line.recipients.At(0));
    else if (line.senderId >= 10 && !channelLine && !roomLine)
        chatWindow_.ShowPlayer(line.senderId);
    ReceiversWinEx* chooser = chatWindow_.GetChooser();
    if (channelLine) {
        chatWindow_.SelectChannelByName(line.prefixTextA);
        if (chooser)
            chooser->SelectChannel(line.prefixTextA);
    } else if ((line.flags & RZStreamData::kKindTextB) != 0) {
        chatWindow_.SetMode(ChatWin::kModeObservers);
        if (chooser)
            chooser->SelectObserversEntry();
    } else if ((line.flags & RZStreamData::kKindRemark) != 0) {
        chatWindow_.SetMode(ChatWin::kModeObserversAndPlayers);
        if (chooser)
            chooser->SelectObserversAndPlayersEntry();
    } else if (roomLine) {
        if (chatWindow_.RoomAllowsRoomLines()) {
            chatWindow_.SetMode(ChatWin::kModeRoom);
            if (chooser)
                chooser->SelectRoomEntry();
            chatWindow_.OnRoomLineAnswered(line.senderId);
        } else {
            // Where the room takes no room lines the mode stays as it is and the answer is reduced
            // to showing the writer.
            chatWindow_.ShowPlayer(line.senderId);
        }
    } else {
        SortedLONGArr partners;
        line.CollectReplyRecipients(partners);
        std::vector<std::int32_t> ids;
        for (int k = 0; k < partners.GetCount(); ++k)
            if (*partners.At(k) != 0)
                ids.push_back(*partners.At(k));
        // The addressee is the fallback when no reply recipient was collected; the ids 10 and 0
        // are not taken as players.
        if (ids.empty() && line.addresseeId != 10 && line.addresseeId != 0)
            ids.push_back(line.addresseeId);
        if (!ids.empty()) {
            // The chosen players, before the mode change empties them.
            const std::vector<std::int32_t> chosen = chatWindow_.GetRecipients();
            chatWindow_.SetMode(ChatWin::kModePlayers);
            // With Ctrl the earlier recipients are appended behind the line's own, without
            // duplicates: 21 and 34 chosen and a line of player 57 give 57, 21, 34. Without Ctrl
            // only 57 remains.
            if (extendRecipients_)
                for (const std::int32_t id : chosen)
                    if (std::find(ids.begin(), ids.end(), id) == ids.end())
                        ids.push_back(id);
            chatWindow_.SetRecipients(ids);
            chatWindow_.RefreshChooserEntry();
            if (ids.size() == 1)
                chatWindow_.ShowPlayer(ids.front());
        }
    }
    // Reached from all branches, so the user can type the answer at once.
    chatWindow_.FocusInput();
}

bool ChatList::ProcessCommandMsg(unsigned long command) {
    // The test is a range from 45002 to 45021, so the menu's constants must stay within it. A
    // number in the range without a case, such as 45017, is swallowed here and does nothing in
    // OnCommand.
    if (command >= kCmdCopyList && command <= kCmdChannelsFilter) {
        OnCommand(static_cast<unsigned>(command));
        return true;
    }
    return GenericListWindow::ProcessCommandMsg(command);
}

void ChatList::OnCommand(unsigned command) {
    LastActionTrace::Add(SString("ChatList=") + SString(static_cast<int>(command)));
    // Looked up before the switch because four commands need it. They test it again although the
    // menu grays their items, as OnCommand can also be called without the menu.
    const std::int32_t partner = GetSelectedPartner();
    switch (command) {
    // Switching a filter affects lines added from now on; rows already in the list are not tested
    // again here.
    case kCmdPublicFilter:
        chatWindow_.publicFilter = !chatWindow_.publicFilter;
        break;
    case kCmdPrivateFilter:
        chatWindow_.privateFilter = !chatWindow_.privateFilter;
        break;
    case kCmdFriendsFilter:
        chatWindow_.friendsFilter = !chatWindow_.friendsFilter;
        break;
    case kCmdChannelsFilter:
        chatWindow_.channelsFilter = !chatWindow_.channelsFilter;
        break;
    case kCmdMinRank:
        chatWindow_.ChooseMinRank();
        break;
    case kCmdAnswer:
        OnDoubleClick();
        break;
    case kCmdPlayerInfo:
        chatWindow_.ShowPlayerInfo();
        break;
    case kCmdCopyLine:
        CopySelectedLine();
        break;
    case kCmdCopyList:
        CopyList();
        break;
    case kCmdClear:
        ClearEntries();
        Clear();
        UpdateView(1);
        break;
    case kCmdIgnore:
        if (partner != 0)
            chatWindow_.IgnorePlayer(partner);
        break;
    case kCmdEvaluate:
        if (partner != 0)
            chatWindow_.EvaluatePlayer(partner);
        break;
    case kCmdPresetEvaluation:
        if (partner != 0)
            chatWindow_.SendPresetEvaluation(partner);
        break;
    case kCmdReport:
        if (partner != 0)
            ReportPartner();
        break;
    case kCmdAutoScroll:
        autoScroll_ = !autoScroll_;
        break;
    case kCmdFont:
        chatWindow_.ChooseFont();
        break;
    case kCmdSettings:
        chatWindow_.OpenChatSettings();
        break;
    case kCmdSpeech:
        chatWindow_.ToggleSpeech();
        break;
    case kCmdClose:
        chatWindow_.Close();
        break;
    default:
        break;
    }
}

// Copies the rows as displayed, names and plain text rows included, each ended by a line break, so
// a wrapped line stays broken where the list broke it.
void ChatList::CopyList() {
    SString text;
    for (int row = 0; row < GetLineCount(); ++row) {
        text += GetRowText(row);
        text += "\r\n";
    }
    Clipboard::Clear();
    Clipboard::CopyString(text);
}

void ChatList::CopySelectedLine() {
    const int row = GetSelectedRow();
    const ClientChatData* line = GetRowLine(row);
    if (!line) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString("No line Selected"));
        return;
    }
    // The rows of one line share its writer and its own-echo mark.
    auto sameLine = [line](const ClientChatData* other) {
        return other && other->senderId == line->senderId && other->isOwnLine == line->isOwnLine;
    };
    // Widens the selection in both directions while the neighbours match: with row 6 selected and
    // rows 5 to 7 matching, first becomes 5 and last 7. A plain text row ends the run, since it
    // has no line.
    int first = row;
    while (first > 0 && sameLine(GetRowLine(first - 1)))
        --first;
    int last = row;
    while (last + 1 < GetLineCount() && sameLine(GetRowLine(last + 1)))
        ++last;
    SString text;
    // The pieces are joined by blanks to undo the wrapping. This takes the bare text, so unlike
    // CopyList the result carries no writer's name. GetRowLine cannot be null here, as the loops
    // above have tested these rows.
    for (int k = first; k <= last; ++k) {
        if (k > first)
            text += " ";
        text += GetRowLine(k)->text;
    }
    Clipboard::Clear();
    Clipboard::CopyString(text);
}

SString ChatList::MakeTranscript(std::int32_t partner, const SString& name) const {
    SString transcript = "Chat Protocol:\r\n\r\n";
    const std::string wanted = name.GetStr();
    for (int row = 0; row < const_cast<ChatList*>(this)->GetLineCount(); ++row) {
        const ClientChatData* line = GetRowLine(row);
        if (!line)
            continue;
        // The partner test also catches the user's own lines to that player, the name test those
        // the player wrote to somebody else. An empty name would match rows without a sender name,
        // which is why ReportPartner looks one up first.
        if (GetLinePartner(row) == partner || std::string(line->senderName.GetStr()) == wanted) {
            transcript += GetRowText(row);
            transcript += "\r\n";
        }
    }
    return transcript;
}

void ChatList::ReportPartner() {
    const std::int32_t partner = GetSelectedPartner();
    const ClientChatData* line = GetRowLine(GetSelectedRow());
    // A copy, so that nothing after this depends on the row still being in the list.
    SString name = line ? line->senderName : SString();
    if (name.Len() == 0)
        name = chatWindow_.GetPlayerName(partner);
    const SString question = GetMessageText(kMsgReportQuestion) + ": " + name;
    SString transcript = MakeTranscript(partner, name);
    // The transcript goes to the clipboard whatever the user answers.
    Clipboard::Clear();
    Clipboard::CopyString(transcript);
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager the answer counts as Cancel: no report goes out that the user has
    // not confirmed.
    const int answer = feedback
                           ? feedback->AskQuestion(question, GetMessageText(kMsgQuestionCaption),
                                                   plat::MB_OKCANCEL | plat::MB_ICONQUESTION)
                           : plat::IDCANCEL;
    if (answer != plat::IDOK)
        return;
    transcript += "\r\n\r\n";
    // Added after the clipboard copy and the confirmation, so the owner's data is in the sent
    // report but not on the clipboard.
    transcript += OwnerLine();
    chatWindow_.SendReport(transcript, partner);
    AddText(question, kReportWeight, kReportColour);
    AddText(GetMessageText(kMsgReportSent), kReportWeight, kReportColour);
    GoToEnd();
    UpdateView(1);
}

// Built afresh for each right click from the current selection and window state. Items that need a
// player are grayed when the selected row has none. The submenus must be complete before they are
// moved into the main menu, as the local pointers are empty afterwards.
std::unique_ptr<RZPopupMenu> ChatList::BuildMenu() {
    const bool hasPartner = GetSelectedPartner() != 0;
    auto item = [](RZPopupMenu& menu, unsigned command, bool enabled = true, bool checked = false) {
        menu.AppendItem(command, MenuItemText(command));
        // Flags are set by position, and the item just appended is the last one.
        const int position = menu.GetMenuItemCount() - 1;
        menu.SetItemFlags(position,
                          (enabled ? 0u : plat::MF_GRAYED) | (checked ? plat::MF_CHECKED : 0u));
    };
    auto filters = std::make_unique<RZPopupMenu>();
    item(*filters, kCmdPublicFilter, true, chatWindow_.publicFilter);
    item(*filters, kCmdPrivateFilter, true, chatWindow_.privateFilter);
    item(*filters, kCmdFriendsFilter, true, chatWindow_.friendsFilter);
    item(*filters, kCmdChannelsFilter, true, chatWindow_.channelsFilter);
    filters->AddSeparator();
    // The minimum rank can be chosen only while the public filter is on.
    item(*filters, kCmdMinRank, chatWindow_.publicFilter, chatWindow_.HasMinRank());
    auto edit = std::make_unique<RZPopupMenu>();
    item(*edit, kCmdCopyLine);
    item(*edit, kCmdCopyList);
    edit->AddSeparator();
    item(*edit, kCmdClear);
    edit->AddSeparator();
    item(*edit, kCmdIgnore, hasPartner);
    item(*edit, kCmdEvaluate, hasPartner && chatWindow_.CanEvaluate());
    item(*edit, kCmdPresetEvaluation, hasPartner && chatWindow_.CanEvaluate());

    auto menu = std::make_unique<RZPopupMenu>();
    menu->AddSubMenu(std::move(filters), GetUiMessageText(kMsgFilterMenu, false, 2));
    item(*menu, kCmdAnswer, hasPartner);
    if (chatWindow_.IsBound())
        item(*menu, kCmdPlayerInfo, hasPartner && chatWindow_.OffersPlayerInfo());
    menu->AddSubMenu(std::move(edit), GetUiMessageText(kMsgEditMenu, false, 2));
    item(*menu, kCmdReport, hasPartner);
    menu->AddSeparator();
    // Offered only when there is something to scroll. The check mark is inverted: it shows while
    // auto-scroll is off.
    if (GetLineCount() > GetVisibleRows())
        item(*menu, kCmdAutoScroll, true, !autoScroll_);
    item(*menu, kCmdFont);
    if (chatWindow_.HasChatSettings())
        item(*menu, kCmdSettings);
    if (chatWindow_.CanSpeak())
        item(*menu, kCmdSpeech, true, chatWindow_.IsSpeaking());
    item(*menu, kCmdClose);
    return menu;
}

long ChatList::OnMousePressed(void* argument) {
    const auto* event = static_cast<const MouseEvent*>(argument);
    if (!event)
        return 0;
    if (!IsCursorVisible())
        SetCursorVisible(true);
    if (!event->IsLeft())
        return 0;
    // Set anew on each left press, so a plain click ends the extending that a Ctrl click began. It
    // has to stand before OnDoubleClick, because AnswerLine reads it.
    extendRecipients_ = event->IsMod1();
    // The list itself activates only unmodified double clicks; with Ctrl held the line is
    // answered here, the chosen players kept.
    const int row = GetRowAt(event->GetPosPixel());
    if (extendRecipients_ && event->GetClicks() == 2 && row >= 0 &&
        GetTopLine() + row < GetLineCount()) {
        SetCursorRow(row);
        OnDoubleClick();
    }
    return 0;
}

long ChatList::OnRightClick(void* argument) {
    const auto* event = static_cast<const MouseEvent*>(argument);
    if (!event)
        return 0;
    // The row under the pointer is selected before the menu is built, since BuildMenu and the
    // commands go by the selection. A click below the last row leaves the selection as it was, and
    // the menu then applies to that.
    const int row = GetRowAt(event->GetPosPixel());
    if (row >= 0 && GetTopLine() + row < GetLineCount())
        SetCursorRow(row);
    std::unique_ptr<RZPopupMenu> menu = BuildMenu();
    menu->TrackAt(this, *event);
    return 0;
}
