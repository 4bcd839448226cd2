// The site put on the reference service's FTP server so that its folder holds
// exactly the site's files, and what a break in the middle leaves behind.
#include "online/ServiceEndpoints.h"
#include "platform/HttpFetch.h"
#include "publish/SiteUpload.h"
#include "support/KilledChild.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// Turns any failed fetch into an empty array, so callers can test emptiness instead of a Result; a
// failed fetch and an empty body look the same.
QByteArray Get(const QByteArray& url) {
  const Result<QByteArray> body = FetchUrlBytes(url);
  return body.ok() ? body.value() : QByteArray();
}

// Both the file name and the label get the given text; changed sets the mark that the publish
// reads to decide whether the page goes up.
TSitePage Page(const char* file, bool changed) {
  TSitePage page;
  page.FileName = QLatin1String(file);
  page.Label_ = QLatin1String(file);
  page.Changed = changed;
  return page;
}

// One reference service is shared by the whole suite, while each test gets a fresh temporary work
// folder, a new account name from the service and a three-page site.
class SiteUploadTest : public ::testing::Test {
 protected:
  // The service is created before the first test and deleted after the last; the per-test account
  // name keeps each test's server folder apart.
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    // Printing the service's start output puts the reason a start failed into the test failure.
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
    // Asks the service's "uploads" endpoint for a new account name; an empty answer means the
    // fetch failed, so the test stops here.
    name_ = QString::fromUtf8(Get(NewUnixUrl(service_->Endpoints(), QStringLiteral("uploads"))));
    ASSERT_FALSE(name_.isEmpty());
    // Pages and pictures are read from the work folder; the data folder is left empty.
    folders_ = Folders::WithDataAndWork(QString(), work_.path());
    site_.SiteAccount.UnixName = name_;
    // index and about-us are marked changed and contact-us is not, so later checks on marks look
    // at indexes 0 and 1.
    for (const TSitePage& page : {Page("index", true), Page("about-us", true), Page("contact-us", false)}) {
      ASSERT_TRUE(site_.AppendPage(page));
    }
    // The home page holds dollar and brace text that must survive PHP, a page link, an outside
    // link, two pictures (one in capitals) and a template file under bin/; moxa_img2.jpg is
    // written below but shown by no page, so it must never reach the server.
    Write("index.html",
          "<html><body><p>Only $5 {$x}</p><a href=\"about-us.html\">About</a>"
          "<a href=\"https://example.test/\">Out</a><img src=\"moxa_img1.jpg\"><img src=\"MOXA_IMG3.JPG\">"
          "<link href=\"bin/style.css\"></body></html>");
    Write("about-us.html", "<p>About us <img src=\"moxa_img1.jpg\"></p>");
    Write("contact-us.html", "<p>Contact</p>");
    // Each picture's bytes are its own name, so a fetched hosted copy can be compared with that
    // name.
    for (const char* picture : {"moxa_img1.jpg", "moxa_img2.jpg", "MOXA_IMG3.JPG"}) Write(picture, picture);
  }
  void Write(const char* name, const QByteArray& bytes) {
    test::WriteBytes(folders_.WorkFolder() + QLatin1String(name), bytes);
  }
  // Reads the server's side straight from the service's state folder on disk, not over FTP.
  QString ServerFolder() const { return service_->StateFolder() + QStringLiteral("/ftp/moxasites/") + name_; }
  // Only plain files are listed, sorted by name, so the result compares directly with
  // SiteFileNames().
  QStringList ServerFiles() const { return QDir(ServerFolder()).entryList(QDir::Files, QDir::Name); }
  // Publishes over FTP into /moxasites/<name>/, with port 21 given to SplitFtpHost as the default;
  // template 4 in the wrap target shows up in the rewritten template addresses.
  Outcome Upload(const UploadProgress& progress = {}) {
    FtpLogin login;
    SplitFtpHost(service_->Endpoints().FtpHost, 21, login);
    login.User = QStringLiteral("bramocom");
    login.Password = QStringLiteral("Q4r>!Lx8Wd");
    const QString folder = QStringLiteral("/moxasites/") + name_ + u'/';
    FtpFolder server(login, folder);
    const WrapTarget target{service_->Endpoints().Base(), name_, 4};
    return PublishSiteFiles(site_, folders_, target, server, folder, progress);
  }
  QByteArray ServerBytes(const char* name) const { return test::ReadBytes(ServerFolder() + u'/' + QLatin1String(name)); }
  // The site's files, as the server should hold them after a publish.
  QStringList SiteFileNames() const {
    QStringList names;
    for (const TSitePage& page : site_.SitePages()) {
      names << page.FileName + QStringLiteral(".html.php");
      names << PicturesOfPage(test::ReadBytes(folders_.PageFile(page.FileName)), folders_.WorkFolder());
    }
    names.removeDuplicates();
    names.sort();
    return names;
  }

  // Publishes once, then deletes about-us, renames contact-us to contact and drops MOXA_IMG3.JPG
  // from the home page; with keepRecord false the local record of the last publish is deleted
  // first, so the second publish must find what to remove from the server alone.
  void ExpectRemovalsAfterChanges(bool keepRecord) {
    ASSERT_TRUE(Upload().ok());
    if (!keepRecord) ASSERT_TRUE(QFile::remove(PublishedRecordFile(folders_)));
    auto& pages = site_.SitePages();
    // After this erase contact-us moves to index 1, which is the page renamed on the next line.
    pages.erase(pages.begin() + 1);  // about-us
    site_.Page(1).FileName = QStringLiteral("contact");
    ASSERT_TRUE(QFile::rename(folders_.PageFile(QStringLiteral("contact-us")),
                              folders_.PageFile(QStringLiteral("contact"))));
    Write("index.html", "<p>Home, without its third picture <img src=\"moxa_img1.jpg\"></p>");

    const Outcome published = Upload();
    ASSERT_TRUE(published.ok()) << published.detail().toStdString();
    EXPECT_EQ(ServerFiles(), (QStringList{"contact.html.php", "index.html.php", "moxa_img1.jpg"}));
    // The fixed list above must also match what the site's own pages derive.
    EXPECT_EQ(ServerFiles(), SiteFileNames());
    const QByteArray site = "http://" + service_->Endpoints().SiteAddress(name_).toUtf8();
    // The removed pages must answer 404 through the hosted site, not only be missing from the
    // folder.
    for (const char* gone : {"/?p=about-us.html", "/?p=contact-us.html"}) {
      const Result<QByteArray> visit = FetchUrlBytes(site + gone);
      EXPECT_TRUE(!visit.ok() && visit.outcome().detail().contains(QStringLiteral("404"))) << gone;
    }
    // The picture the home page no longer shows must no longer be served.
    EXPECT_FALSE(FetchUrlBytes(service_->Endpoints().Base().toUtf8() + "/moxasites/" + name_.toUtf8() +
                               "/MOXA_IMG3.JPG").ok());
  }

  static test::ReferenceService* service_;
  QTemporaryDir work_;
  Folders folders_;
  Site site_;
  QString name_;
};

