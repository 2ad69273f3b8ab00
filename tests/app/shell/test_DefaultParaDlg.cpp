/*
 * Checks the default parameters dialog against the process-wide store behind it. Pressing a method
 * in the catalogue tree builds its panel or recalls it from a cache, Apply and OK carry the
 * panels' values into the store, and Save and Load pass the store through a file. Most checks of
 * the whole store compare its text before and after. Fresh must come first in a test, since the
 * store and the preferences are singletons that would carry values over from the test before.
 */
#include "panels/ModelPLSBasicPropertyDlg.h"
#include "panels/ModelSvmPropertyDlgs.h"
#include "panels/PretreatPropertyDlgs.h"
#include "panels/SmoothingDerivativePropertyDlgs.h"
#include "shell/DefaultParaDlg.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "varsel/pages/VarSelParameterPages.h"
#include "varsel/pages/VarSelSamplingPages.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelSVR.h"
#include "prefs/NodeDefultValue.h"
#include "prefs/ParameterDocument.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "prefs/nodePreferenceValue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeDefultValue;
using VLT::Interfaces::nodePreferenceValue;
namespace ParameterDocument = VLT::Interfaces::ParameterDocument;

namespace {

// Asks for the instance at each call, so code after releaseInstance gets the new store. A
// reference kept from before the release must not be used.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// One comparison of this text covers every value that the document writes, so a change in a record
// the test never named shows as well.
QByteArray storeText()
{
    return ParameterDocument::text(store());
}

// Fresh stores for each test; message boxes are recorded and file dialogs
// answered with `file`.
struct Fresh
{
    QTemporaryDir dir;
    QStringList boxes;
    // Read when a file dialog is answered, not when Fresh is built, so a test sets it just before
    // the click on Load or Save.
    QString file;
    Fresh()
    {
        // Dropping both instances makes the next call of Instance() build new ones, whatever the
        // test before has stored.
        NodeDefultValue::releaseInstance();
        nodePreferenceValue::releaseInstance();
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    // The responders hold a pointer to this object, so they are taken out before its members go.
    // The stores are dropped too, so that later tests do not see the changed values.
    ~Fresh()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
        NodeDefultValue::releaseInstance();
        nodePreferenceValue::releaseInstance();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Searches depth first, a row before its children and these before the next row. An invalid index
// means that no entry has the class.
QModelIndex find(const ProjectTreeModel& model, const char* className, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // The whole name with its namespaces must match, so a search for
        // NodeCommandPretreatSmoothing does not stop at NodeCommandPretreatSmoothingPLS.
        if (qstrcmp(ProjectTreeModel::nodeOf(index)->metaObject()->className(), className) == 0)
            return index;
        const QModelIndex below = find(model, className, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Presses the first catalogue entry of the class and hands back its panel.
template<typename Panel>
Panel* press(defaultParaDlg& dialog, const char* className)
{
    const QModelIndex index = find(*dialog.model(), className);
    EXPECT_TRUE(index.isValid()) << className;
    // The signal is emitted directly, without a mouse event, so the tree need not be visible.
    emit dialog.m_treeView->pressed(index);
    // The result is null when the entry has no panel or its panel is of another type. Callers that
    // need only the press pass QObject as the type.
    return qobject_cast<Panel*>(dialog.cachedPanel(QString::fromLatin1(className)));
}

} // namespace

TEST(DefaultParaDlg, OpensOnTheFirstPretreatmentAndShowsMessagesForTheRest)
{
    Fresh fresh;
    defaultParaDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Default Parameters Setting."));
    // The first child of the first group, not the group itself, which would have no panel.
    const QModelIndex first = dialog.model()->index(0, 0, dialog.model()->index(0, 0));
    EXPECT_TRUE(dialog.m_treeView->isExpanded(first.parent()));
    EXPECT_EQ(dialog.m_treeView->currentIndex(), first);
    const QString firstClass = QString::fromLatin1(ProjectTreeModel::nodeOf(first)->metaObject()->className());
    // Nothing has been pressed yet, so this panel was built by opening the dialog.
    ASSERT_NE(dialog.cachedPanel(firstClass), nullptr);
    EXPECT_TRUE(dialog.message().isEmpty());

    const struct
    {
        const char* className;
        const char* message;
    } rows[] = {
        {"VLT::Interfaces::NodeCommandPretreatSmoothing", "This is a File Fold"},
        {"VLT::Interfaces::NodeCommandVarSelUVE", "This is a File Fold"},
        {"VLT::Interfaces::NodeCommandPretreatSNV", "No Parameters Included in this Method!"},
        {"VLT::Interfaces::NodeCommandPretreatTranspose", "No Parameters Included in this Method!"},
        {"VLT::Interfaces::NodeCommandPretreatNormalizeAreaNorm", "No Parameters Included in this Method!"},
    };
    for (const auto& row : rows) {
        // The return value is ignored, since groups and methods without parameters must leave no
        // panel in the cache, as checked below.
        press<QObject>(dialog, row.className);
        EXPECT_EQ(dialog.message(), QString::fromLatin1(row.message)) << row.className;
        EXPECT_EQ(dialog.cachedPanel(QString::fromLatin1(row.className)), nullptr);
    }

    // Peak normalisation shows the peak position alone.
    auto* peak = press<preNormalizePropertyDlg>(dialog, "VLT::Interfaces::NodeCommandPretreatNormalizePeakNorm");
    ASSERT_NE(peak, nullptr);
    // The entries before this one left a message, so an empty text shows that choosing a method
    // with a panel clears it.
    EXPECT_TRUE(dialog.message().isEmpty());
    EXPECT_TRUE(peak->m_areaBtn->isHidden());
    EXPECT_TRUE(peak->m_peakIndex->isEnabled());
}

TEST(DefaultParaDlg, EditsSurviveSwitchingAndReachTheStoreOnlyOnApply)
{
    Fresh fresh;
    const QByteArray before = storeText();
    defaultParaDlg dialog;
    // OK writes the shown panel back even if nobody touched it, so a value that the panel rounds
    // or clips would change the text.
    dialog.m_okBtn->click(); // only the first panel, unchanged
    EXPECT_EQ(storeText(), before);

    defaultParaDlg edited;
    const char* gaussian = "VLT::Interfaces::NodeCommandPretreatSmoothingGaussiaFilter";
    auto* filter = press<PreSmoothingGaussiaFilterPropertyDlg>(edited, gaussian);
    ASSERT_NE(filter, nullptr);
    filter->m_left->setValue(9);
    filter->m_std->setValue(3.5);
    auto* airPLS
        = press<pretreatBaseLineRemoveAirPLSPropertyDlg>(edited, "VLT::Interfaces::NodeCommandPretreatBaseLineRemoveAirPLS");
    ASSERT_NE(airPLS, nullptr);
    airPLS->m_lambda->setValue(100.5);
    airPLS->m_noise->setValue(0.125);
    // Coming back must give the same object, not a new panel filled from the store, or the 9 typed
    // before would be lost.
    EXPECT_EQ(press<PreSmoothingGaussiaFilterPropertyDlg>(edited, gaussian), filter);
    EXPECT_EQ(filter->m_left->value(), 9);
    EXPECT_EQ(storeText(), before);

    edited.m_applyBtn->click();
    // Cancel after Apply takes nothing back: the values checked below are those that Apply stored.
    edited.m_cancelBtn->click();
    EXPECT_EQ(store().getGaussiaFilter().m_nWndSize_L, 9);
    EXPECT_DOUBLE_EQ(store().getGaussiaFilter().m_fSTD, 3.5);
    EXPECT_DOUBLE_EQ(store().getAirPLS().m_dLambdal, 100.5);
    EXPECT_DOUBLE_EQ(store().getAirPLS().m_dNoiseLeve, 0.125);
}

TEST(DefaultParaDlg, EveryKindOfPanelWritesItsRecord)
{
    Fresh fresh;
    // The first argument is the index followed below: stored as 4, shown as 5, and expected to be
    // 4 again after Apply.
    store().getCOWAliment().setDefaultPara(4, 5, 1);
    {
        defaultParaDlg dialog;
        // Shown from 1, stored from 0: repeated Apply keeps the index.
        auto* cow = press<pretreatAlimentCOWPropertyDlg>(dialog, "VLT::Interfaces::NodeCommandPretreatAlimentCOW");
        ASSERT_NE(cow, nullptr);
        EXPECT_EQ(cow->m_reference->value(), 5);
        for (int i = 0; i < 3; ++i)
            dialog.m_applyBtn->click();
        EXPECT_EQ(store().getCOWAliment().m_nStandardIndex, 4);

        press<pretreatNoisePropertyDlg>(dialog, "VLT::Interfaces::NodeCommandPretreatNoise")->m_level->setValue(4.5);
        press<preNormalizePropertyDlg>(dialog, "VLT::Interfaces::NodeCommandPretreatNormalizePeakNorm")
            ->m_peakIndex->setValue(12);
        // Panels the store had no writer for.
        press<preSmoothingPLSPropertyDlg>(dialog, "VLT::Interfaces::NodeCommandPretreatSmoothingPLS")
            ->m_lambda->setValue(250.0);
        press<ModelSVRPropertyDlg>(dialog, "VLT::Interfaces::NodeCommandModelSVR")->m_folds->setValue(4);
        // A record-bound model panel.
        auto* pls = press<ModelPLSPropertyDlg>(dialog, "VLT::Interfaces::NodeCommandModelPLS");
        ASSERT_NE(pls, nullptr);
        EXPECT_EQ(pls->m_node, nullptr);
        pls->m_editors.maxPC->setValue(11);
        // A variable-selection page on its record.
        auto* vip = press<varSelect_VIP_PLS_ParaDlg>(dialog, "VLT::Interfaces::NodeCommandVarSelVIPPLS");
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(vip->m_node, nullptr);
        vip->m_thresholdSpin->setValue(1.75);
        // One OK stores the edits of all the panels visited, not only of the one in view. The
        // checks below read a record for each of them.
        dialog.m_okBtn->click();
    }
    EXPECT_DOUBLE_EQ(store().getNoise().m_fProportional, 4.5);
    EXPECT_EQ(store().getPeakNorm().m_nPeakIndex, 12);
    EXPECT_DOUBLE_EQ(store().getSmoothingPLS().m_dLambda, 250.0);
    EXPECT_EQ(store().getModelSVR()->getFold(), 4);
    EXPECT_EQ(store().getModelPLS().m_nMaxPC, 11);
    EXPECT_DOUBLE_EQ(store().getVarSelVIP_PLS().getThreShold(), 1.75);

    // A second dialog has an empty cache, so its panels can only show what the store holds.
    defaultParaDlg again;
    auto* cow = press<pretreatAlimentCOWPropertyDlg>(again, "VLT::Interfaces::NodeCommandPretreatAlimentCOW");
    EXPECT_EQ(cow->m_reference->value(), 5);
    EXPECT_EQ(press<ModelSVRPropertyDlg>(again, "VLT::Interfaces::NodeCommandModelSVR")->m_folds->value(), 4);
}

TEST(DefaultParaDlg, SelectionPagesStoreIntoTheirOwnRecordsOnOk)
{
    Fresh fresh;
    // The page edited below changes the threshold only. This algorithm is set beforehand to show
    // that the rest of the record survives the write.
    store().getVarSelSplot_OPLS().setDefaultParm2(VLT::PLS1::PLS_Algorithm(2));
    // The PLS and PLSDA variants have separate records. The run count of the first is kept here to
    // show that the page of the second does not write into it.
    const int frogRuns = store().getVarSelRandomfrogPLS().getRunTimes();
    {
        defaultParaDlg dialog;
        auto* cars = press<varSelect_CarsPLS_ParaDlg>(dialog, "VLT::Interfaces::NodeCommandVarSelCarsPLS");
        ASSERT_NE(cars, nullptr);
        EXPECT_EQ(cars->m_node, nullptr);
        cars->m_timesSpin->setValue(300);
        cars->m_startIndexSpin->setValue(0);
        auto* frog = press<varSelect_RandomFrogPLSDA_ParaDlg>(dialog, "VLT::Interfaces::NodeCommandVarSelRandomfrogPLSDA");
        ASSERT_NE(frog, nullptr);
        frog->m_timesSpin->setValue(500);
        frog->m_evalIndexCombo->setCurrentIndex(1);
        auto* splot = press<varSelect_OplsSPlot_ParaDlg>(dialog, "VLT::Interfaces::NodeCommandVarSelOplsSPlot");
        ASSERT_NE(splot, nullptr);
        splot->m_thresholdSpin->setValue(0.4);
        // The page already shows 300, but until OK the record keeps its 200.
        EXPECT_EQ(store().getVarSelCarsPLS().getMaxRunTimes(), 200);
        dialog.m_okBtn->click();
    }
    // The record's own floor: a start of 0 is stored as 1.
    EXPECT_EQ(store().getVarSelCarsPLS().getMaxRunTimes(), 300);
    EXPECT_EQ(store().getVarSelCarsPLS().getStartIndex(), 1);
    EXPECT_EQ(store().getVarSelRandomfrogPLSDA().getRunTimes(), 500);
    EXPECT_EQ(store().getVarSelRandomfrogPLSDA().getRegcoefSr(), 1);
    EXPECT_EQ(store().getVarSelRandomfrogPLS().getRunTimes(), frogRuns);
    EXPECT_EQ(store().getVarSelRandomfrogPLS().getRegcoefSr(), 0);
    EXPECT_DOUBLE_EQ(store().getVarSelSplot_OPLS().getThreShold(), 0.4);
    EXPECT_EQ(int(store().getVarSelSplot_OPLS().getAlgorithm()), 2);

    // New pages and new commands take the stored values.
    defaultParaDlg again;
    EXPECT_EQ(press<varSelect_CarsPLS_ParaDlg>(again, "VLT::Interfaces::NodeCommandVarSelCarsPLS")->m_timesSpin->value(),
              300);
    // A command built after OK takes its starting values from the store, so the new run count
    // reaches it without the dialog.
    VLT::Interfaces::NodeCommandVarSelCarsPLS command;
    EXPECT_EQ(command.getMaxRunTimes(), 300);
}

// The catalogue's variable-selection methods (the entries without children).
void selectionMethods(const ProjectTreeModel& model, const QModelIndex& parent, QStringList& classes)
{
    // Goes down through every level and adds to the caller's list, which is not cleared here.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString name = QString::fromLatin1(ProjectTreeModel::nodeOf(index)->metaObject()->className());
        // Having children decides before the name does: NodeCommandVarSelUVE has the right prefix
        // but is a group, so its children are looked at and it is not listed itself.
        if (model.rowCount(index) > 0)
            selectionMethods(model, index, classes);
        else if (name.startsWith(QStringLiteral("VLT::Interfaces::NodeCommandVarSel")))
            classes << name;
    }
}

TEST(DefaultParaDlg, AllSelectionPagesStoreWhatTheyShowAndGoThroughAFile)
{
    Fresh fresh;
    // These records get values of their own, so a page that showed or wrote a default in their
    // place would change the text compared below.
    store().getVarSelCarsPLS().setDefaultParm(VLT::PLS1::PLS_Algorithm(2), VLT::CV_Type(1), VLT::CV_Y_Order(11), 4,
                                              5, 3, 250, true, 0.75, NodeDefultValue::CenterMethod(1),
                                              NodeDefultValue::ScaleMethod(2));
    store().getVarSelRandomfrogPLS().setDefaultParm2(0.6);
    store().getVarSelMWPLS().setDefaultParm(6, 13, VLT::PLS1::PLS_Algorithm(0), NodeDefultValue::CenterMethod(-1),
                                            NodeDefultValue::ScaleMethod(1));
    // Works on the stored set of parameters, so the fields not assigned here go back as they were.
    svm_parameter svm = store().getVarSelMIA_SVC().getSVMParameter();
    svm.svm_type = NU_SVC;
    svm.kernel_type = SIGMOID;
    svm.nu = 0.3;
    store().getVarSelMIA_SVC().setDefaultParm(svm, VLT::CV_Type(0), NodeDefultValue::CenterMethod(2),
                                              NodeDefultValue::ScaleMethod(0), 0.05, 40, 700, 1);
    store().getVarSelPLSUVE().setDefaultParm2(3.5);
    const QByteArray before = storeText();

    fresh.file = fresh.path("selections.VTD");
    {
        defaultParaDlg dialog;
        QStringList classes;
        selectionMethods(*dialog.model(), {}, classes);
        // A method added to the catalogue or taken out of it changes this number. It also keeps
        // the loop below from passing on an empty list.
        EXPECT_EQ(classes.size(), 32);
        for (const QString& name : classes) {
            // Each press builds a page, so by the time of the save every selection method has one
            // that could alter its record.
            press<QObject>(dialog, name.toLatin1().constData());
            EXPECT_NE(dialog.cachedPanel(name), nullptr) << qPrintable(name);
            EXPECT_TRUE(dialog.message().isEmpty()) << qPrintable(name);
        }
        dialog.m_saveBtn->click();
    }
    // Showing all the pages and saving must leave the text the same to the byte.
    EXPECT_EQ(storeText(), before);
    // Without this the comparison after loading would pass even if Load did nothing, because the
    // old values would still be there.
    NodeDefultValue::releaseInstance();
    QFile saved(fresh.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    defaultParaDlg reader;
    reader.m_loadBtn->click();
    EXPECT_EQ(storeText(), before);
}

TEST(DefaultParaDlg, SavedFileLoadsBackWholeAndThePanelsShowIt)
{
    Fresh fresh;
    // A store with changed values in every group: a file written from one.
    store().getReduceAverage().setDefaultPara(1, 6);
    // The enum values are cast from plain numbers; what counts is that they come back from the
    // file unchanged.
    store().getModelPCR().setDefaultParm(VLT::PCR1::PCR_Algorithm(0), VLT::CV_Type(2), VLT::CV_Y_Order(10), 5, 9, 2,
                                         NodeDefultValue::CenterMethod(0), NodeDefultValue::ScaleMethod(1));
    store().getVarSelStepMLR().setDefaultParm(0.25);
    store().getInterpolate().setDefaultParm(QStringLiteral("nm"), 1000.0, 2.0, 1800.0);
    const QByteArray changed = storeText();

    fresh.file = fresh.path("defaults.VTD");
    {
        defaultParaDlg dialog;
        dialog.m_saveBtn->click();
    }
    // Comparing the whole list also shows that no second box appeared.
    EXPECT_EQ(fresh.boxes, QStringList{QStringLiteral("Information|File Saved Success!")});
    QFile saved(fresh.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), changed);

    NodeDefultValue::releaseInstance();
    defaultParaDlg dialog;
    // Nothing is pressed here: this is the panel that the dialog opens on.
    auto* reduce = qobject_cast<pretreatReduceAveragePropertyDlg*>(
        dialog.cachedPanel(QStringLiteral("VLT::Interfaces::NodeCommandPretreatReduceAverage")));
    ASSERT_NE(reduce, nullptr);
    // The factor is 2 in a new store and 6 in the file, so the two readings tell whether the panel
    // follows the load.
    EXPECT_EQ(reduce->m_factor->value(), 2);
    // Loading replaces the panels, so the pointer held in reduce must not be used after this click
    // and is fetched again below.
    dialog.m_loadBtn->click();
    EXPECT_EQ(storeText(), changed);
    // The folder of the chosen file is remembered as the open path.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getOpenPath(), fresh.dir.path());
    // The panels were built anew from what was loaded; OK writes nothing stale.
    reduce = qobject_cast<pretreatReduceAveragePropertyDlg*>(
        dialog.cachedPanel(QStringLiteral("VLT::Interfaces::NodeCommandPretreatReduceAverage")));
    ASSERT_NE(reduce, nullptr);
    EXPECT_EQ(reduce->m_factor->value(), 6);
    // OK writes the panel in view. Had it kept the factor 2 from before the load, the text would
    // differ from the file's.
    dialog.m_okBtn->click();
    EXPECT_EQ(storeText(), changed);
}

TEST(DefaultParaDlg, EveryRecordGoesThroughASavedFile)
{
    Fresh fresh;
    // Every value of every record moved off its default: numbers up by one, texts extended.
    const QByteArray defaults = storeText();
    QDomDocument changed;
    ASSERT_TRUE(changed.setContent(defaults));
    for (QDomElement e = changed.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            // A QDomAttr is a handle on the node in the document, so setting its value changes the
            // document itself and nothing has to be put back.
            QDomAttr a = attributes.item(i).toAttr();
            bool number = false;
            const double value = a.value().toDouble(&number);
            // Whatever reads as a number goes up by one, so 5 becomes 6 and 0.5 becomes 1.5. Any
            // other text gets an x, so nm becomes nmx.
            a.setValue(number ? QString::number(value + 1.0) : a.value() + QStringLiteral("x"));
        }
    }
    QFile in(fresh.path("in.VTD"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(changed.toByteArray());
    // Closing flushes the text to the disk before the dialog opens the same file.
    in.close();

    QByteArray loaded;
    {
        defaultParaDlg dialog;
        fresh.file = in.fileName();
        dialog.m_loadBtn->click();
        // The reference is what the store took in, not the text written above: a record may
        // correct a value or the number may be formatted differently.
        loaded = storeText();
        fresh.file = fresh.path("out.VTD");
        dialog.m_saveBtn->click();
    }
    // The values now exist only in out.VTD, which is still the answer to the next file dialog.
    NodeDefultValue::releaseInstance();
    {
        defaultParaDlg dialog;
        dialog.m_loadBtn->click();
    }
    EXPECT_EQ(storeText(), loaded);

    // Each record came through changed, not as its default.
    QDomDocument before;
    QDomDocument after;
    ASSERT_TRUE(before.setContent(defaults));
    ASSERT_TRUE(after.setContent(loaded));
    QDomElement b = before.documentElement().firstChildElement();
    QDomElement a = after.documentElement().firstChildElement();
    int records = 0;
    // Records are paired by position, so both texts must list them in the same order. The loop
    // ends with the shorter list.
    for (; !b.isNull() && !a.isNull(); b = b.nextSiblingElement(), a = a.nextSiblingElement(), ++records) {
        QDomDocument one;
        QDomDocument other;
        // An element has no text form of its own, so a deep copy of each goes into a separate
        // document. A node belongs to its document and has to be imported into another.
        one.appendChild(one.importNode(b, true));
        other.appendChild(other.importNode(a, true));
        EXPECT_NE(one.toString(), other.toString()) << b.tagName().toStdString();
    }
    // Without a lower bound the loop could compare nothing and still pass.
    EXPECT_GT(records, 50);
}

TEST(DefaultParaDlg, BadFilesAreReportedAndChangeNothing)
{
    Fresh fresh;
    const QByteArray before = storeText();
    QFile text(fresh.path("notes.VTD"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // This cannot be parsed as XML, so the file opens but its content is refused.
    text.write("not <xml");
    text.close();
    defaultParaDlg dialog;
    fresh.file = text.fileName();
    dialog.m_loadBtn->click();
    // The folder named here is not created, so the file cannot be opened for writing.
    fresh.file = fresh.path("missing/defaults.VTD");
    dialog.m_saveBtn->click();
    // One box for each failure, in the order of the clicks.
    ASSERT_EQ(fresh.boxes.size(), 2);
    EXPECT_EQ(fresh.boxes.at(0), QStringLiteral("Warning!|Invalid File Format!"));
    // The box names the file and the system's reason.
    EXPECT_EQ(fresh.boxes.at(1), QStringLiteral("Warning!|File Opened in Failure!\n\n") + fresh.file
                                     + QStringLiteral(": No such file or directory"));
    // The folder comes from the failed load, which is remembered although the content was refused.
    // The failed save does not move it to the missing folder.
    EXPECT_EQ(nodePreferenceValue::Instance()->getBasicSet().getOpenPath(), fresh.dir.path());
    EXPECT_EQ(storeText(), before);
    EXPECT_FALSE(QFile::exists(fresh.file));
}

TEST(DefaultParaDlg, TheRibbonOpensIt)
{
    Fresh fresh;
    MainWindow window;
    QStringList opened;
    // Takes the place of the responder set by Fresh, so that the class and title of each dialog
    // are recorded. Rejected leaves it without storing anything.
    Prompt::setResponder([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className()) + QLatin1Char('|') + d.windowTitle();
        return int(QDialog::Rejected);
    });
    // Triggers every action with this text, so more than one dialog may be recorded; the check
    // looks at the first.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Parameters Setting"))
            action->trigger();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened.first(), QStringLiteral("defaultParaDlg|Default Parameters Setting."));
}
