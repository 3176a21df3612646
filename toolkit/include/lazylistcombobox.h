#pragma once

#include <QComboBox>
#include <QSize>

namespace tk {

/// A combo box that makes its drop-down list when it is first opened, not when its font or
/// its icons' size is set.
class LazyListComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;

  /// The size of the entries' icons, in the box at once and in the list once it is made.
  /// QComboBox::setIconSize would make the list.
  void setIconSizeLater(const QSize& size);

  void showPopup() override;

protected:
  void changeEvent(QEvent* event) override;
  void initStyleOption(QStyleOptionComboBox* option) const override;

private:
  // Qt makes the list on every change of font, to give it the font: a change before the
  // first opening waits for it, as does the icons' size.
  bool fontPending_ = false;
  QSize iconSizePending_;
  bool opened_ = false;
};

}  // namespace tk
