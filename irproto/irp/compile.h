// The IRP compiler: a protocol's IRP string parsed into the form the engine and the encoder
// read (codings, the intro, repeat and ending items, names and expressions). Everything here
// is constexpr, so the table is compiled with the library and no string is parsed per call;
// tests run the same code at run time to see its errors.
#ifndef IRPROTO_IRP_COMPILE_H
#define IRPROTO_IRP_COMPILE_H

#include <cstdint>
#include <string_view>

#include "irproto/irp/expression.h"
#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxIrpItems = 160;
inline constexpr int kMaxIrpOps = 320;
inline constexpr int kMaxCodings = 4;
// Names the compiler holds. A decode holds kMaxParams: the engine takes no row of more.
inline constexpr int kMaxIrpNames = 32;
inline constexpr int kMaxSymbolItems = 64;

struct IrpError {
  const char* message = nullptr;  // nullptr: none
  int position = -1;              // in the string
};

// A compiled IRP string: the parts of a Protocol that the string says.
struct CompiledIrp {
  IrpError error;
  int32_t carrierHz = 38000;
  float unitUs = 1;
  BitOrder order = BitOrder::kLsbFirst;
  Coding codings[kMaxCodings] = {};
  uint8_t codingCount = 0;
  // The intro, then the repeat, then the ending, then the items of symbols that durations
  // cannot say.
  Item items[kMaxIrpItems] = {};
  uint16_t introCount = 0, repeatCount = 0, endingCount = 0, symbolItemCount = 0;
  Param params[kMaxIrpNames] = {};
  ExprRef definitions[kMaxIrpNames] = {};
  uint8_t paramCount = 0;
  Op pool[kMaxIrpOps] = {};
  uint16_t poolCount = 0;

  constexpr bool ok() const { return error.message == nullptr; }
  constexpr int IndexOf(std::string_view name) const {
    for (int i = 0; i < paramCount; ++i) {
      if (name == std::string_view(params[i].name)) return i;
    }
    return -1;
  }
};

namespace irp_detail {

enum class Repeat : uint8_t { kOnce, kCount, kOpen };
enum class Pass : uint8_t { kIntro, kRepeat, kEnding };

inline constexpr int kMaxNodes = 160;
inline constexpr int kNoNode = -1;

// The irstream as a tree: items, groups (with a repeat marker) and variations (whose
// alternatives are groups), linked by first child and next sibling.
struct Node {
  enum Kind : uint8_t { kItem, kGroup, kVariation } kind = kItem;
  Item item;
  int16_t child = kNoNode, next = kNoNode;
  Repeat repeat = Repeat::kOnce;
  uint16_t count = 1;  // kCount: times sent; kOpen: copies the intro holds
  bool gap = false;    // an item: a space that ends a frame
  uint16_t at = 0;     // where it starts in the string
};

// How a name has been met, for the checks once everything is read.
struct NameUse {
  bool declared = false, defined = false, assigned = false;  // with a range; computed; set
  int firstUse = -1;
};

class Parser {
 public:
  constexpr Parser(std::string_view text, CompiledIrp& out) : s_(text), out_(out) {}

  // An expression of the names already known, the whole text; empty on failure.
  constexpr ExprRef Condition() {
    const int names = out_.paramCount;
    const ExprRef ref = Expression();
    Skip();
    if (!Failed() && pos_ < s_.size()) Fail("unexpected text after the expression", pos_);
    if (!Failed() && out_.paramCount != names) Fail("an unknown name", uses_[names].firstUse);
    return Failed() ? ExprRef{} : ref;
  }

  constexpr void Run() {
    Skip();
    if (Peek() == '{') GeneralSettings();
    Skip();
    if (!Failed() && Peek() == '<') {
      const int coding = Bitspec(-1);
      if (!Failed() && coding != 0) Fail("the first bitspec is not the row's", pos_);
    }
    if (!Failed() && out_.codingCount == 0) Fail("no bitspec", pos_);
    Skip();
    int root = kNoNode;
    if (!Failed()) {
      if (Peek() != '(') return Fail("an irstream must follow the bitspec", pos_);
      root = Group(0);
    }
    while (!Failed()) {
      Skip();
      if (Peek() == '{') {
        Definitions();
      } else if (Peek() == '[') {
        ParameterRanges();
      } else {
        break;
      }
    }
    Skip();
    if (!Failed() && pos_ < s_.size()) return Fail("unexpected text after the protocol", pos_);
    if (!Failed()) CheckNames();
    if (!Failed()) SettleWidths();
    if (!Failed()) Lower(root);
  }

