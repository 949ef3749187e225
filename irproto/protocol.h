// A protocol row: the whole description of one IR protocol, written to read like its IRP
// notation. The engine and the encoder know nothing but what these rows say.
#ifndef IRPROTO_PROTOCOL_H
#define IRPROTO_PROTOCOL_H

#include <cstdint>
#include <initializer_list>
#include <span>

namespace irproto {

inline constexpr int kMaxParams = 8;
inline constexpr int kMaxSymbolDurations = 4;
inline constexpr int kMaxSymbols = 16;
inline constexpr int kHexSlots = 4;

// Parameter values of one decode or one render, with the bits a decode has fixed so far.
struct Values {
  uint64_t value[kMaxParams] = {};
  uint64_t known[kMaxParams] = {};
};

// One bit symbol: durations in units, positive for a mark, negative for a space.
struct Symbol {
  float units[kMaxSymbolDurations] = {};
  uint8_t count = 0;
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
  constexpr Coding(std::initializer_list<Symbol> list) {
    for (const Symbol& s : list) symbols[count++] = s;
    while ((1u << bitsPerSymbol) < count) ++bitsPerSymbol;
  }
};

enum class ItemKind : uint8_t { kDuration, kField, kConstant, kExtent, kGap };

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
};

// 16 or -8: a mark or space in units.
constexpr Item Dur(float units) { return Item{.amount = units}; }
// 4500u or -4500u: a mark or space in microseconds.
constexpr Item DurUs(float us) { return Item{.amount = us, .micro = true}; }
// D:8 or F:1:6.
constexpr Item Field(int param, int width, int shift = 0) {
  return Item{.kind = ItemKind::kField,
              .param = static_cast<int8_t>(param),
              .width = static_cast<uint8_t>(width),
              .shift = static_cast<uint8_t>(shift)};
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
  return Item{.kind = ItemKind::kConstant, .width = static_cast<uint8_t>(width), .constant = value};
}
// <-2,2|2,-2>(T:1): an item sent with another of the row's codings.
constexpr Item With(int coding, Item item) {
  item.coding = static_cast<uint8_t>(coding);
  return item;
}
// ^108m: space until the frame has lasted this long.
constexpr Item Extent(float ms) { return Item{.kind = ItemKind::kExtent, .amount = ms * 1000}; }
// -78 as a frame's lead-out, in units as written; GapMs(-40) for -40m.
constexpr Item Gap(float units) { return Item{.kind = ItemKind::kGap, .amount = -units}; }
constexpr Item GapMs(float ms) {
  return Item{.kind = ItemKind::kGap, .amount = -ms * 1000, .micro = true};
}

enum class Role : uint8_t { kDevice, kSubdevice, kCommand, kExtra, kHidden };

struct Param {
  const char* name;
  uint8_t bits;
  Role role;
  uint64_t min = 0;
  uint64_t max = ~uint64_t{0};  // clipped to `bits`
  // The default a decode does not show (S = 255 - D); nullptr: always shown.
  uint64_t (*defaultOf)(const Values&) = nullptr;
};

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

using HexRule = void (*)(const Values&, int32_t codes[kHexSlots]);
using DeriveHook = void (*)(Values&);
using CheckHook = bool (*)(const Values&);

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
  std::span<const Param> params = {};
  bool needsRepeat = false;  // a lone frame is not this protocol
  // A capture may begin with the repeat, as when the learner caught the key part way: only
  // for rows whose repeat carries every parameter and reads as no other row's frames.
  bool mayStartAtRepeat = false;
  bool decodeOnly = false;
  Tolerance tolerance = {};
  HexRule hex = nullptr;
  // Fills the computed parameters (checksums, parity) from the others; a decode must agree.
  DeriveHook derive = nullptr;
  // Whatever else a decode must satisfy.
  CheckHook check = nullptr;
};

struct Match;

// `winner` hides `loser` when both match and `when` (if given) holds for the winner's decode.
struct HideRule {
  const Protocol* winner;
  const Protocol* loser;
  bool (*when)(const Match& winner) = nullptr;
};

}  // namespace irproto

#endif  // IRPROTO_PROTOCOL_H
