// A protocol row as the table writes it: the IRP string, and beside it what IRP cannot say.
// Row<kText>() compiles it with the library into a Protocol whose arrays are just large enough;
// a string that does not compile stops the build there (the parser's tests give the message
// and the position of such errors).
#ifndef IRPROTO_IRP_ROW_H
#define IRPROTO_IRP_ROW_H

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "irproto/engine/item_bounds.h"
#include "irproto/irp/compile.h"
#include "irproto/protocol.h"

namespace irproto {

// This row hides `loser` (a row of its family) when both decode and `when`, an expression of
// this row's names, holds; with `carrierUnknown`, only where no carrier decided this row.
struct Prefer {
  const char* loser;
  const char* when = nullptr;
  bool carrierUnknown = false;
};

struct RowText {
  const char* name;
  const char* irp;
  // Which names a decode shows as device, subdevice and command ("": none); the other
  // parameters are shown as extras, but for those named in `hidden` (blank-separated).
  const char* device = "D";
  const char* subdevice = "S";
  const char* command = "F";
  const char* hidden = "";
  // What a single frame with no repeat is called, when not the row's own name.
  const char* loneName = nullptr;
  HexRule hex = nullptr;
  Tolerance tolerance = {};
  // A carrier window, where the decode depends on the carrier (0: any), and whether the row
  // is also taken when the capture's carrier says nothing.
  int32_t carrierLowHz = 0;
  int32_t carrierHighHz = 0;
  bool carrierWhenUnknown = false;
  bool needsRepeat = false;  // a lone frame is not this protocol
  bool needsEnding = false;  // only the ending tells it from another row
  // Frames that read as held and as the ending were sent while the key was held.
  bool heldFirst = false;
  bool decodeOnly = false;
  bool mayStartAtRepeat = false;
  // A frame written to be sent once that remotes send again while the key is held.
  bool sentWhileHeld = false;
  // A press sends its repeating frame at least once, as part of the intro: the frames before
  // it alone say nothing.
  bool repeatsAtLeastOnce = false;
  // What a decode must satisfy beyond the string's own checks, as an expression of its names.
  const char* holds = nullptr;
  std::span<const Prefer> prefers = {};
};

namespace row_detail {

constexpr void SetRole(CompiledIrp& c, const char* name, Role role, const char* what) {
  if (name == nullptr || name[0] == '\0' || !c.ok()) return;
  const int i = c.IndexOf(name);
  if (i < 0 || c.params[i].role == Role::kHidden) {
    c.error = {what, 0};
    return;
  }
  c.params[i].role = role;
}

constexpr void Hide(CompiledIrp& c, std::string_view names) {
  while (!names.empty() && c.ok()) {
    const size_t blank = names.find(' ');
    const std::string_view name = names.substr(0, blank);
    if (!name.empty()) {
      const int i = c.IndexOf(name);
      if (i < 0) c.error = {"a hidden name that the row does not have", 0};
      if (i >= 0) c.params[i].role = Role::kHidden;
    }
    names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
  }
}

inline constexpr size_t kMostPreferences = 8;

// Bit i: some field of the compiled row's intro or repeat sends parameter i; captures often lack
// the ending.
constexpr uint32_t CarriedParameters(const CompiledIrp& c) {
  uint32_t carried = 0;
  const int items = c.introCount + c.repeatCount;
  for (int i = 0; i < items; ++i) {
    const ItemKind kind = c.items[i].kind;
    if (kind == ItemKind::kField || kind == ItemKind::kComputedField) {
      carried |= 1u << c.items[i].param;
    }
  }
  return carried;
}

struct CompiledRow {
  CompiledIrp irp;
  ExprRef holds;
  ExprRef when[kMostPreferences];
  uint8_t preferCount = 0;
};

constexpr CompiledRow Compile(const RowText& t) {
  CompiledRow row;
  row.irp = CompileIrp(t.irp);
  CompiledIrp& c = row.irp;
  SetRole(c, t.device, Role::kDevice, "a device role naming no parameter");
  SetRole(c, t.subdevice, Role::kSubdevice, "a subdevice role naming no parameter");
  SetRole(c, t.command, Role::kCommand, "a command role naming no parameter");
  Hide(c, t.hidden);
  if (c.ok() && t.holds != nullptr) row.holds = CompileCondition(c, t.holds);
  if (t.prefers.size() > kMostPreferences && c.ok()) c.error = {"too many preferences", 0};
  for (size_t k = 0; k < t.prefers.size() && k < kMostPreferences && c.ok(); ++k) {
    if (t.prefers[k].when != nullptr) row.when[k] = CompileCondition(c, t.prefers[k].when);
  }
  row.preferCount = static_cast<uint8_t>(t.prefers.size());
  if (t.sentWhileHeld && c.ok()) {
    if (c.repeatCount != 0 || c.endingCount != 0) c.error = {"a repeating row sent while held", 0};
    c.repeatCount = c.introCount;
    c.introCount = 0;
  }
  return row;
}

// Fails the build, naming the row in the compiler's trace, where its text does not compile.
constexpr CompiledRow Checked(CompiledRow row) {
  if (!row.irp.ok()) throw "the row's IRP text does not compile";
  return row;
}

template <const RowText& T>
inline constexpr CompiledRow kCompiled = Checked(Compile(T));

// The first N of a compiled array, in an array of just that size; kCompiled itself is never
// stored.
template <size_t N, class Element>
constexpr std::array<Element, N> Leading(const Element* from) {
  std::array<Element, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = from[i];
  return out;
}

template <const RowText& T>
inline constexpr const CompiledIrp& kIrp = kCompiled<T>.irp;
template <const RowText& T>
inline constexpr auto kItems = [] {
  auto items = Leading<kIrp<T>.introCount + kIrp<T>.repeatCount + kIrp<T>.endingCount +
                       kIrp<T>.symbolItemCount>(kIrp<T>.items);
  AddItemBounds(items, kIrp<T>.unitUs, T.tolerance);
  return items;
}();
template <const RowText& T>
inline constexpr auto kCodings = [] {
  auto codings = Leading<kIrp<T>.codingCount>(kIrp<T>.codings);
  AddCodingBounds(codings, kIrp<T>.unitUs, T.tolerance);
  return codings;
}();
template <const RowText& T>
inline constexpr auto kParams = Leading<kIrp<T>.paramCount>(kIrp<T>.params);
template <const RowText& T>
inline constexpr auto kDefinitions = Leading<kIrp<T>.paramCount>(kIrp<T>.definitions);
template <const RowText& T>
inline constexpr auto kPool = Leading<kIrp<T>.poolCount>(kIrp<T>.pool);
template <const RowText& T>
inline constexpr auto kPreferences = [] {
  constexpr const CompiledRow& row = kCompiled<T>;
  std::array<Preference, row.preferCount> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = {T.prefers[i].loser, row.when[i], T.prefers[i].carrierUnknown};
  }
  return out;
}();

constexpr bool SameItem(const Item& a, const Item& b) {
  return a.kind == b.kind && a.amount == b.amount && a.micro == b.micro && a.param == b.param &&
         a.width == b.width && a.shift == b.shift && a.complement == b.complement &&
         a.reversed == b.reversed && a.coding == b.coding && a.constant == b.constant &&
         a.expr.start == b.expr.start && a.expr.count == b.expr.count;
}

constexpr bool EndsWith(std::span<const Item> items, std::span<const Item> tail) {
  if (tail.empty() || items.size() < tail.size()) return false;
  const size_t at = items.size() - tail.size();
  for (size_t i = 0; i < tail.size(); ++i) {
    if (!SameItem(items[at + i], tail[i])) return false;
  }
  return true;
}

}  // namespace row_detail

