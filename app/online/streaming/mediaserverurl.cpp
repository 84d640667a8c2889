/*
 * Reads and writes a room's publishing points, copies lists of them and builds the viewer's entry
 * for one. ReadPayload appends to what the list already holds, while WritePayload writes the whole
 * list. The owns flag decides whether a copy clones or shares the points.
 */
#include "app/online/streaming/mediaserverurl.h"

#include "app/core/data/databuffer.h"

#include <memory>
#include <string>

// The base takes other.owns because this object's own flag is set only after the base is built.
MediaServerUrlList::MediaServerUrlList(const MediaServerUrlList& other)
    : PointerList(other.GetCount() + 1, other.owns), owns(other.owns) {
    for (std::int32_t i = 0; i < other.GetCount(); ++i)
        Append(owns ? new MediaServerUrl(*other[i]) : other[i]);
}

bool MediaServerUrlList::ReadPayload(DataBuffer& buffer) {
    if (!owns)
        return false;
    const std::int32_t count = buffer.ReadInt();
    if (count < 0 || count > kMaxPoints)
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        auto point = std::make_unique<MediaServerUrl>();
        if (!point->ReadPayload(buffer))
            return false;
        // Released only once read whole: a point cut short is freed by its unique_ptr and does not
        // enter the list.
        Append(point.release());
    }
    return true;
}

void MediaServerUrlList::WritePayload(DataBuffer& buffer) const {
    buffer.WriteInt(GetCount());
    for (std::int32_t i = 0; i < GetCount(); ++i)
        (*this)[i]->WritePayload(buffer);
}

StreamingItem::StreamingItem(const RZPubPointData& point)
    : point(point),
      text((std::string(point.serverName.GetStr()) + "/" + point.pointName.GetStr()).c_str()) {}
