// After a walk has read a row's fields: the parameters no field carried, and the checks.
#ifndef IRPROTO_ENGINE_SOLVE_H
#define IRPROTO_ENGINE_SOLVE_H

#include "irproto/protocol.h"

namespace irproto {

// The names of a row's expressions, read from `values`.
inline NameSource NamesOf(const Protocol& row, const Values& values) {
  return NameSource{values.value, row.definitions, row.pool};
}

// The value of one of the row's expressions over `values`; false where it has none (a
// division by zero, a ref out of the pool).
bool ValueOf(const Protocol& row, const Values& values, ExprRef ref, int64_t& out);

// Definition d of the row, worked out from `values`, agrees with the bits read of it.
bool DefinitionAgrees(const Protocol& row, const Values& values, size_t d);

// What assignment `item` gives its name, within the name's bits; false where it gives none.
bool AssignedValue(const Protocol& row, const Item& item, const Values& values, uint64_t& out);

// True, with every parameter's value filled in, when the values read are a decode of `row`:
// each read parameter within its range, each definition agreeing with the bits read of it,
// and the row's own condition holding. A parameter no field carried takes its default, or,
// where the checks depend on it, the first value of its range that passes them.
bool SolveValues(const Protocol& row, Values& values);

// Whether parameter `i` has its default value, which a decode does not show.
bool IsDefaultValue(const Protocol& row, const Values& values, size_t i);

// Variables that the frames assign take the values they have before the first assignment,
// as a walk or a render starts.
void StartVariables(const Protocol& row, Values& values);

// Fills the parameters a render was not given (`given`, bit i: parameter i) with their
// defaults or lowest values, and the definitions with their values.
void CompleteValues(const Protocol& row, uint32_t given, Values& values);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_SOLVE_H
