// Publishing 100 changed pages and 20 pictures to the reference service's FTP
// server on loopback, and, alternating with it in the same run, uploading the
// same files with curl's command line over one connection. Ten runs of each;
// the counters give the median and the maximum of both, in seconds.
// Run: build/bin/bench_publish
#include "publish/PublishSite.h"
#include "publish/WrapPage.h"
#include "site/Folders.h"
#include "support/ReferenceService.h"
#include "support/TestSupport.h"
#include "templates/SiteCreation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace moxa {
namespace {

// kPages is the total page count of the site, template pages included; kTemplate is the template
// number handed to CreateSite, to the publish settings and to the curl wrap target, so all three
// work on the same template.
constexpr int kPages = 100;
constexpr int kPictures = 20;
constexpr int kRuns = 10;
constexpr int kTemplate = 2;

// A photo-like picture of some tens of kilobytes: noise does not compress.
void WritePicture(const QString& file, int seed) {
  QImage image(320, 240, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < image.height(); ++y) {
    // The scan line of a Format_RGB32 image is a row of QRgb values, so each pixel can be written
    // directly as one 32-bit word.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Each pixel gets random red, green and blue, and the OR with 0xff000000 makes its alpha byte
    // opaque.
    for (int x = 0; x < image.width(); ++x) line[x] = random.generate() | 0xff000000u;
  }
  image.save(file, "JPG", 85);
}

// The site: the template's four pages and as many more, each showing one
// of the pictures, all marked changed.
struct BenchSite {
  QTemporaryDir temp;
  Folders folders;
  Site site;

  bool Make() {
    // The site's folders sit under the temporary directory, so everything the bench writes is
    // removed when BenchSite is destroyed.
    folders = Folders::At(test::SourceDir(), temp.path());
    // This name also forms the curl URL's folder, moxasites/bench/, and the wrap target below.
    site.SiteAccount.UnixName = QStringLiteral("bench");
    if (!CreateSite(site, folders, kTemplate, nullptr)) return false;
    for (int n = 1; n <= kPictures; ++n) {
      WritePicture(folders.WorkFolder() + QStringLiteral("moxa_img%1.jpg").arg(n), n);
    }
    const QByteArray home = test::ReadBytes(folders.PageFile(QStringLiteral("index")));
    // Pages are added from the template's count up to kPages. If the template brings 4 pages, n
    // runs from 4 to 99 and adds 96 pages, for 100 in all.
    for (int n = site.PageCount(); n < kPages; ++n) {
      TSitePage page;
      page.FileName = QStringLiteral("page-%1").arg(n);
      page.Label_ = QStringLiteral("Page %1").arg(n);
      if (!site.AppendPage(page)) return false;
      QByteArray text = home;
      // The picture goes just inside the div with id moxadiv2. If the home page has no such div,
      // replace leaves the text as it is and the page shows no picture.
      text.replace("<div id=\"moxadiv2\">",
                   "<div id=\"moxadiv2\"><img src=\"moxa_img" + QByteArray::number(n % kPictures + 1) + ".jpg\">");
      test::WriteBytes(folders.PageFile(page.FileName), text);
    }
    return true;
  }
  void MarkAllChanged() {
    // Called before every run, so each publish sends the whole site rather than only what changed
    // since the previous run.
    for (int i = 0; i < site.PageCount(); ++i) site.Page(i).Changed = true;
  }
};

// The files curl sends: the pictures and the pages as the publish wraps them.
QStringList CurlFiles(const BenchSite& bench, const QString& folder, const WrapTarget& target) {
  QStringList files;
  for (int n = 1; n <= kPictures; ++n) files << bench.folders.WorkFolder() + QStringLiteral("moxa_img%1.jpg").arg(n);
  for (const TSitePage& page : bench.site.SitePages()) {
    // The wrapped pages go into curl's own folder under the page name plus ".html.php", and are
    // overwritten on every run.
    const QString file = folder + u'/' + page.FileName + QStringLiteral(".html.php");
    test::WriteBytes(file, WrapPageAsPhp(test::ReadBytes(bench.folders.PageFile(page.FileName)), target, true));
    files << file;
  }
  return files;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // With an even count the two middle values are averaged: for kRuns = 10 that is the mean of the
  // 5th and 6th sorted times.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_PublishAgainstCurl(benchmark::State& state) {
  test::ReferenceService service;
  BenchSite bench;
  if (!service.Running() || !bench.Make()) {
    state.SkipWithError("the service or the site could not be set up");
    return;
  }
  const PublishSettings settings{service.Endpoints(), bench.folders, kTemplate, {}, {}, {}};
  QTemporaryDir curlFolder;
  std::vector<double> ours, curl;
  // The benchmark is registered with Iterations(1), so this loop body runs once and the inner loop
  // makes the ten timed pairs.
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      bench.MarkAllChanged();
      QElapsedTimer timer;
      timer.start();
      const PublishResult result = PublishSite(bench.site, settings);
      // nsecsElapsed is in nanoseconds; dividing by 1e9 gives seconds, the unit of the counters.
      ours.push_back(timer.nsecsElapsed() / 1e9);
      // On a failed publish or curl the function returns before the counters are set, so the
      // counter code never sees empty vectors.
      if (result.Outcome != PublishOutcome::Published) {
        state.SkipWithError(("publish failed: " + result.Error).toUtf8().constData());
        return;
      }
      const QString name = bench.site.SiteAccount.UnixName;
      const WrapTarget target{service.Endpoints().Base(), name, kTemplate};
      // The pages are wrapped before the timer restarts, so curl's time covers only the upload and
      // not the wrapping that the publish time includes.
      const QStringList files = CurlFiles(bench, curlFolder.path(), target);
      const QString url = QStringLiteral("ftp://127.0.0.1:%1/moxasites/%2/").arg(service.FtpPort()).arg(name);
      timer.restart();
      // QProcess::execute blocks until curl exits and returns its exit code, or a negative value
      // if curl could not be started or crashed.
      const int exit = QProcess::execute(
          QStringLiteral("curl"),
          {QStringLiteral("-sS"), QStringLiteral("--user"),
           QStringLiteral("%1:%2").arg(QLatin1String(kSharedFtpUser), QLatin1String(kPublishFtpPassword)),
           QStringLiteral("-T"), u'{' + files.join(u',') + u'}', url});
      curl.push_back(timer.nsecsElapsed() / 1e9);
      if (exit != 0) {
        state.SkipWithError("curl failed");
        return;
      }
    }
  }
  state.counters["ours_median_s"] = Median(ours);
  state.counters["ours_max_s"] = *std::max_element(ours.begin(), ours.end());
  state.counters["curl_median_s"] = Median(curl);
  state.counters["curl_max_s"] = *std::max_element(curl.begin(), curl.end());
  // A ratio above 1 means the publish took longer than curl; for example 3.0 s against 2.0 s gives
  // 1.5.
  state.counters["median_ratio"] = Median(ours) / Median(curl);
  state.counters["max_ratio"] = *std::max_element(ours.begin(), ours.end()) / *std::max_element(curl.begin(), curl.end());
}
BENCHMARK(BM_PublishAgainstCurl)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace moxa

int main(int argc, char** argv) {
  // The application object is created before any benchmark runs and lives until main returns, so
  // the Qt objects the benchmark makes are created while it exists.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Arguments that the benchmark library does not recognise end the program with exit code 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
