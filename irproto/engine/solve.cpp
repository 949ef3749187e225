#include "irproto/engine/solve.h"

#include <bit>

namespace irproto {
namespace {

// A parameter searched for has at most this many values; wider ones take their lowest.
constexpr uint64_t kMostSearched = 256;
// A parameter whose fields send only some of its bits has the others searched, this many at
// most: the checks may hold them (G.I.4DTV's parity covers a device bit never sent).
constexpr int kMostUnsentBits = 3;

bool IsDefinition(const Protocol& row, size_t i) { return (row.defined >> i & 1) != 0; }

// Every definition agrees with what was read of it, and the row's condition holds.
bool ChecksHold(const Protocol& row, const Values& values) {
  for (uint32_t defined = row.defined; defined != 0; defined &= defined - 1) {
    const auto i = static_cast<size_t>(std::countr_zero(defined));
    if (values.known[i] != 0 && !DefinitionAgrees(row, values, i)) return false;
  }
  int64_t holds = 1;
  if (!row.holds.empty() && !ValueOf(row, values, row.holds, holds)) return false;
  return holds != 0;
}

void FillDefinitions(const Protocol& row, Values& values) {
  for (uint32_t defined = row.defined; defined != 0; defined &= defined - 1) {
    const auto i = static_cast<size_t>(std::countr_zero(defined));
    int64_t v = 0;
    if (ValueOf(row, values, row.definitions[i], v)) {
      values.value[i] = static_cast<uint64_t>(v);
    }
  }
}

// The parameter's default, or its lowest value.
uint64_t DefaultOf(const Protocol& row, const Values& values, size_t i) {
  const Param& p = row.params[i];
  int64_t v = 0;
  if ((row.defaulted >> i & 1) != 0 && ValueOf(row, values, p.defaultValue, v)) {
    return static_cast<uint64_t>(v);
  }
  return p.min;
}

// Parameters not read take their defaults, or their lowest values; a default may name another
// parameter, read or not, so two rounds settle a default of a default. `keep`, bit i: leave
// parameter i as it is.
void FillDefaults(const Protocol& row, uint32_t keep, Values& values) {
  const uint32_t all = row.params.size() >= 32 ? ~0u : (1u << row.params.size()) - 1;
  if ((all & ~keep & ~row.defined) == 0) return;  // nothing to fill
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < row.params.size(); ++i) {
      if ((keep >> i & 1) == 0 && !IsDefinition(row, i))
        values.value[i] = DefaultOf(row, values, i);
    }
  }
}

// The one parameter a definition names, where it names no other name: -1 where it names none
// or several.
int OnlyNameOf(const Protocol& row, ExprRef ref) {
  int only = -1;
  for (size_t k = ref.start; k < ref.start + ref.count && k < row.pool.size(); ++k) {
    const Op& op = row.pool[k];
    if (op.code != OpCode::kName) continue;
    if (op.name < 0 || (only >= 0 && op.name != only) || IsDefinition(row, op.name)) return -1;
    only = op.name;
  }
  return only;
}

// Parameters that frames send only as fields of an expression of themselves, as (D-1):3: each
// takes the first value of its range whose field agrees with the bits read, so that several
// of them need not be searched together. Those solved leave `unsolved` and join `read`.
void SolveByOwnFields(const Protocol& row, Values& values, uint32_t& unsolved, uint32_t& read) {
  for (uint32_t defined = row.defined; defined != 0; defined &= defined - 1) {
    const auto d = static_cast<size_t>(std::countr_zero(defined));
    if (values.known[d] == 0) continue;
    const int p = OnlyNameOf(row, row.definitions[d]);
    if (p < 0 || (unsolved >> p & 1) == 0) continue;
    const Param& param = row.params[p];
    for (uint64_t v = param.min; v <= Highest(param); ++v) {
      values.value[p] = v;
      if (DefinitionAgrees(row, values, d)) {
        values.known[p] = MaskOf(param.bits);
        unsolved &= ~(1u << p);
        read |= 1u << p;
        break;
      }
    }
  }
}

