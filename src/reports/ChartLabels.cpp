/*
 * Breaks a label into at most maxLines lines no wider than width, joining words greedily and
 * cutting with an ellipsis what does not fit.
 */
#include "reports/ChartLabels.h"

#include <QtGui/QFontMetricsF>

namespace reports {

QStringList wrapLabel(const QString& label, const QFontMetricsF& metrics, qreal width, int maxLines)
{
    const QStringList words = label.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    for (const QString& word : words) {
        const QString joined = lines.isEmpty() ? QString() : lines.last() + QLatin1Char(' ') + word;
        // The first word always opens a line; a later word opens a new one only when adding it
        // would overflow width.
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
            lines.last() = joined;
        else
            lines << word;
    }
    // With five lines and maxLines 3, lines three to five are joined and elided into the third.
    if (lines.size() > maxLines) {
        // The last line holds the rest, cut where the place ends.
        const QString rest = lines.mid(maxLines - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, maxLines - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, width);
    }
    // A single word wider than width kept a line to itself above; it is cut here.
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines;
}

} // namespace reports
