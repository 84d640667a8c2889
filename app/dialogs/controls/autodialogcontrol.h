#pragma once
// The run-time face of one item on a generated page: an auto-dialog control creates the
// platform windows that show its item inside the page window, moves the item's value into
// them (LoadValue) and back (StoreValue), and reports the user's changes through its change
// link. The page calls, per control in page order: GetSpaceAbove, GetOffset, GetSize,
// GetSizeAdjust, Create (then sets `dialog`); AfterLayout and LoadValue for all; then
// HandleCommand / HandleNotify / OnCtlColor as messages come; StoreValue on OK; and
// DestroyWindows before the control is deleted.
#include "app/dialogs/controls/controlowner.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/controls/controlwnd.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class DialogVariable;
class Font;
class RZAutoDialogControl;

// The first identifier the control-identifier counter hands out, and the value from which it
// starts again.
inline constexpr std::int32_t FirstControlId = 512;
// The counter starts again at FirstControlId once it has reached this value.
inline constexpr std::int32_t ControlIdLimit = 32768;
// A fresh window identifier for generated controls: the counter's value, then the counter
// counts on (512 up to 32767, then 512 again). Not locked: user-interface thread only.
std::int32_t AllocateControlId();

// The standard style of generated windows: child, visible, group start and tab stop.
inline constexpr plat::DWORD AutoControlStyle = 0x50030000;

// What a control reports to its change link. The handler may ask to close the dialog.
struct DialogNotification {
    std::int32_t code = 0;                  // the notification code
    std::int32_t value = -1;                // the control's value as a number
    plat::HWND dialog = nullptr;            // the page window
    std::int32_t id = 0;                    // the window that sent the notification
    void* manager = nullptr;                // the page's dispatcher
    RZAutoDialogControl* control = nullptr; // the control
    DialogVariable* variable = nullptr;     // entered by the variable before its links run
    SString text;                           // the value as text
    bool closeCancel = false;               // close the dialog with Cancel
    bool closeOk = false;                   // close the dialog with OK
};

// A window of a generated control, with the control's font.
using AutoControlWindow = std::unique_ptr<plat::CControlWnd>;

// The abstract base of the generated controls.
class RZAutoDialogControl : public LinkHdl {
public:
    // The 0.2 of the default space below, held as the single-precision value it was given as.
    static double DefaultSpaceBelow() { return static_cast<double>(0.2f); }

    RZAutoDialogControl() = default;
    // A control with its label text and its item's name.
    RZAutoDialogControl(const SString& caption, const SString& name);
    RZAutoDialogControl(const RZAutoDialogControl&) = delete;
    RZAutoDialogControl& operator=(const RZAutoDialogControl&) = delete;
    // Tells the owning item (when set) that its control goes.
    virtual ~RZAutoDialogControl();

    // Creates the windows inside the page window in the cell at position with size.
    virtual void Create(plat::HWND parent, const Point& position, const Size& size) = 0;
    // Deletes every window the control made.
    virtual void DestroyWindows();
    // Gives the keyboard focus to the input window.
    virtual void SetFocus() {}
    // Called for every control once the page is laid out.
    virtual void AfterLayout() {}
    // Copies the value shown into the bound variable.
    virtual void StoreValue() {}
    // Shows the bound variable's value.
    virtual void LoadValue() {}
    // Called when the dialog is activated.
    virtual void OnDialogActivated() {}
    // Re-reads the choices of the owning item.
    virtual void RefreshChoices() {}
    // Enables or disables the windows.
    virtual void Enable(bool) {}
    // The fixed width or the available width, and the fixed height or the line height times
    // heightLines, rounded.
    virtual Size GetSize(int availableWidth, int lineHeight);
    // unit x spaceAboveFactor, rounded.
    virtual std::int32_t GetSpaceAbove(int unit) const;
    // unit x spaceBelowFactor, rounded.
    virtual std::int32_t GetSpaceBelow(int unit) const;
    // A copy of the action link of push buttons.
    virtual Link GetActionLink() const { return actionLink; }
    // The font the kinds that honour it use instead of the page's (not owned).
    virtual void SetFont(Font* newFont) { font = newFont; }
    // A colour request of the page for one of its windows; the text kind colours its text.
    virtual void OnCtlColor(plat::HBRUSH, plat::UINT, plat::HDC, plat::HWND) {}
    // Arranges this control and the controls that belong to it in the page's sequence
    // [next, end); answers how many controls the call arranged (this one included).
    virtual std::int32_t ArrangeGroup(std::size_t next, std::size_t end, double spacing,
                                      std::vector<RZAutoDialogControl*>& sequence);
    // How many controls, counted from this one, belong to it.
    virtual std::int32_t GetSpan(std::size_t next, std::size_t end,
                                 const std::vector<RZAutoDialogControl*>& sequence) const;
    // A notify message of the page: the change link runs when one of the control's windows
    // sent a change code; never closes the dialog. Whether the link answered non-zero.
    virtual bool HandleNotify(std::int32_t code, std::int32_t id, DialogNotification& notification);
    // Whether a command with this code means the value changed.
    virtual bool IsCommandChange(std::int32_t) const { return false; }
    // Whether a notify message with this code means the value changed.
    virtual bool IsNotifyChange(std::int32_t) const { return false; }
    // Writes the control's value into the record.
    virtual void FillNotification(DialogNotification&) {}
    // Whether the identifier is one of the control's input windows.
    virtual bool OwnsId(std::int32_t id) const;

