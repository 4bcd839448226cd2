/*
 * Builds the "My Account" form as rows placed by hand on a body widget inside a scroll area. Each
 * row is a caption, a field and an optional help widget, kept in rows_ in the order they were
 * added. ShowRows hides the rows the plan does not use, stacks the rest from kTop down, then puts
 * the separator, Save and Reset under the last row and sizes the body. Fill and Taken move values
 * between a TAccount and the fields. Button clicks, Enter and the help link are passed on as
 * signals for a controller.
 */
#include "app/account/AccountScreen.h"

#include "app/publish/NoticePanel.h"
#include "app/shell/SkinnedButton.h"
#include "online/AccountRequests.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>

namespace moxa {

namespace {

constexpr int kLabelLeft = 40;
constexpr int kLabelWidth = 110;
// The three columns follow from one another: fields start at 40 + 110 + 14 = 164, help at 164 +
// 290 + 24 = 478, and the help column ends at 878.
constexpr int kFieldLeft = kLabelLeft + kLabelWidth + 14;
constexpr int kFieldWidth = 290;
constexpr int kHelpLeft = kFieldLeft + kFieldWidth + 24;
constexpr int kHelpWidth = 400;
constexpr int kRowHeight = 58;
constexpr int kTop = 56;

const QString kNormalLabel = QStringLiteral("color: #1d3b66; font-weight: bold;");
const QString kRedLabel = QStringLiteral("color: #ff0000; font-weight: bold;");

// Rich text lets help lines hold entities such as &pound; and &amp; and links whose clicks arrive
// as linkActivated.
QLabel* Help(const QString& text, QWidget* parent) {
  auto* help = new QLabel(text, parent);
  help->setWordWrap(true);
  help->setTextFormat(Qt::RichText);
  help->setStyleSheet(QStringLiteral("color: #5b6b80;"));
  help->setFixedWidth(kHelpWidth);
  return help;
}

}  // namespace

AccountScreen::AccountScreen(const Pictures& pictures, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountScreen"));
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The body keeps the size ShowRows gives it, and the scroll area scrolls whenever its view is
  // smaller than that.
  scroll_->setWidgetResizable(false);
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("accountBody"));
  scroll_->setWidget(body_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);

  auto* heading = new QLabel(QStringLiteral("My Account"), body_);
  heading->setStyleSheet(QStringLiteral("color: #1d3b66; font-size: 20px; font-weight: bold;"));
  heading->move(kLabelLeft, 14);
  heading->adjustSize();

  firstName_ = AddTextRow(QStringLiteral("First Name"), QStringLiteral("firstNameField"),
                          QStringLiteral("Your first name as the webmaster of this site."));
  lastName_ = AddTextRow(QStringLiteral("Last Name"), QStringLiteral("lastNameField"),
                         QStringLiteral("Your last name that will be kept for our records."));
  email_ = AddTextRow(QStringLiteral("Email"), QStringLiteral("emailField"),
                      QStringLiteral("For login purposes only. Your email won't given to a third party."));
  AddPasswordRows();
  AddSiteRow();
  AddFtpRows();
  AddButtons(pictures);
  ConnectFields();
  // Until Open is called, the rows are laid out for the plan of an empty account.
  ShowRows(Plan::Of(TAccount()));
  UpdateStrength();
}

