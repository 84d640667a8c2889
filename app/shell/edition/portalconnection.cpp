#include "app/shell/edition/portalconnection.h"

#include "platform/network/reachability.h"

#include <utility>

namespace {

std::function<bool()>& InternetProbe() {
    static std::function<bool()> probe;
    return probe;
}

std::function<bool(ServerLogOnRecord&)>& LoginAnswer() {
    static std::function<bool(ServerLogOnRecord&)> answer;
    return answer;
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
    return static_cast<bool>(LoginAnswer());
}

bool ShowServerLoginDialog(ServerLogOnRecord& record) {
    return LoginAnswer() && LoginAnswer()(record);
}

void SetServerLoginAnswer(std::function<bool(ServerLogOnRecord&)> answer) {
    LoginAnswer() = std::move(answer);
}
