/*
 * Turns error codes and outcomes into the text shown to the user, and builds the notices for
 * account, plan, address, password-mail and login operations. UserMessage(code) gives a fixed
 * sentence for each listed code, some with a %1 that UserMessage(outcome) fills from the outcome's
 * detail. UserMessageLine flattens that text to one line and appends the detail when the sentence
 * does not already contain it. OperationMessage lets each operation replace the generic no-answer
 * text with its own.
 */
#include "session/UserMessages.h"

#include "online/Login.h"
#include "site/Site.h"

namespace moxa {

QString UserMessage(ErrorCode code) {
  switch (code) {
    // An empty text means there is nothing to tell: success, or a cancel the user chose.
    case ErrorCode::None:
    case ErrorCode::Cancelled:
      return QString();
    case ErrorCode::SettingsUnreadable:
      return QStringLiteral("Your site's settings could not be read.");
    case ErrorCode::SettingsNotSaved:
      return QStringLiteral("Your site's details could not be saved.");
    case ErrorCode::SiteNotCreated:
      return QStringLiteral("Your site could not be created.");
    case ErrorCode::TemplateNotApplied:
      return QStringLiteral("The template could not be applied to your site. Your site has not been changed.");
    case ErrorCode::ChangeUnfinished:
      return QStringLiteral("Your site could not be changed, and its details could not be put back. "
                            "Please close the program and start it again: it will finish the change then.");
    case ErrorCode::ExportRefused:
      return QStringLiteral("Your site cannot be exported into that folder. Please choose another one.");
    case ErrorCode::ExportIncomplete:
      // %1 is filled with the outcome's detail; from ExportWork that is the failed file names
      // joined by ", ".
      return QStringLiteral("Some files could not be exported: %1");
    case ErrorCode::PageNotSaved:
      return QStringLiteral("Your page could not be saved.");
    case ErrorCode::NoSite:
      return QStringLiteral("There is no site yet.");
    case ErrorCode::ServiceUnreachable:
      return QStringLiteral("The hosting service could not be reached. Please check your internet connection.");
    case ErrorCode::NameNotRegistered:
      return QStringLiteral("Your site's name could not be registered. Please try again later.");
    case ErrorCode::PlaceholderMissing:
      return QStringLiteral("Your site's name is registered, but its address shows nothing yet. "
                            "Publish your site to put it there.");
    case ErrorCode::AccountNotSaved:
      return QStringLiteral("The hosting service did not take your account's details. Please check them and try again.");
    case ErrorCode::LoginRefused:
      return QStringLiteral("The login details you entered are incorrect. Please try again.");
    case ErrorCode::PasswordMailRefused:
      return QStringLiteral("The hosting service could not send a password to that address. Please check the "
                            "address you entered.");
    case ErrorCode::SiteNotBroughtDown:
      return QStringLiteral("Your site could not be brought down. Please check your internet connection.");
    case ErrorCode::PublishFailed:
      return QStringLiteral("There was a problem publishing your site. Please check your internet connection.");
    case ErrorCode::PublishFileUnreadable:
      // The detail here is the file's name and the reason, e.g. "index.html: the page file cannot
      // be read".
      return QStringLiteral("A file of your site could not be read on this computer, so your site was not "
                            "published: %1");
    case ErrorCode::ServerLoginRefused:
      return QStringLiteral("The hosting server did not accept your site's login, so your site was not published. "
                            "Please try again later.");
    case ErrorCode::ServerRefusedFiles:
      return QStringLiteral("The hosting server did not store your site's files. Please try again later.");
    case ErrorCode::ServerNotVerified:
      return QStringLiteral("The hosting server could not prove that it is the right server, so nothing was sent "
                            "to it.");
    case ErrorCode::DomainNotReady:
      // The line break is turned into a space by UserMessageLine.
      return QStringLiteral("Your domain has just been registered.\r\nYou'll be able to upload your site in 24 hours.");
    case ErrorCode::PlanNotChanged:
      return QStringLiteral("The hosting service did not change your plan. Please try again later.");
    case ErrorCode::AddressNotChanged:
      return QStringLiteral("The hosting service did not give your site that address. Please try another one.");
    case ErrorCode::AddressNotSwitched:
      return QStringLiteral("The hosting service did not switch your site's Moxa address. Please try again later.");
  }
  // Reached only by a value the switch does not list, which gets empty text.
  return QString();
}

QString UserMessage(const Outcome& outcome) {
  const QString text = UserMessage(outcome.code());
  // The detail is inserted only where the sentence has a %1; other sentences leave it to
  // UserMessageLine.
  return text.contains(QLatin1String("%1")) ? text.arg(outcome.detail()) : text;
}

QString UserMessageLine(const Outcome& outcome) {
  // Replaces CR LF in the returned copy, so the message becomes one line.
  QString line = UserMessage(outcome).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // For PublishFailed with detail "no folder to upload into", this gives the sentence followed by
  // " (no folder to upload into)". A detail already placed through %1 is not repeated.
  if (!outcome.detail().isEmpty() && !line.contains(outcome.detail())) {
    line += QStringLiteral(" (") + outcome.detail() + u')';
  }
  return line;
}

QString AccountSavedMessage() { return QStringLiteral("Your account's  information was successfully saved."); }

namespace {

// An operation that got no answer is told in its own words; any other
// failure by its code.
QString OperationMessage(const Outcome& outcome, const QString& noAnswer) {
  // Only ServiceUnreachable is replaced; any other code keeps its own sentence, filled with the
  // detail where it has %1.
  return outcome.code() == ErrorCode::ServiceUnreachable ? noAnswer : UserMessage(outcome);
}

}  // namespace

QString AccountSaveMessage(const Outcome& outcome) {
  return OperationMessage(outcome, QStringLiteral("There was a problem saving your account information. Please check your internet connection."));
}

QString PasswordMailMessage(const Outcome& outcome) {
  return OperationMessage(outcome, QStringLiteral("There was a problem sending your password. Please check your internet connection."));
}

QString DomainCheckProblemMessage() {
  return QStringLiteral("There was a problem checking the domain. Please check your internet connection.");
}

QString PlanChangeMessage(const Outcome& outcome) {
  return OperationMessage(outcome, QStringLiteral("Your hosting plan could not be changed. Please check your internet connection."));
}

QString AddressChangedMessage(const QString& siteAddress) {
  // The address is appended as given, with no closing stop.
  return QStringLiteral("Your site's address was successfully updated to ") + siteAddress;
}

QString AddressChangeMessage(const Outcome& outcome) {
  return OperationMessage(outcome, QStringLiteral("There was a problem updating your site's address. Please check your internet connection."));
}

QString AddressSwitchedMessage(bool live) {
  return live ? QStringLiteral("Your site's Moxa address was successfully enabled")
              : QStringLiteral("Your site's Moxa address was successfully disabled");
}

QString AddressSwitchMessage(bool live, const Outcome& outcome) {
  // The text on no answer depends on which way the address was switched.
  return OperationMessage(outcome, live ? QStringLiteral("There was a problem enabling your site's Moxa address. "
                                                        "Please check your internet connection.")
                                        : QStringLiteral("There was a problem disabling your site's Moxa address. "
                                                         "Please check your internet connection."));
}

QString SkippedPagesMessage(const QStringList& pages) {
  // For page names from a login that cannot name a page file; SkippedStoredPagesMessage covers the
  // same case when loading the stored table.
  return QStringLiteral("These pages could not be brought down, because their names cannot name a "
                        "page file: %1").arg(pages.join(QStringLiteral(", ")));
}

QString SkippedStoredPagesMessage(const QStringList& pages) {
  return QStringLiteral("These pages could not be opened because their file names cannot be used, "
                        "and were left out: %1").arg(pages.join(QStringLiteral(", ")));
}

QString MissingPagesMessage(const QStringList& pages) {
  return QStringLiteral("These pages could not be brought down and were left out: %1")
      .arg(pages.join(QStringLiteral(", ")));
}

QString PagesCutMessage() {
  // The count comes from Site::kPageCapacity, so the text follows that limit.
  return QStringLiteral("Your site has more pages than the program can hold. The first %1 were brought down.")
      .arg(Site::kPageCapacity);
}

QString TemplateGuessedMessage() {
  return QStringLiteral("The template of your site could not be found. The first template was used; "
                        "you can choose another one with the Template tab.");
}

// A login that did not succeed becomes an outcome. Failed maps to SettingsNotSaved when NotSaved
// is set and otherwise to SiteNotBroughtDown, with login.Error as the detail.
Outcome LoginFailure(const LoginOutcome& login) {
  switch (login.Outcome) {
    case LoginOutcome::Result::LoggedIn: return Outcome::Done();
    case LoginOutcome::Result::Cancelled: return Outcome(ErrorCode::Cancelled);
    case LoginOutcome::Result::Refused: return Outcome(ErrorCode::LoginRefused);
    case LoginOutcome::Result::Failed: break;
  }
  return Outcome(login.NotSaved ? ErrorCode::SettingsNotSaved : ErrorCode::SiteNotBroughtDown, login.Error);
}

QStringList LoginNotices(const LoginOutcome& login) {
  QStringList notices;
  // Notices are given only after a successful login, in this order: skipped, missing, cut,
  // guessed.
  if (login.Outcome != LoginOutcome::Result::LoggedIn) return notices;
  if (!login.SkippedPages.isEmpty()) notices << SkippedPagesMessage(login.SkippedPages);
  if (!login.MissingPages.isEmpty()) notices << MissingPagesMessage(login.MissingPages);
  if (login.PagesCut) notices << PagesCutMessage();
  if (login.TemplateGuessed) notices << TemplateGuessedMessage();
  return notices;
}

}  // namespace moxa
