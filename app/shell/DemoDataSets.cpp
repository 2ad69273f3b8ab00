/*
 * Keeps the demo data folder in one function-local static that setFolder writes and folder reads,
 * and builds the 0-based row lists that split a data set. The lists follow from their arguments
 * and the fixed table alone, so a split comes out the same at every call.
 */
#include "DemoDataSets.h"

#include <QCoreApplication>

namespace DemoData {

namespace {
QString& chosenFolder()
{
    static QString folder;
    return folder;
}

// Sample numbers 1 ... 80 in the order the calibration and validation sets take them.
const int kFixedOrder[80] = {
    75, 55, 25, 16, 73, 71, 77, 37, 15, 79, 22, 32, 17, 42, 56, 57, 4,  28, 51, 13,
    60, 80, 38, 11, 34, 8,  63, 78, 46, 43, 6,  48, 9,  44, 74, 68, 36, 67, 72, 59,
    61, 64, 65, 47, 21, 10, 76, 19, 54, 53, 40, 12, 62, 70, 31, 35, 49, 30, 7,  18,
    69, 33, 52, 41, 2,  5,  50, 58, 39, 1,  26, 3,  66, 20, 45, 14, 27, 29, 24, 23};
} // namespace

QString folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dataset/");
}

void setFolder(const QString& folder)
{
    chosenFolder() = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QVector<int> range(int begin, int end)
{
    QVector<int> out;
    for (int i = begin; i < end; ++i)
        out << i;
    return out;
}

QVector<int> fixedOrder(int first, int last, int rows)
{
    QVector<int> out;
    for (int position = first; position <= last && position <= 80; ++position) {
        // A file with fewer samples than the order assumes keeps only its own.
        const int index = kFixedOrder[position - 1] - 1;
        // fixedOrder(1, 3, 60) meets samples 75, 55 and 25, that is indices 74, 54 and 24; 74 is
        // dropped and two rows remain.
        if (index < rows)
            out << index;
    }
    return out;
}

QVector<int> everyThird(int rows)
{
    QVector<int> out;
    for (int i = 0; i < rows; i += 3)
        out << i;
    return out;
}

QVector<int> betweenThirds(int rows)
{
    QVector<int> out;
    for (int i = 0; i < rows; i += 3) {
        // With 8 rows the last round has i = 6: row 7 is taken, row 8 does not exist.
        if (i + 1 < rows)
            out << i + 1;
        if (i + 2 < rows)
            out << i + 2;
    }
    return out;
}

} // namespace DemoData
