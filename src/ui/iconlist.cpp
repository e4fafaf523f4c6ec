/*
 * Loads picture files into a per-list ImageList of 48 by 48 pixmaps, presents catalogue entries
 * through IconListModel, and draws and drags them in IconListView. FillIconList resets the model
 * and its pictures, adds one row per entry and, when that entry's picture loads, points the row at
 * the picture just appended. The model answers DecorationRole through ImageList::at, which falls
 * back to picture 0. A drag carries a DraggedEntry serialised into a private mime format; the view
 * accepts only that format and reports drops through entryDropped without changing any model
 * itself.
 */
#include "ui/iconlist.h"

#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <optional>

#include "ui/look.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "core/store/catalogue.h"
#include "ui/guard.h"

namespace pk {

namespace {

// The format both makeEntryMime and readDraggedEntry use; the view refuses a drag that lacks it.
const QString kEntryMime = QStringLiteral("application/x-pursekeep-list-entry");

QPixmap stretched(const QImage& image) {
  // The whole picture drawn into the whole 48 by 48 bitmap: no aspect kept.
  QImage out(ImageList::kSize, ImageList::kSize, QImage::Format_ARGB32_Premultiplied);
  // Filled transparent first because drawImage blends over the target, so a picture's see-through
  // pixels stay see-through instead of mixing with uninitialised memory.
  out.fill(Qt::transparent);
  QPainter p(&out);
  // Filtered scaling, so a large picture such as 256 by 256 shrinks to 48 by 48 smoothly rather
  // than by dropping pixels.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(0, 0, ImageList::kSize, ImageList::kSize), image);
  p.end();
  return QPixmap::fromImage(out);
}

// The picture of a file; nothing for a missing file; PictureError for a file
// that is not a picture.
std::optional<QPixmap> loadPicture(const QString& file) {
  const QFileInfo info(file);
  // An empty name, a folder or a missing path gives nullopt, which callers treat as "no picture"
  // rather than as an error.
  if (file.isEmpty() || !info.isFile()) return std::nullopt;
  QImageReader reader(file);
  // The format comes from the file's bytes, not its extension.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  // A file that exists but decodes to nothing throws, with the native absolute path and the
  // reader's own reason in the text.
  if (image.isNull()) {
    throw PictureError(QStringLiteral("The picture %1 cannot be shown: %2.")
                           .arg(QDir::toNativeSeparators(info.absoluteFilePath()), reader.errorString()));
  }
  return stretched(image);
}

}  // namespace

bool FillIconList(IconListModel& list, const ProgramFolder& folder, Prompter& prompter,
                  const QList<CatalogueEntry>& entries) {
  // Entries are added in the order given, so row i belongs to entries[i].
  list.clear();
  // Picture 0 stays, so every row added below already has a valid default picture even if its own
  // fails to load.
  list.images().clearExceptFirst();
  list.picturesChanged();
  for (const CatalogueEntry& e : entries) {
    const int row = list.addEntry(e.caption, e.key);
    // Guarded shows a PictureError in an error box and answers false; the row was already added,
    // so it stays in the list with picture 0.
    const bool added = Guarded(prompter, [&] {
      // No icon name, or a missing file, leaves the row on picture 0; otherwise the new picture is
      // the last one in the image list.
      if (!e.icon.isEmpty() && AddIconToList(list.images(), folder.imageFile(e.icon))) {
        list.setPicture(row, list.images().count() - 1);
      }
    });
    if (!added) return false;  // the list stops at the entry whose picture failed
  }
  return true;
}

// ---- ImageList ----

ImageList::ImageList() {
  // The built-in default becomes picture 0; missing art gives artPixmap's placeholder, already 48
  // by 48.
  QPixmap first = artPixmap(QStringLiteral("default_icon.png"), QSize(kSize, kSize));
  // Art of another size, such as 64 by 64, is stretched so every picture in the list has one size.
  if (first.size() != QSize(kSize, kSize)) first = stretched(first.toImage());
  pictures_.append(first);
}

const QPixmap& ImageList::at(int n) const {
  // Any number out of range, such as -1 or count(), gives picture 0; the list is never empty,
  // because the constructor adds picture 0 and clearExceptFirst keeps it.
  if (n < 0 || n >= pictures_.size()) return pictures_.first();
  return pictures_[n];
}

void ImageList::replace(int n, const QPixmap& picture) {
  // A number out of range is ignored without a word.
  if (n >= 0 && n < pictures_.size()) pictures_[n] = picture;
}

bool AddIconToList(ImageList& images, const QString& file) {
  // A PictureError from loadPicture passes straight through to the caller.
  const std::optional<QPixmap> picture = loadPicture(file);
  if (!picture) return false;
  images.append(*picture);
  return true;
}

bool ReplaceIconInList(ImageList& images, const QString& file, int n) {
  const std::optional<QPixmap> picture = loadPicture(file);
  // The file is loaded, and may throw, before n is checked, so a bad picture is reported even for
  // an out-of-range n; a good file with a bad n just answers false.
  if (!picture || n < 0 || n >= images.count()) return false;
  images.replace(n, *picture);
  return true;
}

QRegion RegionFromBitmap(const QImage& picture) {
  // RGB32 drops alpha, so pixels are compared as plain colours.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Whatever colour the top-left pixel has is cut away everywhere, even when that corner belongs
  // to the shape.
  const QRgb background = image.pixel(0, 0);
  QVector<QRect> runs;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    // Each pass skips a background run and then takes the next non-background run as one rectangle
    // one pixel high: a row B B X X B X gives x=2 width 2 and x=5 width 1.
    while (x < image.width()) {
      while (x < image.width() && line[x] == background) ++x;
      const int start = x;
      while (x < image.width() && line[x] != background) ++x;
      // A row that ends in background makes the last pass find an empty run, which is not added.
      if (x > start) runs.append(QRect(start, y, x - start, 1));
    }
  }
  QRegion region;
  region.setRects(runs.constData(), int(runs.size()));
  return region;
}

