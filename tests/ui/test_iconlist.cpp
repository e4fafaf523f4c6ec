// Picture lists: filling from the catalogue or a query, pictures stretched into
// 48 by 48, picture 0 for missing files, unreadable files, and the drop-hint shape.
#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include "core/store/catalogue.h"
#include "test_setuphelpers.h"

using namespace pk;
using pk::test::PageEnv;

namespace {
// Samples the middle pixel, e.g. (24, 24) in a 48 by 48 picture, so one colour check stands for a
// solid picture without relying on edge pixels that scaling blends.
QRgb centre(const QPixmap& p) { return p.toImage().pixel(p.width() / 2, p.height() / 2); }
}  // namespace

class TestIconList : public QObject {
  Q_OBJECT
 private slots:
  // Fills the list, deletes one account and fills again; the counts show that the second fill
  // replaces the first fill's rows and pictures instead of appending to them, while image 0 stays
  // as it was.
  void fillingTwiceLeavesOnlyTheSecondResult() {
    PageEnv env;
    test::writePicture(env.images() + QStringLiteral("a.png"), QSize(10, 10), Qt::red);
    test::writePicture(env.images() + QStringLiteral("b.png"), QSize(10, 10), Qt::blue);
    env.f.addAccount(QStringLiteral("One"));
    env.f.addAccount(QStringLiteral("Two"));
    env.f.db().exec(QStringLiteral("UPDATE accounts SET icon = 'a.png' WHERE name = 'One'"));
    env.f.db().exec(QStringLiteral("UPDATE accounts SET icon = 'b.png' WHERE name = 'Two'"));
    IconListModel list;
    // Image 0 exists before any fill; capturing it here lets the test show that refilling keeps
    // that same picture at index 0.
    const QPixmap first = list.images().at(0);
    QVERIFY(FillIconList(list, env.f.folder(), env.f.prompter(), AccountEntries(env.f.data())));
    QCOMPARE(list.rowCount(), 2);
    // Three images for two rows: image 0 that the list starts with, plus one for each account's
    // picture file.
    QCOMPARE(list.images().count(), 3);
    env.f.db().exec(QStringLiteral("DELETE FROM accounts WHERE name = 'One'"));
    QVERIFY(FillIconList(list, env.f.folder(), env.f.prompter(), AccountEntries(env.f.data())));
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.caption(0), QStringLiteral("Two"));
    QCOMPARE(list.images().count(), 2);
    // The remaining row points at image 1, which is now b.png, because a.png from the first fill
    // was dropped with its row.
    QCOMPARE(list.picture(0), 1);
    QCOMPARE(list.images().at(0).toImage(), first.toImage());
    QCOMPARE(centre(list.images().at(1)), QColor(Qt::blue).rgb());
    // The key role carries the account's accID, read back through SQL so the test does not depend
    // on which id the database assigned.
    QCOMPARE(list.data(list.index(0), IconListModel::KeyRole).toInt(),
             int(env.count(QStringLiteral("SELECT accID FROM accounts WHERE name = 'Two'"))));
  }

  void entriesWithoutAPictureFileShowPictureZero() {
    PageEnv env;
    // Emptying defaults leaves exactly three rows: an empty icon name, a NULL one, and a name
    // whose file does not exist.
    env.f.db().exec(QStringLiteral("DELETE FROM defaults"));
    env.f.db().exec(QStringLiteral(
        "INSERT INTO defaults (defaultID, name, type, icon, sortNum) VALUES "
        "(1, 'Empty icon', 1, '', 1), (2, 'No icon', 1, NULL, 2), (3, 'Missing', 1, 'Account/none.png', 3)"));
    IconListModel list;
    QVERIFY(FillIconList(list, env.f.folder(), env.f.prompter(), AccountPresets(env.f.data())));
    QCOMPARE(list.rowCount(), 3);
    // All three rows share picture 0 and no image is added; a missing file is also silent, with
    // nothing sent to the prompter, unlike the unreadable file further down.
    for (int row = 0; row < 3; ++row) QCOMPARE(list.picture(row), 0);
    QCOMPARE(list.images().count(), 1);
    QVERIFY(env.f.prompter().records().empty());
    QCOMPARE(list.images().at(0).size(), QSize(48, 48));
  }

  void picturesAreStretchedIntoTheirSquare_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QByteArray("PNG");
    QTest::newRow("jpeg") << QByteArray("JPEG");
    QTest::newRow("bmp") << QByteArray("BMP");
    QTest::newRow("ico") << QByteArray("ICO");
  }
  // Each format saves the same two-coloured 256 by 128 picture; AddIconToList appends after image
  // 0, so the loaded picture is at index 1.
  void picturesAreStretchedIntoTheirSquare() {
    QFETCH(QByteArray, format);
    PageEnv env;
    // 256 by 128: red left half, blue right half.
    QImage wide(QSize(256, 128), QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QPainter(&wide).fillRect(0, 0, 128, 128, Qt::red);
    const QString file = env.images() + QStringLiteral("wide.") + QString::fromLatin1(format).toLower();
    QDir().mkpath(env.images());
    QVERIFY(wide.save(file, format.constData()));
    ImageList images;
    QVERIFY(AddIconToList(images, file));
    QCOMPARE(images.count(), 2);
    const QImage shown = images.at(1).toImage();
    QCOMPARE(shown.size(), QSize(48, 48));
    // No aspect kept: the red half fills the whole left half, top to bottom.
    for (int y : {1, 24, 46}) {
      // Columns 4 and 43 lie well inside the left and right halves of the 48-wide square, and rows
      // 1 and 46 lie near its top and bottom edges, so letterbox bands would fail the check. The
      // thresholds 200 and 60 leave room for scaling blur and JPEG loss.
      QVERIFY(qRed(shown.pixel(4, y)) > 200 && qBlue(shown.pixel(4, y)) < 60);
      QVERIFY(qBlue(shown.pixel(43, y)) > 200 && qRed(shown.pixel(43, y)) < 60);
    }
    // Replacing puts the new picture in place of the old one.
    test::writePicture(env.images() + QStringLiteral("green.png"), QSize(5, 5), Qt::green);
    // Replacing index 1 keeps the count at 2; a file that does not exist makes ReplaceIconInList
    // return false and leaves the green picture in place.
    QVERIFY(ReplaceIconInList(images, env.images() + QStringLiteral("green.png"), 1));
    QCOMPARE(images.count(), 2);
    QCOMPARE(centre(images.at(1)), QColor(Qt::green).rgb());
    QVERIFY(!ReplaceIconInList(images, env.images() + QStringLiteral("gone.png"), 1));
    QCOMPARE(centre(images.at(1)), QColor(Qt::green).rgb());
  }

  void gifPicturesLoad() {
    // Qt writes no GIF: a 1 by 1 GIF by hand.
    PageEnv env;
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000ff000000000021f90400000000002c00000000010001000002024401003b");
    test::writeText(env.images() + QStringLiteral("dot.gif"), gif);
    ImageList images;
    QVERIFY(AddIconToList(images, env.images() + QStringLiteral("dot.gif")));
    // The 1 by 1 picture is stretched to the full square, so the centre pixel at (24, 24) must
    // carry the expected red channel of 255.
    QCOMPARE(qRed(images.at(1).toImage().pixel(24, 24)), 255);
  }

  void aFileThatIsNotAPictureStopsTheFilling() {
    PageEnv env;
    env.f.db().exec(QStringLiteral("DELETE FROM defaults"));
    env.f.db().exec(QStringLiteral(
        "INSERT INTO defaults (defaultID, name, type, icon, sortNum) VALUES "
        "(1, 'Good', 2, 'good.png', 1), (2, 'Broken', 2, 'broken.png', 2), (3, 'After', 2, 'good.png', 3)"));
    test::writePicture(env.images() + QStringLiteral("good.png"), QSize(8, 8), Qt::red);
    test::writeText(env.images() + QStringLiteral("broken.png"), "this is not a picture");
    IconListModel list;
    // FillIconList returns false at the unreadable file and stops: only two rows exist, and
    // "After" is never added, even though its file is readable.
    QVERIFY(!FillIconList(list, env.f.folder(), env.f.prompter(), ItemPresets(env.f.data(), ItemType::Income)));
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.caption(1), QStringLiteral("Broken"));
    QCOMPARE(list.picture(1), 0);
    // The failure produces exactly one prompter message, of kind Error, and that message names the
    // bad file.
    QCOMPARE(env.f.prompter().records().size(), size_t(1));
    QCOMPARE(env.f.prompter().records().front().kind, MessageKind::Error);
    QVERIFY(env.f.prompter().lastText().contains(QLatin1String("broken.png")));
    ImageList images;
    // Called directly, AddIconToList throws PictureError instead, and the list keeps only image 0.
    QVERIFY_THROWS_EXCEPTION(PictureError, AddIconToList(images, env.images() + QStringLiteral("broken.png")));
    QCOMPARE(images.count(), 1);
  }

  void theDropHintKeepsOnlyItsPicture() {
    // Magenta background with a 6 by 3 block and a one-pixel hole in it.
    QImage hint(20, 10, QImage::Format_RGB32);
    hint.fill(QColor(255, 0, 255));
    QPainter(&hint).fillRect(4, 2, 6, 3, Qt::darkGreen);
    hint.setPixel(6, 3, QColor(255, 0, 255).rgb());
    // Magenta pixels, including the hole at (6, 3), are left out of the region; every other pixel
    // is kept.
    const QRegion region = RegionFromBitmap(hint);
    QCOMPARE(region.boundingRect(), QRect(4, 2, 6, 3));
    QVERIFY(region.contains(QPoint(5, 3)));
    QVERIFY(!region.contains(QPoint(6, 3)));
    QVERIFY(!region.contains(QPoint(0, 0)));
    int area = 0;
    for (const QRect& r : region) area += r.width() * r.height();
    // The 6 by 3 block covers 18 pixels, and removing the one-pixel hole leaves 17. The region's
    // rectangles must together cover exactly those pixels.
    QCOMPARE(area, 17);
  }

  // A dropped DraggedEntry must reach entryDropped unchanged: the source list's name, the key 7
  // and the caption.
  void dropsCarryTheirSourceAndEntry() {
    IconListView view;
    view.setObjectName(QStringLiteral("lvRight"));
    IconListModel model;
    view.setModel(&model);
    QSignalSpy dropped(&view, &IconListView::entryDropped);
    view.resize(300, 200);
    test::dropOn(&view, DraggedEntry{QStringLiteral("lvLeft"), 7, QStringLiteral("Savings")});
    QCOMPARE(dropped.size(), 1);
    const auto entry = dropped.first().first().value<DraggedEntry>();
    QCOMPARE(entry.sourceList, QStringLiteral("lvLeft"));
    QCOMPARE(entry.key, 7);
    QCOMPARE(entry.caption, QStringLiteral("Savings"));
  }
};

// QTEST_MAIN starts a full application, which the pixmaps and the widget view need.
QTEST_MAIN(TestIconList)
#include "test_iconlist.moc"
