#pragma once
// What a record hands the connection layer to send: the header words a record fixes and its
// payload. The connection layer builds the server message from it.
#include "app/core/data/databuffer.h"

#include <cstdint>

struct MessageDraft {
    std::uint16_t type = 0;
    std::int32_t userId = 0;
    std::int32_t value = 0;
    DataBuffer payload;
};
