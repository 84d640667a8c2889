/*
 * Answers dial-up requests from the network report: Dial stores the answer, and HangUp clears it
 * unless a required question is missing or answered No.
 */
#include "platform/internet/dialup.h"

#include "platform/network/reachability.h"

namespace plat {

bool IsInternetConnected() {
    return ReachesInternet(GetNetworkReachability());
}

bool DialUpConnection::Dial() {
    dialled = IsInternetConnected();
    connection = dialled ? 1 : 0;
    return dialled;
}

bool DialUpConnection::HangUp(bool ask, const HangUpQuestion& question) {
    if (ask && !(question && question()))
        return false;
    dialled = false;
    connection = 0;
    return true;
}

bool HangUpAutodial(bool ask, const HangUpQuestion& question) {
    return !ask || (question && question());
}

} // namespace plat
