/*
 * Holds typed settings in named groups and keeps them in a binary file, with an older text file as
 * the source for groups that the binary file lacks or holds empty. Construction loads the file, a
 * group is then selected, typed reads and writes work on that selection, and destruction saves
 * what changed. Inside a read batch, stores share one parsed file and copy a group before changing
 * it. Inside a save batch the finished bytes wait in memory, where later stores find them before
 * looking at the disk. The tables behind the batches are each guarded by a mutex.
 */
#include "app/settings/rzconfig.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/window/inivalue.h"
#include "app/settings/damagedsettings.h"
#include "platform/system/atomicfile.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Written high byte first by PutBigEndian, so a file starts with the bytes 0C 0B 0A 0E in this
// order on any machine.
constexpr std::uint32_t kConfigMagic = 0x0C0B0A0Eu;
// Largest item area read from a file.
constexpr std::int64_t kConfigMaxArea = 0x200000;
// Initial capacity of the save buffer, so that common settings files need no regrowth.
constexpr std::int32_t kConfigSaveCapacity = 120000;
// Place number of the store in run-time error reports.
constexpr std::int32_t kConfigErrorPlace = 1120;
// Code of a memory problem in run-time error reports.
constexpr std::int32_t kMemoryProblem = 1000;

std::mutex mainPathLock;

// The messages about damaged settings files read before the feedback manager existed, at most
// as many as the program has settings files of its own.
constexpr std::size_t kMostUntoldDamage = 8;
std::mutex untoldDamageLock;
std::vector<SString>& UntoldDamage() {
    static std::vector<SString> messages;
    return messages;
}
DirEntry& MainPath() {
    static DirEntry path;
    return path;
}

// The files a save batch holds back: the bytes each store saved last, by binary file, and
// how many batches are open.
struct HeldSaves {
    std::mutex lock;
    int depth = 0;
    // Complete file images, head included, under the path that ToLinuxPath gives. A later save of
    // the same path replaces the earlier one, so one write per file is left for the end of the
    // batch.
    std::map<std::string, std::vector<std::uint8_t>> files;
};
HeldSaves& Held() {
    static HeldSaves held;
    return held;
}

// What an open read batch found of a binary file: the file's name as matched in case, and its
// groups, parsed once for every store over it (none when the file is missing or no settings
// file).
struct BatchedFile {
    std::string path;
    // Const because several stores read it at once; a store copies a group before changing it. The
    // shared ownership keeps the parse alive for stores that outlast the batch.
    std::shared_ptr<const RZConfig::Groups> groups;
};

// What the open read batches have read, by the path of the binary file as the stores name it,
// and the text files they have looked for; how many batches are open.
struct BatchedReads {
    std::mutex lock;
    int depth = 0;
    std::map<std::string, BatchedFile> binaryFiles;
    std::map<std::string, bool> textFileExists;
    void Forget() {
        binaryFiles.clear();
        textFileExists.clear();
    }
};
BatchedReads& Batched() {
    static BatchedReads reads;
    return reads;
}

// What an open read batch has read of the binary file; nothing outside a batch or before the
// batch's first read of it.
std::optional<BatchedFile> BatchedRead(const std::string& written) {
    BatchedReads& reads = Batched();
    const std::lock_guard<std::mutex> hold(reads.lock);
    const auto found = reads.binaryFiles.find(written);
    if (found == reads.binaryFiles.end())
        return std::nullopt;
    return found->second;
}

// Keeps what the store read for the open read batch; false when none is open.
bool KeepBatchedRead(const std::string& written, const BatchedFile& read) {
    BatchedReads& reads = Batched();
    const std::lock_guard<std::mutex> hold(reads.lock);
    if (reads.depth == 0)
        return false;
    // When two threads have read the same file, the first result stays and the second store goes
    // on with its own parse.
    reads.binaryFiles.emplace(written, read);
    return true;
}

// A save changes what a file holds: the reads kept of every file are dropped, as another
// name may match the saved file but for case.
void ForgetBatchedReads() {
    BatchedReads& reads = Batched();
    const std::lock_guard<std::mutex> hold(reads.lock);
    reads.Forget();
}

// Whether the file holds exactly the bytes: such a file needs no writing and no syncing.
bool HoldsBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code failed;
    // The cheap size comparison comes first, so a file of another length is not read at all. A
    // missing file, a directory or a failed query counts as different, which leads to a write and
    // not to a skipped save.
    if (!std::filesystem::is_regular_file(path, failed) ||
        std::filesystem::file_size(path, failed) != bytes.size() || failed)
        return false;
    std::ifstream file(path, std::ios::binary);
    std::vector<char> present(bytes.size());
    if (!file.read(present.data(), static_cast<std::streamsize>(present.size())))
        return false;
    return std::equal(present.begin(), present.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

void PutBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
    bytes.push_back(static_cast<std::uint8_t>(word >> 24));
    bytes.push_back(static_cast<std::uint8_t>(word >> 16));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word));
}

std::uint32_t GetBigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

bool StartsWithRz(const SString& extension) {
    return extension.Len() >= 2 && extension[0u] == 'r' && extension[1u] == 'z';
}

} // namespace

