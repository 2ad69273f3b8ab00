/*
 * Keeps the log in two lists that share the same message objects: one takes each message pushed,
 * the other those whose severity switch is on at that moment. Flipping a switch leaves the shown
 * list alone until updateMsg rebuilds it from the full one. Operation names sit in one
 * process-wide map that the first collector fills, so a name lookup made before any collector
 * exists finds an empty text. The text export and the name lookup both read that map, while icons
 * come from the shared Icons object.
 */
#include "MsgCollector.h"

#include "prefs/Icons.h"

#include <QMap>

namespace VLT {
namespace Interfaces {

namespace {
// A function-local static is built on first use, so the map exists whatever the order in which
// other static objects are initialised.
QMap<int, QString>& operateNames()
{
    static QMap<int, QString> m_mapOperateName;
    return m_mapOperateName;
}
} // namespace

void MsgCollector::fillOperateNames()
{
    QMap<int, QString>& map = operateNames();
    // A later collector finds the map filled and leaves it alone. The names are therefore
    // translated once, with the translators installed when the first collector was built.
    if (!map.isEmpty())
        return;
    // Gives consecutive codes to a list of names: with first 0x10100 and six texts the codes are
    // 0x10100 to 0x10105. The position in the list is the code, so inserting a name in the middle
    // shifts all names after it.
    auto run = [&map](int first, const QList<const char*>& texts) {
        int code = first;
        for (const char* text : texts)
            map.insert(code++, tr(text));
    };
    map.insert(0x0, QString());
    map.insert(0x1005, tr("Batch Processing."));
    run(0x10100, {QT_TR_NOOP("Smoothing."), QT_TR_NOOP("Moving Average"), QT_TR_NOOP("Gaussian Filter"),
                  QT_TR_NOOP("Median Filter"), QT_TR_NOOP("Savitzky-Golay"), QT_TR_NOOP("Penalized Least Squares")});
    run(0x10200, {QT_TR_NOOP("Sample Normalization"), QT_TR_NOOP("Area Normalization"), QT_TR_NOOP("Unit Vector"),
                  QT_TR_NOOP("Mean Normalization"), QT_TR_NOOP("Max Normalization"),
                  QT_TR_NOOP("Range Normalization"), QT_TR_NOOP("Peak Normalization")});
    run(0x10300, {QT_TR_NOOP("Derivative"), QT_TR_NOOP("Gap for Derivative"),
                  QT_TR_NOOP("Gap-Segment for Derivative"), QT_TR_NOOP("Savitzky-Golay for Derivative"),
                  QT_TR_NOOP("Direct Difference for Derivative")});
    run(0x10400, {QT_TR_NOOP("Baseline Remove"), QT_TR_NOOP("airPLS to Correct Background"),
                  QT_TR_NOOP("Manual Operation to Correct Background"),
                  QT_TR_NOOP("Offset Method  to Correct Background")});
    map.insert(0x10500, tr("SNV Transformation"));
    map.insert(0x10600, tr("De-trending."));
    map.insert(0x10700, tr("MSC"));
    map.insert(0x10800, tr("OSC"));
    map.insert(0x10900, tr("Deresolve"));
    map.insert(0x10a00, tr("Reduce Average"));
    map.insert(0x10b00, tr("Data Transpose"));
    map.insert(0x10c00, tr("Add Noise"));
    map.insert(0x10d00, tr("Interpolatation"));
    map.insert(0x10e00, tr("Weights"));
    map.insert(0x10f00, tr("Variable Scaling."));
    map.insert(0x11000, tr("Quantile"));
    map.insert(0x11100, tr("Filling Missing Values"));
    map.insert(0x11200, tr("Replace Zeros"));
    map.insert(0x11300, tr("Set Zeros"));
    // Counting from 0x11500, Divide is the fourth entry and gets 0x11503, and Abs, the nineteenth,
    // gets 0x11512.
    run(0x11500, {QT_TR_NOOP("Calculation"), QT_TR_NOOP("Add"), QT_TR_NOOP("Subtract"), QT_TR_NOOP("Divide"),
                  QT_TR_NOOP("Multiply"), QT_TR_NOOP("Log10"), QT_TR_NOOP("Log2"), QT_TR_NOOP("Log"),
                  QT_TR_NOOP("Exp"), QT_TR_NOOP("Exp2"), QT_TR_NOOP("Exp10"), QT_TR_NOOP("Power"),
                  QT_TR_NOOP("Sqrt"), QT_TR_NOOP("Square"), QT_TR_NOOP("Floor"), QT_TR_NOOP("Ceil"),
                  QT_TR_NOOP("Round"), QT_TR_NOOP("Sign"), QT_TR_NOOP("Abs")});
    run(0x11600, {QT_TR_NOOP("Alignment"), QT_TR_NOOP("Manual Operation for Alignment"),
                  QT_TR_NOOP("COW (Correlation Optimized Warping) Method for Alignment")});
    // These codes lie 0x100 or more apart, with gaps such as 0x20e00 and 0x21200, so each is
    // written out instead of being counted up by run. QT_TR_NOOP only marks the literals for
    // translation; the loop below calls tr on them.
    const QList<QPair<int, const char*>> models = {
        {0x20100, QT_TR_NOOP("X")},       {0x20200, QT_TR_NOOP("X-Y")},      {0x20300, QT_TR_NOOP("PCA")},
        {0x20400, QT_TR_NOOP("PCR")},     {0x20500, QT_TR_NOOP("MCR")},      {0x20600, QT_TR_NOOP("K-means")},
        {0x20700, QT_TR_NOOP("K-medians")}, {0x20800, QT_TR_NOOP("KNN")},    {0x20900, QT_TR_NOOP("ANN")},
        {0x20a00, QT_TR_NOOP("HCA")},     {0x20b00, QT_TR_NOOP("MLR")},      {0x20c00, QT_TR_NOOP("PLS")},
        {0x20d00, QT_TR_NOOP("O-PLS")},   {0x20f00, QT_TR_NOOP("L-PLS")},    {0x21000, QT_TR_NOOP("PLS-DA")},
        {0x21100, QT_TR_NOOP("O-PLS-DA")}, {0x21300, QT_TR_NOOP("PCA-MD")},  {0x21400, QT_TR_NOOP("LDA")},
        {0x21500, QT_TR_NOOP("SVM")},     {0x21600, QT_TR_NOOP("SVR")},      {0x21700, QT_TR_NOOP("SIMCA")},
        {0x21800, QT_TR_NOOP("PLS2-DA")}, {0x21900, QT_TR_NOOP("SVC")},      {0x21a00, QT_TR_NOOP("PLS2")},
        {0x21b00, QT_TR_NOOP("PDS")},     {0x21c00, QT_TR_NOOP("CCA")},      {0x21d00, QT_TR_NOOP("SB")},
        {0x21e00, QT_TR_NOOP("TR")},
    };
    for (const auto& m : models)
        map.insert(m.first, tr(m.second));
    run(0x30100, {QT_TR_NOOP("CARS(PLS)"), QT_TR_NOOP("Fisher Ratio")});
    run(0x30200, {QT_TR_NOOP("MC-UVE"), QT_TR_NOOP("MC-UVE(O-PLS)"), QT_TR_NOOP("MC-UVE(O-PLS-DA)"),
                  QT_TR_NOOP("MC-UVE(PCR)"), QT_TR_NOOP("MC-UVE(PLS)"), QT_TR_NOOP("MC-UVE(PLS-DA)")});
    run(0x30300, {QT_TR_NOOP("MIA"), QT_TR_NOOP("MIA(SVC)"), QT_TR_NOOP("MIA(SVR)")});
    run(0x30400, {QT_TR_NOOP("MWPLS"), QT_TR_NOOP("Random Frog(PLS)"), QT_TR_NOOP("Random Frog(PLS-DA)"),
                  QT_TR_NOOP("S-plot(O-PLS)"), QT_TR_NOOP("S-plot(O-PLS-DA)")});
    run(0x30500, {QT_TR_NOOP("SR"), QT_TR_NOOP("SR(O-PLS)"), QT_TR_NOOP("SR(O-PLS-DA)"), QT_TR_NOOP("SR(PCR)"),
                  QT_TR_NOOP("SR(PLS)"), QT_TR_NOOP("SR(PLS-DA)")});
    run(0x30600, {QT_TR_NOOP("Stepwise MLR"), QT_TR_NOOP("Unweighted W"), QT_TR_NOOP("Weighted W")});
    run(0x30700, {QT_TR_NOOP("UVE"), QT_TR_NOOP("UVE(O-PLS)"), QT_TR_NOOP("UVE(O-PLS-DA)"), QT_TR_NOOP("UVE(PCR)"),
                  QT_TR_NOOP("UVE(PLS)"), QT_TR_NOOP("UVE(PLS-DA)")});
    run(0x30800, {QT_TR_NOOP("VIP"), QT_TR_NOOP("VIP(O-PLS)"), QT_TR_NOOP("VIP(O-PLS-DA)"), QT_TR_NOOP("VIP(PCR)"),
                  QT_TR_NOOP("VIP(PLS)"), QT_TR_NOOP("VIP(PLS-DA)")});
}

MsgCollector::MsgCollector(QObject* parent) : QObject(parent)
{
    fillOperateNames();
}

MsgCollector::~MsgCollector()
{
    clearAll();
}

const QString& MsgCollector::timeStampFormat()
{
    static const QString format = QStringLiteral("yyyy/MM/dd  hh:mm:ss");
    return format;
}

// A state other than 0, 1 or 2 matches no switch, so such a message is kept in the full list but
// never enters the shown one.
bool MsgCollector::passes(const Msg& msg) const
{
    return (msg.state == 0 && m_bShowInfo) || (msg.state == 1 && m_bShowWarning) || (msg.state == 2 && m_bShowError);
}

void MsgCollector::pushBackMsg(QSharedPointer<Msg> msg)
{
    pushBackMsg(msg, QDateTime::currentDateTime());
}

void MsgCollector::pushBackMsg(QSharedPointer<Msg> msg, const QDateTime& at)
{
    if (!msg)
        return;
    // The stamp takes 20 characters and the gap 5, so the original text starts at offset 25.
    // Pushing the same object again would put a second stamp in front of the first.
    msg->text = at.toString(timeStampFormat()) + QStringLiteral("     ") + msg->text;
    // The switches are read here as they stand now, so a new message obeys a change at once, even
    // before updateMsg is called.
    if (passes(*msg))
        m_listShown.append(msg);
    m_listAll.append(msg);
}

void MsgCollector::updateMsg()
{
    // Rebuilding from the full list keeps the order of arrival and brings back messages that were
    // hidden earlier.
    m_listShown.clear();
    for (const QSharedPointer<Msg>& msg : m_listAll)
        if (passes(*msg))
            m_listShown.append(msg);
}

void MsgCollector::clearAll()
{
    m_listShown.clear();
    m_listAll.clear();
}

// Exports the shown messages only, one line each, numbered from 1 on each call. The text column
// already begins with the time stamp that pushBackMsg added.
QString MsgCollector::toString() const
{
    const QString nine(9, QLatin1Char(' '));
    QString out;
    int number = 1;
    for (const QSharedPointer<Msg>& msg : m_listShown) {
        out += QString::number(number++) + nine;
        if (msg->state == 0)
            out += tr("Information") + QString(12, QLatin1Char(' '));
        else if (msg->state == 2)
            out += tr("Errors") + QString(11, QLatin1Char(' '));
        else if (msg->state == 1)
            out += tr("Warning.") + nine;
        out += *getMsgOperteName(msg->operation) + nine;
        out += msg->text + QStringLiteral("\r\n");
    }
    return out;
}

// The returned pointer refers to static storage, either the map's value or the shared empty
// string, so it is never null and the caller must not delete it. It stays valid because the map is
// not changed once filled.
const QString* MsgCollector::getMsgOperteName(int operation)
{
    static const QString empty;
    const QMap<int, QString>& map = operateNames();
    auto it = map.constFind(operation);
    return it == map.constEnd() ? &empty : &it.value();
}

const QIcon* MsgCollector::getMsgOperteIcon(int operation)
{
    return Icons::Instance()->getOperateIcon(operation);
}

const QIcon* MsgCollector::getMsgStateIcon(int state)
{
    return Icons::Instance()->getStateIcon(state);
}

} // namespace Interfaces
} // namespace VLT