    // A command message of the page: when one of the control's windows sent a change code,
    // fills the record, runs the change link and then posts OK (closeOk) or else Cancel
    // (closeCancel) to the page. Whether the link answered non-zero.
    bool HandleCommand(std::int32_t code, std::int32_t id, DialogNotification& notification);
    // A static label with the caption in the rectangle (not an input window).
    void CreateLabel(plat::HWND parent, const plat::RECT& rectangle);
    // Records an input window's identifier and answers it.
    std::int32_t AddId(std::int32_t id);
    // The label's part of the cell: percent of the width less 2 pixels (exclusive rectangle).
    static plat::RECT LabelRect(const Point& position, const Size& size, int percent);
    // The input part of the cell, starting at startPercent of the width, widthPercent wide
    // less 2 pixels (exclusive rectangle).
    static plat::RECT ValueRect(const Point& position, const Size& size, int startPercent,
                                int widthPercent);
    // The shift of the position in pixels for the unit.
    std::pair<int, int> GetOffset(int unit) const;
    // The change of the size in pixels for the unit.
    std::pair<int, int> GetSizeAdjust(int unit) const;

    SString caption;               // label text
    SString name;                  // the item's name
    AutoControlWindow labelWindow; // made by CreateLabel
    Link actionLink;               // push buttons call it on a click
    Font* font = nullptr;          // not owned
    std::vector<std::int32_t> ids; // input windows, in creation order
    Link changeLink;               // called with a DialogNotification on a change
    bool showLabel = true;
    std::int32_t labelPercent = 50;
    std::int32_t valuePercent = 50;
    double heightLines = 1.0;
    double spaceBelowFactor = DefaultSpaceBelow();
    double spaceAboveFactor = 0.0;
    double offsetXFactor = 0.0;
    double offsetYFactor = 0.0;
    double sizeAdjustXFactor = 0.0;
    double sizeAdjustYFactor = 0.0;
    std::int32_t fixedWidth = 0;
    std::int32_t fixedHeight = 0;
    std::int32_t alignment = 0; // 0 left, 1 centred, 2 right
    std::int32_t column = -1;
    std::int32_t lastColumn = -1;
    bool fullWidth = false;
    plat::HWND dialog = nullptr;  // the page window
    ControlOwner* item = nullptr; // the owning item, when it asked to be known (not owned)
};

// Creates a window of a generated control: the class, text and style in the exclusive
// rectangle, with the parent's font; null when it could not be made.
AutoControlWindow MakeAutoControlWindow(const char* className, const SString& text,
                                        plat::DWORD style, const plat::RECT& rectangle,
                                        plat::HWND parent, std::int32_t id,
                                        plat::DWORD exStyle = 0);
// Creates the window of an object of a control-window subclass (as MakeAutoControlWindow);
// false when it could not be made.
bool CreateAutoControlWindow(plat::CControlWnd& window, const char* className, const SString& text,
                             plat::DWORD style, const plat::RECT& rectangle, plat::HWND parent,
                             std::int32_t id, plat::DWORD exStyle = 0);
// The rectangle at position with size, exclusive right and bottom.
plat::RECT CellRect(const Point& position, const Size& size);