void AccountScreen::AddPasswordRows() {
  password_ = new QLineEdit(body_);
  password_->setObjectName(QStringLiteral("passwordField"));
  password_->setEchoMode(QLineEdit::Password);
  auto* passwordHelp = new QWidget(body_);
  auto* helpLines = new QVBoxLayout(passwordHelp);
  helpLines->setContentsMargins(0, 0, 0, 0);
  helpLines->setSpacing(1);
  // Each line is its own label with word wrap turned off, so the break falls exactly between the
  // two strings.
  for (const QString& line : {QStringLiteral("Great passwords use upper and lower case characters, numbers"),
                              QStringLiteral("and symbols like !\"&pound;$%^&amp;(.")}) {
    QLabel* help = Help(line, passwordHelp);
    help->setWordWrap(false);
    helpLines->addWidget(help);
  }
  auto* meter = new QWidget(passwordHelp);
  auto* meterLine = new QHBoxLayout(meter);
  meterLine->setContentsMargins(0, 0, 0, 0);
  auto* meterCaption = new QLabel(QStringLiteral("Password Strength:"), meter);
  meterCaption->setStyleSheet(QStringLiteral("color: #5b6b80;"));
  meterLine->addWidget(meterCaption);
  strength_ = new QLabel(meter);
  strength_->setObjectName(QStringLiteral("passwordStrength"));
  meterLine->addWidget(strength_);
  meterLine->addStretch();
  helpLines->addWidget(meter);
  passwordHelp->setFixedWidth(kHelpWidth);
  // The fixed height is the height of the two lines plus the meter, so ShowRows spaces the next
  // row below all three.
  passwordHelp->setFixedHeight(helpLines->sizeHint().height());
  AddRow(QStringLiteral("Password"), password_, passwordHelp);

  confirm_ = new QLineEdit(body_);
  confirm_->setObjectName(QStringLiteral("confirmField"));
  confirm_->setEchoMode(QLineEdit::Password);
  // The Confirm row has no help; its label is kept so ShowConfirmMismatch can turn it red.
  confirmLabel_ = AddRow(QStringLiteral("Confirm"), confirm_, nullptr).label;
}

void AccountScreen::AddSiteRow() {
  // The row's field is this container, not siteUrl_, which is why ShowRows recognises the row
  // through siteUrl_->parentWidget(). AddRow fixes the container to the field width, and the name
  // field takes up whatever the domain label and checkbox leave.
  auto* site = new QWidget(body_);
  auto* siteLine = new QHBoxLayout(site);
  siteLine->setContentsMargins(0, 0, 0, 0);
  siteLine->setSpacing(2);
  siteUrl_ = new QLineEdit(site);
  siteUrl_->setObjectName(QStringLiteral("siteUrlField"));
  siteUrl_->setMinimumWidth(110);
  domain_ = new QLabel(site);
  enable_ = new QCheckBox(QStringLiteral("Enable"), site);
  enable_->setObjectName(QStringLiteral("enableBox"));
  siteLine->addWidget(siteUrl_, 1);
  siteLine->addWidget(domain_);
  siteLine->addSpacing(8);
  siteLine->addWidget(enable_);
  QLabel* siteHelp = Help(QStringLiteral("Your site's live web address. <a href=\"#\" style=\"color:#1f5fbf\">Publish</a> "
                                         "your site for more options."), body_);
  siteHelp->setObjectName(QStringLiteral("siteUrlHelp"));
  // The link's href is only there to make it a link; any click on it is passed on as
  // publishRequested.
  connect(siteHelp, &QLabel::linkActivated, this, &AccountScreen::publishRequested);
  AddRow(QStringLiteral("Site Url"), site, siteHelp);
}

void AccountScreen::AddFtpRows() {
  ftpHost_ = AddTextRow(QStringLiteral("FTP Host"), QStringLiteral("ftpHostField"),
                        QStringLiteral("Also known as the ftp server. For example ftp.mysite.com"));
  ftpUser_ = AddTextRow(QStringLiteral("FTP Username"), QStringLiteral("ftpUsernameField"),
                        QStringLiteral("The username needed to connect to the server."));
  ftpPassword_ = AddTextRow(QStringLiteral("FTP Password"), QStringLiteral("ftpPasswordField"),
                            QStringLiteral("The ftp password used for authentication."));
  ftpPort_ = new QSpinBox(body_);
  ftpPort_->setObjectName(QStringLiteral("ftpPortField"));
  // Without this range QSpinBox would clamp the port to its default 0..99; with the full int range
  // any stored port shows as it is.
  ftpPort_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  AddRow(QStringLiteral("FTP Port"), ftpPort_, Help(QStringLiteral("The port used to connect to the server."), body_));
  ftpPath_ = AddTextRow(QStringLiteral("FTP Path"), QStringLiteral("ftpPathField"),
                        QStringLiteral("The folder on the server to upload your site to."));
}

