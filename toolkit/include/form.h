#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QMenu;

namespace tk {

class SizeEdge;
class StatusBar;

/// A frameless top-level window with a sizing border, a status bar at its foot and one context
/// menu for all its controls.
class Form : public QWidget {
  Q_OBJECT
public:
  explicit Form(const QString& title, QWidget* parent = nullptr);

  void setStatusBar(StatusBar* bar);
  StatusBar* statusBar() const { return statusBar_; }
  void setContextMenu(QMenu* menu);
  QMenu* contextMenu() const { return menu_; }
  /// Where on the screen the context menu last opened.
  QPoint contextMenuPosition() const { return menuPosition_; }

  /// Ends the definition: adds the sizing border over the controls.
  void endDefinition();
  /// Size events reach the program only once the window is activated.
  void setActivated(bool on) { activated_ = on; }
  bool isActivated() const { return activated_; }

  /// The topmost control (a child of the window's own) under a point of the window, or null.
  QWidget* controlAt(QPoint pos) const;
  /// Centres the window on the whole screen, not only its work area.
  void centerOnScreen();

signals:
  /// The size changed (not minimized; maximized too), after the status bar's layout.
  void resized();
  /// The system asked the window to close.
  void closeRequested();
  /// The context menu is about to open for this control.
  void contextMenuOpening(QWidget* control);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placeEdges();
  bool openContextMenu(QWidget* target, QPoint globalPos);

  StatusBar* statusBar_ = nullptr;
  QMenu* menu_ = nullptr;
  QPoint menuPosition_;
  QList<SizeEdge*> edges_;
  bool activated_ = false;
};

}  // namespace tk
