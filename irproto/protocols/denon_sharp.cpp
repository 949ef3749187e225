// Denon and Sharp: no lead-in, pulse distance bits of a 264 µs unit, LSB first. A key sends
// its frame, then the frame with the command and the extension bits inverted, then the frame
// again, and so on; a capture holding only one of the two halves gets a {1} or {2} name.
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// <1,-3|1,-7>
constexpr Coding kPulseDistance[] = {{{1, -3}, {1, -7}}};

// Receivers move these short marks by a good part of their length, either way; the bits
// differ only in their spaces, which stay far apart.
constexpr Tolerance kShortMarks{.absoluteUs = 150};

enum : int { D, F };
constexpr Param kParams[] = {{"D", 5, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Param kOldParams[] = {{"D", 3, Role::kDevice}, {"F", 8, Role::kCommand}};

// D:5,F:8,0:2,1,^67m and D:5,~F:8,3:2,1,^67m
constexpr Item kDenonNormal[] = {Field(D, 5), Field(F, 8), Const(0, 2), Dur(1), Extent(67)};
constexpr Item kDenonInverted[] = {Field(D, 5), Not(F, 8), Const(3, 2), Dur(1), Extent(67)};
constexpr Item kDenonPair[] = {Field(D, 5), Not(F, 8),   Const(3, 2), Dur(1), Extent(67),
                               Field(D, 5), Field(F, 8), Const(0, 2), Dur(1), Extent(67)};

// D:5,F:8,1:2,1,^67m and D:5,~F:8,2:2,1,^67m
constexpr Item kSharpNormal[] = {Field(D, 5), Field(F, 8), Const(1, 2), Dur(1), Extent(67)};
constexpr Item kSharpInverted[] = {Field(D, 5), Not(F, 8), Const(2, 2), Dur(1), Extent(67)};
constexpr Item kSharpPair[] = {Field(D, 5), Not(F, 8),   Const(2, 2), Dur(1), Extent(67),
                               Field(D, 5), Field(F, 8), Const(1, 2), Dur(1), Extent(67)};

// D:3,F:8,0:1,1,^49m and D:3,~F:8,1:1,1,^49m
constexpr Item kOldNormal[] = {Field(D, 3), Field(F, 8), Const(0, 1), Dur(1), Extent(49)};
constexpr Item kOldPair[] = {Field(D, 3), Not(F, 8),   Const(1, 1), Dur(1), Extent(49),
                             Field(D, 3), Field(F, 8), Const(0, 1), Dur(1), Extent(49)};

// {38k,264}: (normal,(inverted,normal)*)
constexpr Protocol Paired(const char* name, const char* loneName, std::span<const Param> params,
                          std::span<const Item> normal, std::span<const Item> pair) {
  return Protocol{.name = name,
                  .loneName = loneName,
                  .carrier = {38000},
                  .unitUs = 264,
                  .codings = kPulseDistance,
                  .intro = normal,
                  .repeat = pair,
                  .params = params,
                  .needsRepeat = loneName != nullptr,
                  // A key caught part way opens with the inverted half.
                  .mayStartAtRepeat = true,
                  .tolerance = kShortMarks,
                  .hex = HexLsbAligned<F, 8>};
}

// One half alone, however often it came: (half)*
constexpr Protocol Half(const char* name, std::span<const Item> half) {
  return Protocol{.name = name,
                  .carrier = {38000},
                  .unitUs = 264,
                  .codings = kPulseDistance,
                  .repeat = half,
                  .params = kParams,
                  .decodeOnly = true,
                  .tolerance = kShortMarks,
                  .hex = HexLsbAligned<F, 8>};
}

constexpr Protocol kDenon = Paired("Denon", "Denon{1}", kParams, kDenonNormal, kDenonPair);
constexpr Protocol kSharp = Paired("Sharp", "Sharp{1}", kParams, kSharpNormal, kSharpPair);
constexpr Protocol kDenon1 = Half("Denon{1}", kDenonNormal);
constexpr Protocol kDenon2 = Half("Denon{2}", kDenonInverted);
constexpr Protocol kSharp1 = Half("Sharp{1}", kSharpNormal);
constexpr Protocol kSharp2 = Half("Sharp{2}", kSharpInverted);
// No half forms of its own: a lone frame keeps the name.
constexpr Protocol kSharpOld = Paired("Sharp_Old", nullptr, kOldParams, kOldNormal, kOldPair);

constexpr const Protocol* kRows[] = {&kDenon,  &kSharp,  &kDenon1,  &kDenon2,
                                     &kSharp1, &kSharp2, &kSharpOld};

}  // namespace

constinit const Family kDenonSharpFamily{kRows, {}};

}  // namespace irproto