 private:
  // --- characters --------------------------------------------------------------------------
  constexpr char Peek(size_t ahead = 0) const {
    return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0';
  }
  constexpr void Skip() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++pos_;
      } else if (c == '/' && Peek(1) == '*') {  // a comment
        pos_ += 2;
        while (pos_ < s_.size() && !(s_[pos_] == '*' && Peek(1) == '/')) ++pos_;
        pos_ = pos_ + 2 > s_.size() ? s_.size() : pos_ + 2;
      } else {
        return;
      }
    }
  }
  constexpr bool Take(char c) {
    Skip();
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  constexpr void Expect(char c, const char* message) {
    if (!Failed() && !Take(c)) Fail(message, pos_);
  }
  constexpr void Fail(const char* message, size_t at) {
    if (Failed()) return;
    out_.error.message = message;
    out_.error.position = static_cast<int>(at);
  }
  constexpr bool Failed() const { return out_.error.message != nullptr; }
  static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static constexpr bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static constexpr bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

  // A decimal number, perhaps with a fraction.
  constexpr double Decimal() {
    Skip();
    const size_t start = pos_;
    double v = 0;
    while (IsDigit(Peek())) v = v * 10 + (s_[pos_++] - '0');
    if (Peek() == '.' && IsDigit(Peek(1))) {
      ++pos_;
      double scale = 0.1;
      while (IsDigit(Peek())) {
        v += (s_[pos_++] - '0') * scale;
        scale /= 10;
      }
    }
    if (pos_ == start) Fail("a number is expected", pos_);
    return v;
  }
  // An integer: decimal, 0x hex or 0b binary.
  constexpr int64_t Integer() {
    Skip();
    const size_t start = pos_;
    uint64_t v = 0;
    int base = 10;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) base = 16;
    if (Peek() == '0' && (Peek(1) == 'b' || Peek(1) == 'B')) base = 2;
    if (base != 10) pos_ += 2;
    for (;;) {
      const char c = Peek();
      int digit = -1;
      if (IsDigit(c)) digit = c - '0';
      if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0 || digit >= base) break;
      if (v > (~uint64_t{0} - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
        Fail("a number too large", start);
        return 0;
      }
      v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
      ++pos_;
    }
    if (pos_ == start || (base != 10 && pos_ == start + 2)) Fail("a number is expected", start);
    return static_cast<int64_t>(v);
  }
  constexpr std::string_view Name() {
    Skip();
    const size_t start = pos_;
    while (IsNameChar(Peek())) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  // --- names -------------------------------------------------------------------------------
  constexpr int NameIndex(std::string_view name, size_t at) {
    for (int i = 0; i < out_.paramCount; ++i) {
      if (name == std::string_view(out_.params[i].name)) return i;
    }
    if (name.size() >= kMaxNameLength) {
      Fail("a name too long", at);
      return -1;
    }
    if (out_.paramCount >= kMaxIrpNames) {
      Fail("too many names", at);
      return -1;
    }
    const int i = out_.paramCount++;
    for (size_t k = 0; k < name.size(); ++k) out_.params[i].name[k] = name[k];
    uses_[i].firstUse = static_cast<int>(at);
    return i;
  }
  // A computed field gets a name of its own: a definition that no text can name.
  constexpr int AnonymousName(ExprRef expr, size_t at) {
    if (out_.paramCount >= kMaxIrpNames) {
      Fail("too many names", at);
      return -1;
    }
    const int i = out_.paramCount++;
    out_.params[i].name[0] = '$';
    out_.params[i].name[1] = static_cast<char>('0' + i / 10);
    out_.params[i].name[2] = static_cast<char>('0' + i % 10);
    out_.params[i].role = Role::kHidden;
    out_.definitions[i] = expr;
    uses_[i].defined = true;
    uses_[i].firstUse = static_cast<int>(at);
    return i;
  }

  // --- expressions -------------------------------------------------------------------------
  constexpr void Emit(Op op) {
    if (out_.poolCount >= kMaxIrpOps) return Fail("too many expression terms", pos_);
    out_.pool[out_.poolCount++] = op;
  }
  constexpr ExprRef Expression() {
    const auto start = out_.poolCount;
    Choice();
    return ExprRef{start, static_cast<uint16_t>(out_.poolCount - start)};
  }
  constexpr void Choice() {
    LogicalOr();
    if (Take('?')) {
      ++choiceDepth_;
      Choice();
      --choiceDepth_;
      Expect(':', "':' of '?:' is expected");
      Choice();
      Emit({.code = OpCode::kChoose});
    }
  }
  constexpr void LogicalOr() {
    LogicalAnd();
    while (!Failed() && Skipped() && Peek() == '|' && Peek(1) == '|') {
      pos_ += 2;
      LogicalAnd();
      Emit({.code = OpCode::kLogicalOr});
    }
  }
  constexpr void LogicalAnd() {
    BitOr();
    while (!Failed() && Skipped() && Peek() == '&' && Peek(1) == '&') {
      pos_ += 2;
      BitOr();
      Emit({.code = OpCode::kLogicalAnd});
    }
  }
  constexpr void BitOr() {
    BitXor();
    while (!Failed() && Skipped() && Peek() == '|' && Peek(1) != '|' && !inSymbol_) {
      ++pos_;
      BitXor();
      Emit({.code = OpCode::kOr});
    }
  }
  constexpr void BitXor() {
    BitAnd();
    while (!Failed() && Take('^')) {
      BitAnd();
      Emit({.code = OpCode::kXor});
    }
  }
  constexpr void BitAnd() {
    Equality();
    while (!Failed() && Skipped() && Peek() == '&' && Peek(1) != '&') {
      ++pos_;
      Equality();
      Emit({.code = OpCode::kAnd});
    }
  }
  constexpr void Equality() {
    Relation();
    while (!Failed() && Skipped() && (Peek() == '=' || Peek() == '!') && Peek(1) == '=') {
      const bool equal = Peek() == '=';
      pos_ += 2;
      Relation();
      Emit({.code = equal ? OpCode::kEqual : OpCode::kNotEqual});
    }
  }
  constexpr void Relation() {
    Shift();
    while (!Failed() && Skipped() && (Peek() == '<' || Peek() == '>') && Peek(1) != Peek() &&
           !(inSymbol_ && Peek() == '>' && Peek(1) != '=')) {
      const bool less = Peek() == '<';
      const bool orEqual = Peek(1) == '=';
      pos_ += orEqual ? 2 : 1;
      Shift();
      Emit({.code = less ? (orEqual ? OpCode::kLessEqual : OpCode::kLess)
                         : (orEqual ? OpCode::kGreaterEqual : OpCode::kGreater)});
    }
  }
  constexpr void Shift() {
    Sum();
    while (!Failed() && Skipped() && (Peek() == '<' || Peek() == '>') && Peek(1) == Peek()) {
      const bool left = Peek() == '<';
      pos_ += 2;
      Sum();
      Emit({.code = left ? OpCode::kShiftLeft : OpCode::kShiftRight});
    }
  }
  constexpr void Sum() {
    Product();
    while (!Failed() && Skipped() && (Peek() == '+' || Peek() == '-')) {
      const bool add = s_[pos_++] == '+';
      Product();
      Emit({.code = add ? OpCode::kAdd : OpCode::kSubtract});
    }
  }
  constexpr void Product() {
    Unary();
    while (!Failed() && Skipped() &&
           ((Peek() == '*' && Peek(1) != '*') || Peek() == '/' || Peek() == '%')) {
      const char c = s_[pos_++];
      Unary();
      Emit({.code = c == '*' ? OpCode::kMultiply : c == '/' ? OpCode::kDivide : OpCode::kModulo});
    }
  }
  constexpr void Unary() {
    Skip();
    const char c = Peek();
    if (c == '-' && NextIsParenthesis()) {
      // -(...):4 is a field of the negated value.
      ++pos_;
      Primary();
      Emit({.code = OpCode::kNegate});
      BitfieldSuffix();
      return;
    }
    if (c == '-' || c == '~' || c == '!' || c == '#') {
      ++pos_;
      const auto before = out_.poolCount;
      Unary();
      // ~D:4 is the complement field, within its width.
      if (c == '~' && out_.poolCount > before &&
          out_.pool[out_.poolCount - 1].code == OpCode::kBitfield &&
          !out_.pool[out_.poolCount - 1].complement) {
        out_.pool[out_.poolCount - 1].complement = true;
        return;
      }
      Emit({.code = c == '-'   ? OpCode::kNegate
                    : c == '~' ? OpCode::kComplement
                    : c == '!' ? OpCode::kNot
                               : OpCode::kBitCount});
      return;
    }
    Power();
  }
  constexpr bool NextIsParenthesis() const {
    size_t p = pos_ + 1;
    while (p < s_.size() && s_[p] == ' ') ++p;
    return p < s_.size() && s_[p] == '(';
  }
  constexpr void Power() {
    Bitfield();
    if (!Failed() && Skipped() && Peek() == '*' && Peek(1) == '*') {
      pos_ += 2;
      Unary();  // right to left
      Emit({.code = OpCode::kPower});
    }
  }
  // primary, primary:w, primary:w:s, primary:-w, primary::s
  constexpr void Bitfield() {
    Primary();
    BitfieldSuffix();
  }
  constexpr void BitfieldSuffix() {
    if (Failed() || !Skipped() || Peek() != ':' || choiceDepth_ > 0) return;
    if (Peek(1) == ':') {
      pos_ += 2;
      const int64_t shift = Integer();
      if (shift > 63) return Fail("a shift too large", pos_);
      Emit({.code = OpCode::kNumber, .value = shift});
      Emit({.code = OpCode::kShiftRight});
      return;
    }
    ++pos_;
    Op op{.code = OpCode::kBitfield};
    WidthAndShift(op);
    Emit(op);
  }
  constexpr void WidthAndShift(Op& op) {
    const bool reversed = Take('-');
    Skip();
    const size_t at = pos_;
    const int64_t width = Integer();
    if (width > 64) return Fail("a field wider than 64 bits", at);
    op.width = static_cast<uint8_t>(width);
    op.reversed = reversed;
    Skip();
    if (Peek() == ':' && Peek(1) != ':') {
      ++pos_;
      const int64_t shift = Integer();
      if (shift > 63) return Fail("a shift too large", pos_);
      op.shift = static_cast<uint8_t>(shift);
    }
  }
  constexpr void Primary() {
    Skip();
    const size_t at = pos_;
    if (Take('(')) {
      const bool inSymbol = inSymbol_;
      inSymbol_ = false;
      Choice();
      inSymbol_ = inSymbol;
      Expect(')', "')' is expected");
    } else if (IsDigit(Peek())) {
      Emit({.code = OpCode::kNumber, .value = Integer()});
    } else if (IsNameStart(Peek())) {
      const int i = NameIndex(Name(), at);
      Emit({.code = OpCode::kName, .name = static_cast<int8_t>(i)});
    } else {
      Fail("an expression is expected", at);
    }
  }
  // Skips blanks and says so, for loops that then look at the next characters.
  constexpr bool Skipped() {
    Skip();
    return true;
  }

  // --- general settings and bitspecs -----------------------------------------------------------
  constexpr void GeneralSettings() {
    Expect('{', "'{' is expected");
    double periodsUnit = 0;
    bool unitGiven = false;
    do {
      Skip();
      const size_t at = pos_;
      if (Peek() == '}') break;
      if (IsNameStart(Peek())) {
        const std::string_view word = Name();
        if (word == "msb") {
          out_.order = BitOrder::kMsbFirst;
        } else if (word == "lsb") {
          out_.order = BitOrder::kLsbFirst;
        } else {
          return Fail("an unknown word in the general settings", at);
        }
        continue;
      }
      const double v = Decimal();
      if (Failed()) return;
      if (Peek() == 'k') {
        ++pos_;
        out_.carrierHz = static_cast<int32_t>(v * 1000 + 0.5);
      } else if (Peek() == '%') {
        ++pos_;  // duty cycle: sending only
      } else if (Peek() == 'p') {
        ++pos_;
        periodsUnit = v;
        unitGiven = true;
      } else {
        if (Peek() == 'u') ++pos_;
        out_.unitUs = static_cast<float>(v);
        unitGiven = true;
      }
    } while (!Failed() && Take(','));
    Expect('}', "'}' is expected");
    if (periodsUnit > 0) {
      if (out_.carrierHz <= 0) return Fail("a unit in periods of no carrier", pos_);
      out_.unitUs = static_cast<float>(periodsUnit * 1e6 / out_.carrierHz);
    }
    if (unitGiven && !(out_.unitUs > 0)) Fail("a unit of zero", pos_);
  }

  // A duration's length in µs from a number and its suffix; `units` says it had none.
  constexpr double Microseconds(double v, bool& units) {
    units = false;
    const char c = Peek();
    if (c == 'u') {
      ++pos_;
      return v;
    }
    if (c == 'm') {
      ++pos_;
      return v * 1000;
    }
    if (c == 'p') {
      ++pos_;
      if (out_.carrierHz <= 0) Fail("periods of no carrier", pos_);
      return out_.carrierHz > 0 ? v * 1e6 / out_.carrierHz : 0;
    }
    units = true;
    return v * out_.unitUs;
  }

  // <a,b|c,d|...>: the index of the new coding. `enclosing` is the coding that sends the bits
  // of its symbols' bitfields (-1: none).
  constexpr int Bitspec(int enclosing) {
    const size_t at = pos_;
    Expect('<', "'<' is expected");
    if (out_.codingCount >= kMaxCodings) {
      Fail("too many bitspecs", at);
      return 0;
    }
    Coding& coding = out_.codings[out_.codingCount];
    coding.count = 0;
    const int firstItem = symbolItemCount_;
    int starts[kMaxSymbols] = {}, counts[kMaxSymbols] = {};
    do {
      if (coding.count >= kMaxSymbols) {
        Fail("a bitspec of more than 16 symbols", pos_);
        return 0;
      }
      const int s = coding.count++;
      starts[s] = symbolItemCount_;
      do {
        SymbolItem(enclosing);
      } while (!Failed() && Take(','));
      counts[s] = symbolItemCount_ - starts[s];
    } while (!Failed() && Take('|'));
    Expect('>', "'>' is expected");
    if (Failed()) return 0;
    int bits = 0;
    while ((1 << bits) < coding.count) ++bits;
    if ((1 << bits) != coding.count || bits == 0) {
      Fail("a bitspec whose size is not a power of two", at);
      return 0;
    }
    coding.bitsPerSymbol = static_cast<uint8_t>(bits);
    // Durations where they say every symbol, as the engine reads them fastest; items where not.
    bool plain = true;
    for (int s = 0; s < coding.count && plain; ++s) {
      plain = AsDurations(starts[s], counts[s], enclosing, coding.symbols[s]);
    }
    if (plain) {
      symbolItemCount_ = firstItem;
    } else {
      for (int s = 0; s < coding.count; ++s) {
        coding.symbols[s] = Symbol{};
        coding.symbols[s].itemStart = static_cast<uint8_t>(starts[s]);
        coding.symbols[s].itemCount = static_cast<uint8_t>(counts[s]);
      }
    }
    coding.Classify();
    return out_.codingCount++;
  }

  // One item of a symbol: a duration (a number, or a name standing for its value), an
  // assignment, or a bitfield that the enclosing coding sends.
  constexpr void SymbolItem(int enclosing) {
    Skip();
    const size_t at = pos_;
    const char c = Peek();
    Item item;
    float units = 0;
    if (c == '-' && IsNameStart(Peek(1))) {
      ++pos_;
      ComputedDuration(-1, item);
    } else if (c == '-' || c == '.' || (IsDigit(c) && !IsConstantField())) {
      const bool negative = Take('-');
      units = SymbolDuration(at, negative, item);
    } else if (IsNameStart(c) && IsAssignment()) {
      inSymbol_ = true;
      AssignmentItem(enclosing < 0 ? 0 : enclosing, item);
      inSymbol_ = false;
    } else if (IsNameStart(c) && !IsConstantField()) {
      ComputedDuration(1, item);
    } else if (!(c == '~' || c == '(' || IsDigit(c) || IsNameStart(c))) {
      return Fail("a duration or a bitfield is expected", at);
    } else if (enclosing < 0) {
      return Fail("a bitfield in a symbol that no bitspec encloses", at);
    } else if (FieldItem(enclosing, at, item) && item.kind == ItemKind::kComputedField) {
      return Fail("a symbol's bitfield of a computed width", at);
    }
    if (Failed()) return;
    if (symbolItemCount_ >= kMaxSymbolItems) return Fail("too many items in symbols", at);
    plainUnits_[symbolItemCount_] = units;
    symbolItems_[symbolItemCount_++] = item;
  }

  // A number of a symbol, in units as the symbol keeps it; the item says it as written.
  constexpr float SymbolDuration(size_t at, bool negative, Item& item) {
    const double v = Decimal();
    bool units = false;
    const double us = Microseconds(v, units);
    if (Failed()) return 0;
    if (!(v > 0)) {
      Fail("a symbol duration of zero", at);
      return 0;
    }
    item.kind = ItemKind::kDuration;
    item.micro = !units;
    item.amount = static_cast<float>(units ? v : us) * (negative ? -1.0f : 1.0f);
    const double inUnits = us / out_.unitUs;
    return static_cast<float>(negative ? -inUnits : inUnits);
  }

  // zeroGap or -zeroGap: that many units.
  constexpr void ComputedDuration(float sign, Item& item) {
    const auto start = out_.poolCount;
    Skip();
    const size_t at = pos_;
    const int i = NameIndex(Name(), at);
    Emit({.code = OpCode::kName, .name = static_cast<int8_t>(i)});
    item.kind = ItemKind::kComputedDuration;
    item.amount = sign;
    item.expr = ExprRef{start, static_cast<uint16_t>(out_.poolCount - start)};
  }

  // Symbol `start`'s items as durations, where they are durations and constant bitfields that
  // fill whole symbols of a coding of durations. Neighbours of one level merge, as they do on
  // the air.
  constexpr bool AsDurations(int start, int count, int enclosing, Symbol& out) const {
    Symbol sym;
    const Coding* via = enclosing >= 0 ? &out_.codings[enclosing] : nullptr;
    const bool msbOrder = out_.order == BitOrder::kMsbFirst;
    uint32_t pending = 0;
    int pendingCount = 0;
    for (int k = start; k < start + count; ++k) {
      const Item& item = symbolItems_[k];
      if (item.kind == ItemKind::kDuration) {
        if (pendingCount != 0 || !AddUnits(sym, plainUnits_[k])) return false;
        continue;
      }
      if (item.kind != ItemKind::kConstant || via == nullptr) return false;
      const int bits = via->bitsPerSymbol;
      const bool msbFirst = msbOrder != item.reversed;
      for (int i = 0; i < item.width; ++i) {
        const uint64_t bit = (item.constant >> (msbFirst ? item.width - 1 - i : i)) & 1;
        pending |= static_cast<uint32_t>(bit)
                   << (msbOrder ? bits - 1 - pendingCount : pendingCount);
        if (++pendingCount < bits) continue;
        const Symbol& sent = via->symbols[pending];
        if (sent.count == 0) return false;
        for (int d = 0; d < sent.count; ++d) {
          if (!AddUnits(sym, sent.units[d])) return false;
        }
        pending = 0;
        pendingCount = 0;
      }
    }
    if (pendingCount != 0 || sym.count == 0) return false;
    out = sym;
    return true;
  }
  static constexpr bool AddUnits(Symbol& sym, float units) {
    if (sym.count > 0 && (sym.units[sym.count - 1] < 0) == (units < 0)) {
      sym.units[sym.count - 1] += units;
      return true;
    }
    if (sym.count >= kMaxSymbolDurations) return false;
    sym.units[sym.count++] = units;
    return true;
  }

  // --- the irstream ------------------------------------------------------------------------
  constexpr int NewNode(Node::Kind kind) {
    if (nodeCount_ >= kMaxNodes) {
      Fail("an irstream too long", pos_);
      return 0;
    }
    nodes_[nodeCount_].kind = kind;
    return nodeCount_++;
  }
  constexpr void Append(int parent, int& last, int node) {
    if (last == kNoNode) {
      nodes_[parent].child = static_cast<int16_t>(node);
    } else {
      nodes_[last].next = static_cast<int16_t>(node);
    }
    last = node;
  }

  // (item, item, ...) and its repeat marker, read with coding `coding`.
  constexpr int Group(int coding) {
    Skip();
    const auto at = static_cast<uint16_t>(pos_);
    const int group = NewNode(Node::kGroup);
    nodes_[group].at = at;
    Expect('(', "'(' is expected");
    int last = kNoNode;
    Skip();
    if (Peek() != ')') {
      do {
        const int item = GroupItem(coding);
        if (Failed()) return group;
        if (item != kNoNode) Append(group, last, item);
      } while (Take(','));
    }
    Expect(')', "',' or ')' is expected");
    RepeatMarker(group);
    return group;
  }
  constexpr void RepeatMarker(int group) {
    Node& n = nodes_[group];
    if (Peek() == '*') {
      ++pos_;
      n.repeat = Repeat::kOpen;
      n.count = 0;
    } else if (Peek() == '+') {
      ++pos_;
      n.repeat = Repeat::kOpen;
      n.count = 1;
    } else if (IsDigit(Peek())) {
      const int64_t count = Integer();
      if (count > 64) return Fail("a repeat count too large", pos_);
      n.count = static_cast<uint16_t>(count);
      n.repeat = Repeat::kCount;
      if (Peek() == '+') {
        ++pos_;
        n.repeat = Repeat::kOpen;
      }
    }
  }

  // [a][b][c]: each alternative a group of its own.
  constexpr int Variation(int coding) {
    const int variation = NewNode(Node::kVariation);
    int last = kNoNode;
    int alternatives = 0;
    while (!Failed() && Skipped() && Peek() == '[') {
      ++pos_;
      const int alt = NewNode(Node::kGroup);
      int altLast = kNoNode;
      Skip();
      if (Peek() != ']') {
        do {
          const int item = GroupItem(coding);
          if (item != kNoNode) Append(alt, altLast, item);
        } while (!Failed() && Take(','));
      }
      Expect(']', "']' is expected");
      Append(variation, last, alt);
      if (++alternatives > 3) Fail("a variation of more than three alternatives", pos_);
    }
    return variation;
  }

  constexpr int ItemNode(Item item, size_t at) {
    const int node = NewNode(Node::kItem);
    nodes_[node].item = item;
    nodes_[node].at = static_cast<uint16_t>(at);
    return node;
  }

  constexpr int GroupItem(int coding) {
    Skip();
    const size_t at = pos_;
    const char c = Peek();
    if (c == '(' && !IsExpressionField()) return Group(coding);
    if (c == '<') {
      const int inner = Bitspec(coding);
      Skip();
      if (Failed()) return kNoNode;
      if (Peek() != '(') {
        Fail("a bitspec inside an irstream must have an irstream", pos_);
        return kNoNode;
      }
      return Group(inner);
    }
    if (c == '[') return Variation(coding);
    if (c == '^') {
      ++pos_;
      const double v = Decimal();
      bool units = false;
      const double us = Microseconds(v, units);
      return ItemNode(MakeItem(ItemKind::kExtent, static_cast<float>(us)), at);
    }
    if (c == '-' && IsDigit(Peek(1))) {
      ++pos_;
      return Duration(at, true);
    }
    if (IsDigit(c) && !IsConstantField()) return Duration(at, false);
    Item item;
    if (IsNameStart(c) && IsAssignment()) {
      AssignmentItem(coding, item);
    } else if (!FieldItem(coding, at, item)) {
      return kNoNode;
    }
    return Failed() ? kNoNode : ItemNode(item, at);
  }

  // A number alone is a duration; one followed by ':' a constant field.
  constexpr bool IsConstantField() const {
    size_t p = pos_;
    while (p < s_.size() && (IsNameChar(s_[p]) || s_[p] == '.')) ++p;
    while (p < s_.size() && s_[p] == ' ') ++p;
    return p < s_.size() && s_[p] == ':';
  }
  // (...) followed by ':' is a field of an expression, not an irstream.
  constexpr bool IsExpressionField() const {
    size_t p = pos_;
    int depth = 0;
    for (; p < s_.size(); ++p) {
      if (s_[p] == '(') ++depth;
      if (s_[p] == ')' && --depth == 0) break;
    }
    ++p;
    while (p < s_.size() && s_[p] == ' ') ++p;
    return p < s_.size() && s_[p] == ':';
  }
  constexpr bool IsAssignment() const {
    size_t p = pos_;
    while (p < s_.size() && IsNameChar(s_[p])) ++p;
    while (p < s_.size() && s_[p] == ' ') ++p;
    return p + 1 < s_.size() && s_[p] == '=' && s_[p + 1] != '=';
  }

  constexpr int Duration(size_t at, bool space) {
    const double v = Decimal();
    bool units = false;
    const double us = Microseconds(v, units);
    if (Failed()) return kNoNode;
    if (!(v > 0)) {
      Fail("a duration of zero", at);
      return kNoNode;
    }
    Item item;
    item.kind = ItemKind::kDuration;
    item.micro = !units;
    item.amount = static_cast<float>(units ? v : us) * (space ? -1.0f : 1.0f);
    return ItemNode(item, at);
  }

  constexpr void AssignmentItem(int coding, Item& item) {
    Skip();
    const size_t at = pos_;
    const int target = NameIndex(Name(), at);
    if (target >= 0) uses_[target].assigned = true;
    Expect('=', "'=' is expected");
    item.kind = ItemKind::kAssign;
    item.param = static_cast<int8_t>(target);
    item.coding = static_cast<uint8_t>(coding);
    item.expr = Expression();
  }

  // ~P:w:s, P:-w, 254:8, (expr):w, ~(expr):w, P:W (a width that a name or an expression says).
  constexpr bool FieldItem(int coding, size_t at, Item& item) {
    const bool complement = Take('~');
    Skip();
    const size_t primaryAt = pos_;
    item.coding = static_cast<uint8_t>(coding);
    item.complement = complement;
    int param = -1;
    bool constant = false;
    if (IsDigit(Peek())) {
      item.constant = static_cast<uint64_t>(Integer());
      constant = true;
    } else if (IsNameStart(Peek())) {
      param = NameIndex(Name(), primaryAt);
    } else if (Peek() == '(') {
      const auto start = out_.poolCount;
      Primary();
      param = AnonymousName(ExprRef{start, static_cast<uint16_t>(out_.poolCount - start)}, at);
    } else {
      Fail("an irstream item is expected", at);
      return false;
    }
    if (Failed()) return false;
    if (!Take(':')) {
      Fail("a field needs a width", pos_);
      return false;
    }
    if (IsComputedWidth()) {
      if (constant) {
        Fail("a constant of a computed width", at);
        return false;
      }
      item.kind = ItemKind::kComputedField;
      item.param = static_cast<int8_t>(param);
      item.reversed = Take('-');
      const auto start = out_.poolCount;
      Primary();
      item.expr = ExprRef{start, static_cast<uint16_t>(out_.poolCount - start)};
      if (!Failed() && Skipped() && Peek() == ':') {
        ++pos_;
        const int64_t shift = Integer();
        if (shift > 63) Fail("a shift too large", pos_);
        item.shift = static_cast<uint8_t>(shift);
      }
      return !Failed();
    }
    Op op;
    WidthAndShift(op);
    if (Failed()) return false;
    item.width = op.width;
    item.shift = op.shift;
    item.reversed = op.reversed;
    if (constant) {
      item.kind = ItemKind::kConstant;
      item.constant = (item.constant >> item.shift) & MaskOf(item.width);
      if (item.complement) item.constant = ~item.constant & MaskOf(item.width);
      item.shift = 0;
      item.complement = false;
    } else {
      item.kind = ItemKind::kField;
      item.param = static_cast<int8_t>(param);
    }
    if (item.width == 0) {
      Fail("a field of no width", at);
      return false;
    }
    return true;
  }
  // After a field's ':', a width that is not a number.
  constexpr bool IsComputedWidth() const {
    size_t p = pos_;
    while (p < s_.size() && s_[p] == ' ') ++p;
    if (p < s_.size() && s_[p] == '-') ++p;
    while (p < s_.size() && s_[p] == ' ') ++p;
    return p < s_.size() && (IsNameStart(s_[p]) || s_[p] == '(');
  }

  // --- definitions and parameter ranges -----------------------------------------------------
  constexpr void Definitions() {
    Expect('{', "'{' is expected");
    Skip();
    if (Peek() != '}') {
      do {
        Skip();
        const size_t at = pos_;
        const std::string_view name = Name();
        if (name.empty()) return Fail("a name is expected", at);
        const int i = NameIndex(name, at);
        if (Failed()) return;
        if (uses_[i].defined) return Fail("a name defined twice", at);
        Expect('=', "'=' is expected");
        out_.definitions[i] = Expression();
        uses_[i].defined = true;
      } while (!Failed() && Take(','));
    }
    Expect('}', "',' or '}' is expected");
  }

  constexpr void ParameterRanges() {
    Expect('[', "'[' is expected");
    Skip();
    if (Peek() != ']') {
      do {
        Skip();
        const size_t at = pos_;
        const std::string_view name = Name();
        if (name.empty()) return Fail("a parameter name is expected", at);
        const int i = NameIndex(name, at);
        if (Failed()) return;
        if (uses_[i].declared) return Fail("a parameter given twice", at);
        Param& p = out_.params[i];
        p.memory = Take('@');
        Expect(':', "':' is expected");
        p.min = static_cast<uint64_t>(Integer());
        Skip();
        if (!(Peek() == '.' && Peek(1) == '.')) return Fail("'..' is expected", pos_);
        pos_ += 2;
        const size_t maxAt = pos_;
        p.max = static_cast<uint64_t>(Integer());
        if (!Failed() && p.max < p.min) return Fail("a range whose top is below its bottom", maxAt);
        int bits = 1;
        while (bits < 64 && (p.max >> bits) != 0) ++bits;
        p.bits = static_cast<uint8_t>(bits);
        if (Take('=')) p.defaultValue = Expression();
        uses_[i].declared = true;
      } while (!Failed() && Take(','));
    }
    Expect(']', "',' or ']' is expected");
  }

  // Every name is a parameter, a definition or a variable the irstream assigns. A field may be
  // wider than its parameter's range (the catalogue sends fixed values so), its top bits 0.
  // A definition of a variable is only its value before the first assignment.
  constexpr void CheckNames() {
    for (int i = 0; i < out_.paramCount; ++i) {
      NameUse& u = uses_[i];
      if (!u.declared && !u.defined && !u.assigned) return Fail("an unknown name", u.firstUse);
      if (u.declared && u.defined) return Fail("a parameter that is also defined", u.firstUse);
      if (!u.declared) out_.params[i].role = Role::kHidden;
      if (u.defined && u.assigned) {
        out_.params[i].defaultValue = out_.definitions[i];
        out_.definitions[i] = ExprRef{};
        u.defined = false;
      }
    }
    for (int i = 0; i < out_.paramCount; ++i) {
      // A definition that reaches itself never ends.
      if (uses_[i].defined && Reaches(i, i, 0)) {
        return Fail("a definition that uses itself", uses_[i].firstUse);
      }
    }
  }
  constexpr bool Reaches(int from, int target, int depth) const {
    if (depth > kMaxIrpNames) return true;
    const ExprRef ref = out_.definitions[from];
    for (uint16_t k = ref.start; k < ref.start + ref.count; ++k) {
      const Op& op = out_.pool[k];
      if (op.code != OpCode::kName || op.name < 0) continue;
      if (op.name == target) return true;
      if (uses_[op.name].defined && Reaches(op.name, target, depth + 1)) return true;
    }
    return false;
  }

  // A width the definitions fix is a plain field's; any other is bounded by its parameter's
  // range, so that the engine knows how many bits it may take.
  constexpr void SettleWidths() {
    const NameSource fixed{nullptr, std::span<const ExprRef>(out_.definitions, out_.paramCount),
                           std::span<const Op>(out_.pool, out_.poolCount)};
    for (int n = 0; n < nodeCount_ && !Failed(); ++n) {
      Item& item = nodes_[n].item;
      if (nodes_[n].kind != Node::kItem || item.kind != ItemKind::kComputedField) continue;
      const std::span<const Op> width = fixed.pool.subspan(item.expr.start, item.expr.count);
      int64_t v = 0;
      if (Evaluate(width, fixed, v)) {
        if (v < 1 || v > 64) return Fail("a field width outside 1 to 64", nodes_[n].at);
        item.kind = ItemKind::kField;
        item.width = static_cast<uint8_t>(v);
        item.expr = ExprRef{};
        BoundBySoleField(n);
        continue;
      }
      uint64_t most = 64;
      if (width.size() == 1 && width[0].code == OpCode::kName && uses_[width[0].name].declared) {
        const Param& p = out_.params[width[0].name];
        if (p.min < 1) return Fail("a field width that may be zero", nodes_[n].at);
        most = Highest(p);
      }
      if (most > 64) return Fail("a field width that may exceed 64", nodes_[n].at);
      item.width = static_cast<uint8_t>(most);
    }
  }

  // A range written for the widest of a family's widths (Zenith's F:D) is more than a row of
  // one width sends: where that field is its parameter's only one, the bits sent bound it.
  constexpr void BoundBySoleField(int field) {
    const Item& item = nodes_[field].item;
    if (item.param < 0 || item.shift != 0 || !uses_[item.param].declared) return;
    for (int n = 0; n < nodeCount_; ++n) {
      const Item& other = nodes_[n].item;
      const bool sends = other.kind == ItemKind::kField || other.kind == ItemKind::kComputedField;
      if (n != field && nodes_[n].kind == Node::kItem && sends && other.param == item.param) return;
    }
    Param& p = out_.params[item.param];
    if (p.max > MaskOf(item.width)) p.max = MaskOf(item.width);
  }

  // --- lowering into intro, repeat and ending ----------------------------------------------
  constexpr bool IsTimed(const Node& n) const {
    return n.kind != Node::kItem || n.item.kind != ItemKind::kAssign;
  }
  // A space is a lead-out where its frame ends: last in its group, or before a group.
  constexpr void MarkGaps(int group) {
    for (int c = nodes_[group].child; c != kNoNode; c = nodes_[c].next) {
      Node& n = nodes_[c];
      if (n.kind != Node::kItem) {
        MarkGaps(c);
        continue;
      }
      if (n.item.kind != ItemKind::kDuration || !(n.item.amount < 0)) continue;
      int after = n.next;
      while (after != kNoNode && !IsTimed(nodes_[after])) after = nodes_[after].next;
      n.gap = after == kNoNode || nodes_[after].kind == Node::kGroup;
    }
  }
  constexpr int FindOpen(int group, int& found) {
    for (int c = nodes_[group].child; c != kNoNode; c = nodes_[c].next) {
      if (nodes_[c].kind == Node::kItem) continue;
      if (nodes_[c].kind == Node::kGroup && nodes_[c].repeat == Repeat::kOpen) {
        if (found != kNoNode) Fail("more than one repeating irstream", nodes_[c].at);
        found = c;
      }
      FindOpen(c, found);
    }
    return found;
  }
  constexpr bool Contains(int group, int target) const {
    for (int c = nodes_[group].child; c != kNoNode; c = nodes_[c].next) {
      if (c == target || (nodes_[c].kind != Node::kItem && Contains(c, target))) return true;
    }
    return false;
  }

  struct Part {
    Item items[kMaxIrpItems] = {};
    int count = 0;
  };

  constexpr void Put(Part& part, const Node& n) {
    if (part.count >= kMaxIrpItems) return Fail("a protocol of too many items", pos_);
    Item item = n.item;
    if (n.gap) {
      item.kind = ItemKind::kGap;
      item.amount = -item.amount;
    }
    part.items[part.count++] = item;
  }

  // A variation with an empty alternative for this pass silences its whole group.
  constexpr bool Silent(int group, Pass pass) const {
    for (int c = nodes_[group].child; c != kNoNode; c = nodes_[c].next) {
      if (nodes_[c].kind == Node::kVariation && Alternative(c, pass) != kNoNode &&
          nodes_[Alternative(c, pass)].child == kNoNode) {
        return true;
      }
    }
    return false;
  }
  // The pass's alternative; a variation of fewer keeps its last for the later passes.
  constexpr int Alternative(int variation, Pass pass) const {
    int alt = nodes_[variation].child;
    for (int k = 0; k < static_cast<int>(pass) && nodes_[alt].next != kNoNode; ++k) {
      alt = nodes_[alt].next;
    }
    return alt;
  }

  // Sends a group's items in `pass`, counted repeats written out. `open` is the repeating
  // group, which only Lower places.
  constexpr void Send(int group, Pass pass, Part& part) {
    if (Silent(group, pass)) return;
    for (int c = nodes_[group].child; c != kNoNode && !Failed(); c = nodes_[c].next) {
      const Node& n = nodes_[c];
      if (n.kind == Node::kItem) {
        Put(part, n);
      } else if (n.kind == Node::kVariation) {
        Send(Alternative(c, pass), pass, part);
      } else {
        const int times = n.repeat == Repeat::kOnce ? 1 : n.count;
        for (int k = 0; k < times; ++k) Send(c, pass, part);
      }
    }
  }

  // Like Send, down the path to the repeating group: what lies before it goes to the intro,
  // the group itself to the intro (its least copies) and the repeat, what follows to the
  // ending.
  constexpr void SendAround(int group, int open, Part parts[3], Pass& pass) {
    for (int c = nodes_[group].child; c != kNoNode && !Failed(); c = nodes_[c].next) {
      const Node& n = nodes_[c];
      Part& part = parts[static_cast<int>(pass)];
      if (c == open) {
        for (int k = 0; k < n.count; ++k) Send(c, Pass::kIntro, parts[0]);
        Send(c, Pass::kRepeat, parts[1]);
        pass = Pass::kEnding;
      } else if (n.kind == Node::kGroup && Contains(c, open)) {
        if (n.repeat != Repeat::kOnce)
          return Fail("a repeating irstream inside a counted one", pos_);
        SendAround(c, open, parts, pass);
      } else if (n.kind == Node::kItem) {
        Put(part, n);
      } else if (n.kind == Node::kVariation) {
        Send(Alternative(c, pass), pass, part);
      } else {
        const int times = n.repeat == Repeat::kOnce ? 1 : n.count;
        for (int k = 0; k < times; ++k) Send(c, pass, part);
      }
    }
  }

  // Whether a group's variations (not those of groups it repeats) say what its ending sends:
  // [a][b][c] with the third given.
  constexpr bool HasEndingAlternative(int group) const {
    for (int c = nodes_[group].child; c != kNoNode; c = nodes_[c].next) {
      const Node& n = nodes_[c];
      if (n.kind == Node::kVariation) {
        int alternatives = 0;
        for (int a = n.child; a != kNoNode; a = nodes_[a].next) ++alternatives;
        if (alternatives >= 3) return true;
      } else if (n.kind == Node::kGroup && n.repeat == Repeat::kOnce && HasEndingAlternative(c)) {
        return true;
      }
    }
    return false;
  }

  static constexpr bool SendsAnything(const Part& part) {
    for (int i = 0; i < part.count; ++i) {
      if (part.items[i].kind != ItemKind::kAssign) return true;
    }
    return false;
  }

  constexpr void Lower(int root) {
    MarkGaps(root);
    int open = kNoNode;
    if (nodes_[root].repeat == Repeat::kOpen) {
      open = root;
    } else {
      FindOpen(root, open);
    }
    if (Failed()) return;
    Part parts[3] = {};
    if (open == root) {
      for (int k = 0; k < nodes_[root].count; ++k) Send(root, Pass::kIntro, parts[0]);
      Send(root, Pass::kRepeat, parts[1]);
      // A whole stream that repeats ends with one more copy where a variation says so.
      if (HasEndingAlternative(root)) Send(root, Pass::kEnding, parts[2]);
    } else if (open != kNoNode) {
      Pass pass = Pass::kIntro;
      SendAround(root, open, parts, pass);
    } else {
      const int times = nodes_[root].repeat == Repeat::kCount ? nodes_[root].count : 1;
      for (int k = 0; k < times; ++k) Send(root, Pass::kIntro, parts[0]);
    }
    if (Failed()) return;
    // Assignments alone (a toggle between presses) send nothing a decoder sees.
    for (Part& part : parts) {
      if (!SendsAnything(part)) part.count = 0;
    }
    if (parts[0].count + parts[1].count + parts[2].count + symbolItemCount_ > kMaxIrpItems) {
      return Fail("a protocol of too many items", pos_);
    }
    int total = 0;
    for (const Part& part : parts) {
      for (int i = 0; i < part.count; ++i) out_.items[total++] = part.items[i];
    }
    for (int i = 0; i < symbolItemCount_; ++i) out_.items[total++] = symbolItems_[i];
    out_.introCount = static_cast<uint16_t>(parts[0].count);
    out_.repeatCount = static_cast<uint16_t>(parts[1].count);
    out_.endingCount = static_cast<uint16_t>(parts[2].count);
    out_.symbolItemCount = static_cast<uint16_t>(symbolItemCount_);
  }

  std::string_view s_;
  CompiledIrp& out_;
  size_t pos_ = 0;
  int choiceDepth_ = 0;
  bool inSymbol_ = false;  // '|' and '>' end an expression outside parentheses
  Node nodes_[kMaxNodes] = {};
  int nodeCount_ = 0;
  NameUse uses_[kMaxIrpNames] = {};
  // Items of symbols, and what each number among them is in units.
  Item symbolItems_[kMaxSymbolItems] = {};
  float plainUnits_[kMaxSymbolItems] = {};
  int symbolItemCount_ = 0;
};

}  // namespace irp_detail

constexpr CompiledIrp CompileIrp(std::string_view text) {
  CompiledIrp out;
  irp_detail::Parser parser(text, out);
  parser.Run();
  return out;
}

// An expression of a compiled row's names, for conditions that live beside the row (hide
// rules, what a decode must satisfy). Its ops are appended to the row's pool; a failure is
// the row's error.
constexpr ExprRef CompileCondition(CompiledIrp& irp, std::string_view text) {
  irp_detail::Parser parser(text, irp);
  return parser.Condition();
}

}  // namespace irproto

#endif  // IRPROTO_IRP_COMPILE_H
