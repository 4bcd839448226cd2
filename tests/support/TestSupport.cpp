/*
 * Makes one temporary home per test process and points HOME, the XDG folders and, unless a private
 * bus is in use, the session bus address into it. HomePath holds that folder for both
 * PrepareTemporaryHome and TemporaryHome, so TemporaryHome gives an empty string until
 * PrepareTemporaryHome has run. The file helpers read permission bits with stat, read whole files,
 * and write files inside gtest assertions.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace moxa::test {

QString SourceDir() { return QStringLiteral(MOXA_SOURCE_DIR); }

namespace {
// A function-local static, so it is built on first use from either function.
QString& HomePath() {
  static QString path;
  return path;
}
}  // namespace

QString TemporaryHome() { return HomePath(); }

void PrepareTemporaryHome() {
  // mkdtemp replaces the six X's in place, so the pattern must sit in writable bytes and not in a
  // literal.
  QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/moxa-test-home-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  // Without a folder there is nothing to point HOME at, so the process stops before any test runs.
  if (!made) std::abort();
  HomePath() = QString::fromLocal8Bit(made);
  const QByteArray home = made;
  setenv("HOME", home.constData(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
  QDir().mkpath(HomePath() + QStringLiteral("/.config"));
  // No keychain unless the test runs on a private bus of its own
  // (with-private-keyring): the user's keychain is never touched.
  if (qEnvironmentVariableIsEmpty("MOXA_TEST_PRIVATE_BUS")) {
    // The socket path lies under the new home and nothing here creates it, so connecting to a
    // session bus fails.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home + "/no-session-bus").constData(), 1);
  }
}

int FileMode(const QString& path) {
  struct stat info {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type
  // bits; a regular file with mode 0100600 gives 0600.
  return static_cast<int>(info.st_mode & 07777);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened also gives an empty array, the same as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // A failed ASSERT here returns only from WriteBytes, so the calling test goes on unless it
  // checks for failure itself.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace moxa::test
