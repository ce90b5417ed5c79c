/*
 * Builds the timer page and keeps it in step with the timer and the session. The constructor nests
 * the clock area over a horizontal splitter that holds the results (scramble, grid, averages)
 * beside the report and chart, with the status bar below. Each TimerView and SessionListener
 * callback reads the new value from the timer or session and puts it into one widget. User actions
 * go back the other way as timer calls, signals or option toggles. The clock and grade panels have
 * no layout, so adjustTimerWidth places them by hand, and it reruns on every resize and font
 * change.
 */
#include "timerpage.h"

#include "averagesbox.h"
#include "clockdigitlabel.h"
#include "resultchart.h"
#include "resultgridmodel.h"
#include "resultsgridview.h"
#include "scrambleimage.h"
#include "timerstatusbar.h"
#include "widgets/collapsiblesplitter.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"

#include <scrambles/scramble.h>
#include <settings/options.h>
#include <view/windowrules.h>

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tovo {

TimerPage::TimerPage(SolveTimer &timer, Session &session, Options &options, QWidget *parent)
    : QWidget(parent), m_timer(timer), m_session(session), m_options(options)
{
    setObjectName(QLatin1String(objectNames::TimerPage));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, LightYellow);
    setPalette(p);

    m_clockSplitter = new CollapsibleSplitter(Qt::Vertical, Cream, this);
    m_clockSplitter->setObjectName(QLatin1String(objectNames::ClockSplitter));
    // The first pane holds the clock and the second holds the results; stretch factors 0 and 1
    // give all extra height to the results.
    m_clockSplitter->addWidget(buildClockArea());
    m_resultSplitter = new CollapsibleSplitter(Qt::Horizontal, QColor(0xFF, 0xFF, 0x00), m_clockSplitter);
    m_resultSplitter->setObjectName(QLatin1String(objectNames::ResultSplitter));
    m_clockSplitter->addWidget(m_resultSplitter);
    m_clockSplitter->setStretchFactor(0, 0);
    m_clockSplitter->setStretchFactor(1, 1);
    // Fills m_resultSplitter with its two panes, so this call must come after that splitter is
    // created.
    buildResultArea();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_clockSplitter, 1);
    m_statusBar = new TimerStatusBar(this);
    layout->addWidget(m_statusBar);
    connect(m_statusBar, &TimerStatusBar::linkClicked, this, &TimerPage::linkClicked);
    // The item is the pane's tag minus one, so the Space stop pane (tag 4) flips
    // m_options.keys[3]. The pane has already changed its own colour.
    connect(m_statusBar, &TimerStatusBar::keyPaneToggled, this, [this](int item) {
        auto &inUse = m_options.keys[static_cast<std::size_t>(item)];
        inUse = !inUse;
    });
}

