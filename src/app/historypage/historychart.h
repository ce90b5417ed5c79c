#pragma once

#include <history/historystore.h>

#include <QChartView>

#include <array>
#include <map>
#include <vector>

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace tovo {

// The progress chart of the history page: per day, the best single, the
// mean of the valid times and the best ao5 and ao12, in seconds over a
// date axis. Hovering a point shows its day's figures.
class HistoryChart : public QChartView {
    Q_OBJECT

public:
    enum Line { Best, Mean, BestAo5, BestAo12 };
    static constexpr int LineCount = 4;

    explicit HistoryChart(QWidget *parent = nullptr);

    void setDays(std::vector<HistoryDay> days, bool showMinute);
    const std::vector<HistoryDay> &days() const { return m_days; }
    void setLineVisible(Line line, bool visible);

    QLineSeries *series(Line line) const { return m_series[static_cast<std::size_t>(line)]; }
    // The text a point of the chart shows when hovered: its day's figures.
    QString pointText(const QPointF &point) const;

    // The labels of the date axis, left to right.
    QStringList dateLabels() const;
    QValueAxis *valueAxis() const { return m_y; }
    // The unit of the values, shown over their axis.
    QString unitText() const;

private:
    void fitAxes();
    void setDateRange(QDate from, QDate to);

    std::array<QLineSeries *, LineCount> m_series{};
    QCategoryAxis *m_x = nullptr;
    QValueAxis *m_y = nullptr;
    QGraphicsSimpleTextItem *m_unit = nullptr;
    std::vector<HistoryDay> m_days;
    std::map<qint64, std::size_t> m_dayAt;  // a point's x to its day
    bool m_showMinute = false;
};

}  // namespace tovo
