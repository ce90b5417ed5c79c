#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("拓沃魔方计时器"));
    tovo::TFormMain1 window;
    window.show();
    return QApplication::exec();
}
