#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <vector>

class QComboBox;

namespace tk {

/// Pictures of one fixed size, numbered from 0 in the order added.
class ImageList : public QObject {
  Q_OBJECT
public:
  ImageList(QSize size, QObject* parent = nullptr);

  /// Appends count pictures cut side by side from strip; -1 (nothing added) unless the
  /// strip is exactly count pictures wide and one picture high.
  int add(const QImage& strip, int count = 1);

  QSize imageSize() const { return size_; }
  int count() const { return static_cast<int>(images_.size()); }
  QImage image(int index) const;

private:
  QSize size_;
  QList<QImage> images_;
};

/// Gives the picker one entry per text: entry k shows picture 3k-3, and 3k-2 while chosen.
void fillImageCombo(QComboBox& combo, const ImageList& images, const std::vector<QString>& texts);

}  // namespace tk
