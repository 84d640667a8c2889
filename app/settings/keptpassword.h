#pragma once
// KeptPassword: a password the settings keep out of their files (in the desktop's keyring, else
// in a file only the user may read), read from there when it is first asked for. Looking it up
// while the settings load would load the keyring's library and wait for the session bus (and
// for the keyring's start) at every start of the program, for a password that only an upload
// or a log-on needs. A save writes it back only when it was set since it was read, so that a
// password nobody asked for stays where it is.
#include "framework/base/sstring.h"
#include "platform/system/secretstore.h"

#include <functional>

class KeptPassword {
public:
    // Makes the store that holds the password.
    using StoreMaker = std::function<plat::SecretStore()>;

    // Forgets the value; the password is read from the store when first asked for.
    void ReadLaterFrom(StoreMaker store);
    // The password, read from its store on the first call after ReadLaterFrom; empty when none
    // is stored.
    const SString& Get() const;
    // Replaces the password; the next save writes it (an empty one clears the store). Setting
    // the value that was read changes nothing.
    void Set(const SString& password);
    // Makes the next save write the password as it is (read from its store first when unread).
    void MarkChanged();
    // Writes a password set since it was read (or last saved) to the store; an unread or
    // unchanged one stays as it is.
    void SaveIfChanged(plat::SecretStore store);

private:
    enum class State {
        Unread,  // in its store, not read yet
        Read,    // the value is what the store holds
        Changed, // set since it was read
    };

    mutable SString value_;
    mutable State state_ = State::Changed;
    StoreMaker store_;
};
