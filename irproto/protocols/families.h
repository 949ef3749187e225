// The family files; each defines one of these.
#ifndef IRPROTO_PROTOCOLS_FAMILIES_H
#define IRPROTO_PROTOCOLS_FAMILIES_H

#include "irproto/family.h"
#include "irproto/protocol.h"

namespace irproto {

// Shares each family's protocol table with families.cpp, whose own list order, not this one,
// numbers the rows. A namespace-scope const is file-local by default, so a defining file must see
// its extern line first or the table fails to link.
extern const Family kNecFamily;
extern const Family kSonyFamily;
extern const Family kKaseikyoFamily;
extern const Family kDenonSharpFamily;
extern const Family kBiphaseFamily;
extern const Family kOtherFamily;
extern const Family kBiphaseMakersFamily;
extern const Family kPulseDistanceFamily;
extern const Family kNecLikeFamily;
extern const Family kUnmodulatedFamily;
extern const Family kPulseWidthFamily;
extern const Family kX10Family;
extern const Family kNrzFamily;
// Last in kFamilies despite its place here, so its rows take the highest indexes.
extern const Family kAirConditionerFamily;
extern const Family kMoreMakersFamily;
extern const Family kDirecTvFamily;
extern const Family kXmpFamily;
extern const Family kFourSymbolFamily;

}  // namespace irproto

#endif  // IRPROTO_PROTOCOLS_FAMILIES_H
