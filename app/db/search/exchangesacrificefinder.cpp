/*
 * Flips the sign of a move's exchange value: -200 becomes 200 given up, a sacrifice for thresholds
 * up to 200.
 */
#include "app/db/search/exchangesacrificefinder.h"

#include "app/chess/position.h"
#include "app/chess/see.h"

ExchangeSacrificeFinder::ExchangeSacrificeFinder(std::int32_t threshold) : threshold_(threshold) {}

bool ExchangeSacrificeFinder::IsSacrifice(const ChessPosition& position, const MoveNode& move,
                                          std::int32_t& givenUp) const {
    givenUp = -ExchangeValueOfMoveNode(position, move);
    return givenUp >= threshold_;
}
