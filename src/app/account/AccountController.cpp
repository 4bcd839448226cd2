/*
 * Ties the account screen to the site session. Save checks the confirmation, the values and
 * whether the passwords could be read from the keychain. It then writes the screen's account into
 * the site and runs the session's account save on a worker under the busy overlay; FinishSave
 * shows the result. The running_ flag makes a second Save during a job do nothing. Open and
 * PasswordsArrived keep the screen's password state in step with what the keychain has given.
 */
#include "app/account/AccountController.h"

#include "app/account/AccountScreen.h"
#include "app/dialogs/DialogLayer.h"
#include "app/shell/Worker.h"
#include "online/AccountRequests.h"
#include "online/RecordValues.h"
#include "online/SiteName.h"
#include "session/UserMessages.h"
#include "site/SiteStore.h"

namespace moxa {

AccountController::AccountController(SiteSession& session, AccountScreen& screen, DialogLayer& layer, Hooks hooks,
                                     QObject* parent)
    : QObject(parent),
      session_(session),
      site_(session.site()),
      screen_(screen),
      layer_(layer),
      hooks_(std::move(hooks)) {
  connect(&screen_, &AccountScreen::saveRequested, this, &AccountController::Save);
  connect(&screen_, &AccountScreen::resetRequested, this, &AccountController::Reset);
}

void AccountController::Open() {
  screen_.Open(site_.SiteAccount, session_.service().Domain);
  ShowPasswordState();
}

void AccountController::ShowPasswordState() {
  screen_.ShowPasswordUnread(PasswordsUnread(session_.store(), site_.SiteAccount), KeychainUnreadMessage());
}

void AccountController::PasswordsArrived() {
  screen_.TakeArrivedPasswords(site_.SiteAccount);
  ShowPasswordState();
}

void AccountController::Reset() { screen_.Fill(site_.SiteAccount); }

void AccountController::Save() {
  // running_ is set just before the worker starts and cleared in FinishSave, so a Save press, or
  // Enter in a field, during a job is ignored.
  if (running_) return;
  if (!screen_.ConfirmMatches()) {
    screen_.ShowConfirmMismatch();
    return;
  }
  // This brings the Confirm label back from the red that ShowConfirmMismatch gave it after an
  // earlier mismatch.
  screen_.confirmLabel()->setStyleSheet(QStringLiteral("color: #1d3b66; font-weight: bold;"));
  if (const QString problem = AccountValuesProblem(screen_.Taken(site_.SiteAccount)); !problem.isEmpty()) {
    hooks_.job.information(problem);
    return;
  }
  // The old name is read before the site's account is overwritten, and the save work gets both the
  // old name and the new account.
  const QString oldName = site_.SiteAccount.UnixName;
  TAccount account = screen_.Taken(site_.SiteAccount);
  // The service takes the password as sent: an empty one standing for a
  // password the keychain did not give would lock the user out.
  if (PasswordsUnread(session_.store(), account)) {
    hooks_.job.error(KeychainUnreadMessage());
    return;
  }
  // The name that is stored and sent is the sanitised one; FinishSave later shows it back in the
  // field.
  account.UnixName = SanitizeSiteName(account.UnixName);
  // The account keeps what the screen says, saved or not.
  site_.SiteAccount = account;
  if (hooks_.liveChosen) hooks_.liveChosen(account.MoxaSiteStatus);
  running_ = true;
  layer_.ShowBusyOverlay(QStringLiteral("Saving"));
  RunOnWorker<SiteSession::AccountSave>(this, session_.AccountSaveWork(account, oldName),
                                        [this](const SiteSession::AccountSave& save) { FinishSave(save); });
}

void AccountController::FinishSave(const SiteSession::AccountSave& save) {
  layer_.HideBusyOverlay();
  running_ = false;
  const Outcome outcome = session_.FinishAccountSave(save);
  // When nothing was sent, the site still holds the screen's account, but the site name field is
  // left as typed and saveFinished reports false.
  if (!save.Sent) {
    hooks_.job.error(AccountSaveMessage(save.Sent));
    emit saveFinished(false);
    return;
  }
  // Once sent, the field shows the name as stored, which can differ from what was typed because it
  // was sanitised.
  screen_.SetSiteName(site_.SiteAccount.UnixName);
  if (!outcome) {
    hooks_.job.error(UserMessage(outcome));
  } else {
    ShowPasswordState();
    hooks_.job.information(AccountSavedMessage());
    if (save.PlaceholderMissing) hooks_.job.information(UserMessage(ErrorCode::PlaceholderMissing));
  }
  // Both accountSaved and saveFinished(true) follow any save that was sent, even when storing it
  // reported an error.
  if (hooks_.accountSaved) hooks_.accountSaved();
  emit saveFinished(true);
}

}  // namespace moxa
