/*
 * Shows the calendar in a pane with a tool bar and sends an operator's changes to the server.
 * Commands, double clicks and the Return key arrive at EventCalendarListControl, which calls back
 * into the pane. An added, edited or deleted entry is not changed in the list locally: SendEntry
 * sends it and asks for the calendar again. Arriving calendars are read into a separate list and
 * shown at most once per batch time, by way of batchTimer and pending.
 */
#include "app/onlinewin/calendar/eventcalendarwin.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/roomlistdata.h"
#include "app/toolkit/widgets/closemenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/inputevent.h"
#include "framework/window/toolbar.h"
#include "platform/system/uiservice.h"

#include <utility>

namespace {

// The password dialog's prompt.
constexpr const char* kPasswordPrompt = "Password";
// The language of the title the delete question names.
constexpr std::int32_t kQuestionLanguage = 7;

struct ToolButton {
    unsigned long command;
    int picture;
    std::int32_t caption;
    std::int32_t tip;
    bool operatorsOnly;
};
constexpr ToolButton kButtons[] = {
    {EventCalendarWin::kCmdOpen, 5091, 3248, 3249, false},
    {EventCalendarWin::kCmdAdd, 25066, 2006, 0, true},
    {EventCalendarWin::kCmdEdit, 10021, 550, 0, true},
    {EventCalendarWin::kCmdDelete, 10023, 53, 0, true},
};

// One set of dialog functions serves all panes, and SetDialogs replaces it whole. An unset
// askPassword, askOkCancel or inform falls back to a real dialog or box, whereas an unset
// editEntry makes adding and editing end without sending an entry.
EventCalendarWin::Dialogs& PaneDialogs() {
    static EventCalendarWin::Dialogs dialogs;
    return dialogs;
}

bool AskCalendarPassword(SString& password) {
    if (PaneDialogs().askPassword)
        return PaneDialogs().askPassword(password);
    return AskPassword(SString(kPasswordPrompt), password);
}

bool AskToDelete(const SString& question) {
    if (PaneDialogs().askOkCancel)
        return PaneDialogs().askOkCancel(question);
    return plat::GetUiService().MessageBox(nullptr, question.GetStr(), "Ardenix",
                                           plat::MB_OKCANCEL) == plat::IDOK;
}

void Inform(const SString& text) {
    if (PaneDialogs().inform)
        PaneDialogs().inform(text);
    else
        plat::GetUiService().MessageBox(nullptr, text.GetStr(), "Ardenix",
                                        plat::MB_OK | plat::MB_ICONINFORMATION);
}

// The name the lobby's room list gives the room; empty when it lists no such room.
SString RoomNameOf(const LobbyManager* lobbyManager, std::int32_t roomId) {
    const RoomListData* list = lobbyManager ? lobbyManager->GetRoomList() : nullptr;
    if (!list)
        return SString();
    const GroupItemList& rooms = list->GetRooms();
    for (std::int32_t i = 0; i < rooms.GetCount(); ++i)
        if (rooms[i] && rooms[i]->roomId == roomId)
            return rooms[i]->name;
    return SString();
}

} // namespace

// ---- EventCalendarListControl ----

EventCalendarListControl::EventCalendarListControl(EventCalendarWin& pane,
                                                   EventCalendarItemList& items)
    : ItemListControl(&pane, items), pane(pane) {
    EnableToolTips(kToolTipDelay);
    SetSortColumn(EventCalendarItemList::kDefaultSortColumn);
    Fill();
}

void EventCalendarListControl::CreateImageLists() {
    ItemListControl::CreateImageLists();
    for (const unsigned picture : kPictures)
        AddMaskedBitmap(Bitmap(picture));
}

std::unique_ptr<RZPopupMenu> EventCalendarListControl::GetContextMenu() {
    return std::make_unique<CloseMenu>();
}

// Takes the tool bar's commands as well as the menu's, because the pane's ProcessMenuCommand
// forwards here; an unknown one goes on to ItemListControl.
bool EventCalendarListControl::OnCommand(unsigned long command) {
    switch (command) {
    case CloseMenu::kCloseCommand:
        pane.Close();
        return true;
    case EventCalendarWin::kCmdOpen:
        pane.OpenEntry();
        return true;
    case EventCalendarWin::kCmdAdd:
        pane.AddEntry();
        return true;
    case EventCalendarWin::kCmdEdit:
        pane.EditEntry();
        return true;
    case EventCalendarWin::kCmdDelete:
        pane.DeleteEntry();
        return true;
    default:
        return ItemListControl::ProcessMenuCommand(command);
    }
}

