/*
 * Builds the translated text lines that describe the settings of a clustering command, each led by
 * a number. The distance, Minkowski and linkage methods pick a template and pass it to the line
 * overloads, which translate it in the caller's context and fill the placeholders. A code without
 * a template gives an empty string.
 */
#include "commands/ClusterCommandSummary.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {

QString ClusterCommandSummary::line(const char* context, const char* text, int number)
{
    return QCoreApplication::translate(context, text).arg(number);
}

QString ClusterCommandSummary::line(const char* context, const char* text, int number, int value)
{
    // Arguments fill the lowest placeholder first: "%1  p = %2" with 3 and 4 reads "3  p = 4".
    return QCoreApplication::translate(context, text).arg(number).arg(value);
}

QString ClusterCommandSummary::line(const char* context, const char* text, int number, double value)
{
    // Uses the default number format of up to six significant digits, so 0.12345678 shows as
    // 0.123457.
    return QCoreApplication::translate(context, text).arg(number).arg(value);
}

QString ClusterCommandSummary::distanceLine(const char* context, int number, int distanceType)
{
    // The position is the code, 0 for Euclidean up to 15 for Bray Curtis, so entries must keep
    // their order.
    static const char* const texts[] = {
        "%1  Distance Type = Euclidean\n",
        "%1  Distance Type = Squared Euclidean\n",
        "%1  Distance Type = Standardized Euclidean\n",
        "%1  Distance Type = Mahalanobis\n",
        "%1  Distance Type = City Block\n",
        "%1  Distance Type = Minkowski\n",
        "%1  Distance Type = Chebychev\n",
        "%1  Distance Type = Cosine\n",
        "%1  Distance Type = Absolute Cosine\n",
        "%1  Distance Type = Correlation\n",
        "%1  Distance Type = Absolute Correlation\n",
        "%1  Distance Type = Hamming\n",
        "%1  Distance Type = Jaccard\n",
        "%1  Distance Type = Spearman Rank Correlation\n",
        "%1  Distance Type = Kendall tau\n",
        "%1  Distance Type = Bray Curtis\n",
    };
    if (distanceType < 0 || distanceType >= int(sizeof(texts) / sizeof(texts[0])))
        return QString();
    return line(context, texts[distanceType], number);
}

QString ClusterCommandSummary::minkowskiLine(const char* context, int number, int p)
{
    return line(context, "%1  p = %2\n", number, p);
}

QString ClusterCommandSummary::linkageLine(const char* context, int number, int linkage)
{
    // The literals are also the translation keys, spaces included; a changed character falls back
    // to the untranslated text.
    switch (linkage) {
    case 0: return line(context, "%1  Linkage Method = Single Linkage\n", number);
    case 1: return line(context, "%1  Linkage Method = Complete Linkage\n", number);
    case 2: return line(context, "%1   Linkage Method = average_linkage\n", number);
    case 3: return line(context, "%1  Linkage Method = Median Linkage\n", number);
    case 4: return line(context, "%1  Linkage Method = Ward Method\n", number);
    default: return QString();
    }
}

} // namespace Interfaces
} // namespace VLT