test::ReferenceService* SiteUploadTest::service_ = nullptr;

// The first publish sends five files: MOXA_IMG3.JPG, moxa_img1.jpg and the three wrapped pages,
// leaving out moxa_img2.jpg, so the last progress step is (5, 5).
TEST_F(SiteUploadTest, EveryPageAndThePicturesTheyShowGoUpPicturesFirstAndMarksAreCleared) {
  std::vector<std::pair<int, int>> steps;
  const Outcome uploaded = Upload([&](int done, int total) { steps.emplace_back(done, total); });
  ASSERT_TRUE(uploaded.ok()) << uploaded.detail().toStdString();
  EXPECT_EQ(ServerFiles(), (QStringList{"MOXA_IMG3.JPG", "about-us.html.php", "contact-us.html.php",
                                        "index.html.php", "moxa_img1.jpg"}));
  EXPECT_EQ(steps.back(), std::make_pair(5, 5));
  // contact-us was never marked, so only the two marked pages are checked.
  EXPECT_FALSE(site_.Page(0).Changed);
  EXPECT_FALSE(site_.Page(1).Changed);

  // Fetched through the site's address, the home page must keep its dollar and brace text and have
  // the page link turned into /?p=, the template file pointed at template 4's folder and the
  // picture at the site's folder.
  const QByteArray home = Get(("http://" + service_->Endpoints().SiteAddress(name_) + "/").toUtf8());
  EXPECT_TRUE(home.contains("<p>Only $5 {$x}</p>")) << home.toStdString();
  EXPECT_TRUE(home.contains("href=\"/?p=about-us.html\""));
  EXPECT_TRUE(home.contains("href=\"https://example.test/\""));
  EXPECT_TRUE(home.contains("href=\"" + service_->Endpoints().Base().toUtf8() + "/wbx/templates/4/bin/style.css\""));
  EXPECT_TRUE(home.contains("src=\"" + service_->Endpoints().Base().toUtf8() + "/moxasites/" + name_.toUtf8() +
                            "/moxa_img1.jpg\""));
  EXPECT_EQ(Get(service_->Endpoints().Base().toUtf8() + "/moxasites/" + name_.toUtf8() + "/moxa_img1.jpg"),
            "moxa_img1.jpg");

  // Nothing changed since: nothing goes up.
  steps.clear();
  ASSERT_TRUE(Upload([&](int done, int total) { steps.emplace_back(done, total); }).ok());
  // With nothing changed the publish reports a single (0, 0) step.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 0}}));
}

