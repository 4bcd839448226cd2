/*
 * Uploads, removes and lists files in one folder of an FTP server through libcurl's multi
 * interface. Transfers keeps its easy handles, so later calls reuse logged-in connections. Put
 * streams each file to a ".moxa-part" name and has the server rename it once the upload succeeds.
 * It uses one connection, or three for ten files or more, and each connection takes the next file
 * as it finishes. Remove and List run a single request on the first connection. Failures become
 * Outcomes whose code tells a server refusal, a login refusal or an unverified identity apart from
 * a broken connection.
 */
#include "platform/FtpFolder.h"

#include "platform/CurlGet.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace moxa {

namespace {

constexpr long kConnectTimeoutSeconds = 10;
// A transfer slower than one byte a second for this long has broken off.
constexpr long kStallSeconds = 30;
// libcurl can leave a new data connection out of the sockets it waits on and
// then sleep until its own one-second tick; waking this often bounds that
// wait to nothing a user notices, at no measurable cost.
constexpr int kLongestWaitMs = 5;
// Below ten files one connection is used; from ten on, three share the queue.
constexpr size_t kParallelFrom = 10;
constexpr size_t kParallelConnections = 3;

// The body of one upload: an open file when the FtpFile names a local file, otherwise bytes read
// from offset.
struct Source {
  QFile file;
  QByteArray bytes;
  qint64 offset = 0;
  void Clear() {
    file.close();
    bytes.clear();
    offset = 0;
  }
};

size_t ReadSource(char* buffer, size_t size, size_t count, void* data) {
  auto* source = static_cast<Source*>(data);
  const qint64 wanted = qint64(size * count);
  if (source->file.isOpen()) {
    const qint64 read = source->file.read(buffer, wanted);
    // A read error aborts the transfer rather than sending a short file.
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
  }
  // For example, 10 bytes at offset 8 with 16384 wanted copies 2 and moves offset to 10; the next
  // call returns 0, which ends the upload.
  const qint64 n = std::min(wanted, source->bytes.size() - source->offset);
  std::memcpy(buffer, source->bytes.constData() + source->offset, size_t(n));
  source->offset += n;
  return size_t(n);
}

size_t AppendTo(char* data, size_t size, size_t count, void* body) {
  static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
  // Returning the full count tells libcurl everything was taken; any other count would stop the
  // transfer.
  return size * count;
}

// ftp://host:port/%2Fa/b/: "%2F" makes the path start at the root, not at
// the login's home folder; every part percent-encoded.
QByteArray FolderUrl(const FtpLogin& login, const QString& folder) {
  // ':' and the brackets stay unencoded, so a bracketed IPv6 host keeps its form.
  QByteArray url = "ftp://" + QUrl::toPercentEncoding(login.Host, ":[]") + ':' +
                   QByteArray::number(login.Port) + "/%2F";
  for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
    url += QUrl::toPercentEncoding(part) + '/';
  }
  return url;
}

// The path from the server's root, for commands sent before or after a
// transfer, which do not follow the transfer's folder.
QByteArray RootPath(const QString& folder, const QString& name) {
  QString path = u'/' + folder.split(u'/', Qt::SkipEmptyParts).join(u'/');
  // With an empty folder the path is already "/"; otherwise "a/b" and "x.html" give "/a/b/x.html".
  if (!path.endsWith(u'/')) path += u'/';
  return (path + name).toUtf8();
}

// "type=file;size=12;modify=...; name" lines of an MLSD answer.
std::vector<FtpEntry> ReadMachineListing(const QByteArray& listing) {
  std::vector<FtpEntry> entries;
  for (const QByteArray& line : listing.split('\n')) {
    const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
    const qsizetype space = trimmed.indexOf(' ');
    // Lines without a space, such as the empty one after the last line break, carry no name.
    if (space < 0) continue;
    FtpEntry entry;
    // Everything after the first space is the name, so a name may contain spaces.
    entry.Name = QString::fromUtf8(trimmed.mid(space + 1));
    bool file = false;
    for (const QByteArray& fact : trimmed.left(space).split(';')) {
      const QByteArray lower = fact.toLower();
      if (lower == "type=file") file = true;
      if (lower.startsWith("size=")) entry.Size = fact.mid(5).toLongLong();
    }
    // Folders and the listing's own entries lack type=file and are left out.
    if (file && !entry.Name.isEmpty()) entries.push_back(entry);
  }
  return entries;
}

}  // namespace