// An expression of parameter `p` alone as a * p + b (mod 2^64), where it is one: numbers and
// p, added, subtracted, negated, complemented, multiplied or shifted left by a constant.
bool AffineIn(const Protocol& row, ExprRef ref, int p, uint64_t& a, uint64_t& b) {
  struct Form {
    uint64_t a, b;
  };
  Form stack[kExprStack];
  int top = 0;
  if (ref.start + ref.count > row.pool.size()) return false;
  for (const Op& op : row.pool.subspan(ref.start, ref.count)) {
    if (op.code == OpCode::kNumber || op.code == OpCode::kName) {
      if (top >= kExprStack || (op.code == OpCode::kName && op.name != p)) return false;
      stack[top++] =
          op.code == OpCode::kName ? Form{1, 0} : Form{0, static_cast<uint64_t>(op.value)};
      continue;
    }
    if (op.code == OpCode::kNegate || op.code == OpCode::kComplement) {
      if (top < 1) return false;
      Form& x = stack[top - 1];
      x = {0 - x.a, 0 - x.b - (op.code == OpCode::kComplement ? 1 : 0)};
      continue;
    }
    if (top < 2) return false;
    const Form y = stack[--top];
    Form& x = stack[top - 1];
    switch (op.code) {
    case OpCode::kAdd:
      x = {x.a + y.a, x.b + y.b};
      break;
    case OpCode::kSubtract:
      x = {x.a - y.a, x.b - y.b};
      break;
    case OpCode::kMultiply:
      if (x.a != 0 && y.a != 0) return false;
      x = x.a == 0 ? Form{y.a * x.b, y.b * x.b} : Form{x.a * y.b, x.b * y.b};
      break;
    case OpCode::kShiftLeft:
      if (y.a != 0 || y.b >= 64) return false;
      x = {x.a << y.b, x.b << y.b};
      break;
    default:
      return false;
    }
  }
  if (top != 1) return false;
  a = stack[0].a;
  b = stack[0].b;
  return true;
}

// The inverse of an odd number modulo 2^64 (Newton's iteration, each step doubling the bits).
uint64_t InverseOfOdd(uint64_t a) {
  uint64_t x = a;  // right to three bits
  for (int i = 0; i < 5; ++i) x *= 2 - a * x;
  return x;
}

// The values of parameter `p` from the lowest of its range on that can agree with the bits
// read of definition `d`, as `first`, `first + step`, ...: where the definition is affine in p
// and its bits read are the lowest ones, those are a residue class. Otherwise every value, one
// by one. False where none can agree.
bool AgreeingValues(const Protocol& row, const Values& values, size_t d, int p, uint64_t& first,
                    uint64_t& step) {
  const uint64_t lowest = row.params[p].min;
  first = lowest;
  step = 1;
  const uint64_t known = values.known[d];
  uint64_t a = 0, b = 0;
  if (known == ~uint64_t{0} || (known & (known + 1)) != 0 ||
      !AffineIn(row, row.definitions[d], p, a, b)) {
    return true;
  }
  const int bits = std::countr_one(known);
  const uint64_t c = (values.value[d] - b) & known;
  if ((a & known) == 0) return c == 0;  // every value or none
  const int shift = std::countr_zero(a & known);
  if ((c & MaskOf(shift)) != 0) return false;
  // a * v = c (mod 2^bits): v = (c / 2^shift) / (a / 2^shift) (mod 2^(bits - shift)).
  const uint64_t period = MaskOf(bits - shift);
  const uint64_t residue = ((c >> shift) * InverseOfOdd(a >> shift)) & period;
  first = lowest + ((residue - lowest) & period);
  step = period + 1;
  return first >= lowest;
}

// The one searched parameter, where a field of an expression of it alone was read: only the
// values whose field agrees, in order, can pass the checks, and each costs one expression
// before them. 1: found, with every value filled in; 0: none holds; -1: no such field.
int SearchByOwnField(const Protocol& row, Values& values, size_t p, uint32_t read) {
  for (uint32_t defined = row.defined; defined != 0; defined &= defined - 1) {
    const auto d = static_cast<size_t>(std::countr_zero(defined));
    if (values.known[d] == 0 || OnlyNameOf(row, row.definitions[d]) != static_cast<int>(p)) {
      continue;
    }
    Values trial = values;
    FillDefaults(row, read, trial);  // as the search has them
    const Param& param = row.params[p];
    uint64_t v = 0, step = 1;
    if (!AgreeingValues(row, trial, d, static_cast<int>(p), v, step)) return 0;
    for (; v <= Highest(param); v += step) {
      trial.value[p] = v;
      if (DefinitionAgrees(row, trial, d) && ChecksHold(row, trial)) {
        FillDefinitions(row, trial);
        values = trial;
        return 1;
      }
      if (Highest(param) - v < step) break;
    }
    return 0;
  }
  return -1;
}

// The bits of parameter i that its range allows but no field read, where there are few.
uint64_t UnsentBits(const Protocol& row, const Values& values, size_t i) {
  const uint64_t highest = Highest(row.params[i]);
  const uint64_t range = highest == ~uint64_t{0} ? highest : std::bit_ceil(highest + 1) - 1;
  const uint64_t unsent = range & ~values.known[i];
  return std::popcount(unsent) <= kMostUnsentBits ? unsent : 0;
}

