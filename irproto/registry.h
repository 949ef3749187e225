// Every protocol the library knows, in the order decodes are reported.
#ifndef IRPROTO_REGISTRY_H
#define IRPROTO_REGISTRY_H

#include <cstdint>
#include <span>
#include <string_view>

#include "irproto/family.h"
#include "irproto/protocol.h"

namespace irproto {

std::span<const Family* const> Families();
// The index of each family's first row, as RowAt numbers them.
std::span<const int32_t> FamilyFirstRows();
// Bit f: family f may have rows whose opening fits the signal, at its start or past a stray
// pulse; the others have none.
uint64_t FamiliesOpening(const SignalHead& head, int64_t count);
// The families' rows whose opening fits the signal whose head is `head`, by family as
// Families() orders them (`out` holds a slot for each): every family's opening classes
// looked up at once by the bands of the lead-in, and only those checked. Bit f of the result:
// family f has any.
uint64_t OpeningsByFamily(const SignalHead& head, const Signal& signal,
                          Openings (&out)[kMostFamilies]);
int32_t RowCount();
const Protocol* RowAt(int32_t index);  // nullptr past the end
const FrameShape& ShapeAt(int32_t index);
const FrameShape& ShapeOf(const Protocol* row);
const Protocol* FindProtocol(std::string_view name);

}  // namespace irproto

#endif  // IRPROTO_REGISTRY_H
