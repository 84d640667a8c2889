#pragma once

// How the cases of parameterised tests print, so that a failing case is named in the message.
//
// A case is a small aggregate (a struct of plain fields) that GoogleTest cannot stream, and
// prints as its bytes ("16-byte object <...>"). Here a case with a `name` field prints as its
// name, any other case as its fields in braces, each printed as GoogleTest prints it.
//
// Every test program has this header included before its first line
// (cmake/ArdenixTesting.cmake): GoogleTest finds the printer by argument-dependent lookup, so
// the header declares it for the cases of the file-local and global namespaces; a test file
// that keeps its cases in a namespace of its own says `using ardenix_testing::operator<<;`
// there.
#include <gtest/gtest-printers.h>

#include <cstddef>
#include <ostream>
#include <type_traits>
#include <utility>

namespace ardenix_testing {

namespace caseprinter {

// Stands for any field: a case's braces take as many of these as the case has fields.
struct AnyField {
    template <typename Field> operator Field() const;
};

template <typename Case, std::size_t... index>
constexpr bool TakesFields(std::index_sequence<index...>) {
    return requires {
        Case{(static_cast<void>(index), AnyField{})...};
    };
}

// The number of fields of an aggregate, up to eight; 0 for anything else.
template <typename Case, std::size_t counted = 0> constexpr std::size_t FieldCount() {
    if constexpr (counted < 8 && TakesFields<Case>(std::make_index_sequence<counted + 1>{}))
        return FieldCount<Case, counted + 1>();
    else
        return counted;
}

template <typename Case>
concept Complete = requires {
    sizeof(Case);
};

// GoogleTest prints a range element by element.
template <typename Case>
concept Range = requires(const Case& c) {
    c.begin();
};

template <typename Case>
concept Aggregate =
    std::is_class_v<Case> && Complete<Case> && std::is_aggregate_v<Case> && !Range<Case>;

template <typename Case>
concept NamedCase = Aggregate<Case> && requires(std::ostream& os, const Case& c) {
    os << c.name;
};

template <typename Case>
concept FieldCase = Aggregate<Case> && !NamedCase<Case> && (FieldCount<Case>() > 0);

// Prints the fields of a case, separated by commas.
template <typename Case> void PrintFields(std::ostream& os, const Case& c) {
    const auto print = [&os](const auto& first, const auto&... rest) {
        os << ::testing::PrintToString(first);
        ((os << ", " << ::testing::PrintToString(rest)), ...);
    };
    constexpr std::size_t count = FieldCount<Case>();
    if constexpr (count == 1) {
        const auto& [a] = c;
        print(a);
    } else if constexpr (count == 2) {
        const auto& [a, b] = c;
        print(a, b);
    } else if constexpr (count == 3) {
        const auto& [a, b, d] = c;
        print(a, b, d);
    } else if constexpr (count == 4) {
        const auto& [a, b, d, e] = c;
        print(a, b, d, e);
    } else if constexpr (count == 5) {
        const auto& [a, b, d, e, f] = c;
        print(a, b, d, e, f);
    } else if constexpr (count == 6) {
        const auto& [a, b, d, e, f, g] = c;
        print(a, b, d, e, f, g);
    } else if constexpr (count == 7) {
        const auto& [a, b, d, e, f, g, h] = c;
        print(a, b, d, e, f, g, h);
    } else {
        const auto& [a, b, d, e, f, g, h, i] = c;
        print(a, b, d, e, f, g, h, i);
    }
}

} // namespace caseprinter

// A case with a name prints as its name.
template <caseprinter::NamedCase Case> std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// Any other case prints as its fields: "{ 3, "e4", true }".
template <caseprinter::FieldCase Case> std::ostream& operator<<(std::ostream& os, const Case& c) {
    os << "{ ";
    caseprinter::PrintFields(os, c);
    return os << " }";
}

} // namespace ardenix_testing

namespace {
using ardenix_testing::operator<<;
} // namespace

using ardenix_testing::operator<<;
