/*
 * Checks the message log from the single record up to the static entry point. Msg is a value with
 * a text, a state and an operation code. MsgCollector writes a time stamp into a shared Msg, keeps
 * a full and a filtered list and prints them as lines; MsgTableViewModel shows a collector as
 * rows; ReportMsg hands a message on to a model and a collector set beforehand. Call order
 * matters: a changed filter reaches stored messages through updateMsg, and the model is given its
 * collector again after a clear.
 */
#include "core/MsgCollector.h"
#include "core/MsgTableViewModel.h"
#include "core/ReportMsg.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QSignalSpy>

using namespace VLT::Interfaces;

namespace {

QSharedPointer<Msg> make(const QString& text, int state, int operation = 0)
{
    return QSharedPointer<Msg>::create(text, state, operation);
}

// Single-digit month, day, hour, minute and second show the zero padding: 9:05:07 must print as
// 09:05:07.
const QDateTime kAt(QDate(2015, 6, 1), QTime(9, 5, 7));

// Works on messages that went through pushBackMsg, since that call puts the stamp in front. The
// stamp takes 10 + 2 + 8 = 20 characters and the blanks 5, which gives the 25 cut off here.
QStringList texts(const QList<QSharedPointer<Msg>>& list)
{
    QStringList out;
    for (const auto& m : list)
        out << m->text.mid(25);   // past the time stamp and its five blanks
    return out;
}

} // namespace

TEST(Msg, DefaultsAndCopies)
{
    const Msg empty;
    EXPECT_EQ(empty.state, 0);
    EXPECT_EQ(empty.operation, 0);
    EXPECT_TRUE(empty.text.isEmpty());
    Msg m("text", 2, 0x20c00);
    Msg copy(m);
    m.text = "changed";
    EXPECT_EQ(copy.text, "text");
    EXPECT_EQ(copy.state, 2);
    EXPECT_EQ(copy.operation, 0x20c00);
}

TEST(MsgCollector, TimeStampsAndTextForm)
{
    MsgCollector collector;
    EXPECT_EQ(collector.toString(), QString());

    auto done = make("Done", 0, 0x20c00);
    collector.pushBackMsg(done, kAt);
    // The collector changes the shared message itself, so the caller's pointer sees the stamped
    // text.
    EXPECT_EQ(done->text, "2015/06/01  09:05:07     Done");
    const QString nine(9, ' ');
    // One row is number, state text, operation name and stamped message, closed by a CRLF. The gap
    // after the state text depends on the state: 12 blanks after Information, 11 after Errors, 9
    // after "Warning.".
    EXPECT_EQ(collector.toString(),
              "1" + nine + "Information" + QString(12, ' ') + "PLS" + nine + "2015/06/01  09:05:07     Done\r\n");

    collector.pushBackMsg(make("bad", 2, 0x20e00), kAt);      // code without a name
    collector.pushBackMsg(make("careful", 1, 0x1005), kAt);
    // The text ends with a CRLF, so a plain split would give a fourth, empty part and the size
    // check would fail.
    const QStringList lines = collector.toString().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // An operation code without a name leaves its column empty, so the 11 and the 9 blanks run
    // together.
    EXPECT_EQ(lines[1], "2" + nine + "Errors" + QString(11, ' ') + nine + "2015/06/01  09:05:07     bad");
    EXPECT_EQ(lines[2], "3" + nine + "Warning." + nine + "Batch Processing." + nine +
                            "2015/06/01  09:05:07     careful");

    // The live clock uses the same form.
    auto now = make("x", 0);
    collector.pushBackMsg(now);
    // The clock value can't be known here, so just the form of the first 20 characters is checked.
    EXPECT_TRUE(QDateTime::fromString(now->text.left(20), "yyyy/MM/dd  hh:mm:ss").isValid());

    // The same shared message logged twice carries two stamps.
    collector.pushBackMsg(done, kAt);
    EXPECT_TRUE(done->text.startsWith("2015/06/01  09:05:07     2015/06/01  09:05:07     Done"));
    // Five entries: Done, bad, careful, x and Done again. The null pointer pushed next is ignored
    // and leaves the count as it is.
    EXPECT_EQ(collector.getAllMsgList().size(), 5);
    collector.pushBackMsg(QSharedPointer<Msg>());
    EXPECT_EQ(collector.getAllMsgList().size(), 5);
}

