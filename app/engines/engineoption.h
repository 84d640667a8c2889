#pragma once
// Engine options (eight kinds) and an engine's option list. The list's serialised form is a
// wire format shared with engine libraries outside the program.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;
class EngineConfigStore;

namespace ChessEngine64 {

// Option type codes; also the tag written in front of each serialised option.
enum OptionType : std::int32_t {
    kOptionBool = 1,
    kOptionInt = 2,
    kOptionString = 3,
    kOptionStringList = 4,
    kOptionButton = 5,
    kOptionSlider = 6,
    kOptionPath = 7,
    kOptionFile = 8,
};

// Longest text a serialised option or list name may carry.
constexpr std::int32_t kOptionTextLimit = 255;

// One adjustable engine parameter. Abstract: the kinds below hold the values.
class EngineOption {
public:
    EngineOption() = default;
    explicit EngineOption(const SString& optionName) : name(optionName) {}
    virtual ~EngineOption() = default;

    bool IsBool() const { return GetType() == kOptionBool; }
    bool IsInt() const { return GetType() == kOptionInt; }
    bool IsSlider() const { return GetType() == kOptionSlider; }
    bool IsString() const { return GetType() == kOptionString; }
    bool IsPath() const { return GetType() == kOptionPath; }
    bool IsFile() const { return GetType() == kOptionFile; }
    bool IsStringList() const { return GetType() == kOptionStringList; }
    bool IsButton() const { return GetType() == kOptionButton; }

    virtual bool GetBool() const { return false; }
    virtual std::int32_t GetInt() const { return 0; }
    virtual SString GetString() const { return SString(); }
    virtual bool GetDefaultBool() const { return false; }
    virtual std::int32_t GetDefaultInt() const { return 0; }
    virtual SString GetDefaultString() const { return SString(); }
    virtual void SetBool(bool) {}
    virtual void SetInt(std::int32_t) {}
    virtual void SetString(const SString&) {}
    // The type code (OptionType).
    virtual std::int32_t GetType() const = 0;
    // A new object of the same kind with every field copied (caller owns it).
    virtual std::unique_ptr<EngineOption> Clone() const = 0;
    // Reads the fields after the type code; false on a truncated buffer or an over-long text.
    virtual bool ReadFromBuffer(DataBuffer& buffer) = 0;
    // Writes the type code and the fields.
    virtual void WriteToBuffer(DataBuffer& buffer) const = 0;
    // The value in the configuration store under the name followed by the suffix; the name
    // is kept under "N_" and the suffix. Loading answers false, the value unchanged, when
    // the value's key is missing.
    virtual bool LoadFromConfig(const EngineConfigStore& config, const SString& suffix) = 0;
    virtual void SaveToConfig(EngineConfigStore& config, const SString& suffix) const = 0;
    virtual void ResetToDefault() = 0;
    virtual bool IsDefault() const = 0;

    // Moves the name into or out of a buffer.
    bool ReadName(DataBuffer& buffer);
    void WriteName(DataBuffer& buffer) const;
    // The name under "N_" followed by the suffix.
    bool LoadName(const EngineConfigStore& config, const SString& suffix);
    void SaveName(EngineConfigStore& config, const SString& suffix) const;

    // An empty option of type code 1-8; null for any other code.
    static std::unique_ptr<EngineOption> Create(std::int32_t type);

    SString name;
};

class EngineOptionBool : public EngineOption {
public:
    EngineOptionBool() = default;
    EngineOptionBool(const SString& optionName, bool defaultValue)
        : EngineOption(optionName), def(defaultValue), value(defaultValue) {}
    bool GetBool() const override { return value; }
    bool GetDefaultBool() const override { return def; }
    void SetBool(bool v) override { value = v; }
    std::int32_t GetType() const override { return kOptionBool; }
    std::unique_ptr<EngineOption> Clone() const override;
    bool ReadFromBuffer(DataBuffer& buffer) override;
    void WriteToBuffer(DataBuffer& buffer) const override;
    bool LoadFromConfig(const EngineConfigStore& config, const SString& suffix) override;
    void SaveToConfig(EngineConfigStore& config, const SString& suffix) const override;
    void ResetToDefault() override { value = def; }
    bool IsDefault() const override { return value == def; }

    bool def = false;
    bool value = false;
};

// A push button: true while pressed.
class EngineOptionButton : public EngineOptionBool {
public:
    EngineOptionButton() = default;
    explicit EngineOptionButton(const SString& optionName) : EngineOptionBool(optionName, false) {}
    std::int32_t GetType() const override { return kOptionButton; }
    std::unique_ptr<EngineOption> Clone() const override;
};

class EngineOptionInt : public EngineOption {
public:
    EngineOptionInt() = default;
    EngineOptionInt(const SString& optionName, std::int32_t defaultValue, std::int32_t minimum,
                    std::int32_t maximum)
        : EngineOption(optionName), def(defaultValue), value(defaultValue), min(minimum),
          max(maximum) {}
    std::int32_t GetInt() const override { return value; }
    std::int32_t GetDefaultInt() const override { return def; }
    // Stores the value as given; minimum and maximum are for editors.
    void SetInt(std::int32_t v) override { value = v; }
    std::int32_t GetType() const override { return kOptionInt; }
    std::unique_ptr<EngineOption> Clone() const override;
    bool ReadFromBuffer(DataBuffer& buffer) override;
    void WriteToBuffer(DataBuffer& buffer) const override;
    bool LoadFromConfig(const EngineConfigStore& config, const SString& suffix) override;
    void SaveToConfig(EngineConfigStore& config, const SString& suffix) const override;
    void ResetToDefault() override { value = def; }
    bool IsDefault() const override { return value == def; }

