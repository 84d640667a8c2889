#pragma once
// The items of generated settings pages. A page is a list of items; each names one thing to
// show (a check box, a number, a choice, a path, a text, a button, a group frame), carries its
// label and layout hints and, for a variable, a typed value with its initial value. Items are
// saved in the settings store under their names, written into and read from data buffers, and
// make their run-time control (controls/autodialogcontrol.h) when their page is shown.
//
// Data-buffer form of every item (written before the kind's own fields):
//   string name, int textId, then a block { byte visible, string text }.
// The reader accepts at most 50 characters for each text and skips whatever the block holds
// beyond the two fields, so later writers may add fields to it.
#include "app/dialogs/controls/controlowner.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class DataBuffer;
class Font;
class RZConfig;
class RZAutoDialogControl;
struct DialogNotification;

// The kind codes of the items; they are part of the data-buffer form.
enum DialogItemKind : std::int32_t {
    KindBoolVariable = 1,
    KindIntVariable = 2,
    KindSliderVariable = 3,
    KindStringVariable = 4,
    KindStringChoiceVariable = 5,
    KindDirEntryVariable = 7,
    KindBmpDirEntryVariable = 8,
    KindDBDirEntryVariable = 9,
    KindTextItem = 11,
    KindPushButtonItem = 12,
    KindLanguageVariable = 13,
    KindGroupBoxItem = 14,
    KindExeDirEntryVariable = 20,
    KindPathDirEntryVariable = 21,
    KindCheckedVariable = 23,
    KindRangeVariable = 24,
};

// The base of everything shown on a generated page.
class DialogItem : public LinkHdl, public ControlOwner {
public:
    // An item whose label is the catalog message textId (0: the name is the label).
    DialogItem(const SString& name, std::int32_t textId);
    // An item whose label is the text (the name when the text is empty).
    DialogItem(const SString& name, const SString& text);
    // Copies every field; the font is copied, not shared.
    DialogItem(const DialogItem& other);
    DialogItem& operator=(const DialogItem&) = delete;
    virtual ~DialogItem();

    // The kind code (DialogItemKind).
    virtual std::int32_t GetKind() const = 0;
    // Writes the base fields (see the file comment).
    virtual void Write(DataBuffer& buffer) const;
    // Reads the base fields back; true (damaged fields read as empty texts and zeros).
    virtual bool Read(DataBuffer& buffer);
    // Stores the value in the store's current group under the name; items without a value
    // store nothing.
    virtual void Save(RZConfig& config) const;
    // Loads the value stored under the name; false (value kept) when the key is missing or
    // of another type. Items without a value read nothing and answer true.
    virtual bool Load(const RZConfig& config);
    // Returns the value to its initial value.
    virtual void ResetToInitial();
    // Whether the value lies within the kind's bounds.
    virtual bool IsValid() const;
    // Brings the value within the kind's bounds; items without bounds keep theirs.
    virtual void ClampToBounds() {}
    // A copy of the same kind with every field copied.
    virtual std::unique_ptr<DialogItem> Clone() const = 0;
    // The kind's control with the item's layout settings (owned by the caller); a variable
    // also points the control's change link at itself.
    virtual std::unique_ptr<RZAutoDialogControl> CreateControl();
    // Called by a control of this item when it goes; nothing to do for every kind.
    void OnControlDestroyed() override;
    // None for every kind: false.
    bool GetChoiceEntries(bool suggestions, std::vector<SString>& entries) const override;
    // The value as text; "?abstract?" for kinds without one.
    virtual SString GetValueText() const;
    // The width the item would like, in pixels, within minWidth .. maxWidth.
    virtual int GetPreferredWidth() const;
    // The item's height with its spaces, in pixels, for the row height and the gap (in rows).
    virtual int GetHeightPixels(int rowHeight, double gap) const;
    // The height in rows.
    virtual double GetHeightRows() const;
    // The height in rows with gaps of the given size between inner rows.
    virtual double GetHeightRowsWithGap(double gap) const;
    // The variable this one guards; null for every kind but the checked variable.
    virtual DialogItem* GetInnerVariable() const;
    // The kind's control, not yet configured (owned by the caller).
    virtual std::unique_ptr<RZAutoDialogControl> NewControl() = 0;
    // Copies the layout settings into the control.
    virtual void ConfigureControl(RZAutoDialogControl& control) const;

    // The label: the catalog message in the form controls show, its "~" marker turned into
    // the "&" of the mnemonic (plain: without "~" and "&"), else the text, else the name.
    SString GetLabel(bool plain) const;
    // A copy of the name.
    SString GetName() const { return name; }
    // The 0.2 of the default space below, held as the single-precision value it was given as.
    static double DefaultSpaceBelow() { return static_cast<double>(0.2f); }

    double spaceBelow = DefaultSpaceBelow(); // rows left below the item
    double spaceAbove = 0.0;                 // rows left above the item
    SString name;                            // settings key and the name pages find it by
    std::int32_t textId = 0;                 // catalog message of the label; 0: text
    std::int32_t column = -1;                // layout column from 1; -1: where the last ended
    std::int32_t lastColumn = -1;            // a second column the item spans to; -1: none
    std::uint8_t fullWidth = 0;              // spans the page's whole width
    std::uint8_t visible = 1;                // 0: no control on the page
    SString text;                            // the label when textId is 0
    std::uint8_t edited = 0;                 // the user typed into the item's edit field
    std::int32_t minWidth = 0;               // lower bound of the preferred width (pixels)
    std::int32_t maxWidth = 32000;           // upper bound of the preferred width (pixels)
    std::int32_t labelPercent = -1;          // the label's share of the width; -1: the kind's
    std::int32_t alignment = 0;              // in the cell: 0 left, 1 centred, 2 right
    std::int32_t fixedWidth = 0;             // above 0: the control's width in pixels
    std::int32_t fixedHeight = 0;            // above 0: the control's height in pixels
    std::unique_ptr<Font> font;              // the control's font; null: the page's
};

// An item that holds a value and reports the changes its control makes.
class DialogVariable : public DialogItem {
public:
    DialogVariable(const SString& name, std::int32_t textId) : DialogItem(name, textId) {}
    DialogVariable(const SString& name, const SString& text) : DialogItem(name, text) {}
    // Copies the change links and bits; the command map starts empty.
    DialogVariable(const DialogVariable& other);

    // The item's control with its change link set to this variable.
    std::unique_ptr<RZAutoDialogControl> CreateControl() override;
    // A change of the control: ignored for a negative value; else the variable enters itself
    // into the notification and runs the command link of its code; the edit field's text
    // change (0x300) in a visible dialog marks the item edited.
    virtual void OnControlChanged(DialogNotification& notification);

    // Registers a link for a notification code (the first link of a code stays).
    void AddCommand(int code, const Link& link);
    // Adds a link called after every change (one per handler object).
    void AddChangeLink(const Link& link);

    HdlChain linkChain;           // called after every change
    CommandMap commandMap;        // called for a change with its code
    std::uint32_t changeBits = 0; // bits the owning page adds to its change mask

private:
    long ControlChanged(void* notification);
};
