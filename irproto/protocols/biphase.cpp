// The Philips biphase family (RC5 and its forms, RC6 and MCE) and NRC17. Each bit is two
// half-cells of opposite level; neighbouring half-cells of one level reach the receiver as one
// duration, which the engine splits again.
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// RC5: <1,-1|-1,1>, a 0 is mark then space.
constexpr Coding kRc5Bits[] = {{{1, -1}, {-1, 1}}};
// RC6 and NRC17: <-1,1|1,-1>, a 1 is mark then space; RC6's trailer <-2,2|2,-2> is twice as
// wide.
constexpr Coding kRc6Bits[] = {{{-1, 1}, {1, -1}}, {{-2, 2}, {2, -2}}};
constexpr int kTrailer = 1;

// The code values of these MSB-first rows are F as sent; RC5's includes its field bit, which
// is F's bit 6.

// {36k,msb,889}<1,-1|-1,1>((1,~F:1:6,T:1,D:5,F:6,^114m)*,T=1-T)
namespace rc5 {
enum : int { D, F, T };
constexpr Param kParams[] = {
    {"D", 5, Role::kDevice}, {"F", 7, Role::kCommand}, {"T", 1, Role::kExtra}};
constexpr Item kFrame[] = {Dur(1),      Not(F, 1, 6), Field(T, 1),
                           Field(D, 5), Field(F, 6),  Extent(114)};
}  // namespace rc5

// ((1,~S:1:6,T:1,D:5,-4,S:6,F:6,^114m)*,T=1-T): S is the 7-bit command in the maker's words,
// F the 6-bit data.
namespace rc5x {
enum : int { D, S, F, T };
constexpr Param kParams[] = {{"D", 5, Role::kDevice},
                             {"S", 7, Role::kSubdevice},
                             {"F", 6, Role::kCommand},
                             {"T", 1, Role::kExtra}};
constexpr Item kFrame[] = {Dur(1),  Not(S, 1, 6), Field(T, 1), Field(D, 5),
                           Dur(-4), Field(S, 6),  Field(F, 6), Extent(114)};
}  // namespace rc5x

// RC5-7F ((1,~D:1:5,T:1,D:5,F:7,^114m)*,T=1-T) and StreamZap ((1,~F:1:6,T:1,D:6,F:6,^114m)*):
// the same 15 bits, the field bit taken from D or from F.
namespace rc5_15 {
enum : int { D, F, T };
constexpr Param kParams[] = {
    {"D", 6, Role::kDevice}, {"F", 7, Role::kCommand}, {"T", 1, Role::kExtra}};
constexpr Item kFrame7F[] = {Dur(1),      Not(D, 1, 5), Field(T, 1),
                             Field(D, 5), Field(F, 7),  Extent(114)};
constexpr Item kFrameStreamZap[] = {Dur(1),      Not(F, 1, 6), Field(T, 1),
                                    Field(D, 6), Field(F, 6),  Extent(114)};
}  // namespace rc5_15

