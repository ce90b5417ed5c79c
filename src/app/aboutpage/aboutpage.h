#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tovo {

// The about page: the product's name and version over the usage text.
class AboutPage : public QWidget {
    Q_OBJECT

public:
    explicit AboutPage(QWidget *parent = nullptr);
    void setCaption(const QString &caption);

private:
    QLabel *m_aboutTitle;
    QPlainTextEdit *m_aboutText;
};

}  // namespace tovo
