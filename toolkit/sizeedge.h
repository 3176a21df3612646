#pragma once

#include <QWidget>

namespace tk {

/// A thin strip along a frameless window's edge that hands a press to the system's resize.
class SizeEdge : public QWidget {
  Q_OBJECT
public:
  SizeEdge(Qt::Edges edges, QWidget* parent);
  Qt::Edges edges() const { return edges_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  Qt::Edges edges_;
};

}  // namespace tk
