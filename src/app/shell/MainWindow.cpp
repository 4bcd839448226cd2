/*
 * Builds the frameless main window: every screen, the dialog layer, the controllers and the five
 * tabs, wired together through hooks and signals. Only one screen is visible at a time. ShowScreen
 * switches between them, and tab clicks pass through the editor's LeavePage, so a page with
 * changes is settled before ShowTab runs. Site creation, template changes and export run as
 * SiteJob work behind a busy overlay, and each ends in its matching Finish method on success or
 * failure. RunLayoutPass recomputes all geometry after each resize, screen change or maximise, and
 * closing the window or ending the session first asks about unsaved work.
 */
#include "app/shell/MainWindow.h"

#include "app/account/AccountController.h"
#include "app/account/AccountScreen.h"
#include "app/account/AddressController.h"
#include "app/dialogs/DialogLayer.h"
#include "app/editor/EditorController.h"
#include "app/editor/EditorScreen.h"
#include "app/editor/RegionEditController.h"
#include "app/editor/RegionTracker.h"
#include "app/editor/SaveButtonFreeze.h"
#include "app/gallery/GalleryScreen.h"
#include "app/pagemanager/PageActions.h"
#include "app/pagemanager/PageManagerScreen.h"
#include "app/pagemanager/PageRows.h"
#include "app/plans/PlansScreen.h"
#include "app/plans/UpgradeController.h"
#include "app/publish/PublishController.h"
#include "app/publish/PublishedPanel.h"
#include "app/publish/SiteLivePanel.h"
#include "app/shell/Animations.h"
#include "app/shell/SiteJob.h"
#include "app/shell/SkinnedButton.h"
#include "app/shell/WindowChrome.h"
#include "app/shell/WindowPlacement.h"
#include "app/start/LoginController.h"
#include "app/start/StartScreen.h"
#include "platform/SettingsStore.h"
#include "session/UserMessages.h"
#include "site/Plan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

namespace moxa {

// The lambdas follow the order of the UserPrompts fields, and those that show a dialog capture the
// parent so each box opens over the window.
UserPrompts UserPrompts::Standard(QWidget* parent) {
  const QString title = QStringLiteral("Moxa Website Builder");
  return {[parent, title](const QString& text) { QMessageBox::information(parent, title, text); },
          [parent, title](const QString& text) { QMessageBox::critical(parent, title, text); },
          [parent] {
            return QFileDialog::getExistingDirectory(parent, QStringLiteral("Select a directory"),
                                                     QDir::homePath());
          },
          [parent, title](const QString& text) {
            // Confirmation is true only for Ok; Cancel is the default button, so pressing Enter
            // declines.
            return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                         QMessageBox::Cancel) == QMessageBox::Ok;
          },
          [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); },
          [parent] {
            return QInputDialog::getText(parent, QStringLiteral("Site Login"),
                                         QStringLiteral("Please Enter Your Password"), QLineEdit::Password);
          },
          [parent, title](const QString& text) {
            QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
            QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
            QPushButton* dontSave = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
            box.addButton(QMessageBox::Cancel);
            box.setDefaultButton(save);
            box.exec();
            // Closing the box, or pressing any button other than Save and Don't Save, counts as
            // Cancel.
            if (box.clickedButton() == save) return SaveAnswer::Save;
            if (box.clickedButton() == dontSave) return SaveAnswer::DontSave;
            return SaveAnswer::Cancel;
          }};
}

