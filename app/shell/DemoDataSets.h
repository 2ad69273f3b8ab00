#pragma once
// Where the demo data sets lie, and the sample lists the corn sets are cut into.

#include <QString>
#include <QVector>

namespace DemoData {

// "dataset/" beside the program (with a trailing "/"), unless setFolder chose
// another folder: the widget tests keep the demo sets out of their windows.
QString folder();
// An empty folder restores the default.
void setFolder(const QString& folder);

// begin, begin + 1, ... end - 1.
QVector<int> range(int begin, int end);
// The samples first ... last (1-based positions) of the fixed order of 80,
// as 0-based indices; those not below rows are left out.
QVector<int> fixedOrder(int first, int last, int rows);
// Every third sample from 0 ("Test"), and the two after each ("Train").
QVector<int> everyThird(int rows);
QVector<int> betweenThirds(int rows);

} // namespace DemoData
