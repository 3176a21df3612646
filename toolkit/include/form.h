#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QMenu;

namespace tk {

class SizeEdge;
class StatusBar;

/// A frameless top-level window whose controls are reached by name, letter case ignored.
class Form : public QWidget {
  Q_OBJECT
public:
  Form(const QString& name, const QString& title, QWidget* parent = nullptr);

  /// The name the status bar is registered under.
  static constexpr QStringView kStatusBarName = u"StatusBar";

  const QString& name() const { return name_; }

  /// Registers a control under its name; widgets and menu entries alike.
  void addControl(const QString& name, QObject* control);
  QObject* control(QStringView name) const;
  /// The names of the controls in the order they were added.
  QStringList controlNames() const;

  void setStatusBar(StatusBar* bar);
  StatusBar* statusBar() const { return statusBar_; }
  void setContextMenu(QMenu* menu);
  QMenu* contextMenu() const { return menu_; }

  /// Ends the definition: adds the sizing border over the controls.
  void endDefinition();
  /// Size events reach the program only once the window is activated.
  void setActivated(bool on) { activated_ = on; }
  bool isActivated() const { return activated_; }

  /// The topmost registered widget under a point of the window, or null.
  QWidget* controlAt(QPoint pos) const;

  static QString key(QStringView name);

signals:
  /// The size changed (neither minimized nor maximized), after the status bar's layout.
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

  QString name_;
  std::vector<std::pair<QString, QPointer<QObject>>> controls_;
  QList<QString> names_;
  StatusBar* statusBar_ = nullptr;
  QMenu* menu_ = nullptr;
  QList<SizeEdge*> edges_;
  bool activated_ = false;
};

}  // namespace tk
