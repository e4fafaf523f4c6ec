/*
 * Implements the item dialog shared by the income and outgoing pages. It edits a working copy of
 * the caller's ItemRecord and writes it back only after a successful save. The category box is
 * refilled from the data store whenever categories change, and its typed text is matched against
 * the entries with letter case ignored. UpdateCategoryButtons then snaps the text to the matching
 * entry and enables rename and delete. OK first creates a typed category when needed, reloads a
 * stored item, sets the chosen catID and only then runs the base OK.
 */
#include "setup/tfrmitemdlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/store/catalogue.h"
#include "core/store/tdmdata.h"
#include "setup/tfeditcategory.h"
#include "ui/look.h"

namespace pk {

namespace {
const QString kNoCategory = QStringLiteral("Please choose a category or type the name of a new one.");

// Makes one of the small square buttons beside the category box. The colour is the glyph's, and
// the disabled style greys the button while no category matches.
QToolButton* boxButton(QWidget* parent, const QString& name, const QString& glyph, const QString& hint,
                       const QColor& colour) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(glyph);
  b->setToolTip(hint);
  b->setCursor(Qt::PointingHandCursor);
  b->setFixedSize(30, 28);
  b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 14pt; font-weight: bold; border: 1px solid "
                                  "%2; border-radius: 3px; background: white; }"
                                  "QToolButton:hover { background: %3; }"
                                  "QToolButton:disabled { color: %4; border-color: %5; }")
                       .arg(colour.name(), kLine.name(), kHoverGreen.name(), kDisabledText.name(),
                            kDisabledBorder.name()));
  return b;
}
}  // namespace

// work_ starts as a copy of item, so the caller's record changes only in saveRecord, and
// cancelRecord copies item back over work_.
TfrmItemDlg::TfrmItemDlg(AppContext& context, ItemRecord& item, bool existing, ItemType type, QWidget* parent)
    : TfrmBasDlg(context, parent), item_(item), work_(item), existing_(existing), type_(type) {
  auto* layout = new QVBoxLayout(mainPanel);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(8);
  lbCategory = new QLabel(mainPanel);
  lbCategory->setObjectName(QStringLiteral("lbCategory"));
  lbCategory->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kGreen.name()));
  layout->addWidget(lbCategory);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  cbCategories = new QComboBox(mainPanel);
  cbCategories->setObjectName(QStringLiteral("cbCategories"));
  cbCategories->setEditable(true);
  // The box itself never adds typed text to the list; AddTypedCategory saves a new category and
  // refills the list instead.
  cbCategories->setInsertPolicy(QComboBox::NoInsert);
  cbCategories->setCompleter(nullptr);  // what people type stays as typed
  cbCategories->setMinimumWidth(240);
  cbCategories->setMaxVisibleItems(14);
  cbCategories->lineEdit()->setMaxLength(32);  // an item carries its category's name in 32 characters
  // The filter lets eventFilter catch Enter in the box's text field before the box or the dialog's
  // default button sees it.
  cbCategories->lineEdit()->installEventFilter(this);
  row->addWidget(cbCategories, 1);
  btnEdit = boxButton(mainPanel, QStringLiteral("btnEdit"), QStringLiteral("\u270E"),
                      QStringLiteral("Rename this category"), kGreen);
  btnCategories = boxButton(mainPanel, QStringLiteral("btnCategories"), QStringLiteral("\u2715"),
                            QStringLiteral("Delete this category"), kAlertText);
  row->addWidget(btnEdit);
  row->addWidget(btnCategories);
  layout->addLayout(row);
  layout->addStretch(1);

  connect(cbCategories, &QComboBox::editTextChanged, this, &TfrmItemDlg::UpdateCategoryButtons);
  connect(cbCategories, &QComboBox::currentIndexChanged, this, &TfrmItemDlg::UpdateCategoryButtons);
  connect(btnEdit, &QToolButton::clicked, this, &TfrmItemDlg::btnEditClick);
  connect(btnCategories, &QToolButton::clicked, this, &TfrmItemDlg::btnCategoriesClick);
  // The box is still empty here, so both buttons start disabled until FormShow fills the list.
  UpdateCategoryButtons();
}

