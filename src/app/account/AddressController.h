#pragma once

#include "app/shell/ServiceJobHooks.h"
#include "session/SiteSession.h"

#include <QObject>

#include <functional>

namespace moxa {

class DialogLayer;
class SiteLivePanel;

// The site-live panel's actions: changing the free site's address and
// switching it off or on, each a request on a worker under the busy overlay.
class AddressController : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    ServiceJobHooks job;
    std::function<void()> afterJob;           // e.g. the editor's region tracking again
    std::function<void()> accountChanged;     // the account screen's fields follow
  };

  AddressController(SiteSession& session, SiteLivePanel& panel, DialogLayer& layer, Hooks hooks,
                    QObject* parent = nullptr);

  void OnChange();  // "Change" starts editing; "Save" (or Enter) sends the new name
  void OnStatus();  // "Disable" / "Enable" send the switch; "Cancel" ends editing
  bool running() const { return running_; }

 signals:
  void jobFinished(bool succeeded);

 private:
  const TAccount& account() const { return session_.site().SiteAccount; }
  // Runs `work` under the busy overlay; `shown` tells the user its outcome
  // and whether the account changed.
  void Run(std::function<SiteSession::AccountChange()> work,
           std::function<bool(const SiteSession::AccountChange&)> shown);
  void Finish(bool succeeded);

  SiteSession& session_;
  SiteLivePanel& panel_;
  DialogLayer& layer_;
  Hooks hooks_;
  bool running_ = false;
};

}  // namespace moxa
