/*
 * Builds the two-step upgrade dialog on top of LayerDialog: a heading, the domain step's fields, a
 * summary label, a link beside Cancel, and a caption laid over the OK button. ShowDomainStep and
 * ShowSummary switch steps by changing which block is visible, the OK caption and the link's text,
 * and then placing the link again beside the cancel link. SetWorking locks the domain inputs and
 * runs the spinner while the controller's work runs. Reset returns everything to an empty domain
 * step.
 */
#include "app/plans/UpgradeDialog.h"

#include "app/shell/SkinnedButton.h"
#include "hosting/DomainCheck.h"

#include <QHBoxLayout>

namespace moxa {

namespace {

LayerDialog::Placement UpgradePlacement() {
  return {QStringLiteral("dialog_upgrade.png"), QSize(480, 330), QPoint(370, 282), QPoint(310, 292),
          QPoint(445, 10)};
}

// The caption is HTML-escaped, so characters such as < or & show as typed; the href only makes the
// label a link whose activation emits linkActivated.
QString Link(const QString& text) {
  return QStringLiteral("<a href=\"#\" style=\"color:#1f5f8b\">%1</a>").arg(text.toHtmlEscaped());
}

}  // namespace

UpgradeDialog::UpgradeDialog(const Pictures& pictures, QWidget* parent)
    : LayerDialog(pictures, UpgradePlacement(), parent), pictures_(pictures) {
  setObjectName(QStringLiteral("upgradeDialog"));
  okButton()->setSkin(pictures.Skin(22));
  okButton()->setObjectName(QStringLiteral("upgradeNext"));
  // The caption is a child of the OK button, sized once here from the button's size hint. Letting
  // mouse events through keeps clicks reaching the button, and the steps change only this label's
  // text.
  nextCaption_ = new QLabel(QStringLiteral("Next"), okButton());
  nextCaption_->setAlignment(Qt::AlignCenter);
  nextCaption_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  nextCaption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  nextCaption_->setGeometry(QRect(QPoint(0, 0), okButton()->sizeHint()));
  // The heading and the domain step are built before the connections and ShowDomainStep below,
  // which use name_ and domainStep_.
  AddHeading(pictures);
  AddDomainStep(pictures);

  // Hidden until ShowSummary; rich text, so the summary line is read as markup.
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("upgradeSummary"));
  summary_->setTextFormat(Qt::RichText);
  summary_->setWordWrap(true);
  summary_->setGeometry(24, 110, 432, 60);
  summary_->hide();

  later_ = new QLabel(this);
  later_->setObjectName(QStringLiteral("upgradeLater"));
  later_->setCursor(Qt::PointingHandCursor);
  // Both captions of this link emit the same signal; step() tells whether it meant "Choose a
  // domain later" or "Back".
  connect(later_, &QLabel::linkActivated, this, &UpgradeDialog::laterRequested);
  // Return in the name field emits accepted, the same signal as Next.
  connect(name_, &QLineEdit::returnPressed, this, &LayerDialog::accepted);
  // Runs with offerLater_ still false, so the link stays hidden until Reset(true).
  ShowDomainStep();
}

void UpgradeDialog::AddHeading(const Pictures& pictures) {
  auto* icon = new QLabel(this);
  icon->setPixmap(pictures.Get(QStringLiteral("upgrade_icon.png")));
  icon->adjustSize();
  icon->move(24, 22);
  auto* title = new QLabel(QStringLiteral("Ready to upgrade?"), this);
  title->setStyleSheet(QStringLiteral("color: #1d3b66; font-size: 18px; font-weight: bold;"));
  title->adjustSize();
  title->move(84, 34);
}