// ---- mime data of a dragged entry ----

QMimeData* makeEntryMime(const DraggedEntry& entry) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Written as sourceList, key as a fixed 32-bit integer, then caption; readDraggedEntry must read
  // the same types in the same order.
  out << entry.sourceList << qint32(entry.key) << entry.caption;
  auto* mime = new QMimeData;
  mime->setData(kEntryMime, bytes);
  return mime;
}

bool readDraggedEntry(const QMimeData* mime, DraggedEntry* out) {
  if (!mime || !mime->hasFormat(kEntryMime)) return false;
  QDataStream in(mime->data(kEntryMime));
  qint32 key = 0;
  DraggedEntry e;
  in >> e.sourceList >> key >> e.caption;
  // A truncated payload leaves the stream not Ok and is refused; out is written only after a
  // complete read.
  if (in.status() != QDataStream::Ok) return false;
  e.key = key;
  // out may be null when only the check is wanted, as in the drag enter and move handlers.
  if (out) *out = e;
  return true;
}

// ---- IconListModel ----

IconListModel::IconListModel(QObject* parent) : QAbstractListModel(parent) {}

void IconListModel::clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

// A new row always goes at the end with picture 0; the returned row number shifts if an earlier
// row is removed later.
int IconListModel::addEntry(const QString& caption, int key) {
  const int row = int(entries_.size());
  beginInsertRows(QModelIndex(), row, row);
  entries_.append(Entry{caption, key, 0});
  endInsertRows();
  return row;
}

void IconListModel::removeEntry(int row) {
  if (row < 0 || row >= entries_.size()) return;
  beginRemoveRows(QModelIndex(), row, row);
  entries_.remove(row);
  endRemoveRows();
}

void IconListModel::setCaption(int row, const QString& caption) {
  if (row < 0 || row >= entries_.size()) return;
  entries_[row].caption = caption;
  // No roles are named, so views refresh everything shown for that row.
  emit dataChanged(index(row), index(row));
}

void IconListModel::setPicture(int row, int picture) {
  if (row < 0 || row >= entries_.size()) return;
  entries_[row].picture = picture;
  emit dataChanged(index(row), index(row));
}

// Linear scan; if keys repeat, the first row wins, and -1 means no row has the key.
int IconListModel::rowOfKey(int key) const {
  for (int i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == key) return i;
  }
  return -1;
}

void IconListModel::picturesChanged() {
  // One signal covers every row, limited to DecorationRole, because a change to the image list can
  // affect any row's picture.
  if (!entries_.isEmpty()) emit dataChanged(index(0), index(int(entries_.size()) - 1), {Qt::DecorationRole});
}

int IconListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : int(entries_.size());
}

QVariant IconListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= entries_.size()) return {};
  const Entry& e = entries_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the caption, which the delegate may clip after two lines.
    case Qt::ToolTipRole: return e.caption;
    // Goes through ImageList::at, so a stale picture number draws picture 0.
    case Qt::DecorationRole: return images_.at(e.picture);
    case KeyRole: return e.key;
    case PictureRole: return e.picture;
    default: return {};
  }
}

