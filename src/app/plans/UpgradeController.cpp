/*
 * Runs the plan upgrade dialog: the plans screen's upgradeRequested opens it for a plan, and its
 * accept, cancel and later signals move it between a domain step and a summary step. A new domain
 * is checked for registration on a worker; any other entered domain goes straight to a transfer
 * summary. Accepting the summary changes the plan on a worker, then closes the dialog layer, lays
 * the screen out again and reports through hooks_. Each handler returns at once while the dialog
 * is working.
 */
#include "app/plans/UpgradeController.h"

#include "app/dialogs/DialogLayer.h"
#include "app/plans/PlansScreen.h"
#include "app/plans/UpgradeDialog.h"
#include "app/shell/Worker.h"
#include "hosting/DomainCheck.h"
#include "session/UserMessages.h"

#include <QTimer>

namespace moxa {

namespace {

// Any plan other than "max" is named Moxa Plus here.
QString PlanName(const QString& plan) {
  return plan == QLatin1String("max") ? QStringLiteral("Moxa Max") : QStringLiteral("Moxa Plus");
}

}  // namespace

UpgradeController::UpgradeController(SiteSession& session, const Pictures& pictures, PlansScreen& screen,
                                     DialogLayer& layer, Hooks hooks, QObject* parent)
    : QObject(parent), session_(session), screen_(screen), layer_(layer), hooks_(std::move(hooks)) {
  dialog_ = new UpgradeDialog(pictures);
  dialog_->hide();
  connect(&screen_, &PlansScreen::upgradeRequested, this, &UpgradeController::Open);
  connect(dialog_, &LayerDialog::accepted, this, &UpgradeController::Next);
  connect(dialog_, &LayerDialog::cancelled, this, &UpgradeController::Cancel);
  connect(dialog_, &UpgradeDialog::laterRequested, this, &UpgradeController::LaterOrBack);
}

// Draws the plans screen for the account's current plan and the service's domain, so after a
// change it shows the new plan.
void UpgradeController::LayOut() { screen_.Layout(Plan::Of(session_.site().SiteAccount), session_.service().Domain); }

// plan_ is what ChangePlan later asks for and what the closing message names.
void UpgradeController::Open(const QString& plan) {
  plan_ = plan;
  dialog_->Reset(plan == QLatin1String("max"));
  layer_.ShowDialog(dialog_);
  dialog_->nameField()->setFocus(Qt::OtherFocusReason);
}

void UpgradeController::Cancel() {
  if (dialog_->working()) return;
  layer_.CloseDialogLayer();
  if (hooks_.closed) hooks_.closed();
}

// From the summary this goes back to the domain step; from the domain step it skips to a summary
// with no domain line.
void UpgradeController::LaterOrBack() {
  if (dialog_->working()) return;
  if (dialog_->step() == UpgradeDialog::Step::Summary) {
    dialog_->ShowDomainStep();
  } else {
    dialog_->ShowSummary(QString());
  }
}

void UpgradeController::Next() {
  if (dialog_->working()) return;
  if (dialog_->step() == UpgradeDialog::Step::Summary) {
    ChangePlan();
    return;
  }
  dialog_->HideMessage();
  // A name of only spaces is refused before any check is made.
  if (dialog_->nameField()->text().trimmed().isEmpty()) {
    dialog_->ShowMessage(QStringLiteral("This isn't a valid domain."));
    return;
  }
  if (!dialog_->newDomain()) {
    dialog_->ShowSummary(QStringLiteral("Transfer <b>%1</b> to Moxa Hosting").arg(dialog_->EnteredDomain().toHtmlEscaped()));
    return;
  }
  CheckDomain();
}

void UpgradeController::CheckDomain() {
  dialog_->SetWorking(true);
  const QString domain = dialog_->EnteredDomain();
  const ServiceEndpoints service = session_.service();
  // Only the verdict crosses back from the worker; the domain is captured for the message.
  RunOnWorker<DomainVerdict>(
      this, [domain, service]() { return moxa::CheckDomain(domain, service).Verdict; },
      [this, domain](const DomainVerdict& verdict) {
        // The verdict is shown after verdictPause_, and domainChecked follows every verdict,
        // NoAnswer included, which leaves the dialog on its domain step.
        QTimer::singleShot(verdictPause_, this, [this, domain, verdict] {
          dialog_->SetWorking(false);
          switch (verdict) {
            case DomainVerdict::Available:
              dialog_->ShowSummary(QStringLiteral("<b>%1</b> is available for registration!").arg(domain.toHtmlEscaped()));
              break;
            case DomainVerdict::Taken:
              dialog_->ShowMessage(QStringLiteral("This domain has already been registered."));
              dialog_->SelectName();
              break;
            case DomainVerdict::NoAnswer:
              hooks_.job.error(DomainCheckProblemMessage());
              break;
          }
          emit domainChecked();
        });
      });
}

void UpgradeController::ChangePlan() {
  dialog_->SetWorking(true);
  RunOnWorker<SiteSession::AccountChange>(this, session_.PlanChangeWork(plan_),
                                          [this](const SiteSession::AccountChange& change) { FinishPlanChange(change); });
}

void UpgradeController::FinishPlanChange(const SiteSession::AccountChange& change) {
  dialog_->SetWorking(false);
  const Outcome stored = session_.FinishAccountChange(change);
  // An unsent change keeps the dialog open for another try.
  if (!change.Sent) {
    hooks_.job.error(PlanChangeMessage(change.Sent));
    emit planChanged(false);
    return;
  }
  // A change that was sent counts as made even when storing it failed: the error is shown, yet the
  // dialog closes and planChanged(true) follows.
  if (!stored) hooks_.job.error(UserMessage(stored));
  LayOut();
  layer_.CloseDialogLayer();
  if (hooks_.closed) hooks_.closed();
  hooks_.job.information(QStringLiteral("Your site is now on %1.").arg(PlanName(plan_)));
  emit planChanged(true);
}

}  // namespace moxa
