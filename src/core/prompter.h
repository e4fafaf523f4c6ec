#pragma once
// Every message box, question and file or folder choice goes through a Prompter.
// The program shows Qt dialogs; tests script the answers and read what was said.
#include <QString>
#include <optional>

namespace pk {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
enum class Answer { Ok, Cancel, Yes, No };
// YesNoDefaultNo: Yes and No with No the default (Return answers No), for a
// question whose Yes does what the user may not mean.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };

class Prompter {
 public:
  virtual ~Prompter() = default;

  // A message with one OK button.
  virtual void message(MessageKind kind, const QString& text, const QString& caption = {}) = 0;
  // A question; the answer is one of the buttons offered.
  virtual Answer ask(MessageKind kind, const QString& text, Buttons buttons,
                     const QString& caption = {}) = 0;
  // File and folder choices; an empty result means the user cancelled. A file
  // choice opens on selectedFilter, one of the filters, when it is given.
  virtual QString openFileName(const QString& caption, const QString& folder,
                               const QString& filter, const QString& selectedFilter = {}) = 0;
  virtual QString saveFileName(const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual QString folderName(const QString& caption, const QString& folder) = 0;
  // A password typed without showing it; nothing when the user cancels (and
  // where nobody can type one).
  virtual std::optional<QString> password(const QString& text, const QString& caption = {}) {
    (void)text;
    (void)caption;
    return std::nullopt;
  }
};

// The prompter of runs without a window (commands, screenshots): every question
// gets its default answer (the first button), every file choice nothing, and with
// echo each message and question is printed on stderr.
class ConsolePrompter : public Prompter {
 public:
  explicit ConsolePrompter(bool echo = false) : echo_(echo) {}
  void message(MessageKind kind, const QString& text, const QString& caption = {}) override;
  Answer ask(MessageKind kind, const QString& text, Buttons buttons,
             const QString& caption = {}) override;
  QString openFileName(const QString&, const QString&, const QString&, const QString& = {}) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString folderName(const QString&, const QString&) override { return {}; }

 private:
  bool echo_;
};

// The answer a question gets when nobody is there to choose: its default button
// (the first, but No for YesNoDefaultNo).
Answer DefaultAnswer(Buttons buttons);

}  // namespace pk
