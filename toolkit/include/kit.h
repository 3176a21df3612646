#pragma once

#include "dialogs.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace tk {

class Form;

/// The name-addressed layer the program talks to: windows, controls, properties, methods,
/// the event context, the dialogs and the end of the process.
class Kit {
public:
  Kit();
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  /// The first window registered is the main window.
  void addWindow(Form* form);
  Form* window(QStringView name) const;
  QObject* control(QStringView window, QStringView control) const;
  template <class T>
  T* controlAs(QStringView window, QStringView name) const {
    return dynamic_cast<T*>(control(window, name));
  }

  /// Properties of a control ("Value", "Col", "Row", "Width", "Height", "FontBold",
  /// "Enabled", "BACKCOLOR", "Item" n); an invalid value when nothing answers.
  QVariant getProperty(QStringView window, QStringView control, QStringView property, int item = 0) const;
  bool setProperty(QStringView window, QStringView control, QStringView property, const QVariant& value,
                   int item = 0);
  /// Properties of a window ("Width", "Height", "MinWidth", "MaxWidth", "MinHeight", "MaxHeight").
  QVariant getWindowProperty(QStringView window, QStringView property) const;
  bool setWindowProperty(QStringView window, QStringView property, int value);
  /// "Center", "Minimize", "Release"; false when the window or method is unknown.
  bool doMethod(QStringView window, QStringView method);
  /// The set-value operation: the text of a control, shaped by the program's rule.
  bool setValue(QStringView window, QStringView control, const QString& value);
  /// How set-value shapes a text before a control shows it; without one the text goes as given.
  void setValueRule(std::function<QString(const QString&)> rule) { valueRule_ = std::move(rule); }

  /// Runs a handler with the window and control names as its context, restoring the
  /// context of an outer handler afterwards.
  void runHandler(const QString& window, const QString& control, const std::function<void()>& handler);
  QString contextWindow() const { return context_.window; }
  QString contextControl() const { return context_.control; }

  Dialogs& dialogs() { return *dialogs_; }
  /// Puts other dialogs in place; the kit owns them.
  void setDialogs(std::unique_ptr<Dialogs> dialogs);
  bool openAddress(const QString& address) { return dialogs_->openAddress(address); }

  /// Ends the process with the code; tests put their own ending in place.
  void exitProcess(int code);
  void setExitHandler(std::function<void(int)> handler) { exit_ = std::move(handler); }

private:
  struct Context {
    QString window;
    QString control;
  };
  std::vector<Form*> windows_;
  Context context_;
  std::unique_ptr<Dialogs> dialogs_;
  std::function<void(int)> exit_;
  std::function<QString(const QString&)> valueRule_;
};

}  // namespace tk
