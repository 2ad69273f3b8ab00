#pragma once
// The choice lists that several parameter panels share. Every entry carries
// the value it stands for as item data; panels select and read by that value.

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class QComboBox;

namespace PanelLists {

// Appends entries (text, value); the texts are translated in the panels' context.
void addEntries(QComboBox* list, std::initializer_list<std::pair<const char*, QVariant>> entries);

// "None" -1, "Mean" 0, "Median" 1, then minText 2.
void fillCentring(QComboBox* list, const char* minText = "Min");
// "None" -1, "Standard Deviation" 1, "Square Standard Deviation" 0,
// "Interquartile Range(IQR)" 2; with rangeAndMad also "Range" 3 and
// "Median Absolute Deviation" 4.
void fillScaling(QComboBox* list, bool rangeAndMad = false);
// Cross-validation schemes 0 to 4; fourthText names the 123123 scheme.
void fillCvMethod(QComboBox* list, const char* fourthText = "Systematic Selection(Mode 123123)");
// "Original" 10, "Sorted" 11.
void fillYOrder(QComboBox* list);
// The sixteen distance measures, codes 0 to 15.
void fillDistance(QComboBox* list);
// "True" true, "False" false.
void fillYesNo(QComboBox* list);

// Makes current the first entry whose value equals value; false (and the
// selection unchanged) when no entry carries it.
bool selectByValue(QComboBox* list, const QVariant& value);

QString translated(const char* text);

} // namespace PanelLists
