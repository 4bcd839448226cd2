// Bringing a hosted site down to a machine, from the reference service:
// the demo account on a fresh home, a refused login, and replies a service
// should never send (names that are no page names, too many pages, a record
// cut short).
#include "online/Login.h"
#include "online/Protocol.h"
#include "platform/HttpFetch.h"
#include "support/LocalHttpServer.h"
#include "platform/SettingsStore.h"
#include "pages/PageEditing.h"
#include "site/FolderOps.h"
#include "site/Recovery.h"
#include "site/SiteStore.h"
#include "support/KilledChild.h"
#include "support/ReferenceService.h"
#include "support/SilentServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace moxa {
namespace {

// A form post: a long page list does not fit into a request line.
QByteArray Post(const QByteArray& url, const QByteArray& form) {
  // The return of curl_easy_perform is not checked. A failed transfer yields an empty or partial
  // body, which Arrange's comparison with "ok" then catches.
  QByteArray body;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.constData());
  // The size is given explicitly, so curl takes the length from the QByteArray instead of
  // searching for a terminating zero.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(form.size()));
  // The unary plus turns the captureless lambda into a plain function pointer, which is what
  // curl's variadic setopt must receive.
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION,
                   +[](char* data, size_t size, size_t count, void* out) {
                     static_cast<QByteArray*>(out)->append(data, qsizetype(size * count));
                     // Returning the full byte count tells curl all data was taken. Any other
                     // value would abort the transfer.
                     return size * count;
                   });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return body;
}

// Each test gets its own temporary folder, settings file and empty Site. Only the reference
// service is shared across tests.
class LoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
    // A machine that never had a site: not even the folder of the working folder.
    folders_ = Folders::At(test::SourceDir(), temp_.filePath(QStringLiteral("never/made")));
  }
  // A site on the service whose login replies with `pageList`; each page in
  // `files` is put on the server as it would be published.
  void Arrange(const QString& name, const QString& pageList, const QStringList& files,
               const QByteArray& page = "<p>page</p>") {
    // The service must grant exactly the requested name, so each test needs a name no other test
    // registers.
    ASSERT_EQ(FetchUrlText(NewUnixUrl(service_->Endpoints(), name)), name);
    TAccount account;
    account.UnixName = name;
    account.Email = name + QStringLiteral("@moxa.test");
    account.Password = QStringLiteral("secret");
    account.MoxaSiteStatus = true;
    ASSERT_EQ(FetchUrlText(UpdateAccountUrl(service_->Endpoints(), account)), name);
    // The page list goes as a form post, and the endpoint confirms with "ok".
    ASSERT_EQ(Post(service_->Endpoints().Base().toUtf8() + "/wbx/updatepages.php",
                   "id=" + FormEncode(name.toUtf8()) + "&pages=" + FormEncode(pageList.toUtf8())),
              "ok");
    // Files go straight into the service's state folder, where its hosted sites are kept,
    // bypassing any upload.
    const QString folder = service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + name + u'/';
    for (const QString& file : files) {
      // The page is placed inside a PHP double-quoted string, so callers must escape the quotes in
      // it themselves (the picture test does).
      test::WriteBytes(folder + file + QStringLiteral(".html.php"),
                       "<?php $html = \"" + page + "\"; ?>");
    }
  }
  // Passing store_ lets the login save the downloaded site's settings.
  LoginOutcome LogInAs(const QString& email, const QString& password = QStringLiteral("secret")) {
    return LogIn(site_, folders_, service_->Endpoints(), email, password, &store_);
  }
  // Builds one page record through PageList, using the file name as the label too. Concatenating
  // records builds a longer reply.
  static QString Record(const QString& file) {
    TSitePage page;
    page.FileName = file;
    page.Label_ = file;
    return PageList({page});
  }

  static test::ReferenceService* service_;
  QTemporaryDir temp_;
  Folders folders_;
  Site site_;
  // Declared after temp_, so temp_ already exists when its file path is used here.
  SettingsStore store_{temp_.filePath(QStringLiteral("settings.conf"))};
};

