// Sony SIRC: pulse width bits of a 600 µs unit, F before D, LSB first, a 45 ms period.
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// <1,-1|2,-1>
constexpr Coding kPulseWidth[] = {{{1, -1}, {2, -1}}};

enum : int { F, D, S };
constexpr Param kParams8[] = {{"F", 8, Role::kCommand}};
constexpr Param kParams12[] = {{"F", 7, Role::kCommand}, {"D", 5, Role::kDevice}};
constexpr Param kParams15[] = {{"F", 7, Role::kCommand}, {"D", 8, Role::kDevice}};
constexpr Param kParams20[] = {
    {"F", 7, Role::kCommand}, {"D", 5, Role::kDevice}, {"S", 8, Role::kSubdevice}};

// (4,-1,F:8,^45m): written once, but remotes send it at least three times like the others.
constexpr Item kFrame8[] = {Dur(4), Dur(-1), Field(F, 8), Extent(45)};
// (4,-1,F:7,D:5,^45m)*
constexpr Item kFrame12[] = {Dur(4), Dur(-1), Field(F, 7), Field(D, 5), Extent(45)};
// (4,-1,F:7,D:8,^45m)*
constexpr Item kFrame15[] = {Dur(4), Dur(-1), Field(F, 7), Field(D, 8), Extent(45)};
// (4,-1,F:7,D:5,S:8,^45m)*
constexpr Item kFrame20[] = {Dur(4), Dur(-1), Field(F, 7), Field(D, 5), Field(S, 8), Extent(45)};

// {40k,600}
constexpr Protocol Sony(const char* name, std::span<const Param> params,
                        std::span<const Item> frame, HexRule hex) {
  return Protocol{.name = name,
                  .carrier = {40000},
                  .unitUs = 600,
                  .codings = kPulseWidth,
                  .repeat = frame,
                  .params = params,
                  .hex = hex};
}

constexpr Protocol kSony20 = Sony("Sony20", kParams20, kFrame20, HexLsbAligned<F, 7>);
constexpr Protocol kSony15 = Sony("Sony15", kParams15, kFrame15, HexLsbAligned<F, 7>);
constexpr Protocol kSony12 = Sony("Sony12", kParams12, kFrame12, HexLsbAligned<F, 7>);
constexpr Protocol kSony8 = Sony("Sony8", kParams8, kFrame8, HexLsbAligned<F, 8>);

constexpr const Protocol* kRows[] = {&kSony20, &kSony15, &kSony12, &kSony8};

}  // namespace

constinit const Family kSonyFamily{kRows, {}};

}  // namespace irproto