// The template scan fills galleryScreenshots_, which CreateScreens then moves into the gallery;
// the pixel ratio falls back to 1.0 when no application object exists.
MainWindow::MainWindow(const Folders& folders, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      folders_(folders),
      pictures_(folders.DataFolder(), qApp ? qApp->devicePixelRatio() : 1.0),
      siteSession_(std::make_unique<SiteSession>(
          folders, TemplateLibrary::ScanWithScreenshots(folders, galleryScreenshots_), ServiceEndpoints::FromBuild())),
      prompts_(UserPrompts::Standard(this)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Moxa Website Builder"));
  setMinimumSize(ShellMetrics::kMinimumWidth, ShellMetrics::kMinimumHeight);
  resize(1202, 617);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);

  chrome_ = new WindowChrome(this, pictures_);
  connect(chrome_->minimiseButton(), &SkinnedButton::clicked, this, &QWidget::showMinimized);
  connect(chrome_->maximiseButton(), &SkinnedButton::clicked, this, &MainWindow::ToggleMaximised);
  connect(chrome_->closeButton(), &SkinnedButton::clicked, this, &QWidget::close);
  connect(chrome_, &WindowChrome::gripReleased, this, &MainWindow::RunLayoutPass);
  // Screens and tabs must exist before ShowScreen, whose layout pass places the tabs, the
  // publishing notices and the dialog layer.
  CreateScreens();
  CreateTabs();
  ShowTabs(false);
  ShowScreen(Screen::Start);
  // At session end the window may ask about unsaved work; a false answer cancels the shutdown, and
  // release hands control back to the session manager either way.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!MayEndSession(manager.allowsInteraction())) manager.cancel();
    manager.release();
  });
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateScreens() {
  // The store is handed over as a function and is looked up each time it is needed.
  session_ = new EditorSession(site(), folders_, [this] { return &store(); }, this);
  start_ = new StartScreen(pictures_, this);
  startClose_ = new SkinnedButton(pictures_.Skin(4), QStringLiteral("Close"), this);
  startClose_->setObjectName(QStringLiteral("startCloseButton"));
  startClose_->hide();
  gallery_ = new GalleryScreen(folders_, pictures_, this);
  gallery_->BuildGallery(templateLibrary(), std::move(galleryScreenshots_));
  // Cleared after the move, so the member is left empty in a known state.
  galleryScreenshots_.clear();
  editor_ = new EditorScreen(pictures_, this);
  pageManager_ = new PageManagerScreen(site(), pictures_, this);
  account_ = new AccountScreen(pictures_, this);
  publish_ = new PlansScreen(pictures_, this);
  layer_ = new DialogLayer(pictures_, this);
  // Dialogs are blocked while the editor session is saving.
  layer_->setBlocked([this] { return session_->SaveBusy(); });
  siteJob_ = new SiteJob(this);
  editorController_ = new EditorController(site(), folders_, pictures_, *session_, *editor_, *layer_,
                                           [this](const QString& text) { prompts_.error(text); },
                                           this);
  editorController_->regionEditor()->setConfirm(
      [this](const QString& text) { return prompts_.confirm(text); });
  pageActions_ = new PageActions(
      {site(), [this] { return PageContext{folders_, siteSession_->TemplateNumber(), &store()}; },
       *session_, *editorController_,
       *editor_, *pageManager_, *layer_, pictures_,
       [this](const QString& text) { prompts_.information(text); },
       [this](const QString& text) { prompts_.error(text); }},
      this);

  // CreatePublishing comes first, because CreateAccount uses publishing_ directly in its
  // connection and inside its hooks.
  CreatePublishing();
  CreateLogin();
  CreateAccount();

  // The page's regions follow the mouse only while the page is in front of the user.
  RegionTracker* tracker = editorController_->regionTracker();
  // Checked at every use: the editor screen, with no dialog over it and no preview showing.
  const auto editorInFront = [this] {
    return screen_ == Screen::Editor && !layer_->isVisible() && !editor_->previewShown();
  };
  tracker->setEditorCurrent(editorInFront);
  connect(layer_, &DialogLayer::layerShown, tracker, &RegionTracker::StopTracking);
  // For example, a dialog closed over the Page Manager leaves tracking off.
  connect(layer_, &DialogLayer::layerClosed, tracker, [tracker, editorInFront] {
    if (editorInFront()) tracker->StartTracking();
  });

  connect(start_, &StartScreen::newSiteAccepted, this, &MainWindow::OnNewSiteAccepted);
  connect(startClose_, &SkinnedButton::clicked, this, &MainWindow::OnStartClose);
  connect(gallery_, &GalleryScreen::nextClicked, this, &MainWindow::StartSiteCreation);
  connect(gallery_, &GalleryScreen::saveClicked, this, &MainWindow::OnApplyTemplate);
  connect(gallery_, &GalleryScreen::backToSiteClicked, this, &MainWindow::OnBackToSite);
  FreezeDuringSaveConfirmation(*gallery_->saveButton(), *session_);
  connect(pageManager_->exportButton(), &SkinnedButton::clicked, this, &MainWindow::OnExport);
  connect(pageManager_->rows(), &PageRows::editClicked, this, &MainWindow::OnEditPage);
}

