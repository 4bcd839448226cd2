// A site made from a shipped template, published to the reference hosting
// service by each plan, and read back from the service as a visitor sees it.
#include "online/ServiceEndpoints.h"
#include "platform/HttpFetch.h"
#include "platform/SettingsStore.h"
#include "publish/PublishSite.h"
#include "site/SiteStore.h"
#include "support/LocalHttpServer.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"
#include "templates/SiteCreation.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// The shipped template used by every test. Its about-us text and its bin folder under
// /wbx/templates/2/ are checked below.
constexpr int kTemplate = 2;

class PublishSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
    // Templates come from the source tree, and site files go to this test's temporary folder.
    folders_ = Folders::At(test::SourceDir(), temp_.path());
    site_.SiteAccount.UnixName = QStringLiteral("My Site");
    ASSERT_TRUE(CreateSite(site_, folders_, kTemplate, nullptr));
    // Set once more after CreateSite, so that every test starts from exactly this unnormalized
    // name.
    site_.SiteAccount.UnixName = QStringLiteral("My Site");
  }
  // Endpoints, folders, template and the service's certificate for TLS. The last two members are
  // left empty for the tests that set them.
  PublishSettings Settings() const {
    return {service_->Endpoints(), folders_, kTemplate, service_->FtpCertificate(), {}, {}};
  }
  // A failed fetch returns empty bytes, so the contains checks that follow simply fail.
  QByteArray Visit(const QString& host, const char* query = "") const {
    const Result<QByteArray> body = FetchUrlBytes("http://" + host.toUtf8() + "/" + query);
    return body.ok() ? body.value() : QByteArray();
  }
  // Uses the site's current name, which after registration is the normalized one, such as
  // "my-site".
  QString ServerFolder() const {
    return service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + site_.SiteAccount.UnixName;
  }
  // The site registered as `name` and moved to the plus plan, with the
  // domain the service keeps for it.
  void MoveToPlusPlan(const QString& name) {
    site_.SiteAccount.UnixName = name;
    site_.SiteAccount.HostingPackage = QStringLiteral("plus");
    // Placeholder::None uploads no placeholder page, so the site's free folder stays empty for the
    // tests that count its files.
    ASSERT_TRUE(RegisterSiteName(site_, service_->Endpoints(), folders_, Placeholder::None));
    const Result<QByteArray> domain = FetchUrlBytes(
        ChangeHostingUrl(service_->Endpoints(), site_.SiteAccount.UnixName, QStringLiteral("free")));
    ASSERT_TRUE(domain.ok());
    // The domain is taken from the service's answer and stored on the account.
    site_.SiteAccount.Domain = QString::fromUtf8(domain.value());
  }
  // True only when every page's Changed mark equals the argument. A successful publish clears the
  // marks, and a stopped one leaves them set.
  bool AllChanged(bool changed) const {
    for (const TSitePage& page : site_.SitePages()) {
      if (page.Changed != changed) return false;
    }
    return true;
  }

  static test::ReferenceService* service_;
  QTemporaryDir temp_;
  Folders folders_;
  Site site_;
};

test::ReferenceService* PublishSiteTest::service_ = nullptr;

