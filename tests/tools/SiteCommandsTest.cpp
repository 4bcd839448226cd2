// The user's site from a shell: made, published to the reference hosting
// service and shown, each as a real moxa-tool process in this test's home.
#include "platform/HttpFetch.h"
#include "platform/SettingsStore.h"
#include "site/SiteStore.h"
#include "site/Folders.h"
#include "site/KillPoint.h"
#include "support/ReferenceService.h"
#include "support/SilentServer.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// The outcome of one tool process. exitCode stays -1 and both texts stay empty when the run timed
// out or did not exit normally. killed is true only for a crash exit, which is how a kill point
// shows.
struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
  bool killed = false;
};

// With `killAt`, the tool is killed at that point of its work.
ToolRun RunTool(const QStringList& arguments, const QByteArray& input = {}, const char* killAt = nullptr) {
  // Without killAt the process inherits this process's environment unchanged.
  QProcess tool;
  if (killAt) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Adds the kill point to a copy of the current environment, so the tool still sees this
    // process's variables.
    environment.insert(QString::fromLatin1(kKillPointVariable), QString::fromLatin1(killAt));
    tool.setProcessEnvironment(environment);
  }
  tool.start(QStringLiteral(MOXA_TOOL_PATH), arguments);
  // Closing the write channel gives the tool end of input, so a prompt that reads standard input,
  // such as the password, does not wait forever.
  tool.write(input);
  tool.closeWriteChannel();
  ToolRun run;
  // Waits up to two minutes. On a timeout the run is returned with exitCode -1 and killed false.
  if (!tool.waitForFinished(120000)) return run;
  run.killed = tool.exitStatus() == QProcess::CrashExit;
  // After a crash the exit code and output are not read.
  if (tool.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = tool.exitCode();
  run.out = QString::fromUtf8(tool.readAllStandardOutput());
  run.err = QString::fromUtf8(tool.readAllStandardError());
  return run;
}

TEST(SiteCommandsTest, NewSitePublishAndShowWorkOnTheUsersOwnSite) {
  test::ReferenceService service;
  ASSERT_TRUE(service.Running()) << service.StartOutput().toStdString();
  const QStringList at = {QStringLiteral("--service"), service.Endpoints().WebHost,
                          QStringLiteral("--ftp"), service.Endpoints().FtpHost};

  // A one-letter name is refused with exit code 1.
  EXPECT_EQ(RunTool({QStringLiteral("new-site"), QStringLiteral("x"), QStringLiteral("--template"),
                     QStringLiteral("1")}).exitCode, 1);  // too short, as on the start screen
  const ToolRun made = RunTool({QStringLiteral("new-site"), QStringLiteral("Shell Site"),
                                QStringLiteral("--template"), QStringLiteral("4")});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

  // The service and FTP endpoints are appended to every publish.
  const ToolRun published = RunTool(QStringList{QStringLiteral("publish")} + at);
  ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
  EXPECT_TRUE(published.out.contains(QStringLiteral("Publishing page 1 of ")));
  // "Shell Site" is expected to be published under the name "shell-site".
  const QString address = service.Endpoints().SiteAddress(QStringLiteral("shell-site"));
  EXPECT_TRUE(published.out.contains(QStringLiteral("http://") + address)) << published.out.toStdString();
  // Fetches the published contact page through the service's ?p= address and checks that it refers
  // to template 4's bin folder, the template chosen above.
  EXPECT_TRUE(FetchUrlText(("http://" + address + "/?p=contact-us.html").toUtf8())
                  .contains(QStringLiteral("/wbx/templates/4/bin/")));

  const ToolRun shown = RunTool({QStringLiteral("site")});
  ASSERT_EQ(shown.exitCode, 0);
  // The listing's page rows are tab-separated: file name, title, menu, home and changed flags.
  EXPECT_TRUE(shown.out.contains(QStringLiteral("site name: shell-site\nregistered: yes\n"))) << shown.out.toStdString();
  EXPECT_TRUE(shown.out.contains(QStringLiteral("  contact-us.html\tContact Us\tmenu yes\thome no\tchanged no\n")));

  // With the FTP side stopped, the uploads cannot reach the server.
  service.StopFtp();
  // Nothing changed, but whether the server still holds the site cannot be
  // checked: that is no "published".
  const ToolRun unchecked = RunTool(QStringList{QStringLiteral("publish")} + at);
  EXPECT_EQ(unchecked.exitCode, 1) << unchecked.out.toStdString();
  // Making a site needs no service, so it still succeeds while FTP is down.
  EXPECT_EQ(RunTool({QStringLiteral("new-site"), QStringLiteral("Second Site"), QStringLiteral("--template"),
                     QStringLiteral("2")}).exitCode, 0);
  // A new, unpublished site has to be uploaded, so this publish fails with the connection message
  // followed by its detail in brackets.
  const ToolRun broken = RunTool(QStringList{QStringLiteral("publish")} + at);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_TRUE(broken.err.contains(QStringLiteral(
      "There was a problem publishing your site. Please check your internet connection. (")))
      << broken.err.toStdString();
}

