// A published site looks as its pages do in the working folder: a site of
// every shipped template is created and published to the reference service,
// and moxa-webcheck compares each page's two renderings, as a developer runs
// it. An edit that was not published must show.
#include "session/PublishedAddress.h"
#include "session/SiteSession.h"
#include "site/FolderOps.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace moxa {
namespace {

struct PublishedSite {
  QString WorkFolder;
  QString Address;  // "http://NAME.localhost:PORT"
};

struct CheckRun {
  int exitCode = -1;
  QStringList lines;
};

CheckRun RunWebCheck(const std::vector<PublishedSite>& sites) {
  QStringList args;
  for (const PublishedSite& site : sites) args << site.WorkFolder << site.Address;
  QProcess tool;
  tool.start(QStringLiteral(MOXA_WEBCHECK_PATH), args);
  CheckRun run;
  if (!tool.waitForFinished(240000) || tool.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = tool.exitCode();
  run.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  return run;
}

class WebCheckTest : public ::testing::Test {
 protected:
  // One service and one published site per template for the whole suite:
  // the sites are made once, through the session as the window makes them.
  static void SetUpTestSuite() {
    service_ = new test::ReferenceService;
    folders_ = new QTemporaryDir;
    if (!service_->Running()) return;
    const Folders probe = Folders::At(test::SourceDir(), folders_->path());
    const std::vector<int> numbers = TemplateLibrary::Scan(probe).Numbers();
    for (size_t index = 0; index < numbers.size(); ++index) {
      const Folders folders = Folders::At(test::SourceDir(), folders_->filePath(QString::number(numbers[index])));
      SiteSession session(folders, TemplateLibrary::Scan(folders), service_->Endpoints());
      if (!session.CreateNewSite(QStringLiteral("look%1").arg(numbers[index]), int(index)) ||
          !session.Publish({}, {})) {
        return;
      }
      sites_.push_back({folders.WorkFolder(),
                        AddressOfPublishedSite(session.site().SiteAccount, session.service()).Url});
    }
    templates_ = numbers.size();
  }
  static void TearDownTestSuite() {
    delete service_;
    delete folders_;
    sites_.clear();
  }
  void SetUp() override {
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
    ASSERT_GT(templates_, 0u);
    ASSERT_EQ(sites_.size(), templates_) << "a site could not be created or published";
  }

  static test::ReferenceService* service_;
  static QTemporaryDir* folders_;
  static std::vector<PublishedSite> sites_;
  static size_t templates_;
};

test::ReferenceService* WebCheckTest::service_ = nullptr;
QTemporaryDir* WebCheckTest::folders_ = nullptr;
std::vector<PublishedSite> WebCheckTest::sites_;
size_t WebCheckTest::templates_ = 0;

TEST_F(WebCheckTest, EveryPageOfEveryShippedTemplateLooksTheSameWhenPublished) {
  const CheckRun run = RunWebCheck(sites_);
  // The figures per page, for the test's log.
  for (const QString& line : run.lines) std::cout << line.toStdString() << '\n';
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.lines.isEmpty());
  const qsizetype pages = run.lines.size() - 2;  // less the heading and the summary
  EXPECT_GE(pages, qsizetype(4 * templates_));
  EXPECT_TRUE(run.lines.last().startsWith(QStringLiteral("pages %1, failed 0,").arg(pages)))
      << run.lines.last().toStdString();
}

// The working folder's home page gets a band at its top that was never
// published: the page is told apart, at each size, and the check fails.
TEST_F(WebCheckTest, AnUnpublishedEditFailsTheCheck) {
  const QString published = sites_[0].WorkFolder;
  QTemporaryDir edited;
  ASSERT_TRUE(CopyFolder(published + QStringLiteral("bin"), edited.filePath(QStringLiteral("bin"))));
  QByteArray home = test::ReadBytes(published + QStringLiteral("index.html"));
  const qsizetype bodyEnd = home.indexOf('>', home.indexOf("<body"));
  ASSERT_GT(bodyEnd, 0);
  home.insert(bodyEnd + 1, "<div style=\"height:200px;background:#c03\"></div>");
  test::WriteBytes(edited.filePath(QStringLiteral("index.html")), home);

  const CheckRun run = RunWebCheck({{edited.path(), sites_[0].Address}});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.lines.size(), 3);
  EXPECT_TRUE(run.lines[1].contains(QStringLiteral(" index.html ")) && run.lines[1].endsWith(QStringLiteral("above")))
      << run.lines[1].toStdString();
  EXPECT_TRUE(run.lines[2].startsWith(QStringLiteral("pages 1, failed 0,"))) << run.lines[2].toStdString();
}

}  // namespace
}  // namespace moxa