// The order of ConfigKeyLess (the bytes, then the length), read from the texts in place: a
// store's keys are its own and never change while they are compared, so the copies that guard
// a text shared between threads are not needed, and a file's parse compares its keys often.
bool RZConfigKeyOrder::operator()(const SString& a, const SString& b) const {
    // Bytes compare as unsigned values and a text comes before a longer one that it begins, so the
    // order is "Book1", "Book10", "Book2". Items are therefore listed in text order and not in
    // number order.
    return std::string_view(a.GetStr(), a.Len()) < std::string_view(b.GetStr(), b.Len());
}

// --- items ---

RZConfigItem::RZConfigItem(const SString& key, std::unique_ptr<RZConfigValue> value)
    : key_(key), value_(std::move(value)) {}

// Clones the value, so a group copied out of a shared parse has values of its own and can change
// without touching the parse that other stores read.
RZConfigItem::RZConfigItem(const RZConfigItem& other)
    : key_(other.key_), value_(other.value_ ? other.value_->Clone() : nullptr) {}

RZConfigItem& RZConfigItem::operator=(const RZConfigItem& other) {
    if (this != &other) {
        key_ = other.key_;
        value_ = other.value_ ? other.value_->Clone() : nullptr;
    }
    return *this;
}

bool RZConfigItem::Write(DataBuffer& buffer) const {
    if (!value_)
        return false;
    const std::int32_t start = buffer.GetPosition();
    // When the value cannot be written, the position goes back to the item's start, so the next
    // item overwrites the half-written bytes. Save ignores the answer and goes on with the
    // following item.
    if (!value_->Write(buffer)) {
        buffer.SetPosition(start);
        return false;
    }
    buffer.WriteString(key_);
    return true;
}

bool RZConfigItem::Read(DataBuffer& buffer) {
    // An item is a type byte, the value and then the key, with no length in front. An item of an
    // unknown type therefore cannot be skipped: where Create gives nothing the read fails, and
    // LoadItems stops at this point.
    value_ = RZConfigValue::Create(buffer.ReadByte());
    if (!value_ || !value_->Read(buffer))
        return false;
    return buffer.ReadString(key_, kConfigMaxText);
}

// --- the store ---

RZConfig::RZConfig(const DirEntry& path) : path_(path) {
    // A missing or damaged file is no error here; the store then starts without groups, and reads
    // may still come from the text file.
    Load();
}

// SetMainSettingsPath must have run first, since the path is copied at construction and a later
// change does not reach this store.
RZConfig::RZConfig() : RZConfig(GetMainSettingsPath()) {}

// Leaves path_ at its default and loads nothing; Load, Save and EngageFallback test inMemory_
// before they would touch a file.
RZConfig::RZConfig(InMemory) : inMemory_(true) {}

std::unique_ptr<RZConfig> RZConfig::MakeInMemory() {
    return std::unique_ptr<RZConfig>(new RZConfig(InMemory{}));
}

// Saves unsaved changes, which is how callers such as WriteRecentBooks reach the file without
// calling Save. The answer of Save is dropped here.
RZConfig::~RZConfig() {
    textFile_.reset();
    if (changed_)
        Save();
}

DirEntry RZConfig::GetFilePath(bool binary) const {
    return binary ? BinaryPath(path_) : path_;
}

// "Main.ini" gives "Main.rzini", "Books.recent" gives "Books.rzrecent", and a name without
// extension gets "rzini". "Main.rzini" stays as it is, so applying the function twice changes
// nothing more.
DirEntry RZConfig::BinaryPath(const DirEntry& given) {
    DirEntry path(given);
    const SString extension = path.GetExtension();
    if (extension.Len() == 0)
        path.ChangeExtension("rzini");
    else if (extension.Len() == 1 || !StartsWithRz(extension))
        path.ChangeExtension(SString("rz") + extension);
    return path;
}

// Looks in three places, newest first: the bytes held back by a save batch, the parse kept by a
// read batch, then the disk. Held bytes must win, as the file and a parse made from it may be
// older than the last save.
bool RZConfig::Load() {
    if (inMemory_)
        return false;
    const std::string written = GetFilePath(true).GetFull().GetStr();
    const std::optional<BatchedFile> batched = BatchedRead(written);
    const std::string path = batched ? batched->path : plat::ToLinuxPath(written);
    if (LoadHeld(path))
        return true;
    // The start's two dozen stores over the main settings file share one parse of it: each
    // copies only the groups it uses.
    if (batched) {
        // Null groups record that the batch already found no settings file, so the disk is not
        // asked again.
        shared_ = batched->groups;
        return shared_ != nullptr;
    }
    const FileRead read = ReadBinaryFile(path);
    if (read.damaged)
        KeepDamagedFile(path);
    std::shared_ptr<Groups> groups = ParseFile(read);
    // Inside a batch the parse is kept for others and must stay unchanged, so it is only shared.
    // Outside one nobody else holds it, and the groups can be moved into the store without a copy.
    if (KeepBatchedRead(written, {read.path, groups}))
        shared_ = groups;
    else if (groups)
        groups_ = std::move(*groups);
    return read.found;
}

std::shared_ptr<RZConfig::Groups> RZConfig::ParseFile(const FileRead& read) {
    if (!read.found)
        return nullptr;
    auto groups = std::make_shared<Groups>();
    DataBuffer items(read.area.data(), static_cast<std::int32_t>(read.area.size()));
    items.Rewind();
    LoadItems(items, *groups);
    return groups;
}

