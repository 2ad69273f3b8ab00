#pragma once
// Pieces the model dialogs share when they add a page of method parameters
// to the frame: the page itself, its editors and the row layout that closes
// up when a row is hidden.

#include <QPair>
#include <QString>
#include <QVector>

class ModelBaseDialog;
class QComboBox;
class QGridLayout;
class QSpinBox;
class QWidget;

namespace MethodPage {

// A page with a grid over a stretch, inserted second in the frame's tabs.
QWidget* insert(ModelBaseDialog& dialog, const QString& title, QGridLayout*& grid);
QComboBox* combo(QWidget* parent, const char* name);
QSpinBox* spin(QWidget* parent, const char* name, int minimum, int maximum);
// Window title, icon (a name under :/res/) and, when positive, minimum width.
void dress(ModelBaseDialog& dialog, int minimumWidth, const QString& title, const QString& icon);
// Selects the entry carrying value; leaves the selection alone when none does.
void selectByData(QComboBox* list, int value);

using Row = QPair<QWidget*, QWidget*>;
// Lays the rows out afresh from row 0, a label in column 0 and its editor in
// column 1 (stretching); the widgets of dropped leave the grid.
void placeRows(QGridLayout* grid, const QVector<Row>& rows, const QVector<QWidget*>& dropped);

} // namespace MethodPage
