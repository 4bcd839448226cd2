/*
 * Keeps the record of published files as a text file: a header line, the place line, then one
 * "name TAB size TAB hash" line per file. Read accepts a file only when its header and place
 * match. FromListing builds a record without hashes from a server listing, and Write saves through
 * WriteFileSafely.
 */
#include "publish/PublishedRecord.h"

#include "site/SafeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace moxa {

namespace {

constexpr char kHeader[] = "moxa-published 1";

}  // namespace

QByteArray ContentHash(const QByteArray& bytes) {
  // SHA-256 as lowercase hex, 64 characters.
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool IsPublishedName(const QString& name) {
  // Matches "moxa_img" with digits and a letter extension, or any name without a slash ending in
  // ".html.php"; "moxa_img12.JPG" and "index.html.php" match, "sub/a.html.php" does not.
  static const QRegularExpression kPublished(QStringLiteral("^(moxa_img\\d+\\.[a-z]+|[^/]+\\.html\\.php)$"),
                                             QRegularExpression::CaseInsensitiveOption);
  // A part name is judged by the name it will become, once the length of ".moxa-part" is cut from
  // its end.
  const QString base = IsFtpPartName(name) ? name.chopped(QStringLiteral(".moxa-part").size()) : name;
  return kPublished.match(base).hasMatch();
}

PublishedRecord PublishedRecord::Read(const QString& file, const QString& place) {
  PublishedRecord record;
  record.Place = place;
  QFile stored(file);
  // A missing file, a wrong header or another place leaves Known false with no files.
  if (!stored.open(QIODevice::ReadOnly)) return record;
  const QList<QByteArray> lines = stored.readAll().split('\n');
  if (lines.size() < 2 || lines[0] != kHeader || QString::fromUtf8(lines[1]) != place) return record;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].split('\t');
    // Lines without exactly three fields, such as the empty one after the final newline, are
    // skipped, as are bad sizes and empty names.
    if (fields.size() != 3) continue;
    bool sized = false;
    const qint64 size = fields[1].toLongLong(&sized);
    if (!sized || fields[0].isEmpty()) continue;
    // A name listed twice keeps its last line.
    record.Files[QString::fromUtf8(fields[0])] = {size, fields[2]};
  }
  record.Known = true;
  return record;
}

PublishedRecord PublishedRecord::FromListing(const std::vector<FtpEntry>& listing, const QString& place) {
  PublishedRecord record;
  record.Place = place;
  for (const FtpEntry& entry : listing) {
    // Known stays false, and the empty hash makes each of these files go up again.
    if (IsPublishedName(entry.Name)) record.Files[entry.Name] = {entry.Size, {}};
  }
  return record;
}

bool PublishedRecord::Write(const QString& file) const {
  QByteArray text = QByteArray(kHeader) + '\n' + Place.toUtf8() + '\n';
  for (const auto& [name, published] : Files) {
    text += name.toUtf8() + '\t' + QByteArray::number(published.Size) + '\t' + published.Hash + '\n';
  }
  return WriteFileSafely(file, text);
}

}  // namespace moxa
