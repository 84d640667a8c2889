#include "app/online/mail/mailstore.h"

#include "app/core/data/byteorder.h"
#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/programlog.h"
#include "app/db/files/filedatabuffer.h"
#include "app/db/files/filestatus.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"

#include <fstream>
#include <system_error>

namespace {

constexpr const char* kMailFile = "duelhall.mail";
constexpr const char* kLegacyMailFile = "mail.rzs";
constexpr const char* kIdsFile = "duelhallmail.rzini";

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

// A free slot: a default message that links nowhere.
MessagingItem EmptySlot(std::int32_t id) {
    MessagingItem slot;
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
    error_ = text;
    Log(text);
}

bool MailStore::DecodeSlot(std::int32_t n, const std::uint8_t* bytes) {
    DataBuffer record(bytes, kRecordSize);
    record.Rewind();
    MessagingItem& slot = items[static_cast<std::size_t>(n - 1)];
    const bool decoded = slot.Read(record);
    slot.id = n;
    return decoded;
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
    count = 0;
    nextFree = 1;
    FileDatabuffer file(EntryOf(path), kRecordSize, kFileKind, true, extension);
    if (file.GetStatus() == EC_BAD_PROLOG) {
        file.Shutdown();
        return LoadCutFile(path);
    }
    if (file.GetStatus() != EC_OK || file.GetRecordSize() != kRecordSize) {
        refusedFile_ = path;
        Report("Cannot access mail database: " + TextOf(path) + ", not a mail file");
        return false;
    }
    count = file.GetCount();
    nextFree = static_cast<std::int32_t>(file.GetUserValue());
    items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 1; n <= count; ++n)
        items.push_back(EmptySlot(n));
    if (file.Open(1) != EC_OK) {
        Report("Cannot access mail database: " + TextOf(path));
        return false;
    }
    std::int32_t failed = 0;
    DataBuffer record(kRecordSize + 8);
    for (std::int32_t n = 1; n <= count; ++n) {
        if (file.ReadRecord(n, record) != EC_OK) {
            ++failed;
            continue;
        }
        if (!DecodeSlot(n, record.GetData()))
            ++failed;
    }
    file.Close();
    loadedCount = count;
    if (failed > 0)
        Report("Cannot access mail database: " + TextOf(path) + ", " + SString(failed) +
               " damaged slots");
    return true;
}

bool MailStore::LoadCutFile(const std::filesystem::path& path) {
    refusedFile_ = path;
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
        DecodeSlot(count, slot.data());
    }
    nextFree = static_cast<std::int32_t>(byteorder::GetLE32(prolog.data() + 12));
    loadedCount = count;
    Report("Cannot access mail database: " + TextOf(path) + ", damaged; " + SString(count) +
           " slots read");
    return true;
}

void MailStore::RepairChains() {
    // Each slot may be linked once: a link beyond the slots, back into a chain or to a slot
    // already linked ends the chain there.
    std::vector<bool> linked(static_cast<std::size_t>(count) + 1, false);
    bool repaired = false;
    auto walk = [&](std::int32_t& head) {
        if (head < 0 || head > count || (head > 0 && linked[static_cast<std::size_t>(head)])) {
            head = 0;
            repaired = true;
        }
        for (std::int32_t id = head; id != 0;) {
            linked[static_cast<std::size_t>(id)] = true;
            std::int32_t& next = items[static_cast<std::size_t>(id - 1)].next;
            if (next < 0 || next > count || (next > 0 && linked[static_cast<std::size_t>(next)])) {
                next = 0;
                repaired = true;
            }
            id = next;
        }
    };
    walk(inboxHead);
    walk(outboxHead);
    if (nextFree < 1 || nextFree > count + 1) {
        nextFree = count + 1;
        repaired = true;
    }
    if (nextFree <= count) {
        std::int32_t freeHead = nextFree;
        walk(freeHead);
        nextFree = freeHead == 0 ? count + 1 : freeHead;
    }
    if (repaired)
        Report(SString("Mail database: damaged chains were cut"));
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
    FileDatabuffer file(EntryOf(path), kRecordSize, kFileKind, true, SString("mail"));
    if (file.GetStatus() != EC_OK || file.GetRecordSize() != kRecordSize ||
        file.Open(2) != EC_OK) {
        Report("Cannot write mail database: " + TextOf(path));
        return false;
    }
    file.Grow(count);
    file.SetUserValue(static_cast<std::uint32_t>(nextFree));
    bool written = file.GetCount() >= count;
    DataBuffer record(kRecordSize + 8);
    for (std::int32_t n = 1; n <= count && written; ++n) {
        record.Clear();
        items[static_cast<std::size_t>(n - 1)].Write(record);
        written = file.WriteRecord(n, record) == EC_OK;
    }
    written = file.Close() == EC_OK && written;
    if (!written) {
        Report("Cannot write mail database: " + TextOf(path));
        return false;
    }
    // The older file goes only once its messages stand in the new one.
    if (Exists(LegacyMailPath()))
        std::filesystem::remove(LegacyMailPath(), error);
    return true;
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
    MessagingItem& slot = items[static_cast<std::size_t>(id - 1)];
    slot = item;
    slot.id = id;
    return true;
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
    if (nextFree != count + 1) {
        const std::int32_t last = LastOf(nextFree);
        if (last != 0)
            items[static_cast<std::size_t>(last - 1)].next = id;
        else
            nextFree = id; // a damaged free chain is dropped rather than followed
    } else {
        nextFree = id;
    }
    items[static_cast<std::size_t>(id - 1)] = EmptySlot(id);
}

bool MailStore::PostMail(MessagingItem& item, std::int32_t& head) {
    Log("Post mail " + item.sender + " -> " + item.recipient);
    std::int32_t last = 0;
    if (head != 0) {
        last = LastOf(head);
        if (last == 0) {
            Log("Cannot read mail item :" + SString(head));
            return false;
        }
    }
    const std::int32_t newId = Allocate();
    head = newId;
    if (last != 0)
        items[static_cast<std::size_t>(last - 1)].next = newId;
    item.next = 0;
    Write(item, newId);
    item.id = newId;
    return true;
}

bool MailStore::PostToInbox(MessagingItem& item) {
    std::int32_t head = inboxHead;
    const bool posted = PostMail(item, head);
    if (posted && inboxHead == 0)
        inboxHead = head;
    return posted;
}

bool MailStore::PostToOutbox(MessagingItem& item) {
    std::int32_t head = outboxHead;
    const bool posted = PostMail(item, head);
    if (!posted)
        outboxHead = 0;
    else if (outboxHead == 0)
        outboxHead = head;
    return posted;
}

bool MailStore::MarkRead(std::int32_t id, std::int32_t& head) {
    for (const std::int32_t member : ChainIds(head))
        if (member == id) {
            items[static_cast<std::size_t>(id - 1)].read = 1;
            return true;
        }
    return false;
}

bool MailStore::Remove(std::int32_t id, std::int32_t& head) {
    const std::vector<std::int32_t> chain = ChainIds(head);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] != id)
            continue;
        const std::int32_t next = items[static_cast<std::size_t>(id - 1)].next;
        if (i == 0)
            head = next;
        else
            items[static_cast<std::size_t>(chain[i - 1] - 1)].next = next;
        Free(id);
        return true;
    }
    return false;
}
