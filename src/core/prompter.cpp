/*
 * Gives the console prompter its behaviour: questions get DefaultAnswer without waiting for
 * anyone. With echo on, each message and question is printed to stderr; kinds and captions are not
 * used.
 */
#include "core/prompter.h"

#include <cstdio>

namespace pk {

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::YesNoDefaultNo: return Answer::No;
  }
  return Answer::Ok;
}

void ConsolePrompter::message(MessageKind, const QString& text, const QString&) {
  if (echo_) std::fprintf(stderr, "message: %s\n", qPrintable(text));
}

Answer ConsolePrompter::ask(MessageKind, const QString& text, Buttons buttons, const QString&) {
  if (echo_) std::fprintf(stderr, "question: %s\n", qPrintable(text));
  return DefaultAnswer(buttons);
}

}  // namespace pk