void MainWindow::CreatePublishing() {
  PublishController::Hooks hooks;
  // When saving fails, the user is told the page was not saved and false is returned.
  hooks.savePage = [this] {
    if (session_->SaveBeforePublish()) return true;
    prompts_.error(UserMessage(ErrorCode::PageNotSaved));
    return false;
  };
  hooks.frame = [this] { return layout_.frame; };
  hooks.information = [this](const QString& text) { prompts_.information(text); };
  hooks.error = [this](const QString& text) { prompts_.error(text); };
  hooks.openUrl = [this](const QString& url) {
    // The hook may be unset, so it is checked before the call.
    if (prompts_.openUrl) prompts_.openUrl(url);
  };
  // Goes through SelectTabAndScreen, so a page with changes is settled before the plans screen
  // opens.
  hooks.openPlans = [this] { SelectTabAndScreen(5); };
  publishing_ = new PublishController(*siteSession_, pictures_, *layer_, this, std::move(hooks), this);
  connect(editor_->publishButton(), &SkinnedButton::clicked, publishing_,
          &PublishController::SaveAndPublish);

  AddressController::Hooks address;
  address.job = ServiceJobs();
  address.accountChanged = [this] {
    account_->SetSiteName(site().SiteAccount.UnixName);
    account_->SetLive(site().SiteAccount.MoxaSiteStatus);
  };
  address_ = new AddressController(*siteSession_, *publishing_->siteLivePanel(), *layer_, std::move(address), this);
}

ServiceJobHooks MainWindow::ServiceJobs() {
  return {[this](const QString& text) { prompts_.information(text); },
          [this](const QString& text) { prompts_.error(text); }};
}

void MainWindow::CreateAccount() {
  // Does nothing unless the plan is free. The live panel is left alone while the user is editing
  // it; the published panel is always refreshed.
  const auto noticesFollow = [this] {
    SiteLivePanel* live = publishing_->siteLivePanel();
    if (!Plan::Of(site().SiteAccount).IsFree()) return;
    if (!live->editing()) {
      live->SetAccount(site().SiteAccount, publishing_->service());
    }
    publishing_->publishedPanel()->SetAccount(site().SiteAccount, publishing_->service());
  };
  AccountController::Hooks hooks;
  hooks.job = ServiceJobs();
  hooks.accountSaved = noticesFollow;
  hooks.liveChosen = [this](bool live) {
    if (!publishing_->siteLivePanel()->editing()) publishing_->siteLivePanel()->SetLive(live);
  };
  accountController_ = new AccountController(*siteSession_, *account_, *layer_, std::move(hooks), this);
  connect(account_, &AccountScreen::publishRequested, this, [this] { SelectTabAndScreen(5); });

  UpgradeController::Hooks upgrade;
  upgrade.job = ServiceJobs();
  // The upgrade's closed hook is left unset here.
  upgrade_ = new UpgradeController(*siteSession_, pictures_, *publish_, *layer_, std::move(upgrade), this);
  connect(publish_, &PlansScreen::publishRequested, publishing_, &PublishController::Publish);
}