void TfrmItemDlg::setTexts(const QString& caption, const QString& label, const QString& pictureSubfolder) {
  setWindowTitle(caption);
  lbCategory->setText(label);
  pictureSubfolder_ = pictureSubfolder;
}

// Runs once, on the first show, since the base showEvent calls it; a catID that is 0 or not in the
// list leaves the box empty.
void TfrmItemDlg::FormShow() {
  fillBox();
  selectCatID(work_.catID);
  cbCategories->setFocus();
  loadIconPicture(work_.icon);
  UpdateCategoryButtons();
}

void TfrmItemDlg::fillBox() {
  // updating_ keeps the clear and the adds from running UpdateCategoryButtons against a half-built
  // list.
  updating_ = true;
  cbCategories->clear();
  for (const auto& [name, catID] : FillCategoryList(ctx.data, type_)) cbCategories->addItem(name, catID);
  updating_ = false;
}

void TfrmItemDlg::selectCatID(int catID) {
  // A catID of 0 or less selects nothing, and findData answers -1 for an unknown one; in both
  // cases the edit text is then emptied.
  const int row = catID > 0 ? cbCategories->findData(catID) : -1;
  cbCategories->setCurrentIndex(row);
  if (row < 0) cbCategories->setEditText(QString());
}

int TfrmItemDlg::matchingRow() const {
  const QString text = cbCategories->currentText().trimmed();
  // Blank or spaces-only text matches nothing, so the buttons stay disabled.
  if (text.isEmpty()) return -1;
  // The whole text, letter case ignored.
  return cbCategories->findText(text, Qt::MatchFixedString);
}

int TfrmItemDlg::selectedCatID() const {
  const int row = matchingRow();
  // 0 means no match, and callers treat any catID <= 0 as having no category.
  return row < 0 ? 0 : cbCategories->itemData(row).toInt();
}

void TfrmItemDlg::UpdateCategoryButtons() {
  if (updating_) return;
  const int row = matchingRow();
  btnEdit->setEnabled(row >= 0);
  btnCategories->setEnabled(row >= 0);
  // Example: typing "food" while the list holds "Food" matches that row, and the text is replaced
  // with "Food" so the saved name keeps the list's spelling. The test keeps the rewrite from
  // running again once the text matches exactly, and updating_ blocks the signals that the rewrite
  // itself emits.
  if (row >= 0 && (cbCategories->currentIndex() != row || cbCategories->currentText() != cbCategories->itemText(row))) {
    updating_ = true;
    cbCategories->setCurrentIndex(row);
    cbCategories->setEditText(cbCategories->itemText(row));
    updating_ = false;
  }
}

bool TfrmItemDlg::AddTypedCategory() {
  // Text that already matches an entry needs no new category.
  if (matchingRow() >= 0) return true;
  const QString name = cbCategories->currentText().trimmed();
  if (name.isEmpty()) {
    // A category without a name would give the item no name.
    ctx.prompter.message(MessageKind::Warning, kNoCategory);
    cbCategories->setFocus();
    return false;
  }
  // NewCategory supplies a record of this item type. A failed SaveCategory answers no ID, and the
  // dialog stays open.
  CategoryRecord category = NewCategory(ctx.data, type_);
  category.name = name;
  const std::optional<int> catID = SaveCategory(ctx.data, category);
  if (!catID) return false;
  // The list is refilled so the new category appears and can be selected by its ID.
  fillBox();
  selectCatID(*catID);
  UpdateCategoryButtons();
  return true;
}

void TfrmItemDlg::acOkExecute() {
  if (!AddTypedCategory()) return;  // the dialog stays open
  if (existing_) {
    // The item as it is stored now (a rename here changed its name), with the
    // picture chosen in this dialog.
    const QString icon = work_.icon;
    // If the stored item cannot be loaded, work_ keeps the dialog's copy.
    if (std::optional<ItemRecord> stored = LoadItem(ctx.data, work_.itemID)) work_ = *stored;
    work_.icon = icon;
  }
  const int catID = selectedCatID();
  // The base OK runs only with a real category; otherwise the warning shows and the dialog stays
  // open.
  if (catID <= 0) {
    ctx.prompter.message(MessageKind::Warning, kNoCategory);
    return;
  }
  work_.catID = catID;
  TfrmBasDlg::acOkExecute();
}

