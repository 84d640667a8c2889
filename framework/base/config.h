#pragma once
// Config: access to one ini file ([group] lines and key=value lines) through the platform's
// private-profile functions. It remembers the file and a current group, reads keys with a
// default, writes and deletes keys and groups, and enumerates the keys of the current group.
// No operation reports failure: a missing file or group reads as empty or as the default.
#include "framework/base/sstring.h"
#include "platform/system/profile.h"

#include <cstdint>
#include <memory>
#include <vector>

// The state behind a Config.
struct ConfigData {
    SString fileName;                        // the ini file
    SString group;                           // the current group; empty until set
    std::unique_ptr<char[]> keyList;         // cached zero-ended key names of the group, ended by a
                                             // second zero; null when not cached
    bool batching = false;                   // writes wait in `pending` until Flush
    std::vector<plat::ProfileWrite> pending; // the waiting writes, in their order
};

class Config {
public:
    // The running program's ini file: its file name with the extension "ini", in the
    // Windows folder (the user's configuration folder here); the bare name when that folder
    // is unknown.
    Config();
    // That file name, unchanged.
    explicit Config(const SString& fileName);
    // Copies file name and group (not the key cache).
    Config(const Config& other);
    // Copies file name and group and drops the key cache; an unfinished batch goes to the file
    // named so far first.
    Config& operator=(const Config& other);
    // Puts the writes of an unfinished batch into the file, then frees the key cache and the
    // state block.
    ~Config();

    // The ini file.
    const SString& GetPathName() const { return data->fileName; }
    // Makes `group` the current group and drops the key cache.
    void SetGroup(const SString& group);
    // The current group.
    const SString& GetGroup() const { return data->group; }

    // The key's value in the current group, or "" when absent.
    SString ReadKey(const SString& key) const;
    // The key's value in the current group, or `defaultValue` when absent.
    SString ReadKey(const SString& key, const SString& defaultValue) const;
    // Writes the key in the current group (creating group and file as needed).
    void WriteKey(const SString& key, const SString& value);
    // Removes the key from the current group.
    void DeleteKey(const SString& key);
    // Removes a whole group, whichever group is current.
    void DeleteGroup(const SString& group);

    // The number of keys in the current group; 0 when it has none or does not exist.
    std::uint16_t GetKeyCount() const;
    // The name of the key at the index (file order, from 0), or "".
    SString GetKeyName(std::uint16_t index) const;
    // The value of the key at the index, or "".
    SString ReadKey(std::uint16_t index) const;

    // Starts a batch: from here until Flush, writes and deletions wait in memory and then
    // replace the file once, rather than once each (a save of many keys rewrote the file for
    // every key). Reads and key lists in between see the file without them.
    void BeginBatch();
    // Puts the writes of a batch into the file in one replacement and ends the batch; asks the
    // platform to write its cached data of the file to disk.
    void Flush();

    // Same file name and group.
    int operator==(const Config& other) const;
    // Not equal.
    int operator!=(const Config& other) const { return !(*this == other); }

private:
    void DropKeyList();
    void Write(const SString& group, std::optional<std::string> key,
               std::optional<std::string> value);
    const char* KeyList() const;
    const char* FindKeyName(std::uint16_t index) const;

    std::unique_ptr<ConfigData> data;
};
