#pragma once
// The new account's name of the administrators, asked, confirmed and checked; it runs on what
// a caller installed and is cancelled without it. (The users dialogs are cmanageusersdia.h,
// the statistics adminstatisticsdia.h, the greeting cadmingreetingdia.h.)
#include "app/online/staffrecords.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

// The name of a new account: asked, confirmed and checked against the longest name the
// server keeps.
class CAdminNewAccountDia {
public:
    static constexpr std::int32_t kMaxName = 16;
    // Asks for the name (false: cancelled).
    using NameAnswer = std::function<bool(SString& name)>;

    // The name when it was given and is not too long; false otherwise. A name that is too
    // long is refused with "<name> is <n> characters too long" in an information box.
    bool DoModal(SString& name);
    // The refusal of a name that is too long; empty for a name that fits.
    static SString TooLongText(const SString& name);
    static void SetNameAnswer(NameAnswer answer);
};