void RZConfig::Prefetch(const DirEntry& path) {
    {
        // The lock is held for this test alone, because BatchedRead and KeepBatchedRead lock the
        // same mutex again. Without an open batch the result could not be kept, so nothing is
        // read.
        BatchedReads& reads = Batched();
        const std::lock_guard<std::mutex> hold(reads.lock);
        if (reads.depth == 0)
            return;
    }
    const std::string written = BinaryPath(path).GetFull().GetStr();
    if (BatchedRead(written))
        return;
    const FileRead read = ReadBinaryFile(plat::ToLinuxPath(written));
    // A damaged file is left out of the batch, so the store that opens it reads it itself, and its
    // Load moves the file aside and tells the user.
    if (!read.damaged)
        KeepBatchedRead(written, {read.path, ParseFile(read)});
}

RZConfigGroup* RZConfig::OwnGroup(const SString& name) {
    // The own copy is looked up first, as it may already differ from the parse. Otherwise the
    // shared group is copied at this first need; null means that neither place knows the name.
    if (const auto found = groups_.find(name); found != groups_.end())
        return &found->second;
    const RZConfigGroup* shared = FindGroup(name);
    return shared ? &groups_.emplace(name, *shared).first->second : nullptr;
}

const RZConfigGroup* RZConfig::FindGroup(const SString& name) const {
    if (const auto found = groups_.find(name); found != groups_.end())
        return &found->second;
    if (!shared_)
        return nullptr;
    const auto found = shared_->find(name);
    return found != shared_->end() ? &found->second : nullptr;
}

void RZConfig::OwnAllGroups() {
    if (!shared_)
        return;
    // try_emplace leaves alone the groups that the store already owns, so their changes are not
    // overwritten by the older parse.
    for (const auto& [name, group] : *shared_)
        groups_.try_emplace(name, group);
    // The selection follows to the store's own copy before the shared groups may go.
    if (current_)
        current_ = FindGroup(currentName_);
    shared_.reset();
}

RZConfigGroup* RZConfig::OwnSelectedGroup() {
    if (!current_)
        return nullptr;
    // The selection may still point into the shared parse, which other stores read too. After this
    // step, writes and later reads of the selected group both go to the store's own copy.
    RZConfigGroup* own = OwnGroup(currentName_);
    current_ = own;
    return own;
}

const RZConfig::Groups& RZConfig::GetGroups() {
    OwnAllGroups();
    return groups_;
}

bool RZConfig::HasGroup(const SString& name) const {
    return FindGroup(name) != nullptr;
}

RZConfig::FileRead RZConfig::ReadBinaryFile(const std::string& path) {
    FileRead read;
    read.path = path;
    std::ifstream file(path, std::ios::binary);
    std::uint8_t head[8];
    if (!file)
        return read;
    if (!file.read(reinterpret_cast<char*>(head), 4) || GetBigEndian(head) != kConfigMagic) {
        // One to three bytes or a wrong word count as damage. No bytes at all do not: an empty
        // file loses nothing when it is overwritten.
        read.damaged = file.gcount() > 0;
        return read;
    }
    read.found = true;
    if (!file.read(reinterpret_cast<char*>(head + 4), 4))
        return read;
    // Taken as a signed number, so a word of 0x80000000 or more turns negative and is refused
    // together with lengths over 0x200000 (2097152). The test comes before the resize, so a
    // damaged word cannot ask for gigabytes of memory.
    const auto length = static_cast<std::int32_t>(GetBigEndian(head + 4));
    if (length < 0 || length > kConfigMaxArea) {
        read.damaged = true;
        return read;
    }
    read.area.resize(static_cast<std::size_t>(length));
    file.read(reinterpret_cast<char*>(read.area.data()), length);
    // A file shorter than its length word is parsed as far as its bytes reach.
    read.area.resize(static_cast<std::size_t>(file.gcount()));
    return read;
}

// A settings file that is not one (another magic word, an item area no file of ours has) is
// moved aside to "<name>.damaged" before the defaults are saved over its name, and the user is
// told once: the next start finds no file there and says nothing.
void RZConfig::KeepDamagedFile(const std::string& path) const {
    const std::string kept = path + ".damaged";
    // On Linux rename replaces a file of the same name, so only the latest damaged copy is kept.
    const bool moved = std::rename(path.c_str(), kept.c_str()) == 0;
    SString text = SString("The settings file ") + SString(path.c_str()) +
                   " is damaged. Ardenix starts with default settings";
    text += moved ? SString(" and has kept the damaged file as ") + SString(kept.c_str()) + "."
                  : SString("; the damaged file could not be kept and will be overwritten.");
    // Before the feedback manager exists, the text goes into a list that TakeUntoldSettingsDamage
    // hands out later; once eight texts are waiting, further ones are dropped.
    if (GetFeedBackManager() != nullptr) {
        Report(text);
        return;
    }
    std::lock_guard<std::mutex> hold(untoldDamageLock);
    if (UntoldDamage().size() < kMostUntoldDamage)
        UntoldDamage().push_back(text);
}

std::vector<SString> TakeUntoldSettingsDamage() {
    std::lock_guard<std::mutex> hold(untoldDamageLock);
    // Empties the list in the same step, so each message is handed out once.
    return std::exchange(UntoldDamage(), {});
}

