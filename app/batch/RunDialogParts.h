#pragma once
// What the two run dialogs share: their widgets and layout, the trace plot,
// and how messages and progress records are shown.

#include "core/Progress.h"

#include <QColor>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <vector>

class QDialog;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QThread;
class QwtPlot;
class QwtPlotZoomerEx;

namespace VLT { namespace Interfaces { class NodeMatrix; } }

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

// Matrices a caller gives up to a run dialog. The run takes them over once its
// entry starts (markTaken, on the worker's thread); those it never got, because
// the window closed before the worker began or the entry leaves its matrices
// with the caller, go with the holder once the worker's thread has ended.
// Before the worker starts they move, sub-trees and all, to its thread: the run
// edits and deletes them there, and links inside them (a row set to its matrix)
// must not turn into calls queued to the caller's thread while they are torn down.
class HandedMatrices
{
public:
    HandedMatrices() = default;
    ~HandedMatrices();
    HandedMatrices(const HandedMatrices&) = delete;
    HandedMatrices& operator=(const HandedMatrices&) = delete;

    void own(std::initializer_list<VLT::Interfaces::NodeMatrix*> matrices);
    // From the thread they live in, before the run may touch them.
    void handTo(QThread* thread);
    // First on the worker's thread. The queued call that starts the run
    // already orders it after handTo, through the event loop's locks; this
    // pair says so in the program's own atomics, which the thread
    // sanitizer sees where it cannot see inside Qt.
    void receive() const { (void)m_handedOver.load(std::memory_order_acquire); }
    void markTaken() { m_taken.store(true); }

private:
    std::vector<VLT::Interfaces::NodeMatrix*> m_owned;
    std::atomic<bool> m_taken{false};
    std::atomic<bool> m_handedOver{false};
};

// Starts the run's thread for a worker made and connected beforehand, so
// that the start orders all it holds before the thread's first look at it,
// and hands the caller's matrices over. Where the system refuses the thread
// (memory or the user's processes exhausted), or the memory holds no buffer
// for the run's BLAS calls, the worker is deleted unrun, nothing is handed
// over, the buttons go off and refused is queued to the dialog; false then.
bool startRun(QObject& dialog, QThread& thread, QObject* worker, const Widgets& w, HandedMatrices& handed,
              std::function<void()> refused);

} // namespace RunDialogParts
