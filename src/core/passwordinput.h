#pragma once
// Passwords for the command line: typed on the terminal without echo, or read as
// lines from standard input (--password-stdin), one line each, in order. Never
// from an option's value or the environment, where other users and the shell's
// history could read them.
#include <QString>
#include <optional>

namespace pk {

class PasswordInput {
 public:
  explicit PasswordInput(bool fromStdin) : fromStdin_(fromStdin) {}

  // The next password: with --password-stdin the next line (its line end taken
  // off); otherwise typed on the terminal after the prompt, without echo. Nothing
  // when there is none: the end of input, or no terminal and no --password-stdin
  // (error then says what to do).
  std::optional<QString> next(const QString& prompt, QString* error);

 private:
  bool fromStdin_;
};

// The refusal when no password came.
QString NoPasswordText();

}  // namespace pk
