#pragma once
// What the two run dialogs share: their widgets and layout, the trace plot,
// and how messages and progress records are shown.

#include "core/Progress.h"

#include <QColor>
#include <QString>

#include <vector>

class QDialog;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QwtPlot;
class QwtPlotZoomerEx;

namespace RunDialogParts {

struct Widgets
{
    QPushButton* start = nullptr;
    QPushButton* pause = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* cont = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;
    QListView* messages = nullptr;
    QwtPlot* plot = nullptr;
    QwtPlotZoomerEx* zoomer = nullptr;
};

// Builds the widgets as children of the dialog and lays them out; texts are
// left to the dialog's own translation.
Widgets build(QDialog& dialog);

// Red, blue, dark green, black, dark cyan.
std::vector<QColor> traceColours();

void setButtons(const Widgets& w, bool start, bool pause, bool cont, bool cancel);

// Appends a row and selects it; with trim, the oldest row goes first once
// more than 100 are shown.
void appendRow(QStringListModel& model, QListView& view, const QString& text, bool trim);

// Shows one progress record: bar, message row and, with showTrace, the
// record's "Trace" matrix.
void showRecord(const VLT_VeltraneDLL_CallBackFun_Data& data, const Widgets& w, QStringListModel& model,
                bool showTrace, const std::vector<QColor>& colours);

} // namespace RunDialogParts
