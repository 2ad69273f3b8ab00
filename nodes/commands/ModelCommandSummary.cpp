/*
 * Builds the numbered text that describes a model command's settings. Small functions turn one
 * value each into a translated line, and the layout functions join those lines in a fixed order
 * with fixed numbers. The caller supplies the finished algorithm line, because its wording depends
 * on the method. An unknown code gives an empty string, which disappears when the lines are
 * joined. The text uses the translation active at the time of the call and does not follow a later
 * language change.
 */
#include "commands/ModelCommandSummary.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {

namespace {

// The template is also the lookup key for its translation, so a change to its wording or spacing
// detaches the existing translations and the source text is shown instead.
QString numbered(const char* context, const char* text, int number)
{
    return QCoreApplication::translate(context, text).arg(number);
}

QString numberedValue(const char* context, const char* text, int number, int value)
{
    // Each arg call replaces the lowest-numbered placeholder left, so the order of the calls
    // matters: number 4 and value 7 turn "%1  K-fold = %2" into "4  K-fold = 7".
    return QCoreApplication::translate(context, text).arg(number).arg(value);
}

} // namespace

QString ModelCommandSummary::plsAlgorithmLine(const char* context, int number, int algorithm)
{
    // The codes are those stored in the project file, so a new algorithm needs a new number rather
    // than a reused one.
    switch (algorithm) {
    case 0: return numbered(context, "%1  Algorithm = SIMPLS\n", number);
    case 1: return numbered(context, "%1  Algorithm = NIPALS\n", number);
    case 2: return numbered(context, "%1  Algorithm = Kernel PLS\n", number);
    case 3: return numbered(context, "%1  Algorithm = O-PLS\n", number);
    default: return QString();
    }
}

QString ModelCommandSummary::pcrAlgorithmLine(const char* context, int number, int algorithm)
{
    switch (algorithm) {
    case 0: return numbered(context, "%1  Algorithm = SVD\n", number);
    case 1: return numbered(context, "%1  Algorithm = NIPALS\n", number);
    default: return QString();
    }
}

QString ModelCommandSummary::cvYOrderLine(const char* context, int number, int cvYOrder)
{
    // These codes begin at 10, so the 0 of a freshly constructed parameter block gives no line.
    switch (cvYOrder) {
    case 10: return numbered(context, "%1  Cross-validation Y Order = Original\n", number);
    case 11: return numbered(context, "%1  Cross-validation Y Order = Sorted\n", number);
    default: return QString();
    }
}

QString ModelCommandSummary::cvTypeLine(const char* context, int number, int cvType)
{
    switch (cvType) {
    case 0: return numbered(context, "%1  Cross-validation Method = Leave-One-Out(LOO)\n", number);
    case 1: return numbered(context, "%1  Cross-validation Method = Random\n", number);
    case 2: return numbered(context, "%1  Cross-validation Method = Systematic 112233\n", number);
    case 3: return numbered(context, "%1  Cross-validation Method = Systematic 123123\n", number);
    case 4: return numbered(context, "%1  Cross-validation Method = Custom\n", number);
    default: return QString();
    }
}

// Written for whatever number is passed; the choice of cross-validation method is not consulted
// here.
QString ModelCommandSummary::foldLine(const char* context, int number, int nFold)
{
    return numberedValue(context, "%1  K-fold = %2\n", number, nFold);
}

QString ModelCommandSummary::startIndexLine(const char* context, int number, int nStartIndex)
{
    return numberedValue(context, "%1  Starting Sample for Cross-validation Division = %2\n",
                         number, nStartIndex);
}

QString ModelCommandSummary::maxPCLine(const char* context, int number, int nMaxPC)
{
    return numberedValue(context, "%1  Maximum Number of PCs = %2\n", number, nMaxPC);
}

QString ModelCommandSummary::centerLine(const char* context, int number, int centerMethod)
{
    // None is -1 while 0 means Mean, so a parameter block left at its defaults is described as
    // mean centring.
    switch (centerMethod) {
    case 0: return numbered(context, "%1  Centering Method = Mean\n", number);
    case 1: return numbered(context, "%1  Centering Method = Median\n", number);
    case 2: return numbered(context, "%1  Centering Method = Min\n", number);
    case -1: return numbered(context, "%1  Centering Method = None\n", number);
    default: return QString();
    }
}

QString ModelCommandSummary::scaleLine(const char* context, int number, int scaleMethod)
{
    // As with centring, -1 stands for None and 0 is a real method.
    switch (scaleMethod) {
    case 0: return numbered(context, "%1  Scaling Method = Square Standard Deviation\n", number);
    case 1: return numbered(context, "%1  Scaling Method= Standard Deviation\n", number);
    case 2: return numbered(context, "%1  Scaling Method = Interquartile Range\n", number);
    case 3: return numbered(context, "%1  Scaling Method = Range\n", number);
    case 4: return numbered(context, "%1  Scaling Method = Median Absolute Deviation\n", number);
    case -1: return numbered(context, "%1  Scaling Method = None\n", number);
    default: return QString();
    }
}

QString ModelCommandSummary::cvBlockLine(const char* context, int number, int cvType, int nFold)
{
    // Only the three schemes that divide by a fold count have wording here. Types 0 and 4, which
    // cvTypeLine does name, give an empty string.
    switch (cvType) {
    case 1:
        return numberedValue(context,
                             "%1  Validation Method: Cross-validation\n      Random\n      K-fold = %2\n",
                             number, nFold);
    case 2:
        return numberedValue(context,
                             "%1  Validation Method: Cross-validation\n      Systematic (112233 Mode)\n      K-fold = %2\n",
                             number, nFold);
    case 3:
        return numberedValue(context,
                             "%1  Validation Method: Cross-validation\n      Systematic (123123 Mode)\n      K-fold = %2\n",
                             number, nFold);
    default:
        return QString();
    }
}

QString ModelCommandSummary::varSelLines(const char* context, const QString& algorithmLine, int nMaxPC,
                                         int centerMethod, int scaleMethod)
{
    // The algorithm line is expected to carry number 1 and its own line break, since nothing is
    // inserted between the parts.
    return algorithmLine + maxPCLine(context, 2, nMaxPC) + centerLine(context, 3, centerMethod)
           + scaleLine(context, 4, scaleMethod);
}

QString ModelCommandSummary::standard(const char* context, const QString& algorithmLine,
                                      const ModelCommandParameters& p)
{
    return algorithmLine + cvYOrderLine(context, 2, p.CV_Y_Order)
           + cvTypeLine(context, 3, p.CV_Type) + foldLine(context, 4, p.nFold)
           + startIndexLine(context, 5, p.nStartIndex) + maxPCLine(context, 6, p.nMaxPC)
           + centerLine(context, 7, p.CenterMethod) + scaleLine(context, 8, p.ScaleMethod);
}

QString ModelCommandSummary::o2pls(const char* context, const QString& algorithmLine,
                                   const ModelCommandParameters& p)
{
    // Method and folds share entry 2, so later settings have one number less than in the standard
    // layout: the component limit is 5 here and 6 there. With CV_Type 0 the whole entry is absent
    // and the text goes from 1 to 3.
    return algorithmLine + cvBlockLine(context, 2, p.CV_Type, p.nFold)
           + cvYOrderLine(context, 3, p.CV_Y_Order) + startIndexLine(context, 4, p.nStartIndex)
           + maxPCLine(context, 5, p.nMaxPC) + centerLine(context, 6, p.CenterMethod)
           + scaleLine(context, 7, p.ScaleMethod);
}

} // namespace Interfaces
} // namespace VLT
