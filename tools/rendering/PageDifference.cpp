/*
 * Measures how much two renderings of a page differ as the share of differing pixels over the
 * larger of the two images. Both images are converted to 32-bit RGB so that pixels compare as
 * plain integers.
 */
#include "PageDifference.h"

#include <algorithm>

namespace moxa::tools {

PageDifference ComparePages(const QImage& before, const QImage& after) {
  // The heights are taken from the images as given, before conversion.
  PageDifference result{before.height(), after.height(), 0};
  const QImage a = before.convertToFormat(QImage::Format_RGB32);
  const QImage b = after.convertToFormat(QImage::Format_RGB32);
  const int width = std::max(a.width(), b.width());
  const int height = std::max(a.height(), b.height());
  // Two empty images report a share of 0 rather than dividing by zero.
  if (width == 0 || height == 0) return result;
  qint64 differing = 0;
  for (int y = 0; y < height; ++y) {
    const bool inA = y < a.height();
    const bool inB = y < b.height();
    // A row that only one image has counts in full, at the larger width.
    if (!inA || !inB) {
      differing += width;
      continue;
    }
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const bool bothHave = x < a.width() && x < b.width();
      // Columns beyond the narrower image count as differing too.
      if (!bothHave || rowA[x] != rowB[x]) ++differing;
    }
  }
  // A 100×10 image against an identical 100×8 one gives 200 differing pixels of 1000, a share of
  // 0.2.
  result.DifferingShare = static_cast<double>(differing) / (static_cast<double>(width) * height);
  return result;
}

}  // namespace moxa::tools
