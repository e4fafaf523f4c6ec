/*
 * A test prompter that records every message, question and password request in order, and answers
 * from queues the test fills beforehand. Questions take the next scripted answer or fall back to
 * the default for their buttons. File and folder dialogs take the next queued name and remember
 * the arguments they were called with.
 */
#include "scriptedprompter.h"

namespace pk {

void ScriptedPrompter::message(MessageKind kind, const QString& text, const QString& caption) {
  records_.push_back({kind, text, caption, false});
}

Answer ScriptedPrompter::ask(MessageKind kind, const QString& text, Buttons buttons,
                             const QString& caption) {
  records_.push_back({kind, text, caption, true});
  // Once the answers run out, the default for the buttons is returned, so a test only has to
  // script the answers it cares about.
  if (answers_.empty()) return DefaultAnswer(buttons);
  const Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

QString ScriptedPrompter::nextFile() {
  // Open, save and folder dialogs all draw from this one queue in call order and get an empty
  // string once it is empty.
  if (files_.empty()) return {};
  QString f = files_.front();
  files_.pop_front();
  return f;
}

QString ScriptedPrompter::openFileName(const QString& caption, const QString& folder,
                                       const QString& filter, const QString& selectedFilter) {
  lastCaption = caption; lastFolder = folder; lastFilter = filter; lastSelectedFilter = selectedFilter;
  return nextFile();
}

QString ScriptedPrompter::saveFileName(const QString& caption, const QString& folder,
                                       const QString& filter) {
  lastCaption = caption; lastFolder = folder; lastFilter = filter; lastSelectedFilter.clear();
  return nextFile();
}

std::optional<QString> ScriptedPrompter::password(const QString& text, const QString& caption) {
  // Password requests are recorded as plain questions; with no queued password the result is
  // nullopt.
  records_.push_back({MessageKind::Plain, text, caption, true});
  if (passwords_.empty()) return std::nullopt;
  QString typed = passwords_.front();
  passwords_.pop_front();
  return typed;
}

QString ScriptedPrompter::folderName(const QString& caption, const QString& folder) {
  lastCaption = caption; lastFolder = folder; lastFilter.clear(); lastSelectedFilter.clear();
  return nextFile();
}

QStringList ScriptedPrompter::texts() const {
  QStringList out;
  for (const auto& r : records_) out << r.text;
  return out;
}

}  // namespace pk