void MainWindow::CreateLogin() {
  LoginController::Hooks hooks;
  // An unset password prompt reads as an empty password.
  hooks.askPassword = [this] { return prompts_.askPassword ? prompts_.askPassword() : QString(); };
  hooks.information = [this](const QString& text) { prompts_.information(text); };
  hooks.error = [this](const QString& text) { prompts_.error(text); };
  hooks.loggedIn = [this] { OnLoggedIn(); };
  login_ = new LoginController(*siteSession_, *layer_, std::move(hooks), this);
  connect(start_, &StartScreen::loginRequested, login_, &LoginController::LogIn);
  connect(start_, &StartScreen::passwordMailRequested, login_, &LoginController::SendPassword);
}

void MainWindow::OnLoggedIn() {
  gallery_->setSelectedIndex(site().SelectedTemplateIndex);
  // The home page is opened only when the site has pages.
  if (site().PageCount() > 0) editorController_->OpenPage(site().HomePageFileName());
  EnterSiteLayout();
}

void MainWindow::setServiceEndpoints(const ServiceEndpoints& service) {
  siteSession_->setService(service);
}

void MainWindow::CreateTabs() {
  const char* names[] = {"New Site", "My Account", "Template", "Page Manager", "Publish"};
  for (int n = 1; n <= 5; ++n) {
    auto* tab = new SkinnedButton(pictures_.Skin(10 + n), QString::fromLatin1(names[n - 1]), this);
    tab->setObjectName(QStringLiteral("tab%1").arg(n));
    tab->setFeedbackFrozen([this, n] { return activeTab_ == n; });
    // Each tab n, from 1 to 5, captures its own number for the click and for the feedback test
    // against activeTab_.
    connect(tab, &SkinnedButton::clicked, this, [this, n] { SelectTabAndScreen(n); });
    tabs_[static_cast<size_t>(n - 1)] = tab;
  }
}

int MainWindow::step() const { return chrome_->step(); }

void MainWindow::ShowTabs(bool visible) {
  for (SkinnedButton* tab : tabs_) tab->setVisible(visible);
}


bool MainWindow::HasSite() const {
  return siteSession_->HasSite();
}

LoadSiteResult MainWindow::LoadStoredSite() {
  // Said after whatever save found the keychain missing has finished. The
  // window never waits for the keychain: until it answers the passwords
  // read as unread, never as empty (see PasswordsUnread).
  const SiteSession::LoadReport report = siteSession_->Load(
      [this] { QTimer::singleShot(0, this, [this] { prompts_.information(KeychainMissingMessage()); }); });
  // Passwords the keychain gives after the start went on without them.
  store().OnSecretsArrived([this, loaded = site().SiteAccount.UnixName] {
    // The account name is captured when the site loads and passed to TakeArrivedPasswords; the
    // account controller hears of the passwords only when that returns true.
    if (siteSession_->TakeArrivedPasswords(loaded)) accountController_->PasswordsArrived();
  });
  gallery_->setSelectedIndex(site().SelectedTemplateIndex);
  // Only a fully loaded site leaves the start screen. The layout pass and step 2 follow in every
  // case, then each load error is shown in its own prompt.
  if (report.Result == LoadSiteResult::Loaded) {
    if (site().PageCount() > 0) editorController_->OpenPage(site().HomePageFileName());
    EnterSiteLayout();
  }
  RunLayoutPass();
  chrome_->ShowStep(2);
  for (const QString& error : report.Errors) prompts_.error(error);
  return report.Result;
}


void MainWindow::EnterSiteLayout() {
  start_->hide();
  startClose_->hide();
  ShowTabs(true);
  // A loaded site opens on the Page Manager tab.
  SelectTabAndScreen(4);
}

