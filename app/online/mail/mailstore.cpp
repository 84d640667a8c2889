#include "app/online/mail/mailstore.h"

#include "app/core/data/byteorder.h"
#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/core/system/systeminfo.h"
#include "app/db/files/filedatabuffer.h"
#include "app/db/files/filestatus.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"
#include "platform/system/atomicfile.h"
#include "platform/system/file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace {

constexpr const char* kMailFile = "duelhall.mail";
constexpr const char* kLegacyMailFile = "mail.rzs";
constexpr const char* kIdsFile = "duelhallmail.rzini";
// Slots read at once at loading.
constexpr std::int32_t kChunkSlots = 256;
// Where a DataBuffer's data begin, behind its length word.
constexpr std::int32_t kDataStart = 4;

void Log(const SString& text) {
    if (ProgramLog* log = ProgramLog::Global())
        log->AddEntry(text, 1, 400, 12, 0);
}

DirEntry EntryOf(const std::filesystem::path& path) {
    return DirEntry(SString(path.string().c_str()));
}

SString TextOf(const std::filesystem::path& path) {
    return SString(path.string().c_str());
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

MailStore::Folders RunningFolders() {
    const SystemInfo* info = GetSystemInfo();
    if (!info)
        return {};
    return {std::filesystem::path(info->GetClientFolder().GetFull().GetStr()),
            std::filesystem::path(info->GetAppDataProgramFolder().GetFull().GetStr())};
}

// A free slot: a blank message that links nowhere.
MessagingItem EmptySlot(std::int32_t id) {
    MessagingItem slot{MessagingItem::Blank{}};
    slot.id = id;
    return slot;
}

} // namespace

MailStore::MailStore() : MailStore(RunningFolders()) {}

MailStore::MailStore(const Folders& folders) : folders_(folders) {
    if (!FilesExist())
        if (ChessParams* chess = GetChessSettings()) {
            chess->InboxId = 0;
            chess->OutboxId = 0;
        }
    LoadIds();
    recordSize = kRecordSize;
    Load();
    if (inboxHead > count || inboxHead < 0)
        inboxHead = 0;
    if (outboxHead > count || outboxHead < 0)
        outboxHead = 0;
    RepairChains();
}

MailStore::~MailStore() {
    SaveIds();
    // Every change reached the file when it was made; only a file still to be written whole
    // (an older or damaged one, or one whose chains were mended) is written here.
    if (!synced_)
        Save();
}

std::filesystem::path MailStore::MailPath() const {
    return folders_.client / kMailFile;
}

std::filesystem::path MailStore::LegacyMailPath() const {
    return folders_.appDataProgram / kLegacyMailFile;
}

std::filesystem::path MailStore::IdsPath() const {
    return folders_.client / kIdsFile;
}

bool MailStore::FilesExist() const {
    return Exists(MailPath()) || Exists(LegacyMailPath());
}

void MailStore::LoadIds() {
    if (const ChessParams* chess = GetChessSettings()) {
        inboxHead = chess->InboxId;
        outboxHead = chess->OutboxId;
    }
    if (!Exists(IdsPath()))
        return;
    RZConfig ids(EntryOf(IdsPath()));
    if (!ids.OpenGroup(SString("Ids")))
        return;
    int value = 0;
    if (ids.ReadInt(SString("Inbox"), value))
        inboxHead = value;
    if (ids.ReadInt(SString("Outbox"), value))
        outboxHead = value;
}

void MailStore::SaveIds() const {
    std::error_code ignored;
    std::filesystem::create_directories(folders_.client, ignored);
    RZConfig ids(EntryOf(IdsPath()));
    ids.ResetGroup(SString("Ids"));
    ids.WriteInt(SString("Inbox"), inboxHead);
    ids.WriteInt(SString("Outbox"), outboxHead);
}

void MailStore::Report(const SString& text) {
    error_ = error_.Len() == 0 ? text : error_ + "; " + text;
    lastError_ = text;
    Log(text);
}

bool MailStore::DecodeSlot(std::int32_t n, DataBuffer& slots, std::int32_t start) {
    slots.SetPosition(start);
    MessagingItem& slot = items[static_cast<std::size_t>(n - 1)];
    // A record that does not decode, or reaches past its slot, leaves the slot blank.
    if (!slot.Read(slots) || slots.GetPosition() > start + kRecordSize) {
        slot = EmptySlot(n);
        damaged_[static_cast<std::size_t>(n)] = true;
        return false;
    }
    slot.id = n;
    // Changes are written into the file field by field, at the places the store's own
    // encoding puts them: a record that encodes otherwise (a text longer than the writer keeps,
    // so a record of another length) makes the file one to write whole before the first change.
    if (slot.WrittenLength() != slots.GetPosition() - start)
        synced_ = false;
    return true;
}

