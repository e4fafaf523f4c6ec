/*
 * Reads passwords for the command line. PasswordInput::next takes the next line of standard input
 * when built for --password-stdin. Otherwise it prompts on stderr and reads one line from the
 * terminal while a NoEcho object keeps echo off. Every failure comes back as an empty result, with
 * the reason written to error when one is passed.
 */
#include "core/passwordinput.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace pk {

namespace {

std::optional<QString> readLine() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // A line ending in CR LF loses the CR as well, so CR LF input gives the same password as LF
  // input.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

// The terminal's echo off for as long as it lives.
class NoEcho {
 public:
  NoEcho() {
    // When standard input is not a terminal its settings cannot be read; active_ then stays false
    // and the destructor restores nothing.
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // ECHONL still echoes the newline, so the cursor moves on after Return although the typed
    // characters stay hidden.
    quiet.c_lflag |= ECHONL;
    active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~NoEcho() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

}  // namespace

QString NoPasswordText() {
  return QStringLiteral("The data file is locked with a password. Type it on the terminal, or give it as a line "
                        "on standard input with --password-stdin. Nothing has been changed.");
}

std::optional<QString> PasswordInput::next(const QString& prompt, QString* error) {
  if (fromStdin_) {
    std::optional<QString> line = readLine();
    if (!line && error) *error = QStringLiteral("No password on standard input. Nothing has been changed.");
    return line;
  }
  // With no terminal and no --password-stdin there is nobody to answer the prompt, so it refuses
  // at once instead of reading input.
  if (!::isatty(STDIN_FILENO)) {
    if (error) *error = NoPasswordText();
    return std::nullopt;
  }
  std::fprintf(stderr, "%s", qPrintable(prompt));
  std::fflush(stderr);
  // quiet lives until the function returns, so echo is off for the readLine below and is restored
  // afterwards.
  NoEcho quiet;
  std::optional<QString> line = readLine();
  if (!line && error) *error = QStringLiteral("No password was typed. Nothing has been changed.");
  return line;
}

}  // namespace pk
