#include "app/editor/keylink.h"

#include "app/editor/cbuffer.h"

namespace {
constexpr int kKeyLinkType = 10;
} // namespace

KeyLink::KeyLink(CBuffer& reader) : AHyperLink(kKeyLinkType, DisplayPicture) {
    entryNumber = reader.ReadLong();
    keyId = reader.ReadLong();
    SetReadStatus(reader);
}

void KeyLink::Store(CBuffer& writer) const {
    writer.WriteLong(entryNumber);
    writer.WriteLong(static_cast<std::int32_t>(keyId));
}
