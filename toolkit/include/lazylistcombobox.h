#pragma once

#include <QComboBox>

namespace tk {

/// A combo box that makes its drop-down list when it is first opened, not when its font is set.
class LazyListComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;

  void showPopup() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  // Qt makes the list on every change of font, to give it the font: a change before the
  // first opening waits for it.
  bool fontPending_ = false;
  bool opened_ = false;
};

}  // namespace tk