bool TfrmItemDlg::saveRecord() {
  // The item takes its category's name as the dialog's list of this type shows it.
  if (SaveItem(ctx.data, work_, type_) == SaveResult::Refused) return false;
  // The caller's record is updated only after the store accepted the item. A refusal leaves item_
  // as it was, and the base OK then drops work_.
  item_ = work_;
  return true;
}

void TfrmItemDlg::lbChangeIconClick() {
  // Each press of the link starts in the type's own subfolder of the shipped images, while a click
  // on the picture keeps whatever pictureFolder holds.
  pictureFolder = ctx.folder.shippedImagesDir() + pictureSubfolder_;
  TfrmBasDlg::lbChangeIconClick();
}

bool TfrmItemDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cbCategories->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter creates a typed category and saves the item in one step.
      if (AddTypedCategory()) acOkExecute();
      // Enter is consumed in every case, so it never also reaches the default OK button.
      return true;
    }
  }
  return TfrmBasDlg::eventFilter(watched, event);
}

void TfrmItemDlg::btnCategoriesClick() {
  // The click ends before any question when work_.catID is 0 or less.
  if (work_.catID <= 0) return;
  if (ctx.prompter.ask(MessageKind::Warning, QStringLiteral("Are you sure you want to delete this category?"),
                       Buttons::YesNo) != Answer::Yes) {
    return;
  }
  const int catID = selectedCatID();
  if (catID <= 0) return;
  // A category that any item still uses is kept; only an unused one is deleted.
  if (CategoryItemCount(ctx.data, catID) > 0) {
    ctx.prompter.message(MessageKind::Warning,
                         QStringLiteral("The category cannot deleted because it is being used in item(s)"));
    return;
  }
  DeleteCategoryRow(ctx.data, catID);
  fillBox();
  // After the delete, the box moves to the first remaining entry, or is emptied when none remain.
  cbCategories->setCurrentIndex(cbCategories->count() > 0 ? 0 : -1);
  if (cbCategories->count() == 0) cbCategories->setEditText(QString());
  UpdateCategoryButtons();
}

void TfrmItemDlg::btnEditClick() {
  const int catID = selectedCatID();
  if (catID <= 0) return;
  QString name = cbCategories->currentText();
  // EditCategoryName may change name, and its answer picks the branch: Free saves the new name,
  // Taken reports that the name exists, and Cancelled does nothing.
  switch (EditCategoryName(ctx, name, type_, this)) {
    case CategoryEdit::Free: {
      std::optional<CategoryRecord> category = LoadCategory(ctx.data, catID);
      if (!category) return;
      category->name = name;
      // Saving renames the category's items too.
      if (!SaveCategory(ctx.data, *category)) return;
      fillBox();
      // Selecting by ID rather than by text keeps the renamed category chosen.
      selectCatID(catID);
      UpdateCategoryButtons();
      break;
    }
    case CategoryEdit::Taken:
      ctx.prompter.message(MessageKind::Plain, QStringLiteral("Category with that name already Exist"));
      break;
    case CategoryEdit::Cancelled:
      break;
  }
}

TfrmIncomeDlg::TfrmIncomeDlg(AppContext& context, ItemRecord& item, bool existing, QWidget* parent)
    : TfrmItemDlg(context, item, existing, ItemType::Income, parent) {
  setObjectName(QStringLiteral("frmIncomeDlg"));
  // The two subclasses differ only in item type, texts and the picture subfolder under the shipped
  // images.
  setTexts(QStringLiteral("Income Details"), QStringLiteral("My Income Item"), QStringLiteral("incoming"));
}

TfrmOutgoingDlg::TfrmOutgoingDlg(AppContext& context, ItemRecord& item, bool existing, QWidget* parent)
    : TfrmItemDlg(context, item, existing, ItemType::Outgoing, parent) {
  setObjectName(QStringLiteral("frmOutgoingDlg"));
  setTexts(QStringLiteral("Outgoing Details"), QStringLiteral("My Outgoing Item"), QStringLiteral("outgoing"));
}

}  // namespace pk
