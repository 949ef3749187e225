// The NEC family: a 9 ms or 4.5 ms lead-in, pulse distance bits of a 564 µs unit, LSB first.
#include <bit>

#include "irproto/engine/match.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// <1,-1|1,-3>
constexpr Coding kPulseDistance[] = {{{1, -1}, {1, -3}}};

// The "standard" NEC subdevice: shown only when it is not ~D.
uint64_t ComplementOfDevice(const Values& v) { return 255 - (v.value[0] & 0xFF); }

// {38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m,(16,-4,1,^108m)*)
namespace nec {
enum : int { D, S, F };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice, 0, 255, ComplementOfDevice},
                             {"F", 8, Role::kCommand}};
constexpr Param kParamsF16[] = {{"D", 8, Role::kDevice},
                                {"S", 8, Role::kSubdevice, 0, 255, ComplementOfDevice},
                                {"F", 16, Role::kCommand}};
constexpr Item kFrame[] = {Dur(16),     Dur(-8),   Field(D, 8), Field(S, 8),
                           Field(F, 8), Not(F, 8), Dur(1),      Extent(108)};
// F:16 is the free fourth byte E above F.
constexpr Item kFrameF16[] = {Dur(16),      Dur(-8), Field(D, 8), Field(S, 8),
                              Field(F, 16), Dur(1),  Extent(108)};
constexpr Item kDitto[] = {Dur(16), Dur(-4), Dur(1), Extent(108)};
}  // namespace nec

// (16,-8,D:8,S:8,F:8,E0:1,~F:6:1,E7:1,1,^108m,(16,-4,1,^108m)*)
// {E0=(~Y:1:1)^(F:1),E7=(~Y:1)^(F:1:7)}: the fourth byte is ~F but for two bits that carry a
// style Y. Y = 0 is plain NEC1, so the styles are 1 to 3.
namespace yamaha {
enum : int { D, S, F, Y, E0, E7 };
constexpr Param kParams[] = {
    {"D", 8, Role::kDevice},  {"S", 8, Role::kSubdevice, 0, 255, ComplementOfDevice},
    {"F", 8, Role::kCommand}, {"Y", 2, Role::kExtra, 1, 3},
    {"E0", 1, Role::kHidden}, {"E7", 1, Role::kHidden}};
constexpr Item kFrame[] = {Dur(16),      Dur(-8),      Field(D, 8),  Field(S, 8), Field(F, 8),
                           Field(E0, 1), Not(F, 6, 1), Field(E7, 1), Dur(1),      Extent(108)};
// Renders work the two bits out from Y; decodes, which read the bits, work Y out from them.
void StyleBits(Values& v) {
  const uint64_t f = v.value[F];
  if (v.known[E0] != 0 && v.known[E7] != 0) {
    v.value[Y] = ((~(v.value[E0] ^ f) & 1) << 1) | (~(v.value[E7] ^ (f >> 7)) & 1);
    return;
  }
  v.value[E0] = (~(v.value[Y] >> 1) & 1) ^ (f & 1);
  v.value[E7] = (~v.value[Y] & 1) ^ ((f >> 7) & 1);
}
bool StyleShown(const Values& v) { return v.value[Y] >= 1; }
}  // namespace yamaha

// (8,-8,D:8,S:8,F:8,~F:8,1,^108m,(8,-8,~D:1,1,^108m)*)
namespace necx {
enum : int { D, S, F };
constexpr Param kParams[] = {
    {"D", 8, Role::kDevice}, {"S", 8, Role::kSubdevice}, {"F", 8, Role::kCommand}};
constexpr Param kParamsF16[] = {
    {"D", 8, Role::kDevice}, {"S", 8, Role::kSubdevice}, {"F", 16, Role::kCommand}};
constexpr Item kFrame[] = {Dur(8),      Dur(-8),   Field(D, 8), Field(S, 8),
                           Field(F, 8), Not(F, 8), Dur(1),      Extent(108)};
constexpr Item kFrameF16[] = {Dur(8),       Dur(-8), Field(D, 8), Field(S, 8),
                              Field(F, 16), Dur(1),  Extent(108)};
constexpr Item kRepeat[] = {Dur(8), Dur(-8), Not(D, 1), Dur(1), Extent(108)};
}  // namespace necx