void AccountScreen::AddButtons(const Pictures& pictures) {
  separator_ = new QFrame(body_);
  separator_->setFrameShape(QFrame::HLine);
  separator_->setStyleSheet(QStringLiteral("color: #d5dde8;"));
  save_ = new SkinnedButton(pictures.Skin(10), QStringLiteral("Save"), body_);
  save_->setObjectName(QStringLiteral("accountSaveButton"));
  save_->setToolTip(QStringLiteral("Save your account"));
  reset_ = NoticePanel::MakeLink(QStringLiteral("Reset"), body_);
  reset_->setObjectName(QStringLiteral("accountResetLink"));
}

void AccountScreen::ConnectFields() {
  connect(save_, &SkinnedButton::clicked, this, &AccountScreen::saveRequested);
  connect(reset_, &QLabel::linkActivated, this, &AccountScreen::resetRequested);
  connect(password_, &QLineEdit::textChanged, this, &AccountScreen::UpdateStrength);
  for (QLineEdit* field : {firstName_, lastName_, email_, password_, confirm_, siteUrl_, ftpHost_, ftpUser_,
                           ftpPassword_, ftpPath_}) {
    // Enter in any text field asks for a save, just as the Save button does.
    connect(field, &QLineEdit::returnPressed, this, &AccountScreen::saveRequested);
  }
  // editingFinished also fires when the spin box loses focus; the focus check means only Enter
  // pressed inside it asks for a save.
  connect(ftpPort_, &QSpinBox::editingFinished, this, [this] {
    if (ftpPort_->hasFocus()) emit saveRequested();
  });
}

AccountScreen::Row& AccountScreen::AddRow(const QString& label, QWidget* field, QWidget* help) {
  auto* caption = new QLabel(label, body_);
  caption->setStyleSheet(kNormalLabel);
  caption->setFixedWidth(kLabelWidth);
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A widget given a new parent is hidden until shown; ShowRows makes it visible through
  // setVisible.
  field->setParent(body_);
  field->setFixedWidth(kFieldWidth);
  if (help) help->setParent(body_);
  rows_.push_back({caption, field, help});
  // The returned reference stays valid only until the next row is pushed, which may reallocate
  // rows_; callers use it at once.
  return rows_.back();
}

QLineEdit* AccountScreen::AddTextRow(const QString& label, const QString& objectName, const QString& help) {
  auto* field = new QLineEdit(body_);
  field->setObjectName(objectName);
  AddRow(label, field, Help(help, body_));
  return field;
}

bool AccountScreen::RowShown(const QWidget* field) const {
  for (const Row& row : rows_) {
    // This reports whether the row was explicitly hidden, not whether the screen itself is on
    // show.
    if (row.field == field) return !row.field->isHidden();
  }
  // Any widget that is not a row's field gives false. siteUrl_ is one such widget, because its
  // row's field is the container holding it.
  return false;
}

void AccountScreen::ShowRows(const Plan& plan) {
  int top = kTop;
  int lastBottom = kTop;
  for (const Row& row : rows_) {
    const bool ftp = row.field == ftpHost_ || row.field == ftpUser_ || row.field == ftpPassword_ ||
                     row.field == ftpPort_ || row.field == ftpPath_;
    const bool siteRow = row.field == siteUrl_->parentWidget();
    // FTP rows follow plan.ShowsFtpFields(), the site row follows ShowsServiceAddressField(), and
    // every other row is always shown.
    const bool shown = ftp ? plan.ShowsFtpFields() : siteRow ? plan.ShowsServiceAddressField() : true;
    for (QWidget* piece : {static_cast<QWidget*>(row.label), row.field, row.help}) {
      if (piece) piece->setVisible(shown);
    }
    if (!shown) continue;
    row.label->setGeometry(kLabelLeft, top, kLabelWidth, 26);
    row.field->move(kFieldLeft, top);
    row.field->setFixedHeight(26);
    if (row.help) {
      row.help->adjustSize();
      row.help->move(kHelpLeft, top + 3);
    }
    // This is the lower edge of the row's taller part. A help block 40 high ends at top + 43,
    // while a row without help ends at top + 26.
    lastBottom = top + std::max(26, row.help ? row.help->height() + 3 : 26);
    // The next row starts at least 58 below this one, or the help's height plus 16 if that is
    // more: help 50 high moves on by 66.
    top += std::max(kRowHeight, row.help ? row.help->height() + 16 : kRowHeight);
  }
  // The separator runs 20 below the last row's bottom, from x 40 to the help column's right edge
  // at 878, so it is 838 wide.
  separator_->setGeometry(kLabelLeft, lastBottom + 20, kHelpLeft + kHelpWidth - kLabelLeft, 1);
  const int saveTop = separator_->y() + 15;
  // Save is right-aligned with the help column's right edge at x 878.
  save_->move(kHelpLeft + kHelpWidth - save_->sizeHint().width(), saveTop);
  // Reset sits 16 to the left of Save and 15 lower.
  reset_->move(save_->x() - reset_->width() - 16, saveTop + 15);
  // The body is 40 wider than the help column's right edge, which makes 918, and ends 30 below
  // Save.
  body_->resize(kHelpLeft + kHelpWidth + 40, saveTop + save_->sizeHint().height() + 30);
}

