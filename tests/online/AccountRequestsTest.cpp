// The account screen's and the site-live panel's requests, against the
// reference service, and the password meter.
#include "online/AccountRequests.h"
#include "online/Protocol.h"
#include "platform/HttpFetch.h"
#include "support/LocalHttpServer.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// Each case pairs a password with the text and colour StrengthOf must give it. Only three colours
// appear: red for "Too Short", "Weak" and "Very Weak", orange for "Medium", and green for
// "Strong". The cases show that length alone does not decide the result: "abcd1" is Medium at five
// characters, while "abcdefghij" is only Medium at ten characters.
TEST(PasswordStrengthTest, FollowsLengthAndClasses) {
  const struct {
    const char* password;
    const char* text;
    QColor color;
  } cases[] = {
      {"abcd", "Too Short", QColor(255, 0, 0)},       {"abcde", "Weak", QColor(255, 0, 0)},
      {"abcd1", "Medium", QColor(255, 128, 0)},       {"abcdefghi1", "Strong", QColor(0, 128, 0)},
      {"     ", "Very Weak", QColor(255, 0, 0)},      {"abcdefghij", "Medium", QColor(255, 128, 0)},
      {"ab1!x", "Strong", QColor(0, 128, 0)},         {"`````", "Very Weak", QColor(255, 0, 0)},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "Very Weak", QColor(255, 0, 0)},
      {"12345678901", "Medium", QColor(255, 128, 0)}, {"~~~~~a", "Medium", QColor(255, 128, 0)},
  };
  for (const auto& c : cases) {
    // The password is decoded from UTF-8, so a multi-byte entry reaches StrengthOf as characters
    // rather than as raw bytes.
    const PasswordStrength strength = StrengthOf(QString::fromUtf8(c.password));
    // Streaming the password makes each failure name the case that broke.
    EXPECT_EQ(strength.Text, QLatin1String(c.text)) << c.password;
    EXPECT_EQ(strength.Color, c.color) << c.password;
  }
}

// One ReferenceService serves every test in the suite, so each test works on names of its own and
// never relies on a fresh service.
class AccountRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new test::ReferenceService; }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    // The service's start output is printed when it is not running, so a failed start shows its
    // cause instead of a string of request failures.
    ASSERT_TRUE(service_->Running()) << service_->StartOutput().toStdString();
  }
  // Uses whatever name the service hands back, which can differ from the one asked for when that
  // one is taken (as "wanted2" shows below). The account is marked live.
  TAccount Registered(const QString& name) const {
    TAccount account;
    account.UnixName = FetchUrlText(NewUnixUrl(service_->Endpoints(), name));
    account.MoxaSiteStatus = true;
    return account;
  }
  // Created in SetUpTestSuite and deleted in TearDownTestSuite, so it lives for the whole suite.
  static test::ReferenceService* service_;
};

test::ReferenceService* AccountRequestsTest::service_ = nullptr;

TEST_F(AccountRequestsTest, ARenamedFreeSiteIsSavedUnderTheNameTheServiceGave) {
  // The account is registered as "first-name" and then renamed only locally. SaveAccountOnline
  // gets the old name as well, so it can ask the service for the change.
  TAccount account = Registered(QStringLiteral("first-name"));
  account.UnixName = QStringLiteral("two-words");
  account.FirstName = QStringLiteral("Ada");
  account.Email = QStringLiteral("ada@moxa.test");
  // The password holds an ampersand, spaces and a hash, so the login below only succeeds if these
  // reach the service intact.
  account.Password = QStringLiteral("p&ss #1");
  ASSERT_TRUE(SaveAccountOnline(account, QStringLiteral("first-name"), service_->Endpoints()));
  EXPECT_EQ(account.UnixName, QStringLiteral("two-words"));

  // Logging in with the new e-mail and password reads back what the service stored, not just the
  // local copy.
  QString reply = FetchUrlText(LoginUrl(service_->Endpoints(), account.Email, account.Password));
  TAccount stored;
  ASSERT_TRUE(ReadAccountRecord(reply, stored));
  EXPECT_EQ(stored.UnixName, QStringLiteral("two-words"));
  EXPECT_EQ(stored.FirstName, QStringLiteral("Ada"));
}

