#pragma once
// Parameterised cases print as their name. gtest prints a parameter it has no printer for as
// its raw bytes, padding and pointers included, so two listings of one binary would differ and
// a test's name in a report would carry noise. A test file brings this in with
// `using TestCases::PrintTo;` inside the namespace of its case structs (found by argument-
// dependent lookup); every case struct there must have a `name`.
#include <ostream>

namespace TestCases {

template <class Case>
  requires requires(const Case& c, std::ostream& os) { os << c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace TestCases
