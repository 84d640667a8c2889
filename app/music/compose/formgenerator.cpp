/*
 * Turns numbers into forms in two independent ways. FormAt computes a form straight from the
 * digits of its index, while PickForm selects from a list that Generate builds on first use by
 * recursive enumeration, rating and pruning. The list is built once, so changing Length or
 * Alphabet afterwards affects FormAt but not the kept forms.
 */
#include "app/music/compose/formgenerator.h"

#include "app/music/compose/formevaluator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace MU {

namespace {

// The largest alphabet whose labels are single digits.
constexpr std::int32_t kMaxAlphabet = 10;

} // namespace

FormGenerator::FormGenerator(std::int32_t length, std::int32_t alphabet,
                             const FormEvaluator* evaluator)
    : Length(length), Alphabet(alphabet == -1 ? length : alphabet), Evaluator(evaluator) {}

Form FormGenerator::FormAt(std::int32_t index) const {
    std::string digits;
    if (Alphabet > 1) {
        const std::int32_t base = std::min(Alphabet, kMaxAlphabet);
        const double power = std::pow(static_cast<double>(base), static_cast<double>(Length));
        std::int64_t v = index;
        // With Length 4 and Alphabet 3 there are 81 forms, so index -1 becomes 80, labels 2 2 2 2,
        // and index 81 becomes 0. From 2^31 forms on, a 32-bit index is already in range, and a
        // negative one is only folded over: -1 gives 0, -2 gives 1.
        if (power < 2147483648.0) {
            const auto forms = static_cast<std::int64_t>(power);
            v = (v % forms + forms) % forms;
        } else if (v < 0) {
            v = -(v + 1);
        }
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + v % base));
            v /= base;
        } while (v > 0);
    }
    if (static_cast<std::int32_t>(digits.size()) < Length)
        digits.insert(0, static_cast<std::size_t>(Length) - digits.size(), '0');
    Form form;
    for (char digit : digits)
        form.Add(FormElement(digit - '0'));
    return form;
}

Form FormGenerator::PickForm(std::int32_t index) {
    Generate();
    if (Kept.empty())
        return Form();
    const auto size = static_cast<std::int64_t>(Kept.size());
    const std::int64_t at = ((static_cast<std::int64_t>(index) % size) + size) % size;
    // The cast copies only the Form part and leaves the score behind.
    return static_cast<const Form&>(Kept[static_cast<std::size_t>(at)]);
}

void FormGenerator::Generate() {
    if (Generated)
        return;
    if (Length > 0)
        Enumerate(0, EvaluatedForm());
    Generated = true;
    Prune(0);
}

void FormGenerator::Enumerate(std::int32_t position, const EvaluatedForm& form) {
    const std::int32_t distinct = form.IsEmpty() ? 0 : form.CountDistinct();
    // Allowing at most one unused label avoids forms that differ only in the naming of their
    // labels: Length 4 and Alphabet 3 give 14 forms instead of 81. The first section can only get
    // label 0.
    const std::int32_t top = std::min(distinct, Alphabet - 1);
    for (std::int32_t label = 0; label <= top; ++label) {
        EvaluatedForm next = form;
        next.Add(FormElement(label));
        if (position < Length - 1) {
            Enumerate(position + 1, next);
        } else {
            // Only complete forms are rated. Without an evaluator the score stays 0, which passes
            // the pruning threshold.
            if (Evaluator)
                next.score = Evaluator->Evaluate(next);
            Kept.push_back(next);
        }
    }
}

void FormGenerator::Prune(std::int32_t threshold) {
    std::vector<EvaluatedForm> passing;
    std::copy_if(Kept.begin(), Kept.end(), std::back_inserter(passing),
                 [threshold](const EvaluatedForm& form) { return form.score >= threshold; });
    // When no form reaches the threshold the whole list stays, so PickForm still has something to
    // return. The enumeration order is preserved, which keeps the picks repeatable for a given
    // index.
    if (!passing.empty())
        Kept.swap(passing);
}

FormPickCounter& FormPickCounter::Program() {
    static FormPickCounter counter;
    return counter;
}

} // namespace MU
