#pragma once
// The typed variable of generated pages: an initial and a current value of one type, saved in
// the settings store and written into data buffers in the type's form:
//   bool: byte; int: int; Range: pair (low, high); SString: string (at most 262127
//   characters read); DirEntry: string of the full path (at most 1024 characters read);
//   GuardedControl: nothing.
// Behind the base fields (dialogitem.h) come the current value, then the initial value.
#include "app/dialogs/items/dialogitem.h"
#include "framework/base/direntry.h"
#include "framework/draw/geometry.h"

class RZAutoDialogControl;

// The value of a checked variable: the control it guards (not owned) and its check state.
struct GuardedControl {
    RZAutoDialogControl* control = nullptr;
    std::uint8_t checked = 1;
};

// Most characters a text value of a data buffer may have.
inline constexpr std::int32_t MaxVariableTextLength = 262127;
// Most characters a path value of a data buffer may have.
inline constexpr std::int32_t MaxVariablePathLength = 1024;

// The data-buffer and settings forms of the value types; a read answers whether it found a
// whole value (a short one reads as zero or empty).
void WriteVariableValue(DataBuffer& buffer, bool value);
void WriteVariableValue(DataBuffer& buffer, std::int32_t value);
void WriteVariableValue(DataBuffer& buffer, const Range& value);
void WriteVariableValue(DataBuffer& buffer, const SString& value);
void WriteVariableValue(DataBuffer& buffer, const DirEntry& value);
void WriteVariableValue(DataBuffer& buffer, const GuardedControl& value);
bool ReadVariableValue(DataBuffer& buffer, bool& value);
bool ReadVariableValue(DataBuffer& buffer, std::int32_t& value);
bool ReadVariableValue(DataBuffer& buffer, Range& value);
bool ReadVariableValue(DataBuffer& buffer, SString& value);
bool ReadVariableValue(DataBuffer& buffer, DirEntry& value);
bool ReadVariableValue(DataBuffer& buffer, GuardedControl& value);
void SaveVariableValue(RZConfig& config, const SString& key, const GuardedControl& value);
bool LoadVariableValue(const RZConfig& config, const SString& key, GuardedControl& value);
template <typename T> void SaveVariableValue(RZConfig& config, const SString& key, const T& value);
template <typename T> bool LoadVariableValue(const RZConfig& config, const SString& key, T& value);

// A variable over one value type.
template <typename T> class PrimitiveVariable : public DialogVariable {
public:
    // Initial and current value are both the given value.
    PrimitiveVariable(const SString& name, std::int32_t textId, const T& value)
        : DialogVariable(name, textId), initialValue(value), value(value) {}
    PrimitiveVariable(const SString& name, const SString& text, const T& value)
        : DialogVariable(name, text), initialValue(value), value(value) {}

    // The current value.
    virtual T GetValue() const { return value; }
    // Replaces the current value.
    virtual void SetValue(const T& newValue) { value = newValue; }
    // Called after every successful Load.
    virtual void OnLoaded() {}

    void ResetToInitial() override { value = initialValue; }
    void Save(RZConfig& config) const override { SaveVariableValue(config, name, GetValue()); }
    bool Load(const RZConfig& config) override {
        T read = value;
        if (!LoadVariableValue(config, name, read))
            return false;
        SetValue(read);
        OnLoaded();
        return true;
    }
    void Write(DataBuffer& buffer) const override {
        DialogItem::Write(buffer);
        WriteVariableValue(buffer, GetValue());
        WriteVariableValue(buffer, initialValue);
    }
    bool Read(DataBuffer& buffer) override {
        if (!DialogItem::Read(buffer))
            return false;
        T read{};
        ReadVariableValue(buffer, read);
        SetValue(read);
        return ReadVariableValue(buffer, initialValue);
    }

    T initialValue; // the value ResetToInitial returns to
    T value;        // the current value; the item's control reads and writes it in place
};
