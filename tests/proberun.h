#pragma once

// Starts the probe program, which starts like lectorel but prints its message boxes, as a real
// process with its own instance lock folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "guiapp.h"

namespace testwin {

/// What a finished run printed and how it ended.
struct ProbeResult {
  QString out;
  QString err;
  int code = -1;
};

/// Runs the probe program; the exit code of a run that does not end normally is -1.
class ProbeRun {
public:
  explicit ProbeRun(const QString& lockFolder) {
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), lockFolder);
    // The home of the runs, without a documents folder: new documents are "noname" in it.
    environment_.insert(QStringLiteral("HOME"), lockFolder);
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), lockFolder + QStringLiteral("/config"));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  /// Sets a variable of the runs' environment, such as the locale.
  void setVariable(const QString& name, const QString& value) { environment_.insert(name, value); }
  void start(QProcess& process, const QString& program, const char* mode, const QStringList& args = {}) {
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("LECTOREL_PROBE_MODE"), QString::fromLatin1(mode));
    process.setProcessEnvironment(environment);
    process.start(program, args);
  }
  QString run(const QString& program, const char* mode, int* code) {
    const ProbeResult result = finish(program, mode, {});
    *code = result.code;
    return result.out;
  }
  ProbeResult finish(const QString& program, const char* mode, const QStringList& args,
                     const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    start(process, program, mode, args);
    process.waitForFinished(60000);
    return {QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
  }

private:
  QProcessEnvironment environment_;
};

/// Reads a running process's output until a line starts with prefix; that line, or empty.
inline QString awaitLine(QProcess& process, const QString& prefix) {
  while (true) {
    while (process.canReadLine()) {
      const QString line = QString::fromUtf8(process.readLine()).chopped(1);
      if (line.startsWith(prefix)) return line;
    }
    if (!process.waitForReadyRead(60000)) return {};
  }
}

/// A private lock folder and a documents folder for runs of the probe program.
class ProbeFolders : public ::testing::Test {
protected:
  void SetUp() override {
    lectorel::testing::ensureApplication();
    ASSERT_TRUE(lockFolder.isValid());
    ASSERT_TRUE(docs.isValid());
    QFile::setPermissions(lockFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QTemporaryDir lockFolder;
  QTemporaryDir docs;
  const QString probe = QStringLiteral(LECTOREL_PROBE);
};

}  // namespace testwin
