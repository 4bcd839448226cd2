#pragma once

#include <QString>

#include <functional>

namespace moxa {

// What every job with the hosting service needs of the window: its two kinds
// of message box. The service and the store come from the site's session.
struct ServiceJobHooks {
  std::function<void(const QString&)> information;
  std::function<void(const QString&)> error;
};

}  // namespace moxa
