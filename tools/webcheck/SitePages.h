#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace moxa::tools {

// One page of a site: its file in the working folder and its address on the
// hosted site.
struct SitePage {
  QString FileName;  // "about-us.html"
  QString LocalFile;
  QUrl Hosted;
};

// The pages of the working folder `workFolder` in name order (the program's
// own files, the editor's working copy and the upload's staging file, left
// out), each with its address below `siteAddress`
// ("http://NAME.localhost:8720" or "NAME.localhost:8720").
std::vector<SitePage> PagesOfSite(const QString& workFolder, const QString& siteAddress);

}  // namespace moxa::tools
