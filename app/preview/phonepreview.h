#pragma once

#include "pagekind.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTextBrowser;
class QTextDocument;

namespace app {

class PageDocumentBuilder;
struct PageDocument;

/// A window of a telephone's screen size that shows a phone page as a telephone's browser lays it out.
class PhonePreview : public QWidget {
  Q_OBJECT

public:
  /// A window of its own, closed and deleted with its owner.
  explicit PhonePreview(QWidget* owner);
  ~PhonePreview() override;

  /// Shows the page's bytes (UTF-8) as a page of the given kind at once; the scroll position stays.
  void showPage(const std::string& page, phonepage::PageKind kind);
  /// Shows the page once it is read on another thread, while the window goes on answering; a
  /// newer page asked for meanwhile wins.
  void followPage(std::string page, phonepage::PageKind kind);
  /// The same for a page made on the other thread too, by `makePage`, which may touch nothing of
  /// the window's: a novel's page takes longer to write than a keystroke may wait.
  void followPage(std::function<std::string()> makePage, phonepage::PageKind kind);

  /// The page shown, byte for byte: a copy, as a newer page may replace it whenever events run.
  std::string page() const { return page_; }
  phonepage::PageKind kind() const { return kind_; }
  QTextBrowser* browser() const { return browser_; }

  /// The screen of a telephone the kind of page is made for; the window is as high, and as wide
  /// where its title fits.
  static QSize screenSize(phonepage::PageKind kind);

private:
  void fitTo(phonepage::PageKind kind);
  void follow(std::function<std::string()> makePage, phonepage::PageKind kind);
  void takeBuilt(const std::shared_ptr<PageDocument>& made);
  void present(PageDocument&& made);

  QTextBrowser* browser_;
  std::unique_ptr<PageDocumentBuilder> builder_;
  std::string page_;
  // The page last asked for, shown or still being read; empty when it was asked for as a page
  // still to be made, which is known only once made.
  std::string wanted_;
  std::uint64_t newest_ = 0;
  phonepage::PageKind kind_ = phonepage::PageKind::Classic;
  bool shownOnce_ = false;
};

}  // namespace app
