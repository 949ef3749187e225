// The Japanese 48-bit family: an 8,-4 lead-in, pulse distance bits of a 432 µs unit, LSB
// first, two vendor (OEM) bytes, then device, subdevice, command and a check.
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// <1,-1|1,-3>
constexpr Coding kPulseDistance[] = {{{1, -1}, {1, -3}}};

// Neighbours of nearly this timing (units of 413 or 400 µs) must stay out, so a frame's bits
// as a whole, where the receiver's mark/space bias cancels, keep the family's time within
// 3.5 %; each duration alone keeps the usual window, as receivers move one by more than that.
constexpr Tolerance kFamilyTolerance{.dataRelative = 0.035f};

uint64_t Nibble(uint64_t v, int at) { return (v >> at) & 0xF; }

// (8,-4,2:8,32:8,D:8,S:8,F:8,(D^S^F):8,1,-173)*, and JVC-48 with its own OEM bytes 3, 1
namespace panasonic {
enum : int { D, S, F, C };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"C", 8, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(2, 8), Const(32, 8), Field(D, 8),
                           Field(S, 8), Field(F, 8), Field(C, 8), Dur(1),       Gap(-173)};
constexpr Item kJvc48Frame[] = {Dur(8),      Dur(-4),     Const(3, 8), Const(1, 8), Field(D, 8),
                                Field(S, 8), Field(F, 8), Field(C, 8), Dur(1),      Gap(-173)};
void Check(Values& v) { v.value[C] = (v.value[D] ^ v.value[S] ^ v.value[F]) & 0xFF; }
}  // namespace panasonic

// (8,-4,2:8,32:8,D:8,S:8,X:8,F:8,(D^S^X^F):8,1,-173)*
namespace panasonic2 {
enum : int { D, S, X, F, C };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"X", 8, Role::kExtra},
                             {"F", 8, Role::kCommand},
                             {"C", 8, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(2, 8), Const(32, 8),
                           Field(D, 8), Field(S, 8), Field(X, 8), Field(F, 8),
                           Field(C, 8), Dur(1),      Gap(-173)};
void Check(Values& v) { v.value[C] = (v.value[D] ^ v.value[S] ^ v.value[X] ^ v.value[F]) & 0xFF; }
}  // namespace panasonic2

