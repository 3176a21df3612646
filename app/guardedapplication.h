#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace app {

/// The application object that turns an unexpected error in any event into a report.
class GuardedApplication : public QApplication {
public:
  using ErrorReport = std::function<void(const QString& kind, const QString& description)>;

  GuardedApplication(int& argc, char** argv);
  void setErrorReport(ErrorReport report) { report_ = std::move(report); }
  bool notify(QObject* receiver, QEvent* event) override;

  /// The readable type name of the exception in flight; call inside a catch block.
  static QString currentExceptionKind();

private:
  ErrorReport report_;
};

}  // namespace app
