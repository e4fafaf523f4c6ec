#pragma once
// The tests' prompter: answers from a queue and records everything said.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "core/prompter.h"

namespace pk {

// One thing the program said or asked.
struct PromptRecord {
  MessageKind kind;
  QString text;
  QString caption;
  bool question = false;
};

// Answers from a queue and records every text; when the queue is empty a question
// gets the default answer (the first button) and a file choice gets nothing.
class ScriptedPrompter : public Prompter {
 public:
  void message(MessageKind kind, const QString& text, const QString& caption = {}) override;
  Answer ask(MessageKind kind, const QString& text, Buttons buttons,
             const QString& caption = {}) override;
  QString openFileName(const QString& caption, const QString& folder,
                       const QString& filter, const QString& selectedFilter = {}) override;
  QString saveFileName(const QString& caption, const QString& folder,
                       const QString& filter) override;
  QString folderName(const QString& caption, const QString& folder) override;
  // The next queued password (recorded as a question); nothing when none is queued.
  std::optional<QString> password(const QString& text, const QString& caption = {}) override;
  void queuePassword(const QString& typed) { passwords_.push_back(typed); }

  void queueAnswer(Answer a) { answers_.push_back(a); }
  void queueFile(const QString& path) { files_.push_back(path); }

  const std::vector<PromptRecord>& records() const { return records_; }
  QStringList texts() const;
  QString lastText() const { return records_.empty() ? QString() : records_.back().text; }
  void clear() { records_.clear(); answers_.clear(); files_.clear(); passwords_.clear(); }

  // The folder and filters of the last file or folder choice.
  QString lastFolder;
  QString lastFilter;
  QString lastSelectedFilter;
  QString lastCaption;

 private:
  QString nextFile();
  std::vector<PromptRecord> records_;
  std::deque<Answer> answers_;
  std::deque<QString> files_;
  std::deque<QString> passwords_;
};

}  // namespace pk
