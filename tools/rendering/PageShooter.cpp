/*
 * Renders pages offscreen in one QWebEngineView and grabs them as images. Each step runs its own
 * nested event loop: Load waits for loadFinished or a timeout, Evaluate waits for a script's
 * result, and WaitUntilReady starts a script that loads fonts and pictures and then polls a window
 * flag. Before grabbing, LetPaint either pauses for a fixed time or, after WaitForSteadyPictures,
 * waits for two frames and repeated identical grabs. Full-page shots scroll the fixed viewport and
 * stitch the grabs together.
 */
#include "PageShooter.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace moxa::tools {

void PrepareHeadlessEngine() {
  // Only set when unset, so a platform chosen in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Flags are added only when missing and the result is trimmed, so an empty starting value leaves
  // no leading space.
  if (!flags.contains("--disable-gpu")) flags += " --disable-gpu";
  if (geteuid() == 0 && !flags.contains("--no-sandbox")) flags += " --no-sandbox";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

namespace {

constexpr int kLoadTimeoutMs = 20000;
constexpr int kReadyTimeoutMs = 8000;

// Loads every font face the style sheets declare (a face is otherwise fetched
// only once text needs it, too late for a grab), then waits for the pictures
// and two animation frames, so that the compositor shows the finished page.
const char* const kPrepareScript =
    "window.__moxaReady = false;"
    "Promise.all(Array.from(document.fonts).map(function (f) { return f.load().catch(function () {}); }))"
    ".then(function () { return Promise.all(Array.from(document.images).map(function (i) {"
    "  return i.complete ? null : new Promise(function (r) { i.onload = i.onerror = r; }); })); })"
    ".then(function () { requestAnimationFrame(function () { requestAnimationFrame(function () {"
    "  window.__moxaReady = true; }); }); });";

// Two frames after the moment of asking.
const char* const kTwoFramesScript =
    "window.__moxaDrawn = false;"
    "requestAnimationFrame(function () { requestAnimationFrame(function () { window.__moxaDrawn = true; }); });";

// About one frame at 60 frames per second.
constexpr int kFrameMs = 16;

// Relative paths are made absolute against the current folder before being turned into a file URL.
QUrl FileUrl(const QString& htmlFile) { return QUrl::fromLocalFile(QFileInfo(htmlFile).absoluteFilePath()); }

}  // namespace

PageShooter::PageShooter() : view_(new QWebEngineView) {
  // The widget counts as shown and paints, but never appears on screen.
  view_->setAttribute(Qt::WA_DontShowOnScreen);
  QWebEngineSettings* settings = view_->settings();
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  // Local files may load other local files but nothing remote.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  view_->resize(1200, 900);
  view_->show();
}

PageShooter::~PageShooter() { delete view_; }

bool PageShooter::Load(const QUrl& page, QString* error) {
  QEventLoop loop;
  bool finished = false;
  bool ok = false;
  // finished tells a completed load apart from the timeout's quit.
  QObject::connect(view_, &QWebEngineView::loadFinished, &loop, [&](bool success) {
    finished = true;
    ok = success;
    loop.quit();
  });
  // With the loop as context, the timer is dropped together with the loop.
  QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
  view_->load(page);
  loop.exec();
  QObject::disconnect(view_, &QWebEngineView::loadFinished, &loop, nullptr);
  if (!finished) {
    *error = QStringLiteral("timed out loading %1").arg(page.toDisplayString());
    return false;
  }
  if (!ok) {
    *error = QStringLiteral("could not load %1").arg(page.toDisplayString());
    return false;
  }
  return true;
}

QVariant PageShooter::Evaluate(const QString& script) {
  QEventLoop loop;
  QVariant result;
  // If the callback does not come within the timeout, result stays an invalid QVariant, which
  // toBool reads as false.
  view_->page()->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    loop.quit();
  });
  QTimer::singleShot(kReadyTimeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

void PageShooter::WaitUntilReady() {
  // The prepare script's own result is not awaited. The page is polled up to 80 times (8000 in
  // steps of 100), pausing 100 ms, or one frame in steady mode, between polls; when time runs out
  // the shot goes ahead anyway.
  Evaluate(QString::fromLatin1(kPrepareScript));
  for (int waited = 0; waited < kReadyTimeoutMs; waited += 100) {
    if (Evaluate(QStringLiteral("window.__moxaReady === true")).toBool()) return;
    Settle(steady_ ? kFrameMs : 100);
  }
}

void PageShooter::LetPaint(int pauseMs) {
  if (steady_) {
    WaitForSteadyPicture();
  } else {
    Settle(pauseMs);
  }
}

// First waits until two frames have been drawn, then grabs until two grabs in a row match the one
// before. Grabs A, B, B, B reset the count at B, then stop after the two matches. Both phases
// share one 8000 ms budget.
void PageShooter::WaitForSteadyPicture() {
  Evaluate(QString::fromLatin1(kTwoFramesScript));
  int waited = 0;
  while (waited < kReadyTimeoutMs && !Evaluate(QStringLiteral("window.__moxaDrawn === true")).toBool()) {
    Settle(kFrameMs);
    waited += kFrameMs;
  }
  QImage last = view_->grab().toImage();
  for (int same = 0; same < 2 && waited < kReadyTimeoutMs; waited += kFrameMs) {
    Settle(kFrameMs);
    QImage next = view_->grab().toImage();
    same = next == last ? same + 1 : 0;
    last = std::move(next);
  }
}

// A nested event loop, not a sleep, so the engine keeps working during the pause.
void PageShooter::Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

QImage PageShooter::Shoot(const QString& htmlFile, QSize viewport, bool fullPage, QString* error) {
  return Shoot(FileUrl(htmlFile), viewport, fullPage, error);
}

QImage PageShooter::Shoot(const QUrl& page, QSize viewport, bool fullPage, QString* error) {
  // The viewport becomes the view's size, which is what viewport units are measured against.
  view_->resize(viewport);
  if (!Load(page, error)) return {};
  WaitUntilReady();
  LetPaint(500);
  if (fullPage) {
    // Scroll and stitch, so that the viewport (and with it every height
    // given in viewport units) stays as it is on a real screen.
    const int height = qMin(Evaluate(QStringLiteral("Math.ceil(document.documentElement.scrollHeight)")).toInt(), 20000);
    if (height > viewport.height()) {
      QImage page(viewport.width(), height, QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainter painter(&page);
      // The last tile is clamped to the bottom. For a height of 2000 and a viewport of 900, the
      // tops 0, 900 and 1800 scroll to 0, 900 and 1100, and the last grab overlaps the one before
      // it.
      for (int top = 0; top < height; top += viewport.height()) {
        const int scrollTo = qMin(top, height - viewport.height());
        Evaluate(QStringLiteral("window.scrollTo(0, %1)").arg(scrollTo));
        LetPaint(250);
        // Each grab is drawn at its scroll offset, so overlapping rows are overwritten by the
        // later grab.
        painter.drawImage(0, scrollTo, view_->grab().toImage());
      }
      return page;
    }
  }
  QImage image = view_->grab().toImage();
  // A null grab also sets the message, and the null image is returned.
  if (image.isNull()) *error = QStringLiteral("nothing was rendered for %1").arg(page.toDisplayString());
  return image;
}

QVariant PageShooter::Inspect(const QString& htmlFile, QSize viewport, const QString& script,
                              QString* error) {
  view_->resize(viewport);
  if (!Load(FileUrl(htmlFile), error)) return {};
  WaitUntilReady();
  const QVariant result = Evaluate(script);
  // An invalid result, for example after Evaluate timed out, is reported as an error.
  if (!result.isValid()) *error = QStringLiteral("the script gave nothing for %1").arg(htmlFile);
  return result;
}

QImage MakeThumbnail(const QImage& rendering, QSize thumbnailSize) {
  // Scaling in steps of at most one half keeps thin lines and text from
  // aliasing into noise.
  QImage image = rendering.convertToFormat(QImage::Format_RGB32);
  // Halves the image while both halves would stay at least the target size. 1280×900 aimed at
  // 320×225 becomes 640×450 and then 320×225, and the final scale leaves it as it is.
  while (image.width() / 2 >= thumbnailSize.width() && image.height() / 2 >= thumbnailSize.height()) {
    image = image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  image = image.scaled(thumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Drops the alpha channel and gives 24-bit RGB.
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace moxa::tools
