// Protocols of single makers and set-top boxes that share no family: JVC, Mitsubishi, Dish
// Network, RECS80, RCA, G.I.Cable and DirecTV. Pulse distance rows, save DirecTV's two bits per
// symbol.
#include "irproto/engine/match.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// {37.9k,527,33%}<1,-1|1,-3>(16,-8,D:8,F:8,1,^59.08m,(D:8,F:8,1,^46.42m)*)
namespace jvc {
enum : int { D, F };
constexpr Coding kBits[] = {{{1, -1}, {1, -3}}};
constexpr Param kParams[] = {{"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFirst[] = {Dur(16), Dur(-8), Field(D, 8), Field(F, 8), Dur(1), Extent(59.08f)};
// Repeats drop the lead-in, so a capture of them alone has none.
constexpr Item kBare[] = {Field(D, 8), Field(F, 8), Dur(1), Extent(46.42f)};
}  // namespace jvc

// {32.6k,300}<1,-3|1,-7>(D:8,F:8,1,-80)*
namespace mitsubishi {
enum : int { D, F };
constexpr Coding kBits[] = {{{1, -3}, {1, -7}}};
constexpr Param kParams[] = {{"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Field(D, 8), Field(F, 8), Dur(1), Gap(-80)};
}  // namespace mitsubishi

// {57.6k,406}<1,-7|1,-4>(1,-15,(F:-6,S:5,D:5,1,-15)+)
namespace dish {
enum : int { F, S, D };
// A 0 has the longer space.
constexpr Coding kBits[] = {{{1, -7}, {1, -4}}};
constexpr Param kParams[] = {
    {"F", 6, Role::kCommand}, {"S", 5, Role::kSubdevice}, {"D", 5, Role::kDevice}};
// Each frame's stop mark and gap are the next one's lead-in.
constexpr Item kFirst[] = {Dur(1),      Dur(-15), Reversed(F, 6), Field(S, 5),
                           Field(D, 5), Dur(1),   Gap(-15)};
constexpr Item kRepeat[] = {Reversed(F, 6), Field(S, 5), Field(D, 5), Dur(1), Gap(-15)};
}  // namespace dish

// {38k,158,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,-45m)*
namespace recs80 {
enum : int { D, F, T };
constexpr Coding kBits[] = {{{1, -31}, {1, -47}}};
constexpr Param kParams[] = {
    {"D", 3, Role::kDevice}, {"F", 6, Role::kCommand}, {"T", 1, Role::kExtra}};
constexpr Item kFrame[] = {Const(1, 1), Field(T, 1), Field(D, 3), Field(F, 6), Dur(1), GapMs(-45)};
}  // namespace recs80

// {58k,460,msb}<1,-2|1,-4>(8,-8,D:4,F:8,~D:4,~F:8,1,-16)*
namespace rca {
enum : int { D, F };
constexpr Coding kBits[] = {{{1, -2}, {1, -4}}};
constexpr Param kParams[] = {{"D", 4, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(8),    Dur(-8),   Field(D, 4), Field(F, 8),
                           Not(D, 4), Not(F, 8), Dur(1),      Gap(-16)};
// The two carriers split at their midpoint, so a measured carrier always names one of them;
// an unknown one gives the 58 kHz row.
constexpr int32_t kSplitHz = (58000 + 38700) / 2;
}  // namespace rca

// {38.7k,490}<1,-4.5|1,-9>(18,-9,F:8,D:4,C:4,1,-84,(18,-4.5,1,-178)*){C=-(D+F:4+F:4:4)}
namespace gicable {
enum : int { D, F, C };
constexpr Coding kBits[] = {{{1, -4.5f}, {1, -9}}};
constexpr Param kParams[] = {
    {"D", 4, Role::kDevice}, {"F", 8, Role::kCommand}, {"C", 4, Role::kHidden}};
// Remotes keep a period near 99.6 ms rather than these gaps; the lead-out window takes both.
constexpr Item kFirst[] = {Dur(18),     Dur(-9), Field(F, 8), Field(D, 4),
                           Field(C, 4), Dur(1),  Gap(-84)};
constexpr Item kDitto[] = {Dur(18), Dur(-4.5f), Dur(1), Gap(-178)};
void Checksum(Values& v) {
  uint64_t sum = v.value[D] + (v.value[F] & 0xF) + ((v.value[F] >> 4) & 0xF);
  v.value[C] = (0 - sum) & 0xF;
}
}  // namespace gicable

// {38k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+
//   {C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}
namespace directv {
enum : int { D, F, C };
constexpr Coding kBits[] = {{{1, -1}, {1, -2}, {2, -1}, {2, -2}}};
constexpr Param kParams[] = {
    {"D", 4, Role::kDevice}, {"F", 8, Role::kCommand}, {"C", 4, Role::kHidden}};
constexpr Item kFirst[] = {Dur(10),     Dur(-2), Field(D, 4), Field(F, 8),
                           Field(C, 4), Dur(1),  Gap(-50)};
constexpr Item kRepeat[] = {Dur(5),      Dur(-2), Field(D, 4), Field(F, 8),
                            Field(C, 4), Dur(1),  Gap(-50)};
void Checksum(Values& v) {
  uint64_t f = v.value[F];
  v.value[C] = (7 * ((f >> 6) & 3) + 5 * ((f >> 4) & 3) + 3 * ((f >> 2) & 3) + (f & 3)) & 0xF;
}
}  // namespace directv

// Code values: JVC and Mitsubishi send F LSB first, so it is reversed into a byte; the MSB-first
// rows give F as sent, which is what their executors take.
constexpr Protocol kJvc{.name = "JVC",
                        .carrier = {37900},
                        .unitUs = 527,
                        .codings = jvc::kBits,
                        .intro = jvc::kFirst,
                        .repeat = jvc::kBare,
                        .params = jvc::kParams,
                        .hex = HexLsbAligned<jvc::F, 8>};
constexpr Protocol kJvc2{.name = "JVC{2}",
                         .carrier = {37900},
                         .unitUs = 527,
                         .codings = jvc::kBits,
                         .repeat = jvc::kBare,
                         .params = jvc::kParams,
                         .hex = HexLsbAligned<jvc::F, 8>};
constexpr Protocol kMitsubishi{.name = "Mitsubishi",
                               .carrier = {32600},
                               .unitUs = 300,
                               .codings = mitsubishi::kBits,
                               .repeat = mitsubishi::kFrame,
                               .params = mitsubishi::kParams,
                               .hex = HexLsbAligned<mitsubishi::F, 8>};
constexpr Protocol kDish{.name = "Dish_Network",
                         .carrier = {57600},
                         .unitUs = 406,
                         .codings = dish::kBits,
                         .intro = dish::kFirst,
                         .repeat = dish::kRepeat,
                         .params = dish::kParams,
                         .hex = HexMsb<dish::F>};
constexpr Protocol kRecs80{.name = "RECS80",
                           .carrier = {38000},
                           .unitUs = 158,
                           .order = BitOrder::kMsbFirst,
                           .codings = recs80::kBits,
                           .repeat = recs80::kFrame,
                           .params = recs80::kParams,
                           .hex = HexMsb<recs80::F>};
constexpr Protocol kRca{.name = "RCA",
                        .carrier = {58000, rca::kSplitHz, 100000, true},
                        .unitUs = 460,
                        .order = BitOrder::kMsbFirst,
                        .codings = rca::kBits,
                        .repeat = rca::kFrame,
                        .params = rca::kParams,
                        .hex = HexMsb<rca::F>};
constexpr Protocol kRca38{.name = "RCA-38",
                          .carrier = {38700, 20000, rca::kSplitHz - 1},
                          .unitUs = 460,
                          .order = BitOrder::kMsbFirst,
                          .codings = rca::kBits,
                          .repeat = rca::kFrame,
                          .params = rca::kParams,
                          .hex = HexMsb<rca::F>};
// No executor rule is known for it, so no code value.
constexpr Protocol kGiCable{.name = "G.I.Cable",
                            .carrier = {38700},
                            .unitUs = 490,
                            .codings = gicable::kBits,
                            .intro = gicable::kFirst,
                            .repeat = gicable::kDitto,
                            .params = gicable::kParams,
                            .derive = gicable::Checksum};
constexpr Protocol kDirecTv{.name = "DirecTV",
                            .carrier = {38000},
                            .unitUs = 600,
                            .order = BitOrder::kMsbFirst,
                            .codings = directv::kBits,
                            .intro = directv::kFirst,
                            .repeat = directv::kRepeat,
                            .params = directv::kParams,
                            .hex = HexMsb<directv::F>,
                            .derive = directv::Checksum};

constexpr const Protocol* kRows[] = {&kJvc, &kJvc2,  &kMitsubishi, &kDish,   &kRecs80,
                                     &kRca, &kRca38, &kGiCable,    &kDirecTv};

// Without a measured carrier the two RCA rows read the same; only the default one shows.
bool CarrierWasUnknown(const Match& m) { return m.carrierUnknown; }

constexpr HideRule kHides[] = {
    {&kRca, &kRca38, CarrierWasUnknown},
};

}  // namespace

constinit const Family kOtherFamily{kRows, kHides};

}  // namespace irproto