void SplitFtpHost(const QString& hostAndPort, int port, FtpLogin& login) {
  // Splits at the last colon, so only a trailing port is taken. "host:2121" gives host and 2121,
  // while "host:abc" or "host:0" keeps the whole string as the host with the default port.
  const qsizetype colon = hostAndPort.lastIndexOf(u':');
  bool ok = false;
  const int given = colon > 0 ? hostAndPort.mid(colon + 1).toInt(&ok) : 0;
  login.Host = ok && given > 0 && given < 65536 ? hostAndPort.left(colon) : hostAndPort;
  login.Port = ok && given > 0 && given < 65536 ? given : port;
}

// Uploads go to this name first, so a broken transfer never leaves half a file under the real
// name.
QString FtpPartName(const QString& remoteName) { return remoteName + QStringLiteral(".moxa-part"); }

bool IsFtpPartName(const QString& name) { return name.endsWith(QLatin1String(".moxa-part")); }

namespace {

Outcome Failure(const QString& what, const QString& reason, ErrorCode code = ErrorCode::PublishFailed) {
  return Outcome(code, QStringLiteral("%1: %2").arg(what, reason));
}

// What a failed transfer means for the user: the server's refusals and an
// identity that cannot be checked are no matter of the connection.
ErrorCode TransferFailureCode(CURLcode result) {
  // Only these libcurl codes are mapped; any other, a timeout or a lost connection included, stays
  // PublishFailed.
  switch (result) {
    case CURLE_LOGIN_DENIED:
      return ErrorCode::ServerLoginRefused;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
      return ErrorCode::ServerRefusedFiles;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return ErrorCode::ServerNotVerified;
    default:
      return ErrorCode::PublishFailed;
  }
}

Outcome TransferFailure(const QString& what, const QString& reason, CURLcode result) {
  return Failure(what, reason, TransferFailureCode(result));
}

}  // namespace

// The multi handle and its connections. libcurl keeps the connections in
// the multi handle's pool, so every transfer after the first on a handle
// reuses one already logged in.
struct FtpFolder::Transfers {
  // Held by unique_ptr so its address stays fixed as connections grows: the error buffer, the read
  // source and CURLOPT_PRIVATE all point into it.
  struct Connection {
    CURL* easy = nullptr;
    bool attached = false;
    char message[CURL_ERROR_SIZE] = {};
    Source source;
    // The commands sent before or after the transfer, kept alive until the next Prepare or the
    // destructor frees them.
    curl_slist* commands = nullptr;
    QByteArray listing;
    // The file being sent, pointing into Put's vector; it is used only during Put.
    const FtpFile* file = nullptr;
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Connection>> connections;

  Transfers() {
    EnsureCurlReady();
    multi = curl_multi_init();
  }
  ~Transfers() {
    // Handles are removed from the multi handle before they are cleaned up, and the multi handle
    // goes last.
    DetachAll();
    for (auto& c : connections) {
      curl_slist_free_all(c->commands);
      curl_easy_cleanup(c->easy);
    }
    if (multi) curl_multi_cleanup(multi);
  }

  bool Ensure(size_t count) {
    // Connections are only ever added, so a later call with fewer files still finds the earlier,
    // logged-in ones.
    while (connections.size() < count) {
      auto connection = std::make_unique<Connection>();
      connection->easy = curl_easy_init();
      if (!connection->easy) return false;
      connections.push_back(std::move(connection));
    }
    return multi != nullptr;
  }

