/*
 * Lists a working folder's HTML files in name order, skipping the editor's working copy and
 * reserved page names, and pairs each with its hosted address.
 */
#include "SitePages.h"

#include "site/Folders.h"
#include "site/PageNames.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace moxa::tools {

namespace {

// The hosted front page names its page in `p`.
QUrl HostedPage(const QString& siteAddress, const QString& fileName) {
  QUrl url = QUrl::fromUserInput(siteAddress);
  url.setPath(QStringLiteral("/"));
  url.setQuery(QUrlQuery({{QStringLiteral("p"), fileName}}));
  return url;
}

}  // namespace

std::vector<SitePage> PagesOfSite(const QString& workFolder, const QString& siteAddress) {
  const QDir folder(workFolder);
  // Only the file name is kept, because the listing yields bare names.
  const QString workingCopy = QFileInfo(Folders::WithDataAndWork({}, workFolder).WorkingCopyFile()).fileName();
  std::vector<SitePage> pages;
  for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    if (name == workingCopy || IsReservedPageFileName(QFileInfo(name).completeBaseName())) continue;
    pages.push_back({name, folder.filePath(name), HostedPage(siteAddress, name)});
  }
  return pages;
}

}  // namespace moxa::tools
