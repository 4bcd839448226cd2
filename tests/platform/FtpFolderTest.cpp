// Work on a folder of the reference hosting service's real FTP servers: the
// shared account, an own domain over TLS, and every way a run can fail.
#include "online/Protocol.h"
#include "online/ServiceEndpoints.h"
#include "platform/FtpFolder.h"
#include "platform/HttpFetch.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// Fetches the text at a URL. The tests use it both for the service's answers, such as a registered
// name or an FTP record, and for pages as a visitor sees them.
QString Get(const QByteArray& url) { return FetchUrlText(url); }

// One reference service serves every test in the suite, so whatever it keeps is shared. That is
// why each test registers a site name of its own.
class FtpFolderTest : public ::testing::Test {
 protected:
  // Created once for the suite and deleted in TearDownTestSuite; the raw pointer is owned by these
  // two hooks alone.
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    // A service that failed to start stops each test here, with its start output as the message.
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
    // The page sets $html to "Hi". The first upload test expects exactly that text at the site's
    // root once the page goes up as index.html.php.
    test::WriteBytes(local_.filePath(QStringLiteral("page.php")), "<?php $html = \"Hi\"; ?>\r\n");
  }

  // Builds a login for the shared account: the host and port come from the service's FTP host
  // (port 21 when it gives none), with a fixed user. Tests pass the password to try.
  FtpLogin SharedLogin(const QString& password = QStringLiteral("Q4r>!Lx8Wd")) const {
    FtpLogin login;
    SplitFtpHost(service_->Endpoints().FtpHost, 21, login);
    login.User = QStringLiteral("bramocom");
    login.Password = password;
    return login;
  }
  // Registers the name with the service and returns the name the service answered with, which may
  // differ from the one asked for.
  QString Registered(const QString& name) const {
    return Get(NewUnixUrl(service_->Endpoints(), name));
  }
  // Reads the file straight out of the service's state folder, so the check sees what actually
  // landed rather than what FTP reports.
  QString Uploaded(const QString& relative) const {
    return QString::fromUtf8(test::ReadBytes(service_->StateFolder() + QStringLiteral("/ftp/") + relative));
  }
  QString LocalFile() const { return local_.filePath(QStringLiteral("page.php")); }
  // Ends in a slash so that a remote file name can be appended directly.
  QString ServerFolder(const QString& site) const {
    return service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + site + u'/';
  }

  static test::ReferenceService* service_;
  QTemporaryDir local_;
};

test::ReferenceService* FtpFolderTest::service_ = nullptr;

// An empty, non-numeric or out-of-range port (70000 is above 65535) leaves the whole text as the
// host and falls back to the default of 21.
TEST(SplitFtpHostTest, TakesAPortOnlyWhenOneIsGiven) {
  const struct {
    const char* in;
    const char* host;
    int port;
  } cases[] = {{"ftp.example", "ftp.example", 21},
               {"127.0.0.1:2121", "127.0.0.1", 2121},
               {"host:", "host:", 21},
               {"host:abc", "host:abc", 21},
               {"host:70000", "host:70000", 21}};
  for (const auto& c : cases) {
    FtpLogin login;
    SplitFtpHost(QString::fromLatin1(c.in), 21, login);
    EXPECT_EQ(login.Host, QString::fromLatin1(c.host)) << c.in;
    EXPECT_EQ(login.Port, c.port) << c.in;
  }
}

// The site's folder on the server, with a slash at both ends.
QString Folder(const QString& site) { return QStringLiteral("/moxasites/%1/").arg(site); }

TEST_F(FtpFolderTest, PutsFilesWithEitherSharedPasswordAndVisitorsSeeThem) {
  const QString site = Registered(QStringLiteral("upload-one"));
  ASSERT_EQ(site, QStringLiteral("upload-one"));
  // Both passwords must open the shared account. The second pass uploads the same two files again
  // over the first.
  for (const char* password : {"Q4r>!Lx8Wd", "h7TzKq2Vw"}) {
    FtpFolder server(SharedLogin(QString::fromLatin1(password)), Folder(site));
    QStringList sent;
    // The first file is read from the local path. The second has no path and sends its bytes as
    // given, under a name that contains a space.
    const Outcome put = server.Put({{QStringLiteral("index.html.php"), LocalFile(), {}},
                                    {QStringLiteral("about us.html.php"), {}, "<?php $html = \"About\"; ?>"}},
                                   [&](const FtpFile& file) { sent << file.RemoteName; });
    // The callback runs once per file, in the order the files were given.
    ASSERT_TRUE(put.ok()) << put.detail().toStdString();
    EXPECT_EQ(sent, (QStringList{"index.html.php", "about us.html.php"}));
  }
  EXPECT_EQ(Uploaded(QStringLiteral("moxasites/upload-one/about us.html.php")),
            QStringLiteral("<?php $html = \"About\"; ?>"));
  // The site root runs index.html.php, which came from page.php, so a visitor sees the "Hi" it
  // sets.
  EXPECT_EQ(Get(("http://" + service_->Endpoints().SiteAddress(site) + "/").toUtf8()), QStringLiteral("Hi"));
}