  // A connection's handle with every option of a previous use cleared and
  // the login's set.
  CURL* Prepare(Connection& c, const FtpLogin& login, const QByteArray& url) {
    CURL* curl = c.easy;
    // Clears every option of the previous request, so nothing set for an upload carries into a
    // listing.
    curl_easy_reset(curl);
    curl_slist_free_all(c.commands);
    c.commands = nullptr;
    c.source.Clear();
    c.listing.clear();
    c.message[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // libcurl copies string options, so the temporary UTF-8 buffers may go away after the call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.User.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login.Password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    // A missing folder makes the request fail instead of being created.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Together with LOW_SPEED_TIME below: under one byte a second for 30 seconds fails the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Keeps libcurl from using signals, as it needs when it runs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, c.message);
    // Lets WaitForOne find the Connection from the easy handle of a finished transfer.
    curl_easy_setopt(curl, CURLOPT_PRIVATE, &c);
    if (login.Security == FtpSecurity::ControlTls) {
      // Only the control connection is encrypted; the data connections are not asked to be.
      curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_CONTROL));
      if (!login.CaFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, login.CaFile.toLocal8Bit().constData());
    }
    return curl;
  }

  bool Attach(Connection& c) {
    // Recorded so that DetachAll and the destructor remove only handles that were added.
    c.attached = curl_multi_add_handle(multi, c.easy) == CURLM_OK;
    return c.attached;
  }

  void DetachAll() {
    for (auto& c : connections) {
      if (c->attached) curl_multi_remove_handle(multi, c->easy);
      c->attached = false;
    }
  }

  // Drives the transfers until one of them ends; that one is detached.
  Connection* WaitForOne(CURLcode* result) {
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) return nullptr;
      int queued = 0;
      // Messages not read here stay queued for the next call, so a second finished transfer is
      // returned then.
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Connection* c = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &c);
        *result = message->data.result;
        curl_multi_remove_handle(multi, c->easy);
        c->attached = false;
        return c;
      }
      // With nothing running and nothing finished, the null return reads as a stopped request to
      // the caller.
      if (running == 0) return nullptr;
      if (curl_multi_poll(multi, nullptr, 0, kLongestWaitMs, nullptr) != CURLM_OK) return nullptr;
    }
  }

  // One request on the first connection (a removal, a listing) on `url`:
  // `ask` sets what it asks; `what` names it in a failure.
  Outcome RunAlone(const FtpLogin& login, const QByteArray& url, const QString& what,
                   const std::function<void(CURL*, Connection&)>& ask) {
    if (!Ensure(1)) return Failure(what, QStringLiteral("the FTP library could not start"));
    // Always the first connection, which Put also uses first, so its logged-in connection is
    // reused.
    Connection& c = *connections.front();
    ask(Prepare(c, login, url), c);
    if (!Attach(c)) return Failure(what, QStringLiteral("the request could not start"));
    CURLcode result = CURLE_OK;
    if (!WaitForOne(&result)) return Failure(what, QStringLiteral("the request stopped"));
    if (result != CURLE_OK) return TransferFailure(what, Reason(c, result), result);
    return Outcome::Done();
  }

  static QString Reason(const Connection& c, CURLcode result) {
    const QString detail = QString::fromUtf8(c.message).trimmed();
    // Uses libcurl's own detail from the error buffer when it wrote one, otherwise the generic
    // text for the code.
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail;
  }
};

FtpFolder::FtpFolder(FtpLogin login, QString folder)
    : login_(std::move(login)), folder_(std::move(folder)), transfers_(new Transfers) {}

// Defined here, where Transfers is a complete type.
FtpFolder::~FtpFolder() = default;