// The panel of each screen, and which tab stands for it.
void MainWindow::ShowScreen(Screen screen) {
  // Tracking stops whenever a screen other than the editor is shown.
  if (screen != Screen::Editor) editorController_->regionTracker()->StopTracking();
  screen_ = screen;
  start_->setVisible(screen == Screen::Start);
  gallery_->setVisible(screen == Screen::Gallery);
  editor_->setVisible(screen == Screen::Editor);
  pageManager_->setVisible(screen == Screen::PageManager);
  account_->setVisible(screen == Screen::Account);
  publish_->setVisible(screen == Screen::Publish);
  // The keyboard goes to the page (Ctrl+S, scrolling), not to whatever tab
  // took it when the screen before went away.
  if (screen == Screen::Editor) editor_->browser()->setFocus(Qt::OtherFocusReason);
  // The layout pass runs after the visibility changes because it sizes only the panels that are
  // not hidden.
  RunLayoutPass();
}

void MainWindow::SelectTab(int n) {
  // The Page Manager's rows go when it is left (and are made again when it is shown).
  if (activeTab_ == 4) pageManager_->FreePageRows();
  // An activeTab_ of 0 means no tab is selected, so there is nothing to reset; tab 3, for example,
  // then shows m3.png.
  if (activeTab_ >= 1 && activeTab_ <= 5) tab(activeTab_)->showNormalPicture();
  activeTab_ = n;
  tab(n)->showPicture(pictures_.Get(QStringLiteral("m%1.png").arg(n)));
}

void MainWindow::SelectTabAndScreen(int n) {
  // The page is left only once the user has said what becomes of its changes.
  editorController_->LeavePage(screen_ == Screen::Editor, [this, n] { ShowTab(n); });
}

// Tab 1 goes to the new-site flow; numbers outside 1 to 5 do nothing.
void MainWindow::ShowTab(int n) {
  switch (n) {
    case 1: OnNewSiteTab(); return;
    case 2:
      SelectTab(2);
      chrome_->ShowStep(2);
      accountController_->Open();
      ShowScreen(Screen::Account);
      return;
    case 3:
      SelectTab(3);
      chrome_->ShowStep(2);
      gallery_->setMode(GalleryMode::ApplyTemplate);
      ShowScreen(Screen::Gallery);
      return;
    case 4:
      SelectTab(4);
      chrome_->ShowStep(2);
      ShowScreen(Screen::PageManager);
      // Rows are built after ShowScreen, once the layout pass has given the panel its geometry.
      pageManager_->BuildPageRows();
      return;
    case 5:
      SelectTab(5);
      chrome_->ShowStep(3);
      // The plans screen is laid out for the site's plan before it is shown.
      upgrade_->LayOut();
      ShowScreen(Screen::Publish);
      return;
    default: return;
  }
}

void MainWindow::OnNewSiteTab() {
  // Confirmation is asked only when a site exists; declining leaves everything as it was.
  if (HasSite() &&
      !prompts_.confirm(QStringLiteral(
          "Creating a new site replaces the site you are working on. Continue?"))) {
    return;
  }
  pageManager_->FreePageRows();
  publishing_->publishedPanel()->hide();
  publishing_->siteLivePanel()->hide();
  for (SkinnedButton* t : tabs_) t->showNormalPicture();
  activeTab_ = 0;
  chrome_->ShowStep(1);
  chrome_->ShowBanner(true);
  ShowTabs(false);
  // The start frame goes back to the design size, and no tab stays selected.
  startFrameSize_ = ShellMetrics::kDesignFrame;
  start_->Reset();
  startClose_->show();
  ShowScreen(Screen::Start);
  start_->nameField()->setFocus();
}

void MainWindow::OnStartClose() {
  startClose_->hide();
  chrome_->ShowBanner(false);
  ShowTabs(true);
  // Step 2 is set directly as well as through ShowTab(4), which can wait for the user's answer
  // about unsaved changes.
  SelectTabAndScreen(4);
  chrome_->ShowStep(2);
}

void MainWindow::OnNewSiteAccepted(const QString& typed) {
  newSiteName_ = typed;
  startClose_->hide();
  chrome_->ShowStep(2);
  gallery_->setMode(GalleryMode::NewSite);
  // Back to the site is offered only when a site exists and its store could be read.
  gallery_->setBackToSiteOffered(HasSite() && !siteSession_->StoreUnreadable());
  // The gallery is shown from the callback, once the content frame has opened.
  OpenContentFrame(this, chrome_->contentFrame(), start_, [this] {
    ShowScreen(Screen::Gallery);
    gallery_->setFocus();
  });
}

