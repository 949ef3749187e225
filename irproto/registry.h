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
int32_t RowCount();
const Protocol* RowAt(int32_t index);  // nullptr past the end
const FrameShape& ShapeAt(int32_t index);
const FrameShape& ShapeOf(const Protocol* row);
const Protocol* FindProtocol(std::string_view name);

}  // namespace irproto

#endif  // IRPROTO_REGISTRY_H