TEST_F(PublishSiteTest, AFreeSiteIsRegisteredUploadedAndServed) {
  QByteArray home = test::ReadBytes(folders_.PageFile(QStringLiteral("index")));
  // The inserted text holds $, {$x} and a backslash, all of which mean something inside a PHP
  // string. The visitor must still see them literally.
  home.replace("<div id=\"moxadiv2\">", "<div id=\"moxadiv2\"><p>Only $5 {$x} \\o/</p>");
  test::WriteBytes(folders_.PageFile(QStringLiteral("index")), home);

  const PublishResult result = PublishSite(site_, Settings());
  ASSERT_EQ(result.Outcome, PublishOutcome::Published) << result.Error.toStdString();
  EXPECT_TRUE(result.Registered);
  // The registered name is normalized: "My Site" becomes "my-site".
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("my-site"));
  EXPECT_TRUE(site_.SiteAccount.UnixCreated);
  EXPECT_TRUE(AllChanged(false));

  const QString address = service_->Endpoints().SiteAddress(QStringLiteral("my-site"));
  const QByteArray about = Visit(address, "?p=about-us.html");
  EXPECT_TRUE(about.contains("Fifteen years of walking, waiting and photographing.")) << about.left(300).toStdString();
  EXPECT_TRUE(about.contains("href=\"/?p=contact-us.html\""));
  // Asset links point to the service's shared template folder, not to a relative "bin/".
  EXPECT_TRUE(about.contains(service_->Endpoints().Base().toUtf8() + "/wbx/templates/2/bin/"));
  EXPECT_FALSE(about.contains("\"bin/"));
  EXPECT_TRUE(Visit(address).contains("<p>Only $5 {$x} \\o/</p>"));

  EXPECT_TRUE(FetchUrlBytes(service_->Endpoints().Base().toUtf8() + "/wbx/templates/2/bin/style.css").ok());

  // Published again with nothing changed: no file is written again.
  const QDateTime before = QFileInfo(ServerFolder() + QStringLiteral("/index.html.php")).lastModified();
  // Starts at -1 so that a Progress callback never called can be told apart from one that reported
  // 0.
  int total = -1;
  PublishSettings again = Settings();
  again.Progress = [&](int, int all) { total = all; };
  EXPECT_EQ(PublishSite(site_, again).Outcome, PublishOutcome::Published);
  // With nothing changed, the total of files to send is 0.
  EXPECT_EQ(total, 0);
  EXPECT_EQ(QFileInfo(ServerFolder() + QStringLiteral("/index.html.php")).lastModified(), before);
}

TEST_F(PublishSiteTest, AServiceThatDoesNotTakeThePageListStopsBeforeAnyUpload) {
  PublishSettings settings = Settings();
  // Nothing answers on this web host, so the page list cannot be delivered.
  settings.Service.WebHost = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  const PublishResult result = PublishSite(site_, settings);
  EXPECT_EQ(result.Outcome, PublishOutcome::Failed);
  // The name was never registered, and every page keeps its mark.
  EXPECT_FALSE(site_.SiteAccount.UnixCreated);
  EXPECT_TRUE(AllChanged(true));
}

