/*
 * Draws a day-by-day progress chart. setDays turns each HistoryDay into up to four points, one per
 * line, placed at the millisecond start of its day. It also keeps a map from that x back to the
 * day, so a hovered point can show the day's figures. fitAxes runs after every change of data or
 * line visibility: it sizes the value axis to the visible points and rebuilds the date labels
 * through setDateRange. All four series share one category date axis and one value axis in
 * seconds.
 */
#include "historychart.h"
#include "widgets/objectnames.h"

#include <history/historytexts.h>
#include <view/dateaxis.h>

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <limits>

namespace tovo {

namespace {

// How one line is drawn. Looks holds one entry per line in the order of HistoryChart::Line, and
// the constructor's index into m_series and the order of ys in setDays both depend on that order.
struct LineLook {
    const char16_t *name;
    const char *objectName;
    QRgb colour;
};

constexpr std::array<LineLook, HistoryChart::LineCount> Looks{{
    {u"最快", objectNames::HistoryBestSeries, 0xd02020},
    {u"平均", objectNames::HistoryMeanSeries, 0x008000},
    {u"最佳ao5", objectNames::HistoryAo5Series, 0x2050d0},
    {u"最佳ao12", objectNames::HistoryAo12Series, 0x9040b0},
}};

// The x of a day is its start in local time, as milliseconds since the epoch; it is used both for
// points and as the key of m_dayAt.
qint64 xOf(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// A figure in seconds, or nothing for no value and a DNF.
std::optional<double> seconds(ResultValue value)
{
    if (value == 0 || !isValidTime(value))
        return std::nullopt;
    // Values are milliseconds: 12345 gives 12.345 seconds.
    return value / 1000.0;
}

}  // namespace

HistoryChart::HistoryChart(QWidget *parent)
    : QChartView(parent), m_x(new QCategoryAxis), m_y(new QValueAxis)
{
    setObjectName(QLatin1String(objectNames::HistoryChart));
    auto *chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignTop);

    // Each label stands at its day's start, and each date once.
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_y->setLabelFormat(QStringLiteral("%.1f"));
    // A vertical axis title would be turned on its side: the unit stands
    // upright over the axis's numbers.
    m_unit = new QGraphicsSimpleTextItem(QStringLiteral("秒"), chart);
    // Runs whenever the plot area moves or resizes, placing the unit's right edge 6 pixels left of
    // the plot and its bottom 4 pixels above the plot's top.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &area) {
        // In the look of the axis's numbers, which the chart's theme gives.
        m_unit->setFont(m_y->labelsFont());
        m_unit->setBrush(m_y->labelsBrush());
        const QRectF box = m_unit->boundingRect();
        m_unit->setPos(area.left() - box.width() - 6, area.top() - box.height() - 4);
    });
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);

    for (std::size_t i = 0; i < Looks.size(); ++i) {
        auto *series = new QLineSeries;
        series->setName(QString::fromUtf16(Looks[i].name));
        series->setObjectName(QLatin1String(Looks[i].objectName));
        QPen pen(QColor::fromRgb(Looks[i].colour));
        pen.setWidthF(1.5);
        series->setPen(pen);
        series->setPointsVisible(true);
        series->setMarkerSize(5);
        chart->addSeries(series);
        series->attachAxis(m_x);
        series->attachAxis(m_y);
        connect(series, &QLineSeries::hovered, this, [this](const QPointF &point, bool state) {
            if (state)
                QToolTip::showText(QCursor::pos(), pointText(point), this);
            else
                QToolTip::hideText();
        });
        m_series[i] = series;
    }
    // The view's own first chart is let go of, not deleted, when another
    // takes its place.
    QChart *first = this->chart();
    setChart(chart);
    delete first;
    setRenderHint(QPainter::Antialiasing);
    fitAxes();
}

void HistoryChart::setDays(std::vector<HistoryDay> days, bool showMinute)
{
    m_days = std::move(days);
    m_showMinute = showMinute;
    m_dayAt.clear();
    std::array<QList<QPointF>, LineCount> points;
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const HistoryDay &day = m_days[i];
        const auto x = static_cast<double>(xOf(day.day));
        // Two days with the same date share one key, and the later one in the list wins.
        m_dayAt[xOf(day.day)] = i;
        // Entries follow the Line order. The mean counts only when the day has a valid time, and a
        // missing value adds no point, so that line runs straight between the neighbouring days
        // that have one.
        const std::array<std::optional<double>, LineCount> ys{
            seconds(day.best),
            day.validCount > 0 ? std::optional<double>(day.mean / 1000.0) : std::nullopt,
            seconds(day.bestAo5),
            seconds(day.bestAo12),
        };
        for (std::size_t line = 0; line < ys.size(); ++line) {
            if (ys[line])
                points[line].append(QPointF(x, *ys[line]));
        }
    }
    for (std::size_t line = 0; line < points.size(); ++line)
        m_series[line]->replace(points[line]);
    fitAxes();
}

void HistoryChart::setLineVisible(Line line, bool visible)
{
    // Refitting keeps a hidden line's values from stretching the value axis.
    series(line)->setVisible(visible);
    fitAxes();
}

QString HistoryChart::pointText(const QPointF &point) const
{
    // The nearest day: a hovered point's x may be off by a little.
    if (m_dayAt.empty())
        return {};
    const auto x = static_cast<qint64>(std::llround(point.x()));
    auto at = m_dayAt.lower_bound(x);
    // lower_bound gives the first day at or after x; the day before it is taken when there is no
    // later day or when it is strictly closer. With days at 0 and 86400000, x = 40000000 picks 0,
    // since 40000000 < 46400000; an exact tie picks the later day.
    if (at == m_dayAt.end() || (at != m_dayAt.begin() && x - std::prev(at)->first < at->first - x))
        at = std::prev(at);
    return historyDayText(m_days[at->second], m_showMinute);
}

void HistoryChart::setDateRange(QDate from, QDate to)
{
    // Old labels go first, or each call would append another set of ticks.
    for (const QString &label : m_x->categoriesLabels())
        m_x->remove(label);
    const auto x = [](QDate day) { return static_cast<double>(xOf(day)); };
    m_x->setStartValue(x(from));
    for (const DateTick &tick : dateAxisTicks(from, to))
        m_x->append(tick.label, x(tick.day));
    m_x->setRange(x(from), x(to));
}

QString HistoryChart::unitText() const
{
    return m_unit->text();
}

QStringList HistoryChart::dateLabels() const
{
    return m_x->categoriesLabels();
}

void HistoryChart::fitAxes()
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const QLineSeries *series : m_series) {
        if (!series->isVisible())
            continue;
        for (const QPointF &p : series->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    // low > high means no visible series has a point, for example when every line is unchecked;
    // the axes then show the past week and 0 to 60 seconds.
    if (m_days.empty() || low > high) {
        const QDate today = QDate::currentDate();
        setDateRange(today.addDays(-7), today);
        m_y->setRange(0, 60);
        return;
    }
    // A day either side, so that the first and last points stand clear.
    setDateRange(m_days.front().day.addDays(-1), m_days.back().day.addDays(1));
    // The padding is 8 percent of the spread, but at least half a second: values from 10 to 20
    // give 9.2 to 20.8, and a single value of 15 gives 14.5 to 15.5. The low end is clamped at
    // zero before applyNiceNumbers rounds the range.
    const double pad = std::max(0.5, (high - low) * 0.08);
    m_y->setRange(std::max(0.0, low - pad), high + pad);
    m_y->applyNiceNumbers();
}

}  // namespace tovo
