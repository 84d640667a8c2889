#pragma once
// Variables that pick one entry of a list: a string out of choices (StringChoiceVariable,
// shown as radio buttons, a drop-down list or a list box) and the program language
// (LanguageVariable, a drop-down list of the installed languages).
//
// Data-buffer fields behind the variable's part (primitivevariable.h):
//   StringChoiceVariable: int labelPercent, int displayMode, byte showLabel, int count, count
//     strings (the choices, each at most 200 characters; a negative count reads none);
//   LanguageVariable: int index (the variable's part holds language numbers).
#include "app/dialogs/items/primitivevariable.h"

#include <vector>

// One string out of a list; the value is the chosen index.
class StringChoiceVariable : public PrimitiveVariable<std::int32_t> {
public:
    // Display modes.
    static constexpr std::int32_t Automatic = 0;
    static constexpr std::int32_t Radio = 1;
    static constexpr std::int32_t DropDown = 2;
    static constexpr std::int32_t List = 3;

    StringChoiceVariable(const SString& name, const std::vector<SString>& choices,
                         std::int32_t index, const SString& label, std::int32_t displayMode,
                         bool showLabel);
    StringChoiceVariable(const SString& name, const std::vector<SString>& choices,
                         std::int32_t index, std::int32_t textId, std::int32_t displayMode,
                         bool showLabel);
    std::int32_t GetKind() const override { return KindStringChoiceVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // The index lies within the choices.
    bool IsValid() const override;
    // A negative index becomes 0, one beyond the choices the last index.
    void ClampToBounds() override;
    double GetHeightRows() const override;
    int GetPreferredWidth() const override;
    // "Choice=" and the index.
    SString GetValueText() const override;
    // The choices, asked for suggestions or not.
    bool GetChoiceEntries(bool suggestions, std::vector<SString>& entries) const override;

    // The display mode, automatic resolved: a drop-down list from four choices, else radios.
    std::int32_t GetDisplayMode() const;
    // Chooses the first choice equal to the text; no match leaves the index.
    void SelectText(const SString& text);
    // The chosen string; empty when the index is outside the choices.
    SString GetChoiceText() const;

    std::vector<SString> choices;
    std::int32_t displayMode = Automatic;
    std::uint8_t showLabel = 1;
    std::int32_t minRows = 2;
    std::int32_t maxRows = 10;
    std::int32_t maxPerRow = 3;
    RZAutoDialogControl* control = nullptr; // the control last made (not owned)
};

// The program language; the value is an index into the installed languages, the initial
// value and the stored form are language numbers.
class LanguageVariable : public PrimitiveVariable<std::int32_t> {
public:
    // The catalog message of the label.
    static constexpr std::int32_t LabelMessage = 40;

    // Lists the installed languages and selects the language (index -1 when not installed).
    LanguageVariable(const SString& name, std::int32_t language);
    std::int32_t GetKind() const override { return KindLanguageVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // Selects the initial language again.
    void ResetToInitial() override;
    double GetHeightRows() const override { return 1.3; }
    int GetPreferredWidth() const override;
    // The language number at the index (0 outside the list).
    std::int32_t GetValue() const override;
    // The index of the last entry with the language number, -1 when there is none.
    void SetValue(const std::int32_t& language) override;

    std::vector<SString> languageNames;
    std::vector<std::int32_t> languageIds;
};
