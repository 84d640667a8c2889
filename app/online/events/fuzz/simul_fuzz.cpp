// The simul's settings file: a record that reads is used as the master's client uses it (the
// invitation and results pages, the board names, the announcement) and written back.
#include "app/core/data/databuffer.h"
#include "app/online/events/simul.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200000)
        return 0;
    DataBuffer record(data, static_cast<std::int32_t>(size));
    record.Rewind();
    Simul simul(nullptr, SString("fuzz"));
    if (simul.Read(record)) {
        simul.GetInvitationHtml();
        simul.GetModeText();
        for (std::int32_t board = 0; board < simul.boards && board < 64; ++board) {
            simul.GetWhiteName(board);
            simul.GetBlackName(board);
        }
        simul.Announce();
        DataBuffer out;
        simul.Write(out);
    }
    if (record.GetPosition() > 4 + static_cast<std::int32_t>(size))
        std::abort();
    return 0;
}