Qt::ItemFlags IconListModel::flags(const QModelIndex& index) const {
  // Only the empty area between entries takes drops; entries can be dragged but are not drop
  // targets themselves.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// ---- IconListView ----

namespace {

// Draws an entry as its picture with its caption centred below in up to two lines.
class IconEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kWidth = 96;

  static int lineHeight(const QStyleOptionViewItem& option) { return option.fontMetrics.height(); }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // 4 pixels of padding, the 48-pixel picture, 4 more, two text lines, then 4: with 16-pixel
    // lines that is 4+48+4+32+4 = 92.
    return QSize(kWidth, 4 + ImageList::kSize + 4 + 2 * lineHeight(option) + 4);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = option.rect.adjusted(2, 1, -2, -1);
    if (option.state & QStyle::State_Selected) {
      p->setPen(kLine);
      p->setBrush(kHoverGreen);
      // The half-pixel inset puts the one-pixel antialiased border on whole pixels.
      p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // Centred horizontally and 3 pixels below the top: in the 92-wide inset of a 96-wide cell, the
    // picture starts 22 pixels in.
    const QRect iconRect(r.x() + (r.width() - ImageList::kSize) / 2, r.y() + 3, ImageList::kSize, ImageList::kSize);
    p->drawPixmap(iconRect, picture);
    const QRect textRect(r.x() + 2, iconRect.bottom() + 4, r.width() - 4, 2 * lineHeight(option));
    p->setPen(option.palette.color(QPalette::Text));
    p->setFont(option.font);
    // The clip keeps a caption that wraps past two lines from drawing beyond them.
    p->setClipRect(textRect);
    p->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
    p->restore();
  }
};

}  // namespace

IconListView::IconListView(QWidget* parent) : QListView(parent) {
  setViewMode(QListView::IconMode);
  setIconSize(QSize(ImageList::kSize, ImageList::kSize));
  setItemDelegate(new IconEntryDelegate(this));
  const int line = fontMetrics().height();
  // Each grid cell is 8 pixels wider and 8 taller than the delegate's size hint, which leaves
  // space between entries.
  setGridSize(QSize(IconEntryDelegate::kWidth + 8, 4 + ImageList::kSize + 4 + 2 * line + 12));
  setResizeMode(QListView::Adjust);
  // Entries cannot be moved inside the view, so every drag goes through startDrag and its mime
  // data.
  setMovement(QListView::Static);
  setWrapping(true);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  // Drops arrive at the viewport, so it must accept them as well as the view.
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setFrameShape(QFrame::NoFrame);
  setViewportMargins(6, 6, 6, 6);
}

// Null when the view has no model, or one of another type.
IconListModel* IconListView::iconModel() const { return qobject_cast<IconListModel*>(model()); }

int IconListView::selectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  // With single selection the first selected index is the only one.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void IconListView::selectRow(int row) {
  if (!model()) return;
  const QModelIndex i = model()->index(row, 0);
  // A row out of range clears the selection instead of leaving an old one selected.
  if (!i.isValid()) {
    clearSelection();
    return;
  }
  // Makes the row current for the keyboard, then selects it explicitly, whatever selection the
  // current-index change made.
  setCurrentIndex(i);
  selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
}

// Ignores the offered actions and always copies the selected row, sent with this view's objectName
// as its source so the receiver can tell which list it came from.
void IconListView::startDrag(Qt::DropActions) {
  IconListModel* m = iconModel();
  const int row = selectedRow();
  if (!m || row < 0) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(makeEntryMime(DraggedEntry{objectName(), m->key(row), m->caption(row)}));
  drag->setPixmap(m->images().at(m->picture(row)));
  drag->setHotSpot(QPoint(ImageList::kSize / 2, ImageList::kSize / 2));
  // Runs until the drop ends; this view's model is not changed either way.
  drag->exec(Qt::CopyAction);
}

void IconListView::dragEnterEvent(QDragEnterEvent* event) {
  // Only entries in the private format are taken, from this list or any other picture list, and
  // the action is always copy.
  if (readDraggedEntry(event->mimeData(), nullptr)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void IconListView::dragMoveEvent(QDragMoveEvent* event) {
  // Checked again on every move, with the same test as on entering.
  if (readDraggedEntry(event->mimeData(), nullptr)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void IconListView::dropEvent(QDropEvent* event) {
  DraggedEntry entry;
  if (!readDraggedEntry(event->mimeData(), &entry)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The view only reports the entry; the handler of entryDropped decides what it means, for
  // example when sourceList names this same list.
  emit entryDropped(entry);
}

void IconListView::mousePressEvent(QMouseEvent* event) {
  // A right-click selects the entry under the mouse, if there is one, and skips QListView's own
  // handling; rightClicked is sent even over empty space.
  if (event->button() == Qt::RightButton) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid()) selectRow(i.row());
    emit rightClicked();
    return;
  }
  QListView::mousePressEvent(event);
}

void IconListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  // The base class runs first; the signal follows only a left double-click on an entry, not on
  // empty space.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit entryActivated();
}

void IconListView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return and Enter never reach QListView and do nothing without a selection; Delete behaves
      // the same way.
      if (selectedRow() >= 0) emit entryActivated();
      return;
    case Qt::Key_Delete:
      if (selectedRow() >= 0) emit deletePressed();
      return;
    default:
      QListView::keyPressEvent(event);
  }
}

}  // namespace pk