// The items form one flat run: a group item names the group that the following items belong to,
// until the next group item. Items ahead of the first group are dropped. The first unreadable item
// ends the parse, and what was read before it stays.
void RZConfig::LoadItems(DataBuffer& items, Groups& groups) {
    RZConfigGroup* target = nullptr;
    while (items.Available() > 0) {
        RZConfigItem item;
        // Reading an item may throw. bad_alloc is caught ahead of std::exception, its base class,
        // so that it gets its own report code; without a feedback manager the parse ends silently.
        try {
            if (!item.Read(items))
                return;
        } catch (const std::bad_alloc&) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ReportRuntimeError(kMemoryProblem, kConfigErrorPlace);
            return;
        } catch (const std::exception& error) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ReportRuntimeError(kConfigErrorPlace, SString(error.what()));
            return;
        }
        // A file written by a store holds its groups and their items in ascending order: each
        // goes in at the end, with no search; one out of order is put in its place.
        if (item.GetValue()->IsGroup()) {
            // A group name that occurs twice leads back to the first group, whose items are then
            // continued.
            auto found =
                groups.try_emplace(groups.end(), item.GetKey(), RZConfigGroup(item.GetKey()));
            target = &found->second;
        } else if (target) {
            // Copied first, because the item itself is moved into the map by the same call. If a
            // key occurs twice in a group, the first value stays.
            const SString key = item.GetKey();
            RZConfigGroup::Items& items = target->GetItems();
            items.try_emplace(items.end(), key, std::move(item));
        }
    }
}

bool RZConfig::Save() {
    if (inMemory_) {
        changed_ = false;
        return true;
    }
    // The file is written whole, so groups that so far exist only in the shared parse must be
    // taken over first, or they would vanish from it.
    OwnAllGroups();
    DataBuffer items(kConfigSaveCapacity);
    for (const auto& [name, group] : groups_) {
        // Leaving empty groups out keeps a group emptied by DeleteGroup or ResetGroup from
        // appearing in the written file.
        if (group.GetItems().empty())
            continue;
        RZConfigItem(name, std::make_unique<RZConfigValueGroup>()).Write(items);
        for (const auto& [key, item] : group.GetItems())
            item.Write(items);
    }
    std::vector<std::uint8_t> bytes;
    // Counts the items only, not the head of magic word and length word: 100 bytes of items make a
    // file of 108 bytes.
    const std::int32_t length = items.GetDataLength();
    bytes.reserve(static_cast<std::size_t>(length) + 8);
    PutBigEndian(bytes, kConfigMagic);
    PutBigEndian(bytes, static_cast<std::uint32_t>(length));
    if (length > 0)
        bytes.insert(bytes.end(), items.GetData(), items.GetData() + length);

    // Dropped before the bytes are held or written, so that a store opened afterwards in the same
    // read batch does not take the old parse.
    ForgetBatchedReads();
    const SString file = GetFilePath(true).GetFull();
    if (HoldSave(plat::ToLinuxPath(file.GetStr()), bytes)) {
        changed_ = false;
        return true;
    }
    // After a failure changed_ stays set, so the destructor tries again.
    if (!WriteSettingsFile(file.GetStr(), bytes))
        return false;
    changed_ = false;
    return true;
}

bool RZConfig::LoadHeld(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    {
        HeldSaves& held = Held();
        const std::lock_guard<std::mutex> hold(held.lock);
        const auto found = held.files.find(path);
        if (found == held.files.end())
            return false;
        bytes = found->second;
    }
    // The store wrote these bytes itself: its magic word and its length word stand before the
    // items.
    constexpr std::size_t head = 8;
    // Skips the eight head bytes; the subtraction cannot go below zero, because Save puts the head
    // in front even when there are no items.
    DataBuffer items(bytes.data() + head, static_cast<std::int32_t>(bytes.size() - head));
    items.Rewind();
    LoadItems(items, groups_);
    return true;
}

bool RZConfig::HoldSave(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    HeldSaves& held = Held();
    const std::lock_guard<std::mutex> hold(held.lock);
    if (held.depth == 0)
        return false;
    held.files[path] = bytes;
    return true;
}

bool RZConfig::WriteSettingsFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (HoldsBytes(path, bytes))
        return true;
    std::string error;
    if (!plat::ReplaceFileContents(path, bytes.data(), bytes.size(), error)) {
        Report(SString("The settings could not be saved: ") + SString(error.c_str()));
        return false;
    }
    return true;
}

RZConfigReadBatch::RZConfigReadBatch() {
    BatchedReads& reads = Batched();
    const std::lock_guard<std::mutex> hold(reads.lock);
    ++reads.depth;
}

RZConfigReadBatch::~RZConfigReadBatch() {
    BatchedReads& reads = Batched();
    const std::lock_guard<std::mutex> hold(reads.lock);
    if (--reads.depth == 0)
        reads.Forget();
}

RZConfigSaveBatch::RZConfigSaveBatch() {
    HeldSaves& held = Held();
    const std::lock_guard<std::mutex> hold(held.lock);
    ++held.depth;
}

RZConfigSaveBatch::~RZConfigSaveBatch() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    {
        HeldSaves& held = Held();
        const std::lock_guard<std::mutex> hold(held.lock);
        if (--held.depth > 0)
            return;
        // Swapped out under the lock and written after it is released, so a slow disk or an error
        // message does not hold up other stores. Inner batches have returned above and leave the
        // writing to the outermost one.
        files.swap(held.files);
    }
    for (const auto& [path, bytes] : files)
        RZConfig::WriteSettingsFile(path, bytes);
}

