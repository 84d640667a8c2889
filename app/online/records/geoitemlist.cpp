/*
 * Reads a counted list of fixed-size items from a message into byte vectors; the kind decides the
 * accepted sub-types, the item size and the count limit. FromMessage clears the object first,
 * fills a local list and moves it in only at the end, so a failed read never leaves half a list.
 */
#include "app/online/records/geoitemlist.h"

#include "app/online/connection/socketsmessage.h"

namespace {

std::int32_t MaxCount(GeoItemKind kind) {
    return kind == GeoItemKind::MapPicture ? GeoItemList::kMaxMapItems : GeoItemList::kMaxItems;
}

} // namespace

std::int32_t GeoItemList::ItemBytes(GeoItemKind kind) {
    return kind == GeoItemKind::MapPicture ? kMapItemBytes : kItemBytes;
}

bool GeoItemList::CarriesKind(std::uint16_t subType, GeoItemKind kind) {
    switch (kind) {
    case GeoItemKind::Places:
        return subType == kPlacesSubType || subType == kMorePlacesSubType;
    case GeoItemKind::Location:
        return subType == kLocationSubType;
    case GeoItemKind::MapPicture:
        return subType == kMapPictureSubType;
    }
    return false;
}

bool GeoItemList::FromMessage(SocketsMessage& message, GeoItemKind kind) {
    *this = GeoItemList();
    if (!CarriesKind(message.subType, kind))
        return false;
    DataBuffer& buffer = message.GetReadStream();
    if (buffer.Available() < 12)
        return false;
    GeoItemList read;
    read.listValue = buffer.ReadInt();
    read.listExtra = buffer.ReadInt();
    read.count = buffer.ReadInt();
    const std::int32_t itemBytes = ItemBytes(kind);
    // The count is checked before it sizes an allocation. With 200 bytes left and items of 96
    // bytes, 200 / 96 = 2, so a count of 3 is refused.
    if (read.count < 0 || read.count > MaxCount(kind) ||
        buffer.Available() / itemBytes < read.count)
        return false;
    read.items.assign(static_cast<std::size_t>(read.count), Item(itemBytes));
    for (Item& item : read.items)
        buffer.Read(item.data(), itemBytes);
    *this = std::move(read);
    return true;
}
