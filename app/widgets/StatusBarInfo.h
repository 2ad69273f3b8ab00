#pragma once
// The two permanent texts of the main window's status bar: the clicked cell
// and the size of the shown matrix. Without a main window they do nothing.

#include <QString>

class QLabel;

// Set by the main window when it builds its status bar; cleared when the labels go.
extern QLabel* statusBarCellInfoLabel;
extern QLabel* statusBarMatrixSizeLabel;

void setStatusBarCellInfo(const QString& text);
void setStatusBarMatrixSize(const QString& text);
QString statusBarCellInfo();
QString statusBarMatrixSize();