// {40k,564}(16,-8,D0:8,~D0:8,F0:8,~F0:8,1,^90m,16,-8,D:8,~D:8,F:8,~F:8,1,^90m)*
// One key sends two different frames; the second names the key, the first is shown as extras.
namespace pioneer2 {
enum : int { D0, F0, D, F };
constexpr Param kParams[] = {{"D0", 8, Role::kExtra},
                             {"F0", 8, Role::kExtra},
                             {"D", 8, Role::kDevice},
                             {"F", 8, Role::kCommand}};
constexpr Item kFrames[] = {
    Dur(16), Dur(-8), Field(D0, 8), Not(D0, 8), Field(F0, 8), Not(F0, 8), Dur(1), Extent(90),
    Dur(16), Dur(-8), Field(D, 8),  Not(D, 8),  Field(F, 8),  Not(F, 8),  Dur(1), Extent(90)};
// Two equal frames are a plain Pioneer (or NEC2) frame sent twice.
bool FramesDiffer(const Values& v) {
  return v.value[D0] != v.value[D] || v.value[F0] != v.value[F];
}
}  // namespace pioneer2

// (16,-8,D:8,S:8,C:1,F:7,PairID:8,1,^108m,(16,-4,1,^108m)*) {C=1-(#D+#S+#F+#PairID)%2,S=135}
namespace apple {
enum : int { D, S, C, F, PairID };
uint64_t AppleDevice(const Values&) { return 238; }
constexpr Param kParams[] = {{"D", 8, Role::kDevice, 0, 255, AppleDevice},
                             {"S", 8, Role::kHidden, 135, 135},
                             {"C", 1, Role::kHidden},
                             {"F", 7, Role::kCommand},
                             {"PairID", 8, Role::kExtra}};
constexpr Item kFrame[] = {Dur(16),     Dur(-8),          Field(D, 8), Field(S, 8), Field(C, 1),
                           Field(F, 7), Field(PairID, 8), Dur(1),      Extent(108)};
void Parity(Values& v) {
  int ones = std::popcount(v.value[D]) + std::popcount(v.value[S]) + std::popcount(v.value[F]) +
             std::popcount(v.value[PairID]);
  v.value[C] = 1 - ones % 2;
}
}  // namespace apple

// (16,-8,D:8,S:8,F:8,U:4,~F:4:4,1,-78,(16,-4,1,-173)*) [D:133..133,S:48..48]
namespace tivo {
enum : int { D, S, F, U };
constexpr Param kParams[] = {{"D", 8, Role::kDevice, 133, 133},
                             {"S", 8, Role::kSubdevice, 48, 48},
                             {"F", 8, Role::kCommand},
                             {"U", 4, Role::kExtra}};
constexpr Item kFrame[] = {Dur(16),     Dur(-8),      Field(D, 8), Field(S, 8), Field(F, 8),
                           Field(U, 4), Not(F, 4, 4), Dur(1),      Gap(-78)};
constexpr Item kDitto[] = {Dur(16), Dur(-4), Dur(1), Gap(-173)};
}  // namespace tivo

// {38.0k,564}(16,-8,D:8,S:8,F:7,0:1,~F:7,1:1,1,^108m,(16,-8,D:8,S:8,F:7,1:1,~F:7,0:1,1,^108m)*)
namespace roku {
enum : int { D, S, F };
constexpr Param kParams[] = {
    {"D", 8, Role::kDevice}, {"S", 8, Role::kSubdevice}, {"F", 7, Role::kCommand}};
constexpr Item kFirst[] = {Dur(16),     Dur(-8),   Field(D, 8), Field(S, 8), Field(F, 7),
                           Const(0, 1), Not(F, 7), Const(1, 1), Dur(1),      Extent(108)};
constexpr Item kRepeat[] = {Dur(16),     Dur(-8),   Field(D, 8), Field(S, 8), Field(F, 7),
                            Const(1, 1), Not(F, 7), Const(0, 1), Dur(1),      Extent(108)};
}  // namespace roku

