/*
 * Tests how a second start of the program passes its file to the window already running, from the
 * parts up to whole processes. The socket's path is derived from the instance lock's path, the
 * client sends one full path ended by a zero byte, and the server answers "ok" or "no" and passes
 * an accepted path to its callback. The server tests use a private temporary folder, the window
 * tests call openHandedFile directly, and the process tests start a probe program and read the
 * lines it prints.
 */
#include "handover.h"

#include "handedfile.h"
#include "handoverserver.h"
#include "instancelock.h"
#include "proberun.h"
#include "userwindow.h"

#include <QDialog>
#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace {

using lectorel::testing::ensureApplication;
using testwin::ProbeResult;
using testwin::ProbeRun;

TEST(HandOverTest, SocketLivesBesideTheLockUnderAShortName) {
  // The lock's own name would not fit a socket address, which holds 108 bytes on Linux, so the
  // socket gets a short name in the same folder. It still has to depend on the whole lock path, or
  // two installations would share one socket.
  const std::string lock = "/run/user/1000/_home_Пётр_" + std::string(180, 'a') + "_lectorel";
  const std::string socket = handover::socketPath(lock);
  EXPECT_TRUE(socket.starts_with("/run/user/1000/lectorel-")) << socket;
  EXPECT_TRUE(socket.ends_with(".socket")) << socket;
  EXPECT_EQ(socket, handover::socketPath(lock)) << "the same lock, the same socket";
  EXPECT_NE(socket, handover::socketPath("/run/user/1000/_opt_lectorel"));
  // The folder takes 91 bytes, the slash 1, "lectorel-" 9 and ".socket" 7. That makes 108 before
  // the middle part of the name and the closing zero, so no name can fit.
  EXPECT_EQ(handover::socketPath("/" + std::string(90, 'f') + "/_opt_lectorel"), "")
      << "a folder too long for a socket address gives none";
  EXPECT_EQ(handover::socketPath(""), "");
}

TEST(HandOverTest, MessageCarriesOneFullPath) {
  using namespace std::string_literals;
  // The slash and the other characters make exactly the greatest length allowed; one more x in the
  // cases below tips it over.
  const std::string longest = "/" + std::string(handover::kLongestPath - 1, 'x');
  // The s suffix keeps the zero bytes inside the literals. A message is valid with one non-empty
  // path that starts with a slash and one zero byte at its very end; a relative path, a missing
  // zero or a second path gives nothing.
  const struct {
    std::string message;
    std::optional<std::string> path;
  } cases[] = {
      {"/home/u/story.txt\0"s, "/home/u/story.txt"},
      {"/srv/Книги/текст.htm\0"s, "/srv/Книги/текст.htm"},
      {longest + '\0', longest},
      {longest + "x\0"s, std::nullopt},
      {"story.txt\0"s, std::nullopt},
      {"/home/u/story.txt"s, std::nullopt},
      {"\0"s, std::nullopt},
      {""s, std::nullopt},
      {"/a\0/b\0"s, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(handover::pathOfMessage(c.message), c.path) << c.message.substr(0, 40);
}

// A listening server in a private folder of this test and what it was handed.
class HandOverServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_TRUE(folder.isValid());
    // The server refuses a folder that others may enter, so the permissions are narrowed to the
    // owner before any test listens.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    socket = folder.filePath(QStringLiteral("lectorel-test.socket")).toStdString();
  }
  // The client blocks while it waits for the answer, so it runs beside the event loop.
  handover::Sent send(const std::string& path, int waitMs = 10000) {
    // The server lives in the test's thread and answers only while that thread runs its event
    // loop. A blocking client in the same thread would wait for an answer that could not come.
    auto sent = std::async(std::launch::async,
                           [this, path, waitMs] { return handover::sendPath(socket, path, waitMs); });
    // Waiting here is what runs the event loop. The limit of 30 seconds is above the client's
    // default 10, so a client without an answer gives up by itself first.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    QCoreApplication::processEvents();
    return sent.get();
  }
  QByteArray answerTo(const QByteArray& message) {
    QLocalSocket client;
    client.connectToServer(QString::fromStdString(socket));
    EXPECT_TRUE(client.waitForConnected(10000));
    client.write(message);
    client.flush();
    // The answer is one line, so the newline shows that it has arrived whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 10000));
    return client.readLine();
  }

  QTemporaryDir folder;
  std::string socket;
  std::vector<std::string> handed;
  // Members are destroyed in reverse order, so the server goes before the vector its callback
  // writes to and before the folder that holds its socket.
  HandOverServer server{[this](const std::string& path) { handed.push_back(path); }};
};

