#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

class QLineSeries;
class QValueAxis;

namespace tovo {

// The small chart of valid times: one red point per time in seconds and a
// green line at the mean of the points. No title, axes or legend.
class ResultChart : public QChartView {
    Q_OBJECT

public:
    explicit ResultChart(QWidget *parent = nullptr);

    void clear();
    void addPoint(double x, double seconds, double average);
    // Between these two, points are gathered and drawn once at the end.
    void beginBatch();
    void endBatch();

    const QList<QPointF> &points() const { return m_points; }
    double average() const { return m_average; }

private:
    void redraw();

    QLineSeries *m_series1;
    QLineSeries *m_series2;
    QValueAxis *m_x;
    QValueAxis *m_y;
    QList<QPointF> m_points;
    double m_average = 0.0;
    double m_low = 0.0;
    double m_high = 0.0;
    bool m_batch = false;
};

}  // namespace tovo
