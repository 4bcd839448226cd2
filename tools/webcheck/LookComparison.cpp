/*
 * Renders one site page from its local file and from its hosted address with the same shooter and
 * viewport, and gives their pixel difference in percent. The first failed rendering stops the
 * comparison and leaves its message in Error.
 */
#include "LookComparison.h"

#include "PageDifference.h"
#include "PageShooter.h"

namespace moxa::tools {

const std::vector<QSize>& ComparedViewports() {
  // One wide and one narrow viewport: 1280×900 and 390×844.
  static const std::vector<QSize> sizes = {QSize(1280, 900), QSize(390, 844)};
  return sizes;
}

LookDifference CompareLooks(PageShooter& shooter, const SitePage& page, QSize viewport, bool wholePage,
                            const QString& saveAs) {
  LookDifference result;
  const QImage local = shooter.Shoot(page.LocalFile, viewport, wholePage, &result.Error);
  // The hosted page is not shot when the local one failed, and Percent is left as LookDifference
  // sets it.
  if (local.isNull()) return result;
  const QImage hosted = shooter.Shoot(page.Hosted, viewport, wholePage, &result.Error);
  if (hosted.isNull()) return result;
  if (!saveAs.isEmpty()) {
    local.save(saveAs + QStringLiteral("-local.png"));
    hosted.save(saveAs + QStringLiteral("-hosted.png"));
  }
  // A share of 0.02 gives 2 percent.
  result.Percent = ComparePages(local, hosted).DifferingShare * 100;
  return result;
}

}  // namespace moxa::tools