    std::int32_t def = 0;
    std::int32_t value = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
};

class EngineOptionSlider : public EngineOptionInt {
public:
    using EngineOptionInt::EngineOptionInt;
    std::int32_t GetType() const override { return kOptionSlider; }
    std::unique_ptr<EngineOption> Clone() const override;
};

class EngineOptionString : public EngineOption {
public:
    EngineOptionString() = default;
    EngineOptionString(const SString& optionName, const SString& defaultValue)
        : EngineOption(optionName), def(defaultValue), value(defaultValue) {}
    SString GetString() const override { return value; }
    SString GetDefaultString() const override { return def; }
    void SetString(const SString& v) override { value = v; }
    std::int32_t GetType() const override { return kOptionString; }
    std::unique_ptr<EngineOption> Clone() const override;
    bool ReadFromBuffer(DataBuffer& buffer) override;
    void WriteToBuffer(DataBuffer& buffer) const override;
    bool LoadFromConfig(const EngineConfigStore& config, const SString& suffix) override;
    void SaveToConfig(EngineConfigStore& config, const SString& suffix) const override;
    void ResetToDefault() override { value = def; }
    bool IsDefault() const override { return value == def; }

    SString def;
    SString value;
};

// A text naming a folder.
class EngineOptionPath : public EngineOptionString {
public:
    using EngineOptionString::EngineOptionString;
    std::int32_t GetType() const override { return kOptionPath; }
    std::unique_ptr<EngineOption> Clone() const override;
};

// A text naming a file.
class EngineOptionFile : public EngineOptionString {
public:
    using EngineOptionString::EngineOptionString;
    std::int32_t GetType() const override { return kOptionFile; }
    std::unique_ptr<EngineOption> Clone() const override;
};

// A choice among texts, held as an index.
class EngineOptionStringList : public EngineOption {
public:
    EngineOptionStringList() = default;
    EngineOptionStringList(const SString& optionName, std::int32_t defaultIndex,
                           std::vector<SString> texts)
        : EngineOption(optionName), def(defaultIndex), value(defaultIndex),
          choices(std::move(texts)) {}
    std::int32_t GetInt() const override { return value; }
    // The choice at the value index; empty when the index is out of range.
    SString GetString() const override;
    std::int32_t GetDefaultInt() const override { return def; }
    void SetInt(std::int32_t v) override { value = v; }
    std::int32_t GetType() const override { return kOptionStringList; }
    std::unique_ptr<EngineOption> Clone() const override;
    bool ReadFromBuffer(DataBuffer& buffer) override;
    void WriteToBuffer(DataBuffer& buffer) const override;
    bool LoadFromConfig(const EngineConfigStore& config, const SString& suffix) override;
    void SaveToConfig(EngineConfigStore& config, const SString& suffix) const override;
    void ResetToDefault() override { value = def; }
    bool IsDefault() const override { return value == def; }

    std::int32_t def = 0;
    std::int32_t value = 0;
    std::vector<SString> choices;
};

// An engine's ordered option list; owns its options.
class EngineSettings {
public:
    EngineSettings() = default;
    explicit EngineSettings(const SString& settingsName) : name(settingsName) {}
    // The name and a clone of every option.
    EngineSettings(const EngineSettings& other);
    EngineSettings& operator=(const EngineSettings&) = delete;
    EngineSettings(EngineSettings&&) = default;
    EngineSettings& operator=(EngineSettings&&) = default;
    virtual ~EngineSettings() = default;

    // Appends the option and takes it over (null is ignored).
    virtual void AddOption(std::unique_ptr<EngineOption> option);
    // Appends a clone; the caller keeps its own.
    virtual void AddOptionCopy(const EngineOption& option);
    // Copies the values of the given options onto the partners of equal type and name; true
    // when at least one matched.
    virtual bool ApplyValues(const EngineSettings& values);

    // Copies one value onto the first option of equal type and exact name; false when none.
    bool ApplyValue(const EngineOption& option);
    // Sets an option found by name (any letter case) from text; false when none has the name.
    bool SetValueByText(const SString& optionName, const SString& text);
    // Every button back to not pressed.
    void ResetButtons();
    // Every option back to its default.
    void ResetAll();
    // True when every option holds its default (also for an empty list).
    bool AllDefault() const;
    // Takes the other's name and appends a clone of each of its options.
    void CopyFrom(const EngineSettings& other);
    // Deletes every option.
    void DeleteOptions() { options.clear(); }
    // Empty name and no options.
    void Clear();
    // Writes the list as one block.
    void Write(DataBuffer& buffer) const;
    // Reads a list written by Write; options read before a failure stay; false on failure.
    bool Read(DataBuffer& buffer);
    // The first option of exactly this name, or null.
    EngineOption* Find(const SString& optionName) const;
    // The first whole-number option whose name is a thread option, or null.
    EngineOption* FindThreadOption() const;

    SString name;
    std::vector<std::unique_ptr<EngineOption>> options;
};

} // namespace ChessEngine64
