// The mail record as a mail message's payload: a record that reads is written back and must
// read again to the same bytes, and every written record fits one slot of the mail file.
#include "app/core/data/databuffer.h"
#include "app/online/mail/messagingitem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataBuffer payload(data, static_cast<std::int32_t>(size));
    payload.Rewind();
    MessagingItem item;
    if (!item.Read(payload))
        return 0;
    DataBuffer written;
    item.Write(written);
    if (written.GetDataLength() > MessagingItem::kSlotSize)
        std::abort();
    written.Rewind();
    MessagingItem again;
    if (!again.Read(written))
        std::abort();
    DataBuffer rewritten;
    again.Write(rewritten);
    if (rewritten.GetDataLength() != written.GetDataLength() ||
        std::memcmp(rewritten.GetData(), written.GetData(),
                    static_cast<std::size_t>(written.GetDataLength())) != 0)
        std::abort();
    return 0;
}
