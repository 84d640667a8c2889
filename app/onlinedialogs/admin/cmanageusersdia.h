#pragma once
// The user administration dialogs: CManageUsersDia, the modeless base that finds an account by
// name, shows the server's account record (a working copy, RZPlayerDataEx), acts on it (kick
// out, locks, look-ups, resets, views) and saves it; CAdminUsersDia, the administrators' form
// with the Elo, expiry, title and encoder fields; CSysopUsersDia, the system operators' form
// with the subscription extension, full or restricted (only finding and the views).
// The server checks every right itself; the dialog's greyed actions only spare requests.
#include "app/core/events/appeventbus.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/rzdialog.h"
#include "app/online/accounts/rzplayerdataex.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/staffrecords.h"
#include "platform/system/clock.h"

#include <cstdint>
#include <functional>

class QuarnLobbyManager;

class CManageUsersDia : public RZModelessDialog, public AppEventBusDevice {
public:
    // Controls of both templates.
    static constexpr int kUserName = 1001;
    static constexpr int kIpNumber = 2385;
    static constexpr int kSave = 1049;
    static constexpr int kFind = 1048;
    static constexpr int kKickOut = 2300;
    static constexpr int kLockGuid = 2301;
    static constexpr int kLockIp = 2302;
    static constexpr int kViewElo = 2306;
    static constexpr int kRankInfo = 2307;
    static constexpr int kResetElo = 2309;
    static constexpr int kPicture = 2310;
    static constexpr int kResetPassword = 1047;
    static constexpr int kGuids = 2470;
    static constexpr int kIps = 2471;
    static constexpr int kTraceRoute = 2491;
    static constexpr int kSilenced = 2548;
    static constexpr int kTempSilenced = 2551;
    static constexpr int kNoThalers = 2549;
    static constexpr int kNoRated = 2550;
    static constexpr int kHelper = 2553;
    static constexpr int kNoPictures = 2552;
    static constexpr int kDeleted = 2303;
    static constexpr int kUpperBound = 2304;
    static constexpr int kRank = 2155;
    static constexpr int kRemarks = 2298;
    static constexpr int kEMail = 1942;
    static constexpr int kFirstName = 1257;
    static constexpr int kLastName = 1255;
    static constexpr int kClient = 1256;
    static constexpr int kRankText = 2020;
    static constexpr int kGeoPos = 1258;
    static constexpr int kCreated = 2021;
    static constexpr int kLastLogin = 2022;
    static constexpr int kSuspected = 2023;
    static constexpr int kGuidText = 2024;
    static constexpr int kBehaviour = 2025;
    static constexpr int kFairness = 2026;
    static constexpr int kApplause = 2027;

    // Requests.
    static constexpr std::uint16_t kFindRequest = Wire(MessageType::FindUser);
    static constexpr std::uint16_t kRestrictedFindRequest = Wire(MessageType::RestrictedFindUser);
    static constexpr std::uint16_t kSaveRequest = Wire(MessageType::SaveUser);
    static constexpr std::uint16_t kKickRequest = Wire(MessageType::KickUser);
    static constexpr std::uint16_t kGuidLookUp = Wire(MessageType::GuidLookUp);
    static constexpr std::uint16_t kIpLookUp = Wire(MessageType::AddressLookUp);
    static constexpr std::uint16_t kGuidLock = Wire(MessageType::GuidLock);
    static constexpr std::uint16_t kIpLock = Wire(MessageType::AddressLock);
    static constexpr std::uint16_t kRankInfoRequest = Wire(MessageType::RankRequirements);
    static constexpr std::int32_t kMaxRemarks = 80;

    // Account flag bits.
    static constexpr std::int32_t kFlagEncoder = 0x2;
    static constexpr std::int32_t kFlagSilenced = 0x40;
    static constexpr std::int32_t kFlagNoThalers = 0x80;
    static constexpr std::int32_t kFlagNoRated = 0x100;
    static constexpr std::int32_t kFlagTempSilenced = 0x400;
    static constexpr std::int32_t kFlagNoPictures = 0x800;
    static constexpr std::int32_t kFlagHelper = 0x1000;

    // The new password of Reset PW, shown once to the operator; the program's windows install
    // the box, without one the operator is told through the feedback manager.
    using PasswordShown = std::function<void(const SString& name, const SString& password)>;
    static void SetPasswordShown(PasswordShown shown);

    CManageUsersDia(unsigned templateId, QuarnLobbyManager* manager);
    ~CManageUsersDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnAppEvent(AppEvent& event) override;

    // Fills the dialog with the account and enables its actions.
    virtual void ShowUser(const RZPlayerDataEx& account) = 0;
    // Enables or disables the actions that need a shown account.
    virtual void EnableActions(bool enable);

