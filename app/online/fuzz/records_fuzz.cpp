// The readers of the records the playing server sends: the input's first byte picks the
// record, the rest is its payload. No reader may take more than the payload holds, and a record
// that reads is written back where it has a writer.
#include "app/core/data/accounttexts.h"
#include "app/core/data/databuffer.h"
#include "app/core/nations/geoposition.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/countlist.h"
#include "app/online/groupitem.h"
#include "app/online/pubpointdata.h"
#include "app/online/roomlistdata.h"
#include "app/online/staffrecords.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Reads one record of the kind from the payload.
void ReadRecord(std::uint8_t kind, DataBuffer& payload) {
    switch (kind % 9) {
    case 0: {
        GroupItem room;
        if (room.Read(payload)) {
            const GroupItem copy(room);
            copy.GetCountText();
        }
        break;
    }
    case 1: {
        RoomListData list;
        list.Read(payload);
        for (std::int32_t id : {0, 1, 100, -1})
            list.FindRoom(id);
        break;
    }
    case 2: {
        CountList list;
        list.Read(payload);
        break;
    }
    case 3: {
        GreetingRecord greeting;
        if (greeting.Read(payload)) {
            DataBuffer out;
            greeting.Write(out);
        }
        break;
    }
    case 4: {
        RZPubPointData point;
        if (point.ReadPayload(payload)) {
            DataBuffer out;
            point.WritePayload(out);
        }
        break;
    }
    case 5: {
        AccountTexts texts;
        if (texts.ReadFrom(payload)) {
            DataBuffer out;
            texts.WriteTo(out);
        }
        break;
    }
    case 6: {
        ClientData client;
        if (client.ReadPayload(payload)) {
            DataBuffer out;
            client.WritePayload(out);
        }
        break;
    }
    case 7: {
        RZChatStreamData line;
        line.Read(payload);
        break;
    }
    default: {
        GeoPosition position;
        position.Read(payload);
        position.FormatDegMinSec();
        position.FormatDecimal();
        position.FormatDecimalShort();
        const GeoPosition paris{48.8566, 2.3522, 0};
        position.DistanceKm(paris);
        position.ApproxMiles(paris);
        position.Interpolate(paris, 0.5);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    ReadRecord(data[0], payload);
    if (payload.GetPosition() > 4 + length || payload.GetDataLength() != length)
        std::abort();
    return 0;
}
