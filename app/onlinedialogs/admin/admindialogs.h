#pragma once
// The administration dialogs: the users dialogs of the staff and the operators (modeless,
// filled with the server's user records), the server statistics, the greeting editor and the
// new account's name. Each runs on what a caller installed and is cancelled without it.
#include "app/online/staffrecords.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

// One user record line of a users dialog.
struct AdminUserLine {
    SString name;
    std::int32_t rank = 0;
};

// The users dialog of the server staff (dialog 5231), kept open while records arrive.
class CAdminUsersDia {
public:
    static constexpr int kDialogId = 5231;
    // What the installed window shows of the dialog; called on each change.
    using Shown = std::function<void(const CAdminUsersDia&)>;

    CAdminUsersDia() = default;
    virtual ~CAdminUsersDia() = default;
    void AddUser(const AdminUserLine& line);
    const std::vector<AdminUserLine>& GetUsers() const { return users_; }
    static void SetShown(Shown shown);

private:
    std::vector<AdminUserLine> users_;
};

// The users dialog of the operators (dialog 25023): mode 0 from message 439, 1 from 454.
class CSysopUsersDia : public CAdminUsersDia {
public:
    static constexpr int kSysopDialogId = 25023;
    explicit CSysopUsersDia(int mode) : mode_(mode) {}
    int GetMode() const { return mode_; }

private:
    int mode_;
};

// The server statistics: four counts the server sends.
class AdminStatisticsDia {
public:
    using Answer = std::function<void(const AdminStatisticsDia&)>;
    explicit AdminStatisticsDia(std::vector<std::int32_t> counts) : counts_(std::move(counts)) {}
    void DoModal() const;
    const std::vector<std::int32_t>& GetCounts() const { return counts_; }
    static void SetAnswer(Answer answer);

private:
    std::vector<std::int32_t> counts_;
};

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