// Back from the new-site gallery: nothing of the site was touched.
void MainWindow::OnBackToSite() {
  gallery_->setBackToSiteOffered(false);
  OnStartClose();
}

void MainWindow::StartSiteCreation() {
  layer_->ShowBusyOverlay(QStringLiteral("Loading"));
  gallery_->setBackToSiteOffered(false);
  // The worker builds the new site beside the old one from values; the old
  // site stays as it is until the new one is complete and stored.
  const Site record = siteSession_->NewSiteRecord(newSiteName_, gallery_->selectedIndex());
  siteJob_->Start<StagedSite>(siteSession_->NewSiteWork(record),
                              [this](StagedSite& staged) { FinishSiteCreation(staged); }, creationMinimum_);
}

void MainWindow::FinishSiteCreation(StagedSite& staged) {
  const Outcome outcome = siteSession_->FinishNewSite(staged);
  layer_->HideBusyOverlay();
  // On failure the old site is left as it was: the user is told, and "back to site" is offered
  // again under the same rule as before.
  if (!outcome) {
    prompts_.error(UserMessage(outcome));
    gallery_->setBackToSiteOffered(HasSite() && !siteSession_->StoreUnreadable());
    emit siteCreationFinished(false);
    return;
  }
  // On success publishing is registered, no tab is selected and the new site's opened page is
  // shown in the editor.
  publishing_->RegisterSoon();
  chrome_->ShowBanner(false);
  ShowTabs(true);
  for (SkinnedButton* t : tabs_) t->showNormalPicture();
  activeTab_ = 0;
  editorController_->ShowOpenedPage();
  ShowScreen(Screen::Editor);
  emit siteCreationFinished(true);
}

// A job's page count, shown on the busy overlay from whichever thread runs it.
PageProgress MainWindow::BusyProgress(const QString& doing) {
  // The callback may run on a worker, so each update is queued to the layer's thread. The guarded
  // pointer drops updates once the layer is gone, and the caption changes only while the overlay
  // is busy. done is zero-based: done 0 of total 5 reads "Applying page 1 of 5".
  const QPointer<DialogLayer> layer(layer_);
  return [layer, doing](int done, int total) {
    QMetaObject::invokeMethod(layer, [layer, doing, done, total] {
      if (layer && layer->busy()) layer->SetBusyCaption(QStringLiteral("%1 page %2 of %3").arg(doing).arg(done + 1).arg(total));
    }, Qt::QueuedConnection);
  };
}

void MainWindow::OnApplyTemplate() {
  // Refused while a save or another site job is running.
  if (session_->SaveBusy() || siteJob_->running()) return;
  const int index = gallery_->selectedIndex();
  // The user confirms first when the chosen template would drop text from some pages, which are
  // named in the question.
  const QStringList losing = siteSession_->PagesLosingText(index);
  if (!losing.isEmpty() &&
      !prompts_.confirm(QStringLiteral("This template has no place for some of the text of these "
                                       "pages, which would be lost: %1. Continue?")
                            .arg(losing.join(QStringLiteral(", "))))) {
    return;
  }
  layer_->ShowBusyOverlay(QStringLiteral("Applying"));
  siteJob_->Start<StagedSite>(siteSession_->TemplateChangeWork(index, BusyProgress(QStringLiteral("Applying"))),
                              [this](StagedSite& staged) { FinishTemplateChange(staged); });
}

