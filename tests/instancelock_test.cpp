/*
 * Checks the lock that lets one copy of a program file run at a time. The program's path becomes a
 * file name in a lock folder, acquire() tries to take that file, and the state tells whether it
 * got it, found it held or could not use it. The lock lives as long as its object, so the tests
 * release it by assigning an empty one. The last tests cover the rights and choice of the folder
 * itself.
 */
#include "instancelock.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, removed with its contents at the end, so locks of one test can't
// be seen by another.
struct LockFolder {
  fs::path path;
  LockFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lectorel-lock-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~LockFolder() { fs::remove_all(path); }
};

TEST(InstanceLockTest, NameReplacesEverySlash) {
  EXPECT_EQ(tk::InstanceLock::lockName("/usr/bin/lectorel"), "_usr_bin_lectorel");
  EXPECT_EQ(tk::InstanceLock::lockName("/home/Пётр/Lectorel/lectorel"), "_home_Пётр_Lectorel_lectorel");
}

TEST(InstanceLockTest, VeryLongPathsStillGiveAValidFileName) {
  // Replacing slashes alone would give 410 bytes, over the usual limit of 255 for a file name.
  // Shortening must still keep two long paths apart, or unrelated copies would lock each other
  // out.
  const std::string longPath = "/" + std::string(400, 'a') + "/lectorel";
  const std::string name = tk::InstanceLock::lockName(longPath);
  EXPECT_LE(name.size(), 255u);
  EXPECT_NE(name, tk::InstanceLock::lockName("/" + std::string(400, 'b') + "/lectorel"));
}

TEST(InstanceLockTest, SecondLockOnTheSamePathIsRefusedUntilTheFirstEnds) {
  LockFolder folder;
  auto first = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  ASSERT_EQ(first.state(), tk::InstanceLock::State::Acquired);
  {
    // The refusal also holds within one process, so the lock belongs to the object that took it
    // and not to the process.
    auto second = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
    EXPECT_EQ(second.state(), tk::InstanceLock::State::HeldElsewhere);
  }
  // Assigning an empty lock drops the held one while the variable lives on.
  first = tk::InstanceLock();
  auto third = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  EXPECT_EQ(third.state(), tk::InstanceLock::State::Acquired);
}

// The window starts other programs (the browser) while it holds the lock; one still running
// after the window has ended must not keep the next window from starting.
TEST(InstanceLockTest, AProgramStartedWhileHeldDoesNotKeepTheLock) {
  LockFolder folder;
  auto lock = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  ASSERT_EQ(lock.state(), tk::InstanceLock::State::Acquired);
  qint64 child = 0;
  // Returns once the program runs, the way the desktop services start the browser.
  ASSERT_TRUE(QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("60")}, QString(), &child));
  ASSERT_GT(child, 0);
  // The child sleeps for 60 seconds and so is still running here; had it inherited the lock, the
  // next acquire would be refused.
  lock = tk::InstanceLock();
  auto next = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  EXPECT_EQ(next.state(), tk::InstanceLock::State::Acquired);
  kill(static_cast<pid_t>(child), SIGKILL);
}

TEST(InstanceLockTest, CopyInAnotherFolderIsNotLocked) {
  LockFolder folder;
  auto first = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  auto other = tk::InstanceLock::acquire("/home/user/lectorel", folder.path);
  EXPECT_EQ(first.state(), tk::InstanceLock::State::Acquired);
  EXPECT_EQ(other.state(), tk::InstanceLock::State::Acquired);
}

TEST(InstanceLockTest, LockFileIsPrivate) {
  LockFolder folder;
  auto lock = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  struct stat st {};
  ASSERT_EQ(stat(lock.file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(lock.file(), (folder.path / "_opt_lectorel_lectorel").string());
}

TEST(InstanceLockTest, SymlinkInPlaceOfTheLockFileIsNotFollowed) {
  LockFolder folder;
  // The target doesn't exist, so a lock that followed the link would create it, which the last
  // check would notice.
  const fs::path target = folder.path / "target";
  fs::create_symlink(target, folder.path / "_opt_lectorel_lectorel");
  auto lock = tk::InstanceLock::acquire("/opt/lectorel/lectorel", folder.path);
  EXPECT_EQ(lock.state(), tk::InstanceLock::State::Unavailable);
  EXPECT_FALSE(fs::exists(target));
}

TEST(InstanceLockTest, PrivateFolderIsOursAloneAndNoLink) {
  LockFolder folder;
  chmod(folder.path.c_str(), 0700);
  EXPECT_TRUE(tk::InstanceLock::privateFolder(folder.path));
  fs::create_symlink(folder.path, folder.path / "link");
  EXPECT_FALSE(tk::InstanceLock::privateFolder(folder.path / "link"));
  EXPECT_FALSE(tk::InstanceLock::privateFolder(folder.path / "missing"));
  // One right for the group, to pass through, already makes the folder no longer private.
  chmod(folder.path.c_str(), 0710);
  EXPECT_FALSE(tk::InstanceLock::privateFolder(folder.path));
}

TEST(InstanceLockTest, RuntimeFolderFollowsXdgAndFallsBackToAPrivateFolder) {
  LockFolder folder;
  chmod(folder.path.c_str(), 0700);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string restore = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
  EXPECT_EQ(tk::InstanceLock::runtimeFolder("probe"), folder.path.string());
  unsetenv("XDG_RUNTIME_DIR");
  const std::string fallback = tk::InstanceLock::runtimeFolder("probe");
  ASSERT_FALSE(fallback.empty());
  // The user's number in the name keeps the fallback folders of different users apart.
  EXPECT_EQ(std::filesystem::path(fallback).filename().string(), "probe-" + std::to_string(getuid()));
  struct stat st {};
  ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A variable that was not set before simply stays unset.
  if (saved) setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
}

}  // namespace
