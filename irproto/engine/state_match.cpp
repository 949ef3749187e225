/*
 * Reads a signal against the forms of a state row, verifies or fills in the checks of a message,
 * and renders a message back to durations. MatchOpenState tries each form through ReadForm, which
 * walks the signal once with a Reader, stores the first copy, compares further copies with it and
 * finally runs the checks. HoldsAt and ApplyAt share the same arithmetic, so a checksum written by
 * one is accepted by the other. RenderState mirrors the Reader's layout and bit order; a change to
 * either has to be made in both. The gate functions are cheap refusals meant to run before any of
 * this.
 */
#include "irproto/engine/state_match.h"

#include <algorithm>
#include <bit>

#include "irproto/engine/state_bytes.h"

namespace irproto {
namespace {

bool Within(int64_t measured, LevelWindow w) { return measured >= w.low && measured <= w.high; }

bool Near(int64_t measured, int32_t nominal, float relative) {
  return Within(measured, WindowOf(nominal, relative));
}

bool NearGap(int64_t measured, int32_t nominal) { return Within(measured, GapWindowOf(nominal)); }

// A cursor over one signal: each method consumes levels from `at` on and returns false at the
// first that does not fit. A failed call may leave `at` part of the way through, so a reader is
// given up after a failure and each form starts with a new one. It keeps references to the row's
// timing and to the signal, which must outlive it.
class Reader {
 public:
  Reader(const StateRow& row, const Signal& signal)
      : t_(row.timing), s_(signal), bits_(StateBitWindowsOf(t_)) {}

  int64_t at = 0;

  bool Levels(std::span<const int32_t> levels) {
    for (int32_t level : levels) {
      // The sign of a nominal level says whether it is a mark, and must agree with what the
      // position in the signal holds.
      if (at >= s_.count || Signal::IsMark(at) != (level > 0)) return false;
      if (!Near(s_.At(at), level, t_.headerRelative)) return false;
      ++at;
    }
    return true;
  }

  // A section from its header on, through its stop mark; `fits(b)` after each byte b read.
  template <typename Fits>
  bool Section(const StateSection& section, uint8_t* bytes, Fits fits) {
    // A section that asks for a header gets none in a row whose header mark is zero; RenderState
    // follows the same rule.
    if (section.header && t_.headerMark > 0) {
      if (at + 1 >= s_.count || !Near(s_.At(at), t_.headerMark, t_.headerRelative) ||
          !Near(s_.At(at + 1), t_.headerSpace, t_.headerRelative)) {
        return false;
      }
      at += 2;
    }
    if (!MayHoldBits(8 * section.bytes + section.tailBits)) return false;
    for (int b = 0; b < section.bytes; ++b) {
      uint32_t v = 0;
      if (!Bits(8, v)) return false;
      bytes[b] = static_cast<uint8_t>(v);
      // Called after the byte is stored, because the early checks read it, and the byte before it,
      // from the buffer.
      if (!fits(b)) return false;
    }
    uint32_t tail = 0;
    if (section.tailBits > 0 && (!Bits(section.tailBits, tail) || tail != section.tailValue)) {
      return false;
    }
    if (at >= s_.count || !Within(s_.At(at), bits_.mark)) return false;
    ++at;
    return true;
  }

  bool Gap(int32_t nominal) {
    if (at >= s_.count || !NearGap(s_.At(at), nominal)) return false;
    ++at;
    return true;
  }

  // The last space, then nothing or repeat frames.
  bool Ends(std::span<const int32_t> ditto, int32_t& dittos) {
    if (at + 1 == s_.count) return true;  // a capture of whole pairs never ends here
    // With more than one level left, the first must be a pause of at least `leadOut`. With none
    // left the message ended on its last mark, which is accepted.
    if (at >= s_.count || s_.At(at) < t_.leadOut) return at == s_.count;
    ++at;
    while (!ditto.empty() && at < s_.count) {
      // A repeat frame's last level is its pause, held only to the lower limit `leadOut`, so it is
      // left out of the exact comparison.
      if (!Levels(ditto.first(ditto.size() - 1))) return false;
      if (at < s_.count && s_.At(at) < t_.leadOut) return false;
      ++at;
      ++dittos;
    }
    return at == s_.count;
  }