void MainWindow::FinishTemplateChange(StagedSite& staged) {
  const Outcome outcome = siteSession_->FinishTemplateChange(staged);
  layer_->HideBusyOverlay();
  if (!outcome) {
    prompts_.error(UserMessage(outcome));
    // A failed change puts the gallery's selection back on the site's template.
    gallery_->setSelectedIndex(site().SelectedTemplateIndex);
    emit templateChangeFinished(false);
    return;
  }
  ShowTabs(true);
  if (activeTab_ >= 1) tab(activeTab_)->showNormalPicture();
  activeTab_ = 0;
  editorController_->ShowOpenedPage();
  ShowScreen(Screen::Editor);
  emit templateChangeFinished(true);
}

void MainWindow::OnExport() {
  if (siteJob_->running()) return;
  const QString folder = prompts_.chooseFolder();
  // An empty folder, as from a cancelled chooser, ends the export before it starts.
  if (folder.isEmpty()) return;
  layer_->ShowBusyOverlay(QStringLiteral("Exporting"));
  siteJob_->Start<Outcome>(siteSession_->ExportWork(folder, BusyProgress(QStringLiteral("Exporting"))),
                           [this](Outcome& outcome) { FinishExport(outcome); });
}

void MainWindow::FinishExport(const Outcome& outcome) {
  layer_->HideBusyOverlay();
  if (outcome) {
    prompts_.information(QStringLiteral("Done Exporting."));
  } else {
    prompts_.error(UserMessage(outcome));
  }
  // The export button returns to its normal picture on success and failure alike.
  pageManager_->exportButton()->showNormalPicture();
  emit exportFinished(outcome.ok());
}

// Edit on a Page Manager row: the page in the editor, no tab selected.
void MainWindow::OnEditPage(int row) {
  // Rows outside the site's page range are ignored; the file name is read before the rows are
  // freed.
  if (row < 0 || row >= site().PageCount()) return;
  const QString fileName = site().Page(row).FileName;
  pageManager_->FreePageRows();
  if (activeTab_ >= 1) tab(activeTab_)->showNormalPicture();
  activeTab_ = 0;
  ShowTabs(true);
  ShowScreen(Screen::Editor);
  // The page opens after the editor screen is shown.
  editorController_->OpenPage(fileName);
}

void MainWindow::ToggleMaximised() {
  maximised_ = !maximised_;
  // Dragging the window is off while it is maximised.
  chrome_->setDraggingAllowed(!maximised_);
  chrome_->maximiseButton()->setSkin(
      maximised_ ? SkinSet{pictures_.Get(QStringLiteral("caption_restore_a.png")),
                           pictures_.Get(QStringLiteral("caption_restore_b.png")),
                           pictures_.Get(QStringLiteral("caption_restore_c.png"))}
                 : pictures_.Skin(3));
  chrome_->maximiseButton()->setAccessibleName(maximised_ ? QStringLiteral("Restore")
                                                          : QStringLiteral("Maximise"));
  if (maximised_) {
    // The bounds before maximising are kept for the restore and for the stored placement; with no
    // screen, a 1920 by 1080 area is assumed.
    restoreBounds_ = geometry();
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    setGeometry(area.left(), area.top(), area.width() + 1, area.height() + 1);
  } else {
    setGeometry(restoreBounds_);
  }
  RunLayoutPass();
}

