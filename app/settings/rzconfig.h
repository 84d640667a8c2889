#pragma once
// The program's typed binary settings store. An owner of settings makes a store over the path
// of its settings file (named with the extension of the older text format), selects named
// groups and reads and writes typed values by key; the whole file is read at once and written
// back in one piece by Flush or when a changed store is destroyed. While a group is missing or
// empty in the binary file and the older text file still exists, reads of that group come
// from the text file; nothing is ever written to it.
//
// Binary file (the path's extension gains the prefix "rz": App.ini is kept in App.rzini):
//   offset 0  4 bytes  magic 0C 0B 0A 0E (big-endian 0x0C0B0A0E)
//   offset 4  4 bytes  N, the length of the item area, big-endian (at most 2 MiB is read)
//   offset 8  N bytes  the items, numbers little-endian. Each item: the type byte
//                      (ConfigValueType), the payload, the key (32-bit length and bytes). A
//                      group marker (type 255, no payload, the key is the group's name) opens
//                      a group; the items up to the next marker belong to it.
// Written groups follow each other in ascending name order, only those with items; the items
// of a group follow in ascending key order (ConfigKeyLess).
#include "app/chess/timecontrolperiods.h"
#include "app/settings/rzconfigvalue.h"
#include "framework/base/config.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataBuffer;

// Orders keys and group names by the framework string's less-than.
struct RZConfigKeyOrder {
    bool operator()(const SString& a, const SString& b) const;
};

// One stored item: a key and its owned value (may be null).
class RZConfigItem {
public:
    RZConfigItem() = default;
    RZConfigItem(const SString& key, std::unique_ptr<RZConfigValue> value);
    // Copies the key and clones the value.
    RZConfigItem(const RZConfigItem& other);
    RZConfigItem& operator=(const RZConfigItem& other);
    RZConfigItem(RZConfigItem&&) = default;
    RZConfigItem& operator=(RZConfigItem&&) = default;
    virtual ~RZConfigItem() = default;

    // The value's type byte and payload, then the key; false (nothing written) without a
    // value or when the value cannot be written.
    virtual bool Write(DataBuffer& buffer) const;
    // One item: the type byte, the payload and the key. False for an unknown type byte (an
    // exhausted buffer reads 0) or a payload or key that cannot be read.
    virtual bool Read(DataBuffer& buffer);

    const SString& GetKey() const { return key_; }
    RZConfigValue* GetValue() const { return value_.get(); }
    // Hands the value over to the caller.
    std::unique_ptr<RZConfigValue> TakeValue() { return std::move(value_); }

private:
    SString key_;
    std::unique_ptr<RZConfigValue> value_;
};

// A named group: its items by key.
class RZConfigGroup {
public:
    using Items = std::map<SString, RZConfigItem, RZConfigKeyOrder>;

    explicit RZConfigGroup(const SString& name = SString()) : name_(name) {}
    // Copies the name and every item (values are cloned).
    RZConfigGroup(const RZConfigGroup& other) = default;
    RZConfigGroup& operator=(const RZConfigGroup& other) = default;
    virtual ~RZConfigGroup() = default;

    const SString& GetName() const { return name_; }
    Items& GetItems() { return items_; }
    const Items& GetItems() const { return items_; }

private:
    SString name_;
    Items items_;
};

// The typed binary settings store over one file.
class RZConfig {
public:
    // How SelectGroup treats an absent group and the text fallback.
    enum SelectionMode : std::int32_t {
        SelectOpen = 1,     // for reading; never creates the group
        SelectContinue = 2, // for writing; creates the group, no fallback
        SelectDefault = 3,  // creates the group
    };

    // Stores the path and loads the binary file (a missing or damaged file leaves it empty).
    explicit RZConfig(const DirEntry& path);
    // The same over the application's main settings file (SetMainSettingsPath).
    RZConfig();
    // A store without a file, for settings held in memory: nothing is read, Save writes
    // nothing, and no text file stands behind an empty group.
    static std::unique_ptr<RZConfig> MakeInMemory();
    // Closes the text file, then saves when changed.
    virtual ~RZConfig();
    RZConfig(const RZConfig&) = delete;
    RZConfig& operator=(const RZConfig&) = delete;