QWidget *TimerPage::buildClockArea()
{
    // The clock area has no layout: the clock panel and the grade panel both sit at its top-left
    // corner. The event filter catches its resizes so adjustTimerWidth can place them again.
    m_clockArea = new QWidget;
    m_clockArea->setObjectName(QLatin1String(objectNames::ClockArea));
    m_clockArea->setMinimumHeight(60);
    m_clockArea->installEventFilter(this);

    m_clockPanel = new QWidget(m_clockArea);
    m_clockPanel->setObjectName(QLatin1String(objectNames::ClockPanel));
    // Screen readers hear this value until clockLabelChanged sets the real clock text.
    m_clockPanel->setAccessibleName(QStringLiteral("0.00"));
    auto *digits = new QHBoxLayout(m_clockPanel);
    digits->setContentsMargins(0, 0, 0, 0);
    digits->setSpacing(0);
    digits->addStretch(1);
    // Index i is cast to ClockLabel to fetch each initial text, and clockLabel() indexes
    // m_clockLabels the same way, so this order must match that enum.
    const std::array<const char *, 4> names{objectNames::MinutesLabel, objectNames::SecondsLabel, objectNames::TenthsLabel, objectNames::HundredthsLabel};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto *label = new tovo::ClockDigitLabel(m_clockPanel);
        label->setObjectName(QLatin1String(names[i]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setText(m_timer.clockLabel(static_cast<ClockLabel>(i)));
        m_clockLabels[i] = label;
    }
    m_decimalPoint = new tovo::ClockDigitLabel(QStringLiteral("."), m_clockPanel);
    m_decimalPoint->setObjectName(QLatin1String(objectNames::DecimalPoint));
    // Each label only as tall as its digits, so that a tick repaints the
    // digits alone and not the status strip above them.
    for (QLabel *label : {m_clockLabels[0], m_clockLabels[1], m_decimalPoint, m_clockLabels[2], m_clockLabels[3]})
        digits->addWidget(label, 0, Qt::AlignVCenter);

    // Overlays the top of the clock area, with the status word on the left and the grade comment
    // on the right. raise() keeps it above the clock panel, which was created first.
    m_gradePanel = new QWidget(m_clockArea);
    m_gradePanel->setObjectName(QLatin1String(objectNames::GradePanel));
    auto *strip = new QHBoxLayout(m_gradePanel);
    strip->setContentsMargins(8, 4, 0, 0);
    m_statusWord = new QLabel(m_gradePanel);
    m_statusWord->setObjectName(QLatin1String(objectNames::StatusWord));
    m_statusWord->setFont(statusFont(27));
    m_statusWord->setFixedWidth(200);
    m_gradeComment = new QLabel(m_gradePanel);
    m_gradeComment->setObjectName(QLatin1String(objectNames::GradeComment));
    m_gradeComment->setFont(gradeFont(19));
    // adjustTimerWidth passes this fixed width to gradePanelWidth.
    m_gradeComment->setFixedWidth(170);
    m_gradeComment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip->addWidget(m_statusWord);
    strip->addStretch(1);
    strip->addWidget(m_gradeComment);
    m_gradePanel->raise();
    return m_clockArea;
}

QWidget *TimerPage::buildResultArea()
{
    // The left widget holds the scramble box and grid in one column, with the averages beside
    // them. The right widget holds the report text over the chart.
    auto *left = new QWidget(m_resultSplitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);

    auto *scrambleBox = new QGroupBox(QStringLiteral("打乱步骤"), left);
    scrambleBox->setObjectName(QLatin1String(objectNames::ScrambleBox));
    auto *scrambleLayout = new QHBoxLayout(scrambleBox);
    m_scrambleText = new QLabel(scrambleBox);
    m_scrambleText->setObjectName(QLatin1String(objectNames::ScrambleText));
    m_scrambleText->setAlignment(Qt::AlignCenter);
    m_scrambleText->setWordWrap(true);
    m_scrambleText->setTextFormat(Qt::PlainText);
    QFont bold = uiFont(15);
    bold.setBold(true);
    m_scrambleText->setFont(bold);
    m_scrambleText->setToolTip(QStringLiteral("双击复制打乱步骤"));
    // Lets eventFilter copy the scramble on a double-click.
    m_scrambleText->installEventFilter(this);
    scrambleLayout->addWidget(m_scrambleText, 3);
    m_scrambleImage = new ScrambleImage(scrambleBox);
    scrambleLayout->addWidget(m_scrambleImage, 2);

    auto *gridBox = new QGroupBox(QStringLiteral("成绩列表"), left);
    gridBox->setObjectName(QLatin1String(objectNames::ResultsBox));
    auto *gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    m_grid = new ResultsGridView(m_session, gridBox);
    // Session changes reach the grid through this model, via the forwarding callbacks below.
    m_model = m_grid->gridModel();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The model is 0-based but the timer's cells are 1-based column then row, so model
                // row 2, column 0 becomes setCurrentCell(1, 3). An invalid index, as when the
                // current cell is cleared, is ignored.
                if (current.isValid())
                    m_timer.setCurrentCell(current.column() + 1, current.row() + 1);
            });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_timer.setCurrentCell(index.column() + 1, index.row() + 1);
        m_timer.recallCurrentCell();
    });
    // A recorded attempt's verdict is changed from its cell's menu.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QTableView::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = m_grid->indexAt(at);
        // A cell's attempt number is row * roundSize + column + 1. With a round size of 5, row 1
        // column 2 is attempt 8. A zero size, or a column past the round's attempts, gets no menu.
        const int size = m_session.roundSize();
        if (!index.isValid() || size == 0 || index.column() >= size)
            return;
        // The unique_ptr deletes the menu once exec returns. verdictMenu gives null for an attempt
        // not yet recorded.
        std::unique_ptr<QMenu> menu(verdictMenu(index.row() * size + index.column() + 1, this));
        if (menu)
            menu->exec(m_grid->viewport()->mapToGlobal(at));
    });
    gridLayout->addWidget(m_grid);

    // The averages stand in a column of their own right of the scramble and
    // the grid, so that they stay in sight however the report pane is set.
    auto *resultsColumn = new QVBoxLayout;
    resultsColumn->setContentsMargins(0, 0, 0, 0);
    resultsColumn->addWidget(scrambleBox);
    resultsColumn->addWidget(gridBox, 1);
    auto *leftRow = new QHBoxLayout;
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->addLayout(resultsColumn, 1);
    m_averages = new AveragesBox(m_session, left);
    // Choosing an average's window in the averages box selects its attempts in the grid.
    connect(m_averages, &AveragesBox::windowChosen, this, &TimerPage::selectAttempts);
    leftRow->addWidget(m_averages);
    leftLayout->addLayout(leftRow, 1);

    auto *right = new QWidget(m_resultSplitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(2, 2, 2, 2);
    m_output = new QPlainTextEdit(right);
    m_output->setObjectName(QLatin1String(objectNames::ReportText));
    m_output->setReadOnly(true);
    m_output->setFont(reportFont(12));
    m_output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_chart = new ResultChart(right);
    // The report takes the rest of the right pane's height.
    m_chart->setFixedHeight(68);
    rightLayout->addWidget(m_output, 1);
    rightLayout->addWidget(m_chart);

    m_resultSplitter->addWidget(left);
    m_resultSplitter->addWidget(right);
    // Extra width goes to the results; the report pane keeps its size.
    m_resultSplitter->setStretchFactor(0, 1);
    m_resultSplitter->setStretchFactor(1, 0);
    return m_resultSplitter;
}

