#pragma once
// The cross-validation segment table shared by the model and the
// variable-selection dialogs: column 0 the segment number, column 1 its
// sample count, column 2 its sample numbers (from 1, comma-separated).

#include <QString>
#include <QStringList>

#include <armadillo>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace SegmentTable {

// The controls of a cross-validation tab.
struct PageWidgets
{
    QComboBox* method = nullptr;
    QSpinBox* segments = nullptr;
    QSpinBox* perSegment = nullptr;
    QTableWidget* table = nullptr;
    QLineEdit* current = nullptr;     // samples of the current segment
    QPushButton* select = nullptr;    // picks them from the data
    QLineEdit* notFound = nullptr;    // samples in no segment, read-only
};

// Lays the controls out on page: the method list with the two counts on top,
// the table, the current segment and the samples in no segment below. The
// current segment's field and its button start disabled.
PageWidgets buildPage(QWidget* page, const QStringList& methods, const QString& selectText);

QStringList trimmedParts(const QString& text);
QString cellText(const QTableWidget* table, int row, int col);
void setCell(QTableWidget* table, int row, int col, const QString& text);

// The distinct sample numbers 1..n of a typed list, ascending, comma-joined.
QString samplesWithin(const QString& text, int n);

// Takes the samples of row `current` out of the other rows among the first
// `rows`, then recounts every row.
void removeTakenAndRecount(QTableWidget* table, int current, int rows);

// The sample numbers 1..n that no row among the first `rows` holds.
QStringList samplesInNoSegment(const QTableWidget* table, int rows, int n);

// One row per segment of a fold vector (one 0-based segment per sample), in
// ascending segment order.
void fillFromIndex(QTableWidget* table, const arma::Col<unsigned int>& index);

// Adds empty rows or drops trailing rows until the table has `rows`; returns
// how many rows were dropped.
int resizeRows(QTableWidget* table, int rows);

// The fold vector of n samples a hand-made table describes: the samples of
// the k-th non-empty row go to segment k, samples no row names to 0.
arma::Col<unsigned int> indexFromRows(const QTableWidget* table, int n);

} // namespace SegmentTable
