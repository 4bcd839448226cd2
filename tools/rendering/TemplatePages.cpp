/*
 * Picks the template folders and the pages within a template that the rendering tools work on,
 * using folder listings only.
 */
#include "TemplatePages.h"

#include <QDir>

#include <algorithm>

namespace moxa::tools {

QStringList TemplateNumbers(const QString& templatesFolder, const QStringList& asked) {
  // Numbers that were asked for are returned as given, neither checked nor sorted.
  if (!asked.isEmpty()) return asked;
  QStringList numbers;
  for (const QString& name : QDir(templatesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isNumber = false;
    name.toInt(&isNumber);
    if (isNumber) numbers << name;
  }
  // Sorts by numeric value, so "10" comes after "9" rather than after "1".
  std::sort(numbers.begin(), numbers.end(),
            [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  return numbers;
}

QStringList TemplatePages(const QString& templateFolder) {
  QStringList pages = QDir(templateFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  pages.removeAll(QStringLiteral("template_preview.html"));
  return pages;
}

}  // namespace moxa::tools
