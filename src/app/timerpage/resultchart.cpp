#include "resultchart.h"
#include "widgets/objectnames.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

namespace tovo {

ResultChart::ResultChart(QWidget *parent)
    : QChartView(parent), m_series1(new QLineSeries), m_series2(new QLineSeries),
      m_x(new QValueAxis), m_y(new QValueAxis)
{
    setObjectName(QLatin1String(objectNames::ResultChart));
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    m_series1->setObjectName(QLatin1String(objectNames::ChartTimes));
    // A light marker is painted as an image per point instead of one
    // graphics item per point, so long sessions draw quickly; a scatter
    // series would still make an item for every point.
    QImage marker(5, 5, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    {
        QPainter painter(&marker);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRectF(0.5, 0.5, 4, 4));
    }
    // The points alone: the series draws no line between them.
    m_series1->setPen(QPen(Qt::transparent));
    m_series1->setPointsVisible(true);
    m_series1->setMarkerSize(5);
    m_series1->setLightMarker(marker);
    m_series2->setObjectName(QLatin1String(objectNames::ChartAverage));
    m_series2->setColor(QColor(0x00, 0x80, 0x00));

    chart->addSeries(m_series1);
    chart->addSeries(m_series2);
    for (QValueAxis *axis : {m_x, m_y}) {
        axis->setVisible(false);
        axis->setGridLineVisible(false);
    }
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(m_series1),
                                    static_cast<QAbstractSeries *>(m_series2)}) {
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }
    // The view's own first chart is let go of, not deleted, when another
    // takes its place.
    QChart *first = this->chart();
    setChart(chart);
    delete first;
    setRenderHint(QPainter::Antialiasing);
    setInteractive(false);
    redraw();
}

void ResultChart::clear()
{
    m_points.clear();
    m_average = 0.0;
    if (!m_batch)
        redraw();
}

void ResultChart::addPoint(double x, double seconds, double average)
{
    if (m_points.isEmpty()) {
        m_low = m_high = seconds;
    } else {
        m_low = std::min(m_low, seconds);
        m_high = std::max(m_high, seconds);
    }
    m_points.append(QPointF(x, seconds));
    m_average = average;
    if (!m_batch)
        redraw();
}

void ResultChart::beginBatch()
{
    m_batch = true;
}

void ResultChart::endBatch()
{
    m_batch = false;
    redraw();
}

void ResultChart::redraw()
{
    m_series1->replace(m_points);
    if (m_points.isEmpty()) {
        m_series2->clear();
        m_x->setRange(0, 1);
        m_y->setRange(0, 1);
        return;
    }
    const double last = std::max(1.0, m_points.last().x());
    m_series2->replace({QPointF(0, m_average), QPointF(last, m_average)});
    const double pad = std::max(0.5, (m_high - m_low) * 0.08);
    m_x->setRange(-0.5, last + 0.5);
    m_y->setRange(m_low - pad, m_high + pad);
}

}  // namespace tovo