// A push is filtered with the flags in force at that moment, while the full list takes the message
// regardless. State 3 belongs to none of the three filters, so "odd" is counted among the 4 stored
// messages but stays out of the filtered list whatever the flags are.
TEST(MsgCollector, FiltersApplyOnUpdate)
{
    MsgCollector collector;
    collector.setWarringChecked(false);
    collector.pushBackMsg(make("i1", 0), kAt);
    collector.pushBackMsg(make("w1", 1), kAt);
    collector.pushBackMsg(make("e1", 2), kAt);
    collector.pushBackMsg(make("odd", 3), kAt);
    EXPECT_EQ(texts(collector.getMsgList()), QStringList({"i1", "e1"}));
    EXPECT_EQ(collector.getAllMsgList().size(), 4);

    collector.setWarringChecked(true);
    // Setting a flag alone leaves the filtered list as it was; w1 appears in its original place
    // after updateMsg.
    EXPECT_EQ(texts(collector.getMsgList()), QStringList({"i1", "e1"}));
    collector.updateMsg();
    EXPECT_EQ(texts(collector.getMsgList()), QStringList({"i1", "w1", "e1"}));

    collector.setInfoChecked(false);
    collector.setErrorChecked(false);
    collector.updateMsg();
    EXPECT_EQ(texts(collector.getMsgList()), QStringList({"w1"}));
    EXPECT_FALSE(collector.toString().contains("odd"));

    collector.clearAll();
    EXPECT_TRUE(collector.getMsgList().isEmpty());
    EXPECT_TRUE(collector.getAllMsgList().isEmpty());
}

TEST(MsgCollector, OperationNames)
{
    MsgCollector collector;
    // The last two codes have no name. The lookup still returns a pointer to an empty string for
    // them, which is why the loop can dereference the result without a null check.
    const QList<QPair<int, QString>> cases = {
        {0x0, ""},
        {0x10105, "Penalized Least Squares"},
        {0x10403, "Offset Method  to Correct Background"},
        {0x11512, "Abs"},
        {0x11602, "COW (Correlation Optimized Warping) Method for Alignment"},
        {0x20d00, "O-PLS"},
        {0x21e00, "TR"},
        {0x30101, "Fisher Ratio"},
        {0x30602, "Weighted W"},
        {0x30805, "VIP(PLS-DA)"},
        {0x30706, ""},
        {0x21200, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*MsgCollector::getMsgOperteName(c.first), c.second) << std::hex << c.first;
    EXPECT_NE(MsgCollector::getMsgOperteIcon(0x20c00), nullptr);
    // A state outside 0 to 2 still gets an icon.
    EXPECT_NE(MsgCollector::getMsgStateIcon(7), nullptr);
}

TEST(MsgTableViewModel, ShowsTheCollectorInFourColumns)
{
    MsgTableViewModel model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);

    MsgCollector collector;
    collector.pushBackMsg(make("Done", 0, 0x20c00), kAt);
    collector.pushBackMsg(make("Oops", 2, 0x20300), kAt);
    // The spy has to exist before the collector is set, or the reset sent by that call would be
    // missed.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setMsgCollector(&collector);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.getMsgCollector(), &collector);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Operator");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Message");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "");

    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "PCA");
    EXPECT_EQ(model.data(model.index(1, 3), Qt::EditRole).toString(), "2015/06/01  09:05:07     Oops");
    // Column 0 carries an icon and no text, column 2 text and no icon.
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 3), Qt::ToolTipRole).isValid());
    const QVariant icon = model.data(model.index(0, 1), Qt::DecorationRole);
    EXPECT_TRUE(icon.isValid());
    EXPECT_EQ(icon.userType(), qMetaTypeId<QIcon>());
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());

    collector.clearAll();
    model.setMsgCollector(&collector);
    EXPECT_EQ(model.rowCount(), 0);
    // An empty collector keeps the four columns and their headers; without a collector both counts
    // are 0.
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Message");
    EXPECT_FALSE(model.data(model.index(0, 3)).isValid());

    // The collector is declared after the model and is destroyed first, so the model lets go of it
    // here.
    model.setMsgCollector(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(ReportMsg, LogsOnlyOnceBothTargetsAreSet)
{
    MsgCollector collector;
    MsgTableViewModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The targets are static state that outlives a test, so it starts from a known setting.
    ReportMsg::init(nullptr, nullptr);
    ReportMsg::msg(Msg("dropped"));
    ReportMsg::init(&model, nullptr);
    ReportMsg::msg(Msg("dropped"));
    ReportMsg::init(nullptr, &collector);
    ReportMsg::msg(Msg("dropped"));
    // A message sent while a target is absent is dropped, not kept for later: after the full init
    // below the list holds just one entry.
    EXPECT_TRUE(collector.getAllMsgList().isEmpty());
    EXPECT_EQ(resets.count(), 0);

    ReportMsg::init(&model, &collector);
    const Msg original("saved", 1, 0x1005);
    ReportMsg::msg(original);
    ASSERT_EQ(collector.getAllMsgList().size(), 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(original.text, "saved");   // the sink logs a copy
    EXPECT_TRUE(collector.getAllMsgList()[0]->text.endsWith("     saved"));
    EXPECT_EQ(collector.getAllMsgList()[0]->state, 1);
    EXPECT_EQ(model.rowCount(), 1);
    // Both targets are locals of this test, so their addresses must not stay behind in ReportMsg.
    ReportMsg::init(nullptr, nullptr);
}