void TimerPage::selectAttempts(int first, int last)
{
    // The session splits the attempt range into runs of adjacent cells per row, 1-based. An empty
    // result leaves the old selection as it is.
    const std::vector<CellRun> runs = m_session.cellRuns(first, last);
    if (runs.empty())
        return;
    QItemSelection selection;
    for (const CellRun &run : runs)
        selection.select(m_model->index(run.row - 1, run.firstColumn - 1),
                         m_model->index(run.row - 1, run.lastColumn - 1));
    // ClearAndSelect replaces any earlier selection with all the runs at once.
    m_grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The whole window when it fits, otherwise its beginning.
    m_grid->scrollTo(m_model->index(runs.back().row - 1, runs.back().lastColumn - 1));
    m_grid->scrollTo(m_model->index(runs.front().row - 1, runs.front().firstColumn - 1));
}

QLabel *TimerPage::clockLabel(ClockLabel label) const
{
    return m_clockLabels[static_cast<std::size_t>(label)];
}

void TimerPage::applyClockFont()
{
    QFont font = m_clockPanel->font();
    // The options' font is used only if it is installed. Otherwise a panel still in the
    // application's default family gets the default clock font, and any other family is kept.
    if (!m_options.fontName.isEmpty() && QFontDatabase::families().contains(m_options.fontName))
        font.setFamily(m_options.fontName);
    else if (font.family() == QApplication::font().family())
        font = clockFont(QString(), font.pointSize(), font.bold());
    font.setPointSize(Options::FontSizeRange.clamp(m_options.fontSize));
    font.setBold(m_options.bold);
    m_clockPanel->setFont(font);
    QPalette p = m_clockPanel->palette();
    const QColor color = toQColor(m_options.fontColor);
    // An option colour that does not convert to a valid QColor falls back to Navy.
    p.setColor(QPalette::WindowText, color.isValid() ? color : Navy);
    m_clockPanel->setPalette(p);
    // A new font changes the labels' size hints, so the panels are placed again.
    adjustTimerWidth();
}

QMenu *TimerPage::verdictMenu(int n, QWidget *parent)
{
    if (!m_session.isRecorded(n))
        return nullptr;
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(objectNames::VerdictMenu));
    // The group's actions are exclusive, so only one verdict shows checked.
    auto *choices = new QActionGroup(menu);
    const Verdict current = m_session.verdict(n);
    // Without a measured time only what the attempt is can be chosen.
    const bool hasTime = isValidTime(m_session.measured(n));
    const std::array<std::tuple<const char *, QString, Verdict>, 3> items{{
        {objectNames::NoPenaltyVerdict, QStringLiteral("无惩罚"), Verdict::None},
        {objectNames::PlusTwoVerdict, QStringLiteral("+2"), Verdict::PlusTwo},
        {objectNames::DnfVerdict, QStringLiteral("DNF"), Verdict::Dnf},
    }};
    for (const auto &[name, text, verdict] : items) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(verdict == current);
        // With no valid measured time, every entry except the current verdict is disabled.
        action->setEnabled(hasTime || verdict == current);
        choices->addAction(action);
        // The init-capture copies the structured binding, which the lambda could not capture
        // directly.
        connect(action, &QAction::triggered, this, [this, n, verdict = verdict] {
            // Choosing the verdict already set emits nothing. This menu never changes the session
            // itself; the receiver of verdictRequested does.
            if (m_session.verdict(n) != verdict)
                Q_EMIT verdictRequested(n, verdict);
        });
    }
    return menu;
}