 private:
  // Whether `count` bits from `at` may read: a stop mark after them. Most frames of other
  // protocols end sooner, and so fail here; a gap among the bits fails the byte it lies in,
  // read eight bits at a time.
  bool MayHoldBits(int count) const {
    // Each bit takes two levels: for a section of 8 bytes the stop mark lies 128 levels on.
    const int64_t stop = at + 2 * int64_t{count};
    return stop < s_.count && Within(s_.At(stop), bits_.mark);
  }

  // Bits in the row's order: a byte's first sent highest where the row sends so, a few bits
  // more the first sent lowest.
  bool Bits(int count, uint32_t& value) {
    if (at + 2 * count > s_.count) return false;
    // Highest first applies to groups of eight only; the `bits` lambda in RenderState makes the
    // same choice.
    const bool msbFirst = t_.order == BitOrder::kMsbFirst && count == 8;
    const int32_t* d = s_.durations + at;
    at += 2 * count;
    // Windows that do not fit 32 bits would be cut short in the eight-at-once reader, so those
    // rows take the scalar one.
    if (count != 8 || !bits_.words) return ReadStateBits(bits_, d, count, msbFirst, value);
    uint8_t byte = 0;
    const bool read = ReadStateByte(bits_, d, msbFirst, byte);
    value |= byte;
    return read;
  }

  const StateTiming& t_;
  const Signal& s_;
  const StateBitWindows bits_;
};

// The checks of a form that a byte already decides, the byte at `at` just read: a signature
// on it, or it being the complement of the byte before. Most other protocols' frames that
// reach a row's reading fail there, long before their last byte.
bool HoldsSoFar(std::span<const StateCheck> checks, const uint8_t* bytes, int at) {
  for (const StateCheck& c : checks) {
    const ByteSpan& span = c.spans[0];
    // Repeated and reversed checks are left to ChecksHold, which runs on the whole message.
    if (c.every != 0 || c.reversed) continue;
    if (c.kind == CheckKind::kEqual && span.first == at &&
        (bytes[at] & span.mask) != (c.start & span.mask)) {
      return false;
    }
    if (c.kind == CheckKind::kPairs && at > span.first && at <= span.last &&
        (at - span.first) % 2 == 1 && bytes[at] != static_cast<uint8_t>(~bytes[at - 1])) {
      return false;
    }
  }
  return true;
}

// Bit b: a check of HoldsSoFar may fail on byte b, which most bytes of most forms are not.
uint64_t EarlyCheckBytes(std::span<const StateCheck> checks) {
  uint64_t bytes = 0;
  for (const StateCheck& c : checks) {
    const ByteSpan& span = c.spans[0];
    if (c.every != 0 || c.reversed) continue;
    // Bytes from 64 on have no bit in the mask; a check there simply waits for the end.
    if (c.kind == CheckKind::kEqual && span.first < 64) bytes |= uint64_t{1} << span.first;
    if (c.kind == CheckKind::kPairs) {
      for (int b = span.first + 1; b <= span.last && b < 64; b += 2) bytes |= uint64_t{1} << b;
    }
  }
  return bytes;
}

// Fills `out` as it reads, so a failed form leaves partial bytes behind; they mean something only
// when this returns true. Order matters: the leader, the copies with their gaps, the footer, the
// ending, then every check on the first copy.
bool ReadForm(const StateRow& row, const StateForm& form, const Signal& signal, StateDecode& out) {
  Reader r(row, signal);
  if (!r.Levels(row.leader)) return false;
  const int n = FormBytes(form);
  const uint64_t early = EarlyCheckBytes(form.checks);
  uint8_t copy[kMaxStateBytes];
  for (int c = 0; c < form.copies; ++c) {
    // The first copy goes straight to the result, and later ones to a scratch buffer for
    // comparison.
    uint8_t* into = c == 0 ? out.bytes : copy;
    int filled = 0;
    for (size_t k = 0; k < form.sections.size(); ++k) {
      const StateSection& section = form.sections[k];
      if (c > 0 || k > 0) {
        // Between copies the row's copy gap comes first. Failing that, or between sections of one
        // copy, the section's own gap is used, and the row's section gap last.
        const int32_t between = k == 0 && row.timing.copyGap > 0 ? row.timing.copyGap
                                : section.gapBefore > 0          ? section.gapBefore
                                                                 : row.timing.sectionGap;
        if (!r.Gap(between)) return false;
      }
      const auto fits = [&](int b) {
        const int at = filled + b;
        // Later copies skip the early checks, since they are compared whole with the first. The
        // test against 64 must precede the shift, which is undefined from there on.
        return c > 0 || at >= 64 || (early >> at & 1) == 0 ||
               HoldsSoFar(form.checks, out.bytes, at);
      };
      if (!r.Section(section, into + filled, fits)) return false;
      filled += section.bytes;
    }
    for (int b = 0; c > 0 && b < n; ++b) {
      const uint8_t want =
          form.complementedCopy ? static_cast<uint8_t>(~out.bytes[b]) : out.bytes[b];
      if (copy[b] != want) return false;
    }
  }
  if (!r.Levels(row.footer)) return false;
  out.dittos = 0;
  if (!r.Ends(row.ditto, out.dittos)) return false;
  out.count = n;
  return ChecksHold(form.checks, out.bytes, n);
}

// Bit i set: bit i of the byte is part of a check's place.
uint8_t PlaceBits(const StateCheck& check, int byte) {
  uint8_t bits = 0;
  for (const Place& p : check.at) {
    // A place of width 4 at shift 4 gives 0xF0.
    if (p.width > 0 && p.byte == byte)
      bits |= static_cast<uint8_t>(((1u << p.width) - 1) << p.shift);
  }
  return bits;
}

uint8_t Reverse8(uint8_t v) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i) r = static_cast<uint8_t>(r | ((v >> i) & 1) << (7 - i));
  return r;
}

