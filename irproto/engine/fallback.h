// The last word on a signal that no row decodes: what it looks like, for a user to act on.
#ifndef IRPROTO_ENGINE_FALLBACK_H
#define IRPROTO_ENGINE_FALLBACK_H

#include "irproto/engine/describe.h"
#include "irproto/engine/signal.h"

namespace irproto {

// The name the description goes by; the library reports it but cannot render it.
inline constexpr const char kUnknownName[] = "Unknown";

// Its frames, lead-ins, coding, bit counts and data bytes (LSB first), from the durations
// alone; what shows no bits is still described, as loosely as it takes. False only for a
// signal without a pair.
bool DescribeUnknown(const Signal& signal, Description& out);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FALLBACK_H
