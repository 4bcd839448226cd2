/*
 * Publishes a site: it registers the site's name with the hosting service when there is none,
 * sends the service the page list, then uploads the pages into an FTP folder that the site's plan
 * decides. Sites on the service's address go to the shared account's folder; own domains use the
 * account's FTP details, over TLS on the commands, and those details are fetched from the service
 * when missing. The helpers build the two kinds of login and run the upload through
 * PublishSiteFiles. Failed copies an Outcome into a PublishResult.
 */
#include "publish/PublishSite.h"

#include "online/Protocol.h"
#include "online/SiteName.h"
#include "platform/HttpFetch.h"
#include "site/Plan.h"
#include "site/TextFiles.h"

#include <QFile>

namespace moxa {

namespace {

// The service's host may carry its own port ("host:port"); 21 otherwise. The caller picks which of
// the shared passwords is used.
FtpLogin SharedLogin(const ServiceEndpoints& service, const char* password) {
  FtpLogin login;
  SplitFtpHost(service.FtpHost, 21, login);
  login.User = QString::fromLatin1(kSharedFtpUser);
  login.Password = QString::fromLatin1(password);
  return login;
}

// A stored port of zero or less falls back to 21; the login asks for TLS and trusts caFile besides
// the system's certificates.
FtpLogin OwnDomainLogin(const TAccount& account, const QString& caFile) {
  FtpLogin login;
  SplitFtpHost(account.FtpHost, account.FtpPort > 0 ? account.FtpPort : 21, login);
  login.User = account.FtpUsername;
  login.Password = account.FtpPassword;
  login.Security = FtpSecurity::ControlTls;
  login.CaFile = caFile;
  return login;
}

bool UploadPlaceholder(const ServiceEndpoints& service, const Folders& folders, const QString& name,
                       Placeholder placeholder, QString* error) {
  QString source = folders.DataFolder() + QStringLiteral("_pblank.html");
  if (placeholder == Placeholder::AfterSiteCreation) {
    const QString copy = folders.WorkFolder() + QStringLiteral("_pblank.html");
    // The old copy is removed first because QFile::copy fails when the target already exists.
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) {
      if (error) *error = QStringLiteral("_pblank.html: the placeholder cannot be copied");
      return false;
    }
    source = copy;
  }
  bool read = false;
  const QByteArray text = ReadTextFile(source, &read);
  if (!read) {
    if (error) *error = QStringLiteral("_pblank.html: the placeholder cannot be read");
    return false;
  }
  // The page is wrapped as PHP for the service's base address and the site's name, with template
  // number 0.
  const WrapTarget target{service.Base(), name, 0};
  // Only AfterAccountSave uses the account-save password; AfterSiteCreation uses the publishing
  // one.
  const char* password =
      placeholder == Placeholder::AfterAccountSave ? kAccountSaveFtpPassword : kPublishFtpPassword;
  FtpFolder server(SharedLogin(service, password), SiteFtpFolder(name));
  // One file, sent from memory since its LocalFile is empty, under the name index.html.php.
  const Outcome sent = server.Put({{QStringLiteral("index.html.php"), {}, WrapPageAsPhp(text, target, false)}});
  if (!sent && error) *error = sent.detail();
  return sent.ok();
}

Outcome Upload(Site& site, const PublishSettings& settings, const FtpLogin& login, const QString& folder) {
  // An own-domain account whose FtpPath is empty ends here, before any connection is made.
  if (folder.isEmpty()) return Outcome(ErrorCode::PublishFailed, QStringLiteral("no folder to upload into"));
  FtpFolder server(login, folder);
  const WrapTarget target{settings.Service.Base(), site.SiteAccount.UnixName, settings.TemplateNumber};
  // The record belongs to one folder of one server: another is published afresh.
  const QString place = QStringLiteral("%1:%2%3").arg(login.Host).arg(login.Port).arg(folder);
  return PublishSiteFiles(site, settings.Paths, target, server, place, settings.Progress);
}

// Returns the same result so that a caller can return it in one step.
PublishResult& Failed(PublishResult& result, const Outcome& outcome) {
  result.Outcome = PublishOutcome::Failed;
  result.Code = outcome.code();
  result.Error = outcome.detail();
  return result;
}

}  // namespace