// Spans, masks and places of a reversed check all refer to the byte after this reversal, so every
// access has to go through it.
uint8_t ByteOf(const StateCheck& check, const uint8_t* bytes, int at) {
  return check.reversed ? Reverse8(bytes[at]) : bytes[at];
}

// The value before it is cut to the width of its place: HoldsAt masks it and WritePlace drops the
// excess.
uint32_t Computed(const StateCheck& check, const uint8_t* bytes, int base) {
  uint32_t v = static_cast<uint32_t>(check.start);
  for (int s = 0; s < check.spanCount; ++s) {
    const ByteSpan& span = check.spans[s];
    for (int b = span.first; b <= span.last; ++b) {
      // The check's own bits are left out of its input. A span may thus cover the byte that holds
      // a checksum nibble in its upper half and still take in the lower half, and the result is
      // the same before and after the checksum is written.
      const uint8_t m = span.mask & static_cast<uint8_t>(~PlaceBits(check, b));
      const uint8_t x = ByteOf(check, bytes, base + b) & m;
      switch (check.kind) {
      case CheckKind::kSum:
        v += x;
        break;
      case CheckKind::kDifference:
        // Going below zero wraps in unsigned arithmetic, which keeps the low bits right: 0 minus 1
        // gives 0xFF in an 8-bit place.
        v -= x;
        break;
      case CheckKind::kXor:
      case CheckKind::kXorFolded:
        v ^= x;
        break;
      case CheckKind::kNibbleSum:
        v += (x & 0x0F) + (x >> 4);
        break;
      case CheckKind::kZeroCount:
        // Counts the bits that are set; the total is then taken from 255 below. With a start of 0,
        // bytes 0x0F and 0x01 count 5 and give 250.
        v += static_cast<uint32_t>(std::popcount(x));
        break;
      case CheckKind::kEqual:
      case CheckKind::kPairs:
        break;
      }
    }
  }
  // The two nibbles of the result are combined: 0xA7 gives 0xA ^ 0x7 = 0xD.
  if (check.kind == CheckKind::kXorFolded) v = (v ^ (v >> 4)) & 0x0F;
  if (check.kind == CheckKind::kZeroCount) v = 255 - v;
  return v;
}

