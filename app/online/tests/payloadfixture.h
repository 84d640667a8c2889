#pragma once
// The payload fixtures of the lobby's records (testing/lobbyserver/payloads), which the test
// server sends as well.
#include "app/core/data/databuffer.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace onlinetest {

// The fixture's bytes in a buffer positioned at its start; empty when the file is missing.
inline DataBuffer ReadPayload(const std::string& name) {
    std::ifstream file(std::string(ARDENIX_SOURCE_DIR) + "/testing/lobbyserver/payloads/" + name,
                       std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    DataBuffer buffer(static_cast<const void*>(bytes.data()),
                      static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

} // namespace onlinetest