TEST_F(AccountRequestsTest, ATakenNewNameIsPassedOverAndTheFieldsAreStillSaved) {
  // Registered only to occupy "wanted"; the returned account is not needed.
  Registered(QStringLiteral("wanted"));
  TAccount account = Registered(QStringLiteral("mine"));
  account.UnixName = QStringLiteral("wanted");
  ASSERT_TRUE(SaveAccountOnline(account, QStringLiteral("mine"), service_->Endpoints()));
  EXPECT_EQ(account.UnixName, QStringLiteral("wanted2"));  // the free variant the service chose
}

// No answer and a refusal are different failures, and neither changes the
// account: a refusal here is a service answering with a network's login page
// or with nothing.
TEST_F(AccountRequestsTest, NoAnswerAndARefusalAreToldApartAndLeaveTheAccountAsItWas) {
  // Static pages served from a temporary folder stand in for a service that answers without doing
  // the work.
  QTemporaryDir root;
  // Both pages that change data answer with a login page, and unixstatus.php answers with nothing.
  // Between them they cover both forms of refusal.
  for (const char* page : {"wbx/changeunix.php", "wbx/updateacc.php"}) {
    test::WriteBytes(root.filePath(QLatin1String(page)), "<html>a network's login page</html>");
  }
  test::WriteBytes(root.filePath(QStringLiteral("wbx/unixstatus.php")), "");
  test::LocalHttpServer refusing(root.path());
  ASSERT_TRUE(refusing.Running());
  // Refusal keeps every endpoint of the reference service except WebHost, which points at the
  // static server.
  ServiceEndpoints refusal = service_->Endpoints();
  refusal.WebHost = QStringLiteral("127.0.0.1:%1").arg(refusing.Port());
  // FreePort gives a port with nothing listening, so requests there get no answer at all.
  ServiceEndpoints dead = service_->Endpoints();
  dead.WebHost = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());

  using Request = std::function<Outcome(TAccount&, const ServiceEndpoints&)>;
  // Each request carries the code it must report when refused. No answer must report
  // ServiceUnreachable for every request alike.
  const struct {
    const char* name;
    Request request;
    ErrorCode refused;
  } requests[] = {
      {"account save", [](TAccount& a, const ServiceEndpoints& s) { return SaveAccountOnline(a, QStringLiteral("old"), s); },
       ErrorCode::AccountNotSaved},
      {"address change", [](TAccount& a, const ServiceEndpoints& s) { return ChangeSiteAddress(a, QStringLiteral("other"), s); },
       ErrorCode::AddressNotChanged},
      {"address switch", [](TAccount& a, const ServiceEndpoints& s) { return SetSiteAddressLive(a, false, s); },
       ErrorCode::AddressNotSwitched},
  };
  for (const auto& r : requests) {
    SCOPED_TRACE(r.name);
    TAccount account;
    account.UnixName = QStringLiteral("renamed");
    account.MoxaSiteStatus = true;
    // The copy is compared after each call, so any field a failed request touched shows up.
    const TAccount before = account;
    EXPECT_EQ(r.request(account, dead).code(), ErrorCode::ServiceUnreachable);
    EXPECT_EQ(account, before);
    // The same account goes through both failures in turn, so the refusal check also confirms the
    // first failure left nothing behind.
    EXPECT_EQ(r.request(account, refusal).code(), r.refused);
    EXPECT_EQ(account, before);
  }
}

TEST_F(AccountRequestsTest, TheAddressChangesAndSwitchesOffAndOn) {
  TAccount account = Registered(QStringLiteral("panel-site"));
  ASSERT_TRUE(ChangeSiteAddress(account, QStringLiteral("panel-new"), service_->Endpoints()));
  EXPECT_EQ(account.UnixName, QStringLiteral("panel-new"));
  // Built after the rename, so the address is the site's new one.
  const QByteArray front = "http://" + service_->Endpoints().SiteAddress(account.UnixName).toUtf8() + "/";
  ASSERT_TRUE(SetSiteAddressLive(account, false, service_->Endpoints()));
  EXPECT_FALSE(account.MoxaSiteStatus);
  // Fetching a switched-off site fails, and the failure detail carries the HTTP status, here 403.
  QString error = FetchUrlBytes(front).outcome().detail();
  EXPECT_TRUE(error.contains(QStringLiteral("403"))) << error.toStdString();
  ASSERT_TRUE(SetSiteAddressLive(account, true, service_->Endpoints()));
  EXPECT_TRUE(account.MoxaSiteStatus);
  error = FetchUrlBytes(front).outcome().detail();
  EXPECT_TRUE(error.contains(QStringLiteral("404"))) << error.toStdString();  // live, nothing published yet
}

}  // namespace
}  // namespace moxa
