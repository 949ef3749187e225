// Pairs of protocols that truly share signals: a render of `rendered` may also decode as
// `alsoDecodedAs`, before it, after it, or in its place. Any other cross-decode is a fault.
#ifndef TESTS_IRPROTO_AMBIGUITIES_H
#define TESTS_IRPROTO_AMBIGUITIES_H

#include <string_view>

namespace irproto_test {

struct Ambiguity {
  const char* rendered;
  const char* alsoDecodedAs;
};

inline constexpr Ambiguity kAmbiguities[] = {
    // A free fourth byte that happens to be ~F is the plain form.
    {"NEC1-f16", "NEC1"},
    {"NEC2-f16", "NEC2"},
    {"NEC-f16", "NEC"},
    {"NECx1-f16", "NECx1"},
    {"NECx2-f16", "NECx2"},
    {"NECx-f16", "NECx"},
    // So is a lone frame of a repeating f16 form, by the one-frame name.
    {"NEC1-f16", "NEC"},
    {"NEC2-f16", "NEC"},
    {"NECx1-f16", "NECx"},
    {"NECx2-f16", "NECx"},
    // Every plain frame is also an f16 frame; only hidden when the plain form is shown.
    {"Apple", "NEC1-f16"},
    {"Apple", "NEC-f16"},
    {"Tivo", "NEC1-f16"},
    {"Tivo", "NEC-f16"},
    // Fixed-device rows whose fourth byte can be ~F.
    {"Apple", "NEC1"},
    {"Apple", "NEC"},
    {"Tivo", "NEC"},
    {"Tivo", "NEC1"},
    {"NEC1", "Tivo"},
    {"NEC", "Tivo"},
    {"NEC1-f16", "Tivo"},
    {"NEC-f16", "Tivo"},
    {"NEC1-f16", "Apple"},
    {"NEC-f16", "Apple"},
    // A fourth byte that is ~F but for its first or last bit reads as a Yamaha style.
    {"Apple", "NEC1-Yamaha"},
    {"Apple", "NEC-Yamaha"},
    {"Tivo", "NEC1-Yamaha"},
    {"Tivo", "NEC-Yamaha"},
    {"NEC1-f16", "NEC1-Yamaha"},
    {"NEC-f16", "NEC-Yamaha"},
    {"NEC1-f16", "NEC-Yamaha"},
    {"NEC2-f16", "NEC-Yamaha"},
    // Pioneer is NEC2 at 40 kHz; only its own device codes put it first.
    {"Pioneer", "NEC2"},
    {"Pioneer", "NEC"},
    // A two-part key whose parts are equal sends one frame twice.
    {"Pioneer-2Part", "NEC2"},
    {"Pioneer-2Part", "Pioneer"},
    // Roku's first frame and its repeat are two NEC frames of one device; Roku wins.
    {"Roku", "Pioneer-2Part"},
    // A Kathrein frame is a Dgtec frame whose device byte is D, ~D.
    {"Kathrein", "Dgtec"},
    {"Dgtec", "Kathrein"},
    // Philips biphase: every 15-bit frame reads as RC5-7F and as StreamZap, and RC5-7F wins.
    {"StreamZap", "RC5-7F"},
    {"StreamZap-57", "RC5-7F-57"},
    // Near 40 kHz a Proton frame is Proton-40's and Audiovox's alike.
    {"Proton-40", "Audiovox"},
    {"Audiovox", "Proton-40"},
    // RECS80-0045 sends RECS80's very signal, and RECS80 wins.
    {"RECS80-0045", "RECS80"},
    // RECS80-0090 is RECS80 unmodulated, its frames 138 ms apart rather than 45 ms after each
    // other; lead-outs are bounded only below, so a capture that gives no carrier is both.
    {"RECS80-0090", "RECS80"},
    // A JVC first frame is a squashed one's lead-in and first repeat, and JVC wins.
    {"JVC_squashed", "JVC"},
    // A squashed frame of all ones, its lead-out shorter than the frame, reads as a G.I.Cable
    // frame of zeros, whose checksum is zero.
    {"JVC_squashed", "G.I.Cable"},
    // A Dyson_relaxed capture is Dyson's first frames, and Dyson wins.
    {"Dyson_relaxed", "Dyson"},
    // Every Thomson frame is a Thomson7 frame, and Thomson7 wins.
    {"Thomson", "Thomson7"},
    // A GuangZhou frame whose F is 4 * D has a second half that reads as Digivision's F, ~F.
    {"GuangZhou", "Digivision"},
    {"Digivision", "GuangZhou"},
    // PaceMSS frames of zeros: its two lead-in pulses and ten long spaces are twelve Thomson7
    // ones within a few percent.
    {"PaceMSS", "Thomson7"},
    // pid-0001's frames past its lead-in are Jerrold's within their windows, and a pulse as
    // short as theirs may be a stray one.
    {"pid-0001", "Jerrold"},
    // Air conditioners' rows beside the catalogue's: a Fujitsu frame starts `14 63` as a short
    // Fujitsu_AC message does, which has no check beyond it.
    {"Fujitsu", "Fujitsu_AC"},
    {"Fujitsu-56", "Fujitsu_AC"},
    {"Fujitsu_Aircon", "Fujitsu_AC"},
    // The catalogue's TCL_AC is a TCL112AC frame of fixed fields; Keeprite a restricted Gree
    // block; a 48-NEC frame whose bytes come in complement pairs is a Midea24 fan's.
    {"TCL_AC", "TCL112AC"},
    {"Keeprite", "Gree"},
    {"48-NEC", "Midea24"},
    {"48-NEC1", "Midea24"},
    {"48-NEC2", "Midea24"},
    {"48-NEC", "Kelon"},
    {"48-NEC1", "Kelon"},
    {"48-NEC2", "Kelon"},
};

inline bool Accepted(std::string_view rendered, std::string_view decodedAs) {
  for (const Ambiguity& a : kAmbiguities) {
    if (rendered == a.rendered && decodedAs == a.alsoDecodedAs) return true;
  }
  return false;
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_AMBIGUITIES_H
