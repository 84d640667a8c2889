/*
 * Both tests compare the answer of GetVariant with one constant; no squares are read here.
 */
#include "app/play/variantpredicates.h"

#include "app/chess/position.h"

bool IsChess960Position(const Position& position) {
    return position.GetVariant() == Variant::kChess960;
}

bool IsIllegalChessPosition(const Position& position) {
    return position.GetVariant() == Variant::kIllegal;
}