    // The path as given (binary false) or the binary file's path: no extension gives "rzini",
    // an extension that does not begin with "rz" (or has one character) gets "rz" in front.
    DirEntry GetFilePath(bool binary) const;

    // Reads the binary file; false when it cannot be opened or its magic word is wrong. A
    // damaged file (another magic word, an item area longer than any settings file has) is
    // renamed to "<name>.damaged" and the user is told, so that saving the defaults keeps it.
    bool Load();
    // Writes the whole store into a temporary file beside the binary file and renames it over
    // that file. False, with the old file and the changed flag kept and the failure reported
    // through the feedback manager, when any step fails.
    bool Save();
    // With a text file open: flushes that. Otherwise, when changed: saves, and clears the
    // changed flag only when the save succeeded.
    void Flush();

    // Selects the group (see the modes); answers whether a group is selected now.
    bool SelectGroup(const SString& name, std::int32_t mode);
    // Selects the group for reading; false when it does not exist.
    bool OpenGroup(const SString& name) { return SelectGroup(name, SelectOpen); }
    // Selects the group for reading, as OpenGroup; true when the binary file holds it or, while
    // falling back, the older text file's section has keys: whether there is anything to read.
    bool OpenGroupToRead(const SString& name) { return OpenGroup(name) || GetKeyCount() > 0; }
    // Selects the group for more writing, creating it when absent and keeping its items.
    bool ContinueGroup(const SString& name) { return SelectGroup(name, SelectContinue); }
    // Selects the group for writing and removes its items; marks the store changed.
    bool ResetGroup(const SString& name);
    // Forgets the selection and empties the group when it exists; answers true.
    bool DeleteGroup(const SString& name);
    // Replaces the group of the name by a copy of the other store's group (an empty group when
    // the other has none); marks the store changed.
    void CopyGroup(const RZConfig& other, const SString& name);
    // The number of keys of the selected group (of its text section while falling back).
    int GetKeyCount() const;
    // The key at the index in ascending order (file order while falling back); empty when out
    // of range.
    SString GetKeyName(int index) const;
    // The value under the key in the selected group, or null.
    const RZConfigValue* FindItem(const SString& key) const;

    // Whether a write happened since the last successful save.
    bool IsChanged() const { return changed_; }
    // Whether reads of the selected group go to the text file.
    bool IsFallback() const { return fallback_; }

    // Typed writes. The first write of a key in a group wins; every call marks the store
    // changed.
    void WriteBool(const SString& key, bool value);
    void WriteChar(const SString& key, char value);
    void WriteShort(const SString& key, std::int16_t value);
    void WriteLong(const SString& key, std::int32_t value);
    void WriteULong(const SString& key, std::uint32_t value);
    void WriteInt(const SString& key, int value);
    void WriteUInt(const SString& key, unsigned value);
    void WriteInt64(const SString& key, std::int64_t value);
    void WriteFloat(const SString& key, float value);
    void WriteDouble(const SString& key, double value);
    void WriteRange(const SString& key, const Range& value);
    void WritePoint(const SString& key, const Point& value);
    void WriteSize(const SString& key, const Size& value);
    void WriteRect(const SString& key, const CRectangle& value);
    void WriteColor(const SString& key, const Color& value);
    void WriteLanguageChoice(const SString& key, const std::array<std::int32_t, 3>& value);
    void WriteDate(const SString& key, std::uint32_t value);
    void WriteVector(const SString& key, const Point3D& value);
    void WriteFont(const SString& key, Font& value);
    void WriteString(const SString& key, const SString& value);
    void WriteDirEntry(const SString& key, const DirEntry& value);
    // A text longer than kConfigMaxCrypted is refused, reported and answered false; the
    // store is not changed then.
    bool WriteCrypted(const SString& key, const SString& value);