// {36k,444,msb}<-1,1|1,-1>((6,-2,1:1,M:3,<-2,2|2,-2>(T:1),...)*,T=1-T)
namespace rc6 {
// (...,0:3,<-2,2|2,-2>(T:1),D:8,F:8,^107m)
namespace m0 {
enum : int { D, F, T };
constexpr Param kParams[] = {
    {"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}, {"T", 1, Role::kExtra}};
constexpr Item kFrame[] = {
    Dur(6),      Dur(-2),     Const(1, 1), Const(0, 3), With(kTrailer, Field(T, 1)),
    Field(D, 8), Field(F, 8), Extent(107)};
}  // namespace m0
// (...,6:3,<-2,2|2,-2>(T:1),D:8,S:4,F:8,-100m) and the same with S:8
namespace m6 {
enum : int { D, S, F, T };
constexpr Param kParams20[] = {{"D", 8, Role::kDevice},
                               {"S", 4, Role::kSubdevice},
                               {"F", 8, Role::kCommand},
                               {"T", 1, Role::kExtra}};
constexpr Param kParams24[] = {{"D", 8, Role::kDevice},
                               {"S", 8, Role::kSubdevice},
                               {"F", 8, Role::kCommand},
                               {"T", 1, Role::kExtra}};
constexpr Item kFrame20[] = {
    Dur(6),      Dur(-2),     Const(1, 1), Const(6, 3), With(kTrailer, Field(T, 1)),
    Field(D, 8), Field(S, 4), Field(F, 8), GapMs(-100)};
constexpr Item kFrame24[] = {
    Dur(6),      Dur(-2),     Const(1, 1), Const(6, 3), With(kTrailer, Field(T, 1)),
    Field(D, 8), Field(S, 8), Field(F, 8), GapMs(-100)};
}  // namespace m6
// MCE: (...,6:3,-2,2,OEM1:8,S:8,T:1,D:7,F:8,^107m) {OEM1=128}; the trailer stays 0 and the
// toggle moves into the data.
namespace mce {
enum : int { D, S, F, T };
constexpr Param kParams[] = {{"D", 7, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"T", 1, Role::kExtra}};
constexpr Item kFrame[] = {Dur(6),      Dur(-2),     Const(1, 1),   Const(6, 3),
                           Dur(-2),     Dur(2),      Const(128, 8), Field(S, 8),
                           Field(T, 1), Field(D, 7), Field(F, 8),   Extent(107)};
}  // namespace mce
}  // namespace rc6

// {500,38k,25%}<-1,1|1,-1>(1,-5,1:1,254:8,255:8,-28,(1,-5,1:1,F:8,D:8,-220)*,
//   1,-5,1:1,254:8,255:8,-200)
// A press sends at least one data frame, so the intro carries the first of them: the start
// frame alone says nothing. No code value: the executors of this protocol are not known.
namespace nrc17 {
enum : int { D, F };
constexpr Param kParams[] = {{"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kStartAndData[] = {Dur(1),        Dur(-5),     Const(1, 1), Const(254, 8),
                                  Const(255, 8), Gap(-28),    Dur(1),      Dur(-5),
                                  Const(1, 1),   Field(F, 8), Field(D, 8), Gap(-220)};
constexpr Item kData[] = {Dur(1), Dur(-5), Const(1, 1), Field(F, 8), Field(D, 8), Gap(-220)};
constexpr Item kStop[] = {Dur(1), Dur(-5), Const(1, 1), Const(254, 8), Const(255, 8), Gap(-200)};
}  // namespace nrc17

constexpr Protocol Rc5(const char* name, std::span<const Param> params, std::span<const Item> frame,
                       HexRule hex) {
  return Protocol{.name = name,
                  .carrier = {36000},
                  .unitUs = 889,
                  .order = BitOrder::kMsbFirst,
                  .codings = kRc5Bits,
                  .repeat = frame,
                  .params = params,
                  .hex = hex};
}

// Real RC6 captures drift a hundred µs and more from nominal, the leader mark most of all.
constexpr Protocol Rc6(const char* name, std::span<const Param> params, std::span<const Item> frame,
                       HexRule hex) {
  return Protocol{.name = name,
                  .carrier = {36000},
                  .unitUs = 444,
                  .order = BitOrder::kMsbFirst,
                  .codings = kRc6Bits,
                  .repeat = frame,
                  .params = params,
                  .tolerance = {.absoluteUs = 300},
                  .hex = hex};
}

constexpr Protocol kRc5 = Rc5("RC5", rc5::kParams, rc5::kFrame, HexMsb<rc5::F>);
// A relative window around the 4-unit space would swallow a half-cell merged into it, and the
// half-cell split off a merged space carries all of that space's error: one absolute window,
// under half a cell.
constexpr Protocol kRc5x = [] {
  Protocol p = Rc5("RC5x", rc5x::kParams, rc5x::kFrame, HexMsb<rc5x::F>);
  p.tolerance = {.absoluteUs = 350, .relative = 0.1f};
  return p;
}();
constexpr Protocol kRc57F = Rc5("RC5-7F", rc5_15::kParams, rc5_15::kFrame7F, HexMsb<rc5_15::F>);
constexpr Protocol kStreamZap =
    Rc5("StreamZap", rc5_15::kParams, rc5_15::kFrameStreamZap, HexMsb<rc5_15::F>);
// The same at 57 kHz, told apart by a measured carrier only.
constexpr Protocol At57k(Protocol p, const char* name) {
  p.name = name;
  p.carrier = {57000, 50000, 65000};
  return p;
}
constexpr Protocol kRc57F57 = At57k(kRc57F, "RC5-7F-57");
constexpr Protocol kStreamZap57 = At57k(kStreamZap, "StreamZap-57");

constexpr Protocol kRc6 = Rc6("RC6", rc6::m0::kParams, rc6::m0::kFrame, HexMsb<rc6::m0::F>);
constexpr Protocol kRc6620 =
    Rc6("RC6-6-20", rc6::m6::kParams20, rc6::m6::kFrame20, HexMsb<rc6::m6::F>);
constexpr Protocol kRc6624 =
    Rc6("RC6-6-24", rc6::m6::kParams24, rc6::m6::kFrame24, HexMsb<rc6::m6::F>);
constexpr Protocol kMce = Rc6("MCE", rc6::mce::kParams, rc6::mce::kFrame, HexMsb<rc6::mce::F>);

constexpr Protocol kNrc17{.name = "NRC17",
                          .carrier = {38000},
                          .unitUs = 500,
                          .codings = kRc6Bits,
                          .intro = nrc17::kStartAndData,
                          .repeat = nrc17::kData,
                          .ending = nrc17::kStop,
                          .params = nrc17::kParams};

constexpr const Protocol* kRows[] = {
    &kRc5, &kRc5x,   &kRc57F57, &kRc57F, &kStreamZap57, &kStreamZap,
    &kRc6, &kRc6620, &kRc6624,  &kMce,   &kNrc17,
};

// Every 15-bit frame reads both ways; RC5-7F is the form remotes use.
constexpr HideRule kHides[] = {
    {&kRc57F, &kStreamZap},
    {&kRc57F57, &kStreamZap57},
    {&kRc57F57, &kRc57F},
    {&kStreamZap57, &kStreamZap},
};

}  // namespace

constinit const Family kBiphaseFamily{kRows, kHides};

}  // namespace irproto
