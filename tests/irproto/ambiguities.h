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
    // TCL_AC's 14 bytes are TCL112AC's and, by a header mark within a receiver's error,
    // Mitsubishi112's.
    {"TCL_AC", "Mitsubishi112"},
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
    {"Roku-8bit", "Pioneer-2Part"},
    // A Kathrein frame is a Dgtec frame whose device byte is D, ~D.
    {"Kathrein", "Dgtec"},
    {"Dgtec", "Kathrein"},
    // Philips biphase: every 15-bit frame reads as RC5-7F and as StreamZap, and RC5-7F wins.
    {"StreamZap", "RC5-7F"},
    {"StreamZap-57", "RC5-7F-57"},
    // RC6 of any mode: a frame of a named form's mode, length and fixed bits is that form's.
    {"RC6-M-16", "RC6"},
    {"RC6-M-24", "Replay"},
    {"RC6-M-32", "MCE"},
    {"RC6-M-56", "entone"},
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
    // F12: a lone frame is F12_relaxed's, F12x reading it as its ending alone, which leaves F
    // unread; frames sent singly 33.8 ms apart are F12's pairs.
    {"F12x", "F12_relaxed"},
    {"F12_relaxed", "F12"},
    // X10.n's first two frames without a repeat are no decode of any row, so at most the
    // description of an unknown signal.
    {"X10.n", "Unknown"},
    // Read frame by frame, X10.n's repeats are X10-device's or X10-command's frames, and its
    // first frame, where F's low bit is 1 and N is ~F >> 1, an X10-house frame.
    {"X10.n", "X10-device"},
    {"X10.n", "X10-command"},
    {"X10.n", "X10-house"},
    // GwtS checks four framing bits and no checksum, so a Viewstar frame of about 30 cells of
    // 417 µs may read as one.
    {"Viewstar", "GwtS"},
    // A Roku-8bit command below 128 sends Roku's frames, and Roku wins.
    {"Roku-8bit", "Roku"},
    // A command whose two nibbles are equal sends ~F whichever way they go; a lone NEC1-rnc
    // frame, or an Ortek one, is an f16 frame, and frames of other rows may have either
    // fourth byte.
    {"NEC1-rnc", "NEC1"},
    {"NEC1-rnc", "NEC"},
    {"NEC1-rnc", "NEC-f16"},
    {"NEC2-f16", "NEC1-rnc"},
    {"Pioneer", "NEC1-rnc"},
    {"Apple", "NEC1-rnc"},
    {"Ortek_NEClike", "NEC-f16"},
    {"Apple", "Ortek_NEClike"},
    {"Tivo", "Ortek_NEClike"},
    // Anthem's lead-in and unit are NEC's within a receiver's error: every Anthem_relaxed
    // frame is an f16 frame, and an NEC frame whose fourth byte happens to be the checksum
    // is Anthem_relaxed's.
    {"Anthem_relaxed", "NEC-f16"},
    {"Anthem_relaxed", "NEC2-f16"},
    {"Anthem_relaxed", "NEC"},
    {"Anthem_relaxed", "NEC2"},
    {"NEC", "Anthem_relaxed"},
    {"NEC1", "Anthem_relaxed"},
    {"NEC2", "Anthem_relaxed"},
    {"NEC-f16", "Anthem_relaxed"},
    {"NEC1-f16", "Anthem_relaxed"},
    {"NEC2-f16", "Anthem_relaxed"},
    {"Pioneer", "Anthem_relaxed"},
    {"Roku", "Anthem_relaxed"},
    {"Roku-8bit", "Anthem_relaxed"},
    // A lone frame is Aiwa's and Aiwa2's alike.
    {"Aiwa", "Aiwa2"},
    {"Aiwa2", "Aiwa"},
    // Kaseikyo56 reads any vendor's 56-bit frame whose fourth nibble checks the vendor bytes.
    {"Fujitsu-56", "Kaseikyo56"},
    {"JVC-56", "Kaseikyo56"},
    // Four free bits that happen to be the parity are a G.I.4DTV frame, which wins.
    {"G.I.4DTV_relaxed", "G.I.4DTV"},
    // ScAtl-6 sends Sampo's frame with S = ~D; only Emerson, at its own carrier, hides it.
    {"ScAtl-6", "Sampo"},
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
    // A lone DirecTV frame shows no gap, so a 9 ms form's is its carrier's 30 ms form's too.
    {"DirecTV_P0", "DirecTV_P1"},
    {"DirecTV_P2", "DirecTV_P3"},
    {"DirecTV_P4", "DirecTV_P5"},
    // DirecTV_3FG sends DirecTV frames with the short lead-in of the next after each gap.
    {"DirecTV_3FG", "DirecTV_P3"},
    // Nokia32_endframe's held frames are Nokia32's with T = 0; only its last frame tells it.
    {"Nokia32_endframe", "Nokia32"},
    // Without their end frame the ff forms send XMP's frames.
    {"XMPff", "XMP"},
    {"XMPff-1", "XMP-1"},
    {"XMPff-2", "XMP-2"},
    // An 8-bit F in one byte of XMP's 16 bits: a byte of 0 is either form's.
    {"XMP", "XMP-1"},
    {"XMP", "XMP-2"},
    {"XMP-1", "XMP-2"},
    {"XMP-2", "XMP-1"},
    {"XMPff", "XMP-1"},
    {"XMPff", "XMP-2"},
    {"XMPff-1", "XMP-2"},
    {"XMPff-2", "XMP-1"},
    // OrtekMCE's 480 µs half-cells, merged in pairs, and its 4,-1 lead-in lie within the usual
    // 30 % of Epson's 577 µs symbols and lead-in, and Epson has no check.
    {"OrtekMCE", "Epson"},
    {"OrtekMCE_relaxed", "Epson"},
};

inline bool Accepted(std::string_view rendered, std::string_view decodedAs) {
  for (const Ambiguity& a : kAmbiguities) {
    if (rendered == a.rendered && decodedAs == a.alsoDecodedAs) return true;
  }
  return false;
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_AMBIGUITIES_H
