#include "irproto/engine/describe.h"

#include <cstring>

#include "irproto/engine/solve.h"

namespace irproto {

Notes::Notes(char (&text)[kTextSize]) : text_(text), used_(std::strlen(text)) {}

// Notes are short: copied a byte at a time, which costs less than measuring them first. The
// length is held apart while copying, as a store of a character may change any member.
void Notes::Add(const char* piece) {
  char* text = text_;
  size_t used = used_;
  if (used > 0 && used + 1 < kTextSize) text[used++] = ' ';
  for (size_t n = 0; used + 1 < kTextSize && piece[n] != '\0'; ++n) text[used++] = piece[n];
  text[used] = '\0';
  used_ = used;
}

void AppendNote(char (&text)[kTextSize], const char* piece) { Notes(text).Add(piece); }

namespace {

// What snprintf("%s") would write, without its cost on every decode; names are short, so a
// byte at a time costs less than measuring them first.
void CopyName(char (&text)[kTextSize], const char* name) {
  size_t n = 0;
  for (; n + 1 < kTextSize && name[n] != '\0'; ++n) text[n] = name[n];
  text[n] = '\0';
}

// "T=1", as snprintf("%s=%d") writes it, without its cost on every decode.
void NameIsValue(char (&text)[48], const char* name, int32_t value) {
  int n = 0;
  while (*name != '\0' && n < 24) text[n++] = *name++;
  text[n++] = '=';
  WriteNumber(text, n, value);
  text[n] = '\0';
}

}  // namespace

void WriteNumber(char* to, int& n, int32_t value) {
  char digits[12];
  int count = 0;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) to[n++] = '-';
  while (count > 0) to[n++] = digits[--count];
}

void Describe(const Match& match, Description& out) {
  out.Clear();
  const Protocol& row = *match.row;
  CopyName(out.protocol, row.name);
  Notes notes(out.misc);
  for (size_t i = 0; i < row.params.size(); ++i) {
    const Param& p = row.params[i];
    auto value = static_cast<int32_t>(match.values.value[i]);
    switch (p.role) {
    case Role::kDevice:
      out.device = value;
      break;
    case Role::kSubdevice:
      if (!IsDefaultValue(row, match.values, i)) out.subdevice = value;
      break;
    case Role::kCommand:
      out.command = value;
      break;
    case Role::kExtra: {
      char extra[48];
      NameIsValue(extra, p.name, value);
      notes.Add(extra);
      break;
    }
    case Role::kHidden:
      break;
    }
  }
  if (row.hex != nullptr && row.command >= 0) {
    row.hex(match.values.value[row.command], row.params[row.command].bits, out.hex);
  }
  if (match.oddRepeat) {
    notes.Add("odd repeat");
  } else if (!row.repeat.empty() && !row.needsRepeat && match.repeats == 0) {
    notes.Add("no repeat");
  }
  if (match.partial) notes.Add("partial frame");
  if (match.carrierUnknown) notes.Add("carrier unknown");
}

}  // namespace irproto
