// IRP expressions as a small stack program: parsed once, at compile time, and evaluated by the
// decoder (checks, defaults, hide conditions) and the encoder (computed fields) alike.
#ifndef IRPROTO_IRP_EXPRESSION_H
#define IRPROTO_IRP_EXPRESSION_H

#include <cstdint>
#include <span>

namespace irproto {

enum class OpCode : uint8_t {
  kNumber,    // push value
  kName,      // push the value of name `name`
  kBitfield,  // pop x: push bits `shift` up of x, `width` wide; complemented, reversed
  kNegate,
  kNot,
  kComplement,
  kBitCount,
  kPower,
  kMultiply,
  kDivide,
  kModulo,
  kAdd,
  kSubtract,
  kShiftLeft,
  kShiftRight,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kEqual,
  kNotEqual,
  kAnd,
  kXor,
  kOr,
  kLogicalAnd,
  kLogicalOr,
  kChoose,  // pop c, a, b: push c ? a : b
};

struct Op {
  OpCode code = OpCode::kNumber;
  int8_t name = -1;
  uint8_t width = 0;
  uint8_t shift = 0;
  bool complement = false;
  bool reversed = false;
  int64_t value = 0;
};

// Where one expression's ops lie in a row's pool; count 0: no expression.
struct ExprRef {
  uint16_t start = 0;
  uint16_t count = 0;
  constexpr bool empty() const { return count == 0; }
};

inline constexpr int kExprStack = 16;
inline constexpr int kExprDepth = 8;  // names defined by names defined by ...

constexpr uint64_t MaskOf(int width) {
  return width >= 64 ? ~uint64_t{0} : width <= 0 ? 0 : (uint64_t{1} << width) - 1;
}

constexpr uint64_t ReverseBits(uint64_t v, int width) {
  uint64_t out = 0;
  for (int i = 0; i < width; ++i) out |= ((v >> i) & 1) << (width - 1 - i);
  return out;
}

// What an expression reads its names from: a value per name, or the definition that computes
// it. Definitions are evaluated where they are used, from the current values.
struct NameSource {
  const uint64_t* values = nullptr;
  std::span<const ExprRef> definitions;  // by name; empty ref: a plain value
  std::span<const Op> pool;
};

namespace expr_detail {

constexpr int64_t Power(int64_t base, int64_t exponent) {
  if (exponent < 0) return 0;
  int64_t out = 1;
  for (int64_t i = 0; i < exponent && i < 64; ++i)
    out = static_cast<int64_t>(static_cast<uint64_t>(out) * static_cast<uint64_t>(base));
  return out;
}

constexpr int64_t Shift(int64_t v, int64_t by, bool left) {
  if (by < 0) return Shift(v, -by, !left);
  if (by >= 64) return left ? 0 : (v < 0 ? -1 : 0);
  return left ? static_cast<int64_t>(static_cast<uint64_t>(v) << by) : v >> by;
}

constexpr int64_t Binary(OpCode code, int64_t a, int64_t b, bool& ok) {
  const auto ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
  switch (code) {
  case OpCode::kPower:
    return Power(a, b);
  case OpCode::kMultiply:
    return static_cast<int64_t>(ua * ub);
  case OpCode::kDivide:
  case OpCode::kModulo:
    if (b == 0 || (a == INT64_MIN && b == -1)) {
      ok = false;
      return 0;
    }
    return code == OpCode::kDivide ? a / b : a % b;
  case OpCode::kAdd:
    return static_cast<int64_t>(ua + ub);
  case OpCode::kSubtract:
    return static_cast<int64_t>(ua - ub);
  case OpCode::kShiftLeft:
    return Shift(a, b, true);
  case OpCode::kShiftRight:
    return Shift(a, b, false);
  case OpCode::kLess:
    return a < b;
  case OpCode::kLessEqual:
    return a <= b;
  case OpCode::kGreater:
    return a > b;
  case OpCode::kGreaterEqual:
    return a >= b;
  case OpCode::kEqual:
    return a == b;
  case OpCode::kNotEqual:
    return a != b;
  case OpCode::kAnd:
    return static_cast<int64_t>(ua & ub);
  case OpCode::kXor:
    return static_cast<int64_t>(ua ^ ub);
  case OpCode::kOr:
    return static_cast<int64_t>(ua | ub);
  case OpCode::kLogicalAnd:
    return a != 0 && b != 0;
  case OpCode::kLogicalOr:
    return a != 0 || b != 0;
  default:
    ok = false;
    return 0;
  }
}

}  // namespace expr_detail

constexpr bool Evaluate(std::span<const Op> ops, const NameSource& names, int64_t& out,
                        int depth = 0);

// The value of name `i`: its own, or its definition's.
constexpr bool NameValue(const NameSource& names, int i, int64_t& out, int depth) {
  if (i < 0) return false;
  const auto k = static_cast<size_t>(i);
  if (k < names.definitions.size() && !names.definitions[k].empty()) {
    if (depth >= kExprDepth) return false;
    const ExprRef ref = names.definitions[k];
    if (ref.start + ref.count > names.pool.size()) return false;
    return Evaluate(names.pool.subspan(ref.start, ref.count), names, out, depth + 1);
  }
  if (names.values == nullptr) return false;
  out = static_cast<int64_t>(names.values[k]);
  return true;
}

// False for a program that does not balance, a division by zero or a name without a value.
constexpr bool Evaluate(std::span<const Op> ops, const NameSource& names, int64_t& out, int depth) {
  int64_t stack[kExprStack];  // only what was pushed is read
  int top = 0;
  bool ok = true;
  for (const Op& op : ops) {
    switch (op.code) {
    case OpCode::kNumber:
    case OpCode::kName: {
      if (top >= kExprStack) return false;
      int64_t v = op.value;
      if (op.code == OpCode::kName && !NameValue(names, op.name, v, depth)) return false;
      stack[top++] = v;
      break;
    }
    case OpCode::kBitfield:
    case OpCode::kNegate:
    case OpCode::kNot:
    case OpCode::kComplement:
    case OpCode::kBitCount: {
      if (top < 1) return false;
      int64_t& x = stack[top - 1];
      const auto u = static_cast<uint64_t>(x);
      if (op.code == OpCode::kBitfield) {
        uint64_t bits = (op.shift >= 64 ? 0 : u >> op.shift);
        if (op.complement) bits = ~bits;
        bits &= MaskOf(op.width);
        if (op.reversed) bits = ReverseBits(bits, op.width);
        x = static_cast<int64_t>(bits);
      } else if (op.code == OpCode::kNegate) {
        x = static_cast<int64_t>(0 - u);
      } else if (op.code == OpCode::kNot) {
        x = x == 0;
      } else if (op.code == OpCode::kComplement) {
        x = static_cast<int64_t>(~u);
      } else {
        int n = 0;
        for (uint64_t v = u; v != 0; v &= v - 1) ++n;
        x = n;
      }
      break;
    }
    case OpCode::kChoose: {
      if (top < 3) return false;
      const int64_t c = stack[top - 3], a = stack[top - 2], b = stack[top - 1];
      top -= 2;
      stack[top - 1] = c != 0 ? a : b;
      break;
    }
    default: {
      if (top < 2) return false;
      const int64_t b = stack[--top];
      stack[top - 1] = expr_detail::Binary(op.code, stack[top - 1], b, ok);
      if (!ok) return false;
      break;
    }
    }
  }
  if (top != 1) return false;
  out = stack[0];
  return true;
}

}  // namespace irproto

#endif  // IRPROTO_IRP_EXPRESSION_H
