#include "ui/dateeditkeys.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QSignalBlocker>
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

// Sets the calendar's earliest day each time it is shown: the editor gives the
// calendar its own range just before showing it.
class CalendarFloor : public QObject {
 public:
  CalendarFloor(QCalendarWidget* calendar, const QDate& earliest) : QObject(calendar), earliest_(earliest) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* calendar = static_cast<QCalendarWidget*>(watched);
      // Quietly: the editor keeps the date typed until the user picks another.
      const QSignalBlocker quiet(calendar);
      calendar->setMinimumDate(earliest_);
    }
    return false;
  }

 private:
  QDate earliest_;
};

}  // namespace

void OfferDatesFrom(QDateTimeEdit* editor, const QDate& earliest) {
  editor->clearMinimumDate();
  if (!earliest.isValid()) return;
  QCalendarWidget* calendar = editor->calendarWidget();
  if (!calendar) return;
  calendar->installEventFilter(new CalendarFloor(calendar, earliest));
}

void TypeDatesAsWritten(QDateTimeEdit* editor) { editor->installEventFilter(new DateKeys(editor)); }

}  // namespace pk