test::ReferenceService* LoginTest::service_ = nullptr;

// The demo account ships with the reference service, so it needs no Arrange.
TEST_F(LoginTest, TheDemoSiteComesDownWithItsTemplateOnAFreshMachine) {
  const LoginOutcome outcome = LogInAs(QStringLiteral("demo@moxa.test"), QStringLiteral("demo-site-1"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  EXPECT_TRUE(outcome.SkippedPages.isEmpty());
  EXPECT_FALSE(outcome.TemplateGuessed);
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("demo"));
  EXPECT_TRUE(site_.SiteAccount.UnixCreated);
  EXPECT_TRUE(site_.SiteAccount.MoxaSiteStatus) << "an account save must not switch the live site off";
  // The demo site has four pages, with the home page first and "contact-us" last.
  ASSERT_EQ(site_.PageCount(), 4);
  EXPECT_TRUE(site_.Page(0).IsHomePage);
  EXPECT_EQ(site_.Page(3).FileName, QStringLiteral("contact-us"));
  EXPECT_EQ(site_.SelectedTemplateIndex, 0);

  // The downloaded home page no longer points at the service's template folder; it points at the
  // bin folder copied next to it.
  const QByteArray home = test::ReadBytes(folders_.PageFile(QStringLiteral("index")));
  EXPECT_FALSE(home.contains("/wbx/templates/"));
  EXPECT_TRUE(home.contains("href=\"bin/style.css\""));
  EXPECT_TRUE(home.contains("moxadiv2"));
  // The style sheet must match the one in shipped template 1, the template SelectedTemplateIndex 0
  // refers to.
  EXPECT_EQ(test::ReadBytes(folders_.WorkFolder() + QStringLiteral("bin/style.css")),
            test::ReadBytes(test::SourceDir() + QStringLiteral("/data/templates/1/bin/style.css")));
}

TEST_F(LoginTest, ARefusedLoginLeavesTheSiteAndItsFilesAlone) {
  test::WriteBytes(folders_.PageFile(QStringLiteral("index")), "mine");
  site_.SiteAccount.UnixName = QStringLiteral("mine");
  // Covers a wrong password for a real account and an unknown e-mail. Both must be refused.
  for (const auto& [email, password] : {std::pair{"demo@moxa.test", "wrong"}, std::pair{"nobody@moxa.test", "demo-site-1"}}) {
    EXPECT_EQ(LogInAs(QString::fromLatin1(email), QString::fromLatin1(password)).Outcome,
              LoginOutcome::Result::Refused);
  }
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("mine"));
  EXPECT_EQ(test::ReadBytes(folders_.PageFile(QStringLiteral("index"))), "mine");
}

// A service that cannot be reached says nothing about the user's details:
// the login fails (a network failure), it is not refused.
TEST_F(LoginTest, AServiceThatCannotBeReachedFailsTheLoginWithoutRefusingIt) {
  site_.SiteAccount.UnixName = QStringLiteral("mine");
  ServiceEndpoints nowhere = service_->Endpoints();
  nowhere.WebHost = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  const LoginOutcome outcome = LogIn(site_, folders_, nowhere, QStringLiteral("demo@moxa.test"),
                                     QStringLiteral("demo-site-1"), &store_);
  EXPECT_EQ(outcome.Outcome, LoginOutcome::Result::Failed);
  // NotSaved stays false because the failure came from the network, not from the settings store.
  EXPECT_FALSE(outcome.NotSaved);
  EXPECT_EQ(site_.SiteAccount.UnixName, QStringLiteral("mine"));
}