void RZConfig::Flush() {
    if (textFile_) {
        textFile_->Flush();
        return;
    }
    if (changed_)
        Save(); // clears the changed flag only when the file was written
}

void RZConfig::Report(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

// --- groups ---

bool RZConfig::SelectGroup(const SString& name, std::int32_t mode) {
    // The answer speaks for the binary groups only: opening a missing group gives false even when
    // the text file then serves the reads. ReadTimeControlSettings therefore does not test it.
    currentName_ = name;
    mode_ = mode;
    fallback_ = false;
    current_ = nullptr;
    // Reading takes the group where it is; writing makes it the store's own.
    current_ = mode == SelectOpen ? FindGroup(name) : OwnGroup(name);
    if (!current_ && mode != SelectOpen)
        current_ = &groups_.try_emplace(name, RZConfigGroup(name)).first->second;
    // An empty group counts like a missing one. SelectContinue is excepted, so that ResetGroup,
    // which starts a group afresh, does not bring in the old text values.
    if (mode != SelectContinue && (!current_ || current_->GetItems().empty()))
        EngageFallback();
    return current_ != nullptr;
}

bool RZConfig::TextFileExists(const DirEntry& text) {
    const std::string written = text.GetFull().GetStr();
    BatchedReads& reads = Batched();
    {
        const std::lock_guard<std::mutex> hold(reads.lock);
        if (const auto found = reads.textFileExists.find(written);
            found != reads.textFileExists.end())
            return found->second;
    }
    // Asked outside the lock, as file system access may be slow. Two threads may both ask; the
    // answer kept first stays, and a missing file is remembered just as an existing one is.
    const bool exists = text.IsExistingFile();
    const std::lock_guard<std::mutex> hold(reads.lock);
    if (reads.depth > 0)
        reads.textFileExists.emplace(written, exists);
    return exists;
}

void RZConfig::EngageFallback() {
    if (inMemory_)
        return;
    if (!textFile_) {
        if (textFileMissing_)
            return;
        const DirEntry text = GetFilePath(false);
        if (!TextFileExists(text)) {
            textFileMissing_ = true;
            return;
        }
        textFile_ =
            std::make_unique<Config>(SString(plat::ToLinuxPath(text.GetFull().GetStr()).c_str()));
    }
    // The text file has a selection of its own, which must follow each time. From here on the
    // typed reads go to the text file until another group is selected or this one is deleted.
    textFile_->SetGroup(currentName_);
    fallback_ = true;
}

// A rewrite of a group starts here, as Insert does not replace keys that are present. The store
// counts as changed even if nothing is written afterwards.
bool RZConfig::ResetGroup(const SString& name) {
    const bool selected = SelectGroup(name, SelectContinue);
    if (RZConfigGroup* own = OwnSelectedGroup())
        own->GetItems().clear();
    changed_ = true;
    return selected;
}

void RZConfig::CopyGroup(const RZConfig& other, const SString& name) {
    const RZConfigGroup* source = other.FindGroup(name);
    RZConfigGroup& target = groups_.try_emplace(name, RZConfigGroup(name)).first->second;
    target = source ? *source : RZConfigGroup(name);
    // A selection of the group reads the copy from now on.
    if (current_ && currentName_ == name)
        current_ = &target;
    changed_ = true;
}

bool RZConfig::DeleteGroup(const SString& name) {
    currentName_ = SString();
    mode_ = SelectDefault;
    fallback_ = false;
    current_ = nullptr;
    // Emptied and not erased: with the entry gone from groups_, FindGroup would find the group in
    // the shared parse again. The selection has been cleared above, so reads and writes need a new
    // one.
    if (RZConfigGroup* group = OwnGroup(name))
        group->GetItems().clear();
    return true;
}

int RZConfig::GetKeyCount() const {
    if (fallback_)
        return textFile_->GetKeyCount();
    return current_ ? static_cast<int>(current_->GetItems().size()) : 0;
}

SString RZConfig::GetKeyName(int index) const {
    // A negative index is caught before the conversion to 16 bits would turn -1 into 65535.
    if (fallback_)
        return index < 0 ? SString() : textFile_->GetKeyName(static_cast<std::uint16_t>(index));
    if (!current_ || index < 0 || index >= static_cast<int>(current_->GetItems().size()))
        return SString();
    auto it = current_->GetItems().begin();
    // Walks from the first item, so the index follows the key order: with Book1, Book10 and Book2,
    // index 1 is Book10.
    std::advance(it, index);
    return it->first;
}

const RZConfigValue* RZConfig::FindItem(const SString& key) const {
    if (!current_)
        return nullptr;
    const auto found = current_->GetItems().find(key);
    return found == current_->GetItems().end() ? nullptr : found->second.GetValue();
}

// --- typed writes ---

void RZConfig::Insert(const SString& key, std::unique_ptr<RZConfigValue> value) {
    changed_ = true;
    // try_emplace keeps a value that is already stored under the key, so changing one needs a
    // ResetGroup first. With no group selected the value is dropped.
    RZConfigGroup* own = value ? OwnSelectedGroup() : nullptr;
    if (own)
        own->GetItems().try_emplace(key, RZConfigItem(key, std::move(value)));
}

void RZConfig::WriteBool(const SString& key, bool value) {
    Insert(key, std::make_unique<RZConfigValueBool>(value));
}
void RZConfig::WriteChar(const SString& key, char value) {
    Insert(key, std::make_unique<RZConfigValueChar>(static_cast<std::uint8_t>(value)));
}
void RZConfig::WriteShort(const SString& key, std::int16_t value) {
    Insert(key, std::make_unique<RZConfigValueShort>(value));
}
void RZConfig::WriteLong(const SString& key, std::int32_t value) {
    Insert(key, std::make_unique<RZConfigValueLong>(value));
}
void RZConfig::WriteULong(const SString& key, std::uint32_t value) {
    Insert(key, std::make_unique<RZConfigValueULong>(value));
}
void RZConfig::WriteInt(const SString& key, int value) {
    Insert(key, std::make_unique<RZConfigValueInt>(value));
}
void RZConfig::WriteUInt(const SString& key, unsigned value) {
    Insert(key, std::make_unique<RZConfigValueUInt>(value));
}
void RZConfig::WriteInt64(const SString& key, std::int64_t value) {
    Insert(key, std::make_unique<RZConfigValueInt64>(value));
}
void RZConfig::WriteFloat(const SString& key, float value) {
    Insert(key, std::make_unique<RZConfigValueFloat>(value));
}
void RZConfig::WriteDouble(const SString& key, double value) {
    Insert(key, std::make_unique<RZConfigValueDouble>(value));
}
void RZConfig::WriteRange(const SString& key, const Range& value) {
    Insert(key, std::make_unique<RZConfigValueRange>(
                    RZConfigValueRange::Words{value.Min(), value.Max()}));
}
void RZConfig::WritePoint(const SString& key, const Point& value) {
    Insert(key,
           std::make_unique<RZConfigValuePoint>(RZConfigValuePoint::Words{value.X(), value.Y()}));
}
void RZConfig::WriteSize(const SString& key, const Size& value) {
    Insert(key, std::make_unique<RZConfigValueSize>(
                    RZConfigValueSize::Words{value.Width(), value.Height()}));
}
void RZConfig::WriteRect(const SString& key, const CRectangle& value) {
    Insert(key, std::make_unique<RZConfigValueRect>(RZConfigValueRect::Words{
                    value.Left(), value.Top(), value.Right(), value.Bottom()}));
}
void RZConfig::WriteColor(const SString& key, const Color& value) {
    Insert(key, std::make_unique<RZConfigValueColor>(value));
}
void RZConfig::WriteLanguageChoice(const SString& key, const std::array<std::int32_t, 3>& value) {
    Insert(key, std::make_unique<RZConfigValueLanguageChoice>(value));
}
void RZConfig::WriteDate(const SString& key, std::uint32_t value) {
    Insert(key, std::make_unique<RZConfigValueDate>(value));
}
void RZConfig::WriteVector(const SString& key, const Point3D& value) {
    Insert(key, std::make_unique<RZConfigValueVector>(value.x, value.y, value.z));
}
void RZConfig::WriteFont(const SString& key, Font& value) {
    // Keeps the face name and the height only; ReadFont builds the font from these two, so other
    // attributes are not restored.
    Insert(key, std::make_unique<RZConfigValueFont>(value.GetName(), value.GetHeight()));
}
void RZConfig::WriteString(const SString& key, const SString& value) {
    Insert(key, std::make_unique<RZConfigValueString>(value));
}
void RZConfig::WriteDirEntry(const SString& key, const DirEntry& value) {
    Insert(key, std::make_unique<RZConfigValueDirEntry>(value));
}
bool RZConfig::WriteCrypted(const SString& key, const SString& value) {
    // Tested before the value is built; the message names the key and leaves out the protected
    // text itself.
    if (static_cast<std::int32_t>(value.Len()) > kConfigMaxCrypted) {
        Report(SString("A protected setting is longer than ") + SString(kConfigMaxCrypted) +
               SString(" characters and was not stored: ") + key);
        return false;
    }
    Insert(key, std::make_unique<RZConfigValueCrypted>(value));
    return true;
}

// --- typed reads ---

template <typename V> const V* RZConfig::Find(const SString& key, ConfigValueType type) const {
    // The type test makes the static_cast valid and the match exact: a number stored by WriteLong
    // is not found by ReadInt, even where both have 32 bits.
    const RZConfigValue* value = FindItem(key);
    return value && value->GetType() == type ? static_cast<const V*>(value) : nullptr;
}

namespace {

template <typename T, ConfigValueType K> using ConfigNumber = RZConfigNumber<T, K>;

} // namespace

// Defines the reader of one number type; the entry for Int gives ReadInt. The pattern is that of
// the readers below: the text file answers while fallback_ is set, otherwise the selected group
// does, and then out is changed only when the key is there with the right type.
#define ARDENIX_READ_NUMBER(Name, T, Kind, TextReader)                                             \
    bool RZConfig::Read##Name(const SString& key, T& out) const {                                  \
        if (fallback_)                                                                             \
            return TextReader(*textFile_, key, out);                                               \
        const auto* value =                                                                        \
            Find<ConfigNumber<T, ConfigValueType::Kind>>(key, ConfigValueType::Kind);              \
        if (!value)                                                                                \
            return false;                                                                          \
        out = value->Get();                                                                        \
        return true;                                                                               \
    }