TEST_F(HandOverServerTest, FullPathIsTakenAndPassedOn) {
  ASSERT_TRUE(server.listen(socket));
  EXPECT_EQ(send("/home/u/story.txt"), handover::Sent::Taken);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 10000));
  EXPECT_EQ(handed, std::vector<std::string>{"/home/u/story.txt"});
  struct stat st {};
  ASSERT_EQ(lstat(socket.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The mask 0077 picks the permission bits of the group and of others; none of them may be set.
  EXPECT_EQ(st.st_mode & 0077, 0u) << "the socket is this user's alone";
}

TEST_F(HandOverServerTest, AnythingButAFullPathIsRefused) {
  ASSERT_TRUE(server.listen(socket));
  // The length 10 takes in the literal's closing zero, so the message is complete and is refused
  // for being relative.
  EXPECT_EQ(answerTo(QByteArray("story.txt", 10)), "no\n");
  // No zero byte ever comes here, so the server has to refuse by length instead of waiting for the
  // end.
  EXPECT_EQ(answerTo(QByteArray(handover::kLongestPath + 8, '/')), "no\n") << "too long, no end in sight";
  // Each path takes 6 bytes and a zero, 14 together. The server acts on the first zero it sees,
  // unlike pathOfMessage, which refuses a message holding two paths.
  EXPECT_EQ(answerTo(QByteArray("/a.txt\0/b.txt\0", 14)), "ok\n")
      << "one path per client; the rest is dropped";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 10000));
  // One more round of events gives a second path the chance to turn up, if the server were to pass
  // it on.
  QCoreApplication::processEvents();
  EXPECT_EQ(handed, std::vector<std::string>{"/a.txt"});
}

TEST_F(HandOverServerTest, SilentClientHoldsNoOneUpAndIsDropped) {
  server.setClientTimeout(200);
  ASSERT_TRUE(server.listen(socket));
  QLocalSocket silent;
  silent.connectToServer(QString::fromStdString(socket));
  ASSERT_TRUE(silent.waitForConnected(10000));
  // Without the closing zero the server cannot tell that the path is over and keeps waiting. The
  // next client must be served meanwhile, and this one is cut off after the 200 ms set above.
  silent.write("/half/a/pa");
  silent.flush();
  EXPECT_EQ(send("/home/u/story.txt"), handover::Sent::Taken);
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 10000));
  EXPECT_EQ(silent.readAll(), "") << "dropped without an answer";
  EXPECT_TRUE(QTest::qWaitFor([&] { return handed.size() == 1; }, 10000));
  EXPECT_EQ(handed, std::vector<std::string>{"/home/u/story.txt"});
}

TEST_F(HandOverServerTest, FolderOthersMayEnterIsNotUsed) {
  // The right to enter, given to everyone else, is enough to make listen fail. It must leave no
  // socket behind, and a client then gets no answer instead of an error of another kind.
  QFile::setPermissions(folder.path(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
  EXPECT_FALSE(server.listen(socket));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(socket)));
  EXPECT_EQ(handover::sendPath(socket, "/home/u/story.txt", 100), handover::Sent::NoAnswer);
}

