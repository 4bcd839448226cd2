#pragma once

#include "online/ServiceEndpoints.h"
#include "platform/Outcome.h"
#include "site/Account.h"

#include <QColor>
#include <QString>

namespace moxa {

// What the account screen's meter says of a password.
struct PasswordStrength {
  QString Text;  // "Too Short", "Very Weak", "Weak", "Medium" or "Strong"
  QColor Color;
};
PasswordStrength StrengthOf(const QString& password);

// The account save's requests: the address change when the name changed
// (a refusal is passed over), then every field. On success the name the
// service answers is adopted. ServiceUnreachable or AccountNotSaved, with
// the account as the screen left it, when the service did not take them.
Outcome SaveAccountOnline(TAccount& account, const QString& oldName, const ServiceEndpoints& service);

// The site-live panel's address change: the name the service registered is
// adopted. ServiceUnreachable or AddressNotChanged, with the name unchanged.
Outcome ChangeSiteAddress(TAccount& account, const QString& newName, const ServiceEndpoints& service);

// Switches the free address off or on; MoxaSiteStatus follows on success.
// ServiceUnreachable or AddressNotSwitched otherwise.
Outcome SetSiteAddressLive(TAccount& account, bool live, const ServiceEndpoints& service);

}  // namespace moxa