// In the binary store ULong and Date share a C++ type but not a kind, so neither reads what the
// other wrote.
ARDENIX_READ_NUMBER(Char, std::uint8_t, Char, ReadConfigChar)
ARDENIX_READ_NUMBER(Short, std::int16_t, Short, ReadConfigShort)
ARDENIX_READ_NUMBER(Long, std::int32_t, Long, ReadConfigLong)
ARDENIX_READ_NUMBER(ULong, std::uint32_t, ULong, ReadConfigULong)
ARDENIX_READ_NUMBER(Int, int, Int, ReadConfigInt)
ARDENIX_READ_NUMBER(UInt, unsigned, UInt, ReadConfigUInt)
ARDENIX_READ_NUMBER(Int64, std::int64_t, Int64, ReadConfigInt64)
ARDENIX_READ_NUMBER(Float, float, Float, ReadConfigFloat)
ARDENIX_READ_NUMBER(Double, double, Double, ReadConfigDouble)
ARDENIX_READ_NUMBER(Date, std::uint32_t, Date, ReadConfigDate)
#undef ARDENIX_READ_NUMBER

bool RZConfig::ReadBool(const SString& key, bool& out) const {
    if (fallback_)
        return ReadConfigBool(*textFile_, key, out);
    const auto* value = Find<RZConfigValueBool>(key, ConfigValueType::Bool);
    if (!value)
        return false;
    out = value->Get();
    return true;
}

