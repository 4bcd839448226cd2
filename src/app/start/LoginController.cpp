/*
 * Runs the start screen's login and password mail on a worker while the busy overlay is up, then
 * reports through the hooks and signals on this thread. Each login owns a cancel flag that it
 * shares with its worker. The overlay's Cancel sets the flag, ShowProgress stops updating once it
 * is set, and FinishLogin reads it to decide whether the brought-down site is put in place. Both
 * jobs share running_, so neither starts while the other runs.
 */
#include "app/start/LoginController.h"

#include "app/dialogs/DialogLayer.h"
#include "app/shell/Worker.h"
#include "platform/HttpFetch.h"
#include "session/UserMessages.h"

#include <QCoreApplication>
#include <QPointer>

namespace moxa {

LoginController::LoginController(SiteSession& session, DialogLayer& layer, Hooks hooks, QObject* parent)
    : QObject(parent), session_(session), layer_(layer), hooks_(std::move(hooks)) {}

void LoginController::LogIn(const QString& email) {
  if (running_) return;
  // A missing prompt hook counts as an empty password, which is refused below before anything
  // starts.
  const QString password = hooks_.askPassword ? hooks_.askPassword() : QString();
  if (password.trimmed().isEmpty()) {
    hooks_.information(QStringLiteral("You must enter a password."));
    return;
  }
  running_ = true;
  // Each login gets a new flag, so a cancel of an earlier login never carries over.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  layer_.ShowBusyOverlay(QStringLiteral("Logging In"), [this] { CancelLogin(); });
  // The worker keeps its own share of the flag, which outlives FinishLogin's reset of cancel_.
  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  const QPointer<LoginController> self(this);
  const auto progress = [self](int page, int pages) {
    // To this thread; the controller may be gone by then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self, page, pages] {
      if (self) self->ShowProgress(page, pages);
    }, Qt::QueuedConnection);
  };
  // The worker brings the site down beside the working folder from values;
  // this thread stores it and swaps it in.
  RunOnWorker<BroughtDownSite>(
      this, session_.LoginWork(email, password, {cancel.get(), progress}, cancel),
      [this](const BroughtDownSite& down) {
        // Copied because the result arrives as const, while FinishLogin takes it by non-const
        // reference.
        BroughtDownSite placed = down;
        FinishLogin(placed);
      });
}

void LoginController::CancelLogin() {
  if (!running_ || !cancel_) return;
  cancel_->store(true);
  layer_.SetBusyCaption(QStringLiteral("Cancelling"));
}

void LoginController::ShowProgress(int page, int pages) {
  // After a cancel the overlay keeps saying "Cancelling" instead of the next page count.
  if (!running_ || cancel_->load()) return;
  layer_.SetBusyCaption(PageProgressCaption(page, pages));
  emit loginProgress(page, pages);
}

void LoginController::FinishLogin(BroughtDownSite& down) {
  layer_.HideBusyOverlay();
  running_ = false;
  // A cancel up to this moment leaves everything as it was.
  const bool cancelled = cancel_ && cancel_->load();
  cancel_.reset();
  LoginOutcome outcome = down.Outcome;
  if (cancelled) {
    // A cancel skips session_.FinishLogin, so the staged site is never swapped in.
    outcome.Outcome = LoginOutcome::Result::Cancelled;
  } else {
    outcome = session_.FinishLogin(down);
  }
  if (const Outcome failure = LoginFailure(outcome); !failure) {
    // A refusal is the user's to mend; a failure is the program's or the network's.
    if (failure.code() == ErrorCode::LoginRefused) hooks_.information(UserMessage(failure));
    // A cancel reports nothing; every other failure goes to the error box.
    if (failure.code() != ErrorCode::LoginRefused && failure.code() != ErrorCode::Cancelled) {
      hooks_.error(UserMessage(failure));
    }
  } else {
    for (const QString& notice : LoginNotices(outcome)) hooks_.information(notice);
    if (hooks_.loggedIn) hooks_.loggedIn();
  }
  emit loginFinished(outcome.Outcome);
}

void LoginController::SendPassword(const QString& email) {
  if (running_) return;
  running_ = true;
  // Kept for the success message, since the worker's result carries only the outcome.
  mailedTo_ = email;
  layer_.ShowBusyOverlay(QStringLiteral("Sending"));
  RunOnWorker<Outcome>(this, session_.PasswordMailWork(email),
                       [this](const Outcome& sent) { FinishPasswordMail(sent); });
}

void LoginController::FinishPasswordMail(const Outcome& sent) {
  layer_.HideBusyOverlay();
  running_ = false;
  if (sent) {
    hooks_.information(QStringLiteral("Your password has been sent to %1.").arg(mailedTo_));
  } else {
    hooks_.error(PasswordMailMessage(sent));
  }
  emit passwordMailFinished(sent.ok());
}

}  // namespace moxa
