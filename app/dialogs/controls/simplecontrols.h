#pragma once
// The simple generated controls: a label, a section heading with its line, a static text, an
// edit field, a check box, a check box that governs another control, a slider and a read-only
// list of lines.
#include "app/dialogs/controls/autodialogcontrol.h"
#include "framework/draw/color.h"

// The edit field's text-change notification, the change code of edit fields.
inline constexpr std::int32_t EditChangeCode = 0x300;

// A static text of a page that builds its controls directly.
class RZControlLabel : public RZAutoDialogControl {
public:
    RZControlLabel(const SString& caption, const SString& name);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;

    AutoControlWindow textWindow;
};

// A heading in the lower half of its two-line cell above an etched line.
class RZControlSection : public RZAutoDialogControl {
public:
    RZControlSection(const SString& caption, const SString& name);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;

    AutoControlWindow headingWindow;
    AutoControlWindow lineWindow;
};

// A label and a static text showing the item's text in its own colour.
class RZControlText : public RZAutoDialogControl {
public:
    // The text is the item's (not owned).
    RZControlText(const SString& caption, const SString& name, SString& text);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void LoadValue() override;
    // Takes the font's colour, gives the text window the font and keeps it.
    void SetFont(Font* newFont) override;
    // Colours the text of the text window.
    void OnCtlColor(plat::HBRUSH brush, plat::UINT kind, plat::HDC dc, plat::HWND window) override;
    // The colour of the text; until one is set the text has the dialog's text colour.
    virtual void SetTextColor(const Color& color) {
        textColor = color;
        hasTextColor = true;
    }

    SString& text;
    AutoControlWindow textWindow;
    std::int32_t textId = -1;
    Color textColor;
    bool hasTextColor = false;
    std::int32_t textStyle = 0;
};

// A label and an edit field bound to a text.
class RZControlEdit : public RZAutoDialogControl {
public:
    RZControlEdit(const SString& caption, const SString& name, SString& value,
                  std::int32_t maxLength, bool password, bool upperCase, bool readOnly);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    // Focuses the field with its whole text selected.
    void SetFocus() override;
    void LoadValue() override;
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override { return code == EditChangeCode; }
    // The field's text, and 0x300 as code and value.
    void FillNotification(DialogNotification& notification) override;

    SString& value;
    AutoControlWindow editWindow;
    std::int32_t maxLength = 0;
    bool password = false;
    bool upperCase = false;
    bool readOnly = false;
    bool multiLine = false;
    bool wordWrap = false;
};

// A check box bound to a yes/no value.
class RZControlCheck : public RZAutoDialogControl {
public:
    RZControlCheck(const SString& caption, const SString& name, bool& value);
    RZControlCheck(const SString& caption, bool& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    // Checked or unchecked becomes the value; an indeterminate box leaves it.
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override { return code == 0; }
    // Code 0, value 1 when checked, else 0.
    void FillNotification(DialogNotification& notification) override;

    bool& value;
    AutoControlWindow checkWindow;
};

// A check box in the left half of the cell that governs the control in the right half.
class RZPreCheckedControl : public RZAutoDialogControl {
public:
    // Takes over the inner control, which then shows no label of its own.
    RZPreCheckedControl(const SString& caption, const SString& name,
                        std::unique_ptr<RZAutoDialogControl> inner, std::uint8_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void LoadValue() override;
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override;
    void FillNotification(DialogNotification& notification) override;
    bool OwnsId(std::int32_t id) const override;

    std::unique_ptr<RZControlCheck> checkControl;
    std::unique_ptr<RZAutoDialogControl> innerControl;
    std::uint8_t& value;

private:
    bool checkState = false;
};

// A label, a value caption and a slider bound to a number.
class RZControlSlider : public RZAutoDialogControl {
public:
    // The slider's position change and its release, the change codes of the slider.
    static constexpr std::int32_t CommandChangeCode = 224;
    static constexpr std::int32_t NotifyChangeCode = 4;

    RZControlSlider(const SString& caption, const SString& name, const SString& valueCaption,
                    std::int32_t minimum, std::int32_t maximum, std::int32_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override { return code == CommandChangeCode; }
    bool IsNotifyChange(std::int32_t code) const override { return code == NotifyChangeCode; }

    SString valueCaption;
    AutoControlWindow sliderWindow;
    AutoControlWindow valueCaptionWindow;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t& value;
    bool customDraw = false;
};

// A label and a read-only list of lines with a selected line.
class RZControlMemo : public RZAutoDialogControl {
public:
    RZControlMemo(const SString& caption, const SString& name, const std::vector<SString>& lines,
                  std::int32_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    void StoreValue() override;

    const std::vector<SString>& lines;
    std::int32_t& value;
    AutoControlWindow listWindow;
};
