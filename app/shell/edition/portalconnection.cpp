/*
 * Keeps two replaceable functions for the whole process, the internet probe and the log-on dialog,
 * each in a function-local static built on first use. Installing one overwrites its predecessor,
 * and an empty function counts as none.
 */
#include "app/shell/edition/portalconnection.h"

#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/network/reachability.h"

#include <utility>

namespace {

std::function<bool()>& InternetProbe() {
    static std::function<bool()> probe;
    return probe;
}

ServerLoginDialog& LoginDialog() {
    static ServerLoginDialog dialog;
    return dialog;
}

} // namespace

bool IsInternetConnected() {
    if (InternetProbe())
        return InternetProbe()();
    return plat::ReachesInternet(plat::GetNetworkReachability());
}

void SetInternetProbe(std::function<bool()> probe) {
    InternetProbe() = std::move(probe);
}

bool HasServerLoginDialog() {
    return static_cast<bool>(LoginDialog());
}

bool ShowServerLoginDialog(LogonIdentity& identity) {
    if (!LoginDialog())
        return false;
    FrameParams* frame = GetFrameSettings();
    if (frame && frame->storePassword)
        identity.password = frame->password.Get();
    if (!LoginDialog()(identity))
        return false;
    // The store flag is read again because the dialog may have switched it. Without frame settings
    // the log-on still succeeds, but nothing is remembered.
    if (frame) {
        frame->loginName = identity.userName;
        if (frame->storePassword)
            frame->password.Set(identity.password);
    }
    return true;
}

void SetServerLoginDialog(ServerLoginDialog dialog) {
    LoginDialog() = std::move(dialog);
}