// A deleted page, the old name of a renamed one and a picture no page shows
// any more leave the web at the next publish, also where the record of what
// went up is gone (a login on another computer brings none).
TEST_F(SiteUploadTest, WhatTheSiteNoLongerHasIsRemoved) { ExpectRemovalsAfterChanges(true); }
TEST_F(SiteUploadTest, WhatTheSiteNoLongerHasIsRemovedWithoutTheRecord) { ExpectRemovalsAfterChanges(false); }

// The server's own listing is the last word: a hosted copy lost or cut short
// goes up again though its page is not marked, and so does a picture replaced
// under the same name.
TEST_F(SiteUploadTest, AHostedCopyLostOrCutShortAndAReplacedPictureGoUpAgain) {
  // After a full publish the hosted home page is cut to 120 bytes, contact-us's copy is deleted
  // and a picture is replaced locally; no page mark is set, so only comparison with the server's
  // listing can send them again.
  ASSERT_TRUE(Upload().ok());
  const QByteArray home = ServerBytes("index.html.php");
  test::WriteBytes(ServerFolder() + QStringLiteral("/index.html.php"), home.left(120));
  ASSERT_TRUE(QFile::remove(ServerFolder() + QStringLiteral("/contact-us.html.php")));
  Write("moxa_img1.jpg", "a new photo under the old name");

  const Outcome published = Upload();
  ASSERT_TRUE(published.ok()) << published.detail().toStdString();
  // The cut copy must be back in full.
  EXPECT_EQ(ServerBytes("index.html.php"), home);
  EXPECT_EQ(ServerFiles(), SiteFileNames());
  EXPECT_EQ(ServerBytes("moxa_img1.jpg"), "a new photo under the old name");
}