void TimerPage::showKeySettings()
{
    m_statusBar->showKeys(m_options.keys);
}

void TimerPage::fitColumns(int width)
{
    // An empty result changes nothing. Otherwise the first width also becomes the header's
    // default, so columns created later get it too.
    std::vector<int> widths = fitColumnWidths(width, m_session.grid().columnCount());
    if (widths.empty())
        return;
    m_grid->horizontalHeader()->setDefaultSectionSize(widths.front());
    m_columnWidths = std::move(widths);
    applyColumnWidths();
}

void TimerPage::applyColumnWidths()
{
    // Columns keep their widths while their number stays; a new layout of
    // the grid gives every column the default width, that of the last fit.
    const auto columns = static_cast<std::size_t>(m_session.grid().columnCount());
    const int standard = m_grid->horizontalHeader()->defaultSectionSize();
    // When the column count has changed, every stored width is reset to the default.
    if (m_columnWidths.size() != columns)
        m_columnWidths.assign(columns, standard);
    if (columns == 0)
        return;
    // Entry 0 sets the row-label header, and entry c sets view column c - 1, with at least 10
    // pixels each. Widths {40, 60, 60} give a 40-pixel header and two 60-pixel columns.
    m_grid->verticalHeader()->setFixedWidth(m_columnWidths.front());
    for (std::size_t c = 1; c < columns; ++c)
        m_grid->setColumnWidth(static_cast<int>(c) - 1, std::max(m_columnWidths[c], 10));
}

void TimerPage::adjustTimerWidth()
{
    const auto hint = [](QLabel *l) { return l->sizeHint().width(); };
    const int pageWidth = width();
    // clockPanelWidth is given the page width, each digit's size hint, and whether the minutes
    // label has text. A negative result is clamped to zero.
    const int w = clockPanelWidth(pageWidth, hint(clockLabel(ClockLabel::Minutes)),
                                  !clockLabel(ClockLabel::Minutes)->text().isEmpty(),
                                  hint(clockLabel(ClockLabel::Seconds)), hint(clockLabel(ClockLabel::Tenths)),
                                  hint(clockLabel(ClockLabel::Hundredths)));
    m_clockPanel->setGeometry(0, 0, std::max(w, 0), m_clockArea->height());
    // The grade panel is as tall as the status word's hint plus 8, and as wide as gradePanelWidth
    // computes from the page and the comment width.
    m_gradePanel->setGeometry(0, 0, std::max(gradePanelWidth(pageWidth, m_gradeComment->width()), 0),
                            m_statusWord->sizeHint().height() + 8);
}

void TimerPage::showStatusMessage(const QString &text)
{
    m_statusBar->showMessage(text);
}

QString TimerPage::statusMessage() const
{
    return m_statusBar->message();
}

void TimerPage::beginReplay()
{
    // Both must be matched by endReplay.
    m_model->beginBatch();
    m_chart->beginBatch();
}

void TimerPage::endReplay()
{
    m_model->endBatch();
    m_chart->endBatch();
    // The replay may have changed the column count, so the widths are applied again.
    applyColumnWidths();
    // The model was reset, which loses the view's current cell.
    currentCellChanged();
}

void TimerPage::statusChanged()
{
    m_statusWord->setText(m_timer.statusText());
    // Maroon is kept for any StatusColor not listed below.
    QColor color = Maroon;
    switch (m_timer.statusColor()) {
    case StatusColor::Black:
        color = Qt::black;
        break;
    case StatusColor::Red:
        color = Qt::red;
        break;
    case StatusColor::Green:
        color = DarkGreen;
        break;
    case StatusColor::Blue:
        color = Qt::blue;
        break;
    }
    QPalette p = m_statusWord->palette();
    p.setColor(QPalette::WindowText, color);
    m_statusWord->setPalette(p);
}

void TimerPage::clockLabelChanged(ClockLabel label)
{
    clockLabel(label)->setText(m_timer.clockLabel(label));
    // A screen reader is told the time when it stands still, not 27 times
    // a second while the clock runs.
    if (m_timer.phase() != Phase::Timing)
        m_clockPanel->setAccessibleName(m_timer.clockText());
}

