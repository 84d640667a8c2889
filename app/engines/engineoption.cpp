/*
 * Holds an engine's options as typed objects and moves their values between a configuration store,
 * a data buffer and text. EngineSettings owns the options and works on them through the base
 * class; each type knows its own fields and their order. In a buffer the writer puts the type code
 * first, and EngineSettings::Read takes it off to create the matching object before that object
 * reads its fields. In a configuration only the name and the value are kept, so the option must
 * have its name before its value can be found.
 */
#include "app/engines/engineoption.h"

#include "app/core/data/databuffer.h"
#include "app/engines/engine.h"
#include "app/engines/engineconfigstore.h"

#include <algorithm>
#include <cstdlib>

namespace ChessEngine64 {

namespace {

// Copies by the static type, which is why each option class has its own Clone: an inherited one
// would turn a slider into a plain int option.
template <typename T> std::unique_ptr<EngineOption> CloneOptionAs(const T& option) {
    return std::make_unique<T>(option);
}

// Configuration keys of an option: its name under "N_" and the suffix, its value under the
// name followed by the suffix.
SString OptionNameKey(const SString& suffix) {
    // For an option "Hash" with the suffix "3", the name is stored under "N_3" and the value under
    // "Hash3".
    return SString((std::string("N_") + suffix.GetStr()).c_str());
}

SString OptionValueKey(const SString& name, const SString& suffix) {
    return SString((std::string(name.GetStr()) + suffix.GetStr()).c_str());
}

} // namespace

// Needs only the suffix, so it can run on an option that has no name yet; the value key is built
// from the name it reads.
bool EngineOption::LoadName(const EngineConfigStore& config, const SString& suffix) {
    return config.ReadString(OptionNameKey(suffix), name);
}

void EngineOption::SaveName(EngineConfigStore& config, const SString& suffix) const {
    config.WriteString(OptionNameKey(suffix), name);
}

// The value is looked up under the name the option already has, not under the stored one. The
// answer tells whether a value was found.
bool EngineOptionBool::LoadFromConfig(const EngineConfigStore& config, const SString& suffix) {
    SString storedName;
    config.ReadString(OptionNameKey(suffix), storedName);
    return config.ReadBool(OptionValueKey(name, suffix), value);
}

void EngineOptionBool::SaveToConfig(EngineConfigStore& config, const SString& suffix) const {
    SaveName(config, suffix);
    config.WriteBool(OptionValueKey(name, suffix), value);
}

bool EngineOptionInt::LoadFromConfig(const EngineConfigStore& config, const SString& suffix) {
    SString storedName;
    config.ReadString(OptionNameKey(suffix), storedName);
    // Starts as the present value, so that a read which leaves it untouched changes nothing.
    int stored = value;
    const bool found = config.ReadInt(OptionValueKey(name, suffix), stored);
    value = stored;
    return found;
}

void EngineOptionInt::SaveToConfig(EngineConfigStore& config, const SString& suffix) const {
    SaveName(config, suffix);
    config.WriteInt(OptionValueKey(name, suffix), value);
}

bool EngineOptionString::LoadFromConfig(const EngineConfigStore& config, const SString& suffix) {
    SString storedName;
    config.ReadString(OptionNameKey(suffix), storedName);
    return config.ReadString(OptionValueKey(name, suffix), value);
}

void EngineOptionString::SaveToConfig(EngineConfigStore& config, const SString& suffix) const {
    SaveName(config, suffix);
    config.WriteString(OptionValueKey(name, suffix), value);
}

bool EngineOptionStringList::LoadFromConfig(const EngineConfigStore& config,
                                            const SString& suffix) {
    SString storedName;
    config.ReadString(OptionNameKey(suffix), storedName);
    // The index is stored unsigned; a negative one survives the round trip, as -1 becomes
    // 4294967295 and comes back as -1.
    unsigned stored = static_cast<unsigned>(value);
    const bool found = config.ReadUInt(OptionValueKey(name, suffix), stored);
    value = static_cast<std::int32_t>(stored);
    return found;
}

void EngineOptionStringList::SaveToConfig(EngineConfigStore& config, const SString& suffix) const {
    SaveName(config, suffix);
    config.WriteUInt(OptionValueKey(name, suffix), static_cast<unsigned>(value));
}

bool EngineOption::ReadName(DataBuffer& buffer) {
    return buffer.ReadString(name, kOptionTextLimit);
}

void EngineOption::WriteName(DataBuffer& buffer) const {
    buffer.WriteString(name);
}

// Maps a type code from a buffer to a new option with its fields still unset by the buffer. An
// unknown code gives null, which EngineSettings::Read takes as an option to pass over.
std::unique_ptr<EngineOption> EngineOption::Create(std::int32_t type) {
    switch (type) {
    case kOptionBool:
        return std::make_unique<EngineOptionBool>();
    case kOptionInt:
        return std::make_unique<EngineOptionInt>();
    case kOptionString:
        return std::make_unique<EngineOptionString>();
    case kOptionStringList:
        return std::make_unique<EngineOptionStringList>();
    case kOptionButton:
        return std::make_unique<EngineOptionButton>();
    case kOptionSlider:
        return std::make_unique<EngineOptionSlider>();
    case kOptionPath:
        return std::make_unique<EngineOptionPath>();
    case kOptionFile:
        return std::make_unique<EngineOptionFile>();
    default:
        return nullptr;
    }
}

// Bool, Button: name string, default byte, value byte (0 false, 1 true).
std::unique_ptr<EngineOption> EngineOptionBool::Clone() const {
    return CloneOptionAs(*this);
}

// Begins at the name, because the type code that WriteToBuffer puts in front has already been read
// to create this object. The default comes before the value, here as in the other types.
bool EngineOptionBool::ReadFromBuffer(DataBuffer& buffer) {
    ReadName(buffer);
    def = buffer.ReadByte() != 0;
    value = buffer.ReadByte() != 0;
    return true;
}

void EngineOptionBool::WriteToBuffer(DataBuffer& buffer) const {
    // GetType gives the code of the actual class, so derived options that share this layout are
    // still told apart when read.
    buffer.WriteInt(GetType());
    WriteName(buffer);
    buffer.WriteByte(def ? 1 : 0);
    buffer.WriteByte(value ? 1 : 0);
}

std::unique_ptr<EngineOption> EngineOptionButton::Clone() const {
    return CloneOptionAs(*this);
}

// Int, Slider: name string, then default, value, minimum, maximum as int32.
std::unique_ptr<EngineOption> EngineOptionInt::Clone() const {
    return CloneOptionAs(*this);
}

bool EngineOptionInt::ReadFromBuffer(DataBuffer& buffer) {
    ReadName(buffer);
    // The order must match WriteToBuffer exactly: four plain integers carry no marks that would
    // show a swap.
    def = buffer.ReadInt();
    value = buffer.ReadInt();
    min = buffer.ReadInt();
    max = buffer.ReadInt();
    return true;
}

void EngineOptionInt::WriteToBuffer(DataBuffer& buffer) const {
    buffer.WriteInt(GetType());
    WriteName(buffer);
    buffer.WriteInt(def);
    buffer.WriteInt(value);
    buffer.WriteInt(min);
    buffer.WriteInt(max);
}

std::unique_ptr<EngineOption> EngineOptionSlider::Clone() const {
    return CloneOptionAs(*this);
}

// String, Path, File: name string, default string, value string.
std::unique_ptr<EngineOption> EngineOptionString::Clone() const {
    return CloneOptionAs(*this);
}

bool EngineOptionString::ReadFromBuffer(DataBuffer& buffer) {
    ReadName(buffer);
    // A default that cannot be read leaves the value unread too, and the false ends the reading of
    // the whole settings block.
    return buffer.ReadString(def, kOptionTextLimit) && buffer.ReadString(value, kOptionTextLimit);
}

void EngineOptionString::WriteToBuffer(DataBuffer& buffer) const {
    buffer.WriteInt(GetType());
    WriteName(buffer);
    buffer.WriteString(def);
    buffer.WriteString(value);
}

std::unique_ptr<EngineOption> EngineOptionPath::Clone() const {
    return CloneOptionAs(*this);
}

std::unique_ptr<EngineOption> EngineOptionFile::Clone() const {
    return CloneOptionAs(*this);
}

// StringList: name string, default index, value index, choice count (int32), the choices.
std::unique_ptr<EngineOption> EngineOptionStringList::Clone() const {
    return CloneOptionAs(*this);
}

SString EngineOptionStringList::GetString() const {
    // The index may come from a buffer or a configuration without being checked against the
    // choices, so it is tested here: with three choices, 3 or -1 gives an empty text.
    if (value < 0 || static_cast<std::size_t>(value) >= choices.size())
        return SString();
    return choices[static_cast<std::size_t>(value)];
}

bool EngineOptionStringList::ReadFromBuffer(DataBuffer& buffer) {
    ReadName(buffer);
    def = buffer.ReadInt();
    value = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    // Choices held before are dropped, so that reading into a used object does not mix two lists.
    choices.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        SString text;
        // A count larger than the choices present ends here at the first failed read; the choices
        // read so far stay in the object.
        if (!buffer.ReadString(text, kOptionTextLimit))
            return false;
        choices.push_back(text);
    }
    return true;
}

