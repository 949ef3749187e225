// A protocol row: the whole description of one IR protocol, written to read like its IRP
// notation. The engine and the encoder know nothing but what these rows say.
#ifndef IRPROTO_PROTOCOL_H
#define IRPROTO_PROTOCOL_H

#include <cstdint>
#include <initializer_list>
#include <span>

#include "irproto/irp/expression.h"

namespace irproto {

inline constexpr int kMaxParams = 20;  // parameters, definitions and computed fields
inline constexpr int kMaxNameLength = 12;
inline constexpr int kMaxSymbolDurations = 4;
inline constexpr int kMaxSymbols = 16;
inline constexpr int kHexSlots = 4;

// Parameter values of one decode or one render, with the bits a decode has fixed so far.
struct Values {
  uint64_t value[kMaxParams] = {};
  uint64_t known[kMaxParams] = {};
};

// One bit symbol: durations in units, positive for a mark, negative for a space. A symbol that
// durations cannot say (one that assigns, or whose bitfields another coding sends) has none:
// it is items itemStart.. of the row's symbol items, itemCount of them.
struct Symbol {
  float units[kMaxSymbolDurations] = {};
  uint8_t count = 0;
  uint8_t itemStart = 0;
  uint8_t itemCount = 0;
  constexpr Symbol() = default;
  constexpr Symbol(std::initializer_list<float> durations) {
    for (float d : durations) units[count++] = d;
  }
};

// A bitspec such as <1,-1|1,-3>: 2, 4 or 16 symbols carry 1, 2 or 4 bits each.
struct Coding {
  Symbol symbols[kMaxSymbols] = {};
  uint8_t count = 0;
  uint8_t bitsPerSymbol = 1;
  // Known once its symbols are (Classify): every symbol one mark and one space (<1,-1|1,-3>);
  // two symbols of one duration each, a mark and a space (<-1|1>), whose runs the walker
  // judges whole.
  bool pairs = true;
  bool cells = false;
  // For two symbols, once the row's unit and tolerance are known (AddCodingBounds): by symbol,
  // the whole µs its mark and its space fit, as the walker judges them, and the unit and
  // tolerance they were worked out for (a unit of 0: none).
  int64_t markLow[2] = {}, markHigh[2] = {}, spaceLow[2] = {}, spaceHigh[2] = {};
  float wholeUnitUs = 0, wholeAbsoluteUs = 0, wholeRelative = 0, wholeBiasUs = 0;
  constexpr Coding(std::initializer_list<Symbol> list) {
    for (const Symbol& s : list) symbols[count++] = s;
    while ((1u << bitsPerSymbol) < count) ++bitsPerSymbol;
    Classify();
  }
  constexpr void Classify() {
    pairs = true;
    for (uint8_t s = 0; s < count; ++s) {
      const Symbol& sym = symbols[s];
      if (sym.count != 2 || sym.units[0] <= 0 || sym.units[1] >= 0) pairs = false;
    }
    cells = count == 2 && symbols[0].count == 1 && symbols[1].count == 1 &&
            (symbols[0].units[0] > 0) != (symbols[1].units[0] > 0);
  }
};

// kComputedDuration: `amount` times the value of `expr`, in units (-zeroGap). kComputedField:
// a field whose width is the value of `expr`, at most `width` (F:D).
enum class ItemKind : uint8_t {
  kDuration,
  kField,
  kConstant,
  kExtent,
  kGap,
  kAssign,
  kComputedDuration,
  kComputedField,
};

// One element of a frame, in the order it is sent.
struct Item {
  ItemKind kind = ItemKind::kDuration;
  float amount = 0;  // duration in units (or in µs when `micro`), extent or gap in µs
  bool micro = false;
  int8_t param = -1;  // field: parameter index
  uint8_t width = 0;  // field or constant: number of bits
  uint8_t shift = 0;  // field: lowest parameter bit sent
  bool complement = false;
  bool reversed = false;  // sent in the opposite of the protocol's bit order
  uint8_t coding = 0;     // index into the row's codings
  uint64_t constant = 0;
  ExprRef expr;  // assignment: param = expr, in the row's pool; or the computed amount, width
  // Worked out once the row's unit and tolerance are known (AddItemBounds), so that the walker
  // judges most durations and fields without arithmetic. A duration: the whole µs that close
  // it when none of it is taken yet, none where low > high, and its nominal µs as whole µs.
  int32_t low = 1, high = 0, wholeUs = 0;
  // A field or constant: how many items from here on, and bits, of one coding make a run of
  // at most 64 bits, as the walker takes them at once.
  uint8_t runItems = 0, runBits = 0;
};

constexpr Item MakeItem(ItemKind kind, float amount = 0, bool micro = false) {
  Item item;
  item.kind = kind;
  item.amount = amount;
  item.micro = micro;
  return item;
}
// 16 or -8: a mark or space in units.
constexpr Item Dur(float units) { return MakeItem(ItemKind::kDuration, units); }
// 4500u or -4500u: a mark or space in microseconds.
constexpr Item DurUs(float us) { return MakeItem(ItemKind::kDuration, us, true); }
// D:8 or F:1:6.
constexpr Item Field(int param, int width, int shift = 0) {
  Item item = MakeItem(ItemKind::kField);
  item.param = static_cast<int8_t>(param);
  item.width = static_cast<uint8_t>(width);
  item.shift = static_cast<uint8_t>(shift);
  return item;
}
// ~F:8 or ~F:4:4.
constexpr Item Not(int param, int width, int shift = 0) {
  Item item = Field(param, width, shift);
  item.complement = true;
  return item;
}
// F:-6.
constexpr Item Reversed(int param, int width, int shift = 0) {
  Item item = Field(param, width, shift);
  item.reversed = true;
  return item;
}
// 0:1 or 254:8.
constexpr Item Const(uint64_t value, int width) {
  Item item = MakeItem(ItemKind::kConstant);
  item.width = static_cast<uint8_t>(width);
  item.constant = value;
  return item;
}
// <-2,2|2,-2>(T:1): an item sent with another of the row's codings.
constexpr Item With(int coding, Item item) {
  item.coding = static_cast<uint8_t>(coding);
  return item;
}
// ^108m: space until the frame has lasted this long.
constexpr Item Extent(float ms) { return MakeItem(ItemKind::kExtent, ms * 1000); }
// -78 as a frame's lead-out, in units as written; GapMs(-40) for -40m.
constexpr Item Gap(float units) { return MakeItem(ItemKind::kGap, -units); }
constexpr Item GapMs(float ms) { return MakeItem(ItemKind::kGap, -ms * 1000, true); }

enum class Role : uint8_t { kDevice, kSubdevice, kCommand, kExtra, kHidden };

// A name of the row: a parameter, or a definition computed from them wherever it is used
// (a field of it is then a check).
struct Param {
  char name[kMaxNameLength] = {};
  uint8_t bits = 64;
  Role role = Role::kExtra;
  uint64_t min = 0;
  uint64_t max = ~uint64_t{0};  // clipped to `bits`
  // The value taken when none is given or read (S = 255 - D), which a decode does not show.
  ExprRef defaultValue;
  ExprRef definition;
  bool memory = false;  // kept from one press to the next (a toggle)
};

// The highest value a parameter takes.
constexpr uint64_t Highest(const Param& p) {
  return p.max < MaskOf(p.bits) ? p.max : MaskOf(p.bits);
}

// Receiver deviations a row tolerates: a window of max(absolute, relative * nominal) around
// each duration, after taking `markBias` off marks and adding it to spaces, since receivers
// stretch marks at the expense of spaces. A row that must be told from others of nearly its
// timing also bounds the whole length of a frame's bits, where that bias cancels out, to
// `dataRelative` of its nominal length (0: no bound).
struct Tolerance {
  float absoluteUs = 100;
  float relative = 0.3f;
  float markBiasUs = 50;
  float dataRelative = 0;
  // The least a lead-out lasts, where a row states it (0: half its nominal length).
  float leastLeadOutUs = 0;
};

// The carrier a row claims; a learner often stores a default, so only rows whose decode
// depends on the carrier set a window.
struct Carrier {
  int32_t nominalHz;
  int32_t lowHz = 0;
  int32_t highHz = 0;
  // Also taken when the capture's carrier says nothing (none, or a learner's 38 kHz default),
  // and the decode says so: the row the carrier would pick by default.
  bool whenUnknown = false;
};

enum class BitOrder : uint8_t { kLsbFirst, kMsbFirst };

// This row hides `loser`, a row of its family by name, when both decode and `when` (an
// expression of this row's names, if given) holds; with `carrierUnknown`, only where this row
// was taken without a carrier to decide it.
struct Preference {
  const char* loser = nullptr;
  ExprRef when;
  bool carrierUnknown = false;
};

// The code values of a command of `bits` bits.
using HexRule = void (*)(uint64_t command, int bits, int32_t codes[kHexSlots]);

struct Protocol {
  const char* name;
  // What a single frame with no repeat is called, when not the row's own name.
  const char* loneName = nullptr;
  Carrier carrier;
  float unitUs;
  BitOrder order = BitOrder::kLsbFirst;
  std::span<const Coding> codings = {};
  std::span<const Item> intro = {};   // sent once; empty for (...)* protocols
  std::span<const Item> repeat = {};  // sent while the key is held; empty for one-shot rows
  std::span<const Item> ending = {};  // sent once when the key is let go; captures often lack it
  std::span<const Item> symbolItems = {};  // of the symbols that durations cannot say
  std::span<const Param> params = {};
  std::span<const Op> pool = {};              // every expression of the row
  std::span<const ExprRef> definitions = {};  // by parameter: its definition, if any
  // What a decode must satisfy beyond its fields, as an expression of its names.
  ExprRef holds;
  bool needsRepeat = false;  // a lone frame is not this protocol
  bool needsEnding = false;  // only the ending tells this protocol from another
  // Frames that read as held and as the ending were sent while the key was held.
  bool heldFirst = false;
  // A capture may begin with the repeat, as when the learner caught the key part way: only
  // for rows whose repeat carries every parameter and reads as no other row's frames.
  bool mayStartAtRepeat = false;
  bool decodeOnly = false;
  bool introEndsWithRepeat = false;  // as (...)+ writes it: the intro holds one repeat
  uint32_t carried = 0;              // bit i: some field of the intro or repeat sends parameter i
  uint32_t defined = 0;              // bit i: parameter i is a definition
  uint32_t defaulted = 0;            // bit i: parameter i has a default
  uint32_t variables = 0;  // bit i: parameter i is a variable the frames assign (StartVariables)
  Tolerance tolerance = {};
  HexRule hex = nullptr;
  int8_t command = -1;  // the parameter the code values are worked out from
  std::span<const Preference> prefers = {};
};

// A preference resolved within a family.
struct HideRule {
  const Protocol* winner = nullptr;
  const Protocol* loser = nullptr;
  const Preference* rule = nullptr;
};

}  // namespace irproto

#endif  // IRPROTO_PROTOCOL_H