void MainWindow::ApplyWindowShape() {
  // Offscreen there is no window shape to give.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  if (maximised_) {
    clearMask();
    return;
  }
  QPainterPath path;
  // When not maximised, the window's outline is a rectangle with corners of radius 5.
  path.addRoundedRect(QRectF(rect()), 5, 5);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void MainWindow::RunLayoutPass() {
  // The minimum size is enforced first, so the layout is computed for at least that size.
  if (width() < ShellMetrics::kMinimumWidth || height() < ShellMetrics::kMinimumHeight) {
    resize(std::max(width(), ShellMetrics::kMinimumWidth),
           std::max(height(), ShellMetrics::kMinimumHeight));
  }
  layout_ = ComputeShellLayout(size(), screen_, StartScreen::kSize, startClose_->size(),
                               startFrameSize_);
  ApplyWindowShape();
  chrome_->Apply(layout_, maximised_, screen_ == Screen::Start);
  start_->setGeometry(layout_.startPanel);
  startClose_->move(layout_.startClose.topLeft());
  for (QWidget* panel : {static_cast<QWidget*>(gallery_), static_cast<QWidget*>(editor_),
                         static_cast<QWidget*>(pageManager_), static_cast<QWidget*>(account_), static_cast<QWidget*>(publish_)}) {
    // Not isVisible(): before the window is first shown no panel is visible,
    // and the screen shown at start-up would keep its empty first size.
    if (!panel->isHidden()) panel->setGeometry(layout_.screenPanel);
  }
  for (int n = 1; n <= 5; ++n) tab(n)->setGeometry(layout_.tabs[static_cast<size_t>(n - 1)]);
  // Raising in this order puts the tabs over the chrome, the notices over them and the dialog
  // layer on top of everything.
  start_->raise();
  startClose_->raise();
  chrome_->RaiseFront();
  for (SkinnedButton* t : tabs_) t->raise();
  for (QWidget* notice : {static_cast<QWidget*>(publishing_->publishedPanel()),
                          static_cast<QWidget*>(publishing_->siteLivePanel())}) {
    if (notice->isHidden()) continue;
    // Notices sit on the frame's bottom-left corner: with the frame's bottom at 599 and a notice
    // 40 pixels high, it goes to y 560.
    notice->move(layout_.frame.left(), layout_.frame.bottom() + 1 - notice->height());
    notice->raise();
  }
  if (layer_->isVisible()) {
    layer_->setGeometry(rect());
    layer_->raise();
  }
}

void MainWindow::resizeEvent(QResizeEvent*) { RunLayoutPass(); }

void MainWindow::RestorePlacement() {
  const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
  const std::optional<WindowPlacement> stored = ReadWindowPlacement(store());
  // With no stored placement, the window is centred in the available area.
  if (!stored) {
    move(area.center() - rect().center());
    return;
  }
  // The stored bounds are fitted to the screen that holds their centre, or to the current area
  // when none does. Maximising again goes through ToggleMaximised, so the fitted bounds become the
  // restore bounds.
  QScreen* target = QGuiApplication::screenAt(stored->Bounds.center());
  const QRect fit = FitOnScreen(stored->Bounds, target ? target->availableGeometry() : area,
                                minimumSize());
  setGeometry(fit);
  if (stored->Maximised && !maximised_) ToggleMaximised();
}

bool MainWindow::MayEndSession(bool allowsInteraction) {
  // Session end goes on without asking when nothing is unsaved, no interaction is allowed or no
  // save prompt is set.
  if (!editorController_->HasUnsavedWork() || !allowsInteraction || !prompts_.askSaveChanges) {
    return true;
  }
  switch (prompts_.askSaveChanges(editorController_->savePromptText())) {
    case SaveAnswer::Cancel: return false;
    // Don't Save marks the close as answered, so closeEvent does not ask again.
    case SaveAnswer::DontSave: closeAnswered_ = true; return true;
    case SaveAnswer::Save: break;
  }
  return editorController_->SaveEverything();  // a failure has been told
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A site being created must finish writing before the program ends.
  if (siteJob_->running()) {
    event->ignore();
    return;
  }
  // Unsaved work is never dropped without a word: the window closes once
  // the user has answered (and not at all after Cancel).
  if (!closeAnswered_ && editorController_->HasUnsavedWork()) {
    event->ignore();
    // The close is retried from LeavePage's callback once the user has answered.
    editorController_->LeavePage(true, [this] {
      closeAnswered_ = true;
      close();
    });
    return;
  }
  // Where the window is comes back at the next start; nothing else is saved.
  WriteWindowPlacement({maximised_ ? restoreBounds_ : geometry(), maximised_}, store());
  (void)store().Commit();  // a store that cannot be written keeps the last placement
  closeAnswered_ = false;  // a window shown again asks again
  event->accept();
}

}  // namespace moxa
