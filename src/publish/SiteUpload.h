#pragma once

#include "platform/FtpFolder.h"
#include "platform/Outcome.h"
#include "publish/WrapPage.h"
#include "site/Folders.h"
#include "site/Site.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace moxa {

// The picture files of the working folder that a page's text refers to
// ("moxa_img" + number + an extension, any case), each once, in the order
// they first occur. Only files that exist count.
QStringList PicturesOfPage(const QByteArray& pageText, const QString& workFolder);

// Calls back with (uploaded so far, to upload) as files go up.
using UploadProgress = std::function<void(int done, int total)>;

// The record of what went up, in the working folder.
QString PublishedRecordFile(const Folders& folders);

// Makes the server's folder hold exactly the site's current files: every
// page, wrapped as PHP, as FILE.html.php, and every picture a page shows.
// What the record of the last publish (for `place`, the server and folder)
// does not show as sent with the same content goes up, pages marked Changed
// always: pictures first, then pages, so a page never shows up before what
// it shows; a page loses its mark once it is up. Then the files the site no
// longer has are removed, and the folder's listing is compared with the
// site: a file missing or of another size is sent once more, then reported.
// The first failure ends the run (its code, the detail naming the file
// and the reason); what went up is recorded either way.
[[nodiscard]] Outcome PublishSiteFiles(Site& site, const Folders& folders, const WrapTarget& target,
                                       FtpFolder& server, const QString& place, const UploadProgress& progress);

}  // namespace moxa
