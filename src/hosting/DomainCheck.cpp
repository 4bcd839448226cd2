/*
 * Asks up to three lookup pages in turn whether a domain is free, and moves an account to another
 * hosting plan. CheckDomain builds each page's address with LookupUrl, fetches it and hands the
 * reply to ReadLookupReply. It stops at the first page that gives a verdict, reading each reply
 * only by that page's own markers.
 */
#include "hosting/DomainCheck.h"

#include "platform/HttpFetch.h"

namespace moxa {

namespace {

QString WithoutWww(const QString& host) {
  return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

QByteArray LookupUrl(int page, const QString& host, const QString& domain) {
  switch (page) {
    case 1: return ("http://" + host + "/cgi-bin/checkdomain.pl?domain=" + domain).toUtf8();
    case 2: return ("http://" + host + "/whois/" + domain).toUtf8();
    default: return ("http://" + host + u'/' + domain).toUtf8();
  }
}

}  // namespace

const QStringList& DomainExtensions() {
  static const QStringList extensions = {
      QStringLiteral(".com"), QStringLiteral(".net"),   QStringLiteral(".org"),  QStringLiteral(".info"),
      QStringLiteral(".biz"), QStringLiteral(".us"),    QStringLiteral(".co.uk"), QStringLiteral(".name"),
      QStringLiteral(".ca"),  QStringLiteral(".co"),    QStringLiteral(".cc"),   QStringLiteral(".be"),
      QStringLiteral(".me"),  QStringLiteral(".tv")};
  return extensions;
}

DomainVerdict ReadLookupReply(int page, const QString& reply, const QString& host) {
  switch (page) {
    case 1:
      if (reply.contains(QLatin1String(", is still available!"))) return DomainVerdict::Available;
      if (reply.contains(QLatin1String(", has already been registered"))) return DomainVerdict::Taken;
      return DomainVerdict::NoAnswer;
    case 2:
      if (reply.contains(QLatin1String("<span class=\"hdGreen\">available</span>"))) return DomainVerdict::Available;
      if (reply.contains(QLatin1String("<span class=\"hdOrange\">not available</span>"))) return DomainVerdict::Taken;
      return DomainVerdict::NoAnswer;
    default:
      // The third page has no "taken" marker: only its own page (its address
      // in it) without the "not registered" line says so.
      if (reply.indexOf(QStringLiteral("http://") + WithoutWww(host)) < 1) return DomainVerdict::NoAnswer;
      return reply.contains(QLatin1String("This domain name is not registered")) ? DomainVerdict::Available
                                                                                 : DomainVerdict::Taken;
  }
}

DomainCheck CheckDomain(const QString& domain, const ServiceEndpoints& service) {
  // With only two hosts configured, page 3 is never asked.
  for (int page = 1; page <= 3 && page <= service.LookupHosts.size(); ++page) {
    const QString& host = service.LookupHosts[page - 1];
    const QString reply = FetchUrlText(LookupUrl(page, host, domain));
    // No reply at all from the first page: the connection, not the domain.
    if (page == 1 && reply.isEmpty()) return {};
    const DomainVerdict verdict = ReadLookupReply(page, reply, host);
    // A reply without markers, an empty one from page 2 or 3 included, falls through to the next
    // page.
    if (verdict != DomainVerdict::NoAnswer) return {verdict, page};
  }
  return {};
}

Outcome ChangePlan(TAccount& account, const QString& plan, const ServiceEndpoints& service) {
  const Result<QString> domain = FetchUrlRecord(ChangeHostingUrl(service, account.UnixName, account.HostingPackage));
  // The request carries the current package; the account is changed only after the answer.
  if (!domain) return domain.outcome();
  // An empty answer leaves the plan and the domain as they were.
  if (domain.value().isEmpty()) return Outcome(ErrorCode::PlanNotChanged);
  account.HostingPackage = plan;
  account.Domain = domain.value();
  return Outcome::Done();
}

}  // namespace moxa
