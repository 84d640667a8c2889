#pragma once
// The administration dialogs of the greeting editor and the new account's name. Each runs on
// what a caller installed and is cancelled without it. (The users dialogs are
// cmanageusersdia.h, the statistics adminstatisticsdia.h.)
#include "app/online/staffrecords.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

// The greeting editor over the server's greeting; true and the record edited on OK.
class CAdminGreetingDia {
public:
    using Answer = std::function<bool(GreetingRecord& greeting)>;
    explicit CAdminGreetingDia(GreetingRecord& greeting) : greeting_(greeting) {}
    bool DoModal();
    static void SetAnswer(Answer answer);

private:
    GreetingRecord& greeting_;
};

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
