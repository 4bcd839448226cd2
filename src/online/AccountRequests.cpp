/*
 * Rates passwords for the account screen's meter and sends the account's changes to the hosting
 * service. Each request reads one answered record. The requests that return a name accept it only
 * when it is a plain site name, and the account is written only after an answer is accepted.
 */
#include "online/AccountRequests.h"

#include "online/SiteName.h"
#include "platform/HttpFetch.h"

namespace moxa {

namespace {

bool IsSymbol(ushort c) {
  // Printable ASCII punctuation in four runs around the digits and the letters; a space (32) is
  // not among them.
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95) || (c >= 123 && c <= 126);
}

}  // namespace

PasswordStrength StrengthOf(const QString& password) {
  const QColor red(255, 0, 0), orange(255, 128, 0), green(0, 128, 0);
  const qsizetype n = password.size();
  if (n < 5) return {QStringLiteral("Too Short"), red};
  bool letter = false, digit = false, symbol = false;
  for (const QChar ch : password) {
    const ushort c = ch.unicode();
    letter |= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    digit |= c >= '0' && c <= '9';
    symbol |= IsSymbol(c);
  }
  // Counts the classes present. "abc12345" has letters and digits at length 8, so case 2 gives
  // Medium; at length 10 it would give Strong.
  switch (int(letter) + int(digit) + int(symbol)) {
    // Five or more characters, none of them an ASCII letter, digit or symbol, such as all spaces.
    case 0: return {QStringLiteral("Very Weak"), red};
    case 1: return n < 10 ? PasswordStrength{QStringLiteral("Weak"), red} : PasswordStrength{QStringLiteral("Medium"), orange};
    case 2: return n < 10 ? PasswordStrength{QStringLiteral("Medium"), orange} : PasswordStrength{QStringLiteral("Strong"), green};
    default: return {QStringLiteral("Strong"), green};
  }
}

namespace {

// A site name answered by the service: ServiceUnreachable without an answer,
// `refusal` when the answer is no plain name.
Result<QString> AnsweredSiteName(const QByteArray& url, ErrorCode refusal) {
  const Result<QString> name = FetchUrlRecord(url);
  if (!name) return name;
  // A reply that was fetched but is no plain name, say an empty one or a path, becomes the
  // caller's refusal code.
  if (!IsPlainSiteName(name.value())) return Outcome(refusal);
  return name;
}

}  // namespace

Outcome SaveAccountOnline(TAccount& account, const QString& oldName, const ServiceEndpoints& service) {
  if (account.UnixName != oldName) {
    // A refused address change is passed over: the fields still go.
    const Result<QString> changed = AnsweredSiteName(ChangeUnixUrl(service, oldName, account.UnixName),
                                                     ErrorCode::AccountNotSaved);
    if (changed) account.UnixName = changed.value();
    // Only a lost connection stops the save; on AccountNotSaved, UnixName keeps the new name the
    // screen set.
    if (changed.outcome().code() == ErrorCode::ServiceUnreachable) return changed.outcome();
  }
  const Result<QString> saved = AnsweredSiteName(UpdateAccountUrl(service, account), ErrorCode::AccountNotSaved);
  if (!saved) return saved.outcome();
  account.UnixName = saved.value();
  return Outcome::Done();
}

Outcome ChangeSiteAddress(TAccount& account, const QString& newName, const ServiceEndpoints& service) {
  const Result<QString> changed =
      AnsweredSiteName(ChangeUnixUrl(service, account.UnixName, newName), ErrorCode::AddressNotChanged);
  if (!changed) return changed.outcome();
  account.UnixName = changed.value();
  return Outcome::Done();
}

Outcome SetSiteAddressLive(TAccount& account, bool live, const ServiceEndpoints& service) {
  const Result<QString> answer = FetchUrlRecord(UnixStatusUrl(service, account.UnixName, live));
  if (!answer) return answer.outcome();
  // An empty answer leaves MoxaSiteStatus as it was.
  if (answer.value().isEmpty()) return Outcome(ErrorCode::AddressNotSwitched);
  account.MoxaSiteStatus = live;
  return Outcome::Done();
}

}  // namespace moxa
