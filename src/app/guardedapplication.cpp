#include "app/guardedapplication.h"

#include <cstdio>

#include "core/error.h"
#include "core/prompter.h"

namespace pk {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const AppError& e) {
    report(e.text());
  } catch (const std::exception& e) {
    report(QString::fromLocal8Bit(e.what()));
  }
  // The event is dealt with: its failure has been told.
  event->accept();
  return true;
}

void GuardedApplication::report(const QString& text) {
  // An error raised while the box itself is up is printed only.
  if (!prompter_ || reporting_) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return;
  }
  reporting_ = true;
  try {
    prompter_->message(MessageKind::Error, text);
  } catch (...) {
  }
  reporting_ = false;
}

}  // namespace pk