// {38.123k,550}(16,-8,D:8,S:5,~D:8,~S:5,F:8,~F:8,1,-42,(16,-8,1,-165)*)
namespace aiwa {
enum : int { D, S, F };
constexpr Param kParams[] = {
    {"D", 8, Role::kDevice}, {"S", 5, Role::kSubdevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(16),   Dur(-8),     Field(D, 8), Field(S, 5), Not(D, 8),
                           Not(S, 5), Field(F, 8), Not(F, 8),   Dur(1),      Gap(-42)};
constexpr Item kRepeat[] = {Dur(16), Dur(-8), Dur(1), Gap(-165)};
}  // namespace aiwa

// {38k,560}(16,-8,D:8,F:8,~F:8,1,^108m,(16,-4,1,^108m)*)
namespace dgtec {
enum : int { D, F };
constexpr Param kParams[] = {{"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(16),   Dur(-8), Field(D, 8), Field(F, 8),
                           Not(F, 8), Dur(1),  Extent(108)};
}  // namespace dgtec

// {38k,540}(16,-8,D:4,~D:4,F:8,~F:8,1,^105m,(16,-8,F:8,1,^105m)+)
namespace kathrein {
enum : int { D, F };
constexpr Param kParams[] = {{"D", 4, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(16),     Dur(-8),   Field(D, 4), Not(D, 4),
                           Field(F, 8), Not(F, 8), Dur(1),      Extent(105)};
constexpr Item kRepeat[] = {Dur(16), Dur(-8), Field(F, 8), Dur(1), Extent(105)};
}  // namespace kathrein

// {38.5k,500}(16,-8,D:8,1,-8,F:8,1,^63m)*
namespace proton {
enum : int { D, F };
constexpr Param kParams[] = {{"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(16), Dur(-8),     Field(D, 8), Dur(1),
                           Dur(-8), Field(F, 8), Dur(1),      Extent(63)};
// Audiovox: {40k,500}(16,-8,D:8,1,-8,F:8,1,-40)*
constexpr Item kAudiovoxFrame[] = {Dur(16), Dur(-8),     Field(D, 8), Dur(1),
                                   Dur(-8), Field(F, 8), Dur(1),      Gap(-40)};
}  // namespace proton

// {37.9k,560,33%}(4500u,-4500u,D:8,S:8,1,-9,E:4,F:8,~F:8,1,^108m)*
namespace samsung36 {
enum : int { D, S, F, E };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"E", 4, Role::kExtra}};
constexpr Item kFrame[] = {DurUs(4500), DurUs(-4500), Field(D, 8), Field(S, 8), Dur(1),     Dur(-9),
                           Field(E, 4), Field(F, 8),  Not(F, 8),   Dur(1),      Extent(108)};
}  // namespace samsung36

// {38.4k,564}(8,-8,D:6,S:6,F:8,1,^100m)*
namespace samsung20 {
enum : int { D, S, F };
constexpr Param kParams[] = {
    {"D", 6, Role::kDevice}, {"S", 6, Role::kSubdevice}, {"F", 8, Role::kCommand}};
constexpr Item kFrame[] = {Dur(8),      Dur(-8), Field(D, 6), Field(S, 6),
                           Field(F, 8), Dur(1),  Extent(100)};
}  // namespace samsung20

// Base of the 38.4 kHz, 564 µs rows.
constexpr Protocol Nec(const char* name) {
  return Protocol{.name = name, .carrier = {38400}, .unitUs = 564, .codings = kPulseDistance};
}

constexpr Protocol Shape(Protocol p, std::span<const Param> params, std::span<const Item> intro,
                         std::span<const Item> repeat) {
  p.params = params;
  p.intro = intro;
  p.repeat = repeat;
  return p;
}

constexpr Protocol Named(Protocol p, const char* loneName, bool needsRepeat, HexRule hex) {
  p.loneName = loneName;
  p.needsRepeat = needsRepeat;
  p.hex = hex;
  return p;
}

constexpr Protocol DecodeOnly(Protocol p) {
  p.decodeOnly = true;
  return p;
}

constexpr std::span<const Item> kNone;

constexpr Protocol kNec1 = Named(Shape(Nec("NEC1"), nec::kParams, nec::kFrame, nec::kDitto), "NEC",
                                 true, HexLsbComp<nec::F>);
constexpr Protocol kNec2 =
    Named(Shape(Nec("NEC2"), nec::kParams, kNone, nec::kFrame), "NEC", true, HexLsbComp<nec::F>);
constexpr Protocol kNec = DecodeOnly(
    Named(Shape(Nec("NEC"), nec::kParams, nec::kFrame, kNone), nullptr, false, HexLsbComp<nec::F>));
constexpr Protocol kPioneer = [] {
  Protocol p = Named(Shape(Nec("Pioneer"), nec::kParams, kNone, nec::kFrame), nullptr, false,
                     HexLsbComp<nec::F>);
  // Told from NEC2 by its carrier alone, so the carrier must be measured.
  p.carrier = {40000, 39700, 42000};
  return p;
}();
// Not told by its carrier: learners store 38 kHz, and no other row sends two different frames.
// Real captures run at a unit near 531 µs and a period near 89.5 ms, inside the default window.
constexpr Protocol kPioneer2Part = [] {
  Protocol p = Named(Shape(Nec("Pioneer-2Part"), pioneer2::kParams, kNone, pioneer2::kFrames),
                     nullptr, false, HexLsbComp<pioneer2::F>);
  p.carrier = {40000};
  p.check = pioneer2::FramesDiffer;
  return p;
}();
constexpr Protocol kNec1F16 =
    Named(Shape(Nec("NEC1-f16"), nec::kParamsF16, nec::kFrameF16, nec::kDitto), "NEC-f16", true,
          HexLsbComp16<nec::F>);
constexpr Protocol kNec2F16 = Named(Shape(Nec("NEC2-f16"), nec::kParamsF16, kNone, nec::kFrameF16),
                                    "NEC-f16", true, HexLsbComp16<nec::F>);
constexpr Protocol kNecF16 =
    DecodeOnly(Named(Shape(Nec("NEC-f16"), nec::kParamsF16, nec::kFrameF16, kNone), nullptr, false,
                     HexLsbComp16<nec::F>));

constexpr Protocol kNecx1 = Named(Shape(Nec("NECx1"), necx::kParams, necx::kFrame, necx::kRepeat),
                                  "NECx", true, HexLsbComp<necx::F>);
constexpr Protocol kNecx2 = Named(Shape(Nec("NECx2"), necx::kParams, kNone, necx::kFrame), "NECx",
                                  true, HexLsbComp<necx::F>);
constexpr Protocol kNecx = DecodeOnly(Named(Shape(Nec("NECx"), necx::kParams, necx::kFrame, kNone),
                                            nullptr, false, HexLsbComp<necx::F>));
constexpr Protocol kNecx1F16 =
    Named(Shape(Nec("NECx1-f16"), necx::kParamsF16, necx::kFrameF16, necx::kRepeat), "NECx-f16",
          true, HexLsbComp16<necx::F>);
constexpr Protocol kNecx2F16 =
    Named(Shape(Nec("NECx2-f16"), necx::kParamsF16, kNone, necx::kFrameF16), "NECx-f16", true,
          HexLsbComp16<necx::F>);
constexpr Protocol kNecxF16 =
    DecodeOnly(Named(Shape(Nec("NECx-f16"), necx::kParamsF16, necx::kFrameF16, kNone), nullptr,
                     false, HexLsbComp16<necx::F>));

constexpr Protocol kNec1Yamaha = [] {
  Protocol p = Named(Shape(Nec("NEC1-Yamaha"), yamaha::kParams, yamaha::kFrame, nec::kDitto),
                     "NEC-Yamaha", true, HexLsbComp<yamaha::F>);
  p.derive = yamaha::StyleBits;
  p.check = yamaha::StyleShown;
  return p;
}();
constexpr Protocol kNecYamaha = [] {
  Protocol p = kNec1Yamaha;
  p.name = "NEC-Yamaha";
  p.loneName = nullptr;
  p.repeat = kNone;
  p.needsRepeat = false;
  p.decodeOnly = true;
  return p;
}();

constexpr Protocol kApple = [] {
  Protocol p = Named(Shape(Nec("Apple"), apple::kParams, apple::kFrame, nec::kDitto), nullptr,
                     false, HexLsbComp<apple::F>);
  p.derive = apple::Parity;
  return p;
}();
constexpr Protocol kTivo = Named(Shape(Nec("Tivo"), tivo::kParams, tivo::kFrame, tivo::kDitto),
                                 nullptr, false, HexLsbComp<tivo::F>);
constexpr Protocol kRoku = [] {
  Protocol p = Named(Shape(Nec("Roku"), roku::kParams, roku::kFirst, roku::kRepeat), "NEC", true,
                     HexLsbComp<roku::F>);
  p.carrier = {38000};
  return p;
}();
constexpr Protocol kAiwa = [] {
  Protocol p = Named(Shape(Nec("Aiwa"), aiwa::kParams, aiwa::kFrame, aiwa::kRepeat), nullptr, false,
                     HexLsbComp<aiwa::F>);
  p.carrier = {38123};
  p.unitUs = 550;
  return p;
}();
constexpr Protocol kDgtec = [] {
  Protocol p = Named(Shape(Nec("Dgtec"), dgtec::kParams, dgtec::kFrame, nec::kDitto), nullptr,
                     false, HexLsbComp<dgtec::F>);
  p.carrier = {38000};
  p.unitUs = 560;
  return p;
}();
constexpr Protocol kKathrein = [] {
  Protocol p = Named(Shape(Nec("Kathrein"), kathrein::kParams, kathrein::kFrame, kathrein::kRepeat),
                     nullptr, false, HexLsbComp<kathrein::F>);
  p.carrier = {38000};
  p.unitUs = 540;
  return p;
}();
constexpr Protocol kProton = [] {
  Protocol p = Shape(Nec("Proton"), proton::kParams, kNone, proton::kFrame);
  p.carrier = {38500};
  p.unitUs = 500;
  return p;
}();
// Proton at 40.5 kHz, and Audiovox at 40 kHz: frames alike within any window, so only a
// measured carrier tells them from Proton, and nothing tells them from each other.
constexpr Carrier kNear40k = {40000, 39700, 42000};
constexpr Protocol kProton40 = [] {
  Protocol p = kProton;
  p.name = "Proton-40";
  p.carrier = kNear40k;
  p.carrier.nominalHz = 40500;
  return p;
}();
constexpr Protocol kAudiovox = [] {
  Protocol p = Shape(Nec("Audiovox"), proton::kParams, kNone, proton::kAudiovoxFrame);
  p.carrier = kNear40k;
  p.unitUs = 500;
  return p;
}();
constexpr Protocol kSamsung36 = [] {
  Protocol p = Shape(Nec("Samsung36"), samsung36::kParams, kNone, samsung36::kFrame);
  // Captures run at a unit near 500 µs rather than 560; the window covers both.
  p.carrier = {37900};
  p.unitUs = 560;
  return p;
}();
constexpr Protocol kSamsung20 =
    Shape(Nec("Samsung20"), samsung20::kParams, kNone, samsung20::kFrame);

constexpr const Protocol* kRows[] = {
    &kApple,        &kTivo,       &kRoku,      &kNec1,     &kNec2,      &kNec,       &kPioneer,
    &kPioneer2Part, &kNec1Yamaha, &kNecYamaha, &kNec1F16,  &kNec2F16,   &kNecF16,    &kNecx1,
    &kNecx2,        &kNecx,       &kNecx1F16,  &kNecx2F16, &kNecxF16,   &kAiwa,      &kKathrein,
    &kDgtec,        &kProton40,   &kAudiovox,  &kProton,   &kSamsung36, &kSamsung20,
};

// Pioneer's own device codes; other 40 kHz frames stay NEC2 first.
bool PioneerDevice(const Match& m) {
  uint64_t d = m.values.value[nec::D];
  return (d >= 160 && d <= 165) || d == 168 || d == 170 || d == 171 || d == 173 || d == 175;
}

constexpr HideRule kHides[] = {
    {&kNec1, &kNec1F16},
    {&kNec2, &kNec2F16},
    {&kNec, &kNecF16},
    {&kNecx1, &kNecx1F16},
    {&kNecx2, &kNecx2F16},
    {&kNecx, &kNecxF16},
    {&kApple, &kNec1},
    {&kApple, &kNec1F16},
    {&kApple, &kNec},
    {&kApple, &kNecF16},
    {&kApple, &kNec1Yamaha},
    {&kApple, &kNecYamaha},
    {&kTivo, &kNec1Yamaha},
    {&kTivo, &kNecYamaha},
    {&kTivo, &kNec1F16},
    {&kTivo, &kNecF16},
    {&kPioneer, &kNec2, PioneerDevice},
    {&kPioneer, &kNec, PioneerDevice},
    {&kNec1Yamaha, &kNec1F16},
    {&kNecYamaha, &kNecF16},
    {&kProton40, &kProton},
    {&kAudiovox, &kProton},
};

}  // namespace

constinit const Family kNecFamily{kRows, kHides};

}  // namespace irproto