// For example "abc" gives "/moxasites/abc/".
QString SiteFtpFolder(const QString& unixName) {
  return QStringLiteral("/moxasites/") + unixName + u'/';
}

Outcome RegisterSiteName(Site& site, const ServiceEndpoints& service, const Folders& folders,
                         Placeholder placeholder) {
  const Result<QString> answer = FetchUrlRecord(NewUnixUrl(service, site.SiteAccount.UnixName));
  if (!answer) {
    site.SiteAccount.UnixCreated = false;
    // A failed or cancelled request is passed on unchanged.
    return answer.outcome();
  }
  const QString& name = answer.value();
  // An empty answer fails here too, with its own detail.
  if (!IsPlainSiteName(name)) {
    site.SiteAccount.UnixCreated = false;
    return Outcome(ErrorCode::NameNotRegistered, name.isEmpty() ? QStringLiteral("the service gave no name")
                                                                 : QStringLiteral("the service's answer is not a site name"));
  }
  // The name is adopted before the placeholder goes up, so a PlaceholderMissing failure still
  // leaves it registered.
  site.SiteAccount.UnixName = name;
  site.SiteAccount.UnixCreated = true;
  // The placeholder goes into the folder of the name the service gave: the
  // name asked for may be another site's.
  if (placeholder != Placeholder::None) {
    QString placeholderError;
    if (!UploadPlaceholder(service, folders, name, placeholder, &placeholderError)) {
      return Outcome(ErrorCode::PlaceholderMissing, placeholderError);
    }
  }
  return Outcome::Done();
}

PublishResult PublishSite(Site& site, const PublishSettings& settings) {
  PublishResult result;
  TAccount& account = site.SiteAccount;
  if (!account.UnixCreated) {
    // Set before the attempt, so the caller saves the account whatever registration does.
    result.AccountChanged = true;
    const Outcome registered = RegisterSiteName(site, settings.Service, settings.Paths, Placeholder::None);
    result.Registered = registered.ok();
    if (!registered) return Failed(result, registered);
    // A StoreRegistration that is unset is skipped; one that returns false stops the publish
    // before the page list is sent.
    if (settings.StoreRegistration && !settings.StoreRegistration(account)) {
      return Failed(result, Outcome(ErrorCode::SettingsNotSaved, QStringLiteral("the registered name could not be stored")));
    }
  }
  const Result<QString> listed =
      FetchUrlRecord(UpdatePagesUrl(settings.Service, account.UnixName, PageList(site.SitePages())));
  if (!listed) return Failed(result, listed.outcome());
  // An empty answer is treated as the service refusing the list.
  if (listed.value().isEmpty()) {
    return Failed(result, Outcome(ErrorCode::PublishFailed, QStringLiteral("the service did not take the page list")));
  }

  // A plan the program does not know could send the pages anywhere.
  if (!Plan::IsKnownName(account.HostingPackage)) {
    // Only Error is set here: Outcome stays Failed and Code stays the default PublishFailed.
    result.Error = QStringLiteral("unknown hosting plan \"%1\"").arg(account.HostingPackage);
    return result;
  }
  const Plan plan = Plan::Of(account);
  Outcome uploaded;
  if (plan.OnServiceAddress()) {
    uploaded = Upload(site, settings, SharedLogin(settings.Service, kPublishFtpPassword), SiteFtpFolder(account.UnixName));
  } else {
    if (account.Domain.isEmpty() || account.FtpHost.isEmpty()) {
      // Details are fetched only when the domain or FTP host is missing; an empty answer, failure
      // included, is DomainNotReady with nothing uploaded.
      QString record = FetchUrlText(GetFtpDetailsUrl(settings.Service, account.UnixName));
      if (record.isEmpty()) {
        result.Outcome = PublishOutcome::DomainNotReady;
        return result;
      }
      if (!ReadFtpRecord(record, account)) {
        result.Error = QStringLiteral("the service's FTP details were cut short");
        return result;
      }
      // Marked so the caller saves the FTP details just read.
      result.AccountChanged = true;
    }
    uploaded = Upload(site, settings, OwnDomainLogin(account, settings.OwnDomainCaFile), account.FtpPath);
  }
  if (!uploaded) return Failed(result, uploaded);
  result.Outcome = PublishOutcome::Published;
  return result;
}

}  // namespace moxa
