/*
 * Implements the Prompter interface with dialogs that need a parent window. setParentWindow may be
 * called at any time; until it is, and after that window is destroyed, dialogs go on the active
 * window.
 */
#pragma once
// The prompter of the running program: Qt message boxes and file dialogs.
#include <QPointer>
#include <QWidget>

#include "core/prompter.h"

namespace pk {

class QtPrompter : public Prompter {
 public:
  // Passing null sends dialogs back to the active window.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  void message(MessageKind kind, const QString& text, const QString& caption = {}) override;
  Answer ask(MessageKind kind, const QString& text, Buttons buttons,
             const QString& caption = {}) override;
  QString openFileName(const QString& caption, const QString& folder, const QString& filter,
                       const QString& selectedFilter = {}) override;
  QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
  QString folderName(const QString& caption, const QString& folder) override;
  std::optional<QString> password(const QString& text, const QString& caption = {}) override;

 private:
  QWidget* parent() const;
  QPointer<QWidget> parent_;
};

}  // namespace pk
