#pragma once
// What every screenshot program shares: where it writes and reads, the
// program's own look, the main window on a project, opening tree folders and
// saving pictures.

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HeldKeys;
class MainWindow;
class ProjectTreeView;
class QAction;
class QImage;
class QModelIndex;
class QWidget;

namespace VLT::Interfaces {
class NodeBase;
class NodeMatrix;
}

namespace Shot {

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

// scripts/screenshot.sh starts every program as `program OUTDIR DATADIR`:
// pictures and the project files made for them go to OUTDIR, test data is
// read from DATADIR (tests/data). Both default to the current folder.
class Paths
{
public:
    Paths(int argc, char** argv);
    QString out(const QString& name) const;
    QString data(const QString& name) const;

private:
    QString m_out;
    QString m_data;
};

// Fixes the hash seed before anything makes a hash, so that pictures do not
// change from run to run.
struct FixedHashSeed
{
    FixedHashSeed();
};

// The application as the program sets it up at its start (ribbon style, meta
// types, the filter of keys held down), for programs that show the main
// window or its parts.
class Application : private FixedHashSeed, public QApplication
{
public:
    Application(int& argc, char** argv);
    ~Application() override;

private:
    // As the program's: a key held down presses no button again and again.
    std::unique_ptr<HeldKeys> m_heldKeys;
};

// What a batch of command makes of the calibration matrix (and of the
// validation and prediction matrices when given) with the responses named y:
// the model node, without parent; null when the run fails. The run takes over
// the command and the matrices.
NodeBase* batchOutput(NodeBase* command, NodeMatrix* calibration, const QStringList& y,
                      NodeMatrix* validation = nullptr, NodeMatrix* prediction = nullptr);

// Made-up spectra: rows of smooth bands, entry (i, j) = 1 + sin(0.5 j + shift + 0.3 i) + 0.1 i, with row
// and variable names.
NodeMatrix* bandSpectra(const QString& name, int rows, int cols, double shift);

// A project named name holding node; null without a node.
std::unique_ptr<NodeBase> project(const QString& name, NodeBase* node);

// The main window, 1280 wide and height high, shown; without a project file
// it loads the demo sets, as on a first start.
std::unique_ptr<MainWindow> mainWindow(int height, const QString& project = QString());

// The main window on root, saved first as the project file path; says so and
// gives null without a project or when it cannot be saved.
std::unique_ptr<MainWindow> mainWindow(int height, const QString& path, NodeBase* root);

// Runs steps once the main window has loaded its project and ends the event
// loop; the program's exit status: 0 when steps gave true.
int whenLoaded(const std::function<bool()>& steps);

// Lets the event loop run for ms milliseconds, so that windows lay out and draw.
void settle(int ms);

// Opens the project tree's rows for which open(node, index) holds, going down
// from the top through the opened ones only.
void expandTree(ProjectTreeView* view, const std::function<bool(NodeBase*, const QModelIndex&)>& open);

// The first visible action with this text among root's children.
QAction* actionNamed(QWidget& root, const QString& text);

// The ribbon's "Plot" page on top.
void showPlotPage(MainWindow& window);

// The newest MDI window active and maximized.
void maximizeNewest(MainWindow& window);

// Saves the picture (or one of the widget) as path and says so; false when it
// cannot.
bool save(const QImage& picture, const QString& path);
bool save(QWidget& widget, const QString& path);

} // namespace Shot
