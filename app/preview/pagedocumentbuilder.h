#pragma once

#include "pagedocument.h"

#include <QFont>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QThread;

namespace app {

/// Makes pages and reads them into documents on a thread of its own, so that a novel's page keeps
/// the window answering; only the newest page asked for is made and read.
class PageDocumentBuilder : public QObject {
  Q_OBJECT

public:
  /// The documents are handed to `home`'s thread, the thread of the widget that shows them.
  explicit PageDocumentBuilder(QThread* home);
  /// Waits for a page being read; one still waiting is dropped.
  ~PageDocumentBuilder() override;

  /// Makes the page on this thread; it may touch nothing of the window's, only what it holds.
  using PageMaker = std::function<std::string()>;

  /// Replaces any page still waiting; safe from the window's thread while a page is being read.
  void build(std::uint64_t serial, PageMaker page, const QFont& font);

signals:
  /// Delivered on the home thread; the document belongs to the receiver.
  void built(std::shared_ptr<app::PageDocument> made);

private:
  struct Request {
    std::uint64_t serial = 0;
    PageMaker page;
    QFont font;
  };
  void run();

  QThread* home_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> waiting_;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace app