// (8,-4,M:8,N:8,X:4,D:4,S:8,F:8,E:4,C:4,1,-173)*
//   {X=((M^N)::4)^(M^N), chksum=D^S^F^(E*16), C=chksum::4 ^ chksum}
// The OEM bytes M, N and the extra nibble E are shown as M=, N=, E= in the notes.
namespace kaseikyo {
enum : int { M, N, X, D, S, F, E, C };
constexpr Param kParams[] = {{"M", 8, Role::kExtra},     {"N", 8, Role::kExtra},
                             {"X", 4, Role::kHidden},    {"D", 4, Role::kDevice},
                             {"S", 8, Role::kSubdevice}, {"F", 8, Role::kCommand},
                             {"E", 4, Role::kExtra},     {"C", 4, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Field(M, 8), Field(N, 8),
                           Field(X, 4), Field(D, 4), Field(S, 8), Field(F, 8),
                           Field(E, 4), Field(C, 4), Dur(1),      Gap(-173)};
// The check nibble folds the two nibbles of D^S^F^(E*16) together.
uint64_t CheckNibble(uint64_t d, uint64_t s, uint64_t f, uint64_t e) {
  uint64_t sum = (d ^ s ^ f ^ (e << 4)) & 0xFF;
  return Nibble(sum, 0) ^ Nibble(sum, 4);
}
void Check(Values& v) {
  uint64_t oem = (v.value[M] ^ v.value[N]) & 0xFF;
  v.value[X] = Nibble(oem, 0) ^ Nibble(oem, 4);
  v.value[C] = CheckNibble(v.value[D], v.value[S], v.value[F], v.value[E]);
}
}  // namespace kaseikyo

// (8,-4,84:8,50:8,0:4,D:4,S:4,F:12,((D*16)^S^(F*16)^(F:8:4)):8,1,-173)*
namespace denon_k {
enum : int { D, S, F, C };
constexpr Param kParams[] = {{"D", 4, Role::kDevice},
                             {"S", 4, Role::kSubdevice},
                             {"F", 12, Role::kCommand},
                             {"C", 8, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(84, 8), Const(50, 8),
                           Const(0, 4), Field(D, 4), Field(S, 4),  Field(F, 12),
                           Field(C, 8), Dur(1),      Gap(-173)};
void Check(Values& v) {
  v.value[C] = ((v.value[D] << 4) ^ v.value[S] ^ (v.value[F] << 4) ^ (v.value[F] >> 4)) & 0xFF;
}
}  // namespace denon_k

// (8,-4,35:8,203:8,X:4,D:8,S:8,F:8,T:4,1,-100)* {X=6,T=-S:4:0-S:4:4-F:4:0-F:4:4+15}
namespace mitsubishi_k {
enum : int { D, S, F, T };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"T", 4, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(35, 8), Const(203, 8),
                           Const(6, 4), Field(D, 8), Field(S, 8),  Field(F, 8),
                           Field(T, 4), Dur(1),      Gap(-100)};
void Check(Values& v) {
  uint64_t sum =
      Nibble(v.value[S], 0) + Nibble(v.value[S], 4) + Nibble(v.value[F], 0) + Nibble(v.value[F], 4);
  v.value[T] = (15 - sum) & 0xF;
}
}  // namespace mitsubishi_k

// (8,-4,20:8,99:8,0:4,E:4,D:8,S:8,F:8,1,-110)*: no check at all.
namespace fujitsu {
enum : int { D, S, F, E };
constexpr Param kParams[] = {{"D", 8, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"E", 4, Role::kExtra}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(20, 8), Const(99, 8),
                           Const(0, 4), Field(E, 4), Field(D, 8),  Field(S, 8),
                           Field(F, 8), Dur(1),      Gap(-110)};
}  // namespace fujitsu

// {38k,400}(8,-4,170:8,90:8,15:4,D:4,S:8,F:8,E:4,C:4,1,-48)*, C as for the generic form.
namespace sharp_dvd {
enum : int { D, S, F, E, C };
constexpr Param kParams[] = {{"D", 4, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"E", 4, Role::kExtra},
                             {"C", 4, Role::kHidden}};
constexpr Item kFrame[] = {Dur(8),       Dur(-4),     Const(170, 8), Const(90, 8),
                           Const(15, 4), Field(D, 4), Field(S, 8),   Field(F, 8),
                           Field(E, 4),  Field(C, 4), Dur(1),        Gap(-48)};
void Check(Values& v) {
  v.value[C] = kaseikyo::CheckNibble(v.value[D], v.value[S], v.value[F], v.value[E]);
}
}  // namespace sharp_dvd

// (8,-4,67:8,83:8,X:4,D:4,S:8,F:8,T:8,1,-100,(8,-8,1,-100)*): the vendor bytes alone name it,
// so X and T are read as they come and shown.
namespace teac_k {
enum : int { X, D, S, F, T };
constexpr Param kParams[] = {{"X", 4, Role::kExtra},
                             {"D", 4, Role::kDevice},
                             {"S", 8, Role::kSubdevice},
                             {"F", 8, Role::kCommand},
                             {"T", 8, Role::kExtra}};
constexpr Item kFrame[] = {Dur(8),      Dur(-4),     Const(67, 8), Const(83, 8),
                           Field(X, 4), Field(D, 4), Field(S, 8),  Field(F, 8),
                           Field(T, 8), Dur(1),      Gap(-100)};
constexpr Item kDitto[] = {Dur(8), Dur(-8), Dur(1), Gap(-100)};
}  // namespace teac_k

// {37k,432}, whole frames repeated.
constexpr Protocol Kaseikyo(const char* name, std::span<const Param> params,
                            std::span<const Item> frame, HexRule hex, DeriveHook derive) {
  return Protocol{.name = name,
                  .carrier = {37000},
                  .unitUs = 432,
                  .codings = kPulseDistance,
                  .repeat = frame,
                  .params = params,
                  .tolerance = kFamilyTolerance,
                  .hex = hex,
                  .derive = derive};
}

constexpr Protocol kPanasonic = Kaseikyo("Panasonic", panasonic::kParams, panasonic::kFrame,
                                         HexLsbComp<panasonic::F>, panasonic::Check);
constexpr Protocol kPanasonic2 = Kaseikyo("Panasonic2", panasonic2::kParams, panasonic2::kFrame,
                                          HexLsbComp<panasonic2::F>, panasonic2::Check);
constexpr Protocol kDenonK =
    Kaseikyo("Denon-K", denon_k::kParams, denon_k::kFrame, HexLsbComp<denon_k::F>, denon_k::Check);
constexpr Protocol kJvc48 = Kaseikyo("JVC-48", panasonic::kParams, panasonic::kJvc48Frame,
                                     HexLsbComp<panasonic::F>, panasonic::Check);
constexpr Protocol kMitsubishiK =
    Kaseikyo("Mitsubishi-K", mitsubishi_k::kParams, mitsubishi_k::kFrame,
             HexLsbComp<mitsubishi_k::F>, mitsubishi_k::Check);
constexpr Protocol kFujitsu =
    Kaseikyo("Fujitsu", fujitsu::kParams, fujitsu::kFrame, HexLsbComp<fujitsu::F>, nullptr);
constexpr Protocol kSharpDvd = [] {
  Protocol p = Kaseikyo("SharpDVD", sharp_dvd::kParams, sharp_dvd::kFrame, HexLsbComp<sharp_dvd::F>,
                        sharp_dvd::Check);
  p.carrier = {38000};
  p.unitUs = 400;
  return p;
}();
constexpr Protocol kTeacK = [] {
  Protocol p = Kaseikyo("Teac-K", teac_k::kParams, teac_k::kFrame, HexLsbComp<teac_k::F>, nullptr);
  p.intro = teac_k::kFrame;
  p.repeat = teac_k::kDitto;
  return p;
}();
constexpr Protocol kKaseikyo = Kaseikyo("Kaseikyo", kaseikyo::kParams, kaseikyo::kFrame,
                                        HexLsbComp<kaseikyo::F>, kaseikyo::Check);

constexpr const Protocol* kRows[] = {
    &kPanasonic, &kPanasonic2, &kDenonK, &kJvc48,    &kMitsubishiK,
    &kFujitsu,   &kSharpDvd,   &kTeacK,  &kKaseikyo,
};

// A vendor with a row of its own is named by it; the generic form is for the others.
constexpr HideRule kHides[] = {
    {&kPanasonic, &kKaseikyo},   {&kDenonK, &kKaseikyo},  {&kJvc48, &kKaseikyo},
    {&kMitsubishiK, &kKaseikyo}, {&kFujitsu, &kKaseikyo}, {&kSharpDvd, &kKaseikyo},
    {&kTeacK, &kKaseikyo},
};

}  // namespace

constinit const Family kKaseikyoFamily{kRows, kHides};

}  // namespace irproto
