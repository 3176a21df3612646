#pragma once

#include <QMenu>

#include <functional>
#include <string>

namespace app {

/// The submenu of the files opened or saved last, newest first, read afresh each time it opens.
class RecentFilesMenu : public QMenu {
  Q_OBJECT
public:
  /// `open` runs with the path of the entry the user chooses.
  RecentFilesMenu(std::function<void(const std::string&)> open, QWidget* parent);

  /// Fills the entries from the stored list; an empty list shows one disabled entry.
  void refill();

private:
  std::function<void(const std::string&)> open_;
};

}  // namespace app
