#pragma once
// ComboBox: a native drop-down list of text entries, each with an optional pointer of the
// program's, one of which is selected. A selection the user makes calls the select link.
#include "framework/draw/brush.h"
#include "framework/window/control.h"
#include "platform/controls/comboboxcontrol.h"

class ComboBox;

// The platform combo box object: answers colour requests with its background brush once a
// texture was given, and the query for its maximum size and position.
class RZComboBox : public plat::CComboBox {
public:
    // A platform combo box of the wrapper (not owned).
    explicit RZComboBox(ComboBox* owner) : wrapper(owner) {}
    // Keeps a solid brush of the colour and turns the custom background on.
    void SetBackground(const Color& color);
    // Colour requests: the text background colour (drawn transparent) and the brush.
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;
    // The maximum position is the wrapper's on the screen, the maximum size its width and
    // 100 pixels.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    ComboBox* wrapper;
    Brush background;
    bool customBackground = false;
};

class ComboBox : public Control {
public:
    // A drop-down list under the parent.
    ComboBox(Window* parent, int style);

    // Installs the select link.
    void ChangeSelectHdl(const Link& link) { selectHdl = link; }
    // Appends an entry.
    void AddString(const SString& text);
    // Inserts an entry at the index.
    void InsertString(int index, const SString& text);
    // Deletes the entry.
    void RemoveEntry(int index);
    // Deletes the entry FindString finds, if any.
    void Remove(const SString& text);
    // Deletes all entries.
    void Clear();
    // The number of entries.
    int Count() const;
    // The selected index; -1 when none.
    int GetCurSel() const;
    // Selects by index (-1 clears the selection); the select link is not called.
    void SetCurSel(int index);
    // Selects the entry FindString finds.
    void SelectString(const SString& text);
    // The first entry after entry 0, wrapping round, that begins with the text ignoring case;
    // -1 when none.
    int FindString(const SString& text) const;
    // Whether FindString finds an entry.
    bool Contains(const SString& text) const;
    // The first index whose text equals the text exactly; -1 when none.
    int FindStringExact(const SString& text) const;
    // The entry's data pointer (not owned).
    void SetDataPointer(int index, void* data);
    void* GetDataPointer(int index) const;
    // Opens or closes the list.
    void ShowDropDown(bool show);
    // Whether the list is open.
    bool IsDroppedDown() const;
    // The output device's font, the held font, and the native control's font with redraw.
    void ChangeFont(const Font& newFont) override;
    // The texture's colour raised by 14, 12 and 12 percent becomes the background.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // A selection change (code 1) calls the select link; always false.
    bool ProcessCommandMsg(unsigned long command) override;
    // Never consumes focus changes.
    bool ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) override;
    // The native combo box paints itself.
    bool OwnPaintingAllowed() const override { return false; }

protected:
    // The construction steps after the identifier.
    void InitComboBox(Window* parent, int style, int kind, int id);
    // The create step: a drop-down list for kind 0x10000, an editable drop-down otherwise.
    void CreateComboBox(CWnd* parent, int style, int kind, int id);

    RZComboBox* platformCombo = nullptr;
    Link selectHdl;
    Font comboFont;
};
