#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace moxa {

// How an FTP login protects itself.
enum class FtpSecurity {
  Plain,        // no TLS (the hosting service's own server on loopback)
  ControlTls,   // TLS on the commands (user name and password), when offered
};

struct FtpLogin {
  QString Host;  // a host name or address, without a port
  int Port = 21;
  QString User;
  QString Password;
  FtpSecurity Security = FtpSecurity::Plain;
  QString CaFile;  // certificates to trust besides the system's (empty: the system's only)
};

// "host" or "host:port" as a login's host and port; `port` when none is given.
void SplitFtpHost(const QString& hostAndPort, int port, FtpLogin& login);

// A file to put on the server: the bytes of a local file, or bytes in memory.
struct FtpFile {
  QString RemoteName;
  QString LocalFile;  // when empty, `Bytes` are sent
  QByteArray Bytes;
};

// A file on the server, as its folder lists it.
struct FtpEntry {
  QString Name;
  qint64 Size = -1;
};

// The temporary name a file travels under until it is whole.
QString FtpPartName(const QString& remoteName);
bool IsFtpPartName(const QString& name);

// One folder of an FTP server ("/a/b/" from the root; "" or "/" for the
// root), worked on through one login: passive mode, binary, connections kept
// open from one file to the next. Every step is checked. A failure names the
// file and the reason in its detail, and its code says whose it is: the
// connection's (PublishFailed), the server's refusal (ServerLoginRefused,
// ServerRefusedFiles), an unverified server (ServerNotVerified) or a local
// file that cannot be read (PublishFileUnreadable).
class FtpFolder {
 public:
  FtpFolder(FtpLogin login, QString folder);
  ~FtpFolder();
  FtpFolder(const FtpFolder&) = delete;
  FtpFolder& operator=(const FtpFolder&) = delete;

  // Puts `files` into the folder, each under its part name first and renamed
  // into place once whole, so a visitor meets the old file or the new one,
  // never half of one. Ten files or more go over three connections at once.
  // `sent` is called as each file is in place. The first failure ends the
  // run; files already in place stay.
  [[nodiscard]] Outcome Put(const std::vector<FtpFile>& files,
                            const std::function<void(const FtpFile&)>& sent = {});
  // Deletes `names` from the folder; a name already gone is no failure.
  [[nodiscard]] Outcome Remove(const QStringList& names);
  // The folder's files with their sizes.
  [[nodiscard]] Result<std::vector<FtpEntry>> List();

 private:
  struct Transfers;
  FtpLogin login_;
  QString folder_;
  std::unique_ptr<Transfers> transfers_;
};

}  // namespace moxa