    // Typed reads: true and out set when the key holds a value of exactly that kind (or the
    // text file's reader of the kind answers while falling back); otherwise false and out
    // unchanged.
    bool ReadBool(const SString& key, bool& out) const;
    bool ReadChar(const SString& key, std::uint8_t& out) const;
    bool ReadShort(const SString& key, std::int16_t& out) const;
    bool ReadLong(const SString& key, std::int32_t& out) const;
    bool ReadULong(const SString& key, std::uint32_t& out) const;
    bool ReadInt(const SString& key, int& out) const;
    bool ReadUInt(const SString& key, unsigned& out) const;
    bool ReadInt64(const SString& key, std::int64_t& out) const;
    bool ReadFloat(const SString& key, float& out) const;
    bool ReadDouble(const SString& key, double& out) const;
    bool ReadRange(const SString& key, Range& out) const;
    bool ReadPoint(const SString& key, Point& out) const;
    bool ReadSize(const SString& key, Size& out) const;
    bool ReadRect(const SString& key, CRectangle& out) const;
    bool ReadColor(const SString& key, Color& out) const;
    bool ReadLanguageChoice(const SString& key, std::array<std::int32_t, 3>& out) const;
    bool ReadDate(const SString& key, std::uint32_t& out) const;
    bool ReadVector(const SString& key, Point3D& out) const;
    bool ReadFont(const SString& key, Font& out) const;
    bool ReadString(const SString& key, SString& out) const;
    bool ReadDirEntry(const SString& key, DirEntry& out) const;
    bool ReadCrypted(const SString& key, SString& out) const;

    using Groups = std::map<SString, RZConfigGroup, RZConfigKeyOrder>;

    // The groups, by name (every group of the file becomes the store's own).
    const Groups& GetGroups();
    // Whether the store has a group of the name (an emptied one included).
    bool HasGroup(const SString& name) const;

    // What a store found of its binary file: the file's name as matched in case, whether it is
    // a settings file, and its item area.
    struct FileRead {
        std::string path;
        bool found = false;
        // Another magic word, or an item area longer than any settings file has.
        bool damaged = false;
        std::vector<std::uint8_t> area;
    };

