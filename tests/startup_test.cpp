/*
 * Checks how the program starts, refuses to start and ends. Some tests call the functions that
 * work out the program's folder, the first document and the wording of a failure. The others run a
 * probe as a separate process and judge it by its output and exit code: a start prints STARTED
 * with the folder and the document, a message box prints MSGSTOP with its title and text. In the
 * mode "exit" the probe ends by itself, while "hold" keeps it running until it is stopped.
 */
#include "startup.h"

#include "failurereport.h"
#include "instancelock.h"
#include "proberun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <signal.h>

#include <gtest/gtest.h>

namespace {

using testwin::ProbeRun;

TEST(StartupTest, AppFolderKeepsItsOwnCase) {
  // The folder is what stands before the last slash. For "/lectorel" that is empty, and adding
  // "/lectorel.txt" still gives a path at the root; a name with no slash gives the current folder,
  // ".".
  const struct {
    const char* exe;
    const char* folder;
    const char* document;
  } cases[] = {
      {"/opt/Tools/Texts/lectorel", "/opt/Tools/Texts", "/opt/Tools/Texts/lectorel.txt"},
      {"/home/Пётр/Книги/lectorel", "/home/Пётр/Книги", "/home/Пётр/Книги/lectorel.txt"},
      {"/lectorel", "", "/lectorel.txt"},
      {"lectorel", ".", "./lectorel.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::appFolder(c.exe), c.folder) << c.exe;
    EXPECT_EQ(app::defaultDocument(app::appFolder(c.exe)), c.document) << c.exe;
  }
}

TEST(StartupTest, SettingsAtStart) {
  Settings settings;
  // The background and the start document get other values first, so the checks below show that
  // initSettings() replaces them.
  settings.pageBackground = Rgb{1, 2, 3};
  app::WindowSettings window;
  window.startDocument = "/elsewhere/story.txt";
  app::initSettings(settings, window, "/usr/local/Lectorel/lectorel");
  EXPECT_EQ(window.programFolder, "/usr/local/Lectorel");
  EXPECT_EQ(window.startDocument, app::documentsFolder() + "/noname") << "no default document there";
  EXPECT_EQ(settings.pageBackground, (Rgb{212, 208, 200}));
  EXPECT_EQ(window.colorRows[11].color, (Rgb{255, 128, 0}));
  // The colours are filled in here, but the names of the rows are left empty.
  for (const app::ColorRow& row : window.colorRows) EXPECT_TRUE(row.name.empty());
  EXPECT_EQ(window.sizeNames[1], "Средний");
  EXPECT_EQ(settings.pageSizes[1], 9);
}

// The default document is read from the program's folder when it is there; otherwise the
// document is a new one in the documents folder, which is the home when there is none.
TEST(StartupTest, TheDocumentAtStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // The place of the documents folder depends on HOME and on a settings file under
  // XDG_CONFIG_HOME, so both are led into the temporary folder and put back at the end.
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  QDir(home.path()).mkpath(QStringLiteral("prog"));
  Settings settings;
  app::WindowSettings window;
  const std::string exe = home.filePath(QStringLiteral("prog/lectorel")).toStdString();
  // Three starts follow, each with one thing more in place: nothing, then a Documents folder, then
  // the default document beside the program, which wins although Documents is still there.
  app::initSettings(settings, window, exe);
  EXPECT_EQ(window.startDocument, home.filePath(QStringLiteral("noname")).toStdString());
  QDir(home.path()).mkpath(QStringLiteral("Documents"));
  app::initSettings(settings, window, exe);
  EXPECT_EQ(window.startDocument, home.filePath(QStringLiteral("Documents/noname")).toStdString());
  QFile text(home.filePath(QStringLiteral("prog/lectorel.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // An empty file is enough for the document to be chosen.
  text.close();
  app::initSettings(settings, window, exe);
  EXPECT_EQ(window.startDocument, home.filePath(QStringLiteral("prog/lectorel.txt")).toStdString());
  qputenv("HOME", savedHome);
  // qgetenv gives an empty value for an unset variable too, so an empty one is removed and not set
  // to nothing.
  if (savedConfig.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST(StartupTest, ExecutablePathIsThisProgram) {
  // Only the last part is compared, since the folder depends on where the tests were built.
  const std::string path = app::executablePath();
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "app_test");
}

class StartupProcessTest : public testwin::ProbeFolders {};

TEST_F(StartupProcessTest, FirstStartOpensTheWindowWithTheDefaultDocument) {
  ProbeRun runner(lockFolder.path());
  // Starts at -1, so that a code never filled in cannot pass for success.
  int code = -1;
  const QString out = runner.run(probe, "exit", &code);
  const QString folder = probe.left(probe.lastIndexOf(u'/'));
  // No default document beside the probe: a new document in the home of the run.
  EXPECT_EQ(out, QStringLiteral("STARTED|%1|%2/noname\n").arg(folder, lockFolder.path()));
  EXPECT_EQ(code, 0);
}

TEST_F(StartupProcessTest, SecondStartWhileTheLockIsHeldInThisProcess) {
  // The lock is taken for the probe's own path, in the folder where the run will look for it, and
  // lives to the end of the test. The refused start is no failure: it tells the user and ends with
  // zero.
  const auto lock = tk::InstanceLock::acquire(probe.toStdString(), lockFolder.path().toStdString());
  ASSERT_EQ(lock.state(), tk::InstanceLock::State::Acquired);
  ProbeRun runner(lockFolder.path());
  int code = -1;
  EXPECT_EQ(runner.run(probe, "exit", &code), QStringLiteral("MSGSTOP|Lectorel|Программа уже запущена\n"));
  EXPECT_EQ(code, 0);
}

TEST_F(StartupProcessTest, RealSecondProcessIsRefusedAndACopyElsewhereStarts) {
  ProbeRun runner(lockFolder.path());
  QProcess first;
  runner.start(first, probe, "hold");
  // The output of the first start shows that it got through, so the second is tried only when the
  // lock is held.
  ASSERT_TRUE(first.waitForReadyRead(60000));
  ASSERT_TRUE(first.readAllStandardOutput().startsWith("STARTED|"));

  int code = -1;
  EXPECT_EQ(runner.run(probe, "exit", &code), QStringLiteral("MSGSTOP|Lectorel|Программа уже запущена\n"));
  EXPECT_EQ(code, 0);

  QTemporaryDir elsewhere;
  // The same program under another path has a lock of its own and starts while the first is still
  // running.
  const QString copy = elsewhere.filePath(QStringLiteral("lectorel"));
  ASSERT_TRUE(QFile::copy(probe, copy));
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(runner.run(copy, "exit", &code).startsWith(QStringLiteral("STARTED|") + elsewhere.path()));

  // Killed outright, the process has no chance to tidy up, so the lock must not depend on its
  // doing so.
  first.kill();
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_TRUE(runner.run(probe, "exit", &code).startsWith(QStringLiteral("STARTED|")))
      << "the lock ends with the process that held it";
  EXPECT_EQ(code, 0);
}

// An unexpected error, in the start or in an event, is told in the box in Russian and on stderr in
// the language of the locale, and the program ends with a failure.
TEST_F(StartupProcessTest, UnexpectedErrorIsToldAndEndsWithAFailure) {
  const struct {
    const char* mode;
    const char* error;  // the exception's type and description
  } errors[] = {{"throw", "std::out_of_range: index outside a list"},
                {"startfail", "std::runtime_error: no window today"}};
  for (const auto& e : errors) {
    const QString error = QString::fromLatin1(e.error);
    // The box must read the same in both rounds; the locale changes only the line on stderr.
    for (const bool russian : {false, true}) {
      ProbeRun runner(lockFolder.path());
      runner.setVariable(QStringLiteral("LC_ALL"), russian ? QStringLiteral("ru_RU.UTF-8") : QStringLiteral("C.UTF-8"));
      const testwin::ProbeResult run = runner.finish(probe, e.mode, {});
      EXPECT_TRUE(run.out.contains(
          QStringLiteral("MSGSTOP|Ошибка программы|Работа Lectorel прервана.\nПричина: непредвиденная ошибка %1\n")
              .arg(error)))
          << e.mode << ": " << run.out.toStdString();
      const QString line = russian ? QStringLiteral("lectorel: работа прервана: непредвиденная ошибка %1\n")
                                   : QStringLiteral("lectorel: stopped: unexpected error %1\n");
      EXPECT_TRUE(run.err.contains(line.arg(error))) << e.mode << ": " << run.err.toStdString();
      EXPECT_EQ(run.code, 1) << e.mode;
    }
  }
}

TEST(FailureReport, TheReasonNamesWhatTheUserCanActOn) {
  // The last argument picks Russian or English. Lack of memory and a file system error have
  // wordings of their own, while a type such as int is named as it is, with no colon after it when
  // there is no description.
  EXPECT_EQ(app::failureReason(QStringLiteral("std::bad_alloc"), QStringLiteral("std::bad_alloc"), true),
            QStringLiteral("не хватило памяти: std::bad_alloc"));
  // The type's name carries the inline namespace of the GNU library and must be recognised with
  // it.
  EXPECT_EQ(app::failureReason(QStringLiteral("std::filesystem::__cxx11::filesystem_error"), QString(), false),
            QStringLiteral("system error"));
  EXPECT_EQ(app::failureReason(QStringLiteral("int"), QString(), true), QStringLiteral("непредвиденная ошибка int"));
}

// Asked to end by the system, the program ends as its window does: with zero, and the
// hand-over server takes its socket with it.
TEST_F(StartupProcessTest, EndSignalsEndTheProgramInOrder) {
  // QDir counts sockets among system files, so without QDir::System the list would be empty and
  // the last check would prove nothing.
  const auto sockets = [this] {
    return QDir(lockFolder.path()).entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Files);
  };
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    ProbeRun runner(lockFolder.path());
    QProcess held;
    runner.start(held, probe, "hold");
    // The signal waits for this line: sent earlier, it could arrive before the program is ready to
    // handle it.
    ASSERT_FALSE(testwin::awaitLine(held, QStringLiteral("HOLDING")).isEmpty());
    EXPECT_EQ(sockets().size(), 1);
    ::kill(static_cast<pid_t>(held.processId()), signal);
    ASSERT_TRUE(held.waitForFinished(60000));
    // A signal left to its default action would show as a crash; a normal exit means the program
    // caught it and left by itself.
    EXPECT_EQ(held.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(held.exitCode(), 0);
    EXPECT_TRUE(sockets().isEmpty()) << sockets().join(u' ').toStdString();
  }
}

}  // namespace
