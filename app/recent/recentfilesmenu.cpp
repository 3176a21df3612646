#include "recentfilesmenu.h"

#include "controlnames.h"
#include "recentfiles.h"

#include <QAction>

namespace app {

RecentFilesMenu::RecentFilesMenu(std::function<void(const std::string&)> open, QWidget* parent)
    : QMenu(QStringLiteral("Недавние файлы"), parent), open_(std::move(open)) {
  setObjectName(kRecentFilesMenu.toString());
  connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::refill);
  refill();
}

void RecentFilesMenu::refill() {
  clear();
  const std::vector<std::string> files = recentFiles();
  if (files.empty()) {
    addAction(QStringLiteral("(пусто)"))->setEnabled(false);
    return;
  }
  for (const std::string& file : files) {
    // The whole path: two files of one name in different folders stay apart. "&" would be
    // taken for an accelerator.
    QString text = QString::fromStdString(file);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = addAction(text);
    connect(entry, &QAction::triggered, this, [this, file] { open_(file); });
  }
}

}  // namespace app
