#pragma once
// CBroadcastDia: the dialog of a new broadcast over its start record, told whether the user's
// rank is above 2 (who may choose the rank flag). It runs on what a caller installed and is
// cancelled without it; InstallLobbyDialogs makes the lobby's broadcast commands run it.
#include <functional>

class RZStartBroadcastData;

class CBroadcastDia {
public:
    using Answer = std::function<bool(RZStartBroadcastData& start, bool aboveRank2)>;

    CBroadcastDia(RZStartBroadcastData& start, bool aboveRank2)
        : start_(start), aboveRank2_(aboveRank2) {}
    // True when confirmed; the record as the user left it.
    bool DoModal();
    static void SetAnswer(Answer answer);

private:
    RZStartBroadcastData& start_;
    bool aboveRank2_;
};

// The lobby commands' broadcast dialog and the product lobby's watch list dialog become these.
void InstallLobbyDialogs();