    const RZPlayerDataEx& GetAccount() const { return account_; }
    // The window of the frame that was current when the dialog was made; null without one.
    plat::CWnd* GetFrameParent() { return frameParent_.Get(); }
    QuarnLobbyManager* GetManager() const { return manager_; }
    // The newest open dialog, the one the server's accounts go to; null when none is open.
    static CManageUsersDia*& CurrentUserDialog();

    // The actions, as their buttons run them.
    void Find();
    virtual void Save() = 0;
    void KickOut();
    void LockGuid();
    void LockIp();
    void LookUpGuids();
    void LookUpIps();
    void ResetPassword();
    void ResetElo();
    void TraceRoute();
    void ViewElo();
    void RankInfo();
    void Picture();

protected:
    // What both dialogs show of the account (every field but the subclass's own).
    void ShowCommon(const RZPlayerDataEx& account, bool withAddress);
    // The rank combo box and "Is Upper Bound" from the account's rank bounds.
    void ShowRank();
    // The rank bounds from the combo box; with upperBoundCounts the check box alone applies.
    void SaveRank(bool upperBoundCounts);
    // The flag bits of the check boxes into the account's flags, the others kept.
    void SaveFlags(const std::initializer_list<std::pair<int, std::int32_t>>& boxes);
    // The remarks edit, cut to 80 characters, into the account; false when longer ones were
    // typed (the exchange then stops).
    bool SaveRemarks();
    void Check(int id, bool checked);
    bool IsChecked(int id) const;
    void Enable(int id, bool enable);
    void Hide(int id);
    void Send(SocketsMessage& message);
    virtual bool IsRestricted() const { return false; }
    // The highest rank code the combo box lists.
    virtual std::int32_t GetTopRank() const = 0;
    // The Username edit's text.
    SString TypedName() const;
    // Sets a control's text without taking it for the operator's edit.
    void SetText(int id, const SString& text);

    RZPlayerDataEx account_;

private:
    // Return in the Username field finds the account, as Find does: the dialog is modeless, so
    // its keys reach it through the program's message filter. Answers whether it took the key.
    static long FindOnReturn(plat::HWND window, plat::UINT message, plat::WPARAM key, plat::LPARAM);
    void BringToTop();
    void SendLock(TimeLockedItem& lock, std::uint16_t type, const SString& caption);

    QuarnLobbyManager* manager_;
    CurrentFrameParent frameParent_;
    bool filling_ = false;
};

class CAdminUsersDia : public CManageUsersDia {
public:
    // Its own number: 5231 is the engine management's.
    static constexpr unsigned kTemplate = 5282;
    static constexpr int kElo = 1299;
    static constexpr int kEloSpin = 2490;
    static constexpr int kDns = 2289;
    static constexpr int kExpires = 2305;
    static constexpr int kFideTitle = 2308;
    static constexpr int kFm = 2088;
    static constexpr int kIm = 2089;
    static constexpr int kGm = 2090;
    static constexpr int kEncoder = 2429;
    static constexpr int kThalers = 2034;
    static constexpr int kDetails = 2519;
    static constexpr int kEvents = 25099;
    static constexpr int kMaxElo = 4000;
    // The rating category of the Elo edit: that of the game flag value 2.
    static constexpr std::uint32_t kEloFlags = 2;

    explicit CAdminUsersDia(QuarnLobbyManager* manager) : CManageUsersDia(kTemplate, manager) {}

    plat::BOOL OnInitDialog() override;
    void ShowUser(const RZPlayerDataEx& account) override;
    void EnableActions(bool enable) override;
    void Save() override;

private:
    std::int32_t GetTopRank() const override { return 9; }
    // The expiry date picker's date: GDT_VALID with the date, GDT_NONE when the field is
    // empty, GDT_ERROR when it holds no date.
    plat::LRESULT PickerDate(plat::SYSTEMTIME& date) const;
};

class CSysopUsersDia : public CManageUsersDia {
public:
    static constexpr unsigned kTemplate = 25023;
    static constexpr int kExpiryText = 2632;
    static constexpr int kExtend = 2305;
    static constexpr std::uint16_t kExtendRequest = Wire(MessageType::ExtendUserSubscription);
    static constexpr std::int32_t kExtendDays = 31;

    CSysopUsersDia(QuarnLobbyManager* manager, bool restricted)
        : CManageUsersDia(kTemplate, manager), restricted_(restricted) {}

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void ShowUser(const RZPlayerDataEx& account) override;
    void EnableActions(bool enable) override;
    void Save() override;
    void Extend();

private:
    bool IsRestricted() const override { return restricted_; }
    std::int32_t GetTopRank() const override { return 7; }

    bool restricted_;
};

// Create the dialogs over the current frame, shown, for the lobby manager; null when the
// window cannot be made.
CAdminUsersDia* OpenAdminUsersDialog(QuarnLobbyManager* manager);
CSysopUsersDia* OpenSysopUsersDialog(QuarnLobbyManager* manager, bool restricted);
