#pragma once
// The manual, shown at the section of a help context. It is read from the
// program folder or the installation's share folder, else from the copy built
// into the program.
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QPushButton;

namespace pk {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // manualFile: the manual's page on disk; empty for the built-in copy.
  explicit HelpWindow(const QString& manualFile = {}, QWidget* parent = nullptr);
  void showContext(int context);
  int lastContext() const { return lastContext_; }
  QTextBrowser* browser() const { return browser_; }
  QPushButton* aboutButton() const { return about_; }
  QUrl manualUrl() const { return manual_; }

  // The anchor of a context in the manual ("c1004").
  static QString anchorOf(int context);

 signals:
  void aboutRequested();

 private:
  QTextBrowser* browser_;
  QPushButton* about_;
  QUrl manual_;
  int lastContext_ = 0;
};

}  // namespace pk
