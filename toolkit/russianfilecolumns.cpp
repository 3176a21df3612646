#include "russianfilecolumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace tk {

namespace {

// The columns of Qt's file list.
enum Column { Name, Size, Type, Modified };

}  // namespace

RussianFileColumns::RussianFileColumns(QObject* parent) : QIdentityProxyModel(parent) {}

// Qt names sizes with the system locale's units and folders with a text its Russian catalogue
// lacks; the window speaks Russian whatever the locale.
QVariant RussianFileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || index.column() == Name)
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  switch (index.column()) {
    case Size:
      if (files->isDir(source)) break;
      return russian.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
    case Type:
      if (files->isDir(source)) return QStringLiteral("Папка");
      break;
    case Modified: return russian.toString(files->lastModified(source), QLocale::ShortFormat);
    default: break;
  }
  return QIdentityProxyModel::data(index, role);
}

void RussianFileColumns::applyTo(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new RussianFileColumns(&dialog));
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!list) return;
  // The name takes the room left; the other columns are as wide as their titles and contents.
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(Name, QHeaderView::Stretch);
  for (const int column : {Size, Type, Modified})
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace tk
