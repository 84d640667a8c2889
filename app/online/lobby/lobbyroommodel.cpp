#include "app/online/lobby/lobbyroommodel.h"

#include <algorithm>

void CallRecord::Note(const std::string& call) {
    if (calls.size() >= kKept)
        calls.erase(calls.begin(), calls.begin() + kKept / 2);
    calls.push_back(call);
}

bool CallRecord::Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
