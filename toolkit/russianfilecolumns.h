#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace tk {

/// The file dialog's list in Russian where Qt's translation leaves it English: sizes, folders, dates.
class RussianFileColumns : public QIdentityProxyModel {
public:
  explicit RussianFileColumns(QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  /// Gives the dialog Qt's own widgets, these columns, and headers wide enough for their titles.
  static void applyTo(QFileDialog& dialog);
};

}  // namespace tk