bool RZConfig::ReadRange(const SString& key, Range& out) const {
    if (fallback_)
        return ReadConfigRange(*textFile_, key, out);
    const auto* value = Find<RZConfigWords<2, ConfigValueType::Range>>(key, ConfigValueType::Range);
    if (!value)
        return false;
    out = Range(value->Get()[0], value->Get()[1]);
    return true;
}

bool RZConfig::ReadPoint(const SString& key, Point& out) const {
    if (fallback_)
        return ReadConfigPoint(*textFile_, key, out);
    const auto* value = Find<RZConfigWords<2, ConfigValueType::Point>>(key, ConfigValueType::Point);
    if (!value)
        return false;
    out = Point(value->Get()[0], value->Get()[1]);
    return true;
}

bool RZConfig::ReadSize(const SString& key, Size& out) const {
    if (fallback_)
        return ReadConfigSize(*textFile_, key, out);
    const auto* value = Find<RZConfigWords<2, ConfigValueType::Size>>(key, ConfigValueType::Size);
    if (!value)
        return false;
    out = Size(value->Get()[0], value->Get()[1]);
    return true;
}

bool RZConfig::ReadRect(const SString& key, CRectangle& out) const {
    if (fallback_)
        return ReadConfigRect(*textFile_, key, out);
    const auto* value = Find<RZConfigWords<4, ConfigValueType::Rect>>(key, ConfigValueType::Rect);
    if (!value)
        return false;
    const auto& words = value->Get();
    out = CRectangle(words[0], words[1], words[2], words[3]);
    return true;
}

bool RZConfig::ReadColor(const SString& key, Color& out) const {
    if (fallback_)
        return ReadConfigColor(*textFile_, key, out);
    const auto* value = Find<RZConfigValueColor>(key, ConfigValueType::Color);
    if (!value)
        return false;
    out = value->Get();
    return true;
}

bool RZConfig::ReadLanguageChoice(const SString& key, std::array<std::int32_t, 3>& out) const {
    if (fallback_)
        return ReadConfigLanguageChoice(*textFile_, key, out);
    const auto* value = Find<RZConfigWords<3, ConfigValueType::LanguageChoice>>(
        key, ConfigValueType::LanguageChoice);
    if (!value)
        return false;
    out = value->Get();
    return true;
}

bool RZConfig::ReadVector(const SString& key, Point3D& out) const {
    if (fallback_)
        return ReadConfigVector(*textFile_, key, out);
    const auto* value = Find<RZConfigValueVector>(key, ConfigValueType::Vector);
    // A value can be there without its content; that counts as a missing key and leaves out
    // untouched.
    if (!value || !value->Get())
        return false;
    const auto& coordinates = *value->Get();
    out = Point3D(coordinates[0], coordinates[1], coordinates[2]);
    return true;
}

bool RZConfig::ReadFont(const SString& key, Font& out) const {
    if (fallback_)
        return ReadConfigFont(*textFile_, key, out);
    const auto* value = Find<RZConfigValueFont>(key, ConfigValueType::Font);
    if (!value || !value->GetFaceName())
        return false;
    out = Font(*value->GetFaceName(), value->GetHeight());
    return true;
}

bool RZConfig::ReadString(const SString& key, SString& out) const {
    if (fallback_)
        return ReadConfigString(*textFile_, key, out);
    const auto* value = Find<RZConfigValueString>(key, ConfigValueType::String);
    if (!value || !value->Get())
        return false;
    out = *value->Get();
    return true;
}

bool RZConfig::ReadDirEntry(const SString& key, DirEntry& out) const {
    if (fallback_)
        return ReadConfigPath(*textFile_, key, out);
    const auto* value = Find<RZConfigValueDirEntry>(key, ConfigValueType::DirEntry);
    if (!value || !value->Get())
        return false;
    out = *value->Get();
    return true;
}

bool RZConfig::ReadCrypted(const SString& key, SString& out) const {
    if (fallback_)
        return ReadConfigCrypted(*textFile_, key, out);
    const auto* value = Find<RZConfigValueCrypted>(key, ConfigValueType::Crypted);
    if (!value || !value->Get())
        return false;
    out = *value->Get();
    return true;
}