TEST_F(HandOverServerTest, SocketLeftByAnEndedCopyIsReplaced) {
  // An ordinary file stands in the socket's place, as a name that is taken with nobody listening
  // behind it.
  QFile stale(QString::fromStdString(socket));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  ASSERT_TRUE(server.listen(socket));
  EXPECT_EQ(send("/home/u/story.txt"), handover::Sent::Taken);
}

TEST_F(HandOverServerTest, NoOneListeningIsNoAnswer) {
  EXPECT_EQ(handover::sendPath(socket, "/home/u/story.txt", 200), handover::Sent::NoAnswer);
  // An empty socket path is what socketPath gives for a folder that is too long, so the client
  // must treat it like a server that is not there.
  EXPECT_EQ(handover::sendPath("", "/home/u/story.txt", 200), handover::Sent::NoAnswer);
}

class HandedFileTest : public testwin::InFreshFolder {};

TEST_F(HandedFileTest, WaitsWhileTheUserAnswersADialog) {
  testwin::UserWindow w(path(QStringLiteral("prog")));
  QFile file(path(QStringLiteral("story.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("handed over\n");
  file.close();

  QDialog dialog(w.form.get());
  dialog.setModal(true);
  dialog.show();
  // The call returns while the modal dialog is up and only remembers the file. Running the events
  // shows that it is not opened early; once the dialog is accepted, it opens without another call.
  app::openHandedFile(w.state, path(QStringLiteral("story.txt")).toStdString());
  QCoreApplication::processEvents();
  EXPECT_EQ(w.editor().toPlainText(), QString()) << "not under the open dialog";
  dialog.accept();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return w.editor().toPlainText() == QStringLiteral("handed over\n"); }, 10000));
  EXPECT_EQ(w.status(1), path(QStringLiteral("story.txt")));
  EXPECT_TRUE(w.dialogs->boxes.isEmpty());
}

TEST_F(HandedFileTest, FileThatCannotBeReadIsReportedInTheRunningWindow) {
  testwin::UserWindow w(path(QStringLiteral("prog")));
  const QString missing = path(QStringLiteral("gone.txt"));
  app::openHandedFile(w.state, missing.toStdString());
  // No events are run before this check, so the message has to appear within the call. The window
  // keeps its unnamed document.
  ASSERT_EQ(w.dialogs->boxes.size(), 1);
  EXPECT_TRUE(
      w.dialogs->boxes[0].startsWith(QStringLiteral("Внимание|Не удалось прочитать файл\n") + missing));
  EXPECT_EQ(w.status(1), path(QStringLiteral("noname")));
}

// The running window and a second start of the same program file with a file.
class HandOverProcessTest : public testwin::ProbeFolders {
protected:
  void SetUp() override {
    ProbeFolders::SetUp();
    // An ASSERT that fails in the base class leaves only that function, so the failure has to be
    // asked for here before going on.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(QStringLiteral(LECTOREL_TEST_DATA "/app/story.txt"), story));
  }
  std::string socket() const {
    // Built from the lock folder and the probe's lock name, so that the test reaches the very
    // socket the running probe listens on.
    return handover::socketPath(
        lockFolder.filePath(QString::fromStdString(tk::InstanceLock::lockName(probe.toStdString())))
            .toStdString());
  }

  const QString story = docs.filePath(QStringLiteral("story.txt"));
};

