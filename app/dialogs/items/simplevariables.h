#pragma once
// The simple variables of generated pages: a check box (BoolVariable), a bounded number
// (IntVariable, and SliderVariable shown as a slider), a bounded pair of numbers
// (RangeVariable) and a text (StringVariable, an edit field or, with suggestions, an editable
// combo).
//
// Data-buffer fields behind the variable's part (primitivevariable.h):
//   IntVariable, SliderVariable, RangeVariable: int min, int max;
//   SliderVariable then: string caption, string valueCaption (at most 512 characters read);
//   StringVariable: int maxLength (read as at most 255), byte showLabel, byte password,
//     int lines, int count, count strings (the suggestions, each at most maxLength long; a
//     negative count reads none).
#include "app/dialogs/items/primitivevariable.h"

#include <vector>

// A yes/no value shown as a check box.
class BoolVariable : public PrimitiveVariable<bool> {
public:
    BoolVariable(const SString& name, bool value, std::int32_t textId);
    std::int32_t GetKind() const override { return KindBoolVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    // "true" or "false".
    SString GetValueText() const override;
};

// A whole number within bounds, shown as a number field with spin arrows.
class IntVariable : public PrimitiveVariable<std::int32_t> {
public:
    IntVariable(const SString& name, std::int32_t value, std::int32_t textId, const Range& bounds);
    std::int32_t GetKind() const override { return KindIntVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // min <= value <= max.
    bool IsValid() const override;
    // Raises the value to min, then lowers it to max.
    void ClampToBounds() override;
    // 1.2 rows.
    double GetHeightRows() const override { return 1.2; }
    // 6 pixels per label character plus 80, within minWidth .. maxWidth.
    int GetPreferredWidth() const override;
    // The value in decimal.
    SString GetValueText() const override;

    std::int32_t min = 0;
    std::int32_t max = 0;
};

// A whole number within bounds, shown as a slider with a caption and a value caption.
class SliderVariable : public IntVariable {
public:
    // The label is the name; the space above grows by 0.3 rows.
    SliderVariable(const SString& name, const SString& caption, const SString& valueCaption,
                   std::int32_t value, const Range& bounds);
    std::int32_t GetKind() const override { return KindSliderVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    double GetHeightRows() const override { return heightRows; }
    // "?abstract?": the slider shows its value itself.
    SString GetValueText() const override;

    SString caption;
    SString valueCaption;
    std::uint8_t customDraw = 0;
    double heightRows = 2.2;
};

// A pair of whole numbers (low, high) within bounds, shown as two number fields.
class RangeVariable : public PrimitiveVariable<Range> {
public:
    RangeVariable(const SString& name, const Range& value, std::int32_t textId,
                  const Range& bounds);
    std::int32_t GetKind() const override { return KindRangeVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // Both ends lie within min .. max.
    bool IsValid() const override;
    // Raises the low end to min and lowers the high end to max.
    void ClampToBounds() override;
    double GetHeightRows() const override { return 1.2; }
    int GetPreferredWidth() const override;
    // "low-high".
    SString GetValueText() const override;

    std::int32_t min = 0;
    std::int32_t max = 0;
};

// A text, shown as an edit field or, with two suggestions or more, as an editable combo.
class StringVariable : public PrimitiveVariable<SString> {
public:
    // Texts shorter than this stream readers' cap are the only ones a stream gives.
    static constexpr std::int32_t MaxStreamLength = 255;

    StringVariable(const SString& name, const SString& value, std::int32_t textId,
                   std::int32_t maxLength, bool showLabel, bool password, bool readOnly);
    StringVariable(const SString& name, const SString& value, const SString& label,
                   std::int32_t maxLength, bool showLabel, bool password, bool readOnly);
    // A text proposed from suggestions: the initial value is the first (empty without any).
    StringVariable(const SString& name, const std::vector<SString>& suggestions,
                   std::int32_t textId, std::int32_t maxLength, bool showLabel);
    std::int32_t GetKind() const override { return KindStringVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // Shorter than maxLength.
    bool IsValid() const override;
    // 1.3 rows with suggestions, (lines - 1) + 1.2 for several lines, else 1.2.
    double GetHeightRows() const override;
    // The current text.
    SString GetValueText() const override { return value; }
    // The suggestions when asked for them; false otherwise.
    bool GetChoiceEntries(bool suggestions, std::vector<SString>& entries) const override;

    std::vector<SString> suggestions;
    std::int32_t maxLength = 0;
    std::uint8_t wordWrap = 0;
    std::uint8_t showLabel = 1;
    std::uint8_t password = 0;
    std::uint8_t readOnly = 0;
    std::int32_t lines = 1;
    RZAutoDialogControl* control = nullptr; // the control last made (not owned)
};
