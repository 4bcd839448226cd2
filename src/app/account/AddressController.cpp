/*
 * Carries out the site-live panel's two actions. "Change" first opens the name editor and then
 * sends the edited name; the status link either cancels editing or switches the address live or
 * off. Both requests go through Run, which sets running_, shows the busy overlay and does the work
 * on a worker. Back in the callback, it hides the overlay, stores the change through the session,
 * lets the caller's `shown` report the result, and then calls the hooks and Finish. While running_
 * is set, both actions are ignored.
 */
#include "app/account/AddressController.h"

#include "app/dialogs/DialogLayer.h"
#include "app/publish/SiteLivePanel.h"
#include "app/shell/Worker.h"
#include "session/UserMessages.h"

namespace moxa {

AddressController::AddressController(SiteSession& session, SiteLivePanel& panel, DialogLayer& layer, Hooks hooks,
                                     QObject* parent)
    : QObject(parent), session_(session), panel_(panel), layer_(layer), hooks_(std::move(hooks)) {
  connect(&panel_, &SiteLivePanel::changeRequested, this, &AddressController::OnChange);
  connect(&panel_, &SiteLivePanel::statusRequested, this, &AddressController::OnStatus);
}

void AddressController::OnChange() {
  if (running_) return;
  // The first press only opens the editor with the current name and the service's domain; nothing
  // is sent until the next press.
  if (!panel_.editing()) {
    panel_.BeginEditing(account().UnixName, session_.service().Domain);
    return;
  }
  Run(session_.AddressChangeWork(panel_.editedName()), [this](const SiteSession::AccountChange& change) {
    if (!change.Sent) {
      hooks_.job.error(AddressChangeMessage(change.Sent));  // the editor stays open
      return false;
    }
    panel_.EndEditing(account().MoxaSiteStatus);
    panel_.SetAccount(account(), session_.service());
    hooks_.job.information(AddressChangedMessage(session_.service().SiteAddress(account().UnixName)));
    return true;
  });
}

void AddressController::OnStatus() {
  if (running_) return;
  if (panel_.editing()) {
    // Cancel: the status link tells the address's real state again.
    panel_.EndEditing(account().MoxaSiteStatus);
    return;
  }
  // The switch asks for the opposite of the stored status: an address that is live now is sent
  // false, which switches it off.
  const bool live = !account().MoxaSiteStatus;
  Run(session_.AddressSwitchWork(live), [this, live](const SiteSession::AccountChange& change) {
    if (!change.Sent) {
      hooks_.job.error(AddressSwitchMessage(live, change.Sent));
      return false;
    }
    panel_.SetLive(live);
    hooks_.job.information(AddressSwitchedMessage(live));
    return true;
  });
}

void AddressController::Run(std::function<SiteSession::AccountChange()> work,
                            std::function<bool(const SiteSession::AccountChange&)> shown) {
  running_ = true;
  layer_.ShowBusyOverlay(QStringLiteral("Saving"));
  RunOnWorker<SiteSession::AccountChange>(this, std::move(work), [this, shown](const SiteSession::AccountChange& change) {
    layer_.HideBusyOverlay();
    const Outcome stored = session_.FinishAccountChange(change);
    // A storing error is only reported for a change that was sent, and `shown` still runs
    // afterwards, so the user can see both messages.
    if (change.Sent && !stored) hooks_.job.error(UserMessage(stored));
    // What `shown` returns decides both whether accountChanged runs and the success reported by
    // jobFinished.
    const bool changed = shown(change);
    if (changed && hooks_.accountChanged) hooks_.accountChanged();
    Finish(changed);
  });
}

void AddressController::Finish(bool succeeded) {
  // running_ is cleared before afterJob and the signal run, so their handlers can start another
  // job at once.
  running_ = false;
  if (hooks_.afterJob) hooks_.afterJob();
  emit jobFinished(succeeded);
}

}  // namespace moxa
