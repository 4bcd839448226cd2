// The reference hosting service answers as the program expects: every
// endpoint's reply, the hosted sites' front page and the lookup pages.
#include "online/Protocol.h"
#include "online/ServiceEndpoints.h"
#include "platform/HttpFetch.h"
#include "publish/WrapPage.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QMap>
#include <QUrl>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace moxa {
namespace {

class ReferenceServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override { ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString(); }
  // Returns a copy, so a test can change fields of it without affecting the service.
  const ServiceEndpoints s() const { return service_->Endpoints(); }
  // On a failed fetch it returns an empty body. Callers that must tell an empty page from no page
  // pass `found`.
  QByteArray Page(const QString& host, const QByteArray& path, bool* found = nullptr) const {
    const Result<QByteArray> body = FetchUrlBytes("http://" + host.toUtf8() + path);
    if (found) *found = body.ok();
    return body.ok() ? body.value() : QByteArray();
  }
  static test::ReferenceService* service_;
};

test::ReferenceService* ReferenceServiceTest::service_ = nullptr;

// Status stays 0 when the request itself fails.
struct ServedFile {
  long Status = 0;
  QByteArray ContentType;
  QByteArray AllowOrigin;  // Access-Control-Allow-Origin
};

// The status and the headers a browser looks at, as a page on another host
// name asks (the body is left unread).
ServedFile FetchHeaders(const QByteArray& url, const QByteArray& origin) {
  ServedFile served;
  CURL* curl = curl_easy_init();
  // The Origin header makes the request look cross-origin, so the service has reason to send
  // Access-Control-Allow-Origin.
  curl_slist* headers = curl_slist_append(nullptr, ("Origin: " + origin).constData());
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // NOBODY sends a HEAD request, so only the status and headers come back.
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION,
                   +[](char* data, size_t size, size_t count, void* out) -> size_t {
                     // Lines without a colon, such as the status line, give indexOf -1. The name
                     // is then the whole line, which matches neither header.
                     const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
                     const qsizetype colon = line.indexOf(':');
                     // Lowercased because HTTP header names are case-insensitive.
                     const QByteArray name = line.left(colon).toLower();
                     const QByteArray value = line.mid(colon + 1).trimmed();
                     auto* file = static_cast<ServedFile*>(out);
                     if (name == "content-type") file->ContentType = value;
                     if (name == "access-control-allow-origin") file->AllowOrigin = value;
                     return size * count;
                   });
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &served);
  // The status is read only from a completed transfer. Otherwise it stays 0.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &served.Status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return served;
}

// One file of each kind the shipped templates hold, by extension.
QMap<QString, QString> OneTemplateFilePerKind() {
  const QString templates = test::SourceDir() + QStringLiteral("/data/templates/");
  QMap<QString, QString> files;
  QDirIterator it(templates, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Each kind keeps the last file the iterator yields, as a path relative to the templates
    // folder. Which file that is depends on iteration order.
    files.insert(QFileInfo(path).suffix().toLower(), path.mid(templates.size()));
  }
  return files;
}

TEST_F(ReferenceServiceTest, TheDemoAccountLogsInWithItsPages) {
  // The e-mail is given in capitals, so the service must match addresses without regard to case.
  QString reply = FetchUrlText(LoginUrl(s(), QStringLiteral("DEMO@moxa.test"), QStringLiteral("demo-site-1")));
  TAccount account;
  ASSERT_TRUE(ReadAccountRecord(reply, account));
  EXPECT_EQ(account.UnixName, QStringLiteral("demo"));
  const std::vector<TSitePage> pages = ReadPageList(reply, 1001);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(pages[0].IsHomePage);
  bool found = false;
  const QByteArray about = Page(s().WebHost, "/demo/about-us.html", &found);
  EXPECT_TRUE(found);
  // The hosted page still names template 1's files on the service, which is what the login later
  // rewrites.
  EXPECT_TRUE(about.contains(s().Base().toUtf8() + "/wbx/templates/1/bin/"));
  // A wrong password and empty credentials both get an empty reply.
  EXPECT_TRUE(FetchUrlText(LoginUrl(s(), QStringLiteral("demo@moxa.test"), QStringLiteral("demo-site-2"))).isEmpty());
  EXPECT_TRUE(FetchUrlText(LoginUrl(s(), QString(), QString())).isEmpty());
}