void EngineOptionStringList::WriteToBuffer(DataBuffer& buffer) const {
    buffer.WriteInt(GetType());
    WriteName(buffer);
    buffer.WriteInt(def);
    buffer.WriteInt(value);
    buffer.WriteInt(static_cast<std::int32_t>(choices.size()));
    for (const SString& text : choices)
        buffer.WriteString(text);
}

// A deep copy: each option is cloned, so the two settings share no option and can change
// independently.
EngineSettings::EngineSettings(const EngineSettings& other) : name(other.name) {
    for (const auto& option : other.options)
        options.push_back(option->Clone());
}

// Null is dropped, since the loops of this class call through each pointer without a test.
void EngineSettings::AddOption(std::unique_ptr<EngineOption> option) {
    if (option)
        options.push_back(std::move(option));
}

void EngineSettings::AddOptionCopy(const EngineOption& option) {
    AddOption(option.Clone());
}

// Takes over the value only; default, limits and choices stay those of the option held here. Type
// and name must both match, and the first match ends the search.
bool EngineSettings::ApplyValue(const EngineOption& given) {
    for (const auto& option : options) {
        if (option->GetType() != given.GetType() || !(option->name == given.name))
            continue;
        if (given.IsBool() || given.IsButton())
            option->SetBool(given.GetBool());
        else if (given.IsString() || given.IsPath() || given.IsFile())
            option->SetString(given.GetString());
        else
            option->SetInt(given.GetInt());
        return true;
    }
    return false;
}

