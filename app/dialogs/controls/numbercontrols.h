#pragma once
// Number fields of generated pages: one whole number (RZControlNum) or a low and a high
// number (RZControlRange) in digits-only fields with spin arrows; every stored number is
// limited to the bounds, and a range's ends are stored in order.
#include "app/dialogs/controls/autodialogcontrol.h"

// A label, a number field and its spin arrows, bound to a number.
class RZControlNum : public RZAutoDialogControl {
public:
    // Fields wider than this are narrowed to it at the right end of their part.
    static constexpr int FieldWidth = 80;

    RZControlNum(const SString& caption, const SString& name, std::int32_t minimum,
                 std::int32_t maximum, std::int32_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    // The field's leading number (0 without digits), limited to the bounds; nothing without
    // a field.
    void StoreValue() override;
    void Enable(bool enabled) override;
    bool IsCommandChange(std::int32_t code) const override { return code == 0x300; }
    // 0x300 as code and value.
    void FillNotification(DialogNotification& notification) override;

    std::int32_t& value;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    AutoControlWindow editWindow;
    AutoControlWindow spinWindow;
};

// A label and two number fields with spin arrows and a dash, bound to a range.
class RZControlRange : public RZAutoDialogControl {
public:
    // Input parts wider than this are narrowed to it at their right end.
    static constexpr int FieldsWidth = 180;

    RZControlRange(const SString& caption, const SString& name, std::int32_t minimum,
                   std::int32_t maximum, Range& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    void LoadValue() override;
    // Both fields' numbers limited to the bounds, swapped when the high one is lower.
    void StoreValue() override;
    bool IsCommandChange(std::int32_t code) const override { return code == 0x300; }
    void FillNotification(DialogNotification& notification) override;

    Range& value;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    AutoControlWindow lowEdit;
    AutoControlWindow highEdit;
    AutoControlWindow lowSpin;
    AutoControlWindow highSpin;
    AutoControlWindow dashWindow;
};

// The leading decimal number of the text as C's atoi reads it (0 without digits), limited to
// minimum .. maximum.
std::int32_t ParseBoundedNumber(const SString& text, std::int32_t minimum, std::int32_t maximum);