// The tool opens the user's site as the program does and says the same about
// stored pages it has to leave out.
TEST(SiteCommandsTest, StoredPagesThatCannotBeOpenedAreNamed) {
  ASSERT_EQ(RunTool({QStringLiteral("new-site"), QStringLiteral("Named Pages"), QStringLiteral("--template"),
                     QStringLiteral("1")}).exitCode, 0);
  {
    // The test edits the stored page table through the same settings store and site loader the
    // tool uses, then lets the store go out of scope before the tool starts.
    SettingsStore store;
    Site site;
    ASSERT_EQ(LoadSite(store, site).Result, LoadSiteResult::Loaded);
    // Gives page 2 a file name that climbs out of the site folder.
    site.Page(2).FileName = QStringLiteral("../outside");
    ASSERT_TRUE(SavePageTable(site, store));
  }
  const ToolRun shown = RunTool({QStringLiteral("site")});
  ASSERT_EQ(shown.exitCode, 0);
  EXPECT_TRUE(shown.err.contains(QStringLiteral(
      "These pages could not be opened because their file names cannot be used, and were left out: ../outside")))
      << shown.err.toStdString();
  // The refused page must also be absent from the page listing on standard output.
  EXPECT_FALSE(shown.out.contains(QStringLiteral("outside")));
}