bool MailStore::Load() {
    std::filesystem::path path = MailPath();
    SString extension("mail");
    if (!Exists(path) && Exists(LegacyMailPath())) {
        path = LegacyMailPath();
        extension = "rzs";
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    items.clear();
    damaged_.clear();
    count = 0;
    nextFree = 1;
    // Only the store's own file, read whole and as the store writes it, takes changes in place.
    synced_ = path == MailPath();
    FileDatabuffer file(EntryOf(path), kRecordSize, kFileKind, true, extension);
    if (file.GetStatus() == EC_BAD_PROLOG) {
        file.Shutdown();
        synced_ = false;
        return LoadCutFile(path);
    }
    if (file.GetStatus() != EC_OK || file.GetRecordSize() != kRecordSize) {
        synced_ = false;
        refusedFile_ = path;
        Report("Cannot access mail database: " + TextOf(path) + ", not a mail file");
        return false;
    }
    count = file.GetCount();
    nextFree = static_cast<std::int32_t>(file.GetUserValue());
    items.reserve(static_cast<std::size_t>(count));
    damaged_.assign(static_cast<std::size_t>(count) + 1, false);
    for (std::int32_t n = 1; n <= count; ++n)
        items.push_back(EmptySlot(n));
    if (file.Open(1) != EC_OK) {
        synced_ = false;
        Report("Cannot access mail database: " + TextOf(path));
        return false;
    }
    // The slots are read a chunk at a time; each is decoded only from its own bytes.
    std::int32_t failed = 0;
    std::vector<std::uint8_t> bytes;
    for (std::int32_t first = 1; first <= count; first += kChunkSlots) {
        const std::int32_t slots = std::min(kChunkSlots, count - first + 1);
        bytes.resize(static_cast<std::size_t>(slots) * kRecordSize);
        const std::uint64_t offset =
            FileDatabuffer::kPrologSize + std::uint64_t(first - 1) * kRecordSize;
        if (file.Read64(bytes.data(), offset, slots * kRecordSize) != 0) {
            failed += slots;
            for (std::int32_t k = 0; k < slots; ++k)
                damaged_[static_cast<std::size_t>(first + k)] = true;
            continue;
        }
        DataBuffer chunk(bytes.data(), slots * kRecordSize);
        for (std::int32_t k = 0; k < slots; ++k)
            if (!DecodeSlot(first + k, chunk, kDataStart + k * kRecordSize))
                ++failed;
    }
    file.Close();
    loadedCount = count;
    if (failed > 0)
        synced_ = false;
    if (failed > 0)
        Report("Cannot access mail database: " + TextOf(path) + ", " + SString(failed) +
               " damaged slots");
    return true;
}

bool MailStore::LoadCutFile(const std::filesystem::path& path) {
    refusedFile_ = path;
    damaged_.assign(1, false);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> prolog(FileDatabuffer::kPrologSize);
    in.read(reinterpret_cast<char*>(prolog.data()), FileDatabuffer::kPrologSize);
    if (!in || byteorder::GetLE32(prolog.data()) != kFileKind ||
        byteorder::GetLE32(prolog.data() + 4) != static_cast<std::uint32_t>(kRecordSize)) {
        Report("Cannot access mail database: " + TextOf(path) + ", not a mail file");
        return false;
    }
    std::vector<std::uint8_t> slot(static_cast<std::size_t>(kRecordSize));
    while (in.read(reinterpret_cast<char*>(slot.data()), kRecordSize)) {
        ++count;
        items.push_back(EmptySlot(count));
        damaged_.push_back(false);
        DataBuffer record(slot.data(), kRecordSize);
        DecodeSlot(count, record, kDataStart);
    }
    nextFree = static_cast<std::int32_t>(byteorder::GetLE32(prolog.data() + 12));
    loadedCount = count;
    Report("Cannot access mail database: " + TextOf(path) + ", damaged; " + SString(count) +
           " slots read");
    return true;
}

bool MailStore::HoldsMessage(std::int32_t id) const {
    const MessagingItem& slot = items[static_cast<std::size_t>(id - 1)];
    return !damaged_[static_cast<std::size_t>(id)] &&
           (slot.sender.Len() != 0 || slot.recipient.Len() != 0 || slot.text.Len() != 0);
}

void MailStore::Relink(const std::vector<std::int32_t>& ids, std::int32_t& head,
                       std::int32_t empty) {
    head = ids.empty() ? empty : ids.front();
    for (std::size_t i = 0; i < ids.size(); ++i)
        items[static_cast<std::size_t>(ids[i] - 1)].next = i + 1 < ids.size() ? ids[i + 1] : 0;
}

void MailStore::RepairChains() {
    damaged_.resize(static_cast<std::size_t>(count) + 1, false);
    // Each slot is linked once. A chain ends where it leaves the slots, comes back to a slot
    // already linked or reaches a slot without a message; in a file so damaged, messages no
    // chain reaches again join their chain (by their outgoing mark) behind it. Every other
    // slot without a message is free.
    std::vector<bool> linked(static_cast<std::size_t>(count) + 1, false);
    bool repaired = false;
    auto walk = [&](std::int32_t head, bool messages) {
        std::vector<std::int32_t> ids;
        std::int32_t id = head;
        while (id >= 1 && id <= count && !linked[static_cast<std::size_t>(id)] &&
               HoldsMessage(id) == messages) {
            linked[static_cast<std::size_t>(id)] = true;
            ids.push_back(id);
            id = items[static_cast<std::size_t>(id - 1)].next;
        }
        const bool ended = id == 0 || (!messages && id == count + 1);
        repaired = repaired || !ended;
        return ids;
    };
    std::vector<std::int32_t> inbox = walk(inboxHead, true);
    std::vector<std::int32_t> outbox = walk(outboxHead, true);
    std::vector<std::int32_t> free = walk(nextFree, false);
    const bool damagedFile =
        repaired || std::find(damaged_.begin(), damaged_.end(), true) != damaged_.end();
    for (std::int32_t id = 1; id <= count; ++id) {
        if (linked[static_cast<std::size_t>(id)])
            continue;
        if (!HoldsMessage(id))
            free.push_back(id);
        else if (damagedFile)
            (items[static_cast<std::size_t>(id - 1)].outgoing != 0 ? outbox : inbox).push_back(id);
    }
    std::vector<std::int32_t> links;
    for (const MessagingItem& slot : items)
        links.push_back(slot.next);
    const std::int32_t heads[] = {inboxHead, outboxHead, nextFree};
    Relink(inbox, inboxHead, 0);
    Relink(outbox, outboxHead, 0);
    Relink(free, nextFree, count + 1);
    for (std::size_t i = 0; i < items.size(); ++i)
        synced_ = synced_ && items[i].next == links[i];
    synced_ = synced_ && heads[0] == inboxHead && heads[1] == outboxHead && heads[2] == nextFree;
    damaged_.clear();
    if (repaired)
        Report(SString("Mail database: damaged chains were mended"));
}

std::vector<std::uint8_t> MailStore::EncodedSlot(std::int32_t id) const {
    DataBuffer record(kRecordSize + 8);
    items[static_cast<std::size_t>(id - 1)].Write(record);
    const std::int32_t length = std::min(record.GetDataLength(), kRecordSize);
    return std::vector<std::uint8_t>(record.GetData(), record.GetData() + length);
}

std::vector<std::uint8_t> MailStore::PrologBytes() const {
    std::vector<std::uint8_t> prolog(FileDatabuffer::kPrologSize, 0);
    byteorder::PutLE32(prolog.data(), kFileKind);
    byteorder::PutLE32(prolog.data() + 4, static_cast<std::uint32_t>(kRecordSize));
    byteorder::PutLE32(prolog.data() + 8, static_cast<std::uint32_t>(count));
    byteorder::PutLE32(prolog.data() + 12, static_cast<std::uint32_t>(nextFree));
    return prolog;
}

bool MailStore::Save() {
    const std::filesystem::path path = MailPath();
    std::error_code error;
    std::filesystem::create_directories(folders_.client, error);
    if (!refusedFile_.empty() && refusedFile_ == path && Exists(path)) {
        std::filesystem::path kept = path;
        kept += ".damaged";
        std::filesystem::rename(path, kept, error);
        if (error) {
            Report("Cannot write mail database: " + TextOf(path));
            return false;
        }
    }
    refusedFile_.clear();
    // The whole file is made anew beside the old one and takes its name in one step, so that
    // the end of the process at any moment leaves either file whole.
    std::vector<std::uint8_t> bytes = PrologBytes();
    bytes.resize(FileDatabuffer::kPrologSize + std::size_t(count) * kRecordSize, 0);
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::vector<std::uint8_t> slot = EncodedSlot(n);
        std::copy(slot.begin(), slot.end(),
                  bytes.begin() + FileDatabuffer::kPrologSize + std::size_t(n - 1) * kRecordSize);
    }
    std::string reason;
    if (!plat::ReplaceFileContents(path.string(), bytes.data(), bytes.size(), reason)) {
        synced_ = false;
        Report("Cannot write mail database: " + TextOf(path) + ", " + SString(reason.c_str()));
        return false;
    }
    synced_ = true;
    // The older file goes only once its messages stand in the new one.
    if (Exists(LegacyMailPath()))
        std::filesystem::remove(LegacyMailPath(), error);
    return true;
}