    // Reads and parses the settings file of the path for the open read batches, so that the
    // stores later made over it in a batch start from this parse; a helper thread of the
    // start reads the main files this way while the display opens. Nothing is kept outside a
    // batch, nor of a damaged file, which the first store over it moves aside and names as
    // always.
    static void Prefetch(const DirEntry& path);

private:
    struct InMemory {};
    explicit RZConfig(InMemory);
    // The binary file's path for the path given (see GetFilePath).
    static DirEntry BinaryPath(const DirEntry& path);
    void Insert(const SString& key, std::unique_ptr<RZConfigValue> value);
    template <typename V> const V* Find(const SString& key, ConfigValueType type) const;
    void EngageFallback();
    static void LoadItems(DataBuffer& items, Groups& groups);
    // The group of the name, copied from the shared groups on its first use; null when the
    // store has none.
    RZConfigGroup* OwnGroup(const SString& name);
    const RZConfigGroup* FindGroup(const SString& name) const;
    // Copies every shared group the store has not used yet.
    void OwnAllGroups();
    // The selected group made the store's own for a write (null when none is selected).
    RZConfigGroup* OwnSelectedGroup();
    // Reads the binary file at the path; a damaged file reads as missing or empty.
    static FileRead ReadBinaryFile(const std::string& path);
    // The groups of the item area of a file read, or none when it was missing.
    static std::shared_ptr<Groups> ParseFile(const FileRead& read);
    // Whether the text file exists; looked for once in an open read batch.
    static bool TextFileExists(const DirEntry& text);
    // Moves a damaged binary file aside and tells the user.
    void KeepDamagedFile(const std::string& path) const;
    static void Report(const SString& text);
    // Loads the bytes a save batch holds for the binary file; false when it holds none.
    bool LoadHeld(const std::string& path);
    // Hands the bytes to the open save batch; false when none is open.
    static bool HoldSave(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Replaces the file's contents with the bytes, unless it holds them already; a failure is
    // reported and answers false, the old file kept.
    static bool WriteSettingsFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

    friend class RZConfigSaveBatch;

    DirEntry path_;
    SString currentName_;
    // The groups the store has used or changed; the others are read from shared_, the
    // groups of the file as the start's read batch parsed them once for every store.
    Groups groups_;
    std::shared_ptr<const Groups> shared_;
    // The selected group as read: the store's own, or the shared one until the store writes
    // to it (reading needs no copy); null when none is selected.
    const RZConfigGroup* current_ = nullptr;
    std::int32_t mode_ = SelectDefault;
    bool changed_ = false;
    bool fallback_ = false;
    bool inMemory_ = false;
    std::unique_ptr<Config> textFile_;
    // Set once the text file was looked for and found missing: each empty group would look
    // again (a listing of the folder, as names are matched without case), some hundred times
    // in a start on a fresh home.
    bool textFileMissing_ = false;
};

// While a batch lives, stores save into it instead of their files, and a store made over a
// file the batch holds starts from the bytes held: the many owners of settings that each save
// their groups of one file at the program's end cost one write of that file. The outermost
// batch's end writes each held file once (a file that holds those bytes already is left
// alone), each through the safe replacement, so an end cut short keeps the old files whole.
class RZConfigSaveBatch {
public:
    RZConfigSaveBatch();
    ~RZConfigSaveBatch();
    RZConfigSaveBatch(const RZConfigSaveBatch&) = delete;
    RZConfigSaveBatch& operator=(const RZConfigSaveBatch&) = delete;
};

// While a batch lives, each settings file is read from the disk and parsed once: a store made
// over a file the batch has read starts from the groups parsed then (copying each group it
// uses), or finds the file missing as then, and a store's save makes the batch read again. The
// start's settings sets are two dozen stores over the main settings file: one look for the file
// then, not one each (for a missing file each look lists its folder, as names are matched without
// case). Files changed meanwhile by other programs are read as they were when the batch first read
// them.
class RZConfigReadBatch {
public:
    RZConfigReadBatch();
    ~RZConfigReadBatch();
    RZConfigReadBatch(const RZConfigReadBatch&) = delete;
    RZConfigReadBatch& operator=(const RZConfigReadBatch&) = delete;
};

// Whether the file of the path with "rz" put in front of its extension exists (an empty
// extension gives "rz").
bool BinaryFileExists(const DirEntry& path);

// The application's main settings file, which RZConfig() uses; set by the application at
// start-up.
void SetMainSettingsPath(const DirEntry& path);
DirEntry GetMainSettingsPath();

// A game clock's time control in the group "TimeControl": "TCType" (int), the blitz period's
// "BlitzTime", "BlitzMoveTime" (long) and "BlitzType" (int), the odds period's "AddBlitzTime"
// and "AddBlitzMoveTime" (long), and for each tournament period i (0-2) "Tourn<i>Time",
// "Tourn<i>PerMove" (long), "Tourn<i>Moves" and "Tourn<i>Type" (int). The blitz period's moves
// and the odds period's type are not stored. The writer empties the group first; both leave it
// selected.
void WriteTimeControlSettings(RZConfig& config, std::int32_t tcType,
                              const std::array<TimeControl, 2>& blitz,
                              const std::array<TimeControl, 3>& tournament);
// Reads those keys; a missing key leaves its field as it was, a missing "TCType" gives 0.
void ReadTimeControlSettings(RZConfig& config, std::int32_t& tcType,
                             std::array<TimeControl, 2>& blitz,
                             std::array<TimeControl, 3>& tournament);

// Forwarders of the dialog variables, one pair per value type.
void StoreConfigValue(RZConfig& config, const SString& key, int value);
void StoreConfigValue(RZConfig& config, const SString& key, bool value);
void StoreConfigValue(RZConfig& config, const SString& key, const SString& value);
void StoreConfigValue(RZConfig& config, const SString& key, const DirEntry& value);
void StoreConfigValue(RZConfig& config, const SString& key, const Range& value);
bool FetchConfigValue(const RZConfig& config, const SString& key, int& out);
bool FetchConfigValue(const RZConfig& config, const SString& key, bool& out);
bool FetchConfigValue(const RZConfig& config, const SString& key, SString& out);
bool FetchConfigValue(const RZConfig& config, const SString& key, DirEntry& out);
bool FetchConfigValue(const RZConfig& config, const SString& key, Range& out);