int PlaceWidth(const StateCheck& check) { return check.at[0].width + check.at[1].width; }

// A value may be split over two places, the first holding its low bits. With two 4-bit places,
// 0x5C has 0xC in the first and 0x5 in the second.
uint32_t ReadPlace(const StateCheck& check, const uint8_t* bytes, int base) {
  uint32_t v = 0;
  int low = 0;
  for (const Place& p : check.at) {
    if (p.width == 0) continue;
    v |= ((ByteOf(check, bytes, base + p.byte) >> p.shift) & ((1u << p.width) - 1)) << low;
    low += p.width;
  }
  return v;
}

void WritePlace(const StateCheck& check, uint32_t v, uint8_t* bytes, int base) {
  for (const Place& p : check.at) {
    if (p.width == 0) continue;
    const uint32_t mask = ((1u << p.width) - 1) << p.shift;
    uint8_t& b = bytes[base + p.byte];
    const uint8_t was = check.reversed ? Reverse8(b) : b;
    // Bits of the byte outside the place are kept, since they may carry data or another check.
    const auto now = static_cast<uint8_t>((was & ~mask) | ((v << p.shift) & mask));
    b = check.reversed ? Reverse8(now) : now;
    v >>= p.width;
  }
}

// The highest byte a check touches, so that a repeated check stops with the message.
int Reach(const StateCheck& check) {
  int reach = 0;
  for (int s = 0; s < check.spanCount; ++s) reach = std::max<int>(reach, check.spans[s].last);
  for (const Place& p : check.at) {
    if (p.width > 0) reach = std::max<int>(reach, p.byte);
  }
  return reach;
}

bool HoldsAt(const StateCheck& check, const uint8_t* bytes, int base) {
  const ByteSpan& span = check.spans[0];
  switch (check.kind) {
  case CheckKind::kEqual:
    return (bytes[base + span.first] & span.mask) == (check.start & span.mask);
  case CheckKind::kPairs:
    // An odd byte at the end of the span has no partner and is not looked at.
    for (int b = span.first; b + 1 <= span.last; b += 2) {
      if (bytes[base + b + 1] != static_cast<uint8_t>(~bytes[base + b])) return false;
    }
    return true;
  default: {
    // Bits of the sum beyond the place are ignored: a sum of 0x1A3 matches an 8-bit 0xA3.
    const uint32_t mask = (1u << PlaceWidth(check)) - 1;
    return (Computed(check, bytes, base) & mask) == ReadPlace(check, bytes, base);
  }
  }
}

// Changes the bytes so that HoldsAt is true for the same check and base. Kinds that compute a
// value write it to their place, while the other two write the signature or the complements
// directly.
void ApplyAt(const StateCheck& check, uint8_t* bytes, int base) {
  const ByteSpan& span = check.spans[0];
  switch (check.kind) {
  case CheckKind::kEqual: {
    uint8_t& b = bytes[base + span.first];
    b = static_cast<uint8_t>((b & ~span.mask) | (check.start & span.mask));
    break;
  }
  case CheckKind::kPairs:
    for (int b = span.first; b + 1 <= span.last; b += 2) {
      bytes[base + b + 1] = static_cast<uint8_t>(~bytes[base + b]);
    }
    break;
  default:
    WritePlace(check, Computed(check, bytes, base), bytes, base);
  }
}