void EventCalendarListControl::OnItemDoubleClick(int, unsigned, bool) {
    pane.OpenEntry();
}

bool EventCalendarListControl::KeyInput(const KeyEvent& event) {
    if (event.GetKeyCode().GetCode() == KEY_RETURN) {
        pane.OpenEntry();
        return true;
    }
    return ItemListControl::KeyInput(event);
}

// ---- EventCalendarWin ----

void EventCalendarWin::SetDialogs(Dialogs dialogs) {
    PaneDialogs() = std::move(dialogs);
}

EventCalendarWin::EventCalendarWin(Window* parent, LobbyManager* lobbyManager)
    : ListParentInGridWin(parent, SString()), lobbyManager(lobbyManager),
      items(std::make_unique<EventCalendarItemList>()) {
    // The control is given a reference to *items, so the list must exist first. The two slots get
    // plain pointers; the unique_ptr members stay the owners.
    listControl = std::make_unique<EventCalendarListControl>(*this, *items);
    GetListSlot() = listControl.get();
    GetItemsSlot() = items.get();
    listControl->Show();
    OnInit();
}

EventCalendarWin::~EventCalendarWin() {
    // The timer stops first so that it cannot call into a half-destroyed pane. The slots are
    // cleared because the base class's destructor still runs afterwards, and the control goes
    // before the items it refers to.
    batchTimer.Stop();
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
    listControl.reset();
    items.reset();
}

void EventCalendarWin::OnInit() {
    if (!initialised) {
        CreateToolBar();
        initialised = true;
    }
    Resize();
}

void EventCalendarWin::CreateToolBar() {
    const bool sysop = lobbyManager && lobbyManager->IsSysop();
    // Remembers which rank the bar was built for; RequestCalendar compares it with the current
    // rank and rebuilds the bar on a difference.
    operatorBar = sysop;
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const ToolButton& button : kButtons)
        if (!button.operatorsOnly || sysop)
            ids.Add(static_cast<unsigned>(button.command), GetPlainMessageText(button.caption),
                    Bitmap(button.picture),
                    button.tip != 0 ? GetPlainMessageText(button.tip) : SString());
    bar->AddCommandIds(ids);
    SetToolBar(bar);
}

bool EventCalendarWin::ProcessMenuCommand(unsigned long command) {
    return listControl->OnCommand(command);
}

// Fills in the sender, so callers set just the fields of their own request; without a lobby
// manager the message is dropped silently.
void EventCalendarWin::SendToServer(SocketsMessage& message) {
    if (!lobbyManager)
        return;
    message.userId = lobbyManager->GetOwnId();
    message.value = 1;
    lobbyManager->Send(message);
}

void EventCalendarWin::RequestCalendar() {
    // The pane is made before the log-on tells the own rank: an operator's buttons come once
    // the rank is known.
    if (initialised && lobbyManager && lobbyManager->IsSysop() != operatorBar) {
        RemoveToolBar();
        CreateToolBar();
        Resize();
    }
    SocketsMessage request(kCalendarMessage, 0, 1);
    request.subType = lobbyManager && lobbyManager->IsSysop() ? kOperatorRequest : kMemberRequest;
    SendToServer(request);
}

void EventCalendarWin::OnCalendarMessage(SocketsMessage& message) {
    // Read into a list of its own, so the rows on screen stay in place until ShowCalendar takes
    // the new ones over.
    auto read = std::make_unique<EventCalendarItemList>();
    read->ReadMessage(message.GetReadStream(),
                      [this](std::int32_t roomId) { return RoomNameOf(lobbyManager, roomId); });
    // A server that sends calendar after calendar gets one listing in each batch time.
    if (batchTimer.IsActive()) {
        // A calendar already waiting is replaced: of three that arrive during one wait, only the
        // last is shown.
        pending = std::move(read);
        return;
    }
    ShowCalendar(*read);
}

