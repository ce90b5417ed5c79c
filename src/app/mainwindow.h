#pragma once

#include <QMainWindow>

namespace tovo {

class TFormMain1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormMain1(QWidget *parent = nullptr);
};

}  // namespace tovo
