/*
 * Checks command-line handling at two levels: the parser and its message texts are called
 * directly, then the program is started as a child process and judged by its exit code and output.
 * The process tests share a fixture that copies two stories into a documents folder and hands that
 * folder to the run. The child reports what it did in stdout lines such as STARTED, DOCUMENT and
 * MSGSTOP, which the tests compare with the paths and texts they expect. Locale and display are
 * set through the child's environment, so the test process keeps its own.
 */
#include "commandline.h"

#include "proberun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::CommandLine;
using testwin::ProbeResult;
using testwin::ProbeRun;

TEST(CommandLineTest, FilesOptionsAndFolders) {
  using Action = CommandLine::Action;
  // A relative name is joined to the given folder and tidied, so ./docs/../story.htm becomes
  // /home/u/story.htm, while the ignored names stay as typed. After "--" even --help is a file
  // name, and a lone "-" is one too. Help wins over a file or --version before it, and --version
  // wins over an unknown option after it; in these cases, as in errors, no file is set.
  const struct {
    std::vector<std::string> args;
    Action action;
    std::optional<std::string> file;
    std::vector<std::string> ignored;
  } cases[] = {
      {{}, Action::Run, std::nullopt, {}},
      {{"story.txt"}, Action::Run, "/home/u/story.txt", {}},
      {{"./docs/../story.htm"}, Action::Run, "/home/u/story.htm", {}},
      {{"/srv/Книги/текст.txt"}, Action::Run, "/srv/Книги/текст.txt", {}},
      {{"a.txt", "b.txt", "/c.htm"}, Action::Run, "/home/u/a.txt", {"b.txt", "/c.htm"}},
      {{"--", "-notes.txt", "--help"}, Action::Run, "/home/u/-notes.txt", {"--help"}},
      {{"-"}, Action::Run, "/home/u/-", {}},
      {{"story.txt", "--help"}, Action::Help, std::nullopt, {}},
      {{"--version", "--help"}, Action::Help, std::nullopt, {}},
      {{"--version", "-x"}, Action::Version, std::nullopt, {}},
      {{"-x", "story.txt"}, Action::UsageError, std::nullopt, {}},
      {{"--open=story.txt"}, Action::UsageError, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    // The arguments joined together label a failure, since the cases have no names.
    std::string args;
    for (const std::string& arg : c.args) args += arg + " ";
    const CommandLine line = app::parseCommandLine(c.args, "/home/u");
    EXPECT_EQ(line.action, c.action) << args;
    EXPECT_EQ(line.file, c.file) << args;
    EXPECT_EQ(line.ignored, c.ignored) << args;
  }
  // With several unknown options the first one is named.
  EXPECT_EQ(app::parseCommandLine({"-x", "-y"}, "/").error, "unknown option -x");
  EXPECT_EQ(app::parseCommandLine({"story.txt"}, "").file, "story.txt") << "no folder known: as given";
}

TEST(CommandLineTest, TextsForTheTerminal) {
  EXPECT_EQ(app::versionText(), "Lectorel v1.1\n");
  EXPECT_TRUE(app::helpText().starts_with("usage: lectorel [FILE]\n"));
  // The quotes keep a name with a space, such as c d.htm, apart from its neighbours.
  EXPECT_EQ(app::ignoredFilesText({"b.txt", "c d.htm"}),
            "lectorel: one file is opened at a time; ignored: \"b.txt\" \"c d.htm\"\n");
  EXPECT_EQ(app::usageErrorText(app::parseCommandLine({"-x"}, "/")),
            "lectorel: unknown option -x\nTry 'lectorel --help' for more information.\n");
}

// The program started with arguments, as a file manager or a terminal starts it.
class CommandLineProcessTest : public testwin::ProbeFolders {
protected:
  void SetUp() override {
    ProbeFolders::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // here before its folders are used.
    if (HasFatalFailure()) return;
    for (const char* name : {"story.txt", "story.htm"})
      ASSERT_TRUE(QFile::copy(kData + QString::fromLatin1(name), docs.filePath(QString::fromLatin1(name))));
  }
  ProbeResult start(const char* mode, const QStringList& args) {
    // The documents folder goes along with the run, and a bare story.txt is expected to open from
    // it.
    return ProbeRun(lockFolder.path()).finish(probe, mode, args, docs.path());
  }
  // The line a run prints for its open document. Line breaks inside the text come as a backslash
  // and an n, as in kStory, so the whole document stays on one line.
  QString document(const QString& path, const QString& text) {
    return QStringLiteral("DOCUMENT|%1|%2\n").arg(path, text);
  }

  const QString kData = QStringLiteral(LECTOREL_TEST_DATA "/app/");
  const QString kStory = QStringLiteral(
      "Лекторел готовит тексты\\nдля чтения на телефоне.\\nЖирное слово здесь.\\nhttp://example.org\\n");
  // The program's path without its last part. It is computed when the fixture is constructed,
  // before SetUp, so probe must already be set by then.
  const QString programFolder = probe.left(probe.lastIndexOf(u'/'));
};

TEST_F(CommandLineProcessTest, FileGivenByNameOpensInsteadOfTheDefaultDocument) {
  const ProbeResult run = start("document", {QStringLiteral("story.txt")});
  const QString story = docs.filePath(QStringLiteral("story.txt"));
  // The whole output is compared, so an additional message or a second document would fail the
  // test. The bare name must come back as a full path.
  EXPECT_EQ(run.out, QStringLiteral("STARTED|%1|%2\n").arg(programFolder, story) + document(story, kStory));
  EXPECT_EQ(run.code, 0);
}

TEST_F(CommandLineProcessTest, PageIsImported) {
  const QString page = docs.filePath(QStringLiteral("story.htm"));
  const ProbeResult run = start("document", {page});
  EXPECT_TRUE(run.out.contains(
      QStringLiteral("DOCUMENT|%1|Лекторел готовит тексты\\nдля чтения на телефоне.\\n").arg(page)))
      << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("<pre>"))) << "the page, not its source";
  // MSGSTOP marks an error message, as the missing-file test shows.
  EXPECT_FALSE(run.out.contains(QStringLiteral("MSGSTOP")));
}

