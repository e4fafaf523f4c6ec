#include "ui/dateeditkeys.h"

#include <QDateTimeEdit>
#include <QKeyEvent>

namespace pk {

namespace {

class DateKeys : public QObject {
 public:
  explicit DateKeys(QDateTimeEdit* editor) : QObject(editor), editor_(editor) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != editor_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Whether the last key typed into a part completed it, so the editor moved on.
    const bool movedOn = typedInto_ >= 0 && editor_->currentSectionIndex() != typedInto_;
    typedInto_ = -1;
    const bool plain = (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      const int index = key->key() == Qt::Key_Home ? 0 : editor_->sectionCount() - 1;
      editor_->setCurrentSectionIndex(index);
      editor_->setSelectedSection(editor_->sectionAt(index));
      return true;
    }
    const QString text = key->text();
    if (!plain || text.size() != 1) return false;
    if (text.at(0).isLetterOrNumber()) {
      typedInto_ = editor_->currentSectionIndex();
      return false;
    }
    // A separator right after the editor moved on by itself.
    return movedOn && text.at(0).isPrint();
  }

 private:
  QDateTimeEdit* editor_;
  int typedInto_ = -1;
};

}  // namespace

void TypeDatesAsWritten(QDateTimeEdit* editor) { editor->installEventFilter(new DateKeys(editor)); }

}  // namespace pk
