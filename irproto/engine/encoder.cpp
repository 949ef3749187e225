#include "irproto/encoder.h"

#include <algorithm>
#include <cmath>

#include "irproto/registry.h"

namespace irproto {
namespace {

uint64_t Mask(int width) { return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; }

// Collects levels, merging neighbours of one level as a receiver would see them.
class Levels {
 public:
  explicit Levels(float unitUs) : unitUs_(unitUs) {}

  void Add(float us, bool mark) {
    time_ += us;
    if (levels_.empty() && !mark) {
      leadingSpace_ += us;
      return;
    }
    bool lastIsMark = levels_.size() % 2 == 1;
    if (!levels_.empty() && lastIsMark == mark) {
      levels_.back() += us;
    } else {
      levels_.push_back(us);
    }
  }
  void LeadOut(float us) {
    Add(std::max(us, unitUs_), false);
    frameStart_ = time_;
  }
  float FrameTime() const { return time_ - frameStart_; }

  // A leading space of a repeated frame belongs to the gap before it, which is its own.
  std::vector<int32_t> Finish(bool cyclic) {
    if (levels_.size() % 2 == 1) levels_.push_back(0);
    if (cyclic && !levels_.empty()) levels_.back() += leadingSpace_;
    std::vector<int32_t> out;
    out.reserve(levels_.size());
    for (float d : levels_) out.push_back(static_cast<int32_t>(std::lround(d)));
    return out;
  }

 private:
  float unitUs_;
  float time_ = 0;
  float frameStart_ = 0;
  float leadingSpace_ = 0;
  std::vector<float> levels_;
};

void AddSymbol(const Protocol& row, const Coding& coding, uint32_t symbol, Levels& out) {
  const Symbol& s = coding.symbols[symbol];
  for (uint8_t i = 0; i < s.count; ++i) {
    out.Add(std::fabs(s.units[i]) * row.unitUs, s.units[i] > 0);
  }
}

void AddField(const Protocol& row, const Item& item, const Values& values, Levels& out) {
  uint64_t v =
      item.kind == ItemKind::kConstant ? item.constant : values.value[item.param] >> item.shift;
  if (item.complement) v = ~v;
  v &= Mask(item.width);
  const Coding& coding = row.codings[item.coding];
  const int bits = coding.bitsPerSymbol;
  const int symbols = (item.width + bits - 1) / bits;
  const bool msbFirst = (row.order == BitOrder::kMsbFirst) != item.reversed;
  for (int i = 0; i < symbols; ++i) {
    int at = msbFirst ? (symbols - 1 - i) * bits : i * bits;
    AddSymbol(row, coding, static_cast<uint32_t>((v >> at) & Mask(bits)), out);
  }
}

std::vector<int32_t> RenderItems(const Protocol& row, std::span<const Item> items,
                                 const Values& values, bool cyclic) {
  Levels out(row.unitUs);
  for (const Item& item : items) {
    switch (item.kind) {
    case ItemKind::kDuration: {
      float us = std::fabs(item.amount) * (item.micro ? 1 : row.unitUs);
      out.Add(us, item.amount > 0);
      break;
    }
    case ItemKind::kField:
    case ItemKind::kConstant:
      AddField(row, item, values, out);
      break;
    case ItemKind::kExtent:
      out.LeadOut(item.amount - out.FrameTime());
      break;
    case ItemKind::kGap:
      out.LeadOut(item.amount * (item.micro ? 1 : row.unitUs));
      break;
    }
  }
  return out.Finish(cyclic);
}

int ParamIndex(const Protocol& row, std::string_view name) {
  for (size_t i = 0; i < row.params.size(); ++i) {
    if (name == row.params[i].name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void CompleteValues(const Protocol& row, uint32_t given, Values& values) {
  for (size_t i = 0; i < row.params.size(); ++i) {
    if (given & (1u << i)) continue;
    const Param& p = row.params[i];
    values.value[i] = p.defaultOf != nullptr ? p.defaultOf(values) : p.min;
  }
  if (row.derive != nullptr) row.derive(values);
}

Rendering RenderRow(const Protocol& row, Values values) {
  if (row.derive != nullptr) row.derive(values);
  Rendering r;
  r.carrierHz = row.carrier.nominalHz;
  r.once = RenderItems(row, row.intro, values, false);
  r.repeat = RenderItems(row, row.repeat, values, true);
  r.ending = RenderItems(row, row.ending, values, false);
  return r;
}

bool Render(std::string_view protocol, std::span<const NamedValue> params, Rendering& out,
            std::string& error) {
  const Protocol* row = FindProtocol(protocol);
  if (row == nullptr) {
    error = "unknown protocol " + std::string(protocol);
    return false;
  }
  Values values;
  uint32_t given = 0;
  for (const NamedValue& nv : params) {
    int i = ParamIndex(*row, nv.name);
    if (i < 0) {
      error = "no parameter " + std::string(nv.name) + " in " + row->name;
      return false;
    }
    const Param& p = row->params[i];
    if (nv.value < 0 || static_cast<uint64_t>(nv.value) < p.min ||
        static_cast<uint64_t>(nv.value) > std::min(p.max, Mask(p.bits))) {
      error = "parameter " + std::string(nv.name) + " out of range";
      return false;
    }
    values.value[i] = static_cast<uint64_t>(nv.value);
    given |= 1u << i;
  }
  CompleteValues(*row, given, values);
  out = RenderRow(*row, values);
  return true;
}

}  // namespace irproto
