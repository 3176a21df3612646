#pragma once

#include "pagedocument.h"

#include <QFont>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QThread;

namespace app {

/// Reads pages into documents on a thread of its own, so that a page near the text limit keeps
/// the window answering; only the newest page asked for is read.
class PageDocumentBuilder : public QObject {
  Q_OBJECT

public:
  /// The documents are handed to `home`'s thread, the thread of the widget that shows them.
  explicit PageDocumentBuilder(QThread* home);
  /// Waits for a page being read; one still waiting is dropped.
  ~PageDocumentBuilder() override;

  /// Replaces any page still waiting; safe from the window's thread while a page is being read.
  void build(std::uint64_t serial, std::string page, const QFont& font);

signals:
  /// Delivered on the home thread; the document belongs to the receiver.
  void built(std::shared_ptr<app::PageDocument> made);

private:
  struct Request {
    std::uint64_t serial = 0;
    std::string page;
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