// An account of its own for a test that changes it.
QString NewAccount(const ServiceEndpoints& service, const QString& name, const QString& email, const QString& password) {
  TAccount account;
  // The granted name is used as given. The update's reply is returned, and it is empty when the
  // update failed.
  account.UnixName = FetchUrlText(NewUnixUrl(service, name));
  account.Email = email;
  account.Password = password;
  account.MoxaSiteStatus = true;
  return FetchUrlText(UpdateAccountUrl(service, account));
}

// Counts as a login only when the reply parses as an account record whose password equals the one
// used.
bool LogsIn(const ServiceEndpoints& service, const QString& email, const QString& password) {
  TAccount account;
  QString reply = FetchUrlText(LoginUrl(service, email, password));
  return ReadAccountRecord(reply, account) && account.Password == password;
}

// The real password is kept as a hash, so the mail brings a temporary one:
// the real one goes on working until the temporary one is used, which then
// takes its place.
TEST_F(ReferenceServiceTest, ThePasswordMailBringsATemporaryPasswordThatTakesOverWhenUsed) {
  const QString email = QStringLiteral("forgot@moxa.test");
  ASSERT_FALSE(NewAccount(s(), QStringLiteral("forgetful"), email, QStringLiteral("old-pass-1")).isEmpty());
  EXPECT_EQ(FetchUrlText(EmailPasswordUrl(s(), email)), QStringLiteral("done"));
  EXPECT_TRUE(FetchUrlText(EmailPasswordUrl(s(), QStringLiteral("nobody@moxa.test"))).isEmpty());
  const QDir outbox(service_->StateFolder() + QStringLiteral("/outbox"));
  QString mail;
  // Only the mail addressed to this account is kept. If there are several, the last in listing
  // order wins.
  for (const QString& file : outbox.entryList(QDir::Files)) {
    const QString text = QString::fromUtf8(test::ReadBytes(outbox.filePath(file)));
    if (text.startsWith(QStringLiteral("To: ") + email)) mail = text;
  }
  // The temporary password is the word after "is: ".
  const QRegularExpressionMatch temporary = QRegularExpression(QStringLiteral("is: (\\S+)")).match(mail);
  ASSERT_TRUE(temporary.hasMatch()) << mail.toStdString();
  EXPECT_FALSE(mail.contains(QStringLiteral("old-pass-1")));

  // Before the temporary password is used, the old one still works.
  EXPECT_TRUE(LogsIn(s(), email, QStringLiteral("old-pass-1")));
  EXPECT_TRUE(LogsIn(s(), email, temporary.captured(1)));
  // After the temporary password has been used, the old one no longer works, and the temporary one
  // stays valid.
  EXPECT_FALSE(LogsIn(s(), email, QStringLiteral("old-pass-1")));
  EXPECT_TRUE(LogsIn(s(), email, temporary.captured(1)));
}

// No password is kept in clear, and guessing stops after five wrong tries for
// one address (the right password is refused then too); other addresses go on.
TEST_F(ReferenceServiceTest, PasswordsAreKeptAsHashesAndGuessingIsStopped) {
  const QString email = QStringLiteral("guarded@moxa.test");
  ASSERT_FALSE(NewAccount(s(), QStringLiteral("guarded"), email, QStringLiteral("Plain-Text-Never-7")).isEmpty());
  ASSERT_FALSE(NewAccount(s(), QStringLiteral("neighbour"), QStringLiteral("next@moxa.test"),
                          QStringLiteral("next-door-3")).isEmpty());
  EXPECT_TRUE(LogsIn(s(), email, QStringLiteral("Plain-Text-Never-7")));
  // The raw database file must not contain the password's text anywhere.
  EXPECT_FALSE(test::ReadBytes(service_->StateFolder() + QStringLiteral("/service.sqlite")).contains("Plain-Text-Never-7"));

  // Five wrong guesses lock this address, so the next line refuses even the correct password.
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(LogsIn(s(), email, QStringLiteral("guess-%1").arg(n)));
  // The neighbouring account is not locked by this address's failed tries.
  EXPECT_FALSE(LogsIn(s(), email, QStringLiteral("Plain-Text-Never-7")));
  EXPECT_TRUE(LogsIn(s(), QStringLiteral("next@moxa.test"), QStringLiteral("next-door-3")));
}

