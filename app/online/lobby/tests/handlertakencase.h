#pragma once
// The case table of a lobby handler's "takes only its own family" test: a message the handler
// is offered, and the name it notes in the record of handled messages when the message is of
// its family.
#include "app/online/connection/socketsmessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobbytest {

struct HandlerTakenCase {
    const char* name;
    SocketsMessage message;
    // The handler name noted, or null when the message is not taken.
    const char* handler;
};

// The handler takes the case's message exactly when the case names a handler, and the record
// of handled messages then holds that name alone; nothing is noted for a message it leaves.
template <class Handler>
void ExpectTakenAsTheCaseSays(Handler& handler, const HandlerTakenCase& taken,
                              const std::vector<std::string>& handled) {
    SocketsMessage message = taken.message;
    const bool expected = taken.handler != nullptr;
    EXPECT_EQ(handler.Handle(message), expected);
    if (expected)
        EXPECT_EQ(handled, std::vector<std::string>{taken.handler});
    else
        EXPECT_TRUE(handled.empty());
}

} // namespace lobbytest