// Calls f(base) at each offset the check applies at.
template <class F>
bool EachBase(const StateCheck& check, int count, F f) {
  const int reach = Reach(check);
  // A check that reaches past the message counts as failed, not as absent, so a form or a set of
  // fields that needs more bytes does not pass.
  if (reach >= count) return false;
  // A check that does not repeat steps by the whole message and so runs once, at base 0. One that
  // repeats every 8 bytes with a reach of 7 runs at 0 and 8 in a message of 16.
  const int step = check.every > 0 ? check.every : count;
  for (int base = 0; base + reach < count; base += step) {
    if (!f(base)) return false;
  }
  return true;
}

void AppendHex(Notes& notes, const uint8_t* bytes, int count, int bits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char piece[2 * kMaxStateBytes + 8] = "state=";
  int n = 6;
  // For 12 bits held in two bytes this drops one digit of four: 0A 5C is shown as A5C.
  const int skip = 2 * count - (bits + 3) / 4;  // leading digits of a right-aligned number
  for (int i = 0; i < 2 * count; ++i) {
    if (i < skip) continue;
    piece[n++] = kDigits[(bytes[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F];
  }
  piece[n] = '\0';
  notes.Add(piece);
}

void AppendText(char* to, int& n, const char* text, int room) {
  while (*text != '\0' && n < room) to[n++] = *text++;
}

void AppendField(Notes& notes, const StateField& f, const uint8_t* bytes, int count) {
  // Both indices are checked before either byte is read, as the same fields serve forms of
  // different lengths.
  if (f.byte >= count || f.when.byte >= count) return;  // a field of a longer form
  if ((bytes[f.when.byte] & f.when.mask) != f.when.value) return;
  char piece[64];
  int n = 0;
  AppendText(piece, n, f.label, 24);
  if (f.width > 0) {
    // The byte before sits above this one, so a field may run on into it. With shift 6 and width
    // 4, bytes 01 80 form 0x0180 and give 6.
    const uint32_t window = (f.byte > 0 ? uint32_t{bytes[f.byte - 1]} << 8 : 0u) | bytes[f.byte];
    const uint32_t v = (window >> f.shift) & ((1u << f.width) - 1);
    if (n > 0) piece[n++] = '=';
    // Values without a name, or with an empty one, fall through to the number.
    if (v < f.names.size() && f.names[v] != nullptr && f.names[v][0] != '\0') {
      AppendText(piece, n, f.names[v], 48);
    } else {
      // The offset is added before the whole-number division: a raw 9 with offset 32 and divisor 2
      // shows 20.
      WriteNumber(piece, n, (static_cast<int32_t>(v) + f.offset) / f.divisor);
      AppendText(piece, n, f.suffix, 56);
    }
  }
  piece[n] = '\0';
  notes.Add(piece);
}

}  // namespace

int FormBytes(const StateForm& form) {
  int n = 0;
  for (const StateSection& s : form.sections) n += s.bytes;
  return n;
}

bool GateOpens(const StateGate& gate, const Signal& signal) {
  return signal.count >= gate.fewest && Within(signal.At(0), gate.first);
}

int64_t FirstLongSpace(const Signal& signal, int64_t longest) {
  // Spaces lie at odd positions. Position 1 belongs to the first pair, often a header whose space
  // is long by design, so the search starts at 3. If no long space is found, the result is the
  // first odd position at or past the end.
  int64_t i = 3;
  while (i < signal.count && signal.At(i) <= longest) i += 2;
  return i;
}

bool FirstBitsCutShort(const StateGate& gate, int64_t longSpace) {
  return longSpace > gate.bitsFrom && longSpace < gate.bitsUntil;
}

bool MatchState(const StateRow& row, const Signal& signal, StateDecode& out) {
  return GateOpens(GateOf(row), signal) && MatchOpenState(row, signal, out);
}

// Forms are tried in the row's order and the first that reads wins, so a form that could also
// match another's messages must come after it.
bool MatchOpenState(const StateRow& row, const Signal& signal, StateDecode& out) {
  for (const StateForm& form : row.forms) {
    // Eight bits of two levels each make 16 levels per byte: two copies of 13 bytes need at least
    // 416, before headers and gaps.
    if (signal.count < 16 * FormBytes(form) * form.copies) continue;
    if (ReadForm(row, form, signal, out)) {
      out.row = &row;
      out.form = &form;
      return true;
    }
  }
  return false;
}

// An empty list of checks holds for any bytes.
bool ChecksHold(std::span<const StateCheck> checks, const uint8_t* bytes, int count) {
  for (const StateCheck& c : checks) {
    if (!EachBase(c, count, [&](int base) { return HoldsAt(c, bytes, base); })) return false;
  }
  return true;
}

void ApplyChecks(std::span<const StateCheck> checks, uint8_t* bytes, int count) {
  // Later checks see what earlier ones wrote, so a checksum over a signature has to follow it in
  // the row. A check that reaches past `count` changes nothing.
  for (const StateCheck& c : checks) {
    EachBase(c, count, [&](int base) {
      ApplyAt(c, bytes, base);
      return true;
    });
  }
}

// Writes `bytes` as given, without setting checksums, so ApplyChecks has to run first where they
// are not yet filled in. Repeat frames are not rendered. When `out` is too short it is filled to
// its end and the result is -1.
int64_t RenderState(const StateRow& row, const StateForm& form, const uint8_t* bytes,
                    int32_t leadOut, std::span<int32_t> out) {
  const StateTiming& t = row.timing;
  size_t n = 0;
  bool roomy = true;
  auto put = [&](int32_t d) {
    if (n < out.size())
      out[n++] = d < 0 ? -d : d;
    else
      roomy = false;
  };
  for (int32_t d : row.leader) put(d);
  const bool msb = t.order == BitOrder::kMsbFirst;
  auto bits = [&](uint32_t v, int count) {
    for (int k = 0; k < count; ++k) {
      put(t.bitMark);
      put(((v >> (msb && count == 8 ? 7 - k : k)) & 1) != 0 ? t.oneSpace : t.zeroSpace);
    }
  };
  for (int c = 0; c < form.copies; ++c) {
    int at = 0;
    for (size_t k = 0; k < form.sections.size(); ++k) {
      const StateSection& s = form.sections[k];
      if (c > 0 || k > 0) {
        // The same order of preference as in ReadForm, so that a rendered message reads back.
        put(k == 0 && t.copyGap > 0 ? t.copyGap : s.gapBefore > 0 ? s.gapBefore : t.sectionGap);
      }
      if (s.header && t.headerMark > 0) {
        put(t.headerMark);
        put(t.headerSpace);
      }
      for (int b = 0; b < s.bytes; ++b, ++at) {
        const bool flip = c > 0 && form.complementedCopy;
        bits(flip ? static_cast<uint8_t>(~bytes[at]) : bytes[at], 8);
      }
      bits(s.tailValue, s.tailBits);
      // The last space of a section only ends at a mark, so one is sent after the final bit.
      put(t.bitMark);
    }
  }
  for (int32_t d : row.footer) put(d);
  put(leadOut);
  return roomy ? static_cast<int64_t>(n) : -1;
}

void DescribeStateBytes(const StateMeaning& meaning, const uint8_t* bytes, int count, int bits,
                        Description& out) {
  Notes notes(out.misc);
  AppendHex(notes, bytes, count, bits);
  for (const StateCommand& c : meaning.commands) {
    // A message that matches a listed command is named by it alone, and its fields are not shown.
    // The length is tested first to keep the comparison inside the message.
    if (c.at + c.length <= count && std::equal(c.bytes, c.bytes + c.length, bytes + c.at)) {
      notes.Add(c.name);
      return;
    }
  }
  // Fields are described only when their conditions hold; otherwise the notes stop at the hex
  // state.
  if (!ChecksHold(meaning.fieldsWhen, bytes, count)) return;
  for (const StateField& f : meaning.fields) AppendField(notes, f, bytes, count);
}

}  // namespace irproto
