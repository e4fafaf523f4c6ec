/*
 * Reads the lists of accounts, items and presets that choosers show, finds free names for new
 * accounts and items, looks up and deletes categories, and stores a picture the user picks. Every
 * list goes through readEntries, which maps an id, name and icon column to a CatalogueEntry and
 * reads "\" in icons as "/". Name checks share exists, a count query bound by :name and, when a
 * type is given, :type. StoreChosenPicture touches only files: it returns the icon value to store,
 * relative to images/, or an error.
 */
#include "core/store/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/programfolder.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

QList<CatalogueEntry> readEntries(Stmt& s, const char* id, const char* name, const char* icon) {
  QList<CatalogueEntry> out;
  while (s.next()) {
    CatalogueEntry e;
    e.caption = s.text(name);
    e.key = int(s.integer(id));
    // A NULL icon gives an empty string rather than a path.
    e.icon = s.isNull(icon) ? QString() : normalSeparators(s.text(icon));
    out.append(e);
  }
  return out;
}

bool exists(TdmData& data, const QString& sql, const QString& name, std::optional<ItemType> type = {}) {
  Stmt s = data.db().prepare(sql);
  s.bind(":name", name);
  if (type) s.bind(":type", typeCode(*type));
  // A query that returns no row counts as the name not existing.
  return s.next() && s.integer(0) > 0;
}

// Whether two folders are the same folder on disk.
bool sameFolder(const QString& a, const QString& b) {
  // canonicalFilePath is empty for a path that does not exist, so two missing folders never match
  // here. The fallback then compares absolute, cleaned paths, so "a/../b" and "b" match.
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  if (!ca.isEmpty() && ca == cb) return true;
  return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

}  // namespace

namespace {
// defaults.type: 1 the kinds of account, 2 and 3 the suggested items.
constexpr int kAccountPresets = 1;

QList<CatalogueEntry> presets(TdmData& data, int type) {
  // sortNum sets the order, and defaultID breaks ties so that equal sortNums always come out the
  // same way.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT defaultID, name, icon FROM defaults WHERE type = :type ORDER BY sortNum, defaultID"));
  s.bind(":type", type);
  return readEntries(s, "defaultID", "name", "icon");
}
}  // namespace

QList<CatalogueEntry> AccountPresets(TdmData& data) { return presets(data, kAccountPresets); }

QList<CatalogueEntry> ItemPresets(TdmData& data, ItemType type) { return presets(data, typeCode(type)); }

std::optional<CatalogueEntry> DefaultEntry(TdmData& data, int defaultID) {
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT defaultID, name, icon FROM defaults WHERE defaultID = :id"));
  s.bind(":id", defaultID);
  const QList<CatalogueEntry> found = readEntries(s, "defaultID", "name", "icon");
  // When several rows come back, the first one read is taken.
  if (found.isEmpty()) return std::nullopt;
  return found.first();
}

QList<CatalogueEntry> AccountEntries(TdmData& data) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT accID, name, icon FROM accounts ORDER BY name"));
  return readEntries(s, "accID", "name", "icon");
}

QList<CatalogueEntry> ItemEntries(TdmData& data, ItemType type) {
  // catSystem = 0 leaves out items of the system categories, so they are never offered in these
  // lists.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT items.itemID, items.name, items.icon FROM items, categories "
      "WHERE items.catID = categories.catID AND categories.catSystem = 0 AND items.type = :type "
      "ORDER BY items.name"));
  s.bind(":type", typeCode(type));
  return readEntries(s, "itemID", "name", "icon");
}

namespace {
template <typename Taken>
QString firstFree(const QString& caption, Taken taken) {
  QString name = caption;
  // The caption itself is tried first, then "caption #2", "caption #3" and so on. For example,
  // with "Cash" and "Cash #2" taken, "Cash #3" comes back.
  for (int n = 2; taken(name); ++n) name = caption + QStringLiteral(" #") + QString::number(n);
  return name;
}
}  // namespace

QString FreeAccountName(TdmData& data, const QString& caption) {
  const QString sql = QStringLiteral("SELECT count(*) FROM accounts WHERE name = :name");
  return firstFree(caption, [&](const QString& name) { return exists(data, sql, name); });
}

QString FreeItemName(TdmData& data, const QString& caption, ItemType type) {
  const QString items = QStringLiteral("SELECT count(*) FROM items WHERE name = :name");
  const QString otherCategories =
      QStringLiteral("SELECT count(*) FROM categories WHERE name = :name AND type <> :type");
  return firstFree(caption, [&](const QString& name) {
    // A new item's name must match no item of either type and no category of the other type; a
    // category of the same type may share it.
    return exists(data, items, name) || exists(data, otherCategories, name, type);
  });
}

std::optional<int> CategoryByName(TdmData& data, const QString& name, ItemType type) {
  // Several categories with the same name and type give the one with the lowest catID.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT catID FROM categories WHERE name = :name AND type = :type ORDER BY catID"));
  s.bind(":name", name).bind(":type", typeCode(type));
  if (!s.next()) return std::nullopt;
  return int(s.integer(0));
}

bool CategoryNameTaken(TdmData& data, const QString& name, ItemType type) {
  return exists(data, QStringLiteral("SELECT count(*) FROM categories WHERE name = :name AND type = :type"),
                name, type);
}

int CategoryItemCount(TdmData& data, int catID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT COUNT(*) AS total FROM items WHERE catID = :catID"));
  s.bind(":catID", catID);
  return s.next() ? int(s.integer("total")) : 0;
}

void DeleteCategoryRow(TdmData& data, int catID) {
  // Only the category row is deleted; the items that name this catID are left unchanged here.
  data.db().prepare(QStringLiteral("DELETE FROM categories WHERE catID = :catID")).bind(":catID", catID).execute();
}

StoredPicture StoreChosenPicture(const QString& imagesDir, const QString& chosenFile,
                                 const QString& shippedImagesDir) {
  StoredPicture out;
  const QFileInfo chosen(normalSeparators(chosenFile));
  if (!chosen.isFile()) {
    out.error = QStringLiteral("The picture file %1 does not exist.").arg(QDir::toNativeSeparators(chosen.filePath()));
    return out;
  }
  const QString images = QDir::cleanPath(normalSeparators(imagesDir));
  const QString custom = images + QStringLiteral("/_custom");
  // mkpath also succeeds when the folder already exists, so this fails only when _custom/ cannot
  // be made.
  if (!QDir().mkpath(custom)) {
    out.error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(custom));
    return out;
  }
  const QString folder = chosen.absolutePath();
  const QString fileName = chosen.fileName();
  // A picture already in _custom/ keeps its place. One from images/ or the shipped images/ is
  // stored by its bare name, which imageFile later finds in either folder.
  if (sameFolder(folder, custom)) {
    out.icon = QStringLiteral("_custom/") + fileName;
  } else if (sameFolder(folder, images) || (!shippedImagesDir.isEmpty() && sameFolder(folder, shippedImagesDir))) {
    out.icon = fileName;
  } else {
    // An existing picture of that name in _custom/ stays as it is and is used.
    const QString target = custom + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(target) && !QFile::copy(chosen.absoluteFilePath(), target)) {
      out.error = QStringLiteral("The picture %1 could not be copied into %2.")
                      .arg(QDir::toNativeSeparators(chosen.absoluteFilePath()), QDir::toNativeSeparators(custom));
      return out;
    }
    // The value uses "/", as all stored paths do, e.g. "_custom/logo.png".
    out.icon = QStringLiteral("_custom/") + fileName;
  }
  return out;
}

}  // namespace pk
