#pragma once
// Errors a handler shows itself, and the wait cursor. An error that escapes a
// slot, an event or a page's InitPage is shown by the application's safety net;
// a handler that goes on differently after an error (stays in its dialog, undoes
// a step, keeps a page half filled) runs the work through Guarded instead.
#include "core/error.h"
#include "core/prompter.h"

namespace pk {

// Runs work; an AppError it throws is shown as an error box with its own text.
// True when the work ran to its end.
template <typename Work>
bool Guarded(Prompter& prompter, Work&& work) {
  try {
    work();
    return true;
  } catch (const AppError& e) {
    prompter.message(MessageKind::Error, e.text());
    return false;
  }
}

// The wait cursor while work runs, taken away however the work ends, or earlier
// with release() (before a message or a question).
class BusyCursor {
 public:
  BusyCursor() { hold(); }
  ~BusyCursor() { release(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  void hold();
  void release();

 private:
  bool active_ = false;
};

}  // namespace pk