void TimerPage::gradeChanged()
{
    m_gradeComment->setText(m_timer.grade());
}

void TimerPage::scrambleChanged()
{
    m_scrambleText->setText(m_timer.scramble());
    showScrambleImage();
}

void TimerPage::scramblePending()
{
    // Calls newScramble 20 ms later from the event loop instead of inside this callback. By then,
    // the check below decides whether it is still needed.
    QTimer::singleShot(20, this, [this] {
        // Only the placeholder is replaced; a scramble drawn meanwhile stays,
        // and so does the placeholder an attempt under way was started from.
        if (m_timer.scramble() == QStringView(PendingScrambleText) && !m_timer.attemptUnderWay())
            m_timer.newScramble();
    });
}

void TimerPage::showScrambleImage()
{
    // The picture follows the kind now chosen; a kind without scrambles, or
    // a text its cube cannot follow, shows none.
    std::optional<cube::CubeState> state;
    // With the option off, state stays empty, so the picture is cleared and hidden.
    if (m_options.showScrambleImage)
        state = cube::scrambledCube(cubeSize(m_options.selectedCubeKind()), m_timer.scramble());
    m_scrambleImage->setCube(state);
    m_scrambleImage->setVisible(state.has_value());
}

void TimerPage::countsChanged()
{
    m_statusBar->setCounts(m_timer.counts());
}

void TimerPage::currentCellChanged()
{
    // The timer's 1-based cell is mapped to a model index, and a cell outside the model is
    // ignored. Setting the current index fires currentChanged, which calls setCurrentCell back, so
    // an unchanged cell is skipped.
    const QModelIndex index = m_model->index(m_timer.currentRow() - 1, m_timer.currentColumn() - 1);
    if (index.isValid() && index != m_grid->currentIndex())
        m_grid->setCurrentIndex(index);
}

void TimerPage::collapseReportPane()
{
    m_resultSplitter->collapse();
}

void TimerPage::reportChanged()
{
    QString text = m_timer.report();
    // Line breaks are reduced to bare newlines before display. A new report also reopens a
    // collapsed report pane; restore does nothing if the pane is open.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_output->setPlainText(text);
    m_resultSplitter->restore();
}

void TimerPage::confineCursor(bool on)
{
    // The cursor is confined to the page's top-level window.
    if (on)
        m_cursor.confine(window());
    else
        m_cursor.release();
}

void TimerPage::beep()
{
    m_beeper.beep();
}

void TimerPage::inspectionCall()
{
    // Uses the separate beeper kept for the inspection calls.
    m_callBeeper.beep();
}

void TimerPage::gridReset()
{
    // After a model reset the widths and the current cell must be reapplied, as in endReplay.
    m_model->gridReset();
    applyColumnWidths();
    currentCellChanged();
}

void TimerPage::gridRowsAppended(int first, int last)
{
    m_model->gridRowsAppended(first, last);
}

void TimerPage::gridCellChanged(int column, int row)
{
    m_model->gridCellChanged(column, row);
}

void TimerPage::chartCleared()
{
    m_chart->clear();
}

void TimerPage::chartPointAdded(double x, double seconds, double average)
{
    m_chart->addPoint(x, seconds, average);
}

void TimerPage::statusPanesChanged()
{
    m_statusBar->setFigures(m_session.status());
}

void TimerPage::averagesChanged()
{
    m_averages->refresh();
}

void TimerPage::modeLockChanged(bool locked)
{
    // Passed on as a signal for whoever owns the page.
    Q_EMIT modeLocked(locked);
}

bool TimerPage::eventFilter(QObject *watched, QEvent *event)
{
    // The double-click is consumed once the scramble text is on the clipboard.
    if (watched == m_scrambleText && event->type() == QEvent::MouseButtonDblClick) {
        QGuiApplication::clipboard()->setText(m_scrambleText->text());
        return true;
    }
    // Resizes are not consumed; the clock area still handles them itself.
    if (watched == m_clockArea && event->type() == QEvent::Resize) {
        adjustTimerWidth();
    }
    return QWidget::eventFilter(watched, event);
}

void TimerPage::changeEvent(QEvent *event)
{
    // A window that lost the keyboard must not keep the mouse either.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_cursor.release();
    QWidget::changeEvent(event);
}

void TimerPage::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so that width() already holds the new size.
    QWidget::resizeEvent(event);
    adjustTimerWidth();
}

}  // namespace tovo