void AccountScreen::Open(const TAccount& account, const QString& serviceDomain) {
  // This clears any red that an earlier mismatch left on the Confirm label.
  confirmLabel_->setStyleSheet(kNormalLabel);
  domain_->setText(u'.' + serviceDomain);
  Fill(account);
  ShowRows(Plan::Of(account));
}

void AccountScreen::Fill(const TAccount& account) {
  firstName_->setText(account.FirstName);
  lastName_->setText(account.LastName);
  email_->setText(account.Email);
  password_->setText(account.Password);
  // Confirm gets the same password, so ConfirmMatches holds right after a fill.
  confirm_->setText(account.Password);
  siteUrl_->setText(account.UnixName);
  enable_->setChecked(account.MoxaSiteStatus);
  ftpHost_->setText(account.FtpHost);
  ftpUser_->setText(account.FtpUsername);
  ftpPassword_->setText(account.FtpPassword);
  ftpPort_->setValue(account.FtpPort);
  ftpPath_->setText(account.FtpPath);
  // Every fill scrolls the form back to the top.
  scroll_->verticalScrollBar()->setValue(0);
}

// The account is taken by value, so any member not set here keeps the value the caller passed in.
// The confirm field is only checked through ConfirmMatches and is never stored.
TAccount AccountScreen::Taken(TAccount account) const {
  account.FirstName = firstName_->text();
  account.LastName = lastName_->text();
  account.Email = email_->text();
  account.Password = password_->text();
  account.UnixName = siteUrl_->text();
  account.MoxaSiteStatus = enable_->isChecked();
  account.FtpHost = ftpHost_->text();
  account.FtpUsername = ftpUser_->text();
  account.FtpPassword = ftpPassword_->text();
  account.FtpPort = ftpPort_->value();
  account.FtpPath = ftpPath_->text();
  return account;
}

void AccountScreen::ShowPasswordUnread(bool unread, const QString& message) {
  const QString note = unread ? QStringLiteral("Could not be read from your keychain") : QString();
  for (QLineEdit* field : {password_, confirm_}) {
    field->setPlaceholderText(note);
    // The placeholder only shows while the field is empty; the tooltip gives the full message.
    field->setToolTip(unread ? message : QString());
  }
}

void AccountScreen::TakeArrivedPasswords(const TAccount& account) {
  // Only when both fields are still empty, so a password the user has begun typing in either field
  // is never overwritten.
  if (password_->text().isEmpty() && confirm_->text().isEmpty()) {
    password_->setText(account.Password);
    confirm_->setText(account.Password);
  }
  // The FTP password is filled on its own, on the same rule.
  if (ftpPassword_->text().isEmpty()) ftpPassword_->setText(account.FtpPassword);
}

void AccountScreen::ShowConfirmMismatch() {
  confirmLabel_->setStyleSheet(kRedLabel);
  confirm_->setFocus(Qt::OtherFocusReason);
  confirm_->selectAll();
}

void AccountScreen::UpdateStrength() {
  // StrengthOf gives both the word that is shown and the colour it is drawn in.
  const PasswordStrength strength = StrengthOf(password_->text());
  strength_->setText(strength.Text);
  strength_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(strength.Color.name()));
}

}  // namespace moxa
