/*
 * Checks that the layer turning error codes into user-facing text gives each failure its own
 * words, puts an outcome's detail into or after its message, and keeps the no-answer, refusal and
 * unsaved-store cases apart for account requests and logins. The tests build Outcome and
 * LoginOutcome values directly and call the message functions, with no service or store involved.
 */
#include "session/UserMessages.h"

#include "online/Login.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

namespace moxa {
namespace {

// Every failure code that must have words; None and Cancelled are left out because they have none.
constexpr ErrorCode kFailures[] = {
    ErrorCode::SettingsUnreadable, ErrorCode::SettingsNotSaved,
    ErrorCode::SiteNotCreated,     ErrorCode::TemplateNotApplied, ErrorCode::ChangeUnfinished,
    ErrorCode::ExportRefused,      ErrorCode::ExportIncomplete, ErrorCode::PageNotSaved,
    ErrorCode::NoSite,             ErrorCode::ServiceUnreachable, ErrorCode::LoginRefused,     ErrorCode::AccountNotSaved,
    ErrorCode::NameNotRegistered,  ErrorCode::PlaceholderMissing,
    ErrorCode::SiteNotBroughtDown, ErrorCode::PublishFailed,      ErrorCode::DomainNotReady,
    ErrorCode::PlanNotChanged,     ErrorCode::AddressNotChanged,  ErrorCode::AddressNotSwitched,
    ErrorCode::PublishFileUnreadable, ErrorCode::ServerLoginRefused, ErrorCode::ServerRefusedFiles,
    ErrorCode::ServerNotVerified,
};

// Every failure has words of its own; success and the user's own cancel have none.
TEST(UserMessagesTest, EveryFailureHasItsOwnMessage) {
  std::set<QString> seen;
  for (const ErrorCode code : kFailures) {
    const QString text = UserMessage(code);
    EXPECT_FALSE(text.isEmpty()) << int(code);
    // insert returns false when a second code gives a text already seen.
    EXPECT_TRUE(seen.insert(text).second) << "said twice: " << text.toStdString();
  }
  EXPECT_TRUE(UserMessage(ErrorCode::None).isEmpty());
  EXPECT_TRUE(UserMessage(ErrorCode::Cancelled).isEmpty());
}

TEST(UserMessagesTest, DetailsFillTheMessageOrFollowItOnOneLine) {
  const Outcome missed(ErrorCode::ExportIncomplete, QStringLiteral("index.html, bin"));
  // For ExportIncomplete the detail fills the message itself, so the one-line form adds nothing;
  // for ServiceUnreachable the detail follows in parentheses.
  EXPECT_EQ(UserMessage(missed), QStringLiteral("Some files could not be exported: index.html, bin"));
  EXPECT_EQ(UserMessageLine(missed), UserMessage(missed));
  const Outcome unreachable(ErrorCode::ServiceUnreachable, QStringLiteral("connection refused"));
  EXPECT_EQ(UserMessageLine(unreachable), UserMessage(unreachable) + QStringLiteral(" (connection refused)"));
  // Even an outcome without detail gives a line with no line break.
  EXPECT_FALSE(UserMessageLine(Outcome(ErrorCode::DomainNotReady)).contains(u'\n'));
}

// The requests on the account: no answer names the operation, a refusal and
// a store that could not be written say what they are; never the same words.
TEST(UserMessagesTest, AnAccountRequestIsToldAsNoAnswerARefusalOrAStoreNotSaved) {
  // Each request pairs its message function with the code a refusal from the service carries; the
  // switch is tried both when enabling and when disabling.
  const struct {
    const char* name;
    std::function<QString(const Outcome&)> message;
    ErrorCode refusal;
  } requests[] = {
      {"account save", AccountSaveMessage, ErrorCode::AccountNotSaved},
      {"plan change", PlanChangeMessage, ErrorCode::PlanNotChanged},
      {"address change", AddressChangeMessage, ErrorCode::AddressNotChanged},
      {"enabling", [](const Outcome& o) { return AddressSwitchMessage(true, o); }, ErrorCode::AddressNotSwitched},
      {"disabling", [](const Outcome& o) { return AddressSwitchMessage(false, o); }, ErrorCode::AddressNotSwitched},
  };
  std::set<QString> unreachable;
  for (const auto& r : requests) {
    SCOPED_TRACE(r.name);
    const QString noAnswer = r.message(Outcome(ErrorCode::ServiceUnreachable));
    EXPECT_TRUE(noAnswer.contains(QStringLiteral("internet connection")));
    // No-answer texts must also differ between requests, so each one names its operation.
    EXPECT_TRUE(unreachable.insert(noAnswer).second);
    const QString refused = r.message(Outcome(r.refusal));
    EXPECT_FALSE(refused.contains(QStringLiteral("internet connection"))) << refused.toStdString();
    // Whatever the request, an unsaved store gets the generic SettingsNotSaved words.
    EXPECT_EQ(r.message(Outcome(ErrorCode::SettingsNotSaved)), UserMessage(ErrorCode::SettingsNotSaved));
  }
}

// A login's result as the user hears it: a refusal, a failure and a store
// that could not be written are three different things.
TEST(UserMessagesTest, ALoginIsToldAsARefusalAFailureOrAStoreNotSaved) {
  // Failed maps to SettingsNotSaved when NotSaved is set and to SiteNotBroughtDown otherwise;
  // Cancelled maps to the Cancelled code, which has no words.
  const struct {
    LoginOutcome::Result result;
    bool notSaved;
    ErrorCode code;
  } cases[] = {
      {LoginOutcome::Result::LoggedIn, false, ErrorCode::None},
      {LoginOutcome::Result::Cancelled, false, ErrorCode::Cancelled},
      {LoginOutcome::Result::Refused, false, ErrorCode::LoginRefused},
      {LoginOutcome::Result::Failed, false, ErrorCode::SiteNotBroughtDown},
      {LoginOutcome::Result::Failed, true, ErrorCode::SettingsNotSaved},
  };
  for (const auto& c : cases) {
    LoginOutcome login;
    login.Outcome = c.result;
    login.NotSaved = c.notSaved;
    EXPECT_EQ(LoginFailure(login).code(), c.code) << int(c.result) << c.notSaved;
  }
  // A successful login can still bring notices: the missing-pages message first, then the
  // guessed-template one.
  LoginOutcome partly;
  partly.Outcome = LoginOutcome::Result::LoggedIn;
  partly.MissingPages = QStringList{QStringLiteral("gone")};
  partly.TemplateGuessed = true;
  EXPECT_EQ(LoginNotices(partly), QStringList({MissingPagesMessage({QStringLiteral("gone")}), TemplateGuessedMessage()}));
  // The missing page names follow the message after a colon and a space.
  EXPECT_TRUE(MissingPagesMessage({QStringLiteral("gone")}).endsWith(QStringLiteral(": gone")));
}

}  // namespace
}  // namespace moxa
