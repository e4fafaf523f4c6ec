#pragma once
// The page table: for every page its class, the caption the command line lists,
// the page Back leads to and its help context. It drives page creation, Back,
// the help lookup and the range of --page. A new page is one row here.
#include <array>
#include <optional>

#include "ui/navigator.h"

class QWidget;

namespace pk {

struct AppContext;
class TfraBasFrame;

struct PageEntry {
  PageId id;
  const char* caption;  // as --help lists it: "start", "set-up" ...
  PageId up;            // where Back leads
  int helpContext;      // the manual's context; 0 for none
  TfraBasFrame* (*make)(AppContext& ctx, QWidget* parent);
};

// The fifteen pages in the order of their numbers.
const std::array<PageEntry, kPageCount>& PageTable();
const PageEntry& PageEntryOf(PageId page);
// The page of a number 0..14; nothing for any other number.
std::optional<PageId> PageOfNumber(int number);

}  // namespace pk
