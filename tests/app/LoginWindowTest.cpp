// The start screen's Site Login and password mail against the reference
// hosting service, on a home that never had a site.
#include "app/dialogs/DialogLayer.h"
#include "app/editor/EditorScreen.h"
#include "app/pagemanager/PageManagerScreen.h"
#include "app/pagemanager/PageRows.h"
#include "app/start/LoginController.h"
#include "app/start/StartScreen.h"
#include "support/ReferenceService.h"
#include "support/SilentServer.h"
#include "support/StoreHelpers.h"
#include "ServiceWindowFixture.h"
#include "support/gui/Eventually.h"
#include "support/gui/PageScript.h"
#include "support/gui/WindowFixture.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>

namespace moxa {
namespace {

// Each test starts on the start screen of a home with no stored site, the window shown and Site
// Login chosen.
class LoginWindowTest : public ServiceWindowFixture {
 protected:
  void SetUp() override {
    ServiceWindowFixture::SetUp();
    window->LoadStoredSite();
    window->show();
    window->startScreen()->loginChoice()->click();
  }
  // Types the address and presses Return, which starts the login. Each test sets the fixture's
  // password value before calling this.
  void Type(const QString& email) {
    window->startScreen()->nameField()->setText(email);
    QTest::keyClick(window->startScreen()->nameField(), Qt::Key_Return);
  }
};

// The demo account's site comes down in full: four pages, the template's bin/style.css in the work
// folder, and the page manager showing.
TEST_F(LoginWindowTest, TheDemoSiteComesDownAndOpensInThePageManager) {
  password = QStringLiteral("demo-site-1");
  QSignalSpy finished(window->login(), &LoginController::loginFinished);
  Type(QStringLiteral("demo@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  // The finished signal carries the result as a LoginOutcome::Result in a QVariant.
  EXPECT_EQ(finished.first().first().value<LoginOutcome::Result>(), LoginOutcome::Result::LoggedIn);
  // No notices: the demo site has no skipped or cut pages and no guessed template.
  EXPECT_TRUE(informations.isEmpty()) << informations.join(u'\n').toStdString();
  EXPECT_EQ(window->currentScreen(), Screen::PageManager);
  EXPECT_EQ(window->site().PageCount(), 4);
  EXPECT_TRUE(QFileInfo::exists(window->folders().WorkFolder() + QStringLiteral("bin/style.css")));

  const Site& site = window->site();
  EXPECT_EQ(site.Page(0).FileName, QStringLiteral("index"));
  EXPECT_TRUE(site.Page(0).IsHomePage);
  // Page 0 alone is the home page. Every page is in the menu, and none is marked Changed, because
  // each matches what the service holds.
  for (int i = 0; i < site.PageCount(); ++i) {
    EXPECT_TRUE(site.Page(i).ShowInMenu) << i;
    EXPECT_EQ(site.Page(i).IsHomePage, i == 0) << i;
    EXPECT_FALSE(site.Page(i).Changed) << i;
  }
  // Template 1, the demo's, is the chosen one again.
  EXPECT_EQ(window->templateLibrary().NumberAt(site.SelectedTemplateIndex), 1);

  Site stored;
  ASSERT_EQ(test::LoadSiteWithPasswordsNow(stored), LoadSiteResult::Loaded);
  EXPECT_EQ(stored.SiteAccount.UnixName, QStringLiteral("demo"));
  EXPECT_EQ(stored.SiteAccount.Email, QStringLiteral("demo@moxa.test"));
  EXPECT_EQ(stored.SiteAccount.Password, QStringLiteral("demo-site-1"));
  EXPECT_EQ(stored.PageCount(), 4);
  // The file keeps a changed password until the keychain has taken it.
  ASSERT_TRUE(test::Eventually([this] { return !window->store().SecretsPending(); }, 20000));
  EXPECT_FALSE(test::SettingsFileText().contains("demo-site-1")) << "the password is in the keychain";

  // In the editor the home page looks as it did where it was made: the
  // template's style sheet and pictures from bin/, the region's own text.
  QWebEngineView* browser = window->editorScreen()->browser();
  // The spy exists before editClicked, so the editor's loads are all recorded.
  QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
  emit window->pageManagerScreen()->rows()->editClicked(0);
  EXPECT_EQ(window->currentScreen(), Screen::Editor);
  // An earlier load the new one cut short reports a failure first.
  ASSERT_TRUE(test::Eventually(
      [&] { return std::any_of(loaded.begin(), loaded.end(), [](const QList<QVariant>& a) { return a[0].toBool(); }); },
      20000));
  const auto evaluate = [browser](const char* script) {
    return test::EvaluateScript(browser->page(), QLatin1String(script));
  };
  // Waits until every image has finished loading, then lists the src of any image with zero
  // natural width. An empty string means none is broken.
  EXPECT_TRUE(test::Eventually(
      [&] { return evaluate("Array.from(document.images).every(i => i.complete)").toBool(); }, 10000));
  EXPECT_EQ(evaluate("Array.from(document.images).filter(i => i.naturalWidth == 0).map(i => i.src).join(' ')")
                .toString(), QString());
  // Every style sheet has loaded (sheet is not null) and came from the site's bin/ folder.
  EXPECT_TRUE(evaluate("Array.from(document.querySelectorAll('link[rel=stylesheet]'))"
                       ".every(l => l.sheet !== null && l.href.includes('/bin/'))").toBool());
  EXPECT_TRUE(evaluate("document.getElementById('moxadiv2').innerText").toString()
                  .contains(QStringLiteral("Rooms that feel like home, only calmer.")));
}

TEST_F(LoginWindowTest, TheOverlayCountsThePagesComingDown) {
  password = QStringLiteral("demo-site-1");
  QStringList captions;
  // The window is the connection's context, so the lambda is dropped with it. Each progress signal
  // records the overlay caption as it is at that moment.
  QObject::connect(window->login(), &LoginController::loginProgress, window.get(),
          [&] { captions << window->dialogLayer()->busyCaption(); });
  QSignalSpy finished(window->login(), &LoginController::loginFinished);
  Type(QStringLiteral("demo@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  // One caption per page, counted from 1 to the site's 4 pages, in order, with no other caption.
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Bringing down page 1 of 4"), QStringLiteral("Bringing down page 2 of 4"),
                                   QStringLiteral("Bringing down page 3 of 4"), QStringLiteral("Bringing down page 4 of 4")}));
}

TEST_F(LoginWindowTest, CancelOnTheOverlayEndsALoginTheServiceNeverAnswersAndChangesNothing) {
  test::SilentServer silent;
  ASSERT_TRUE(silent.Listening());
  // Only WebHost is moved to the silent server, so the login hangs there while the other endpoints
  // stay on the reference service.
  ServiceEndpoints hanging = service_.Endpoints();
  hanging.WebHost = QStringLiteral("127.0.0.1:%1").arg(silent.Port());
  window->setServiceEndpoints(hanging);
  password = QStringLiteral("demo-site-1");
  QSignalSpy finished(window->login(), &LoginController::loginFinished);
  Type(QStringLiteral("demo@moxa.test"));
  // Waiting for the caller makes sure the request is in flight before Cancel is clicked.
  ASSERT_TRUE(silent.WaitForCaller());

  DialogLayer* layer = window->dialogLayer();
  ASSERT_TRUE(layer->busy());
  ASSERT_TRUE(layer->busyCancelButton()->isVisible());
  QTest::mouseClick(layer->busyCancelButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(20000));
  // A cancelled login shows no message, keeps the start screen with the typed address, and leaves
  // the site with no pages.
  EXPECT_EQ(finished.first().first().value<LoginOutcome::Result>(), LoginOutcome::Result::Cancelled);
  EXPECT_FALSE(layer->busy());
  EXPECT_TRUE(informations.isEmpty()) << informations.join(u'\n').toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  EXPECT_EQ(window->currentScreen(), Screen::Start);
  EXPECT_EQ(window->site().PageCount(), 0);
  EXPECT_EQ(window->startScreen()->nameField()->text(), QStringLiteral("demo@moxa.test"));
}

TEST_F(LoginWindowTest, AWrongOrMissingPasswordKeepsTheStartScreen) {
  QSignalSpy finished(window->login(), &LoginController::loginFinished);
  // A password of spaces counts as missing. It is refused before any request, so loginFinished is
  // never emitted.
  password = QStringLiteral("   ");
  Type(QStringLiteral("demo@moxa.test"));
  EXPECT_EQ(informations, QStringList{QStringLiteral("You must enter a password.")});
  EXPECT_EQ(finished.count(), 0);

  informations.clear();
  // A wrong password does reach the service. The login finishes and shows the incorrect-details
  // notice, and the start screen and typed address stay.
  password = QStringLiteral("not-it");
  Type(QStringLiteral("demo@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(informations, QStringList{QStringLiteral("The login details you entered are incorrect. Please try again.")});
  EXPECT_EQ(window->currentScreen(), Screen::Start);
  EXPECT_EQ(window->site().PageCount(), 0);
  EXPECT_EQ(window->startScreen()->nameField()->text(), QStringLiteral("demo@moxa.test"));
}

TEST_F(LoginWindowTest, ThePasswordMailTellsWhetherItWasSent) {
  // The same spy serves all three mails. Each wait() takes the next emission.
  QSignalSpy finished(window->login(), &LoginController::passwordMailFinished);
  window->login()->SendPassword(QStringLiteral("demo@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(informations, QStringList{QStringLiteral("Your password has been sent to demo@moxa.test.")});
  // An address the service sends nothing to is no connection problem.
  window->login()->SendPassword(QStringLiteral("nobody@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(errors, QStringList{QStringLiteral(
                        "The hosting service could not send a password to that address. Please check the address "
                        "you entered.")});
  // Endpoints on a free local port with nothing listening turn the third mail into a connection
  // failure.
  const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(test::FreePort());
  window->setServiceEndpoints({nowhere, nowhere, nowhere, {}});
  window->login()->SendPassword(QStringLiteral("demo@moxa.test"));
  ASSERT_TRUE(finished.wait(20000));
  // errors.last(), because errors still holds the refusal from the second mail.
  EXPECT_EQ(errors.last(), QStringLiteral(
                               "There was a problem sending your password. Please check your internet connection."));
}

}  // namespace
}  // namespace moxa
