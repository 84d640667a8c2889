#pragma once
// The lobby's event calendar pane: the server's calendar in a five-column report list with a
// tool bar (open, and for system operators add, edit and delete). Operators give the calendar
// password before their first change; it is asked in a masked field and sent to the server,
// never shown or written anywhere else. The calendar answer and the password confirmation
// reach the pane from the lobby window.
#include "app/online/connection/messagekind.h"
#include "app/onlinewin/calendar/eventcalendaritemlist.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class LobbyManager;
class SocketsMessage;
class EventCalendarWin;

class EventCalendarListControl : public ItemListControl {
public:
    // The row pictures by image index (see EventCalendarItem::GetImageIndex).
    static constexpr unsigned kPictures[9] = {25124, 25125, 25126, 10052, 25127,
                                              25101, 5249,  5251,  5250};
    static constexpr int kToolTipDelay = 700;

    EventCalendarListControl(EventCalendarWin& pane, EventCalendarItemList& items);

    // The base's pictures, then the row pictures.
    void CreateImages() override { CreateImageLists(); }
    void CreateImageLists();
    // A menu that closes the pane.
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override { return GetContextMenu(); }
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column) override {
        return GetContextMenu();
    }
    std::unique_ptr<RZPopupMenu> GetContextMenu();
    bool ProcessMenuCommand(unsigned long command) override { return OnCommand(command); }
    // 1 closes the pane; 40451 to 40454 open, add, edit and delete; others go to the list.
    bool OnCommand(unsigned long command);
    void OnItemDoubleClick(int item, unsigned keyFlags, bool right) override;
    // Return opens the entry; other keys go to the list.
    bool KeyInput(const KeyEvent& event) override;

private:
    EventCalendarWin& pane;
};

class EventCalendarWin : public ListParentInGridWin {
public:
    // The tool bar's commands.
    static constexpr unsigned long kCmdOpen = 40451;
    static constexpr unsigned long kCmdAdd = 40452;
    static constexpr unsigned long kCmdEdit = 40453;
    static constexpr unsigned long kCmdDelete = 40454;
    // The calendar message and its sub-types: request (operator, member), add, edit, delete.
    static constexpr std::uint16_t kCalendarMessage = Wire(MessageType::EventCalendar);
    static constexpr std::uint16_t kOperatorRequest = 1;
    static constexpr std::uint16_t kMemberRequest = 5;
    static constexpr std::uint16_t kAddEntry = 2;
    static constexpr std::uint16_t kEditEntry = 3;
    static constexpr std::uint16_t kDeleteEntry = 4;
    // The password message.
    static constexpr std::uint16_t kPasswordMessage = Wire(MessageType::CalendarPassword);
    // The text shown while the password is not confirmed, and the delete question.
    static constexpr std::int32_t kMsgNotAuthorised = 1145;
    static constexpr std::int32_t kMsgDelete = 53;
    // A calendar that comes within this time of the last one listed waits for its end; only
    // the newest of those waiting is listed then.
    static constexpr unsigned long kBatchDelay = 250;

    // What the pane asks of the user; the program's dialogs when unset.
    struct Dialogs {
        // The password, in a masked field; true when confirmed.
        std::function<bool(SString&)> askPassword;
        // The entry editor; true on OK. Without one, entries are not edited.
        std::function<bool(EventCalendarItem&)> editEntry;
        // A question answered OK (true) or Cancel.
        std::function<bool(const SString&)> askOkCancel;
        // An information box.
        std::function<void(const SString&)> inform;
    };
    static void SetDialogs(Dialogs dialogs);

    EventCalendarWin(Window* parent, LobbyManager* lobbyManager);
    ~EventCalendarWin() override;

    // The tool bar on the first call, then the layout.
    void OnInit();
    void CreateToolBar();
    bool ProcessMenuCommand(unsigned long command) override;
    void FillItems() override {}

    void RequestCalendar();
    // The server's calendar answer replaces the list: at once, or, within kBatchDelay of the
    // last one listed, at the end of that time (a newer answer taking its place meanwhile).
    void OnCalendarMessage(SocketsMessage& message);
    bool IsCalendarWaiting() const { return pending != nullptr; }
    long OnBatchTimer(void* = nullptr);
    // The server confirmed the password.
    void SetAuthorised(bool on) { authorised = on; }
    bool IsAuthorised() const { return authorised; }
    // Authorised already, or the password given and sent (the confirmation comes later).
    bool EnsureAuthorised();
    // The selected entry's room is entered (asked from the server first when the lobby does
    // not know it) and the best game of the entry's kind is followed there.
    void OpenEntry();
    void AddEntry();
    void EditEntry();
    void DeleteEntry();
    void SendToServer(SocketsMessage& message);

    EventCalendarItemList& GetItems() { return *items; }
    EventCalendarListControl& GetListControl() { return *listControl; }

private:
    // The entry of the selected row; null without a selection.
    const EventCalendarDisplayItem* GetSelectedEntry();
    void SendEntry(std::uint16_t subType, const EventCalendarItem& entry, std::int32_t aux2);
    // Lists the calendar read, and starts the time within which the next one waits.
    void ShowCalendar(const EventCalendarItemList& read);

    LobbyManager* lobbyManager = nullptr;
    std::unique_ptr<EventCalendarItemList> items;
    std::unique_ptr<EventCalendarListControl> listControl;
    // The newest calendar that waits for the end of the batch time; none when none waits.
    std::unique_ptr<EventCalendarItemList> pending;
    Timer batchTimer;
    bool authorised = false;
    bool initialised = false;
    // Whether the tool bar holds the operators' buttons.
    bool operatorBar = false;
};
