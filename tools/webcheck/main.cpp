// moxa-webcheck: whether a published site looks as its pages do in the
// working folder, where the editor and the preview show them.
//
//   moxa-webcheck ADDRESS                        the user's working folder against the site at ADDRESS
//   moxa-webcheck WORK ADDRESS [WORK ADDRESS...] each working folder against its site
//   moxa-webcheck --most 1 --save OUT ...        a page may differ on 1% of its pixels; renderings kept in OUT
//   moxa-webcheck --whole-page ...               compares each page from top to bottom (slower)
//
// Every page of the working folder is rendered from its file and from the
// hosted site (ADDRESS/?p=PAGE), at 1280 × 900 and at 390 × 844, as far as
// the window shows it unless --whole-page. Prints
// per page the share of differing pixels at each size; exits with 1 when a
// page differs on more than the allowed share (0.5% unless --most says
// otherwise) or could not be rendered, with 2 on wrong arguments.
#include "LookComparison.h"
#include "PageShooter.h"
#include "SitePages.h"
#include "site/Folders.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <optional>

namespace {

using namespace moxa;

struct SiteToCheck {
  QString WorkFolder;
  QString Address;
};

// Pairs of working folder and address; a lone address goes with the user's
// own working folder. Nothing when the arguments do not pair up.
std::optional<std::vector<SiteToCheck>> SitesFromArguments(const QStringList& args) {
  if (args.size() == 1) return std::vector<SiteToCheck>{{Folders::ForApplication().WorkFolder(), args[0]}};
  if (args.isEmpty() || args.size() % 2 != 0) return std::nullopt;
  std::vector<SiteToCheck> sites;
  for (qsizetype i = 0; i < args.size(); i += 2) sites.push_back({args[i], args[i + 1]});
  return sites;
}

struct Tally {
  int Pages = 0;
  int Failed = 0;
  int Above = 0;
  double Worst = 0;
  QString WorstWhere;
};

QString SizeName(QSize size) { return QStringLiteral("%1×%2").arg(size.width()).arg(size.height()); }

// "DIR/NAME.localhost-about-us-390×844": the two renderings add "-local.png" and "-hosted.png".
QString SaveName(const QString& saveFolder, const tools::SitePage& page, QSize viewport) {
  if (saveFolder.isEmpty()) return {};
  const QString site = page.Hosted.host(QUrl::FullyEncoded);
  return QStringLiteral("%1/%2-%3-%4").arg(saveFolder, site, QString(page.FileName).remove(".html"), SizeName(viewport));
}

struct CheckOptions {
  double Most = 0.5;  // percent
  bool WholePage = false;
  QString SaveFolder;
};

// One line: the page and its share of differing pixels at each size, or
// why it could not be rendered.
void CheckPage(tools::PageShooter& shooter, const tools::SitePage& page, const CheckOptions& options, Tally& tally,
               QTextStream& out) {
  const QString where = page.Hosted.authority() + u' ' + page.FileName;
  out << QStringLiteral("%1").arg(where, -44);
  bool above = false;
  for (const QSize viewport : tools::ComparedViewports()) {
    const tools::LookDifference d = tools::CompareLooks(shooter, page, viewport, options.WholePage,
                                                        SaveName(options.SaveFolder, page, viewport));
    if (!d.Error.isEmpty()) {
      out << QStringLiteral("  failed: %1\n").arg(d.Error);
      ++tally.Failed;
      return;
    }
    out << QStringLiteral("  %1%").arg(d.Percent, 8, 'f', 2);
    above = above || d.Percent > options.Most;
    if (d.Percent >= tally.Worst) {
      tally.Worst = d.Percent;
      tally.WorstWhere = where + QStringLiteral(" at ") + SizeName(viewport);
    }
  }
  out << (above ? "  above\n" : "\n");
  out.flush();
  ++tally.Pages;
  if (above) ++tally.Above;
}

}  // namespace

int main(int argc, char** argv) {
  tools::PrepareHeadlessEngine();
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({QStringLiteral("most"), QStringLiteral("The share of a page's pixels that may differ, in percent."),
                    QStringLiteral("PERCENT"), QStringLiteral("0.5")});
  parser.addOption({QStringLiteral("whole-page"), QStringLiteral("Compare each page from top to bottom.")});
  parser.addOption({QStringLiteral("save"), QStringLiteral("Keep the renderings in DIR."), QStringLiteral("DIR")});
  parser.addPositionalArgument(QStringLiteral("sites"), QStringLiteral("[WORK-FOLDER] ADDRESS, or pairs of both."));
  parser.process(app);

  const std::optional<std::vector<SiteToCheck>> sites = SitesFromArguments(parser.positionalArguments());
  bool numeric = false;
  const CheckOptions options{parser.value(QStringLiteral("most")).toDouble(&numeric),
                             parser.isSet(QStringLiteral("whole-page")), parser.value(QStringLiteral("save"))};
  if (!sites || !numeric) {
    QTextStream(stderr) << "usage: moxa-webcheck [--most PERCENT] [--save DIR] [WORK-FOLDER] ADDRESS [WORK-FOLDER ADDRESS...]\n";
    return 2;
  }
  if (!options.SaveFolder.isEmpty()) QDir().mkpath(options.SaveFolder);

  QTextStream out(stdout);
  out << QStringLiteral("%1").arg(QStringLiteral("site and page"), -44);
  for (const QSize viewport : tools::ComparedViewports()) out << QStringLiteral("  %1").arg(SizeName(viewport), 9);
  out << '\n';
  tools::PageShooter shooter;
  shooter.WaitForSteadyPictures();
  Tally tally;
  for (const SiteToCheck& site : *sites) {
    const std::vector<tools::SitePage> pages = tools::PagesOfSite(site.WorkFolder, site.Address);
    if (pages.empty()) {
      out << QStringLiteral("%1: no pages in %2\n").arg(site.Address, site.WorkFolder);
      ++tally.Failed;
    }
    for (const tools::SitePage& page : pages) CheckPage(shooter, page, options, tally, out);
  }
  out << QStringLiteral("pages %1, failed %2, worst %3% (%4), above %5%: %6\n")
             .arg(tally.Pages)
             .arg(tally.Failed)
             .arg(tally.Worst, 0, 'f', 2)
             .arg(tally.WorstWhere)
             .arg(options.Most)
             .arg(tally.Above);
  return tally.Failed == 0 && tally.Above == 0 ? 0 : 1;
}
