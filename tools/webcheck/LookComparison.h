#pragma once

#include "SitePages.h"

#include <QSize>
#include <QString>

#include <vector>

namespace moxa::tools {

class PageShooter;

// The window sizes a published page is compared at: a desktop and a phone.
const std::vector<QSize>& ComparedViewports();

struct LookDifference {
  double Percent = 0;  // of the pixels compared (of the taller rendering)
  QString Error;       // why a rendering failed; empty when both were made
};

// Renders the page from the working folder and from the hosted site at
// `viewport` (what the window shows, or with `wholePage` the page from top
// to bottom) and compares them pixel by pixel. With `saveAs`, both
// renderings are kept as saveAs + "-local.png" / "-hosted.png".
LookDifference CompareLooks(PageShooter& shooter, const SitePage& page, QSize viewport, bool wholePage,
                            const QString& saveAs);

}  // namespace moxa::tools
