#pragma once
// MailStore: the user's received and sent mail on disk, in the fixed-slot file "duelhall.mail"
// of the client folder (an older "mail.rzs" of the program's application-data folder is still
// read), with the inbox and outbox chain heads in "duelhallmail.rzini". Slots are linked into
// the inbox, the outbox and the free chain through each message's `next`; every walk stops
// after `count` steps, so that a damaged file cannot make it loop.
//
// Every change reaches the mail file before the operation answers, a few bytes in place where
// a link or a flag changes, each step written before the next, references before what they
// lead to, so that a process ended at any moment loses no message an operation reported as
// stored (loading mends a chain cut short). A file that must be written whole (an older file,
// a damaged one, mended chains) is made anew beside the old and renamed over it.
#include "app/online/mail/messagingitem.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class DataBuffer;

class MailStore {
public:
    // The slot size of the files this store reads and writes.
    static constexpr std::int32_t kRecordSize = MessagingItem::kSlotSize;
    // The file kind in the mail file's prolog.
    static constexpr std::uint32_t kFileKind = 1;

    // Where the store's files are.
    struct Folders {
        std::filesystem::path client;         // "duelhall.mail" and "duelhallmail.rzini"
        std::filesystem::path appDataProgram; // the older "mail.rzs"
    };

    // The running program's folders (the current folder without a running program), loaded.
    MailStore();
    // The given folders, loaded.
    explicit MailStore(const Folders& folders);
    // Saves the heads, then the slots when the file does not hold them yet.
    ~MailStore();
    MailStore(const MailStore&) = delete;
    MailStore& operator=(const MailStore&) = delete;

    // Whether "duelhall.mail" or "mail.rzs" exists.
    bool FilesExist() const;
    // The heads from the chess settings' "InboxId" and "OutboxId", then from the ids file.
    void LoadIds();
    // Writes the heads into the ids file's group "Ids".
    void SaveIds() const;
    // Reads every slot of the mail file; false when the file cannot be read (its slots stay
    // default messages). A damaged chain is cut where it leaves the slots or meets a slot
    // already linked.
    bool Load();
    // Writes every slot into a new "duelhall.mail", which replaces the old one in one step,
    // and then deletes an older "mail.rzs"; a file that was refused at loading is kept beside
    // it as "duelhall.mail.damaged". False (reported) when the file could not be written.
    bool Save();

    // Copies slot id into out and sets its id; false outside 1 .. count.
    bool Get(MessagingItem& out, std::int32_t id) const;
    // Get, and on success id := the message's next.
    bool GetMail(MessagingItem& out, std::int32_t& id) const;
    // The ids of the chain that starts at head, in chain order.
    std::vector<std::int32_t> ChainIds(std::int32_t head) const;
    // Copies the message into slot id, in memory and in the file; false outside 1 .. count.
    bool Write(const MessagingItem& item, std::int32_t id);
    // Appends the message to the chain at head; head := the new message's id. A new chain's
    // head is the caller's to keep. True when the message is in the file; false (reported) when
    // the chain cannot be followed, and nothing was added, or when the file could not be
    // written: the message is then in the store's memory only, until a later save succeeds.
    bool PostMail(MessagingItem& item, std::int32_t& head);
    // PostMail to the inbox (the head moves only when the inbox was empty); the head is in the
    // ids file when this answers.
    bool PostToInbox(MessagingItem& item);
    // PostMail to the outbox; an outbox chain that cannot be followed is emptied.
    bool PostToOutbox(MessagingItem& item);
    // Sets read on message id of the chain at head, in memory and in the file.
    bool MarkRead(std::int32_t id, std::int32_t& head);
    // Unlinks message id from the chain at head (head moves when the first goes) and frees it;
    // when head is the inbox's or the outbox's head, that head moves with it.
    bool Remove(std::int32_t id, std::int32_t& head);
    // Takes the first free slot, growing the store when none is free.
    std::int32_t Allocate();
    // Empties slot id and appends it to the free chain, in memory and in the file.
    void Free(std::int32_t id);

    // Every load, save or post failure so far, empty when there was none.
    const SString& GetError() const { return error_; }
    // The newest of them, empty when there was none.
    const SString& GetLastError() const { return lastError_; }
    // The mail file's path.
    std::filesystem::path MailPath() const;
    // The older mail file's path.
    std::filesystem::path LegacyMailPath() const;
    // The ids file's path.
    std::filesystem::path IdsPath() const;

    std::int32_t count = 0;
    std::vector<MessagingItem> items;
    std::int32_t nextFree = 1;
    std::int32_t recordSize = kRecordSize;
    std::int32_t loadedCount = 0;
    std::int32_t inboxHead = 0;
    std::int32_t outboxHead = 0;

private:
    // Reads the slots of a file whose prolog FileDatabuffer refused but whose kind and slot size
    // are right: as many whole slots as the file holds.
    bool LoadCutFile(const std::filesystem::path& path);
    // Decodes slot n from the slot bytes at start in slots; a slot that does not decode stays
    // a blank message.
    bool DecodeSlot(std::int32_t n, DataBuffer& slots, std::int32_t start);
    // Mends the chains and the free list where they leave the slots, loop, meet or pass a
    // damaged slot.
    void RepairChains();
    // Whether slot id holds an undamaged message.
    bool HoldsMessage(std::int32_t id) const;
    // Links the slots in order from head (empty: the head for no slot).
    void Relink(const std::vector<std::int32_t>& ids, std::int32_t& head, std::int32_t empty);
    // Notes a failure once in the program log and keeps it for GetError.
    void Report(const SString& text);
    // The last slot of the chain at head, or 0 when the chain is damaged.
    std::int32_t LastOf(std::int32_t head) const;
    // What an append did.
    enum class Appended {
        kStored,       // linked and in the file
        kNotWritten,   // linked in memory; the file could not be written
        kChainDamaged, // the chain cannot be followed: nothing was added
    };
    // PostMail; listHead, when given, is the list head that an empty chain's new message
    // becomes (stored at once).
    Appended Append(MessagingItem& item, std::int32_t& head, std::int32_t* listHead);
    // Copies the message into slot id in memory only.
    void Put(const MessagingItem& item, std::int32_t id);
    // Slot id's record as the file holds it (without the zeros that fill the slot).
    std::vector<std::uint8_t> EncodedSlot(std::int32_t id) const;
    // The 512 bytes of the file's prolog.
    std::vector<std::uint8_t> PrologBytes() const;
    // Writes the bytes of slot id that differ from `before` (its record before the change;
    // empty for a slot behind the file's end, which is written whole); a file not in step
    // with the slots is saved whole instead. False (reported) when the write failed.
    bool StoreSlot(std::int32_t id, const std::vector<std::uint8_t>& before);
    // Writes the prolog's count and next free slot, as StoreSlot.
    bool StoreProlog();
    // Writes the bytes at the offset of the mail file; a failure is reported and leaves the
    // next change to save the whole file.
    bool WriteAt(const std::uint8_t* bytes, std::size_t length, std::uint64_t offset);

    Folders folders_;
    std::filesystem::path refusedFile_;
    // The slots that failed to read at loading (index 0 unused), until the chains are mended.
    std::vector<bool> damaged_;
    SString error_;
    SString lastError_;
    // Whether the mail file holds exactly the slots and prolog in memory, so that a change may
    // be written in place.
    bool synced_ = false;
};