// The first step: the domain's name and extension, the check's spinner and
// message, and whether the domain is new or the user's own.
void UpgradeDialog::AddDomainStep(const Pictures& pictures) {
  domainStep_ = new QWidget(this);
  domainStep_->setGeometry(24, 84, 432, 170);
  auto* choose = new QLabel(QStringLiteral("Choose a domain"), domainStep_);
  choose->setStyleSheet(QStringLiteral("color: #1d3b66; font-weight: bold;"));
  choose->move(0, 0);
  auto* www = new QLabel(QStringLiteral("www."), domainStep_);
  www->move(0, 32);
  name_ = new QLineEdit(domainStep_);
  name_->setObjectName(QStringLiteral("domainNameField"));
  name_->setGeometry(38, 27, 200, 26);
  extension_ = new QComboBox(domainStep_);
  extension_->setObjectName(QStringLiteral("domainExtension"));
  extension_->addItems(DomainExtensions());
  extension_->setGeometry(244, 27, 80, 26);
  spinner_ = new QLabel(domainStep_);
  spinner_->setObjectName(QStringLiteral("domainSpinner"));
  // The movie belongs to the dialog, and only SetWorking starts or stops it.
  spinning_ = new QMovie(pictures.BestPath(QStringLiteral("loading_red.gif")), QByteArray(), this);
  spinner_->setMovie(spinning_);
  spinner_->setGeometry(332, 27, 26, 26);
  spinner_->setScaledContents(true);
  spinner_->hide();
  message_ = new QLabel(domainStep_);
  message_->setObjectName(QStringLiteral("domainMessage"));
  message_->setStyleSheet(QStringLiteral("color: #ff0000;"));
  message_->setGeometry(38, 58, 390, 20);
  message_->hide();
  newDomain_ = new QRadioButton(QStringLiteral("New Domain"), domainStep_);
  newDomain_->setObjectName(QStringLiteral("newDomainChoice"));
  newDomain_->move(38, 88);
  existing_ = new QRadioButton(QStringLiteral("My Existing Domain"), domainStep_);
  existing_->setObjectName(QStringLiteral("existingDomainChoice"));
  existing_->move(160, 88);
  // Both radio buttons share domainStep_ as their parent, so Qt's auto-exclusivity keeps one
  // checked; New Domain is the default that Reset restores.
  newDomain_->setChecked(true);
}

void UpgradeDialog::Reset(bool offerLater) {
  offerLater_ = offerLater;
  name_->clear();
  extension_->setCurrentIndex(0);
  newDomain_->setChecked(true);
  // Unlocked before the focus call below, because a disabled field cannot take focus.
  SetWorking(false);
  HideMessage();
  ShowDomainStep();
  name_->setFocus(Qt::OtherFocusReason);
}

void UpgradeDialog::ShowDomainStep() {
  step_ = Step::Domain;
  domainStep_->show();
  summary_->hide();
  nextCaption_->setText(QStringLiteral("Next"));
  later_->setText(Link(QStringLiteral("Choose a domain later")));
  later_->adjustSize();
  // 15 pixels left of "Cancel".
  const QLabel* cancel = findChild<QLabel*>(QStringLiteral("cancelLink"));
  // Precondition: a QLabel named cancelLink exists among the dialog's children. For example, with
  // Cancel at x 400 and a link 120 pixels wide, the link goes to x 265, level with Cancel.
  later_->move(cancel->x() - 15 - later_->width(), cancel->y());
  later_->setVisible(offerLater_);
}

void UpgradeDialog::ShowSummary(const QString& line) {
  step_ = Step::Summary;
  domainStep_->hide();
  summary_->setText(line);
  summary_->show();
  nextCaption_->setText(QStringLiteral("Upgrade"));
  later_->setText(Link(QStringLiteral("Back")));
  later_->adjustSize();
  const QLabel* cancel = findChild<QLabel*>(QStringLiteral("cancelLink"));
  later_->move(cancel->x() - 15 - later_->width(), cancel->y());
  // Back is shown in the summary whatever offerLater_ says.
  later_->show();
}

// No separator or trimming is added: the name as typed is followed directly by the extension's
// text.
QString UpgradeDialog::EnteredDomain() const { return name_->text() + extension_->currentText(); }

void UpgradeDialog::ShowMessage(const QString& text) {
  message_->setText(text);
  message_->show();
}

void UpgradeDialog::HideMessage() { message_->hide(); }

void UpgradeDialog::SetWorking(bool working) {
  working_ = working;
  for (QWidget* control : {static_cast<QWidget*>(name_), static_cast<QWidget*>(extension_),
                           static_cast<QWidget*>(newDomain_), static_cast<QWidget*>(existing_)}) {
    // Only the inputs are disabled; the OK button stays enabled, and only its picture changes.
    control->setEnabled(!working);
  }
  if (working) {
    okButton()->showPicture(pictures_.Get(QStringLiteral("dbutton.png")));
    spinner_->show();
    spinning_->start();
  } else {
    okButton()->showNormalPicture();
    spinning_->stop();
    spinner_->hide();
  }
}

// All of the name is selected, so typing replaces it.
void UpgradeDialog::SelectName() {
  name_->setFocus(Qt::OtherFocusReason);
  name_->selectAll();
}

}  // namespace moxa
