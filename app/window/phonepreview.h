#pragma once

#include "pagekind.h"

#include <QWidget>

#include <string>

class QTextBrowser;

namespace app {

/// A window of a telephone's screen size that shows a phone page as a telephone's browser lays it out.
class PhonePreview : public QWidget {
  Q_OBJECT

public:
  /// A window of its own, closed and deleted with its owner.
  explicit PhonePreview(QWidget* owner);

  /// Shows the page's bytes (UTF-8) as a page of the given kind; the scroll position stays.
  void showPage(const std::string& page, phonepage::PageKind kind);

  /// The page shown, byte for byte.
  const std::string& page() const { return page_; }
  phonepage::PageKind kind() const { return kind_; }
  QTextBrowser* browser() const { return browser_; }

  /// The screen of a telephone the kind of page is made for; the window is as high, and as wide
  /// where its title fits.
  static QSize screenSize(phonepage::PageKind kind);

private:
  QTextBrowser* browser_;
  std::string page_;
  phonepage::PageKind kind_ = phonepage::PageKind::Classic;
  bool shownOnce_ = false;
};

}  // namespace app
