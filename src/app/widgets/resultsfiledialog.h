#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace tovo {

// The filter of the file dialogs for results files.
QString resultsFileFilter();

using SaveDialog = std::function<QString(const QString &, const QString &)>;
using Question = std::function<QMessageBox::StandardButton(const QString &, const QString &, QMessageBox::StandardButtons)>;

// The results file to write, asked for under `caption`: the save dialog's
// name as resultsFileName completes it. The dialog asked about the
// name as chosen, so a file under the added name is not replaced without
// asking either. Empty when the user cancels.
QString chooseResultsFileToWrite(const QString &caption, const SaveDialog &saveFileName, const Question &ask);

}  // namespace tovo
