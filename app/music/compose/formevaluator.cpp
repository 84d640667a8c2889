/*
 * Rejects a form with -1 as soon as one shape test on its section labels fails, and otherwise
 * hands back the score of GetPairRepeatPenalty. Evaluate picks the tests by length, and a length
 * other than four or eight passes with 0.
 */
#include "app/music/compose/formevaluator.h"

namespace MU {

std::int32_t RhythmicFormEvaluator::Evaluate(const Form& form) const {
    switch (form.GetCount()) {
    case 4:
        return EvaluateFour(form);
    case 8:
        return EvaluateEight(form);
    default:
        return 0;
    }
}

std::int32_t RhythmicFormEvaluator::EvaluateFour(const Form& form) const {
    if (form.At(0).label != form.At(2).label)
        return -1;
    if (form.At(0) == form.At(3))
        return -1;
    return criteria.GetPairRepeatPenalty(form);
}

std::int32_t RhythmicFormEvaluator::EvaluateEight(const Form& form) const {
    if (form.GetCount() != 8 || form.CountDistinct() < minDistinct || form.At(7) == form.At(0))
        return -1;
    const Form pairs = form.PairForm();
    if (pairs.GetCount() != 4)
        return -1;
    // Fails only when the third pair matches neither the first nor the fourth: pair labels 0 1 0 2
    // and 0 1 2 2 pass, 0 1 2 3 does not.
    if (pairs.At(0).label != pairs.At(2).label && pairs.At(2).label != pairs.At(3).label)
        return -1;
    Form firstHalf;
    form.CopyRange(firstHalf, 0, 4);
    if (firstHalf.CountDistinct() <= 1)
        return -1;
    const std::int32_t opening = form.At(0).label;
    if (pairs.At(0).label != pairs.At(1).label) {
        if (form.At(4).label != opening || form.At(3) == form.At(0))
            return -1;
        if (form.At(2).label != opening && form.At(3).label != opening)
            return -1;
        if (HasMirroredPairs(form))
            return -1;
    }
    // Matters only when the first two pairs are alike, since the branch above has already required
    // section 4 to carry the opening label.
    if (form.At(4).label != opening && form.At(5) == form.At(0))
        return -1;
    return criteria.GetPairRepeatPenalty(form);
}

bool RhythmicFormEvaluator::HasMirroredPairs(const Form& form) {
    if (form.GetCount() != 8)
        return true;
    for (std::int32_t p = 0; p < 4; ++p) {
        for (std::int32_t q = 0; q < 4; ++q) {
            // Without p != q a pair of two like sections would match itself. Two separate pairs 0
            // 0 and 0 0 still count as mirrored.
            if (p != q && form.At(2 * p) == form.At(2 * q + 1) &&
                form.At(2 * p + 1) == form.At(2 * q))
                return true;
        }
    }
    return false;
}

} // namespace MU
