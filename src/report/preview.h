#pragma once
// The embedded report preview of the view pages: the prepared pages one under the
// other, fitted to the width, scrolled with the wheel or the keyboard. A page is
// painted only when it comes into view, so a long report shows at once.
#include <QWidget>

#include "report/document.h"

namespace pk::report {

class PageView;

class ReportPreview : public QWidget {
  Q_OBJECT
 public:
  explicit ReportPreview(QWidget* parent = nullptr);
  ~ReportPreview() override;

  // Shows the document's pages (replacing what was shown), from the top.
  void setDocument(const Document& document);
  void setDocument(Document&& document);
  const Document& document() const { return document_; }
  int pageCount() const { return document_.pageCount(); }

  // Gives the keyboard focus to the page view.
  void takeFocus();
  // Scrolls as a mouse-wheel turn of this delta would (120 per notch; positive scrolls up).
  void scrollByWheel(int delta);
  int scrollPosition() const;
  // The widget the pages are painted on (a page can wait for its first painting).
  QWidget* surface() const;

 private:
  Document document_;
  PageView* view_ = nullptr;
};

}  // namespace pk::report
