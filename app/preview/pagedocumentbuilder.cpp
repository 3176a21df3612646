#include "pagedocumentbuilder.h"

#include <QTextDocument>
#include <QThread>

#include <new>

namespace app {

PageDocumentBuilder::PageDocumentBuilder(QThread* home) : home_(home), worker_([this] { run(); }) {}

PageDocumentBuilder::~PageDocumentBuilder() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    waiting_.reset();
  }
  wake_.notify_one();
  worker_.join();
}

void PageDocumentBuilder::build(std::uint64_t serial, PageMaker page, const QFont& font) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = Request{serial, std::move(page), font};
  }
  wake_.notify_one();
}

void PageDocumentBuilder::run() {
  for (;;) {
    Request next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || waiting_.has_value(); });
      if (ending_) return;
      next = std::move(*waiting_);
      waiting_.reset();
    }
    std::shared_ptr<PageDocument> made;
    try {
      std::string page = next.page();
      // What the page was made from goes before the page is read, which needs the room.
      next.page = {};
      made = std::make_shared<PageDocument>(makePageDocument(std::move(page), next.font));
      made->serial = next.serial;
    } catch (const std::bad_alloc&) {
      // A page too big for the memory left is not shown; the preview keeps the one it has.
      continue;
    }
    // Only the thread a document lives in may give it away.
    made->document->moveToThread(home_);
    emit built(made);
  }
}

}  // namespace app