TEST_F(CommandLineProcessTest, MissingFileIsReportedAndTheEditorStartsEmpty) {
  const QString missing = docs.filePath(QStringLiteral("gone.txt"));
  const ProbeResult run = start("document", {missing});
  EXPECT_TRUE(run.out.startsWith(
      QStringLiteral("MSGSTOP|Внимание|Не удалось прочитать файл\n%1\nНет такого файла или папки\n")
          .arg(missing)))
      << run.out.toStdString();
  // After the message the editor goes on with an empty document named noname in the lock folder,
  // and the missing file does not change the exit code.
  EXPECT_TRUE(run.out.endsWith(document(lockFolder.path() + QStringLiteral("/noname"), {})))
      << run.out.toStdString();
  EXPECT_EQ(run.code, 0);
}

TEST_F(CommandLineProcessTest, OnlyTheFirstOfTwoFilesOpens) {
  const ProbeResult run = start("document", {QStringLiteral("story.txt"), QStringLiteral("story.htm")});
  EXPECT_TRUE(run.out.endsWith(document(docs.filePath(QStringLiteral("story.txt")), kStory)));
  EXPECT_TRUE(
      run.err.contains(QStringLiteral("lectorel: one file is opened at a time; ignored: \"story.htm\"\n")))
      << run.err.toStdString();
  EXPECT_EQ(run.code, 0);
}

TEST_F(CommandLineProcessTest, HelpVersionAndUnknownOptionsNeedNoWindow) {
  // out and err are compared as beginnings: the first line of the help is enough, and an empty
  // string matches whatever was printed.
  const struct {
    const char* arg;
    const char* out;
    const char* err;
    int code;
  } cases[] = {
      {"--help", "usage: lectorel [FILE]\n", "", 0},
      {"--version", "Lectorel v1.1\n", "", 0},
      {"-x", "", "lectorel: unknown option -x\n", 2},
  };
  for (const auto& c : cases) {
    const ProbeResult run = start("document", {QString::fromLatin1(c.arg)});
    EXPECT_TRUE(run.out.toStdString().starts_with(c.out)) << c.arg << ": " << run.out.toStdString();
    // STARTED would mean that the program went on to open the editor instead of answering and
    // leaving.
    EXPECT_FALSE(run.out.contains(QStringLiteral("STARTED"))) << c.arg;
    EXPECT_TRUE(run.err.toStdString().starts_with(c.err)) << c.arg << ": " << run.err.toStdString();
    EXPECT_EQ(run.code, c.code) << c.arg;
  }
}

// What the program prints is Russian under a Russian locale; its version is the same in both.
TEST_F(CommandLineProcessTest, ItsTextsFollowTheLocale) {
  const struct {
    const char* locale;
    QStringList args;
    const char* out;
    const char* err;
  } cases[] = {
      {"ru_RU.UTF-8", {"--help"}, "использование: lectorel [ФАЙЛ]\n", ""},
      {"ru_RU.UTF-8", {"--version"}, "Lectorel v1.1\n", ""},
      {"ru_RU.UTF-8", {"-x"}, "", "lectorel: неизвестный параметр -x\nПодробнее: 'lectorel --help'.\n"},
      {"C.UTF-8", {"-x"}, "", "lectorel: unknown option -x\nTry 'lectorel --help' for more information.\n"},
      {"ru_RU.UTF-8", {"story.txt", "story.htm"}, "STARTED|",
       "lectorel: файлы открываются по одному; пропущены: \"story.htm\"\n"},
  };
  for (const auto& c : cases) {
    // A new runner for each case keeps one case's locale from reaching the next. LC_ALL outranks
    // LANG and the other LC_ variables, so the machine's own settings do not matter.
    ProbeRun runner(lockFolder.path());
    runner.setVariable(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
    const ProbeResult run = runner.finish(probe, "exit", c.args, docs.path());
    EXPECT_TRUE(run.out.toStdString().starts_with(c.out)) << c.locale << ": " << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << c.locale << ": " << run.err.toStdString();
  }
}

TEST_F(CommandLineProcessTest, HelpAndVersionWorkWithoutADisplay) {
  for (const char* arg : {"--help", "--version"}) {
    // The child is started directly here because variables have to be removed as well as set. With
    // xcb forced and no DISPLAY, Qt aborts as soon as a GUI application is created, so a normal
    // exit shows that the options are answered before that.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), lockFolder.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(probe, {QString::fromLatin1(arg)});
    // Up to 60 seconds; the exit status and output can be judged only after the process has ended.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arg;
    EXPECT_EQ(process.exitCode(), 0) << arg;
    EXPECT_FALSE(process.readAllStandardOutput().isEmpty()) << arg;
  }
}

}  // namespace
