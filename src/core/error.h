#pragma once
// The base of every failure the program reports to the user with a text of its
// own: engine, archive and picture errors derive from it. A handler that catches
// AppError shows text() as it stands; the application's safety net does the same
// for any that escapes.
#include <QString>
#include <stdexcept>

namespace pk {

class AppError : public std::runtime_error {
 public:
  explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

}  // namespace pk