TEST_F(PublishSiteTest, AnOwnDomainNotHostedYetUploadsNothing) {
  ASSERT_NO_FATAL_FAILURE(MoveToPlusPlan(QStringLiteral("pending-site")));
  EXPECT_EQ(PublishSite(site_, Settings()).Outcome, PublishOutcome::DomainNotReady);
  EXPECT_TRUE(AllChanged(true));
  // The domain is not ready, and nothing went to the free folder either.
  EXPECT_TRUE(QDir(ServerFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(PublishSiteTest, APlusSiteGoesToItsOwnDomainsAccountOnItsOwnPort) {
  ASSERT_NO_FATAL_FAILURE(MoveToPlusPlan(QStringLiteral("own-site")));
  // Port 21 is stored on purpose: the publish must replace it with the domain's port and report
  // AccountChanged.
  site_.SiteAccount.FtpPort = 21;

  const PublishResult result = PublishSite(site_, Settings());
  ASSERT_EQ(result.Outcome, PublishOutcome::Published) << result.Error.toStdString();
  EXPECT_TRUE(result.AccountChanged);
  EXPECT_EQ(site_.SiteAccount.FtpPort, service_->DomainFtpPort());
  EXPECT_TRUE(AllChanged(false));
  EXPECT_TRUE(Visit(QStringLiteral("www.") + site_.SiteAccount.Domain, "?p=about-us.html")
                  .contains("Fifteen years of walking"));
  // The free folder stays empty, since the pages went to the domain's account.
  EXPECT_TRUE(QDir(ServerFolder()).entryList(QDir::Files).isEmpty());
}

// The pages went up to the free address and lost their marks; the own
// domain has none of them yet, so the first publish there sends them all.
TEST_F(PublishSiteTest, TheFirstPublishToANewOwnDomainSendsEveryPageThoughNoneIsMarked) {
  ASSERT_EQ(PublishSite(site_, Settings()).Outcome, PublishOutcome::Published);
  ASSERT_TRUE(AllChanged(false));
  const Result<QByteArray> domain = FetchUrlBytes(
      ChangeHostingUrl(service_->Endpoints(), site_.SiteAccount.UnixName, QStringLiteral("free")));
  ASSERT_TRUE(domain.ok());
  site_.SiteAccount.HostingPackage = QStringLiteral("plus");
  site_.SiteAccount.Domain = QString::fromUtf8(domain.value());

  // No page is marked changed, yet all four pages must appear on the new domain.
  const PublishResult result = PublishSite(site_, Settings());
  ASSERT_EQ(result.Outcome, PublishOutcome::Published) << result.Error.toStdString();
  for (const char* page : {"", "?p=about-us.html", "?p=contact-us.html", "?p=picture-gallery.html"}) {
    EXPECT_TRUE(Visit(QStringLiteral("www.") + site_.SiteAccount.Domain, page).contains("moxadiv2")) << page;
  }
}

TEST_F(PublishSiteTest, AMaxSiteWithoutADomainPublishesLikeAFreeOne) {
  site_.SiteAccount.HostingPackage = QStringLiteral("max");
  ASSERT_EQ(PublishSite(site_, Settings()).Outcome, PublishOutcome::Published);
  EXPECT_TRUE(Visit(service_->Endpoints().SiteAddress(site_.SiteAccount.UnixName), "?p=about-us.html")
                  .contains("Fifteen years of walking"));
}

// A second registration of "twin" is given "twin2". Its placeholder must land in twin2's folder
// and leave twin's published home untouched.
TEST_F(PublishSiteTest, ThePlaceholderGoesIntoTheFolderOfTheNameTheServiceGave) {
  Site first;
  first.SiteAccount.UnixName = QStringLiteral("twin");
  ASSERT_TRUE(RegisterSiteName(first, service_->Endpoints(), folders_, Placeholder::AfterSiteCreation));
  // Copies the pages so the first site has something to publish.
  first.SitePages() = site_.SitePages();
  ASSERT_EQ(PublishSite(first, Settings()).Outcome, PublishOutcome::Published);
  const QByteArray firstHome = Visit(service_->Endpoints().SiteAddress(QStringLiteral("twin")));
  ASSERT_TRUE(firstHome.contains("moxadiv2"));

  site_.SiteAccount.UnixName = QStringLiteral("twin");
  const Outcome registered = RegisterSiteName(site_, service_->Endpoints(), folders_, Placeholder::AfterSiteCreation);
  ASSERT_TRUE(registered.ok()) << registered.detail().toStdString();
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("twin2"));
  EXPECT_TRUE(Visit(service_->Endpoints().SiteAddress(QStringLiteral("twin2"))).contains("<title>Coming soon</title>"));
  EXPECT_EQ(Visit(service_->Endpoints().SiteAddress(QStringLiteral("twin"))), firstHome);
}

// A registration says how far it got: not at all (no service), or the name
// registered without its placeholder (no FTP), which the caller must not
// take for a site that is live.
TEST_F(PublishSiteTest, ARegistrationSaysWhetherTheNameAndThePlaceholderGotThere) {
  // An address on a free port, where nothing answers.
  const QString dead = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  const struct {
    const char* name;
    bool webUp;
    bool ftpUp;
    ErrorCode code;
    bool created;
  } cases[] = {
      {"service down", false, true, ErrorCode::ServiceUnreachable, false},
      {"upload down", true, false, ErrorCode::PlaceholderMissing, true},
      {"both up", true, true, ErrorCode::None, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceEndpoints service = service_->Endpoints();
    if (!c.webUp) service.WebHost = dead;
    if (!c.ftpUp) service.FtpHost = dead;
    Site site;
    // The name is built from the expected code, so each case registers a different name.
    site.SiteAccount.UnixName = QStringLiteral("placeholder-%1").arg(int(c.code));
    const Outcome outcome = RegisterSiteName(site, service, folders_, Placeholder::AfterSiteCreation);
    EXPECT_EQ(outcome.code(), c.code) << outcome.detail().toStdString();
    // The name counts as created even when only the placeholder upload failed.
    EXPECT_EQ(site.SiteAccount.UnixCreated, c.created);
  }
}

TEST_F(PublishSiteTest, TheRegistrationIsStoredBeforeTheUploadsSoTheNextPublishDoesNotRegisterAgain) {
  site_.SiteAccount.UnixName = QStringLiteral("Cut Short");
  PublishSettings unreachable = Settings();
  // FTP does not answer, so the publish fails after registering but before any upload.
  unreachable.Service.FtpHost = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  // A store opened without a path. A second store opened the same way below reads back what this
  // one saved.
  SettingsStore store;
  ASSERT_TRUE(SaveSite(site_, store));
  // Called after the name is registered and before any upload; it saves the account with its new
  // name.
  unreachable.StoreRegistration = [&](const TAccount&) { return SaveAccount(site_, store); };
  const PublishResult cut = PublishSite(site_, unreachable);
  EXPECT_EQ(cut.Outcome, PublishOutcome::Failed);
  EXPECT_TRUE(cut.Registered);

  // What the next start finds: the name, registered.
  Site stored;
  ASSERT_EQ(LoadSite(SettingsStore(), stored).Result, LoadSiteResult::Loaded);
  EXPECT_EQ(stored.SiteAccount.UnixName, QStringLiteral("cut-short"));
  EXPECT_TRUE(stored.SiteAccount.UnixCreated);

  // The in-memory pages, still marked changed, since the cut publish uploaded nothing.
  stored.SitePages() = site_.SitePages();
  const PublishResult again = PublishSite(stored, Settings());
  ASSERT_EQ(again.Outcome, PublishOutcome::Published) << again.Error.toStdString();
  EXPECT_FALSE(again.Registered);
  EXPECT_EQ(stored.SiteAccount.UnixName, QStringLiteral("cut-short"));
  // A second registration would have created this folder.
  EXPECT_FALSE(QDir(service_->StateFolder() + QStringLiteral("/ftp/moxasites/cut-short2")).exists());
}

TEST_F(PublishSiteTest, ARegistrationThatCannotBeStoredStopsThePublishBeforeAnyUpload) {
  site_.SiteAccount.UnixName = QStringLiteral("Not Stored");
  PublishSettings settings = Settings();
  // A store that always fails: the publish must stop before sending anything.
  settings.StoreRegistration = [](const TAccount&) { return false; };
  EXPECT_EQ(PublishSite(site_, settings).Outcome, PublishOutcome::Failed);
  EXPECT_TRUE(AllChanged(true));
  EXPECT_TRUE(QDir(ServerFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(PublishSiteTest, ANetworksLoginPageAnsweredToTheRegistrationIsNoSiteName) {
  QTemporaryDir portal;
  // The login page answers the registration request in place of a site name, while the page list
  // request gets "ok".
  test::WriteBytes(portal.filePath(QStringLiteral("wbx/newunix.php")),
                   "<!DOCTYPE html>\n<html><head><title>Hotel Wi-Fi</title></head>"
                   "<body><form>Room number <input name=room></form></body></html>\n");
  test::WriteBytes(portal.filePath(QStringLiteral("wbx/updatepages.php")), "ok");
  test::LocalHttpServer server(portal.path());
  ASSERT_TRUE(server.Running());
  PublishSettings settings = Settings();
  settings.Service.WebHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
  bool stored = false;
  // Records that storing was asked for and reports success.
  settings.StoreRegistration = [&](const TAccount&) { return stored = true; };

  const PublishResult result = PublishSite(site_, settings);
  EXPECT_EQ(result.Outcome, PublishOutcome::Failed);
  EXPECT_FALSE(result.Registered);
  EXPECT_FALSE(stored);
  EXPECT_FALSE(site_.SiteAccount.UnixCreated);
  // The name is left exactly as it was, not normalized.
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("My Site"));
  EXPECT_TRUE(AllChanged(true));
}

}  // namespace
}  // namespace moxa
