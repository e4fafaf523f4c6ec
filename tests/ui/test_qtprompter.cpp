// The program's own prompter: message boxes wide enough for their caption, and the
// file choice opening on the filter the caller asks for (else on the first).
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ui/qtprompter.h"

using namespace pk;

namespace {

// Runs the next modal window's check once it is shown, then closes it.
template <typename Window>
void whenShown(const std::function<void(Window&)>& check) {
  QTimer::singleShot(0, [check] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    QVERIFY(window);
    check(*window);
    window->reject();
  });
}

}  // namespace

class TestQtPrompter : public QObject {
  Q_OBJECT

 private slots:
  void boxesAreWideEnoughForTheirCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");  // empty: the kind's own caption
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("question");
    QTest::newRow("information") << int(MessageKind::Information) << QString() << QStringLiteral("Information")
                                 << false;
    QTest::newRow("plain") << int(MessageKind::Plain) << QString() << QStringLiteral("Pursekeep") << false;
    const QString longCaption = QStringLiteral("Restore the data file from a backup");
    QTest::newRow("a long caption") << int(MessageKind::Warning) << longCaption << longCaption << true;
  }
  void boxesAreWideEnoughForTheirCaption() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(bool, question);
    QtPrompter prompter;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(shown);
    bool checked = false;
    whenShown<QMessageBox>([&](QMessageBox& box) {
      QCOMPARE(box.windowTitle(), shown);
      // The caption and, beside it, room for the title bar's icon and buttons.
      QVERIFY2(box.width() >= captionWidth + 100, qPrintable(QStringLiteral("%1 px").arg(box.width())));
      checked = true;
    });
    if (question) {
      prompter.ask(MessageKind(kind), QStringLiteral("Sure?"), Buttons::YesNo, caption);
    } else {
      prompter.message(MessageKind(kind), QStringLiteral("OK"), caption);
    }
    QVERIFY(checked);
  }

  // A question that asks for it has No as its default button (Return answers No).
  void noIsTheDefaultWhereAskedFor() {
    QtPrompter prompter;
    bool checked = false;
    whenShown<QMessageBox>([&](QMessageBox& box) {
      QVERIFY(box.defaultButton());
      QVERIFY(box.defaultButton() == box.button(QMessageBox::No));
      checked = true;
    });
    prompter.ask(MessageKind::Confirmation, QStringLiteral("Sure?"), Buttons::YesNoDefaultNo);
    QVERIFY(checked);
    QCOMPARE(DefaultAnswer(Buttons::YesNoDefaultNo), Answer::No);
  }

  void aFileChoiceOpensOnTheFilterAskedFor() {
    QtPrompter prompter;
    const QString filters = QStringLiteral("All Files (*);;All Graphics Files (*.bmp *.png);;Bitmaps (*.bmp)");
    QStringList seen;
    const auto check = [&](QFileDialog& dialog) { seen << dialog.selectedNameFilter(); };
    whenShown<QFileDialog>(check);
    prompter.openFileName(QStringLiteral("Select picture"), QDir::tempPath(), filters,
                          QStringLiteral("All Graphics Files (*.bmp *.png)"));
    whenShown<QFileDialog>(check);
    prompter.openFileName(QStringLiteral("Select picture"), QDir::tempPath(), filters);
    QCOMPARE(seen, (QStringList{QStringLiteral("All Graphics Files (*.bmp *.png)"), QStringLiteral("All Files (*)")}));
  }
};

QTEST_MAIN(TestQtPrompter)
#include "test_qtprompter.moc"
