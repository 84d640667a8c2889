/*
 * Reads and writes the keys of one group in an ini file through the platform's profile functions.
 * Writes and deletions pass through Write, which drops the cached key list and then either calls
 * the platform or, after BeginBatch, queues the change. Flush hands the queue over in one call and
 * ends the batch; the destructor and assignment call it for a batch still open. Reads ask the
 * platform directly and do not look in the queue, so a batched change is not seen before Flush.
 */
#include "framework/base/config.h"

#include "platform/system/module.h"
#include "platform/system/profile.h"

#include <cstring>

namespace {

// Buffer sizes of the platform reads: a first try, and the growth of each further try.
constexpr std::uint32_t FirstValueSize = 1024;
constexpr std::uint32_t FirstKeyListSize = 4096;
constexpr std::uint32_t SizeStep = 2048;
// Longest program or folder name taken.
constexpr std::uint32_t MaxPathSize = 1024;

// The program's file name with the extension "ini", without its folder.
SString ProgramIniName() {
    char path[MaxPathSize] = {};
    plat::GetModuleFileName(path, MaxPathSize);
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':')
            name = c + 1;
    // Only the part after the last separator is searched for a dot, so a dot in a folder name
    // cannot cut it: "C:\my.apps\demo.v2.exe" becomes "demo.v2.ini".
    SString ini(name);
    const unsigned dot = ini.SearchFromEnd('.');
    if (dot != StringNotFound)
        ini = ini.Copy(0, dot);
    return ini + ".ini";
}

SString DefaultFileName() {
    const SString name = ProgramIniName();
    char folder[MaxPathSize] = {};
    const std::uint32_t length = plat::GetWindowsDirectory(folder, MaxPathSize);
    // Without a usable folder the bare file name is returned; the test also keeps folder[length -
    // 1] valid below.
    if (length == 0 || length >= MaxPathSize)
        return name;
    SString path(folder);
    if (folder[length - 1] != '/')
        path += '/';
    return path + name;
}

// Reads a list of zero-ended names, growing the buffer while the list fills it.
std::unique_ptr<char[]> ReadNameList(const char* group, const char* fileName) {
    std::uint32_t size = FirstKeyListSize;
    for (;;) {
        auto buffer = std::make_unique<char[]>(size);
        const std::uint32_t length =
            plat::GetPrivateProfileString(group, nullptr, "", buffer.get(), size, fileName);
        if (length == 0)
            return nullptr;
        // A result of size - 2 means the list filled the buffer and may be cut: 4094 of 4096 leads
        // to another try with 6144.
        if (length != size - 2)
            return buffer;
        size += SizeStep;
    }
}

} // namespace

Config::Config() : data(std::make_unique<ConfigData>()) {
    data->fileName = DefaultFileName();
}

Config::Config(const SString& fileName) : data(std::make_unique<ConfigData>()) {
    data->fileName = fileName;
}

// A copy takes the file and group but not the queue, so waiting writes stay with the object that
// received them.
Config::Config(const Config& other) : data(std::make_unique<ConfigData>()) {
    data->fileName = other.data->fileName;
    data->group = other.data->group;
}

Config& Config::operator=(const Config& other) {
    if (this != &other) {
        if (data->batching)
            Flush(); // the waiting writes belong to the file named so far
        data->fileName = other.data->fileName;
        data->group = other.data->group;
        DropKeyList();
    }
    return *this;
}

Config::~Config() {
    if (data->batching)
        Flush();
}

void Config::DropKeyList() {
    data->keyList.reset();
}

void Config::SetGroup(const SString& group) {
    // No Flush is needed, since each queued write carries its own group.
    data->group = group;
    DropKeyList();
}

SString Config::ReadKey(const SString& key) const {
    return ReadKey(key, SString());
}

SString Config::ReadKey(const SString& key, const SString& defaultValue) const {
    std::uint32_t size = FirstValueSize;
    for (;;) {
        auto buffer = std::make_unique<char[]>(size);
        const std::uint32_t length = plat::GetPrivateProfileString(
            data->group, key, defaultValue, buffer.get(), size, data->fileName);
        // With 1024 bytes, up to 1021 characters are accepted; 1022 may be a cut value, so the
        // read is repeated with 3072.
        if (length < size - 2)
            return SString(buffer.get());
        size += SizeStep;
    }
}

// One write or deletion, kept for the batch or made at once.
void Config::Write(const SString& group, std::optional<std::string> key,
                   std::optional<std::string> value) {
    // A missing value deletes the key, and a missing key deletes the whole group.
    DropKeyList();
    if (data->batching) {
        data->pending.push_back({group.GetStr(), std::move(key), std::move(value)});
        return;
    }
    plat::WritePrivateProfileString(group, key ? key->c_str() : nullptr,
                                    value ? value->c_str() : nullptr, data->fileName);
}

void Config::WriteKey(const SString& key, const SString& value) {
    Write(data->group, key.GetStr(), value.GetStr());
}

void Config::DeleteKey(const SString& key) {
    Write(data->group, key.GetStr(), std::nullopt);
}

void Config::DeleteGroup(const SString& group) {
    Write(group, std::nullopt, std::nullopt);
}

// The cached key names of the current group, read on first use; null when it has none.
const char* Config::KeyList() const {
    // A group without keys leaves the pointer null, so it is read again on each call.
    if (!data->keyList)
        data->keyList = ReadNameList(data->group, data->fileName);
    return data->keyList.get();
}

const char* Config::FindKeyName(std::uint16_t index) const {
    const char* name = KeyList();
    if (!name)
        return nullptr;
    // An empty name ends the list. The result points into the cache and is valid until
    // DropKeyList.
    for (; *name; name += std::strlen(name) + 1)
        if (index-- == 0)
            return name;
    return nullptr;
}

std::uint16_t Config::GetKeyCount() const {
    std::uint32_t count = 0;
    if (const char* name = KeyList())
        for (; *name; name += std::strlen(name) + 1)
            ++count;
    // Clamped, since 65536 names would otherwise wrap to 0.
    return static_cast<std::uint16_t>(count > 0xFFFF ? 0xFFFF : count);
}

SString Config::GetKeyName(std::uint16_t index) const {
    const char* name = FindKeyName(index);
    return name ? SString(name) : SString();
}

SString Config::ReadKey(std::uint16_t index) const {
    const char* name = FindKeyName(index);
    return name ? ReadKey(SString(name)) : SString();
}

void Config::BeginBatch() {
    data->batching = true;
}

void Config::Flush() {
    if (data->batching) {
        plat::WritePrivateProfileStrings(data->pending, data->fileName);
        data->pending.clear();
        data->batching = false;
        DropKeyList();
    }
    // Runs even without a batch. In the Windows function of this name, three nulls ask for cached
    // data to be written out.
    plat::WritePrivateProfileString(nullptr, nullptr, nullptr, data->fileName);
}

int Config::operator==(const Config& other) const {
    return data->fileName == other.data->fileName && data->group == other.data->group;
}
