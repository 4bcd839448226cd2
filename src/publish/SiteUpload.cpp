/*
 * Builds the list of files a site puts on the web server: the pictures its pages show, then each
 * page wrapped as PHP, each with its size and content hash. It picks the files that the published
 * record or a page's Changed mark says must go up, and sends them through FtpFolder. SiteUploadRun
 * then removes from the server what the record holds but the site no longer has. It checks the
 * server's listing, resending wrong files and removing leftovers once, and reports a mismatch if
 * the second listing is still off. The record and the Changed marks are updated file by file as
 * uploads complete, and PublishSiteFiles writes the record afterwards whatever the outcome.
 */
#include "publish/SiteUpload.h"

#include "publish/PublishedRecord.h"
#include "site/KillPoint.h"
#include "site/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <set>

namespace moxa {

namespace {

// One file of the site as it goes on the web.
struct SiteFile {
  // As built here, a picture carries its local path and no bytes, and a page carries its wrapped
  // bytes and no local path.
  FtpFile File;
  // Byte count of what is sent; ReadListing compares it with the size the server lists.
  qint64 Size = 0;
  // Hash of the bytes as sent (for a page, the wrapped PHP, not the text on disk), compared with
  // the record's hash to decide whether to send again.
  QByteArray Hash;
  int PageIndex = -1;  // the page it is, or -1 for a picture
};

// Only the file name is kept, without its folder: a path ending in index.html gives "index.html:
// the page file cannot be read".
Outcome Unreadable(const QString& file, const char* what) {
  return Outcome(ErrorCode::PublishFileUnreadable, QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), QLatin1String(what)));
}

// Every file the site has on the web: the pictures its pages show, then
// its pages.
Result<std::vector<SiteFile>> SiteFiles(const Site& site, const Folders& folders, const WrapTarget& target) {
  // Pages are kept apart so that they can be appended after all pictures, the order in which Put
  // receives them.
  std::vector<SiteFile> pages;
  QStringList pictures;
  for (int i = 0; i < site.PageCount(); ++i) {
    const QString file = folders.PageFile(site.Page(i).FileName);
    // A failed read, or a path that is not a regular file, ends the whole listing with
    // PublishFileUnreadable, so nothing is sent at all.
    bool read = false;
    const QByteArray text = ReadTextFile(file, &read);
    if (!read || !QFileInfo(file).isFile()) return Unreadable(file, "the page file cannot be read");
    // Pictures are taken from the unwrapped text below, because wrapping with pictures on rewrites
    // their names into addresses.
    const QByteArray wrapped = WrapPageAsPhp(text, target, true);
    // The remote name is the page's FileName plus ".html.php": a FileName "about" goes up as
    // "about.html.php".
    pages.push_back({{site.Page(i).FileName + QStringLiteral(".html.php"), {}, wrapped}, wrapped.size(),
                     ContentHash(wrapped), i});
    // Names are kept once across all pages, in the order first seen; PicturesOfPage has already
    // dropped names with no file behind them.
    for (const QString& picture : PicturesOfPage(text, folders.WorkFolder())) {
      if (!pictures.contains(picture)) pictures << picture;
    }
  }
  std::vector<SiteFile> files;
  for (const QString& picture : pictures) {
    QFile file(folders.WorkFolder() + picture);
    if (!file.open(QIODevice::ReadOnly)) return Unreadable(file.fileName(), "the picture cannot be read");
    const QByteArray bytes = file.readAll();
    // The bytes are read only for size and hash; the FtpFile carries the local path instead of the
    // bytes.
    files.push_back({{picture, file.fileName(), {}}, bytes.size(), ContentHash(bytes), -1});
  }
  files.insert(files.end(), pages.begin(), pages.end());
  return files;
}

// A page marked Changed is always sent. Otherwise a file goes when the record has no entry under
// its remote name or holds a different hash. Pictures (PageIndex -1) depend on the record alone.
bool NeedsSending(const SiteFile& file, const Site& site, const PublishedRecord& record) {
  if (file.PageIndex >= 0 && site.Page(file.PageIndex).Changed) return true;
  const auto published = record.Files.find(file.File.RemoteName);
  return published == record.Files.end() || published->second.Hash != file.Hash;
}