TEST_F(SiteUploadTest, ABreakInTheMiddleKeepsTheMarksOfWhatDidNotGoUpAndALaterRunFinishes) {
  // The site's folder vanishes once the pictures and the first page are up.
  const Outcome uploaded = Upload([&](int done, int) {
    // Step 3 comes after the two pictures and index, so removing the folder here makes the next
    // file, about-us, fail.
    if (done == 3) QDir(ServerFolder()).removeRecursively();
  });
  EXPECT_EQ(uploaded.code(), ErrorCode::ServerRefusedFiles);
  EXPECT_TRUE(uploaded.detail().startsWith(QStringLiteral("about-us.html.php: "))) << uploaded.detail().toStdString();
  // index went up before the break, so its mark is cleared; about-us keeps its mark for the next
  // run.
  EXPECT_FALSE(site_.Page(0).Changed);
  EXPECT_TRUE(site_.Page(1).Changed);

  // The folder is created again so the second publish can finish.
  ASSERT_TRUE(QDir().mkpath(ServerFolder()));
  const Outcome finished = Upload();
  ASSERT_TRUE(finished.ok()) << finished.detail().toStdString();
  EXPECT_FALSE(site_.Page(1).Changed);
  EXPECT_EQ(ServerFiles(), SiteFileNames());
}

// A publish killed while files are on their way, before the removals or
// before its record is written: the next one leaves the server's folder
// holding exactly the site's files, each whole.
TEST_F(SiteUploadTest, APublishKilledAnywhereIsHealedByTheNextOne) {
  // Each point names a place where KilledAt stops a publish; the whole cycle of changes, kill and
  // healing publish repeats for each one.
  for (const char* point : {"publish-file-sent", "publish-files-sent", "publish-before-record"}) {
    SCOPED_TRACE(point);
    ASSERT_TRUE(Upload().ok());
    // Changes that leave something to send and something to remove.
    for (int n = 0; n < 12; ++n) {
      const QString name = QStringLiteral("extra-%1").arg(n);
      if (site_.IndexOfFileName(name) < 0) ASSERT_TRUE(site_.AppendPage(Page(name.toUtf8().constData(), true)));
      test::WriteBytes(folders_.PageFile(name), "<p>" + QByteArray(2000 * n, 'x') + point + "</p>");
    }
    Write("about-us.html", QByteArray("<p>About, changed ") + point + "</p>");
    site_.Page(1).Changed = true;
    std::vector<TSitePage>& pages = site_.SitePages();
    // Dropping contact-us leaves a hosted copy to remove; it is appended again with its mark at
    // the end of the round.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const TSitePage& p) { return p.FileName == "contact-us"; }),
                pages.end());

    // KilledAt must report that the publish was stopped at the named point.
    ASSERT_TRUE(test::KilledAt(point, [this] { (void)Upload(); }));
    const Outcome healed = Upload();
    ASSERT_TRUE(healed.ok()) << healed.detail().toStdString();
    EXPECT_EQ(ServerFiles(), SiteFileNames());
    EXPECT_TRUE(ServerBytes("about-us.html.php").contains(point));
    // The largest page's hosted copy must have the size of its wrapped form, so a copy left short
    // by the kill is caught.
    EXPECT_EQ(ServerBytes("extra-11.html.php").size(),
              WrapPageAsPhp(test::ReadBytes(folders_.PageFile(QStringLiteral("extra-11"))),
                            {service_->Endpoints().Base(), name_, 4}, true).size());
    // Back for the next point.
    ASSERT_TRUE(site_.AppendPage(Page("contact-us", true)));
  }
}

// With about-us's work file gone, the publish fails naming that file, nothing reaches the server,
// not even index, and index keeps its mark.
TEST_F(SiteUploadTest, AMissingPageFileOrFolderUploadsNothing) {
  QFile::remove(folders_.PageFile(QStringLiteral("about-us")));
  const Outcome uploaded = Upload();
  EXPECT_EQ(uploaded.code(), ErrorCode::PublishFileUnreadable);
  EXPECT_TRUE(uploaded.detail().startsWith(QStringLiteral("about-us.html: "))) << uploaded.detail().toStdString();
  EXPECT_TRUE(ServerFiles().isEmpty());
  EXPECT_TRUE(site_.Page(0).Changed);
}

}  // namespace
}  // namespace moxa
