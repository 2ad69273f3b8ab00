#pragma once
// The main window's commands that import one file: choose the file, remember
// its folder, run the import dialog on the project root and let the main
// window show the node the dialog reports.

#include <QString>

#include <functional>

class QDialog;
class QObject;

namespace VLT {
namespace Interfaces {
class NodeBase;
}
}

namespace DataLoading {

// What the commands need from the program around them; tests replace it.
struct Hooks
{
    // Default: QFileDialog::getOpenFileName without parent. Empty when cancelled.
    std::function<QString(const QString& title, const QString& startFolder,
                          const QString& filter)>
        chooseFile;
    // Default: QDialog::exec.
    std::function<int(QDialog& dialog)> runDialog;
    // The remembered folder where file choosers start; default: the preference store's.
    std::function<QString()> openPath;
    std::function<void(const QString& folder)> setOpenPath;
};

Hooks& hooks();

// Each connects the dialog's hand-over signal to the receiver's slot
// update_open_currentProject(QString).
void loadASCIIFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root);
void loadExcelFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root);
void loadMatFile(QObject* mainWindow, VLT::Interfaces::NodeBase* root);

} // namespace DataLoading