TEST_F(ReferenceServiceTest, NamesAreRegisteredRenamedAndSwitchedOff) {
  // The name comes back lowercased, with the characters outside plain letters dropped and the gap
  // with the ampersand reduced to one hyphen.
  EXPECT_EQ(FetchUrlText(NewUnixUrl(s(), QStringLiteral("Café & Co"))), QStringLiteral("caf-co"));
  // A taken name gets the next free variant, here with a 2 appended.
  EXPECT_EQ(FetchUrlText(NewUnixUrl(s(), QStringLiteral("caf-co"))), QStringLiteral("caf-co2"));
  EXPECT_EQ(FetchUrlText(ChangeUnixUrl(s(), QStringLiteral("caf-co2"), QStringLiteral("bistro"))),
            QStringLiteral("bistro"));
  EXPECT_TRUE(QDir(service_->StateFolder() + QStringLiteral("/ftp/moxasites/bistro")).exists());
  // Switching a site off returns a non-empty reply, and the site's front page is then not found.
  EXPECT_FALSE(FetchUrlText(UnixStatusUrl(s(), QStringLiteral("bistro"), false)).isEmpty());
  bool found = true;
  // found starts true, so only a failed fetch can make it false.
  EXPECT_TRUE(Page(s().SiteAddress(QStringLiteral("bistro")), "/", &found).isEmpty());
  EXPECT_FALSE(found);
  // An unknown name gets an empty reply.
  EXPECT_TRUE(FetchUrlText(UnixStatusUrl(s(), QStringLiteral("nosuch"), true)).isEmpty());
}

TEST_F(ReferenceServiceTest, TheFrontPageServesOnlyBareFileNames) {
  bool found = false;
  EXPECT_TRUE(Page(s().SiteAddress(QStringLiteral("demo")), "/?p=contact-us.html", &found).contains("moxadiv"));
  EXPECT_TRUE(found);
  // A parent path, an encoded absolute path, an unknown page, a hidden file and a path other than
  // the root all count as not found.
  for (const QByteArray query : {"/?p=../service.sqlite", "/?p=%2Fetc%2Fpasswd", "/?p=nosuch.html",
                                 "/?p=.htaccess", "/other/path"}) {
    Page(s().SiteAddress(QStringLiteral("demo")), query, &found);
    EXPECT_FALSE(found) << query.toStdString();
  }
  // The template folder also refuses a path that climbs out of it.
  Page(s().WebHost, "/wbx/templates/1/../../service.sqlite", &found);
  EXPECT_FALSE(found);
}

// The hosted site reads an uploaded page as data: a page as the program wraps
// it comes back exactly as it was written, and code in an upload never runs.
TEST_F(ReferenceServiceTest, UploadedPagesAreReadAsDataAndNothingOfThemRuns) {
  const QString site = FetchUrlText(NewUnixUrl(s(), QStringLiteral("data-only")));
  ASSERT_FALSE(site.isEmpty());
  const QString folder = service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + site + u'/';
  // The text holds dollar signs, braces, backslashes, both kinds of quotes and CRLF. The wrapped
  // page must still come back byte for byte.
  const QByteArray text = "<p>Only $5 {$x} ${y} \\o/ \"quoted\" 'single' \\\" \\$ \\n \\x41</p>\r\n";
  test::WriteBytes(folder + QStringLiteral("index.html.php"), WrapPageAsPhp(text, {s().Base(), site, 1}, false));
  EXPECT_EQ(Page(s().SiteAddress(site), "/"), text);

  // Any upload whose code runs creates this file, so its absence shows nothing ran.
  const QString ran = service_->StateFolder() + QStringLiteral("/ran");
  const QByteArray run = "file_put_contents('" + ran.toUtf8() + "', getmypid());";
  // The first two uploads put code around or inside the $html assignment and yield no page. The
  // third hides code in a braced interpolation and comes back as literal text.
  const struct {
    QByteArray upload;
    QByteArray served;  // empty: no page at all
  } uploads[] = {
      {"<?php " + run + " $html = \"x\"; ?>", {}},
      {"<?php $html = \"x\" . " + run + " \"\"; ?>", {}},
      {"<?php $html = \"{${" + run + "}}\"; ?>", "{${" + run + "}}"},
  };
  for (const auto& u : uploads) {
    test::WriteBytes(folder + QStringLiteral("probe.html.php"), u.upload);
    bool found = false;
    EXPECT_EQ(Page(s().SiteAddress(site), "/?p=probe.html", &found), u.served) << u.upload.toStdString();
    // found must be true exactly when a page is expected.
    EXPECT_EQ(found, !u.served.isEmpty()) << u.upload.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ran)) << u.upload.toStdString();
  }
  // An array-valued p parameter must give 404. FetchHeaders is used because it reports the status.
  for (const QByteArray query : {"/?p[]=x", "/?p[a]=index.html"}) {
    EXPECT_EQ(FetchHeaders("http://" + s().SiteAddress(site).toUtf8() + query, "http://x").Status, 404) << query.toStdString();
  }
}

