#pragma once
// The category labels of the charts as their axis shows them: broken between words into lines as wide as
// a label's place, never inside a word; a word wider than the place, and the end of a label that needs
// more lines than it has, are cut with "…" (the bar's tip shows the whole label).

#include <QtCore/QStringList>

class QFontMetricsF;

namespace reports {

QStringList wrapLabel(const QString& label, const QFontMetricsF& metrics, qreal width, int maxLines);

} // namespace reports
