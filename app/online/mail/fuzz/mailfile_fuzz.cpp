// The mail store over a damaged file: the input's first byte picks "duelhall.mail" (even) or
// the older "mail.rzs" (odd) and the second the inbox head; the rest is the file. The store
// loads it, walks both chains, posts, marks, removes and saves; no walk may loop and no slot
// be read outside the file.
#include "app/online/mail/mailstore.h"
#include "app/settings/rzconfig.h"
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::filesystem::path root = fuzz::ScratchFolder();
    MailStore::Folders folders{root / "Client", root / "Program"};
    std::error_code ignored;
    std::filesystem::remove_all(root / "Client", ignored);
    std::filesystem::remove_all(root / "Program", ignored);
    std::filesystem::create_directories(folders.client);
    std::filesystem::create_directories(folders.appDataProgram);
    const std::filesystem::path file =
        (data[0] & 1) != 0 ? folders.appDataProgram / "mail.rzs" : folders.client / "duelhall.mail";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 2), std::streamsize(size - 2));
    {
        RZConfig ids(DirEntry(SString((folders.client / "duelhallmail.rzini").string().c_str())));
        ids.ResetGroup(SString("Ids"));
        ids.WriteInt(SString("Inbox"), data[1] % 8);
        ids.WriteInt(SString("Outbox"), data[1] / 8);
    }
    MailStore store(folders);
    MessagingItem item;
    for (const std::int32_t head : {store.inboxHead, store.outboxHead})
        for (std::int32_t id = head, steps = 0; id != 0 && store.GetMail(item, id); ++steps)
            if (steps > store.count)
                std::abort();
    MessagingItem posted;
    posted.sender = "fuzz";
    posted.recipient = "Fenna";
    store.PostToInbox(posted);
    std::int32_t head = store.inboxHead;
    store.MarkRead(posted.id, head);
    store.Remove(1, head);
    store.inboxHead = head;
    store.Save();
    return 0;
}