TEST(SiteCommandsTest, LoginBringsTheSiteDownWithThePasswordFromStandardInput) {
  test::ReferenceService service;
  ASSERT_TRUE(service.Running()) << service.StartOutput().toStdString();
  const QStringList login = {QStringLiteral("login"), QStringLiteral("demo@moxa.test"), QStringLiteral("--service"),
                             service.Endpoints().WebHost};
  // An empty password line is refused with exit code 1.
  EXPECT_EQ(RunTool(login, "\n").exitCode, 1);
  const ToolRun refused = RunTool(login, "wrong\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("The login details you entered are incorrect. Please try again.")));
  // The password is read from standard input; this one is accepted by the reference service for
  // the account.
  const ToolRun done = RunTool(login, "demo-site-1\n");
  ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
  // After the login the tool's site is the account's site, "demo".
  EXPECT_TRUE(RunTool({QStringLiteral("site")}).out.contains(QStringLiteral("site name: demo\n")));
}

TEST(SiteCommandsTest, APublishKilledAfterTheRegistrationDoesNotRegisterTheSiteAgain) {
  test::ReferenceService service;
  ASSERT_TRUE(service.Running()) << service.StartOutput().toStdString();
  ASSERT_EQ(RunTool({QStringLiteral("new-site"), QStringLiteral("Killed Site"), QStringLiteral("--template"),
                     QStringLiteral("1")}).exitCode, 0);

  // The uploads go to a server that never answers; the publish is killed
  // once it is waiting there, after the registration.
  test::SilentServer hanging;
  ASSERT_TRUE(hanging.Listening());
  // Started directly rather than through RunTool, so the test can kill it while it hangs.
  QProcess tool;
  tool.start(QStringLiteral(MOXA_TOOL_PATH),
             {QStringLiteral("publish"), QStringLiteral("--service"), service.Endpoints().WebHost,
              QStringLiteral("--ftp"), QStringLiteral("127.0.0.1:%1").arg(hanging.Port())});
  // Returns once the tool has connected to the silent server, that is, once the uploads have
  // begun.
  ASSERT_TRUE(hanging.WaitForCaller());
  // On Unix QProcess::kill sends SIGKILL, so the tool gets no chance to clean up.
  tool.kill();
  tool.waitForFinished();

  const ToolRun shown = RunTool({QStringLiteral("site")});
  // The registration must already have been stored before the uploads began.
  EXPECT_TRUE(shown.out.contains(QStringLiteral("site name: killed-site\nregistered: yes\n"))) << shown.out.toStdString();

  const ToolRun published = RunTool({QStringLiteral("publish"), QStringLiteral("--service"), service.Endpoints().WebHost,
                                     QStringLiteral("--ftp"), service.Endpoints().FtpHost});
  ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
  EXPECT_TRUE(published.out.contains(QStringLiteral("http://") + service.Endpoints().SiteAddress(QStringLiteral("killed-site")) + u'\n'))
      << published.out.toStdString();
  // The service's FTP state must hold no killed-site2 folder beside killed-site.
  EXPECT_FALSE(QFileInfo::exists(service.StateFolder() + QStringLiteral("/ftp/moxasites/killed-site2")));
}

// New Site and Login killed after the new site was stored but before its
// folder was swapped in: the next run of the tool finishes the swap, as the
// program's start does, so the pages are those of the stored site.
TEST(SiteCommandsTest, ANewSiteOrLoginKilledBeforeTheSwapIsFinishedByTheNextRun) {
  test::ReferenceService service;
  ASSERT_TRUE(service.Running()) << service.StartOutput().toStdString();
  // The working folder's style sheet tells which template's files are in place.
  const QString style = Folders::ForApplication().WorkFolder() + QStringLiteral("bin/style.css");
  // Reads a shipped template's style sheet from the source tree for comparison.
  const auto templateStyle = [](int number) {
    return test::ReadBytes(test::SourceDir() + QStringLiteral("/data/templates/%1/bin/style.css").arg(number));
  };
  ASSERT_EQ(RunTool({QStringLiteral("new-site"), QStringLiteral("First Site"), QStringLiteral("--template"),
                     QStringLiteral("1")}).exitCode, 0);

  // The "before-swap" kill point crashes the tool after the new site is stored.
  EXPECT_TRUE(RunTool({QStringLiteral("new-site"), QStringLiteral("Second Site"), QStringLiteral("--template"),
                       QStringLiteral("2")}, {}, "before-swap").killed);
  const ToolRun second = RunTool({QStringLiteral("site")});
  // The next run completes the swap, so the stored site, "Second-Site", is the one shown.
  EXPECT_TRUE(second.out.contains(QStringLiteral("site name: Second-Site\n"))) << second.out.toStdString();
  // The working folder now carries template 2's style sheet, not template 1's.
  EXPECT_EQ(test::ReadBytes(style), templateStyle(2));

  // The login is killed at the same point, with the accepted password on standard input.
  EXPECT_TRUE(RunTool({QStringLiteral("login"), QStringLiteral("demo@moxa.test"), QStringLiteral("--service"),
                       service.Endpoints().WebHost}, "demo-site-1\n", "before-swap").killed);
  const ToolRun demo = RunTool({QStringLiteral("site")});
  EXPECT_TRUE(demo.out.contains(QStringLiteral("site name: demo\n"))) << demo.out.toStdString();
  // The demo account's pages are expected to carry template 1's style sheet.
  EXPECT_EQ(test::ReadBytes(style), templateStyle(1));
  // The finished swap leaves a .moxa-folder-id file in the working folder.
  EXPECT_TRUE(QFileInfo::exists(Folders::ForApplication().WorkFolder() + QStringLiteral(".moxa-folder-id")));
}

}  // namespace
}  // namespace moxa