TEST_F(LoginTest, NamesThatCannotBePagesHereAreSkippedAndNothingLeavesTheFolder) {
  // According to the expectations, "../../escape" is kept as "escape", "a/b" as "ab" and "Our
  // Team" as "Our-Team". "..\\", "uperdyup" and the repeated "index" are skipped, in the order
  // they appear.
  const QStringList names = {QStringLiteral("index"), QStringLiteral("../../escape"), QStringLiteral("..\\"),
                             QStringLiteral("a/b"), QStringLiteral("uperdyup"), QStringLiteral("Our Team"),
                             QStringLiteral("index")};
  QString list;
  for (const QString& name : names) list += Record(name);
  // Files exist only under the names that are kept, so every kept page can come down.
  Arrange(QStringLiteral("crafted"), list, {QStringLiteral("index"), QStringLiteral("escape"),
                                             QStringLiteral("ab"), QStringLiteral("Our-Team")});
  const LoginOutcome outcome = LogInAs(QStringLiteral("crafted@moxa.test"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  EXPECT_EQ(outcome.SkippedPages, (QStringList{QStringLiteral("..\\"), QStringLiteral("uperdyup"), QStringLiteral("index")}));
  QStringList files;
  for (const TSitePage& page : site_.SitePages()) files << page.FileName;
  EXPECT_EQ(files, (QStringList{"index", "escape", "ab", "Our-Team"}));
  // Neither the temporary folder nor a folder above the working folder may receive the
  // "../../escape" page.
  EXPECT_FALSE(QFileInfo::exists(temp_.filePath(QStringLiteral("escape.html"))));
  EXPECT_FALSE(QFileInfo::exists(temp_.filePath(QStringLiteral("never/escape.html"))));
  EXPECT_TRUE(outcome.TemplateGuessed);  // these pages name no template
  // The guessed template still provides the bin folder.
  EXPECT_TRUE(QFileInfo::exists(folders_.WorkFolder() + QStringLiteral("bin")));
}

TEST_F(LoginTest, AReplyWithTooManyPagesKeepsTheFirstOnesAndARecordCutShortIsDropped) {
  QString list;
  QStringList files;
  // The reply lists two records beyond the capacity, and only the first kPageCapacity records have
  // files on the server.
  for (int i = 1; i <= Site::kPageCapacity + 2; ++i) {
    list += Record(QStringLiteral("p%1").arg(i));
    if (i <= Site::kPageCapacity) files << QStringLiteral("p%1").arg(i);
  }
  Arrange(QStringLiteral("crowded"), list, files);
  LoginOutcome outcome = LogInAs(QStringLiteral("crowded@moxa.test"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  EXPECT_TRUE(outcome.PagesCut);
  EXPECT_EQ(site_.PageCount(), Site::kPageCapacity);

  // chopped(7) removes the last seven characters of the "about" record, which leaves it
  // incomplete. Only "index" has a file.
  Arrange(QStringLiteral("cut-short"), Record(QStringLiteral("index")) + Record(QStringLiteral("about")).chopped(7),
          {QStringLiteral("index")});
  outcome = LogInAs(QStringLiteral("cut-short@moxa.test"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  // A dropped, incomplete record does not count as cutting the list to capacity.
  EXPECT_FALSE(outcome.PagesCut);
  EXPECT_EQ(site_.PageCount(), 1);
}

TEST_F(LoginTest, APageThatCannotBeBroughtDownIsLeftOutAndNamedTheOthersComeDown) {
  Arrange(QStringLiteral("half-there"),
          Record(QStringLiteral("index")) + Record(QStringLiteral("gone")) + Record(QStringLiteral("about")),
          {QStringLiteral("index"), QStringLiteral("about")});
  const LoginOutcome outcome = LogInAs(QStringLiteral("half-there@moxa.test"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  // The page listed without a file is named in MissingPages and does not count as a failure.
  EXPECT_EQ(outcome.MissingPages, QStringList{QStringLiteral("gone")});
  ASSERT_EQ(site_.PageCount(), 2);
  // After "gone" is left out, "about" moves up to second place, so the remaining pages keep their
  // order.
  EXPECT_EQ(site_.Page(1).FileName, QStringLiteral("about"));
  EXPECT_TRUE(QFileInfo::exists(folders_.PageFile(QStringLiteral("about"))));
  EXPECT_FALSE(QFileInfo::exists(folders_.PageFile(QStringLiteral("gone"))));
}

// The pictures the first computer published come down with the pages, which
// show them from here: the editor has them, the next publish gives them one
// address (not the server's in front of the server's), and a new picture
// takes a name no picture on the server has. One missing on the server stays
// a web address.
TEST_F(LoginTest, ThePicturesOfThePagesComeDownAndThePagesShowThemFromHere) {
  const QByteArray hosted =
      (service_->Endpoints().Base() + QStringLiteral("/moxasites/snaps/")).toUtf8();
  // The escaped quotes survive the PHP string Arrange wraps the page in. img1 is referenced twice
  // and img3 once.
  Arrange(QStringLiteral("snaps"), Record(QStringLiteral("index")), {QStringLiteral("index")},
          "<p><img src=\\\"" + hosted + "moxa_img1.jpg\\\"><img src=\\\"" + hosted +
              "moxa_img3.png\\\"><img src=\\\"" + hosted + "moxa_img1.jpg\\\"></p>");
  // Only img1 exists on the server, so img3 cannot be downloaded.
  test::WriteBytes(service_->StateFolder() + QStringLiteral("/ftp/moxasites/snaps/moxa_img1.jpg"), "first photo");

  const LoginOutcome outcome = LogInAs(QStringLiteral("snaps@moxa.test"));
  ASSERT_EQ(outcome.Outcome, LoginOutcome::Result::LoggedIn) << outcome.Error.toStdString();
  EXPECT_EQ(test::ReadBytes(folders_.WorkFolder() + QStringLiteral("moxa_img1.jpg")), "first photo");
  const QByteArray home = test::ReadBytes(folders_.PageFile(QStringLiteral("index")));
  // Both references to the downloaded picture become its bare file name, which resolves next to
  // the page.
  EXPECT_EQ(home.count("<img src=\"moxa_img1.jpg\">"), 2) << home.toStdString();
  EXPECT_TRUE(home.contains("<img src=\"" + hosted + "moxa_img3.png\">")) << home.toStdString();
  EXPECT_FALSE(QFileInfo::exists(folders_.WorkFolder() + QStringLiteral("moxa_img3.png")));
  // Only the picture that came down counts among the editor's pictures.
  EXPECT_EQ(EditorPictureNames(folders_).size(), 1);
}

TEST_F(LoginTest, ASiteOfWhichNoPageComesDownChangesNothing) {
  // Neither record has a file, so no page can come down.
  Arrange(QStringLiteral("all-gone"), Record(QStringLiteral("index")) + Record(QStringLiteral("gone")), {});
  test::WriteBytes(folders_.PageFile(QStringLiteral("index")), "mine");
  const LoginOutcome outcome = LogInAs(QStringLiteral("all-gone@moxa.test"));
  EXPECT_EQ(outcome.Outcome, LoginOutcome::Result::Failed);
  EXPECT_EQ(outcome.MissingPages, (QStringList{QStringLiteral("index"), QStringLiteral("gone")}));
  // The empty Site passed in stays empty, and the local "index" page is not replaced.
  EXPECT_EQ(site_.PageCount(), 0);
  EXPECT_EQ(test::ReadBytes(folders_.PageFile(QStringLiteral("index"))), "mine");
}

TEST_F(LoginTest, ProgressCountsThePagesAndACancelBetweenThemChangesNothing) {
  test::WriteBytes(folders_.PageFile(QStringLiteral("index")), "mine");
  std::atomic<bool> cancel = false;
  QStringList seen;
  // The progress callback records each caption and raises the cancel flag on page 3, so the login
  // stops before page 4.
  LoginControl control{&cancel, [&](int page, int pages) {
                         seen << PageProgressCaption(page, pages);
                         if (page == 3) cancel = true;
                       }};
  const LoginOutcome outcome = LogIn(site_, folders_, service_->Endpoints(), QStringLiteral("demo@moxa.test"),
                                     QStringLiteral("demo-site-1"), &store_, control);
  EXPECT_EQ(outcome.Outcome, LoginOutcome::Result::Cancelled);
  // The captions count pages from 1 up to the four pages of the demo site.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Bringing down page 1 of 4"), QStringLiteral("Bringing down page 2 of 4"),
                               QStringLiteral("Bringing down page 3 of 4")}));
  EXPECT_TRUE(site_.SiteAccount.UnixName.isEmpty());
  EXPECT_EQ(test::ReadBytes(folders_.PageFile(QStringLiteral("index"))), "mine");
}

TEST_F(LoginTest, ACancelEndsARequestTheServiceNeverAnswers) {
  // SilentServer accepts connections but never answers, so only the cancel flag can end the login.
  test::SilentServer silent;
  ASSERT_TRUE(silent.Listening());
  ServiceEndpoints hanging = service_->Endpoints();
  hanging.WebHost = QStringLiteral("127.0.0.1:%1").arg(silent.Port());
  std::atomic<bool> cancel = false;
  // The canceller raises the flag only after the login has connected, so the cancel has to
  // interrupt a request already under way.
  std::thread canceller([&] {
    silent.WaitForCaller();
    cancel = true;
  });
  const LoginOutcome outcome =
      LogIn(site_, folders_, hanging, QStringLiteral("demo@moxa.test"), QStringLiteral("demo-site-1"), &store_, {&cancel, {}});
  // Joined before the checks so the thread is finished whichever way the login ended.
  canceller.join();
  EXPECT_EQ(outcome.Outcome, LoginOutcome::Result::Cancelled);
  EXPECT_TRUE(site_.SiteAccount.UnixName.isEmpty());
}

// A stand-in service that answers the login with `account` and one page.
TEST_F(LoginTest, ASiteNameInTheReplyThatIsNoPlainNameFailsTheLogin) {
  // The cases are an empty name, a name that climbs out of a folder, and markup.
  for (const QString& name : {QString(), QStringLiteral("../../etc"), QStringLiteral("<html>")}) {
    QTemporaryDir root;
    TAccount account;
    account.Password = QStringLiteral("secret");
    account.UnixName = name;
    account.HostingPackage = QStringLiteral("free");
    // login.php is a static file here, so any e-mail gets the same account record followed by one
    // "index" page record.
    test::WriteBytes(root.filePath(QStringLiteral("wbx/login.php")),
                     (AccountRecord(account) + Record(QStringLiteral("index"))).toUtf8());
    // Page files lie where an empty name or "../../etc" would lead, so the login can only fail
    // because the name is checked, not because a page is missing.
    test::WriteBytes(root.filePath(QStringLiteral("etc/index.html")), "<p>page</p>");
    test::WriteBytes(root.filePath(QStringLiteral("index.html")), "<p>page</p>");
    test::LocalHttpServer hostile(root.path());
    ASSERT_TRUE(hostile.Running());
    ServiceEndpoints service = service_->Endpoints();
    service.WebHost = QStringLiteral("127.0.0.1:%1").arg(hostile.Port());
    const LoginOutcome outcome =
        LogIn(site_, folders_, service, QStringLiteral("x@moxa.test"), QStringLiteral("secret"), &store_);
    EXPECT_EQ(outcome.Outcome, LoginOutcome::Result::Failed) << name.toStdString();
    EXPECT_TRUE(site_.SiteAccount.UnixName.isEmpty());
    EXPECT_EQ(site_.PageCount(), 0);
  }
}

// The downloaded site is stored before its folder is swapped in: a store
// that cannot be written leaves the old site whole (files and settings), and
// a kill at any point (a child process) leaves, after the next start's
// recovery, the pages of the site the settings describe.
TEST_F(LoginTest, TheNewSiteIsStoredBeforeItsFolderReplacesTheOldOne) {
  // The old site has a single home page, which is what a load after an undone swap must show.
  const Site old = [] {
    Site site;
    site.SiteAccount.UnixName = QStringLiteral("oldsite");
    TSitePage home;
    home.FileName = QStringLiteral("index");
    home.Label_ = QStringLiteral("Home");
    home.IsHomePage = true;
    site.AppendPage(home);
    return site;
  }();
  // Each arrangement clears the working folder, writes the old home page, and stores the old site
  // through a store of its own on the same settings file.
  const auto arrangeOldSite = [&] {
    ASSERT_TRUE(RemoveTree(folders_.WorkFolder()));
    test::WriteBytes(folders_.PageFile(QStringLiteral("index")), "old page");
    SettingsStore store(store_.FileName());
    ASSERT_TRUE(SaveSite(old, store));
  };
  const auto logIn = [&](Site& site, SettingsStore* store) {
    return LogIn(site, folders_, service_->Endpoints(), QStringLiteral("demo@moxa.test"),
                 QStringLiteral("demo-site-1"), store);
  };

  arrangeOldSite();
  // A byte-for-byte copy of the settings, to show the failed login wrote nothing there.
  const QByteArray stored = test::ReadBytes(store_.FileName());
  // A plain file where the store's folder should be, so the store at blocker/settings.conf cannot
  // be written.
  test::WriteBytes(temp_.filePath(QStringLiteral("blocker")), "a file, not a folder");
  SettingsStore unwritable(temp_.filePath(QStringLiteral("blocker/settings.conf")));
  Site site = old;
  const LoginOutcome refused = logIn(site, &unwritable);
  EXPECT_EQ(refused.Outcome, LoginOutcome::Result::Failed);
  EXPECT_TRUE(refused.NotSaved);
  EXPECT_EQ(site.SiteAccount.UnixName, QStringLiteral("oldsite"));
  EXPECT_EQ(test::ReadBytes(folders_.PageFile(QStringLiteral("index"))), "old page");
  EXPECT_EQ(test::ReadBytes(store_.FileName()), stored);

  // "downloaded" says which site must survive a kill at each point: the old one while the folder
  // is only staged, and the new one from just before the swap onward, because its settings are
  // already stored by then.
  for (const auto& [point, downloaded] : {std::pair{"staged-folder-complete", false}, std::pair{"before-swap", true},
                                          std::pair{"between-swap-renames", true}}) {
    SCOPED_TRACE(point);
    arrangeOldSite();
    // The lambda runs in a child process that is killed at the named point, so the login never
    // returns there.
    ASSERT_TRUE(test::KilledAt(point, [&] {
      SettingsStore inChild(store_.FileName());
      Site copy = old;
      (void)logIn(copy, &inChild);
    }));
    const SettingsStore next(store_.FileName());
    // Recovery runs as it would at the next start, before the site is loaded from the same
    // settings file.
    RecoverUnfinishedChanges(folders_, next);
    Site loaded;
    ASSERT_EQ(LoadSite(next, loaded).Result, LoadSiteResult::Loaded);
    EXPECT_EQ(loaded.SiteAccount.UnixName, downloaded ? QStringLiteral("demo") : QStringLiteral("oldsite"));
    // The demo site has four pages and the old site one.
    EXPECT_EQ(loaded.PageCount(), downloaded ? 4 : 1);
    const QByteArray home = test::ReadBytes(folders_.PageFile(QStringLiteral("index")));
    EXPECT_EQ(home.contains("moxadiv2"), downloaded);
    EXPECT_EQ(QFileInfo::exists(folders_.WorkFolder() + QStringLiteral("bin/style.css")), downloaded);
  }
}

TEST(TemplateAddressTest, FindsAndRemovesTheTemplateAddresses) {
  const QString base = QStringLiteral("http://host:1");
  const QByteArray page = "<link href=\"http://host:1/wbx/templates/12/bin/a.css\">"
                          "<img src=\"http://host:1/wbx/templates/151/bin/x.png\">"
                          "<img src=\"http://host:1/wbx/templates/3/bin/y.png\">";
  EXPECT_EQ(TemplateNumberInPage(page, base), 12);
  EXPECT_EQ(TemplateNumberInPage("<p>none</p>", base), -1);
  // The addresses of templates 12 and 3 become bin/ paths, while template 151's stays whole.
  // TemplateNumberInPage above returns the first number found, 12, and -1 when there is none.
  EXPECT_EQ(WithoutTemplateAddresses(page, base),
            "<link href=\"bin/a.css\"><img src=\"http://host:1/wbx/templates/151/bin/x.png\"><img src=\"bin/y.png\">");
}

}  // namespace
}  // namespace moxa
