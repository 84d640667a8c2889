/*
 * Compares the sections of a form and derives the form one level up. CountDistinct compares whole
 * elements, offsets included, while PairForm relies on HasEqualLabels, which ignores offsets.
 * PairForm's result has half as many elements, each with the default offset.
 */
#include "app/music/model/form.h"

#include <algorithm>

namespace MU {

std::int32_t Form::CountDistinct() const {
    std::vector<FormElement> distinct;
    for (const FormElement& element : elements)
        if (std::find(distinct.begin(), distinct.end(), element) == distinct.end())
            distinct.push_back(element);
    return static_cast<std::int32_t>(distinct.size());
}

bool Form::HasEqualLabels(const Form& other) const {
    if (GetCount() != other.GetCount())
        return false;
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if (At(i).label != other.At(i).label)
            return false;
    return true;
}

// Labels are numbered by first appearance: 0 1 0 1 2 3 makes the pairs (0 1), (0 1), (2 3) and
// gives 0 0 1.
Form Form::PairForm() const {
    if (GetCount() % 2 != 0)
        return *this;
    std::vector<Form> pairs;
    for (std::int32_t i = 0; i + 1 < GetCount(); i += 2) {
        Form pair;
        pair.Add(At(i));
        pair.Add(At(i + 1));
        pairs.push_back(pair);
    }
    std::vector<std::int32_t> labels(pairs.size(), -1);
    std::int32_t next = 0;
    for (std::size_t e = 0; e < pairs.size(); ++e) {
        // A label already set means an equal pair came earlier, so no new number is used.
        if (labels[e] == -1)
            labels[e] = next++;
        for (std::size_t i = e + 1; i < pairs.size(); ++i)
            if (pairs[i].HasEqualLabels(pairs[e]))
                labels[i] = labels[e];
    }
    Form result;
    for (std::int32_t label : labels)
        result.Add(FormElement(label));
    return result;
}

} // namespace MU
