#pragma once

#include <QObject>

#include <functional>
#include <string>

/// Takes files dropped on the widgets it watches and hands the first local one on to be opened.
class FileDrop : public QObject {
  Q_OBJECT
public:
  using Opener = std::function<void(const std::string& path)>;
  FileDrop(Opener open, QObject* parent);
  /// Watches a widget: it accepts file drops, which no longer reach its own handling.
  void watch(QWidget* widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Opener open_;
};
