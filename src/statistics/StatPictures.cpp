/*
 * Turns a number into the display text for one of the statistics pictures. reportPicture() wraps
 * the same conversion as a report field format, so grids, charts and printed reports share one
 * place that formats values.
 */
#include "statistics/StatPictures.h"

#include "core/Format.h"
#include "reports/ChartPaging.h"

namespace statistics {

QString statPicture(Picture picture, double value)
{
    switch (picture) {
    case Picture::ChartValue:
        return reports::chartValueText(value, QStringLiteral("€ "));
    case Picture::Total:
    case Picture::ReportAmount:
        return core::fmt::currency(value);
    case Picture::PercentGrid: {
        // Up to two decimals, no thousands separator.
        QString text = core::fmt::number(value, 2, false);
        if (text.endsWith(QStringLiteral(",00")))
            text.chop(3);
        else if (text.endsWith(u'0'))
            text.chop(1);
        if (text == QStringLiteral("-0"))
            text = QStringLiteral("0");
        return text + QStringLiteral(" %");
    }
    case Picture::PercentChart:
        return reports::chartValueText(value, {}, QStringLiteral("%"));
    case Picture::PercentReport:
    case Picture::PercentOverall:
        break;
    }
    // PercentReport and PercentOverall reach this line, and get two decimals with the default
    // separators, e.g. "1.234,50 %".
    return core::fmt::number(value, 2) + QStringLiteral(" %");
}

reports::ValueFormat reportPicture(Picture picture)
{
    reports::ValueFormat f;
    f.custom = [picture](const QVariant& v) -> QString {
        // A missing or null value prints as empty text instead of "0".
        if (!v.isValid() || v.isNull())
            return {};
        return statPicture(picture, v.toDouble());
    };
    return f;
}

} // namespace statistics
