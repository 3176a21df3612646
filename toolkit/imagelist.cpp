/*
 * Cuts picture strips into equal images and uses them, three to an entry, as icons of a combo box.
 * Indexes returned by add stay valid because pictures are only ever appended.
 */
#include "imagelist.h"

#include "lazylistcombobox.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace tk {

ImageList::ImageList(QSize size, QObject* parent) : QObject(parent), size_(size) {}

int ImageList::add(const QImage& strip, int count) {
  // With 16 by 16 pictures and a count of 3, the strip must be 48 by 16; the cuts start at x 0, 16
  // and 32.
  if (count < 1 || strip.width() != count * size_.width() || strip.height() != size_.height()) return -1;
  const int first = this->count();
  for (int i = 0; i < count; ++i)
    images_.append(strip.copy(i * size_.width(), 0, size_.width(), size_.height()));
  return first;
}

QImage ImageList::image(int index) const {
  return index >= 0 && index < count() ? images_.at(index) : QImage();
}

void fillImageCombo(QComboBox& combo, const ImageList& images, const std::vector<QString>& texts) {
  if (auto* lazy = qobject_cast<LazyListComboBox*>(&combo))
    lazy->setIconSizeLater(images.imageSize());
  else
    combo.setIconSize(images.imageSize());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Entry 2, counted from 0, takes pictures 6 and 7; picture 8 is passed over. An index past the
    // end gives a null image, and so no icon.
    const int base = 3 * static_cast<int>(i);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(images.image(base)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(images.image(base + 1)), QIcon::Selected);
    combo.addItem(icon, texts[i]);
  }
  combo.setCurrentIndex(texts.empty() ? -1 : 0);
}

}  // namespace tk
