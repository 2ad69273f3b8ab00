/*
 * Passes texts to and from two labels held as global pointers. While a pointer is null, its setter
 * drops the text without keeping it for later, and its getter returns a null QString.
 */
#include "StatusBarInfo.h"

#include <QLabel>

QLabel* statusBarCellInfoLabel = nullptr;
QLabel* statusBarMatrixSizeLabel = nullptr;

void setStatusBarCellInfo(const QString& text)
{
    if (statusBarCellInfoLabel != nullptr)
        statusBarCellInfoLabel->setText(text);
}

void setStatusBarMatrixSize(const QString& text)
{
    if (statusBarMatrixSizeLabel != nullptr)
        statusBarMatrixSizeLabel->setText(text);
}

QString statusBarCellInfo()
{
    return statusBarCellInfoLabel != nullptr ? statusBarCellInfoLabel->text() : QString();
}

QString statusBarMatrixSize()
{
    return statusBarMatrixSizeLabel != nullptr ? statusBarMatrixSizeLabel->text() : QString();
}