void EventCalendarWin::ShowCalendar(const EventCalendarItemList& read) {
    // The items object itself stays, since the control and the slot point at it; its contents
    // change. A pointer from GetSelectedEntry is therefore not to be kept beyond this call.
    items->Assign(read);
    UpdateList();
    listControl->Invalidate();
    batchTimer.Start(Link(this, static_cast<Link::Function>(&EventCalendarWin::OnBatchTimer)),
                     kBatchDelay);
}

long EventCalendarWin::OnBatchTimer(void*) {
    // Stopping first makes each start good for one tick. With nothing pending the timer stays off
    // and the next calendar shows at once; otherwise ShowCalendar starts it again.
    batchTimer.Stop();
    if (pending) {
        // Moving leaves pending empty, so the next tick does not show the same calendar again.
        const std::unique_ptr<EventCalendarItemList> read = std::move(pending);
        ShowCalendar(*read);
    }
    return 0;
}

// True means that authorised is set or that a password has just been sent, not that the server
// agreed to it. authorised is not changed here, so the callers test it again after their dialog.
bool EventCalendarWin::EnsureAuthorised() {
    if (authorised)
        return true;
    SString password;
    if (!AskCalendarPassword(password))
        return false;
    SocketsMessage message(kPasswordMessage, 0, 1);
    message.GetStream().WriteString(password);
    SendToServer(message);
    return true;
}

const EventCalendarDisplayItem* EventCalendarWin::GetSelectedEntry() {
    return items->GetElement(listControl->GetSelected());
}

void EventCalendarWin::SendEntry(std::uint16_t subType, const EventCalendarItem& entry,
                                 std::int32_t aux2) {
    SocketsMessage message(kCalendarMessage, 0, 1);
    message.subType = subType;
    message.aux2 = aux2;
    entry.Write(message.GetStream());
    SendToServer(message);
    // Asks for the calendar anew, so the list shows what the server made of the change.
    RequestCalendar();
}

void EventCalendarWin::OpenEntry() {
    const EventCalendarDisplayItem* entry = GetSelectedEntry();
    if (!entry || !lobbyManager)
        return;
    const std::int32_t kind = entry->kind;
    lobbyManager->EnterRoomById(entry->roomId);
    if (LobbySessionAssistant* sessions = lobbyManager->GetSessionAssistant())
        sessions->FollowBestGame(kind);
}

void EventCalendarWin::AddEntry() {
    EventCalendarDisplayItem entry(0);
    entry.SetToNow();
    if (lobbyManager)
        entry.roomId = lobbyManager->GetCurrentRoom().roomId;
    // Evaluated from left to right: a cancelled password ends it before the editor opens, and a
    // cancelled editor before the entry is sent.
    if (!EnsureAuthorised() || !PaneDialogs().editEntry || !PaneDialogs().editEntry(entry))
        return;
    if (authorised)
        SendEntry(kAddEntry, entry, 0);
    else
        Inform(GetPlainMessageText(kMsgNotAuthorised));
}

void EventCalendarWin::EditEntry() {
    const EventCalendarDisplayItem* selected = GetSelectedEntry();
    if (!selected)
        return;
    // Works on a copy: the editor can change it without touching the list, and the listed entry
    // could be replaced while the dialogs are open.
    EventCalendarDisplayItem entry = *selected;
    if (!EnsureAuthorised() || !PaneDialogs().editEntry || !PaneDialogs().editEntry(entry))
        return;
    if (authorised)
        SendEntry(kEditEntry, entry, 0);
    else
        Inform(GetPlainMessageText(kMsgNotAuthorised));
}

void EventCalendarWin::DeleteEntry() {
    const EventCalendarDisplayItem* selected = GetSelectedEntry();
    if (!selected)
        return;
    const EventCalendarDisplayItem entry = *selected;
    if (!EnsureAuthorised())
        return;
    // The question names the title of language 7 whatever the interface language is.
    const SString question =
        GetPlainMessageText(kMsgDelete) + ": " + entry.GetTitle(kQuestionLanguage);
    if (!AskToDelete(question))
        return;
    // A deletion passes the entry's id in aux2 as well; adding and editing pass 0 there.
    if (authorised)
        SendEntry(kDeleteEntry, entry, entry.entryId);
    else
        Inform(GetPlainMessageText(kMsgNotAuthorised));
}
