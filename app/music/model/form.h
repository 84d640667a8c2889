#pragma once
// Form: the row of sections of a tune (A A B A as 0 0 1 0) and the form one level up.
#include "app/music/model/duration.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>

namespace MU {

// A section label (-1 while a pair form is being labelled) and an offset (0/1 as built).
struct FormElement {
    FormElement() = default;
    explicit FormElement(std::int32_t label) : label(label) {}
    // Equal labels and offsets with equal raw terms (0/1 and 0/2 differ).
    bool operator==(const FormElement& other) const {
        return label == other.label && offset.numerator == other.offset.numerator &&
               offset.denominator == other.offset.denominator;
    }
    SString ToText() const { return SString(static_cast<int>(label), 0); }

    std::int32_t label = 0;
    Duration offset{0, 1};
};

// The sections in order.
class Form : public VectorTemplate<FormElement> {
public:
    SString GetSeparator() const override { return SString(" "); }
    // Element i unchecked; the caller guarantees the index.
    const FormElement& At(std::int32_t i) const { return elements[static_cast<std::size_t>(i)]; }
    // The number of different elements.
    std::int32_t CountDistinct() const;
    // Equal counts and equal labels at every index.
    bool HasEqualLabels(const Form& other) const;
    // The sections taken two by two, equal pairs sharing a label; a copy for an odd count.
    Form PairForm() const;
};

} // namespace MU