// Tries the unsent bits of a parameter read in part, the fewest set first, until the checks
// hold.
bool SearchUnsentBits(const Protocol& row, size_t i, uint64_t unsent, Values& values) {
  const Param& p = row.params[i];
  const uint64_t read = values.value[i] & ~unsent;
  uint64_t bits = 0;
  do {
    values.value[i] = read | bits;
    if (values.value[i] >= p.min && values.value[i] <= Highest(p) && ChecksHold(row, values)) {
      return true;
    }
    bits = (bits - unsent) & unsent;
  } while (bits != 0);
  return false;
}

}  // namespace

bool ValueOf(const Protocol& row, const Values& values, ExprRef ref, int64_t& out) {
  if (ref.start + ref.count > row.pool.size()) return false;
  return Evaluate(row.pool.subspan(ref.start, ref.count), NamesOf(row, values), out);
}

bool DefinitionAgrees(const Protocol& row, const Values& values, size_t d) {
  int64_t v = 0;
  return ValueOf(row, values, row.definitions[d], v) &&
         ((static_cast<uint64_t>(v) ^ values.value[d]) & values.known[d]) == 0;
}

bool AssignedValue(const Protocol& row, const Item& item, const Values& values, uint64_t& out) {
  int64_t v = 0;
  if (item.param < 0 || !ValueOf(row, values, item.expr, v)) return false;
  out = static_cast<uint64_t>(v) & MaskOf(row.params[item.param].bits);
  return true;
}

bool IsDefaultValue(const Protocol& row, const Values& values, size_t i) {
  int64_t v = 0;
  return i < row.params.size() && !row.params[i].defaultValue.empty() &&
         ValueOf(row, values, row.params[i].defaultValue, v) &&
         static_cast<uint64_t>(v) == values.value[i];
}

bool SolveValues(const Protocol& row, Values& values) {
  uint32_t searchable = 0;
  uint32_t read = 0;
  for (size_t i = 0; i < row.params.size(); ++i) {
    const Param& p = row.params[i];
    if (values.known[i] != 0) read |= 1u << i;
    if (IsDefinition(row, i)) continue;
    if (values.known[i] != 0) {
      if (values.value[i] < p.min || values.value[i] > Highest(p)) return false;
      continue;
    }
    if (p.role == Role::kHidden && p.max == ~uint64_t{0}) continue;  // a variable
    // A parameter that the frames send but none of those seen did is not known.
    if (p.defaultValue.empty() && (row.carried >> i & 1) != 0) return false;
    if (p.defaultValue.empty() && Highest(p) - p.min < kMostSearched) searchable |= 1u << i;
  }
  if (std::popcount(searchable) > 1) SolveByOwnFields(row, values, searchable, read);
  if (std::popcount(searchable) == 1) {
    const int found = SearchByOwnField(row, values, std::countr_zero(searchable), read);
    if (found >= 0) return found == 1;
  }
  const int searched = searchable != 0 ? std::countr_zero(searchable) : -1;
  FillDefaults(row, read, values);
  // Nothing computed to agree with: the ranges were the checks.
  if (searched < 0 && (row.defined & read) == 0 && row.holds.empty()) {
    FillDefinitions(row, values);
    return true;
  }
  bool found = false;
  if (searched < 0) {
    found = ChecksHold(row, values);
    for (size_t i = 0; i < row.params.size() && !found; ++i) {
      if ((read >> i & 1) == 0 || IsDefinition(row, i)) continue;
      const uint64_t unsent = UnsentBits(row, values, i);
      if (unsent != 0) found = SearchUnsentBits(row, i, unsent, values);
    }
  } else {
    const Param& p = row.params[searched];
    for (uint64_t v = p.min; v <= Highest(p) && !found; ++v) {
      values.value[searched] = v;
      found = ChecksHold(row, values);
    }
  }
  if (found) FillDefinitions(row, values);
  return found;
}

void StartVariables(const Protocol& row, Values& values) {
  for (uint32_t d = row.variables; d != 0; d &= d - 1) {
    const auto i = static_cast<size_t>(std::countr_zero(d));
    int64_t v = 0;
    if (ValueOf(row, values, row.params[i].defaultValue, v))
      values.value[i] = static_cast<uint64_t>(v);
  }
}

void CompleteValues(const Protocol& row, uint32_t given, Values& values) {
  FillDefaults(row, given, values);
  FillDefinitions(row, values);
}

}  // namespace irproto
