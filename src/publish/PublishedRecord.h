#pragma once

#include "platform/FtpFolder.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace moxa {

// What the program last put on the server for the site: each file's size and
// content hash, for the place (server and folder) they went to. It decides
// what a publish sends again and what it removes. A record known only from
// the server's listing has sizes without hashes, so each of its files is
// sent once more.
struct PublishedRecord {
  struct File {
    qint64 Size = -1;
    QByteArray Hash;  // empty: known from a listing only
  };
  QString Place;
  std::map<QString, File> Files;
  bool Known = false;  // read from the working folder for this place

  // The record kept in `file` when it is for `place`; an unknown one else.
  static PublishedRecord Read(const QString& file, const QString& place);
  // The files of a listing that a publish puts there (pages, pictures and
  // their part names), for a server on which no record was kept.
  static PublishedRecord FromListing(const std::vector<FtpEntry>& listing, const QString& place);
  [[nodiscard]] bool Write(const QString& file) const;
};

// A file's content hash as the record keeps it.
QByteArray ContentHash(const QByteArray& bytes);

// Whether a name on the server is one a publish puts there.
bool IsPublishedName(const QString& name);

}  // namespace moxa
