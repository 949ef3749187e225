// Air conditioners whose messages IRP cannot say in a short line: byte-array rows, with their
// checks and fields. Timings are centred where real captures put them (receivers lengthen
// marks and shorten spaces by up to ~90 µs), not on the nominal values.
#include <array>
#include <iterator>

#include "irproto/engine/row_gate.h"
#include "irproto/engine/state_decode.h"
#include "irproto/protocols/air_conditioners_fields.h"
#include "irproto/state_row.h"

namespace irproto {
namespace {

// Builds a table of byte-array message descriptions at compile time and serves it, with filters
// derived from it, through the functions at the end. A row joins a timing to one or more forms; a
// form gives the section lengths, the checks over the message's bytes, and the fields or commands
// that name their values. Byte numbers run on from one section to the next, so a later section's
// checks and fields count from the start of the message. The order of kStateRows is a shared key:
// gate i and bit i of the lead-in band masks belong to row i. A new row therefore takes effect
// once it is listed there, and the gates, bounds and masks follow from it.
constexpr StateSection kOne14[] = {{.bytes = 14}};

// ---- Samsung: 7-byte sections after a long leader, each with a count of its zero bits ----
constexpr int32_t kSamsungLeader[] = {648, -17812};
// The count covers bytes 0 to 6 and repeats every 7 bytes, so one check serves both message
// lengths. Seven bytes have 56 bits, more than a nibble can count, so the result is split over the
// high nibble of byte 1 and the low nibble of byte 2.
constexpr StateCheck SamsungCount() {
  StateCheck c{.kind = CheckKind::kZeroCount, .spanCount = 1, .every = 7};
  c.spans[0] = {0, 6};
  c.at[0] = {1, 4, 4};
  c.at[1] = {2, 0, 4};
  return c;
}
// The masks on bytes 1 and 2 leave out the two nibbles that hold the zero count, since those
// change with the message. Byte 7 is the first byte of the second section.
constexpr StateCheck kSamsung14Checks[] = {Signature(0, 0x02), Signature(1, 0x02, 0x0F),
                                           Signature(2, 0x00, 0xF0), Signature(7, 0x01),
                                           SamsungCount()};
// The 14-byte list plus the opening byte of the third section. Everything the shorter form asks is
// asked here too, so a change to one list usually belongs in both.
constexpr StateCheck kSamsung21Checks[] = {Signature(0, 0x02),       Signature(1, 0x02, 0x0F),
                                           Signature(2, 0x00, 0xF0), Signature(7, 0x01),
                                           Signature(14, 0x01),      SamsungCount()};
// Both bits of the field agree in the named values: 0 is off and 3 is on. A mixed pair prints as 1
// or 2.
constexpr Names kSamsungPowers = {"off", "", "", "on"};
constexpr Names kSamsungModes = {"auto", "cool", "dry", "fan", "heat"};
// 0 and 6 both print "auto", so the printed name does not give back the raw value.
constexpr Names kSamsungFans = {"auto", "", "low", "", "med", "high", "auto", "turbo"};
// Off is 7, with all three bits set, not 0; a cleared field prints as a number.
constexpr Names kSamsungSwings = {"", "", "v", "h", "both", "", "", "off"};
// The 21-byte form has a timer section in bytes 7..13; the later fields move on by 7.
template <int kShift>
constexpr StateField kSamsungFields[] = {
    {.byte = 6, .shift = 4, .width = 2, .names = kSamsungPowers},
    {.byte = 12 + kShift, .shift = 4, .width = 3, .names = kSamsungModes},
    {.byte = 11 + kShift, .shift = 4, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 12 + kShift, .shift = 1, .width = 3, .names = kSamsungFans},
    {.label = "swing", .byte = 9 + kShift, .shift = 4, .width = 3, .names = kSamsungSwings}};
// Bytes 0 to 6 and 7 to 13. The section length must stay equal to the `every` of SamsungCount, or
// the second count would start in the wrong place.
constexpr StateSection kSamsung14[] = {{.bytes = 7}, {.bytes = 7}};
// Bytes 0 to 6, 7 to 13 and 14 to 20. The last section is the 14-byte form's second one moved on
// by 7, which is why kSamsungFields takes a shift.
constexpr StateSection kSamsung21[] = {{.bytes = 7}, {.bytes = 7}, {.bytes = 7}};
// The longer form stands first because the first 14 bytes of a valid 21-byte message pass all the
// 14-byte checks as well. The shift of 7 turns byte 12 into 19, 11 into 18 and 9 into 16, while
// the power field in byte 6 stays put.
constexpr StateForm kSamsungForms[] = {
    {.sections = kSamsung21, .checks = kSamsung21Checks, .meaning = {kSamsungFields<7>}},
    {.sections = kSamsung14, .checks = kSamsung14Checks, .meaning = {kSamsungFields<0>}}};
// Times are in microseconds. The leader's mark and space come before the first header, and
// sectionGap parts the 7-byte sections.
constexpr StateRow kSamsungAc{.name = "Samsung_AC",
                              .timing = {.headerMark = 3026,
                                         .headerSpace = 8910,
                                         .bitMark = 522,
                                         .zeroSpace = 492,
                                         .oneSpace = 1479,
                                         .sectionGap = 2946},
                              .forms = kSamsungForms,
                              .leader = kSamsungLeader};

// ---- the `23 CB 26` 14-byte frame: TCL112AC, Mitsubishi112, Teknopoint by header mark ----
constexpr StateCheck kTclNormal[] = {Signature(0, 0x23), Signature(1, 0xCB), Signature(2, 0x26),
                                     Signature(3, 0x01, 0x03), Sum(0, 12, 13)};
// A special frame's sum starts at 0x0F.
constexpr StateCheck kTclSpecial[] = {Signature(0, 0x23), Signature(1, 0xCB), Signature(2, 0x26),
                                      Signature(3, 0x02, 0x03), Sum(0, 12, 13, 0x0F)};
// Auto is 8, so this field needs all four bits; read with three it would turn into 0.
constexpr Names kTclModes = {"", "heat", "dry", "cool", "", "", "", "fan", "auto"};
// Values run to 5 with 4 unnamed; the three-bit field can also give 6 and 7, which lie past the
// end.
constexpr Names kTclFans = {"auto", "quiet", "low", "med", "", "high"};
// Bytes 5 to 8 carry the state. With byte 7 at 0x07 the list gives 31 - 7 = 24C. Byte 8 holds two
// fields side by side: 0x3A is fan 2, "low", and swingv 7, which has no names and so shows its raw
// value.
constexpr StateField kTclFields[] = {{.byte = 5, .shift = 2, .width = 1, .names = kOffOn},
                                     {.byte = 6, .width = 4, .names = kTclModes},
                                     {.byte = 7, .width = 4, .names = kTemps31Down},
                                     {.label = "fan", .byte = 8, .width = 3, .names = kTclFans},
                                     {.label = "swingv", .byte = 8, .shift = 3, .width = 3}};
// The two forms have the same length but cannot both match, as the low two bits of byte 3 must be
// 01 in one and 10 in the other. The special frame has no fields, since its bytes do not carry the
// state that kTclFields reads.
constexpr StateForm kTclForms[] = {
    {.sections = kOne14, .checks = kTclNormal, .meaning = {kTclFields}},
    {.sections = kOne14, .checks = kTclSpecial}};
// Its header mark, matched within 5 %, splits it from Mitsubishi112's.
constexpr StateRow kTcl112Ac{.name = "TCL112AC",
                             .timing = {.headerMark = 3092,
                                        .headerSpace = 1562,
                                        .bitMark = 475,
                                        .zeroSpace = 346,
                                        .oneSpace = 1068,
                                        .headerRelative = 0.05f,
                                        .bitRelative = 0.3f},
                             .forms = kTclForms};

// Byte 3 is left unchecked here, unlike in kTclNormal. The three signature bytes and the sum are
// the same as there, so the header mark has to keep the two rows apart.
constexpr StateCheck kMitsubishi112Checks[] = {Signature(0, 0x23), Signature(1, 0xCB),
                                               Signature(2, 0x26), Sum(0, 12, 13)};
// Auto is 7 here, not 8 as in kTclModes, and fits in three bits. This is the main reason why the
// two rows cannot share one field list.
constexpr Names kMitsubishi112Modes = {"", "heat", "dry", "cool", "", "", "", "auto"};
// 0 means "max" here but "auto" in kTclFans, and "med" has moved from 3 to 5.
constexpr Names kMitsubishi112Fans = {"max", "", "quiet", "low", "", "med"};
// The same places as kTclFields with other names, except that the mode is read from three bits of
// byte 6, not four.
constexpr StateField kMitsubishi112Fields[] = {
    {.byte = 5, .shift = 2, .width = 1, .names = kOffOn},
    {.byte = 6, .width = 3, .names = kMitsubishi112Modes},
    {.byte = 7, .width = 4, .names = kTemps31Down},
    {.label = "fan", .byte = 8, .width = 3, .names = kMitsubishi112Fans},
    {.label = "swingv", .byte = 8, .shift = 3, .width = 3}};
constexpr StateForm kMitsubishi112Forms[] = {
    {.sections = kOne14, .checks = kMitsubishi112Checks, .meaning = {kMitsubishi112Fields}}};
// kTeknopointChecks asks for the same sum over the same 14 bytes and nothing more, so a frame that
// passes this row's checks passes that row's too. Hiding the weaker match leaves one answer where
// the timing windows overlap.
constexpr const char* kMitsubishi112Hides[] = {"Teknopoint"};
// 5 % around 3477 is about 3303 to 3651, clear of kTcl112Ac's 2937 to 3247. Widening either
// headerRelative closes that gap and lets frames with the common `23 CB 26` signature match both
// rows.
constexpr StateRow kMitsubishi112{.name = "Mitsubishi112",
                                  .timing = {.headerMark = 3477,
                                             .headerSpace = 1703,
                                             .bitMark = 464,
                                             .zeroSpace = 407,
                                             .oneSpace = 1253,
                                             .headerRelative = 0.05f,
                                             .bitRelative = 0.25f},
                                  .forms = kMitsubishi112Forms,
                                  .hides = kMitsubishi112Hides};

// Nominal timing only: no real captures of it to centre on. Its window overlaps
// Mitsubishi112's, whose signature decides.
constexpr StateCheck kTeknopointChecks[] = {Sum(0, 12, 13)};
// Borrows kTclFields, so a change made there for kTcl112Ac also changes how this row prints.
constexpr StateForm kTeknopointForms[] = {
    {.sections = kOne14, .checks = kTeknopointChecks, .meaning = {kTclFields}}};
// 4 % around 3600 is 3456 to 3744, which takes in the 3477 at the centre of kMitsubishi112.
constexpr StateRow kTeknopoint{.name = "Teknopoint",
                               .timing = {.headerMark = 3600,
                                          .headerSpace = 1600,
                                          .bitMark = 477,
                                          .zeroSpace = 530,
                                          .oneSpace = 1200,
                                          .headerRelative = 0.04f},
                               .forms = kTeknopointForms};

// ---- the NEC leader: fans, Kelon, Electra, Whirlpool, Kelvinator ----
constexpr StateSection kOne6[] = {{.bytes = 6}};
// Three bytes each followed by its complement, read MSB first; as a 48-bit NEC frame read LSB
// first it shows D, S = ~D and F.
constexpr StateCheck kMidea24Checks[] = {Pairs(0, 5)};
// The second byte of a pair adds nothing once the check has passed, hence the request to show
// pairs once.
constexpr StateForm kMidea24Forms[] = {
    {.sections = kOne6, .checks = kMidea24Checks, .showsPairsOnce = true}};
// The well-known NEC repeat: a full header mark, a space about half of the usual 4458, a single
// mark and a long gap. It has no data bits, so it can repeat a message but not identify one.
constexpr int32_t kNecDitto[] = {9006, -2250, 573, -90000};
// The bytes are read MSB first, but the NEC numbers are LSB first, so the roles must reverse each
// byte: 0x01 in the array is device 0x80. Changing `order` without `reversed` would change the
// reported device and command.
constexpr StateRow kMidea24{.name = "Midea24",
                            .timing = {.headerMark = 9006,
                                       .headerSpace = 4458,
                                       .bitMark = 573,
                                       .zeroSpace = 534,
                                       .oneSpace = 1656,
                                       .leadOut = 9750,
                                       .order = BitOrder::kMsbFirst},
                            .forms = kMidea24Forms,
                            .ditto = kNecDitto,
                            .roles = {.device = 0, .subdevice = 1, .command = 2, .reversed = true}};

// Only `83 06` frames are Kelon's; other 48-bit NEC frames are 48-NEC remotes.
constexpr StateCheck kKelonChecks[] = {Signature(0, 0x83), Signature(1, 0x06)};
constexpr Names kKelonModes = {"heat", "smart", "cool", "dry", "fan"};
// Byte 3 holds the mode in its low three bits and the temperature in its high nibble: 0x62 is mode
// 2, "cool", and 6 + 18 = 24C. Bit 3 is not shown.
constexpr StateField kKelonFields[] = {
    {.byte = 3, .width = 3, .names = kKelonModes},
    {.byte = 3, .shift = 4, .width = 4, .offset = 18, .suffix = "C"},
    {.label = "fan", .byte = 2, .width = 2, .names = kAutoThenSpeeds}};
constexpr StateForm kKelonForms[] = {
    {.sections = kOne6, .checks = kKelonChecks, .meaning = {kKelonFields}}};
// Carries the same header and bit times as kKelon168; that row differs in having three sections,
// with a gap between them. The roles point at bytes 0 and 1, which the checks fix, so device and
// subdevice are constant.
constexpr StateRow kKelon{.name = "Kelon",
                          .timing = {.headerMark = 9089,
                                     .headerSpace = 4463,
                                     .bitMark = 615,
                                     .zeroSpace = 510,
                                     .oneSpace = 1632},
                          .forms = kKelonForms,
                          .roles = {.device = 0, .subdevice = 1, .command = 2}};

// Used by kElectraAc and kSharpAc, whose header marks of about 9 ms and 3.8 ms are far apart.
constexpr StateSection kOne13[] = {{.bytes = 13}};
// Byte 12 holds the sum of bytes 0 to 11, signature included. With 0xC3 first and the rest zero it
// is 0xC3 itself.
constexpr StateCheck kElectraChecks[] = {Signature(0, 0xC3), Sum(0, 11, 12)};
constexpr Names kElectraModes = {"auto", "cool", "dry", "", "heat", "", "fan"};
constexpr Names kElectraFans = {"", "high", "med", "low", "", "auto"};
// Byte 1 packs two fields: 0x87 gives swingv 7 from its low three bits and 16 + 8 = 24C from the
// upper five. The offset is 8, not the lowest temperature, so raw values under 8 print
// temperatures under 16C.
constexpr StateField kElectraFields[] = {
    {.byte = 9, .shift = 5, .width = 1, .names = kOffOn},
    {.byte = 6, .shift = 5, .width = 3, .names = kElectraModes},
    {.byte = 1, .shift = 3, .width = 5, .offset = 8, .suffix = "C"},
    {.label = "fan", .byte = 4, .shift = 5, .width = 3, .names = kElectraFans},
    {.label = "swingv", .byte = 1, .width = 3}};
constexpr StateForm kElectraForms[] = {
    {.sections = kOne13, .checks = kElectraChecks, .meaning = {kElectraFields}}};
// The header is within about 1 % of kMidea24's and kKelon's, so the length of 13 bytes and the
// signature are what mark this row.
constexpr StateRow kElectraAc{.name = "Electra_AC",
                              .timing = {.headerMark = 9047,
                                         .headerSpace = 4454,
                                         .bitMark = 571,
                                         .zeroSpace = 536,
                                         .oneSpace = 1671},
                              .forms = kElectraForms};

// Sections of 6, 8 and 7 bytes; the first XOR leaves out byte 12.
constexpr StateSection kWhirlpoolSections[] = {
    {.bytes = 6}, {.bytes = 8, .header = false}, {.bytes = 7, .header = false}};
// Each XOR byte closes a section: byte 13 the second and byte 20 the third. The first XOR starts
// at byte 2, after the signature, and reaches across the gap between the first two sections.
constexpr StateCheck kWhirlpoolChecks[] = {Signature(0, 0x83), Signature(1, 0x06), Xor(2, 11, 13),
                                           Xor(14, 19, 20)};
constexpr Names kWhirlpoolModes = {"heat", "auto", "cool", "dry", "fan"};
// All the fields lie in bytes 2 and 3 of the first section. Byte 2 has the fan in bits 0 and 1 and
// the swing in bit 7, so 0x81 is fan "high" with swing on.
constexpr StateField kWhirlpoolFields[] = {
    {.byte = 3, .width = 3, .names = kWhirlpoolModes},
    {.byte = 3, .shift = 4, .width = 4, .offset = 18, .suffix = "C"},
    {.label = "fan", .byte = 2, .width = 2, .names = kFansAutoHighMedLow},
    {.label = "swing", .byte = 2, .shift = 7, .width = 1, .names = kOffOn}};
constexpr StateForm kWhirlpoolForms[] = {
    {.sections = kWhirlpoolSections, .checks = kWhirlpoolChecks, .meaning = {kWhirlpoolFields}}};
// The hidden row uses this row's own forms, so the content checks can never separate them and one
// has to give way.
constexpr const char* kWhirlpoolHides[] = {"Kelon168"};
// The header mark of 8991 is about 1 % from kKelon168's 9089, too close for timing to decide.
constexpr StateRow kWhirlpoolAc{.name = "Whirlpool_AC",
                                .timing = {.headerMark = 8991,
                                           .headerSpace = 4556,
                                           .bitMark = 566,
                                           .zeroSpace = 565,
                                           .oneSpace = 1689,
                                           .sectionGap = 8019},
                                .forms = kWhirlpoolForms,
                                .hides = kWhirlpoolHides};
// Whirlpool's frame at Kelon's timing; the windows overlap, so a valid frame is Whirlpool's.
constexpr StateRow kKelon168{.name = "Kelon168",
                             .timing = {.headerMark = 9089,
                                        .headerSpace = 4463,
                                        .bitMark = 615,
                                        .zeroSpace = 510,
                                        .oneSpace = 1632,
                                        .sectionGap = 8000},
                             .forms = kWhirlpoolForms};

// Two Gree blocks 40 ms apart; each block's halves split by three fixed bits and 20 ms.
constexpr StateSection kKelvinatorSections[] = {
    {.bytes = 4, .tailBits = 3, .tailValue = 2},
    {.bytes = 4, .header = false, .gapBefore = 19915},
    {.bytes = 4, .tailBits = 3, .tailValue = 2, .gapBefore = 39925},
    {.bytes = 4, .header = false, .gapBefore = 19915}};
// Adds 10, the low nibbles of bytes 0 to 3 and the high nibbles of bytes 4 to 6, and keeps four
// bits. With byte 0 at 0x09, byte 1 at 0x08 and the rest zero, 10 + 9 + 8 = 27 leaves 11, so byte
// 7 has 0xB in its high nibble. `every` repeats this for bytes 8 to 15.
constexpr StateCheck GreeNibbleSum() {
  StateCheck c{.kind = CheckKind::kNibbleSum, .spanCount = 2, .start = 10, .every = 8};
  c.spans[0] = {0, 3, 0x0F};
  c.spans[1] = {4, 6, 0xF0};
  c.at[0] = {7, 4, 4};
  return c;
}
constexpr StateCheck kKelvinatorChecks[] = {GreeNibbleSum()};
// kGreeFields reads bytes 0 and 1, so the printed state comes from the first block; the second is
// covered by the nibble sum alone.
constexpr StateForm kKelvinatorForms[] = {
    {.sections = kKelvinatorSections, .checks = kKelvinatorChecks, .meaning = {kGreeFields}}};
// The header times are close to the other 9 ms rows; the 16 bytes in four sections and the tail
// bits set this one apart.
constexpr StateRow kKelvinator{.name = "Kelvinator",
                               .timing = {.headerMark = 9048,
                                          .headerSpace = 4430,
                                          .bitMark = 701,
                                          .zeroSpace = 505,
                                          .oneSpace = 1607},
                               .forms = kKelvinatorForms};

// ---- Sharp, Haier, Neoclima ----
constexpr StateCheck SharpXor() {
  StateCheck c{.kind = CheckKind::kXorFolded, .spanCount = 1};
  c.spans[0] = {0, 12};
  c.at[0] = {12, 4, 4};
  return c;
}
// Four fixed bytes make up for a checksum of four bits, which alone would let one random message
// in 16 through.
constexpr StateCheck kSharpChecks[] = {Signature(0, 0xAA), Signature(1, 0x5A), Signature(2, 0xCF),
                                       Signature(3, 0x10), SharpXor()};
// Several raw values share a name: 1, 3 and 6 print "on", 2 and 7 print "off". The printed state
// therefore does not tell which of them was sent.
constexpr Names kSharpPowers = {"", "on", "off", "on", "", "", "on", "off", "timer"};
constexpr Names kSharpModes = {"auto", "heat", "cool", "dry"};
constexpr Names kSharpFans = {"", "", "auto", "med", "min", "high", "", "max"};
// Byte 6 holds both mode and fan: 0x22 is mode 2, "cool", and fan 2, "auto". The temperature is
// the low nibble of byte 4 plus 15, so 9 is 24C.
constexpr StateField kSharpFields[] = {
    {.byte = 5, .shift = 4, .width = 4, .names = kSharpPowers},
    {.byte = 6, .width = 2, .names = kSharpModes},
    {.byte = 4, .width = 4, .offset = 15, .suffix = "C"},
    {.label = "fan", .byte = 6, .shift = 4, .width = 3, .names = kSharpFans},
    {.label = "swingv", .byte = 8, .width = 3}};
constexpr StateForm kSharpForms[] = {
    {.sections = kOne13, .checks = kSharpChecks, .meaning = {kSharpFields}}};
constexpr StateRow kSharpAc{.name = "Sharp_AC",
                            .timing = {.headerMark = 3825,
                                       .headerSpace = 1893,
                                       .bitMark = 505,
                                       .zeroSpace = 435,
                                       .oneSpace = 1383},
                            .forms = kSharpForms};

// A double header: a 3 ms pre-header before the header proper.
constexpr int32_t kHaierLeader[] = {3093, -3057};
// Four rows use this timing and the same leader. Their lengths of 9, 14, 20 and 22 bytes tell them
// apart, so a new row on it needs a new length or a distinct signature.
constexpr StateTiming kHaierTiming{.headerMark = 3091,
                                   .headerSpace = 4437,
                                   .bitMark = 573,
                                   .zeroSpace = 531,
                                   .oneSpace = 1653,
                                   .order = BitOrder::kMsbFirst};
// A sum over 13 bytes closes the message in byte 13. The same check opens kHaier176A6, where the
// message goes on after it.
constexpr StateCheck kHaierYrw02Checks[] = {Signature(0, 0xA6), Sum(0, 12, 13)};
constexpr Names kHaierModes = {"auto", "cool", "dry", "", "heat", "", "fan"};
constexpr Names kHaierFans = {"", "high", "med", "low", "", "auto"};
// Shared by the 14-byte row and the 0xA6 form of the 22-byte row, so the fields must stay within
// the first 13 bytes, before the sum. Byte 1 splits into nibbles: 0x8C is 24C and swingv 12.
constexpr StateField kHaierFields[] = {
    {.byte = 4, .shift = 6, .width = 1, .names = kOffOn},
    {.byte = 7, .shift = 5, .width = 3, .names = kHaierModes},
    {.byte = 1, .shift = 4, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 5, .shift = 5, .width = 3, .names = kHaierFans},
    {.label = "swingv", .byte = 1, .width = 4}};
constexpr StateForm kHaierYrw02Forms[] = {
    {.sections = kOne14, .checks = kHaierYrw02Checks, .meaning = {kHaierFields}}};
constexpr StateRow kHaierAcYrw02{.name = "Haier_AC_YRW02",
                                 .timing = kHaierTiming,
                                 .forms = kHaierYrw02Forms,
                                 .leader = kHaierLeader};
constexpr StateSection kOne9[] = {{.bytes = 9}};
// The first byte differs from the 0xA6 of the 14-byte row, and the sum of bytes 0 to 7 sits in
// byte 8.
constexpr StateCheck kHaierChecks[] = {Signature(0, 0xA5), Sum(0, 7, 8)};
// No fields: kHaierFields reads other places than this shorter message uses, so the bytes are left
// without names.
constexpr StateForm kHaierForms[] = {{.sections = kOne9, .checks = kHaierChecks}};
constexpr StateRow kHaierAc{
    .name = "Haier_AC", .timing = kHaierTiming, .forms = kHaierForms, .leader = kHaierLeader};
constexpr StateSection kOne22[] = {{.bytes = 22}};
// Two blocks, each with its own sum: bytes 0 to 12 in byte 13, and bytes 14 to 20 in byte 21. They
// follow each other without a gap, so they form one section of 22 bytes.
constexpr StateCheck kHaier176A6[] = {Signature(0, 0xA6), Sum(0, 12, 13), Sum(14, 20, 21)};
// 0x59 is the complement of 0xA6; the sums lie in the same places.
constexpr StateCheck kHaier17659[] = {Signature(0, 0x59), Sum(0, 12, 13), Sum(14, 20, 21)};
// The first byte picks the form, so at most one can match. The 0x59 form is recognised but its
// values are not named.
constexpr StateForm kHaier176Forms[] = {
    {.sections = kOne22, .checks = kHaier176A6, .meaning = {kHaierFields}},
    {.sections = kOne22, .checks = kHaier17659}};
constexpr StateRow kHaierAc176{
    .name = "Haier_AC176", .timing = kHaierTiming, .forms = kHaier176Forms, .leader = kHaierLeader};
constexpr StateSection kOne20[] = {{.bytes = 20}};
// There is no signature, so the two sums carry the whole test. The first block is 14 bytes as in
// the 22-byte row, the second just 6, with its sum in byte 19.
constexpr StateCheck kHaier160Checks[] = {Sum(0, 12, 13), Sum(14, 18, 19)};
constexpr StateForm kHaier160Forms[] = {{.sections = kOne20, .checks = kHaier160Checks}};
constexpr StateRow kHaierAc160{
    .name = "Haier_AC160", .timing = kHaierTiming, .forms = kHaier160Forms, .leader = kHaierLeader};

constexpr StateSection kOne12[] = {{.bytes = 12}};
// The one content check: byte 11 is the sum of bytes 0 to 10. Header times of 6154 and 7347,
// unlike any other row's here, do the rest.
constexpr StateCheck kNeoclimaChecks[] = {Sum(0, 10, 11)};
constexpr Names kNeoclimaSwings = {"", "on", "off"};
// Bit 7 of byte 7 selects the unit, and the two `when` conditions are opposites, so exactly one
// temperature is shown. Byte 9 at 0x28 is mode 1, "cool", and 8 + 16 = 24C; with the unit bit set,
// a raw 14 would read 14 + 61 = 75F.
constexpr StateField kNeoclimaFields[] = {
    {.byte = 7, .shift = 1, .width = 1, .names = kOffOn},
    {.byte = 9, .shift = 5, .width = 3, .names = kAutoCoolDryFanHeat},
    {.byte = 9, .width = 5, .offset = 16, .suffix = "C", .when = {7, 0x80, 0}},
    {.byte = 9, .width = 5, .offset = 61, .suffix = "F", .when = {7, 0x80, 0x80}},
    {.label = "fan", .byte = 7, .shift = 5, .width = 2, .names = kFansAutoHighMedLow},
    {.label = "swingv", .byte = 7, .shift = 2, .width = 2, .names = kNeoclimaSwings}};
constexpr StateForm kNeoclimaForms[] = {
    {.sections = kOne12, .checks = kNeoclimaChecks, .meaning = {kNeoclimaFields}}};
// A second footer: a space as long as the header's, then a mark.
constexpr int32_t kNeoclimaFooter[] = {-7371, 568};
// The footer comes after the mark that ends the last bit, which is why it starts with a space.
constexpr StateRow kNeoclima{.name = "Neoclima",
                             .timing = {.headerMark = 6154,
                                        .headerSpace = 7347,
                                        .bitMark = 568,
                                        .zeroSpace = 543,
                                        .oneSpace = 1637},
                             .forms = kNeoclimaForms,
                             .footer = kNeoclimaFooter};

// ---- the 3.3-3.5 ms headers: Daikin, Panasonic, Fujitsu, Sanyo, Mitsubishi, Hitachi ----
// Five 0 bits, a mark and a long space before the first header.
constexpr int32_t kDaikinLeader[] = {449, -418, 449, -418, 449, -418,
                                     449, -418, 449, -418, 449, -25349};
// 35 bytes in all. The third section starts at byte 16, so its byte 5 is byte 21 of the message.
constexpr StateSection kDaikinSections[] = {{.bytes = 8}, {.bytes = 8}, {.bytes = 19}};
// Every section repeats the opening `11 DA 27` and ends in a sum of its own bytes. The sums are
// independent, so a section changed by hand needs only its own last byte worked out again.
constexpr StateCheck kDaikinChecks[] = {
    Signature(0, 0x11),  Signature(1, 0xDA),  Signature(2, 0x27),  Signature(8, 0x11),
    Signature(9, 0xDA),  Signature(10, 0x27), Signature(16, 0x11), Signature(17, 0xDA),
    Signature(18, 0x27), Sum(0, 6, 7),        Sum(8, 14, 15),      Sum(16, 33, 34)};
// The fields are bytes 5, 6 and 8 of the third section, counted from 16. The temperature is in
// half degrees: 0x30 is 48, and 48 / 2 = 24C.
constexpr StateField kDaikinFields[] = {
    {.byte = 21, .width = 1, .names = kOffOn},
    {.byte = 21, .shift = 4, .width = 3, .names = kDaikinModes},
    {.byte = 22, .width = 8, .divisor = 2, .suffix = "C"},
    {.label = "fan", .byte = 24, .shift = 4, .width = 4, .names = kDaikinFans},
    {.label = "swingv", .byte = 24, .width = 4, .names = kSwingOffOn16}};
constexpr StateForm kDaikinForms[] = {
    {.sections = kDaikinSections, .checks = kDaikinChecks, .meaning = {kDaikinFields}}};
// The section gap of about 35 ms is longer than the leader's closing space of about 25 ms, so the
// two are distinct.
constexpr StateRow kDaikin{.name = "Daikin",
                           .timing = {.headerMark = 3522,
                                      .headerSpace = 1703,
                                      .bitMark = 449,
                                      .zeroSpace = 418,
                                      .oneSpace = 1284,
                                      .sectionGap = 34986},
                           .forms = kDaikinForms,
                           .leader = kDaikinLeader};

// The same shape as kDaikinLeader, five 0 bits and then a mark with a long space, but centred on
// this row's own bit times.
constexpr int32_t kDaikin152Leader[] = {418, -433, 418, -433, 418, -433,
                                        418, -433, 418, -433, 418, -25408};
// Also the length used by kSanyoForms and kMhi152Forms; the first of those has no check at all.
constexpr StateSection kOne19[] = {{.bytes = 19}};
// The same opening bytes and a sum over all but the last byte, as in the third section of kDaikin.
constexpr StateCheck kDaikin152Checks[] = {Signature(0, 0x11), Signature(1, 0xDA),
                                           Signature(2, 0x27), Sum(0, 17, 18)};
// Dry and fan modes send 0x60 as "no temperature".
constexpr auto kDaikin152Temps = [] {
  std::array<const char*, 97> names{};
  names[96] = "notemp";
  return names;
}();
// The same places as kDaikinFields less 16. Here bit 0 of the temperature byte is left out by a
// shift where kDaikinFields divides by 2: 0x30 >> 1 = 24C.
constexpr StateField kDaikin152Fields[] = {
    {.byte = 5, .width = 1, .names = kOffOn},
    {.byte = 5, .shift = 4, .width = 3, .names = kDaikinModes},
    {.byte = 6, .shift = 1, .width = 7, .names = kDaikin152Temps, .suffix = "C"},
    {.label = "fan", .byte = 8, .shift = 4, .width = 4, .names = kDaikinFans},
    {.label = "swingv", .byte = 8, .width = 4, .names = kSwingOffOn16}};
constexpr StateForm kDaikin152Forms[] = {
    {.sections = kOne19, .checks = kDaikin152Checks, .meaning = {kDaikin152Fields}}};
constexpr StateRow kDaikin152{.name = "Daikin152",
                              .timing = {.headerMark = 3488,
                                         .headerSpace = 1758,
                                         .bitMark = 420,
                                         .zeroSpace = 450,
                                         .oneSpace = 1319},
                              .forms = kDaikin152Forms,
                              .leader = kDaikin152Leader};

// 27 bytes: the fixed section in bytes 0 to 7 and the state in bytes 8 to 26.
constexpr StateSection kDaikin216Sections[] = {{.bytes = 8}, {.bytes = 19}};
// Bytes 0 to 6 are all fixed, so the first sum is fixed as well: 0x11 + 0xDA + 0x27 + 0xF0 =
// 0x202, and byte 7 must be 0x02. The second sum covers the part that varies.
constexpr StateCheck kDaikin216Checks[] = {
    Signature(0, 0x11), Signature(1, 0xDA), Signature(2, 0x27),
    Signature(3, 0xF0), Signature(4, 0x00), Signature(5, 0x00),
    Signature(6, 0x00), Sum(0, 6, 7),       Sum(8, 25, 26)};
// Bytes 13, 14 and 16 are bytes 5, 6 and 8 of the second section, the same places as in
// kDaikin152Fields.
constexpr StateField kDaikin216Fields[] = {
    {.byte = 13, .width = 1, .names = kOffOn},
    {.byte = 13, .shift = 4, .width = 3, .names = kDaikinModes},
    {.byte = 14, .shift = 1, .width = 6, .suffix = "C"},
    {.label = "fan", .byte = 16, .shift = 4, .width = 4, .names = kDaikinFans},
    {.label = "swingv", .byte = 16, .width = 4, .names = kSwingOffOn16}};
constexpr StateForm kDaikin216Forms[] = {
    {.sections = kDaikin216Sections, .checks = kDaikin216Checks, .meaning = {kDaikin216Fields}}};
// No leader: the message opens directly with the header of the first section.
constexpr StateRow kDaikin216{.name = "Daikin216",
                              .timing = {.headerMark = 3446,
                                         .headerSpace = 1724,
                                         .bitMark = 428,
                                         .zeroSpace = 434,
                                         .oneSpace = 1296,
                                         .sectionGap = 29638},
                              .forms = kDaikin216Forms};

// 8 + 19 bytes like Daikin216, but 10 ms between the sections and `02 20 E0 04` twice.
constexpr StateSection kPanasonic27[] = {{.bytes = 8}, {.bytes = 19}};
// The short form has the same first section, and its second section stops after 8 bytes.
constexpr StateSection kPanasonic16[] = {{.bytes = 8}, {.bytes = 8}};
// One sum runs over both sections. The eight signature bytes add up to 0x20C, and 0x20C + 0xF4 =
// 0x300, so the start value cancels them: byte 26 equals the sum of the remaining bytes, kept to
// eight bits.
constexpr StateCheck kPanasonic27Checks[] = {
    Signature(0, 0x02),  Signature(1, 0x20),  Signature(2, 0xE0),
    Signature(3, 0x04),  Signature(8, 0x02),  Signature(9, 0x20),
    Signature(10, 0xE0), Signature(11, 0x04), Sum(0, 25, 26, 0xF4)};
// The same signatures as the 27-byte form, so the length and the place of the sum, byte 15 and not
// 26, are what separate them.
constexpr StateCheck kPanasonic16Checks[] = {
    Signature(0, 0x02),  Signature(1, 0x20),  Signature(2, 0xE0),
    Signature(3, 0x04),  Signature(8, 0x02),  Signature(9, 0x20),
    Signature(10, 0xE0), Signature(11, 0x04), Sum(0, 14, 15, 0xF4)};
// The printed speed is the raw value less 3: 3 prints "0" and 7 prints "4". kDaikinFans prints
// those same values as 1 and 5.
constexpr Names kPanasonicFans = {"", "", "", "0", "1", "2", "3", "4", "", "", "auto"};
constexpr Names kPanasonicSwings = {"", "1", "2", "3", "4", "5", "", "",
                                    "", "",  "",  "",  "",  "",  "", "auto"};
// The same bytes as kDaikin216Fields, but the temperature is five bits wide and the fan and swing
// names differ. Byte 14 at 0x30 gives 24C.
constexpr StateField kPanasonicFields[] = {
    {.byte = 13, .width = 1, .names = kOffOn},
    {.byte = 13, .shift = 4, .width = 3, .names = kDaikinModes},
    {.byte = 14, .shift = 1, .width = 5, .suffix = "C"},
    {.label = "fan", .byte = 16, .shift = 4, .width = 4, .names = kPanasonicFans},
    {.label = "swingv", .byte = 16, .width = 4, .names = kPanasonicSwings}};
// Bytes 13 to 15 exist in the short form too, but kPanasonicFields also reads byte 16, which a
// 16-byte message does not have. That form therefore has no fields.
constexpr StateForm kPanasonicForms[] = {
    {.sections = kPanasonic27, .checks = kPanasonic27Checks, .meaning = {kPanasonicFields}},
    {.sections = kPanasonic16, .checks = kPanasonic16Checks}};
// The section gap of 9975 is about a third of kDaikin216's 29638, which separates two rows with
// the same section lengths.
constexpr StateRow kPanasonicAc{.name = "Panasonic_AC",
                                .timing = {.headerMark = 3495,
                                           .headerSpace = 1723,
                                           .bitMark = 440,
                                           .zeroSpace = 425,
                                           .oneSpace = 1291,
                                           .sectionGap = 9975,
                                           .bitRelative = 0.4f},
                                .forms = kPanasonicForms};

// `14 63`, then a length of its own kind: each length its own checks.
constexpr StateSection kOne16[] = {{.bytes = 16}};
// Together with kOne16, kOne7 and kOne6 these are the lengths of one row's messages.
constexpr StateSection kOne15[] = {{.bytes = 15}};
constexpr StateSection kOne7[] = {{.bytes = 7}};
// The last byte brings the total of bytes 7 to 15 to 0 in eight bits: if bytes 7 to 14 add up to
// 0x30, byte 15 is 0xD0. The signature is outside that range, so the fixed bytes do not count.
constexpr StateCheck kFujitsu16[] = {Signature(0, 0x14), Signature(1, 0x63), Signature(5, 0xFE),
                                     Difference(7, 14, 15, 0)};
// Here the range starts at byte 0, so the signature counts, and the total is 0x9B instead of 0.
// Byte 5 is 0xFC where the 16-byte form has 0xFE.
constexpr StateCheck kFujitsu15[] = {Signature(0, 0x14), Signature(1, 0x63), Signature(5, 0xFC),
                                     Difference(0, 13, 14, 0x9B)};
// Byte 6 must be the complement of the command in byte 5: "off" is `02 FD`.
constexpr StateCheck kFujitsu7[] = {Signature(0, 0x14), Signature(1, 0x63), Pairs(5, 6)};
// Nothing but two fixed bytes. The first six bytes of each longer form pass this too, so the
// length has to be settled before this match means anything.
constexpr StateCheck kFujitsu6[] = {Signature(0, 0x14), Signature(1, 0x63)};
constexpr Names kFujitsuFans = {"auto", "high", "med", "low", "quiet"};
constexpr Names kFujitsuSwings = {"off", "v", "h", "both"};
// Byte 8 holds power and temperature: 0x81 is on, and 8 + 16 = 24C. Byte 10 at 0x11 is fan "high"
// with swing "v".
constexpr StateField kFujitsuFields[] = {
    {.byte = 8, .width = 1, .names = kOffOn},
    {.byte = 9, .width = 3, .names = kAutoCoolDryFanHeat},
    {.byte = 8, .shift = 4, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 10, .width = 3, .names = kFujitsuFans},
    {.label = "swing", .byte = 10, .shift = 4, .width = 2, .names = kFujitsuSwings}};
// Each entry compares one byte at byte 5. The bytes before it are not compared here, so these
// names hold only after the form's checks have passed.
constexpr StateCommand kFujitsuCommands[] = {
    {"off", {0x02}, 1, 5},         {"econo", {0x09}, 1, 5},  {"powerful", {0x39}, 1, 5},
    {"swingv-step", {0x6C}, 1, 5}, {"swingv", {0x6D}, 1, 5}, {"swingh-step", {0x79}, 1, 5},
    {"swingh", {0x7A}, 1, 5}};
// Forms run from longest to shortest. The two long ones describe a full state; the 7-byte and
// 6-byte ones carry a single command and therefore have commands with an empty field list.
constexpr StateForm kFujitsuForms[] = {
    {.sections = kOne16, .checks = kFujitsu16, .meaning = {kFujitsuFields}},
    {.sections = kOne15, .checks = kFujitsu15},
    {.sections = kOne7, .checks = kFujitsu7, .meaning = {{}, kFujitsuCommands}},
    {.sections = kOne6, .checks = kFujitsu6, .meaning = {{}, kFujitsuCommands}}};
constexpr StateRow kFujitsuAc{.name = "Fujitsu_AC",
                              .timing = {.headerMark = 3302,
                                         .headerSpace = 1643,
                                         .bitMark = 410,
                                         .zeroSpace = 417,
                                         .oneSpace = 1234,
                                         .leadOut = 6075,
                                         .bitRelative = 0.3f},
                              .forms = kFujitsuForms};

// No check and no signature: any 19 bytes at its timing.
constexpr StateForm kSanyoForms[] = {{.sections = kOne19}};
constexpr StateRow kSanyoAc152{.name = "Sanyo_AC152",
                               .timing = {.headerMark = 3455,
                                          .headerSpace = 1584,
                                          .bitMark = 427,
                                          .zeroSpace = 403,
                                          .oneSpace = 1234,
                                          .bitRelative = 0.38f},
                               .forms = kSanyoForms};

// 18 bytes, then the same again after 17 ms.
constexpr StateSection kOne18[] = {{.bytes = 18}};
// Five fixed bytes and a sum of bytes 0 to 16 in byte 17. The first four are also a valid start
// for kTclNormal, but the length and the second copy differ.
constexpr StateCheck kMitsubishiAcChecks[] = {Signature(0, 0x23), Signature(1, 0xCB),
                                              Signature(2, 0x26), Signature(3, 0x01),
                                              Signature(4, 0x00), Sum(0, 16, 17)};
constexpr Names kMitsubishiAcModes = {"", "heat", "dry", "cool", "auto", "", "", "fan"};
// Power is bit 5 and mode starts at bit 3, so 0x18 in byte 6 is mode 3, "cool". Fan and swingv
// have no name lists and show raw values.
constexpr StateField kMitsubishiAcFields[] = {
    {.byte = 5, .shift = 5, .width = 1, .names = kOffOn},
    {.byte = 6, .shift = 3, .width = 3, .names = kMitsubishiAcModes},
    {.byte = 7, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 9, .width = 3},
    {.label = "swingv", .byte = 9, .shift = 3, .width = 3}};
// `copies` counts the whole 18-byte message; the sections describe one copy, and copyGap in the
// timing parts the two.
constexpr StateForm kMitsubishiAcForms[] = {{.sections = kOne18,
                                             .checks = kMitsubishiAcChecks,
                                             .meaning = {kMitsubishiAcFields},
                                             .copies = 2}};
constexpr StateRow kMitsubishiAc{.name = "Mitsubishi_AC",
                                 .timing = {.headerMark = 3468,
                                            .headerSpace = 1699,
                                            .bitMark = 437,
                                            .zeroSpace = 429,
                                            .oneSpace = 1292,
                                            .copyGap = 17059,
                                            .bitRelative = 0.3f},
                                 .forms = kMitsubishiAcForms};

// A short space is a 1; from byte 3 on each byte is followed by its complement.
constexpr StateSection kOne11[] = {{.bytes = 11}};
// Byte 3 is both signature and the first of a pair: 0xE5 forces byte 4 to 0x1A. Bytes 3 to 18 make
// eight pairs.
constexpr StateCheck kMhi152Checks[] = {Signature(0, 0xAD), Signature(1, 0x51), Signature(2, 0x3C),
                                        Signature(3, 0xE5), Pairs(3, 18)};
// 0xD9 in byte 3 forces byte 4 to 0x26, and bytes 3 to 10 make four pairs. With the length, byte 3
// is what parts this row from the 19-byte one.
constexpr StateCheck kMhi88Checks[] = {Signature(0, 0xAD), Signature(1, 0x51), Signature(2, 0x3C),
                                       Signature(3, 0xD9), Pairs(3, 10)};
// zeroSpace is the longer one on purpose. Swapping the two would complement every bit: the pairs
// would still pass, but the signature would read 0x52 where 0xAD is expected.
constexpr StateTiming kMhiTiming{
    .headerMark = 3140, .headerSpace = 1630, .bitMark = 370, .zeroSpace = 1220, .oneSpace = 420};
constexpr StateForm kMhi152Forms[] = {{.sections = kOne19, .checks = kMhi152Checks}};
constexpr StateForm kMhi88Forms[] = {{.sections = kOne11, .checks = kMhi88Checks}};
constexpr StateRow kMitsubishiHeavy152{
    .name = "Mitsubishi_Heavy_152", .timing = kMhiTiming, .forms = kMhi152Forms};
constexpr StateRow kMitsubishiHeavy88{
    .name = "Mitsubishi_Heavy_88", .timing = kMhiTiming, .forms = kMhi88Forms};

// MSB first; its sum is over the bytes read the other way, and the last byte makes it 62.
constexpr StateSection kOne28[] = {{.bytes = 28}};
// Built on Difference, which sets the last byte so that the total comes to 62. `reversed` makes
// the sum use each byte with its bits turned round, so a byte held as 0x01 counts as 0x80.
constexpr StateCheck HitachiSum() {
  StateCheck c = Difference(0, 26, 27, 62);
  c.reversed = true;
  return c;
}
constexpr StateCheck kHitachiChecks[] = {HitachiSum()};
constexpr StateForm kHitachiForms[] = {{.sections = kOne28, .checks = kHitachiChecks}};
// Shared by three of the rows below as it stands, and by kHitachiAc with the bit order changed.
constexpr StateTiming kHitachiTiming{.headerMark = 3300,
                                     .headerSpace = 1700,
                                     .bitMark = 400,
                                     .zeroSpace = 500,
                                     .oneSpace = 1250,
                                     .bitRelative = 0.3f};
// Copies the shared timing and changes the bit order alone, so a correction to the times above
// reaches all four rows.
constexpr StateTiming HitachiMsb() {
  StateTiming t = kHitachiTiming;
  t.order = BitOrder::kMsbFirst;
  return t;
}
// The reversed sum and the MSB-first timing belong together; changing one without the other makes
// valid messages fail.
constexpr StateRow kHitachiAc{.name = "Hitachi_AC", .timing = HitachiMsb(), .forms = kHitachiForms};
// From byte 3 on, each byte followed by its complement.
constexpr StateSection kOne43[] = {{.bytes = 43}};
constexpr StateSection kOne33[] = {{.bytes = 33}};
constexpr StateSection kOne37[] = {{.bytes = 37}};
// Bytes 3 to 42 make 20 pairs. Bytes 0 to 2 are not checked by any of these three rows.
constexpr StateCheck kHitachi344Checks[] = {Pairs(3, 42)};
// Fifteen pairs, in bytes 3 to 32.
constexpr StateCheck kHitachi264Checks[] = {Pairs(3, 32)};
// Seventeen pairs, in bytes 3 to 36. A pair range must have an even number of bytes, as it has in
// all three.
constexpr StateCheck kHitachi296Checks[] = {Pairs(3, 36)};
constexpr StateForm kHitachi344Forms[] = {{.sections = kOne43, .checks = kHitachi344Checks}};
constexpr StateForm kHitachi264Forms[] = {{.sections = kOne33, .checks = kHitachi264Checks}};
constexpr StateForm kHitachi296Forms[] = {{.sections = kOne37, .checks = kHitachi296Checks}};
// This row and the next two share timing and kind of check, so length alone separates them: 43, 33
// and 37 bytes, or 344, 264 and 296 bits.
constexpr StateRow kHitachiAc344{
    .name = "Hitachi_AC344", .timing = kHitachiTiming, .forms = kHitachi344Forms};
constexpr StateRow kHitachiAc264{
    .name = "Hitachi_AC264", .timing = kHitachiTiming, .forms = kHitachi264Forms};
constexpr StateRow kHitachiAc296{
    .name = "Hitachi_AC296", .timing = kHitachiTiming, .forms = kHitachi296Forms};

// ---- 5 ms headers: Daikin160 and Daikin176, told apart by length and signature ----
constexpr StateSection kDaikin160Sections[] = {{.bytes = 7}, {.bytes = 13}};
// Bytes 0 to 5 are fixed, so byte 6 is too: they add up to 0x20F, which leaves 0x0F. The second
// section has five fixed bytes of its own before the state.
constexpr StateCheck kDaikin160Checks[] = {
    Signature(0, 0x11), Signature(1, 0xDA),  Signature(2, 0x27),  Signature(3, 0xF0),
    Signature(4, 0x0D), Signature(5, 0x00),  Signature(7, 0x11),  Signature(8, 0xDA),
    Signature(9, 0x27), Signature(10, 0x00), Signature(11, 0xD3), Sum(0, 5, 6),
    Sum(7, 18, 19)};
// The temperature has an offset of 10 after the shift: byte 16 at 0x1C is 14, and 14 + 10 = 24C.
// The fan is in the low nibble here, where the other rows that use kDaikinFans have it in the high
// one.
constexpr StateField kDaikin160Fields[] = {
    {.byte = 12, .width = 1, .names = kOffOn},
    {.byte = 12, .shift = 4, .width = 3, .names = kDaikinModes},
    {.byte = 16, .shift = 1, .width = 6, .offset = 10, .suffix = "C"},
    {.label = "fan", .byte = 17, .width = 4, .names = kDaikinFans},
    {.label = "swingv", .byte = 13, .shift = 4, .width = 4}};
constexpr StateForm kDaikin160Forms[] = {
    {.sections = kDaikin160Sections, .checks = kDaikin160Checks, .meaning = {kDaikin160Fields}}};
// Header and bit times lie within a few percent of kDaikin176's, too near to separate the two
// rows.
constexpr StateRow kDaikin160{.name = "Daikin160",
                              .timing = {.headerMark = 5038,
                                         .headerSpace = 2133,
                                         .bitMark = 361,
                                         .zeroSpace = 689,
                                         .oneSpace = 1771,
                                         .sectionGap = 29447},
                              .forms = kDaikin160Forms};
// The second section is two bytes longer than in kDaikin160Sections, which makes 22 bytes.
constexpr StateSection kDaikin176Sections[] = {{.bytes = 7}, {.bytes = 15}};
// The third byte of each section is 0x17, not 0x27 as in kDaikin160Checks, so no message passes
// both. Bytes 0 to 5 add up to 0x11E, so byte 6 must be 0x1E.
constexpr StateCheck kDaikin176Checks[] = {
    Signature(0, 0x11), Signature(1, 0xDA),  Signature(2, 0x17),  Signature(3, 0x18),
    Signature(4, 0x04), Signature(5, 0x00),  Signature(7, 0x11),  Signature(8, 0xDA),
    Signature(9, 0x17), Signature(10, 0x18), Signature(11, 0x00), Sum(0, 5, 6),
    Sum(7, 20, 21)};
// These codes do not follow kDaikinModes: 0 is "fan" here and "auto" there, and 7 is "dry".
constexpr Names kDaikin176Modes = {"fan", "heat", "cool", "auto", "", "", "", "dry"};
constexpr Names kDaikin176Fans = {"", "min", "", "max"};
// The offset is 9, one less than in kDaikin160Fields, so 24C is a raw 15, or 0x1E in byte 17. The
// low nibble of byte 18 is labelled swingh, not swingv.
constexpr StateField kDaikin176Fields[] = {
    {.byte = 14, .width = 1, .names = kOffOn},
    {.byte = 14, .shift = 4, .width = 3, .names = kDaikin176Modes},
    {.byte = 17, .shift = 1, .width = 6, .offset = 9, .suffix = "C"},
    {.label = "fan", .byte = 18, .shift = 4, .width = 4, .names = kDaikin176Fans},
    {.label = "swingh", .byte = 18, .width = 4}};
constexpr StateForm kDaikin176Forms[] = {
    {.sections = kDaikin176Sections, .checks = kDaikin176Checks, .meaning = {kDaikin176Fields}}};
constexpr StateRow kDaikin176{.name = "Daikin176",
                              .timing = {.headerMark = 5055,
                                         .headerSpace = 2160,
                                         .bitMark = 362,
                                         .zeroSpace = 719,
                                         .oneSpace = 1802,
                                         .sectionGap = 29579},
                              .forms = kDaikin176Forms};

// ---- 4.4 ms headers, MSB first, sent twice: Toshiba, by a length nibble ----
constexpr StateTiming kToshibaTiming{.headerMark = 4387,
                                     .headerSpace = 4349,
                                     .bitMark = 552,
                                     .zeroSpace = 528,
                                     .oneSpace = 1607,
                                     .copyGap = 7454,
                                     .order = BitOrder::kMsbFirst};
// The low nibble of byte 2 is the length less 6: 4, 3 or 1 for 10, 9 or 7 bytes. Bytes 0 to 3 are
// two complement pairs whose XOR is 0xFF ^ 0xFF = 0, so the last byte equals the XOR of the bytes
// from 4 up to the one before it.
template <int kBytes>
constexpr StateCheck kToshibaChecks[] = {Signature(0, 0xF2), Signature(2, kBytes - 6, 0x0F),
                                         Pairs(0, 1), Pairs(2, 3), Xor(0, kBytes - 2, kBytes - 1)};
constexpr StateSection kOne10[] = {{.bytes = 10}};
// Off is mode 7: these messages have no separate power field, so power is read from the mode.
constexpr Names kToshibaModes = {"auto", "cool", "dry", "heat", "fan", "", "", "off"};
constexpr Names kToshibaFans = {"auto", "min", "", "med", "", "max"};
constexpr Names kToshibaSwings = {"step", "on", "off", "", "toggle"};
// Byte 5 at 0x70 is 7 + 17 = 24C. Byte 6 holds the mode in its low three bits and the fan in its
// high three: 0x61 is "cool" with fan "med".
constexpr StateField kToshibaFields[] = {
    {.byte = 6, .width = 3, .names = kToshibaModes},
    {.byte = 5, .shift = 4, .width = 4, .offset = 17, .suffix = "C"},
    {.label = "fan", .byte = 6, .shift = 5, .width = 3, .names = kToshibaFans}};
// In the 7-byte form byte 6 is the checksum, so kToshibaFields would read it as mode and fan. This
// list stays in byte 5.
constexpr StateField kToshibaShortFields[] = {
    {.label = "swing", .byte = 5, .width = 3, .names = kToshibaSwings}};
// The template argument must equal the section's length, as it sets both the expected length
// nibble and the place of the XOR byte.
constexpr StateForm kToshibaForms[] = {
    {.sections = kOne10, .checks = kToshibaChecks<10>, .meaning = {kToshibaFields}, .copies = 2},
    {.sections = kOne9, .checks = kToshibaChecks<9>, .meaning = {kToshibaFields}, .copies = 2},
    {.sections = kOne7,
     .checks = kToshibaChecks<7>,
     .meaning = {kToshibaShortFields},
     .copies = 2}};
constexpr StateRow kToshibaAc{
    .name = "Toshiba_AC", .timing = kToshibaTiming, .forms = kToshibaForms};

// Long leader space and 53 bytes; no check is known.
constexpr int32_t kHitachi424Leader[] = {29784, -49290};
constexpr StateSection kOne53[] = {{.bytes = 53}};
// With no checks, length and timing, the long leader included, are all that identify this message.
constexpr StateForm kHitachi424Forms[] = {{.sections = kOne53}};
constexpr StateRow kHitachiAc424{.name = "Hitachi_AC424",
                                 .timing = {.headerMark = 3416,
                                            .headerSpace = 1604,
                                            .bitMark = 463,
                                            .zeroSpace = 372,
                                            .oneSpace = 1208},
                                 .forms = kHitachi424Forms,
                                 .leader = kHitachi424Leader};

// In the order their lookalikes are settled: the rows with a check before those without.
constexpr const StateRow* kStateRows[] = {
    &kMitsubishiAc,      &kFujitsuAc,    &kKelvinator,    &kDaikin,      &kDaikin216,
    &kToshibaAc,         &kHaierAc,      &kHaierAcYrw02,  &kHaierAc176,  &kHitachiAc,
    &kHitachiAc344,      &kHitachiAc264, &kHitachiAc296,  &kWhirlpoolAc, &kSamsungAc,
    &kElectraAc,         &kPanasonicAc,  &kMitsubishi112, &kTcl112Ac,    &kMitsubishiHeavy152,
    &kMitsubishiHeavy88, &kSharpAc,      &kDaikin160,     &kNeoclima,    &kDaikin176,
    &kDaikin152,         &kMidea24,      &kTeknopoint,    &kKelon168,    &kKelon,
    &kHaierAc160,        &kSanyoAc152,   &kHitachiAc424};

// Gate i is worked out from row i, so the two arrays can be read with one index. Building it from
// kStateRows keeps them in step when a row is added or moved.
constexpr auto kStateGates = [] {
  std::array<StateGate, std::size(kStateRows)> gates{};
  for (size_t i = 0; i < gates.size(); ++i) gates[i] = GateOf(*kStateRows[i]);
  return gates;
}();

// The smallest `fewest` of all gates. Starting from the largest int64_t lets the first gate
// replace it.
constexpr int64_t kFewestLevels = [] {
  int64_t fewest = INT64_MAX;
  for (const StateGate& g : kStateGates) fewest = g.fewest < fewest ? g.fewest : fewest;
  return fewest;
}();

// The largest longestSpace of all gates, so the value covers the slowest row as well as the fast
// ones.
constexpr int64_t kLongestBitSpace = [] {
  int64_t longest = 0;
  for (const StateGate& g : kStateGates)
    longest = g.longestSpace > longest ? g.longestSpace : longest;
  return longest;
}();

// By lead-in band, as the IRP rows' scan bands a signal's head: the rows whose first level
// fits some duration of the band, so that a signal's scan opens only their gates.
static_assert(std::size(kStateRows) <= 64);
// Sets bit k in every band from the low to the high end of row k's first-level window, so a window
// that crosses a band's edge is found from either side. The shift needs a 64-bit one: the table
// has 33 rows, and bit 32 does not fit an int. As this runs at compile time, a band past the
// array's end stops the build.
constexpr auto kStateRowsByBand = [] {
  std::array<uint64_t, kLeadInBands> bands{};
  for (size_t k = 0; k < kStateGates.size(); ++k) {
    const LevelWindow w = kStateGates[k].first;
    for (int b = LeadInBand(w.low); b <= LeadInBand(w.high); ++b) bands[b] |= uint64_t{1} << k;
  }
  return bands;
}();

}  // namespace

// The position in this span is the row's identity for the gates and the band masks, so callers
// must not pair a sorted or filtered copy with them.
std::span<const StateRow* const> StateRows() { return kStateRows; }
// Bit k stands for StateRows()[k]. A set bit says that the row's window touches the band, not that
// firstUs lies within the window, so the gate still has to be tested. LeadInBand must give an
// index below kLeadInBands for the value passed.
uint64_t StateRowsOpening(int64_t firstUs) { return kStateRowsByBand[LeadInBand(firstUs)]; }
// In the order of StateRows, one gate per row; the storage is constant, so the span stays valid
// for the whole run.
std::span<const StateGate> StateGates() { return kStateGates; }
// A bound for the table as a whole; a single row may need more, which its own gate tells.
int64_t StateFewestLevels() { return kFewestLevels; }
// Like the bound above, this follows the table: adding a row with a longer bit space raises it
// without any edit here.
int64_t StateLongestBitSpace() { return kLongestBitSpace; }

}  // namespace irproto
