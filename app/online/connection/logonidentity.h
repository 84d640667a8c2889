#pragma once
// LogonIdentity: what the online code logs a user on with or changes a password with: the user
// name, the password, the password hint, the installation's identifier and two numbers, with
// its form as a server message.
#include "app/core/data/guid.h"
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>

class LogonIdentity {
public:
    // Catalog number of the text shown for a password that is too short.
    static constexpr std::int32_t kPasswordTooShortMessage = 3298;

    // The name without its trailing blanks; empty password and hint.
    explicit LogonIdentity(const SString& userName, const Guid& clientId = Guid());
    LogonIdentity(const SString& userName, const SString& password, const SString& hint,
                  const Guid& clientId = Guid());

    // A message of the type (user id 1, value 0) whose payload holds the name, the password,
    // the hint and the two numbers; the client id stays out.
    SocketsMessage ToMessage(std::uint16_t type) const;

    // Whether the password has more than 5 characters.
    static bool IsPasswordLongEnough(const SString& password);
    // The text shown when it has not.
    static SString PasswordTooShortText();

    SString userName;
    SString password;
    SString hint;
    Guid clientId;
    std::int32_t firstValue = 0;
    std::int32_t secondValue = 0;
};
