#pragma once
// Income and outgoing: the two kinds of item and category. The stored column
// `type` keeps the codes 2 and 3.
#include <optional>

namespace pk {

enum class ItemType { Income = 2, Outgoing = 3 };

constexpr int typeCode(ItemType t) { return int(t); }

// The kind of a stored code; empty for any other value.
constexpr std::optional<ItemType> itemTypeOf(int code) {
  if (code == 2) return ItemType::Income;
  if (code == 3) return ItemType::Outgoing;
  return std::nullopt;
}

}  // namespace pk
