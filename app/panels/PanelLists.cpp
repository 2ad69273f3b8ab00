/*
 * Fills combo boxes with translated texts, each carrying its stored value as item data, and
 * selects entries by that value. Position and value often differ, so callers should read the item
 * data. The fill functions append through addEntries without clearing, so a list filled twice
 * holds duplicates.
 */
#include "panels/PanelLists.h"

#include <QComboBox>
#include <QCoreApplication>

namespace PanelLists {

namespace {
// Translations are looked up under this context name; changing it leaves the texts untranslated
// until the translation files follow.
const char* const kContext = "ParameterPanels";
}

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Qt selects the first item added to an empty list, so a fresh list starts on its first entry.
void addEntries(QComboBox* list, std::initializer_list<std::pair<const char*, QVariant>> entries)
{
    for (const auto& entry : entries)
        list->addItem(translated(entry.first), entry.second);
}

void fillCentring(QComboBox* list, const char* minText)
{
    addEntries(list, {{"None", -1}, {"Mean", 0}, {"Median", 1}, {minText, 2}});
}

// Values do not follow positions: 0 is the third entry, after None (-1) and Standard Deviation
// (1). Without rangeAndMad, 3 and 4 cannot be selected.
void fillScaling(QComboBox* list, bool rangeAndMad)
{
    addEntries(list, {{"None", -1},
                      {"Standard Deviation", 1},
                      {"Square Standard Deviation", 0},
                      {"Interquartile Range(IQR)", 2}});
    if (rangeAndMad)
        addEntries(list, {{"Range", 3}, {"Median Absolute Deviation", 4}});
}

// Only the fourth text varies between callers; its stored value stays 3.
void fillCvMethod(QComboBox* list, const char* fourthText)
{
    addEntries(list, {{"Leav-one-out(LOO)", 0},
                      {"Random", 1},
                      {"Systematic Selection(Mode 112233)", 2},
                      {fourthText, 3},
                      {"Custom", 4}});
}

// The stored values start at 10, so position 0 means 10.
void fillYOrder(QComboBox* list)
{
    addEntries(list, {{"Original", 10}, {"Sorted", 11}});
}

void fillDistance(QComboBox* list)
{
    addEntries(list, {{"Euclidean Distance", 0},
                      {"Squared Euclidean", 1},
                      {"Standardized Euclidean", 2},
                      {"Mahalanobis", 3},
                      {"City Block", 4},
                      {"Kowalski", 5},
                      {"Chebychev", 6},
                      {"Absolute Cosine(c)", 7},
                      {"Absolute Cosine(1-|c|)", 8},
                      {"Correlation Coefficient(r)", 9},
                      {"Absolute Correlation Coefficient(1-|r|)", 10},
                      {"Hamming.", 11},
                      {"Jaccard Coefficient", 12},
                      {"Spearman Rank Correlation", 13},
                      {"Kendall's tau Correlation", 14},
                      {"Bray Curtis", 15}});
}

// True sits at position 0, so treating the position as a bool would invert the answer.
void fillYesNo(QComboBox* list)
{
    addEntries(list, {{"True", true}, {"False", false}});
}

// The first match wins. Without a match the selection stays as it was, and false lets the caller
// deal with the unshown value.
bool selectByValue(QComboBox* list, const QVariant& value)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i) == value) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace PanelLists
