#pragma once
// FormEvaluator: rates a candidate form; RhythmicFormEvaluator accepts forms shaped like a
// song (the opening returns, sections pair up, the end differs from the beginning).
#include "app/music/model/form.h"
#include "app/music/rhythm/rhythmcriteria.h"

#include <cstdint>

namespace MU {

class FormEvaluator {
public:
    virtual ~FormEvaluator() = default;
    // 0 for an acceptable form, negative for a rejected one.
    virtual std::int32_t Evaluate(const Form& form) const = 0;
};

class RhythmicFormEvaluator : public FormEvaluator {
public:
    RhythmicFormEvaluator(const RhythmCriteria& criteria, std::int32_t minDistinct)
        : criteria(criteria), minDistinct(minDistinct) {}

    // Four sections by EvaluateFour, eight by EvaluateEight, any other length 0.
    std::int32_t Evaluate(const Form& form) const override;
    std::int32_t EvaluateFour(const Form& form) const;
    std::int32_t EvaluateEight(const Form& form) const;
    // Two pair positions of an eight-section form are each other turned round; true for any
    // other length.
    static bool HasMirroredPairs(const Form& form);

private:
    RhythmCriteria criteria;
    std::int32_t minDistinct;
};

} // namespace MU