// One publish's work on the server, with the record kept as it goes.
class SiteUploadRun {
 public:
  SiteUploadRun(Site& site, FtpFolder& server, PublishedRecord& record, std::vector<SiteFile> files,
                const UploadProgress& progress)
      : site_(site), server_(server), record_(record), files_(std::move(files)), progress_(progress) {
    // byName_ points into files_, which is filled once here and never resized afterwards, so the
    // pointers stay valid for the run.
    for (const SiteFile& file : files_) byName_[file.File.RemoteName] = &file;
  }

  // The order is send, remove, compare. Each step that fails ends the run, so a failed send
  // deletes nothing from the server.
  Outcome Run() {
    std::vector<FtpFile> sending;
    for (const SiteFile& file : files_) {
      if (NeedsSending(file, site_, record_)) sending.push_back(file.File);
    }
    // Counts only the files chosen to go up; CompareWithTheListing adds resends to it later.
    total_ = int(sending.size());
    // Reported even when nothing needs sending, as (0, 0).
    if (progress_) progress_(0, total_);
    if (Outcome sent = Send(sending); !sent) return sent;
    KillPoint("publish-files-sent");
    if (Outcome removed = RemoveWhatTheSiteNoLongerHas(); !removed) return removed;
    return CompareWithTheListing();
  }

 private:
  const SiteFile* Find(const QString& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
  }

  // Put calls back once for each file that went up. Because the record entry, the page's Changed
  // mark and the progress count are updated inside the callback, a failure midway leaves the
  // record holding exactly what was sent.
  Outcome Send(const std::vector<FtpFile>& files) {
    return server_.Put(files, [this](const FtpFile& sent) {
      const SiteFile* file = Find(sent.RemoteName);
      record_.Files[sent.RemoteName] = {file->Size, file->Hash};
      if (file->PageIndex >= 0) site_.Page(file->PageIndex).Changed = false;
      if (progress_) progress_(++done_, total_);
      KillPoint("publish-file-sent");
    });
  }

  // Names are collected first and erased only after Remove succeeds. If removing fails, the record
  // still lists them and the next run tries again. Erasing while looping over record_.Files would
  // also break the loop.
  Outcome RemoveWhatTheSiteNoLongerHas() {
    QStringList gone;
    for (const auto& [name, published] : record_.Files) {
      if (!Find(name)) gone << name;
    }
    if (Outcome removed = server_.Remove(gone); !removed) return removed;
    for (const QString& name : gone) record_.Files.erase(name);
    return Outcome::Done();
  }

  // The server's own word: a file lost or cut short since, or by a run that
  // ended early, goes up once more; leftovers of such runs are removed.
  Outcome CompareWithTheListing() {
    // Attempt 0 lists the folder and repairs what is wrong. Attempt 1 lists again and, if anything
    // is still off, reports it. So there are at most two listings and one round of repair.
    for (int attempt = 0;; ++attempt) {
      const Result<std::vector<FtpEntry>> listing = server_.List();
      // A failed listing ends the run with its own outcome; sends made before it are already in
      // the record.
      if (!listing) return listing.outcome();
      std::vector<FtpFile> wrong;
      QStringList extra;
      ReadListing(listing.value(), wrong, extra);
      if (wrong.empty() && extra.isEmpty()) return Outcome::Done();
      if (attempt == 1) return Mismatch(wrong, extra);
      // Progress keeps counting the resends: 5 sent and 2 found wrong gives a total of 7.
      total_ += int(wrong.size());
      if (Outcome sent = Send(wrong); !sent) return sent;
      if (Outcome removed = server_.Remove(extra); !removed) return removed;
    }
  }