// Ten files and more go over several connections at once; each arrives
// whole under its own name, and no part name is left behind.
TEST_F(FtpFolderTest, ManyFilesArriveWholeUnderTheirNamesAndTheListingShowsTheirSizes) {
  const QString site = Registered(QStringLiteral("upload-many"));
  std::vector<FtpFile> files;
  for (int n = 0; n < 25; ++n) {
    // Sizes are 1000*n+1 bytes, from 1 for n=0 up to 24001 for n=24. Each size is distinct, so a
    // truncated file or a swapped one shows up in the listing.
    files.push_back({QStringLiteral("page-%1.html.php").arg(n), {}, QByteArray(1000 * n + 1, char('a' + n % 26))});
  }
  FtpFolder server(SharedLogin(), Folder(site));
  int sent = 0;
  // Each of the 25 files must be reported once, even when they go over several connections.
  ASSERT_TRUE(server.Put(files, [&](const FtpFile&) { ++sent; }).ok());
  EXPECT_EQ(sent, 25);
  const Result<std::vector<FtpEntry>> listing = server.List();
  ASSERT_TRUE(listing.ok()) << listing.outcome().detail().toStdString();
  std::map<QString, qint64> sizes;
  for (const FtpEntry& entry : listing.value()) sizes[entry.Name] = entry.Size;
  // Exactly 25 entries: any part name left behind would make this larger.
  EXPECT_EQ(sizes.size(), 25u);
  for (const FtpFile& file : files) {
    EXPECT_EQ(sizes[file.RemoteName], file.Bytes.size()) << file.RemoteName.toStdString();
    EXPECT_EQ(test::ReadBytes(ServerFolder(site) + file.RemoteName), file.Bytes);
  }
}

TEST_F(FtpFolderTest, RemovesFilesAndANameAlreadyGoneIsNoFailure) {
  const QString site = Registered(QStringLiteral("upload-remove"));
  FtpFolder server(SharedLogin(), Folder(site));
  ASSERT_TRUE(server.Put({{QStringLiteral("a.html.php"), {}, "a"}, {QStringLiteral("b c.html.php"), {}, "b"},
                          {QStringLiteral("d.html.php"), {}, "d"}}).ok());
  // A name that never existed sits between two real ones. Remove must still succeed and go on to
  // remove the third.
  const Outcome removed = server.Remove({QStringLiteral("a.html.php"), QStringLiteral("never-there.jpg"),
                                         QStringLiteral("b c.html.php")});
  ASSERT_TRUE(removed.ok()) << removed.detail().toStdString();
  // Only the file that was never named remains.
  EXPECT_EQ(QDir(ServerFolder(site)).entryList(QDir::Files), QStringList{QStringLiteral("d.html.php")});
}

TEST_F(FtpFolderTest, EveryFailingStepFailsTheUploadAndNamesTheFile) {
  const QString site = Registered(QStringLiteral("upload-fail"));
  FtpLogin deadPort = SharedLogin();
  // A port where nothing listens, so the connection itself fails.
  deadPort.Port = test::FreePort();
  const struct {
    const char* name;
    FtpLogin login;
    QString folder;
    QString local;
    ErrorCode code;  // what the user is told: only a failed connection is one
  } cases[] = {
      {"wrong password", SharedLogin(QStringLiteral("nope")), QStringLiteral("/moxasites/") + site, LocalFile(),
       ErrorCode::ServerLoginRefused},
      {"missing folder", SharedLogin(), QStringLiteral("/moxasites/no-such-site/"), LocalFile(),
       ErrorCode::ServerRefusedFiles},
      {"nothing listens", deadPort, QStringLiteral("/moxasites/") + site, LocalFile(), ErrorCode::PublishFailed},
      {"missing local file", SharedLogin(), QStringLiteral("/moxasites/") + site, LocalFile() + u'x',
       ErrorCode::PublishFileUnreadable},
  };
  // Each case fails at a different step, yet every detail begins with the remote file's name.
  for (const auto& c : cases) {
    FtpFolder server(c.login, c.folder);
    const Outcome put = server.Put({{QStringLiteral("index.html.php"), c.local, {}}});
    EXPECT_EQ(put.code(), c.code) << c.name;
    EXPECT_TRUE(put.detail().startsWith(QStringLiteral("index.html.php: "))) << c.name << ": " << put.detail().toStdString();
  }
  // None of the failing runs left the page in the site's folder.
  EXPECT_FALSE(QFile::exists(service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + site +
                             QStringLiteral("/index.html.php")));
}

TEST_F(FtpFolderTest, AnOwnDomainTakesItsOwnAccountAndPortOverTls) {
  const QString site = Registered(QStringLiteral("own-domain"));
  // The answer is the domain the service keeps for the site; an empty answer stops the test.
  const QString domain = Get(ChangeHostingUrl(service_->Endpoints(), site, QStringLiteral("free")));
  ASSERT_FALSE(domain.isEmpty());
  // The FTP record for the site; ReadFtpRecord fills in the host, port, user, password and path
  // used below.
  QString record = Get(GetFtpDetailsUrl(service_->Endpoints(), site));
  TAccount account;
  ASSERT_TRUE(ReadFtpRecord(record, account));
  // The own domain's account listens on a port of its own, not the shared account's.
  EXPECT_EQ(account.FtpPort, service_->DomainFtpPort());

  FtpLogin login;
  SplitFtpHost(account.FtpHost, account.FtpPort, login);
  login.User = account.FtpUsername;
  login.Password = account.FtpPassword;
  // The control connection must run over TLS.
  login.Security = FtpSecurity::ControlTls;
  const std::vector<FtpFile> page{{QStringLiteral("index.html.php"), LocalFile(), {}}};
  // The server's certificate is its own: not trusted, the login never happens.
  EXPECT_EQ(FtpFolder(login, account.FtpPath).Put(page).code(), ErrorCode::ServerNotVerified);
  // With the service's certificate as the trusted CA, verification passes and the same upload
  // succeeds.
  login.CaFile = service_->FtpCertificate();
  const Outcome put = FtpFolder(login, account.FtpPath).Put(page);
  EXPECT_TRUE(put.ok()) << put.detail().toStdString();
  EXPECT_EQ(Get(QByteArray("http://www.") + domain.toUtf8() + "/"), QStringLiteral("Hi"));
}

}  // namespace
}  // namespace moxa