bool EngineSettings::ApplyValues(const EngineSettings& values) {
    bool any = false;
    for (const auto& option : values.options)
        any = ApplyValue(*option) || any;
    return any;
}

// Sets an option from plain text, with the name matched in any letter case and the type taken from
// the option found. True means that an option of the name exists, not that the text suited it.
bool EngineSettings::SetValueByText(const SString& optionName, const SString& text) {
    const SString wanted = optionName.Lower();
    for (const auto& option : options) {
        if (!(option->name.Lower() == wanted))
            continue;
        if (option->IsBool() || option->IsButton())
            option->SetBool(text.Len() > 0 && (text[0] == 't' || text[0] == 'T'));
        else if (option->IsString() || option->IsPath() || option->IsFile())
            option->SetString(text);
        else
            option->SetInt(std::atoi(text.GetStr()));
        return true;
    }
    return false;
}

// Puts back the buttons alone, so the user's other values survive.
void EngineSettings::ResetButtons() {
    for (const auto& option : options)
        if (option->IsButton())
            option->ResetToDefault();
}

void EngineSettings::ResetAll() {
    for (const auto& option : options)
        option->ResetToDefault();
}

// Settings without options count as all default.
bool EngineSettings::AllDefault() const {
    return std::all_of(options.begin(), options.end(),
                       [](const auto& option) { return option->IsDefault(); });
}

// Replaces the name but appends the options behind those already held; call Clear first where an
// exact copy is wanted.
void EngineSettings::CopyFrom(const EngineSettings& other) {
    name = other.name;
    for (const auto& option : other.options)
        options.push_back(option->Clone());
}

void EngineSettings::Clear() {
    name = SString();
    DeleteOptions();
}

// Block: name string, int32 count, then per option a block holding the type code and fields.
void EngineSettings::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteString(name);
    buffer.WriteInt(static_cast<std::int32_t>(options.size()));
    for (const auto& option : options) {
        // Each option gets a block of its own, so that a reader can pass over one whose type it
        // does not know.
        buffer.BeginBlock();
        option->WriteToBuffer(buffer);
        buffer.EndBlock();
    }
    buffer.EndBlock();
}

bool EngineSettings::Read(DataBuffer& buffer) {
    // The old content goes first, even when the reading then fails; options read before a failure
    // remain, so the answer must be checked.
    Clear();
    buffer.EnterBlock();
    bool ok = buffer.ReadString(name, kOptionTextLimit);
    const std::int32_t count = ok ? buffer.ReadInt() : 0;
    for (std::int32_t i = 0; ok && i < count; ++i) {
        // Stops a count that promises more options than the buffer still has bytes for.
        if (buffer.Available() <= 0) {
            ok = false;
            break;
        }
        buffer.EnterBlock();
        std::unique_ptr<EngineOption> option = EngineOption::Create(buffer.ReadInt());
        // An unknown type adds nothing and is no failure; the loop goes on with the next block.
        if (option) {
            ok = option->ReadFromBuffer(buffer);
            if (ok)
                options.push_back(std::move(option));
        }
        // Left after a failed option too, so that entered and left blocks stay paired.
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    return ok;
}

// The pointer stays owned by these settings and ends with the option, for instance at Clear or
// Read. Unlike SetValueByText, the names are compared without lowering their case.
EngineOption* EngineSettings::Find(const SString& optionName) const {
    for (const auto& option : options)
        if (option->name == optionName)
            return option.get();
    return nullptr;
}

EngineOption* EngineSettings::FindThreadOption() const {
    for (const auto& option : options)
        if ((option->IsInt() || option->IsSlider()) && IsThreadOption(option->name))
            return option.get();
    return nullptr;
}

} // namespace ChessEngine64
