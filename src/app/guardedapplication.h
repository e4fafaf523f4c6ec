#pragma once
// The application object with the program's safety net: an error that escapes a
// slot, an event or a show handler is shown to the user through the prompter
// (its own text, as an error box) instead of ending the program.
#include <QApplication>

namespace pk {

class Prompter;

class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  GuardedApplication(int& argc, char** argv);

  // Where escaped errors are shown; none prints them on stderr.
  void setPrompter(Prompter* prompter) { prompter_ = prompter; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void report(const QString& text);
  Prompter* prompter_ = nullptr;
  bool reporting_ = false;
};

}  // namespace pk
