#pragma once
// CManualPairingDia: the modeless dialog in which the director of a tournament of matches
// places the players pair by pair: numbered slots, two a row, slot 2k-1 against slot 2k on
// board k. The lobby's player list fills a slot through its slot menu; on OK the names go into
// the event's player list in slot order (an empty slot as "EMPTY" and its number) and the
// assistant finishes the registration.
#include "app/dialogs/rzdialog.h"
#include "app/online/events/hostingassistant.h"
#include "framework/base/sstring.h"

#include <memory>
#include <vector>

class RZPopupMenu;

class CManualPairingDia : public RZModelessDialog, public HostedEventWindow {
public:
    static constexpr unsigned kTemplate = 25077;
    static constexpr int kModelLabel = 5277;
    static constexpr int kModelName = 1002;
    static constexpr int kFirstSlotControl = 100;
    static constexpr int kMinSlots = 2;
    static constexpr int kMaxSlots = 50;
    static constexpr int kDefaultSlots = 4;
    static constexpr std::int32_t kMsgCaption = 2818;
    static constexpr std::int32_t kMsgSlotsPrompt = 3718;
    static constexpr std::int32_t kMsgFinishQuestion = 2353;
    static constexpr std::int32_t kMsgCancelQuestion = 1;

    CManualPairingDia(HostingAssistant& assistant, plat::CWnd* parent, int slots);
    ~CManualPairingDia() override;

    plat::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void EndWindow() override;
    void ForgetAssistant() override { assistant_ = nullptr; }

    int GetSlotCount() const { return slots_; }
    // The slot (from 0) shows the name; other indexes change nothing.
    void SetSlotName(const SString& name, int slot);
    SString GetSlotText(int slot) const;
    // A menu of the slots, entry i with command first + i and the text i + 1, greyed while its
    // slot holds text (spaces too); none without slots.
    std::unique_ptr<RZPopupMenu> BuildSlotMenu(unsigned firstCommand) const;
    // The slots as the director's entries: the texts 1, 2, ..., free while a slot is empty.
    std::vector<EventDirector::Entry> GetEntries() const override;
    void AssignEntry(const SString& name, int entry) override { SetSlotName(name, entry); }
    // The slots into the event's player list, in order.
    void StorePairing();

private:
    void MakeSlots();
    void Conclude(bool finish);

    HostingAssistant* assistant_;
    int slots_;
};

// Asks the number of slots (2 to 50, 4 first), then creates and shows the dialog; null when the
// question is cancelled or the dialog cannot be made.
CManualPairingDia* CreateManualPairingDialog(HostingAssistant& assistant, plat::CWnd* parent);
