#pragma once
// Choice controls of generated pages: one entry of a list of strings picked in a row or
// column of radio buttons, a list box, a drop-down list, or an editable combo that proposes
// suggestions for a text.
#include "app/dialogs/controls/autodialogcontrol.h"

#include <vector>

// Radio buttons, one per choice, bound to the chosen index.
class RZControlMultiRadio : public RZAutoDialogControl {
public:
    // Buttons in a row are at most this wide.
    static constexpr int MaxButtonWidth = 140;

    // Note the order: the name first, the caption third.
    RZControlMultiRadio(const SString& name, const std::vector<SString>& choices,
                        const SString& caption, std::int32_t& value, std::int32_t disabledMask,
                        std::int32_t horizontalLimit);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    // The first checked button's index, -1 when none is.
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override { return code == 0; }
    // The index of the (last) checked button.
    void FillNotification(DialogNotification& notification) override;

    std::vector<SString> choices;
    std::int32_t& value;
    std::vector<AutoControlWindow> radios;
    std::int32_t disabledMask = 0;
    std::int32_t horizontalLimit = 0;
};

// A list box whose double click confirms the dialog with OK.
class RZListBoxImpl : public plat::CControlWnd {
public:
    explicit RZListBoxImpl(RZAutoDialogControl* owner) : owner(owner) {}
    // Posts OK to the owner's page on a double click of the left button.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    RZAutoDialogControl* owner;
};

// A label and a list box bound to the chosen index.
class RZControlList : public RZAutoDialogControl {
public:
    // The height of a line of the list box in pixels.
    static constexpr int LinePixels = 18;

    RZControlList(const SString& caption, const SString& name, const std::vector<SString>& choices,
                  std::int32_t& value, std::int32_t minLines, std::int32_t maxLines);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    void StoreValue() override;
    void Enable(bool enabled) override;
    void RefreshChoices() override;
    bool IsCommandChange(std::int32_t code) const override { return code == 1; }
    void FillNotification(DialogNotification& notification) override;

    std::int32_t& value;
    std::unique_ptr<RZListBoxImpl> listWindow;
    std::vector<SString> choices;
    std::int32_t minLines = 0;
    std::int32_t maxLines = 0;
};

// The combo box of the choice controls.
class RZTreeCombo : public plat::CControlWnd {
public:
    explicit RZTreeCombo(RZAutoDialogControl* owner) : owner(owner) {}
    RZAutoDialogControl* owner;
};

// A label and a drop-down list bound to the chosen index.
class RZControlCombo : public RZAutoDialogControl {
public:
    // Most entries the dropped list shows at once.
    static constexpr int MaxDroppedEntries = 10;

    RZControlCombo(const SString& caption, const SString& name, const std::vector<SString>& choices,
                   std::int32_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    void StoreValue() override;
    void RefreshChoices() override;
    bool IsCommandChange(std::int32_t code) const override { return code == 1; }
    // Code and value 1, the chosen entry's text.
    void FillNotification(DialogNotification& notification) override;
    // The combo's style: a drop-down list with a vertical scroll bar.
    virtual plat::DWORD GetWindowStyle() const;

    std::int32_t& value;
    std::unique_ptr<RZTreeCombo> comboWindow;
    std::vector<SString> choices;

protected:
    void FillCombo();
};

// A label and an editable combo bound to a text, proposing suggestions.
class RZControlComboEdit : public RZControlCombo {
public:
    RZControlComboEdit(const SString& caption, const SString& name,
                       const std::vector<SString>& suggestions, SString& text,
                       std::int32_t maxLength);
    void SetFocus() override;
    // The combo's text is the bound text.
    void LoadValue() override;
    void StoreValue() override;
    // A drop-down combo with an edit part.
    plat::DWORD GetWindowStyle() const override;

    SString& text;

private:
    std::int32_t selection = 0;
};
