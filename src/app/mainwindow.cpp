#include "mainwindow.h"

#include <tovo/version.h>

namespace tovo {

TFormMain1::TFormMain1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain1"));
    setWindowTitle(QStringLiteral("拓沃魔方计时器 By Mirun ") + QString::fromUtf16(ProgramVersion)
                   + QStringLiteral(" 预览版 Build 20090303"));
    resize(900, 700);
}

}  // namespace tovo
