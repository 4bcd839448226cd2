// The domain check through the reference service's three lookup pages, and
// the plan change.
#include "hosting/DomainCheck.h"
#include "platform/HttpFetch.h"
#include "support/LocalHttpServer.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// One reference service is shared by every test of the suite: it is created before the first test
// and deleted after the last.
class DomainCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  // Each test fails at once if the service did not start, and shows what the service printed while
  // starting.
  void SetUp() override { ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString(); }
  static test::ReferenceService* service_;
};

test::ReferenceService* DomainCheckTest::service_ = nullptr;

// DecidedBy is the number of the lookup page, 1 to 3, that settled the verdict. It is 0 when no
// page gave one, as for the two NoAnswer domains.
TEST_F(DomainCheckTest, EachLookupOutcome) {
  const struct {
    const char* domain;
    DomainVerdict verdict;
    int decidedBy;
  } cases[] = {
      {"fresh.com", DomainVerdict::Available, 1},   {"taken.com", DomainVerdict::Taken, 1},
      {"second.net", DomainVerdict::Available, 2},  {"secondtaken.net", DomainVerdict::Taken, 2},
      {"third.org", DomainVerdict::Available, 3},   {"thirdtaken.org", DomainVerdict::Taken, 3},
      {"silent.com", DomainVerdict::NoAnswer, 0},   {"lost.com", DomainVerdict::NoAnswer, 0},
  };
  for (const auto& c : cases) {
    const DomainCheck check = CheckDomain(QLatin1String(c.domain), service_->Endpoints());
    EXPECT_EQ(check.Verdict, c.verdict) << c.domain;
    EXPECT_EQ(check.DecidedBy, c.decidedBy) << c.domain;
  }
}

TEST_F(DomainCheckTest, NoServiceIsNoAnswer) {
  // All three lookup hosts point at a free loopback port where nothing listens. No page can
  // answer, so the verdict is NoAnswer.
  ServiceEndpoints dead = service_->Endpoints();
  const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  dead.LookupHosts = {nowhere, nowhere, nowhere};
  EXPECT_EQ(CheckDomain(QStringLiteral("fresh.com"), dead).Verdict, DomainVerdict::NoAnswer);
}

// With page 3 the lookup host's address must appear inside a link's href to count. An empty reply,
// unrelated text, or the bare address at the start of the text gives NoAnswer. The link gives
// Taken, or Available when the not-registered sentence follows it.
TEST(LookupReplyTest, AnUnrelatedThirdPageIsNoVerdict) {
  const QString host = QStringLiteral("www.lookup3.test");
  EXPECT_EQ(ReadLookupReply(3, QString(), host), DomainVerdict::NoAnswer);
  EXPECT_EQ(ReadLookupReply(3, QStringLiteral("<html>proxy error</html>"), host), DomainVerdict::NoAnswer);
  EXPECT_EQ(ReadLookupReply(3, QStringLiteral("http://lookup3.test/ at the very start"), host), DomainVerdict::NoAnswer);
  EXPECT_EQ(ReadLookupReply(3, QStringLiteral("<a href=\"http://lookup3.test/\">x</a>"), host), DomainVerdict::Taken);
  EXPECT_EQ(ReadLookupReply(3, QStringLiteral("<a href=\"http://lookup3.test/\">This domain name is not registered"), host),
            DomainVerdict::Available);
}

TEST_F(DomainCheckTest, APlanChangeTakesTheDomainTheServiceKeepsAndAnEmptyReplyChangesNothing) {
  // The account's UnixName comes from the service's new-name page for "upgrading". The plan change
  // then gives the account a domain under that name.
  TAccount account;
  account.UnixName = FetchUrlText(NewUnixUrl(service_->Endpoints(), QStringLiteral("upgrading")));
  ASSERT_TRUE(ChangePlan(account, QStringLiteral("max"), service_->Endpoints()).ok());
  EXPECT_EQ(account.HostingPackage, QStringLiteral("max"));
  EXPECT_EQ(account.Domain, QStringLiteral("upgrading.own.") + service_->Endpoints().Domain);

  // A web host that nothing answers on gives ServiceUnreachable and leaves the account equal to
  // its copy.
  ServiceEndpoints dead = service_->Endpoints();
  dead.WebHost = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  TAccount unchanged = account;
  EXPECT_EQ(ChangePlan(unchanged, QStringLiteral("plus"), dead).code(), ErrorCode::ServiceUnreachable);
  EXPECT_EQ(unchanged, account);

  // A local server whose plan-change page returns only a line break stands in for an empty reply.
  // It gives PlanNotChanged, and the account is left as it was.
  QTemporaryDir root;
  test::WriteBytes(root.filePath(QStringLiteral("wbx/changehosting.php")), "\r\n");
  test::LocalHttpServer empty(root.path());
  ASSERT_TRUE(empty.Running());
  ServiceEndpoints answeringNothing = service_->Endpoints();
  answeringNothing.WebHost = QStringLiteral("127.0.0.1:%1").arg(empty.Port());
  EXPECT_EQ(ChangePlan(unchanged, QStringLiteral("plus"), answeringNothing).code(), ErrorCode::PlanNotChanged);
  EXPECT_EQ(unchanged, account);
}

}  // namespace
}  // namespace moxa
