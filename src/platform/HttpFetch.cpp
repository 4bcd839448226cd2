/*
 * Fetches a URL into memory through CurlGet in three layers. FetchUrlBytes gathers the raw body
 * and turns a failure into Cancelled or ServiceUnreachable. FetchUrlRecord drops line breaks and
 * decodes UTF-8, and FetchUrlText turns any failure into empty text.
 */
#include "platform/HttpFetch.h"

#include "platform/CurlGet.h"

namespace moxa {

Result<QByteArray> FetchUrlBytes(const QByteArray& url, const std::atomic<bool>* cancel) {
  QByteArray body;
  const CurlGetResult result = CurlGet(url, [&body](const char* data, qsizetype size) {
    body.append(data, size);
    return true;
  }, cancel);
  if (result.ok) return body;
  // Any failed request while the flag is set is reported as Cancelled, whatever broke it.
  if (cancel && cancel->load()) return Outcome(ErrorCode::Cancelled);
  return Outcome(ErrorCode::ServiceUnreachable, result.error);
}

Result<QString> FetchUrlRecord(const QByteArray& url, const std::atomic<bool>* cancel) {
  Result<QByteArray> fetched = FetchUrlBytes(url, cancel);
  if (!fetched) return fetched.outcome();
  QByteArray& body = fetched.value();
  body.replace("\r", "").replace("\n", "");
  return QString::fromUtf8(body);
}

QString FetchUrlText(const QByteArray& url, const std::atomic<bool>* cancel) {
  const Result<QString> record = FetchUrlRecord(url, cancel);
  return record ? record.value() : QString();
}

}  // namespace moxa
