#include "app/online/thalers/thalerstexts.h"

#include "app/core/data/databuffer.h"

namespace thalers {

bool ReadText(DataBuffer& payload, std::int32_t limit, SString& text) {
    text = SString();
    if (payload.Available() <= 0)
        return true;
    return payload.ReadString(text, limit);
}

bool SkipExtension(DataBuffer& payload) {
    if (payload.Available() <= 0)
        return true;
    const std::int32_t length = payload.ReadInt();
    if (length < 0 || length > payload.Available())
        return false;
    payload.Skip(length);
    return true;
}

void WriteExtension(DataBuffer& payload) {
    payload.WriteInt(0);
}

} // namespace thalers