template <const RowText& T>
constexpr Protocol Row() {
  using namespace row_detail;
  constexpr const CompiledRow& row = kCompiled<T>;
  constexpr const CompiledIrp& c = row.irp;
  const std::span<const Item> items = kItems<T>;
  const size_t symbolsAt = c.introCount + c.repeatCount + c.endingCount;
  Protocol p{.name = T.name,
             .loneName = T.loneName,
             .carrier = {c.carrierHz, T.carrierLowHz, T.carrierHighHz, T.carrierWhenUnknown},
             .unitUs = c.unitUs,
             .order = c.order,
             .codings = kCodings<T>,
             .intro = items.subspan(0, c.introCount + (T.repeatsAtLeastOnce ? c.repeatCount : 0)),
             .repeat = items.subspan(c.introCount, c.repeatCount),
             .ending = items.subspan(c.introCount + c.repeatCount, c.endingCount),
             .symbolItems = items.subspan(symbolsAt, c.symbolItemCount),
             .params = kParams<T>,
             .pool = kPool<T>,
             .definitions = kDefinitions<T>,
             .holds = row.holds,
             .needsRepeat = T.needsRepeat,
             .needsEnding = T.needsEnding,
             .heldFirst = T.heldFirst,
             .mayStartAtRepeat = T.mayStartAtRepeat,
             .decodeOnly = T.decodeOnly,
             .tolerance = T.tolerance,
             .hex = T.hex,
             .command = static_cast<int8_t>(c.IndexOf(T.command)),
             .prefers = kPreferences<T>};
  p.introEndsWithRepeat = EndsWith(p.intro, p.repeat);
  p.carried = CarriedParameters(c);
  for (int i = 0; i < c.paramCount; ++i) {
    if (!c.definitions[i].empty()) p.defined |= 1u << i;
    if (!c.params[i].defaultValue.empty()) p.defaulted |= 1u << i;
  }
  for (int i = 0; i < c.paramCount; ++i) {
    const Param& param = c.params[i];
    if ((p.defaulted >> i & 1) != 0 && (p.defined >> i & 1) == 0 && param.role == Role::kHidden &&
        param.max == ~uint64_t{0}) {
      p.variables |= 1u << i;
    }
  }
  return p;
}

}  // namespace irproto

#endif  // IRPROTO_IRP_ROW_H
