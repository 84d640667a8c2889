/*
 * Prepares the user's identity and writes it as a server message payload. Both constructors cut
 * trailing blanks from the name alone, so ToMessage sends the shortened name but the password and
 * hint exactly as they were given.
 */
#include "app/online/connection/logonidentity.h"

#include "app/core/texts/messagecatalog.h"

namespace {

// Only the space character is cut: "Ann  " becomes "Ann", and a name of nothing but spaces ends at
// length 0 and comes back empty.
SString WithoutTrailingBlanks(const SString& text) {
    unsigned length = text.Len();
    while (length > 0 && text.GetStr()[length - 1] == ' ')
        --length;
    return SString(text.GetStr(), 0, length);
}

} // namespace

LogonIdentity::LogonIdentity(const SString& name, const Guid& id)
    : userName(WithoutTrailingBlanks(name)), clientId(id) {}

LogonIdentity::LogonIdentity(const SString& name, const SString& pass, const SString& passHint,
                             const Guid& id)
    : userName(WithoutTrailingBlanks(name)), password(pass), hint(passHint), clientId(id) {}

SocketsMessage LogonIdentity::ToMessage(std::uint16_t type) const {
    SocketsMessage message(type, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteString(userName);
    payload.WriteString(password);
    payload.WriteString(hint);
    payload.WriteInt(firstValue);
    payload.WriteInt(secondValue);
    return message;
}

bool LogonIdentity::IsPasswordLongEnough(const SString& text) {
    // Five characters fail, six pass.
    return text.Len() > 5;
}

SString LogonIdentity::PasswordTooShortText() {
    return GetMessageText(kPasswordTooShortMessage);
}