bool MailStore::StoreSlot(std::int32_t id, const std::vector<std::uint8_t>& before) {
    if (!synced_)
        return Save();
    std::vector<std::uint8_t> after = EncodedSlot(id);
    // A slot behind the file's end is written whole; a record that got shorter clears the
    // rest of its old bytes.
    if (before.empty())
        after.resize(static_cast<std::size_t>(kRecordSize), 0);
    else if (after.size() < before.size())
        after.resize(before.size(), 0);
    // Only the bytes that differ are written: a link or a flag is a few bytes, so the end of
    // the process during the write never touches the texts of a stored message.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    std::size_t end = after.size();
    if (before.size() == after.size())
        while (end > first && before[end - 1] == after[end - 1])
            --end;
    if (first >= end)
        return true;
    return WriteAt(after.data() + first, end - first,
                   FileDatabuffer::kPrologSize + std::uint64_t(id - 1) * kRecordSize + first);
}

bool MailStore::StoreProlog() {
    if (!synced_)
        return Save();
    const std::vector<std::uint8_t> prolog = PrologBytes();
    // The words after the user word stay as they are on disk.
    return WriteAt(prolog.data(), 16, 0);
}

bool MailStore::WriteAt(const std::uint8_t* bytes, std::size_t length, std::uint64_t offset) {
    plat::File file;
    if (file.Open(MailPath().string(), true, plat::FileShare::ReadWrite,
                  plat::FileCreation::OpenExisting) &&
        file.WriteAt(bytes, length, offset) == static_cast<std::int64_t>(length))
        return true;
    synced_ = false;
    Report("Cannot write mail database: " + TextOf(MailPath()));
    return false;
}