  // Only sizes are compared, not content. A site file counts as present only when it is listed
  // with the same size. Every site file not present is wrong, whether or not Run sent it.
  void ReadListing(const std::vector<FtpEntry>& listing, std::vector<FtpFile>& wrong, QStringList& extra) const {
    std::set<QString> present;
    for (const FtpEntry& entry : listing) {
      const SiteFile* file = Find(entry.Name);
      // A listed site file of another size is neither present nor extra, so it is sent again.
      if (file && file->Size == entry.Size) present.insert(entry.Name);
      // Pages and pictures the site does not have, and part files, are
      // leftovers of a run that ended early. Other files (of an own domain's
      // owner) stay.
      if (!file && IsPublishedName(entry.Name)) extra << entry.Name;
    }
    for (const SiteFile& file : files_) {
      if (!present.count(file.File.RemoteName)) wrong.push_back(file.File);
    }
  }

  // A wrong file is named first; the first extra file is named only when nothing is wrong. The
  // caller has ruled out both lists being empty.
  static Outcome Mismatch(const std::vector<FtpFile>& wrong, const QStringList& extra) {
    const QString name = wrong.empty() ? extra.first() : wrong.front().RemoteName;
    return Outcome(ErrorCode::ServerRefusedFiles,
                   name + (wrong.empty() ? QStringLiteral(": could not be removed from the server")
                                         : QStringLiteral(": not on the server whole after two tries")));
  }

  Site& site_;
  FtpFolder& server_;
  PublishedRecord& record_;
  std::vector<SiteFile> files_;
  std::map<QString, const SiteFile*> byName_;  // a site of a thousand pages is looked up often
  // Held by reference, so the UploadProgress passed in must outlive the run; in PublishSiteFiles
  // the run lives only within that call.
  const UploadProgress& progress_;
  int done_ = 0;
  int total_ = 0;
};

}  // namespace

QStringList PicturesOfPage(const QByteArray& pageText, const QString& workFolder) {
  static const QRegularExpression kPicture(QStringLiteral("moxa_img\\d+\\.[a-z]+"),
                                           QRegularExpression::CaseInsensitiveOption);
  QStringList pictures;
  // The page is matched as UTF-8 text across its whole length, so a name inside an address such as
  // ".../moxa_img12.jpg" counts too.
  for (auto match = kPicture.globalMatch(QString::fromUtf8(pageText)); match.hasNext();) {
    const QString name = match.next().captured(0);
    // The existence check runs once per new name; duplicates are skipped before it.
    if (!pictures.contains(name) && QFileInfo(workFolder + name).isFile()) pictures << name;
  }
  return pictures;
}

// Appended straight to the working folder, as the picture paths are.
QString PublishedRecordFile(const Folders& folders) { return folders.WorkFolder() + QStringLiteral(".moxa-published"); }

Outcome PublishSiteFiles(Site& site, const Folders& folders, const WrapTarget& target, FtpFolder& server,
                         const QString& place, const UploadProgress& progress) {
  // Refused before any file is read or any server call is made.
  if (place.isEmpty()) return Outcome(ErrorCode::PublishFailed, QStringLiteral("no folder to upload into"));
  Result<std::vector<SiteFile>> files = SiteFiles(site, folders, target);
  if (!files) return files.outcome();
  const QString recordFile = PublishedRecordFile(folders);
  PublishedRecord record = PublishedRecord::Read(recordFile, place);
  // When the stored record is not Known for this place, it is built from the server's current
  // listing instead.
  if (!record.Known) {
    const Result<std::vector<FtpEntry>> listing = server.List();
    if (!listing) return listing.outcome();
    record = PublishedRecord::FromListing(listing.value(), place);
  }
  // The outcome is kept, and the record is written below whether the run succeeded or not.
  const Outcome outcome = SiteUploadRun(site, server, record, std::move(files.value()), progress).Run();
  KillPoint("publish-before-record");
  // A record that cannot be kept is dropped: the next publish asks the server.
  if (!record.Write(recordFile)) QFile::remove(recordFile);
  return outcome;
}

}  // namespace moxa
