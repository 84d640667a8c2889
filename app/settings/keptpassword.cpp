/*
 * A three-state machine around one cached value: Get leads from unread to read, Set and
 * MarkChanged lead to changed, and a save writes only in that last state.
 */
#include "app/settings/keptpassword.h"

#include <string>
#include <utility>

void KeptPassword::ReadLaterFrom(StoreMaker store) {
    store_ = std::move(store);
    value_ = SString();
    state_ = State::Unread;
}

const SString& KeptPassword::Get() const {
    if (state_ == State::Unread) {
        std::string secret;
        value_ = store_ && store_().Lookup(secret) ? SString(secret.c_str()) : SString();
        state_ = State::Read;
    }
    return value_;
}

void KeptPassword::Set(const SString& password) {
    // The value read is set again whenever its dialog is confirmed: that changes nothing.
    if (state_ == State::Read && password == value_)
        return;
    value_ = password;
    state_ = State::Changed;
}

void KeptPassword::MarkChanged() {
    // The value must be read first: marking an unread password as changed would make the save
    // clear the store.
    Get();
    state_ = State::Changed;
}

void KeptPassword::SaveIfChanged(plat::SecretStore store) {
    if (state_ != State::Changed)
        return;
    if (value_.Len() == 0)
        store.Clear();
    else
        store.Store(value_.GetStr());
    state_ = State::Read;
}
