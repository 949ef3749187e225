// The Japanese 48-bit family: an 8,-4 lead-in, pulse distance bits of a 432 µs unit, LSB
// first, two vendor (OEM) bytes, then device, subdevice, command and a check.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Neighbours of nearly this timing (units of 413 or 400 µs) must stay out, so a frame's bits
// as a whole, where the receiver's mark/space bias cancels, keep the family's time within
// 3.5 %; each duration alone keeps the usual window, as receivers move one by more than that.
constexpr Tolerance kFamilyTolerance{.dataRelative = 0.035f};

// A vendor with a row of its own is named by it; the generic form is for the others.
constexpr Prefer kOverKaseikyo[] = {{"Kaseikyo"}};
constexpr Prefer kOverKaseikyo56[] = {{"Kaseikyo56"}};
// The catalogue gives Kaseikyo56 4 % where it gives the others 3.5 %, held the same way.
constexpr Tolerance kKaseikyo56Tolerance{.dataRelative = 0.04f};

constexpr RowText kPanasonicText{
    .name = "Panasonic",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,2:8,32:8,D:8,S:8,F:8,(D^S^F):8,1,-173)* "
        "[D:0..255,S:0..255,F:0..255]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
constexpr RowText kPanasonic2Text{
    .name = "Panasonic2",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,2:8,32:8,D:8,S:8,X:8,F:8,(D^S^X^F):8,1,-173)* "
        "[D:0..255,S:0..255,F:0..255,X:0..255]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo56};
constexpr RowText kDenonKText{
    .name = "Denon-K",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,84:8,50:8,0:4,D:4,S:4,F:12,((D*16)^S^(F*16)^(F:8:4)):8,1,"
        "-173)* [D:0..15,S:0..15,F:0..4095]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
constexpr RowText kJvc48Text{.name = "JVC-48",
                             .irp =
                                 "{37k,432}<1,-1|1,-3>(8,-4,3:8,1:8,D:8,S:8,F:8,(D^S^F):8,1,-173)* "
                                 "[D:0..255,S:0..255,F:0..255]",
                             .hex = HexLsbComp,
                             .tolerance = kFamilyTolerance,
                             .prefers = kOverKaseikyo};
constexpr RowText kJvc56Text{
    .name = "JVC-56",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,3:8,1:8,D:8,S:8,X:8,F:8,(D^S^X^F):8,1,-173)*"
        "[D:0..255,S:0..255,F:0..255,X:0..255]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance};
constexpr RowText kMitsubishiKText{
    .name = "Mitsubishi-K",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,35:8,203:8,X:4,D:8,S:8,F:8,T:4,1,-100)* "
        "{X=6,T=-S:4:0-S:4:4-F:4:0-F:4:4+15}[D:0..255,F:0..255, S:0..255]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
// No check at all.
constexpr RowText kFujitsuText{
    .name = "Fujitsu",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,20:8,99:8,0:4,E:4,D:8,S:8,F:8,1,-110)* "
        "[D:0..255,S:0..255=D,F:0..255,E:0..15=0]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
// Fujitsu with an extra byte X before the command.
constexpr RowText kFujitsu56Text{
    .name = "Fujitsu-56",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,20:8,99:8,0:4,E:4,D:8,S:8,X:8,F:8,1,-110)* "
        "[D:0..255,S:0..255=D,F:0..255,E:0..15=0,X:0..255=0]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance};
constexpr RowText kSharpDvdText{
    .name = "SharpDVD",
    .irp =
        "{38k,400}<1,-1|1,-3>(8,-4,170:8,90:8,15:4,D:4,S:8,F:8,E:4,C:4,1,-48)*"
        "{C = D ^ S:4:0 ^ S:4:4 ^ F:4:0 ^ F:4:4 ^ E:4}[D:0..15,S:0..255,F:0..255,E:0..15=1]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
constexpr RowText kTeacKText{
    .name = "Teac-K",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,67:8,83:8,X:4,D:4,S:8,F:8,T:8,1,-100,(8,-8,1,-100)*) "
        "{T=D+S:4:0+S:4:4+F:4:0+F:4:4} [D:0..15,S:0..255,F:0..255,X:0..15=1]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance,
    .prefers = kOverKaseikyo};
// The OEM bytes M, N and the extra nibble E are shown in the notes.
constexpr RowText kKaseikyoText{
    .name = "Kaseikyo",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,M:8,N:8,X:4,D:4,S:8,F:8,E:4,C:4,1,-173)* "
        "{X=((M^N)::4)^(M^N), chksum=D^S^F^(E*16), C=chksum::4 ^ chksum}"
        "[D:0..15,S:0..255,F:0..255,E:0..15,M:0..255,N:0..255]",
    .hex = HexLsbComp,
    .tolerance = kFamilyTolerance};

// The 56-bit generic form: its checksum C is worked out but never sent, so G is free.
constexpr RowText kKaseikyo56Text{
    .name = "Kaseikyo56",
    .irp =
        "{37k,432}<1,-1|1,-3>(8,-4,M:8,N:8,H:4,D:4,S:8,E:8,F:8,G:8,1,-173)* "
        "{H=((M^N)::4)^(M^N), chksum=S^G^F^(E*16)^D, C=chksum::4 ^ chksum}"
        "[D:0..15,S:0..255,F:0..255,G:0..255,M:0..255,N:0..255,E:0..255]",
    .hex = HexLsbComp,
    .tolerance = kKaseikyo56Tolerance};

constexpr Protocol kPanasonic = Row<kPanasonicText>();
constexpr Protocol kPanasonic2 = Row<kPanasonic2Text>();
constexpr Protocol kDenonK = Row<kDenonKText>();
constexpr Protocol kJvc48 = Row<kJvc48Text>();
constexpr Protocol kMitsubishiK = Row<kMitsubishiKText>();
constexpr Protocol kFujitsu = Row<kFujitsuText>();
constexpr Protocol kSharpDvd = Row<kSharpDvdText>();
constexpr Protocol kTeacK = Row<kTeacKText>();
constexpr Protocol kKaseikyo = Row<kKaseikyoText>();
constexpr Protocol kJvc56 = Row<kJvc56Text>();
constexpr Protocol kFujitsu56 = Row<kFujitsu56Text>();
constexpr Protocol kKaseikyo56 = Row<kKaseikyo56Text>();

constexpr const Protocol* kRows[] = {
    &kPanasonic, &kPanasonic2, &kDenonK,   &kJvc48, &kJvc56,    &kMitsubishiK,
    &kFujitsu,   &kFujitsu56,  &kSharpDvd, &kTeacK, &kKaseikyo, &kKaseikyo56,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kKaseikyoFamily{kRows, kShapes};

}  // namespace irproto