// A hosted page names its template's files on the service's host: every
// kind must come with its type, and with the permission without which a
// browser drops a font from another host name.
TEST_F(ReferenceServiceTest, EveryKindOfTemplateFileIsServedToTheHostedSites) {
  // The expected type for each extension that occurs in the shipped templates.
  const QMap<QString, QByteArray> types = {
      {"otf", "font/otf"},    {"ttf", "font/ttf"},   {"css", "text/css"},   {"js", "text/javascript"},
      {"html", "text/html"},  {"txt", "text/plain"}, {"jpg", "image/jpeg"}, {"png", "image/png"}};
  const QMap<QString, QString> files = OneTemplateFilePerKind();
  // Guards against an empty or font-less template set passing without checking fonts.
  ASSERT_TRUE(files.contains(QStringLiteral("otf")));
  const QByteArray site = "http://" + s().SiteAddress(QStringLiteral("demo")).toUtf8();
  for (auto file = files.begin(); file != files.end(); ++file) {
    SCOPED_TRACE(file.value().toStdString());
    // Every extension found must have an entry in the table above, so a new kind of file fails
    // here until a type is added.
    ASSERT_TRUE(types.contains(file.key())) << "a kind of file no test expects";
    const ServedFile served =
        FetchHeaders(s().Base().toUtf8() + "/wbx/templates/" + QUrl::toPercentEncoding(file.value(), "/"), site);
    EXPECT_EQ(served.Status, 200);
    // Any parameter after the semicolon, such as a charset, is ignored.
    EXPECT_EQ(served.ContentType.split(';').first().toStdString(), types[file.key()].toStdString());
    // The wildcard lets pages on any host name use the file, including fonts.
    EXPECT_EQ(served.AllowOrigin.toStdString(), "*");
  }
}

TEST_F(ReferenceServiceTest, TheLookupPagesCarryTheirMarkers) {
  const QString one = s().LookupHosts[0], two = s().LookupHosts[1], three = s().LookupHosts[2];
  // The first lookup host answers with "still available", "already registered" or nothing,
  // depending on the domain.
  EXPECT_TRUE(Page(one, "/cgi-bin/checkdomain.pl?domain=fresh.com").contains(", is still available!"));
  EXPECT_TRUE(Page(one, "/cgi-bin/checkdomain.pl?domain=taken.com").contains(", has already been registered"));
  EXPECT_TRUE(Page(one, "/cgi-bin/checkdomain.pl?domain=silent.com").isEmpty());
  // For this domain the first host's page names the host (after position 0) but has neither
  // marker. The second host below reports the domain as available.
  const QByteArray undecided = Page(one, "/cgi-bin/checkdomain.pl?domain=second.com");
  EXPECT_TRUE(undecided.indexOf(one.toUtf8()) > 0);
  EXPECT_FALSE(undecided.contains("available!") || undecided.contains("registered"));
  EXPECT_TRUE(Page(two, "/whois/second.com").contains("<span class=\"hdGreen\">available</span>"));
  EXPECT_TRUE(Page(two, "/whois/secondtaken.com").contains("<span class=\"hdOrange\">not available</span>"));
  // The third host's page links to itself and carries the "not registered" text only for a free
  // domain.
  const QByteArray third = Page(three, "/third.com");
  EXPECT_TRUE(third.contains("http://" + three.toUtf8()));
  EXPECT_TRUE(third.contains("This domain name is not registered"));
  EXPECT_FALSE(Page(three, "/thirdtaken.com").contains("This domain name is not registered"));
}

}  // namespace
}  // namespace moxa