bool MailStore::Get(MessagingItem& out, std::int32_t id) const {
    if (id < 1 || id > count)
        return false;
    out = items[static_cast<std::size_t>(id - 1)];
    out.id = id;
    return true;
}

bool MailStore::GetMail(MessagingItem& out, std::int32_t& id) const {
    Log(SString("Get mail"));
    if (!Get(out, id))
        return false;
    id = out.next;
    return true;
}

std::vector<std::int32_t> MailStore::ChainIds(std::int32_t head) const {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = head; id >= 1 && id <= count && ids.size() < std::size_t(count);
         id = items[static_cast<std::size_t>(id - 1)].next)
        ids.push_back(id);
    return ids;
}

bool MailStore::Write(const MessagingItem& item, std::int32_t id) {
    if (id < 1 || id > count)
        return false;
    const std::vector<std::uint8_t> before = EncodedSlot(id);
    Put(item, id);
    return StoreSlot(id, before);
}

void MailStore::Put(const MessagingItem& item, std::int32_t id) {
    MessagingItem& slot = items[static_cast<std::size_t>(id - 1)];
    slot = item;
    slot.id = id;
}

std::int32_t MailStore::LastOf(std::int32_t head) const {
    std::int32_t id = head;
    for (std::int32_t steps = 0; steps < count; ++steps) {
        if (id < 1 || id > count)
            return 0;
        const std::int32_t next = items[static_cast<std::size_t>(id - 1)].next;
        if (next == 0)
            return id;
        id = next;
    }
    return 0;
}

std::int32_t MailStore::Allocate() {
    const std::int32_t id = nextFree;
    if (id > count) {
        for (std::int32_t n = count + 1; n <= id; ++n) {
            items.push_back(EmptySlot(n));
            items.back().next = n + 1;
        }
        count = id;
    }
    const std::int32_t next = items[static_cast<std::size_t>(id - 1)].next;
    nextFree = next == 0 ? count + 1 : next;
    return id;
}