Outcome FtpFolder::Put(const std::vector<FtpFile>& files, const std::function<void(const FtpFile&)>& sent) {
  if (files.empty()) return Outcome::Done();
  Transfers& t = *transfers_;
  // For example, 9 files use one connection and 12 use three.
  const size_t wanted = files.size() >= kParallelFrom ? kParallelConnections : 1;
  if (!t.Ensure(wanted)) return Failure(files.front().RemoteName, QStringLiteral("the FTP library could not start"));

  size_t next = 0;
  Outcome failure;
  const auto startNext = [&](Transfers::Connection& c) {
    // When no file is left or an earlier one failed, the connection stays idle.
    if (next >= files.size() || !failure) return false;
    const FtpFile& file = files[next++];
    CURL* curl = t.Prepare(c, login_, FolderUrl(login_, folder_) + QUrl::toPercentEncoding(FtpPartName(file.RemoteName)));
    qint64 size = file.Bytes.size();
    if (!file.LocalFile.isEmpty()) {
      c.source.file.setFileName(file.LocalFile);
      if (!c.source.file.open(QIODevice::ReadOnly)) {
        failure = Failure(file.RemoteName, c.source.file.errorString(), ErrorCode::PublishFileUnreadable);
        return false;
      }
      // The file's size on disk when it is opened, for CURLOPT_INFILESIZE_LARGE below.
      size = c.source.file.size();
    } else {
      c.source.bytes = file.Bytes;
    }
    // The server runs these only after a successful upload: RNFR /site/index.html.moxa-part, then
    // RNTO /site/index.html, puts the file under its real name.
    c.commands = curl_slist_append(c.commands, ("RNFR " + RootPath(folder_, FtpPartName(file.RemoteName))).constData());
    c.commands = curl_slist_append(c.commands, ("RNTO " + RootPath(folder_, file.RemoteName)).constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadSource);
    curl_easy_setopt(curl, CURLOPT_READDATA, &c.source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, c.commands);
    c.file = &file;
    if (!t.Attach(c)) failure = Failure(file.RemoteName, QStringLiteral("the transfer could not start"));
    return failure.ok();
  };

  int active = 0;
  // A start that fails leaves fewer transfers active; the others still run.
  for (size_t i = 0; i < wanted; ++i) active += startNext(*t.connections[i]) ? 1 : 0;
  while (active > 0) {
    CURLcode result = CURLE_OK;
    Transfers::Connection* done = t.WaitForOne(&result);
    if (!done) {
      // Named after the last file started, since WaitForOne does not say which transfer stopped.
      failure = Failure(files[next - 1].RemoteName, QStringLiteral("the transfers stopped"));
      break;
    }
    --active;
    // Closes the local file as soon as its upload has ended.
    done->source.Clear();
    if (result != CURLE_OK) {
      // Only the first failure is kept.
      if (failure) failure = TransferFailure(done->file->RemoteName, Transfers::Reason(*done, result), result);
      continue;  // the others finish; nothing new starts
    }
    if (sent) sent(*done->file);
    // A connection whose upload succeeded takes the next file straight away.
    active += startNext(*done) ? 1 : 0;
  }
  // After a break, handles still attached are removed so the next call can reuse them.
  t.DetachAll();
  return failure;
}

Outcome FtpFolder::Remove(const QStringList& names) {
  if (names.isEmpty()) return Outcome::Done();
  return transfers_->RunAlone(login_, FolderUrl(login_, folder_), QStringLiteral("removing files"),
                              [&](CURL* curl, Transfers::Connection& c) {
    // "*": a file that is already gone does not stop the others.
    for (const QString& name : names) {
      c.commands = curl_slist_append(c.commands, ("*DELE " + RootPath(folder_, name)).constData());
    }
    // No data is transferred: only the DELE commands given as QUOTE run, before the empty request.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, c.commands);
  });
}

Result<std::vector<FtpEntry>> FtpFolder::List() {
  QByteArray* listing = nullptr;
  const Outcome listed = transfers_->RunAlone(login_, FolderUrl(login_, folder_), QStringLiteral("listing the folder"),
                                              [&](CURL* curl, Transfers::Connection& c) {
    // The buffer lives in the first connection, which outlasts RunAlone, so it can be read after
    // the call.
    listing = &c.listing;
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, listing);
  });
  // On a failure listing may still be null, so the failure is returned before listing is read.
  if (!listed) return listed;
  return ReadMachineListing(*listing);
}

}  // namespace moxa
