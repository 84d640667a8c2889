#pragma once
// The connection state of the computer and the dial-up helpers. Linux has no dial-up of its
// own: a connection is what the system's network report says, dialling answers whether the
// computer is online, and hanging up only asks the user when told to.
#include <functional>

namespace plat {

// Whether the computer reaches the internet (or the report does not know).
bool IsInternetConnected();

// Asks the user whether to hang up; true for Yes.
using HangUpQuestion = std::function<bool()>;

class DialUpConnection {
public:
    // Answers whether a connection is there; remembers it as dialled.
    bool Dial();
    // When ask, the question must be answered Yes; then the connection counts as closed.
    bool HangUp(bool ask, const HangUpQuestion& question = {});
    bool IsDialled() const { return dialled; }

private:
    bool dialled = false;
    unsigned connection = 0;
};

// Ends an automatic dial-up connection; when ask, only after a Yes to the question.
bool HangUpAutodial(bool ask, const HangUpQuestion& question = {});

} // namespace plat
