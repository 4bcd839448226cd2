/*
 * Implements SiteSession over the folders, template library, service endpoints, keychain, settings
 * store and the in-memory Site. Each long workflow is a Work function that returns a lambda
 * capturing copies of site_, folders_ and service_, and a Finish function that writes the result
 * into site_ and saves it through store_. The combined forms (CreateNewSite, LogIn, Publish) run
 * both halves in turn on the calling thread. storeUnreadable_ is set by Load and cleared only when
 * a new site or a login is put in place successfully.
 */
#include "session/SiteSession.h"

#include "hosting/DomainCheck.h"
#include "online/AccountRequests.h"
#include "online/SiteName.h"
#include "pages/PageEditing.h"
#include "platform/HttpFetch.h"
#include "session/UserMessages.h"
#include "site/Recovery.h"
#include "templates/SiteCreation.h"
#include "templates/TemplateApply.h"

namespace moxa {

SiteSession::SiteSession(Folders folders, TemplateLibrary library, ServiceEndpoints service)
    : folders_(std::move(folders)),
      library_(std::move(library)),
      service_(std::move(service)),
      keychain_(QString::fromLatin1(kApplicationName)),
      store_(std::make_unique<SettingsStore>()) {}

// NumberAt gives no value when the selected index names no template, so 0 is returned in that
// case.
int SiteSession::TemplateNumber() const { return library_.NumberAt(site_.SelectedTemplateIndex).value_or(0); }

bool SiteSession::HasSite() const {
  // An unreadable store counts as a site even when the record is empty, so that creating a new
  // site does not replace one that may exist.
  return storeUnreadable_ || !site_.SiteAccount.UnixName.isEmpty() || site_.PageCount() > 0;
}

SiteSession::LoadReport SiteSession::Load(std::function<void()> keychainNotice) {
  // A fresh store replaces the previous one, so nothing read earlier is used. Recovery runs on it
  // before the passwords and the site are read.
  store_ = std::make_unique<SettingsStore>();
  // A change that the end of a run cut short is finished or undone first,
  // so the pages match the stored table.
  RecoverUnfinishedChanges(folders_, *store_);
  KeepPasswordsIn(keychain_, *store_, std::move(keychainNotice));
  // Cleared first, so nothing of a previous site survives a load that finds no site or fails.
  site_ = Site();
  const SiteLoad load = LoadSite(*store_, site_);
  storeUnreadable_ = load.Result == LoadSiteResult::Unreadable;
  LoadReport report;
  report.Result = load.Result;
  if (storeUnreadable_) report.Errors << UserMessage(ErrorCode::SettingsUnreadable);
  // Both errors can be reported from one load.
  if (!load.SkippedPages.isEmpty()) report.Errors << SkippedStoredPagesMessage(load.SkippedPages);
  return report;
}

bool SiteSession::TakeArrivedPasswords(const QString& loadedSite) {
  TAccount& account = site_.SiteAccount;
  // Refuses when another site was loaded or created since; only empty passwords are filled from
  // the store.
  if (account.UnixName != loadedSite) return false;
  if (account.Password.isEmpty()) account.Password = store_->ReadSetting(QStringLiteral("Password"));
  if (account.FtpPassword.isEmpty()) account.FtpPassword = store_->ReadSetting(QStringLiteral("FtpPassword"));
  return true;
}

Site SiteSession::NewSiteRecord(const QString& typedName, int templateIndex) const {
  Site record;
  // The typed name is sanitized before the account is built from the current one.
  record.SiteAccount = NewSiteAccount(site_.SiteAccount, SanitizeSiteName(typedName));
  record.SelectedTemplateIndex = templateIndex;
  return record;
}

std::function<StagedSite()> SiteSession::NewSiteWork(const Site& record) const {
  const int number = library_.NumberAt(record.SelectedTemplateIndex).value_or(0);
  // The template number is resolved now and captured with copies of the record and folders, so the
  // job never reads this object.
  return [record, folders = folders_, number] { return StageNewSite(record, folders, number); };
}

Outcome SiteSession::FinishNewSite(StagedSite& staged) {
  const Outcome outcome = PutStagedSiteInPlace(staged, site_, store_.get(), ErrorCode::SiteNotCreated);
  // A successfully placed new site means the store holds readable settings again.
  if (outcome) storeUnreadable_ = false;
  return outcome;
}

Outcome SiteSession::CreateNewSite(const QString& typedName, int templateIndex) {
  // The work is built and run at once on this thread.
  StagedSite staged = NewSiteWork(NewSiteRecord(typedName, templateIndex))();
  return FinishNewSite(staged);
}

QStringList SiteSession::PagesLosingText(int templateIndex) const {
  // The moxa:: prefix calls the free function of the same name rather than this member.
  return moxa::PagesLosingText(site_, folders_, library_.NumberAt(templateIndex).value_or(0));
}

std::function<StagedSite()> SiteSession::TemplateChangeWork(int templateIndex, PageProgress progress) const {
  const int number = library_.NumberAt(templateIndex).value_or(0);
  // Captures the site as it is now; changes made to site_ after this call are not seen by the job.
  return [site = site_, folders = folders_, number, templateIndex, progress] {
    return StageTemplateChange(site, folders, number, templateIndex, progress);
  };
}

Outcome SiteSession::FinishTemplateChange(StagedSite& staged) {
  return PutStagedSiteInPlace(staged, site_, store_.get(), ErrorCode::TemplateNotApplied);
}

std::function<BroughtDownSite()> SiteSession::LoginWork(const QString& email, const QString& password,
                                                       LoginControl control, std::shared_ptr<void> keepAlive) const {
  // keepAlive is captured only so that whatever control points at lives as long as the job.
  return [site = site_, folders = folders_, service = service_, email, password, control, keepAlive] {
    return BringSiteDown(site, folders, service, email, password, control);
  };
}

LoginOutcome SiteSession::FinishLogin(BroughtDownSite& down) {
  const LoginOutcome outcome = PutLoginInPlace(down, site_, store_.get());
  if (outcome.Outcome == LoginOutcome::Result::LoggedIn) storeUnreadable_ = false;
  return outcome;
}

LoginOutcome SiteSession::LogIn(const QString& email, const QString& password) {
  BroughtDownSite down = LoginWork(email, password, {})();
  return FinishLogin(down);
}

std::function<Outcome()> SiteSession::ExportWork(const QString& folder, PageProgress progress) const {
  // Ok gives Done. A failure with no failed files is ExportRefused naming the folder. Otherwise
  // ExportIncomplete lists the files, e.g. "a.html, b.jpg".
  return [site = site_, folders = folders_, folder, progress] {
    const ExportResult result = ExportSite(site, folders, folder, progress);
    if (result.Ok) return Outcome::Done();
    if (result.FailedFiles.isEmpty()) return Outcome(ErrorCode::ExportRefused, folder);
    return Outcome(ErrorCode::ExportIncomplete, result.FailedFiles.join(QStringLiteral(", ")));
  };
}

PublishSettings SiteSession::PublishSettingsFor(std::function<bool(const TAccount&)> storeRegistration,
                                               UploadProgress progress, const QString& caFile) const {
  return {service_, folders_, TemplateNumber(), caFile, std::move(progress), std::move(storeRegistration)};
}

Outcome SiteSession::FinishPublish(const Site& published, const PublishResult& result) {
  // Only what the publish decides: the name, its registration and the marks
  // of the pages that went up. Nothing else could change meanwhile.
  site_.SiteAccount = published.SiteAccount;
  site_.SitePages() = published.SitePages();
  const Outcome saved = SaveSite();
  // Published returns the save's outcome. DomainNotReady and Failed return their own codes, and a
  // failed save is then not reported.
  switch (result.Outcome) {
    case PublishOutcome::Published: return saved;
    case PublishOutcome::DomainNotReady: return Outcome(ErrorCode::DomainNotReady);
    case PublishOutcome::Failed: break;
  }
  return Outcome(result.Code, result.Error);
}

Outcome SiteSession::Publish(UploadProgress progress, const QString& caFile) {
  if (site_.SiteAccount.UnixName.isEmpty()) return Outcome(ErrorCode::NoSite);
  // The publish works on this copy. The callback writes the registered name straight into site_
  // and saves the account, so a registration survives a publish that fails later.
  Site published = site_;
  const PublishSettings settings = PublishSettingsFor(
      [this](const TAccount& registered) {
        site_.SiteAccount.UnixName = registered.UnixName;
        site_.SiteAccount.UnixCreated = registered.UnixCreated;
        return SaveAccount().ok();
      },
      std::move(progress), caFile);
  const PublishResult result = PublishSite(published, settings);
  return FinishPublish(published, result);
}

std::function<SiteSession::AccountSave()> SiteSession::AccountSaveWork(const TAccount& account,
                                                                       const QString& oldName) const {
  return [account, oldName, service = service_, folders = folders_] {
    AccountSave save;
    Site copy;
    copy.SiteAccount = account;
    // An account saved online under a name the service never registered
    // would belong to no site; a missing placeholder fills at the first publish.
    if (!copy.SiteAccount.UnixCreated) {
      // PlaceholderMissing counts as registered, so the account is still sent online.
      const Outcome registered = RegisterSiteName(copy, service, folders, Placeholder::AfterAccountSave);
      save.PlaceholderMissing = registered.code() == ErrorCode::PlaceholderMissing;
      // Any other failure returns before sending, with the account as registration left it.
      if (!registered && !save.PlaceholderMissing) {
        save.Sent = registered;
        save.Account = copy.SiteAccount;
        return save;
      }
    }
    save.Sent = SaveAccountOnline(copy.SiteAccount, oldName, service);
    save.Account = copy.SiteAccount;
    return save;
  };
}

std::function<Outcome()> SiteSession::PasswordMailWork(const QString& email) const {
  // The address is built when the work is made; only an answer of exactly "done" counts as sent.
  return [url = EmailPasswordUrl(service_, email)] {
    const Result<QString> answer = FetchUrlRecord(url);
    if (!answer) return answer.outcome();
    return answer.value() == QLatin1String("done") ? Outcome::Done() : Outcome(ErrorCode::PasswordMailRefused);
  };
}

Outcome SiteSession::FinishAccountSave(const AccountSave& save) {
  // Only what the service decided; the rest is what the screen said.
  site_.SiteAccount.UnixName = save.Account.UnixName;
  site_.SiteAccount.UnixCreated = save.Account.UnixCreated;
  if (!save.Sent) return save.Sent;
  return SaveAccount();
}

namespace {

using AccountRequest = std::function<Outcome(TAccount&)>;

std::function<SiteSession::AccountChange()> AccountChangeJob(const TAccount& account, AccountRequest request) {
  // The request changes a copy, so site_ stays untouched until FinishAccountChange.
  return [account, request = std::move(request)] {
    SiteSession::AccountChange change;
    change.Account = account;
    change.Sent = request(change.Account);
    return change;
  };
}

}  // namespace

std::function<SiteSession::AccountChange()> SiteSession::PlanChangeWork(const QString& plan) const {
  return AccountChangeJob(site_.SiteAccount, [plan, service = service_](TAccount& account) {
    return ChangePlan(account, plan, service);
  });
}

std::function<SiteSession::AccountChange()> SiteSession::AddressChangeWork(const QString& wantedName) const {
  // The wanted name is sanitized when the work is built, not when it runs.
  return AccountChangeJob(site_.SiteAccount, [name = SanitizeSiteName(wantedName), service = service_](TAccount& account) {
    return ChangeSiteAddress(account, name, service);
  });
}

std::function<SiteSession::AccountChange()> SiteSession::AddressSwitchWork(bool live) const {
  return AccountChangeJob(site_.SiteAccount, [live, service = service_](TAccount& account) {
    return SetSiteAddressLive(account, live, service);
  });
}

Outcome SiteSession::FinishAccountChange(const AccountChange& change) {
  // On failure site_ keeps the account it had.
  if (!change.Sent) return change.Sent;
  site_.SiteAccount = change.Account;
  return SaveAccount();
}

Outcome SiteSession::SaveAccount() {
  // The moxa:: prefix reaches the free function rather than this member.
  return moxa::SaveAccount(site_, *store_) ? Outcome::Done() : Outcome(ErrorCode::SettingsNotSaved);
}

Outcome SiteSession::SaveSite() {
  return moxa::SaveSite(site_, *store_) ? Outcome::Done() : Outcome(ErrorCode::SettingsNotSaved);
}

}  // namespace moxa