void MailStore::Free(std::int32_t id) {
    const std::vector<std::uint8_t> emptied = EncodedSlot(id);
    items[static_cast<std::size_t>(id - 1)] = EmptySlot(id);
    StoreSlot(id, emptied);
    if (nextFree != count + 1) {
        const std::int32_t last = LastOf(nextFree);
        if (last != 0) {
            const std::vector<std::uint8_t> before = EncodedSlot(last);
            items[static_cast<std::size_t>(last - 1)].next = id;
            StoreSlot(last, before);
        } else {
            nextFree = id; // a damaged free chain is dropped rather than followed
        }
    } else {
        nextFree = id;
    }
    StoreProlog();
}

// Each step reaches the file before the next, references before the contents they lead to: the
// link to the new slot (or the list head), then the message in it, then the prolog that counts
// it. The end of the process between two steps leaves a chain that ends at a blank or missing
// slot, which loading mends, never a stored message that is not found again.
MailStore::Appended MailStore::Append(MessagingItem& item, std::int32_t& head,
                                      std::int32_t* listHead) {
    Log("Post mail " + item.sender + " -> " + item.recipient);
    std::int32_t last = 0;
    if (head != 0) {
        last = LastOf(head);
        if (last == 0) {
            Report("Cannot read mail item :" + SString(head));
            return Appended::kChainDamaged;
        }
    }
    const std::int32_t oldCount = count;
    const std::int32_t newId = Allocate();
    if (last != 0) {
        const std::vector<std::uint8_t> before = EncodedSlot(last);
        items[static_cast<std::size_t>(last - 1)].next = newId;
        StoreSlot(last, before);
    } else if (listHead != nullptr) {
        *listHead = newId;
        SaveIds();
    }
    head = newId;
    // A slot behind the file's end has no bytes yet: it is written whole.
    const std::vector<std::uint8_t> before =
        newId > oldCount ? std::vector<std::uint8_t>() : EncodedSlot(newId);
    item.next = 0;
    Put(item, newId);
    item.id = newId;
    StoreSlot(newId, before);
    StoreProlog();
    // A step whose write failed left the file to be saved whole by the next one; the message is
    // in the file when the file ends in step with the slots.
    return synced_ ? Appended::kStored : Appended::kNotWritten;
}

bool MailStore::PostMail(MessagingItem& item, std::int32_t& head) {
    return Append(item, head, nullptr) == Appended::kStored;
}

bool MailStore::PostToInbox(MessagingItem& item) {
    std::int32_t head = inboxHead;
    return Append(item, head, &inboxHead) == Appended::kStored;
}

bool MailStore::PostToOutbox(MessagingItem& item) {
    std::int32_t head = outboxHead;
    const Appended appended = Append(item, head, &outboxHead);
    // Only a chain that cannot be followed is given up; a message that failed to reach the
    // disk is linked in memory like the others, and goes with them at the next whole save.
    if (appended == Appended::kChainDamaged) {
        outboxHead = 0;
        SaveIds();
    }
    return appended == Appended::kStored;
}

bool MailStore::MarkRead(std::int32_t id, std::int32_t& head) {
    for (const std::int32_t member : ChainIds(head))
        if (member == id) {
            const std::vector<std::uint8_t> before = EncodedSlot(id);
            items[static_cast<std::size_t>(id - 1)].read = 1;
            StoreSlot(id, before);
            return true;
        }
    return false;
}

// The message is unlinked first, then emptied and freed: the end of the process in between
// leaves it linked from nowhere, never a chain cut before a later message.
bool MailStore::Remove(std::int32_t id, std::int32_t& head) {
    const std::vector<std::int32_t> chain = ChainIds(head);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] != id)
            continue;
        const std::int32_t next = items[static_cast<std::size_t>(id - 1)].next;
        if (i > 0) {
            const std::int32_t previous = chain.at(i - 1);
            const std::vector<std::uint8_t> before = EncodedSlot(previous);
            items[static_cast<std::size_t>(previous - 1)].next = next;
            StoreSlot(previous, before);
        } else if (head == inboxHead || head == outboxHead) {
            // The caller writes the head back into its list head; the store keeps it now.
            (head == inboxHead ? inboxHead : outboxHead) = next;
            SaveIds();
        }
        if (i == 0)
            head = next;
        Free(id);
        return true;
    }
    return false;
}
