#pragma once
// PositionEvaluator: comments on positions for the notation. This form knows no position
// features yet: it answers every query with none.
class Position;

// The features asked about one position.
struct PositionFeatureQuery {
    int featureCount = 0;
};

class PositionEvaluator {
public:
    // Starts evaluating the position in the background; nothing to do here.
    void Start(const Position& position) { (void)position; }
    // Fills the query; false: no features known.
    bool FillQuery(PositionFeatureQuery& query) const {
        query.featureCount = 0;
        return false;
    }
};
