#pragma once
// ListControlKernel: the behaviour a model may carry so that one kind of list reacts
// differently in different windows. The model hands clicks, refills, look-ups and event
// questions to it; the base kernel answers everything with nothing.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class AppEvent;
class ItemList;
class ListControl;
class MinListItem;
class ToolBar;
class Window;

class ListControlKernel {
public:
    virtual ~ListControlKernel() = default;
    // A new kernel of the same kind.
    virtual std::unique_ptr<ListControlKernel> Clone() const;
    virtual int OnDoubleClick(MinListItem* /*item*/) { return 0; }
    virtual int OnClick(MinListItem* /*item*/) { return 0; }
    virtual int OnSelect(MinListItem* /*item*/) { return 0; }
    // The list control of the kernel's window; none.
    virtual ListControl* CreateListControl(Window* /*parent*/) { return nullptr; }
    virtual ToolBar* CreateToolBar(Window* /*window*/) { return nullptr; }
    virtual void Refill(ItemList& /*model*/) {}
    virtual MinListItem* FindItem(const SString& /*key*/) { return nullptr; }
    virtual bool NeedsRefill(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsInsert(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsRedraw(const AppEvent& /*event*/) { return false; }
    virtual bool NeedsUpdate(const AppEvent& /*event*/) { return false; }
    // "n/a".
    virtual SString GetName() const { return SString("n/a"); }
    // Whether the kernel takes the record; false.
    virtual bool Accepts(const void* /*record*/) const { return false; }
    // Whether an event concerns the list's own user (the windows apply some events only then);
    // false.
    virtual bool IsForOwnUser(const AppEvent& /*event*/) const { return false; }

    // A state word (0 once the kernel made a tool bar) and the tool-bar indices of the two
    // reserve pictures the list's window switches a button between.
    std::int32_t state = 0;
    std::int32_t firstReserve = 0;
    std::int32_t secondReserve = 0;
};
