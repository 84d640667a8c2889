#pragma once
// EvaluatedForm: a form with its rating; FormGenerator: forms numbered, or enumerated, rated
// and picked.
#include "app/music/model/form.h"

#include <cstdint>
#include <vector>

namespace MU {

class FormEvaluator;

class EvaluatedForm : public Form {
public:
    std::int32_t score = 0;
};

// Forms of Length sections over Alphabet labels. The kept forms start with label 0, and each
// later section repeats a label used before or brings the next unused one.
class FormGenerator {
public:
    // An alphabet of -1 takes the length. The evaluator (may be null) is not owned.
    FormGenerator(std::int32_t length, std::int32_t alphabet, const FormEvaluator* evaluator);

    // The form whose labels are the digits of the index in base Alphabet (at most 10),
    // zero-padded to Length; a negative index is brought into the forms' range (modulo).
    Form FormAt(std::int32_t index) const;
    // The kept form at index modulo their number (a negative index brought into range).
    Form PickForm(std::int32_t index);
    // Enumerates and rates the forms once, then keeps those rated 0 or above (all when none).
    void Generate();
    const std::vector<EvaluatedForm>& GetKept() const { return Kept; }

    std::int32_t Length;
    std::int32_t Alphabet;

private:
    void Enumerate(std::int32_t position, const EvaluatedForm& form);
    void Prune(std::int32_t threshold);

    std::vector<EvaluatedForm> Kept;
    const FormEvaluator* Evaluator;
    bool Generated = false;
};

// The process-wide count of forms picked by the form-and-rhythm plans, so that successive
// tunes take successive forms. A repeatable composition passes a counter of its own.
class FormPickCounter {
public:
    // The next count; the counter then increases by 1.
    std::int32_t Take() { return value++; }
    std::int32_t Peek() const { return value; }
    // The program's counter, from 0 at start.
    static FormPickCounter& Program();

private:
    std::int32_t value = 0;
};

} // namespace MU