TEST_F(HandOverProcessTest, SecondStartWithAFileHandsItToTheRunningWindow) {
  ProbeRun runner(lockFolder.path());
  QProcess first;
  runner.start(first, probe, "watch");
  // The second start must not come before the first is up, or it could take the lock and become
  // the window itself.
  ASSERT_FALSE(testwin::awaitLine(first, QStringLiteral("STARTED|")).isEmpty());

  // One client that says nothing must not keep the window from the next.
  QLocalSocket silent;
  silent.connectToServer(QString::fromStdString(socket()));
  ASSERT_TRUE(silent.waitForConnected(10000));

  // The name is relative to the second process's working folder. That process has to make it a
  // full path before sending, since the server refuses relative ones; the first process then
  // prints the full path.
  const ProbeResult second = runner.finish(probe, "exit", {QStringLiteral("story.txt")}, docs.path());
  EXPECT_EQ(second.out, QString()) << "no window and no message";
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(testwin::awaitLine(first, QStringLiteral("DOCUMENT|") + story),
            QStringLiteral("DOCUMENT|%1|Лекторел готовит тексты\\nдля чтения на телефоне.\\nЖирное слово "
                           "здесь.\\nhttp://example.org\\n")
                .arg(story));

  const QString missing = docs.filePath(QStringLiteral("gone.txt"));
  // A missing file is handed over like any other and the second start still ends with 0. The
  // message comes from the running window, which is the one that tries to read it.
  EXPECT_EQ(runner.finish(probe, "exit", {missing}).code, 0);
  EXPECT_TRUE(testwin::awaitLine(first, QStringLiteral("MSGSTOP|"))
                  .startsWith(QStringLiteral("MSGSTOP|Внимание|Не удалось прочитать файл")));

  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 30000))
      << "the silent client is dropped in the end";
  int code = -1;
  EXPECT_EQ(runner.run(probe, "exit", &code), QStringLiteral("MSGSTOP|Lectorel|Программа уже запущена\n"))
      << "a start without a file keeps the message";
  first.kill();
  first.waitForFinished(60000);
}

// Two files opened at once from a file manager: two starts, neither waiting for the other.
// Whichever gets the lock first is the window; the other waits until it listens and hands its
// file over, so both files reach the one window and no message shows.
TEST_F(HandOverProcessTest, TwoStartsAtOnceBothReachTheOneWindow) {
  const QString other = docs.filePath(QStringLiteral("other.txt"));
  testwin::writeBytes(other, "Second file.\n");
  ProbeRun runner(lockFolder.path());
  QProcess starts[2];
  runner.start(starts[0], probe, "watch", {story});
  runner.start(starts[1], probe, "watch", {other});
  int window = -1;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The process that has ended is the one that handed its file over, so the window is the
        // other: if process 0 has stopped, window becomes 1. It stays at -1 as long as both run.
        for (int i = 0; i < 2; ++i)
          if (starts[i].state() == QProcess::NotRunning) window = 1 - i;
        return window >= 0;
      },
      60000));
  QProcess& handing = starts[1 - window];
  EXPECT_EQ(handing.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(handing.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(handing.readAllStandardOutput()), QString()) << "no window and no message";
  // Process 0 was given the story and process 1 the other file, so the file handed over is the one
  // that does not belong to the window. The window's own file may print a line too, hence the wait
  // for this path.
  const QString handed = window == 0 ? other : story;
  EXPECT_TRUE(testwin::awaitLine(starts[window], QStringLiteral("DOCUMENT|") + handed)
                  .startsWith(QStringLiteral("DOCUMENT|") + handed));
  starts[window].kill();
  starts[window].waitForFinished(60000);
}

TEST_F(HandOverProcessTest, CopyThatDoesNotAnswerLeavesTheMessage) {
  // The test itself holds the lock for the whole test and opens no socket. The second start finds
  // the program running but gets no answer, so it falls back to the message.
  const auto lock = tk::InstanceLock::acquire(probe.toStdString(), lockFolder.path().toStdString());
  ASSERT_EQ(lock.state(), tk::InstanceLock::State::Acquired);
  const ProbeResult second = ProbeRun(lockFolder.path()).finish(probe, "exit", {story});
  EXPECT_EQ(second.out, QStringLiteral("MSGSTOP|Lectorel|Программа уже запущена\n"));
  EXPECT_EQ(second.code, 0);
}

}  // namespace
