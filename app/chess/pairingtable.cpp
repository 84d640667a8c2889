/*
 * Computes pairings from the number of places alone, so an Init method must run first.
 */
#include "app/chess/pairingtable.h"

#include <utility>

void PairingTable::InitRoundRobin(int players) {
    places = static_cast<std::uint16_t>(players + (players & 1));
}

void PairingTable::InitKnockout(int players) {
    int n = 1;
    while (n < players)
        n *= 2;
    places = static_cast<std::uint16_t>(players <= 0 ? 0 : n);
}

// With fewer than two places there is no round (and no cycle length to divide by).
int PairingTable::Opponent(int round, int player) const {
    const int n = places;
    const int m = n - 1;
    if (m < 1)
        return 0;
    const int r = round % m;
    if (player == n - 1)
        return r % 2 == 0 ? r / 2 : n / 2 + r / 2;
    // Paired players add up to r modulo m. With 8 places in round 0, player 2 meets 5; player 0
    // would meet himself and gets the last place, 7.
    const int q = (r + n - player - 1) % m;
    return q == player ? n - 1 : q;
}

void PairingTable::RoundPairings(int round, Pairing* out, bool swapColours) const {
    const int n = places;
    const int m = n - 1;
    if (m < 1)
        return;
    const int r = round % m;
    for (int i = 0; i < n / 2; ++i) {
        // The last place has a fixed seat in the circle, so taking the sides in turn gives it
        // White in odd rounds and Black in even ones.
        if (r % 2 == 1) {
            const int f = (n + r) / 2 - i;
            out[i] =
                Pairing{static_cast<std::uint16_t>(Opponent(r, f)), static_cast<std::uint16_t>(f)};
        } else {
            const int p = r / 2 + i;
            out[i] =
                Pairing{static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(Opponent(r, p))};
        }
    }
    const bool oddCycle = (round / m) % 2 == 1;
    if (oddCycle != swapColours) {
        for (int i = 0; i < n / 2; ++i)
            std::swap(out[i].first, out[i].second);
    }
}

void PairingTable::KnockoutBracket(Pairing* out) const {
    const int n = places;
    if (n < 2)
        return;
    out[0] = Pairing{0, 1};
    for (int size = 4, used = 1; size <= n; size *= 2, used *= 2) {
        // Runs backwards because entry k is spread over 2k and 2k + 1, which would overwrite
        // entries not yet read. For 8 places the result is 0-7, 4-3, 2-5, 6-1.
        for (int k = used - 1; k >= 0; --k) {
            const Pairing old = out[k];
            out[2 * k] = Pairing{old.first, static_cast<std::uint16_t>(size - 1 - old.first)};
            out[2 * k + 1] = Pairing{static_cast<std::uint16_t>(size - 1 - old.second), old.second};
        }
    }
}