// --- free operations ---

bool BinaryFileExists(const DirEntry& path) {
    // Expects the text file's name, since "rz" goes in front of whatever extension is there:
    // "Main.ini" is looked for as "Main.rzini".
    DirEntry binary(path);
    binary.ChangeExtension(SString("rz") + path.GetExtension());
    return binary.IsExistingFile();
}

void SetMainSettingsPath(const DirEntry& path) {
    const std::lock_guard lock(mainPathLock);
    MainPath() = path;
}

DirEntry GetMainSettingsPath() {
    const std::lock_guard lock(mainPathLock);
    return MainPath();
}

// The overload is chosen by the C++ type, which fixes the stored kind. A plain text literal must
// be wrapped in SString, as a pointer would sooner convert to bool.
void StoreConfigValue(RZConfig& config, const SString& key, int value) {
    config.WriteInt(key, value);
}
void StoreConfigValue(RZConfig& config, const SString& key, bool value) {
    config.WriteBool(key, value);
}
void StoreConfigValue(RZConfig& config, const SString& key, const SString& value) {
    config.WriteString(key, value);
}
void StoreConfigValue(RZConfig& config, const SString& key, const DirEntry& value) {
    config.WriteDirEntry(key, value);
}
void StoreConfigValue(RZConfig& config, const SString& key, const Range& value) {
    config.WriteRange(key, value);
}
// Pairs with StoreConfigValue: in the binary store a value must be fetched with the type it was
// stored with, or the key counts as missing.
bool FetchConfigValue(const RZConfig& config, const SString& key, int& out) {
    return config.ReadInt(key, out);
}
bool FetchConfigValue(const RZConfig& config, const SString& key, bool& out) {
    return config.ReadBool(key, out);
}
bool FetchConfigValue(const RZConfig& config, const SString& key, SString& out) {
    return config.ReadString(key, out);
}
bool FetchConfigValue(const RZConfig& config, const SString& key, DirEntry& out) {
    return config.ReadDirEntry(key, out);
}
bool FetchConfigValue(const RZConfig& config, const SString& key, Range& out) {
    return config.ReadRange(key, out);
}

namespace {

const char* const kTimeControlGroup = "TimeControl";

// The key of a tournament period's field: "Tourn", the period's digit, the field's name.
SString TimeControlTournamentKey(int period, const char* field) {
    // Period 0 and "Time" give "Tourn0Time".
    return SString("Tourn") + SString(std::to_string(period).c_str()) + SString(field);
}

} // namespace

void WriteTimeControlSettings(RZConfig& config, std::int32_t tcType,
                              const std::array<TimeControl, 2>& blitz,
                              const std::array<TimeControl, 3>& tournament) {
    config.ResetGroup(SString(kTimeControlGroup));
    config.WriteInt(SString("TCType"), tcType);
    // Times and increments are stored by WriteLong, the type, kinds and moves by WriteInt; the
    // reader has to use the same pairing for each key.
    config.WriteLong(SString("BlitzTime"), blitz[0].time);
    config.WriteLong(SString("BlitzMoveTime"), blitz[0].increment);
    config.WriteInt(SString("BlitzType"), blitz[0].kind);
    config.WriteLong(SString("AddBlitzTime"), blitz[1].time);
    config.WriteLong(SString("AddBlitzMoveTime"), blitz[1].increment);
    for (int i = 0; i < 3; ++i) {
        // Four keys for each of the three periods, from Tourn0Time to Tourn2Type, twelve in all.
        config.WriteLong(TimeControlTournamentKey(i, "Time"), tournament[i].time);
        config.WriteLong(TimeControlTournamentKey(i, "PerMove"), tournament[i].increment);
        config.WriteInt(TimeControlTournamentKey(i, "Moves"), tournament[i].moves);
        config.WriteInt(TimeControlTournamentKey(i, "Type"), tournament[i].kind);
    }
}

void ReadTimeControlSettings(RZConfig& config, std::int32_t& tcType,
                             std::array<TimeControl, 2>& blitz,
                             std::array<TimeControl, 3>& tournament) {
    // The answer is not tested, because the reads can still come from the text file when the
    // binary file lacks the group.
    config.OpenGroup(SString(kTimeControlGroup));
    // A missing "TCType" gives 0, while the other fields keep the caller's values when their keys
    // are missing.
    int type = 0;
    config.ReadInt(SString("TCType"), type);
    tcType = type;
    config.ReadLong(SString("BlitzTime"), blitz[0].time);
    config.ReadLong(SString("BlitzMoveTime"), blitz[0].increment);
    config.ReadInt(SString("BlitzType"), blitz[0].kind);
    config.ReadLong(SString("AddBlitzTime"), blitz[1].time);
    config.ReadLong(SString("AddBlitzMoveTime"), blitz[1].increment);
    for (int i = 0; i < 3; ++i) {
        config.ReadLong(TimeControlTournamentKey(i, "Time"), tournament[i].time);
        config.ReadLong(TimeControlTournamentKey(i, "PerMove"), tournament[i].increment);
        config.ReadInt(TimeControlTournamentKey(i, "Moves"), tournament[i].moves);
        config.ReadInt(TimeControlTournamentKey(i, "Type"), tournament[i].kind);
    }
}
