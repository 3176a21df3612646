#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class QHelpEvent;

namespace tk {

class SizeGrip;

/// The window's status bar: items of fixed widths at the right, the first one takes the rest.
class StatusBar : public QWidget {
  Q_OBJECT
public:
  struct Item {
    QString text;
    int width = 0;      // ignored for the first item, which takes the rest
    QPixmap picture;    // drawn square, before the text
    bool flat = false;  // no border
    bool tip = false;   // the whole text in a tooltip, for a text the item may cut
    bool path = false;  // a path: too long for the item, its folder is elided, never its name
  };

  explicit StatusBar(QWidget* parent = nullptr);

  /// Sets the items; the first item's text fixes its least width.
  void setItems(const QVector<Item>& items);
  int count() const { return static_cast<int>(items_.size()); }
  /// Items are numbered from 1; unknown numbers read as empty and ignore writes.
  QString itemText(int number) const;
  void setItemText(int number, const QString& text);
  /// Sets an item's width (not the first one's); an item of width 0 is not drawn. An item that
  /// had width 0 in setItems takes its width from the first item's least width.
  void setItemWidth(int number, int width);
  /// The text as the item shows it at the bar's present size: a path with its folder elided.
  QString shownText(int number) const;

  /// The least width of item 1: its first text plus 6, and never under 70.
  int leastFirstWidth() const { return leastFirst_; }
  /// The right edges of the items at the bar's present size.
  QVector<int> rightEdges() const;
  QRect itemRect(int number) const;
  int preferredHeight() const;
  SizeGrip* grip() const { return grip_; }

signals:
  /// A click on an item, numbered from 1.
  void itemClicked(int number);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void placeGrip();
  void showTip(const QHelpEvent& help);
  int itemAt(QPoint pos) const;
  QRect textRect(int number) const;

  QVector<Item> items_;
  QVector<bool> optional_;  // the item had width 0 in setItems
  int leastFirst_ = 70;
  int pressedItem_ = 0;
  SizeGrip* grip_;
};

}  // namespace tk
