// The account screen in the window, against the reference service: rows by
// plan, the confirmation check, a renamed free site saved, Reset, and a save
// the service cannot take.
#include "app/account/AccountController.h"
#include "app/account/AccountScreen.h"
#include "app/dialogs/DialogLayer.h"
#include "app/publish/PublishController.h"
#include "app/publish/SiteLivePanel.h"
#include "app/shell/SkinnedButton.h"
#include "online/Protocol.h"
#include "platform/HttpFetch.h"
#include "support/ReferenceService.h"
#include "support/gui/Eventually.h"
#include "support/StoreHelpers.h"
#include "ServiceWindowFixture.h"
#include "support/gui/WindowFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace moxa {
namespace {

// Each test starts from a site the fixture has created and registered, with tab and screen 2
// selected. The tests reach the account screen's fields only through screen().
class AccountWindowTest : public ServiceWindowFixture {
 protected:
  void SetUp() override {
    ServiceWindowFixture::SetUp();
    // ASSERT_NO_FATAL_FAILURE ends SetUp when the helper's own assertions fail, so no test body
    // runs without the registered site.
    ASSERT_NO_FATAL_FAILURE(CreateRegisteredSite());
    window->SelectTabAndScreen(2);
  }
  AccountScreen* screen() const { return window->accountScreen(); }
  // Returns true only when saveFinished arrives within ten seconds and its first argument is true.
  // A timeout and a false result both give false. The spy exists before save() runs, so a signal
  // emitted during the action itself is still caught.
  bool Saved(const std::function<void()>& save) {
    QSignalSpy finished(window->accountController(), &AccountController::saveFinished);
    save();
    // wait() is false when nothing was emitted, and && then stops before first() reads an empty
    // spy.
    return finished.wait(10000) && finished.first().first().toBool();
  }
};

TEST_F(AccountWindowTest, TheRowsFollowThePlan) {
  const struct {
    const char* plan;
    bool site;
    bool ftp;
  } cases[] = {{"free", true, false}, {"plus", false, false}, {"max", false, true}};
  // Each plan's expected rows: free shows the site address row and no FTP rows, plus shows
  // neither, and max shows the FTP host and port but no site address. The confirmation row shows
  // for every plan.
  for (const auto& c : cases) {
    window->site().SiteAccount.HostingPackage = QLatin1String(c.plan);
    // The package is changed on the site directly, so the screen is selected again before its rows
    // are checked for the new plan.
    window->SelectTabAndScreen(2);
    // The site address field is checked through its parent widget, the row that holds it.
    EXPECT_EQ(screen()->RowShown(screen()->siteUrl()->parentWidget()), c.site) << c.plan;
    EXPECT_EQ(screen()->RowShown(screen()->ftpHost()), c.ftp) << c.plan;
    EXPECT_EQ(screen()->RowShown(screen()->ftpPort()), c.ftp) << c.plan;
    EXPECT_TRUE(screen()->RowShown(screen()->confirm())) << c.plan;
    // Save stays below the confirmation field however many rows above it are hidden.
    EXPECT_GT(screen()->saveButton()->y(), screen()->confirm()->y());
  }
}

// "Secret1" against "secret1": passwords that differ only in case count as a mismatch.
TEST_F(AccountWindowTest, AConfirmationDifferingInCaseIsRefusedWithoutARequest) {
  screen()->password()->setText(QStringLiteral("Secret1"));
  screen()->confirm()->setText(QStringLiteral("secret1"));
  // Return in the email field asks for a save. The mismatch stops it before the busy overlay,
  // marks the label red, selects the confirmation for retyping and leaves the stored password
  // empty.
  QTest::keyClick(screen()->email(), Qt::Key_Return);
  EXPECT_FALSE(window->dialogLayer()->busy());
  EXPECT_TRUE(screen()->confirmLabel()->styleSheet().contains(QStringLiteral("#ff0000")));
  EXPECT_TRUE(screen()->confirm()->hasSelectedText());
  EXPECT_EQ(window->site().SiteAccount.Password, QString());
}

TEST_F(AccountWindowTest, ANameHoldingARecordSeparatorIsRefusedWithoutARequest) {
  const TAccount before = window->site().SiteAccount;
  // "|||||" inside the first name is enough to refuse the save with the notice below.
  screen()->firstName()->setText(QStringLiteral("Dana|||||X"));
  QTest::keyClick(screen()->email(), Qt::Key_Return);
  EXPECT_FALSE(window->dialogLayer()->busy());
  EXPECT_EQ(informations, QStringList{QStringLiteral(
                              "The first name cannot contain \"|||||\" or \"/////\" or end with \"|\" or \"/\": "
                              "the hosting service uses them to separate what it stores.")});
  // The whole account is compared with the copy taken before typing, so no field was taken in.
  EXPECT_EQ(window->site().SiteAccount, before);
}

TEST_F(AccountWindowTest, ARenamedFreeSiteIsSavedUnderTheNameTheServiceGave) {
  screen()->firstName()->setText(QStringLiteral("Joe"));
  screen()->email()->setText(QStringLiteral("joe@moxa.test"));
  screen()->password()->setText(QStringLiteral("bread&butter"));
  screen()->confirm()->setText(QStringLiteral("bread&butter"));
  // The address is typed as "Joe Bread"; the service answers with "joe-bread", and the field, the
  // account and the site-live panel all take that form.
  screen()->siteUrl()->setText(QStringLiteral("Joe Bread"));
  ASSERT_TRUE(Saved([&] { QTest::keyClick(screen()->email(), Qt::Key_Return); }));
  // The double space is part of the exact words expected.
  EXPECT_EQ(informations.last(), QStringLiteral("Your account's  information was successfully saved."));
  EXPECT_EQ(window->site().SiteAccount.UnixName, QStringLiteral("joe-bread"));
  EXPECT_EQ(screen()->siteUrl()->text(), QStringLiteral("joe-bread"));
  EXPECT_EQ(window->publishing()->siteLivePanel()->addressUrl(),
            QStringLiteral("http://") + service_.Endpoints().SiteAddress(QStringLiteral("joe-bread")));

  Site stored;
  ASSERT_EQ(test::LoadSiteWithPasswordsNow(stored), LoadSiteResult::Loaded);
  EXPECT_EQ(stored.SiteAccount.UnixName, QStringLiteral("joe-bread"));
  EXPECT_EQ(stored.SiteAccount.Password, QStringLiteral("bread&butter"));
  // The file keeps a changed password until the keychain has taken it.
  ASSERT_TRUE(test::Eventually([this] { return !window->store().SecretsPending(); }, 20000));
  EXPECT_FALSE(test::SettingsFileText().contains("bread&butter")) << "the password is in the keychain";
  // Logs in to the service directly with the new email and password and reads back the account
  // record it keeps.
  QString reply = FetchUrlText(LoginUrl(service_.Endpoints(), QStringLiteral("joe@moxa.test"),
                                        QStringLiteral("bread&butter")));
  TAccount online;
  ASSERT_TRUE(ReadAccountRecord(reply, online));
  EXPECT_EQ(online.FirstName, QStringLiteral("Joe"));
  EXPECT_EQ(online.UnixName, QStringLiteral("joe-bread"));
}

TEST_F(AccountWindowTest, ResetBringsBackTheAccountAndAFailedSaveSaysSo) {
  screen()->firstName()->setText(QStringLiteral("Typed"));
  // Reset brings back the account, whose first name is empty, so the typed "Typed" is gone.
  emit screen()->resetRequested();
  EXPECT_EQ(screen()->firstName()->text(), QString());

  // Every endpoint points at a free local port with nothing listening, so the save cannot reach
  // the service.
  const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  window->setServiceEndpoints({nowhere, nowhere, nowhere, {}});
  screen()->lastName()->setText(QStringLiteral("Baker"));
  EXPECT_FALSE(Saved([&] { emit screen()->saveRequested(); }));
  EXPECT_EQ(errors.last(), QStringLiteral(
      "There was a problem saving your account information. Please check your internet connection."));
  EXPECT_EQ(window->site().SiteAccount.LastName, QStringLiteral("Baker"));  // kept, not stored
  Site stored;
  // LoadSiteNow, without passwords, is enough to read the stored last name, which stays empty.
  ASSERT_EQ(test::LoadSiteNow(stored), LoadSiteResult::Loaded);
  EXPECT_EQ(stored.SiteAccount.LastName, QString());
}

}  // namespace
}  // namespace moxa
