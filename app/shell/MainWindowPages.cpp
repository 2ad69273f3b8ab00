// The ten ribbon pages of the main window.
#include "MainWindow.h"

#include "ribbon/FallbackIcon.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>

namespace {

// Every picture on the ribbon pages comes through here. The file name is appended to the resource
// prefix, so "smallNew.png" is asked for as ":/res/smallNew.png", and the caption goes along with
// the path for the case where a tile takes the picture's place. The name passes through
// QLatin1String, so resource files used here need plain Latin-1 names.
QIcon res(const char* file, const QString& text)
{
    return Qtitan::resourceIconOrTile(QStringLiteral(":/res/") + QLatin1String(file), text);
}

// One button of a group, connected with the string form of connect.
QAction* button(QObject* receiver, Qtitan::RibbonGroup* group, Qt::ToolButtonStyle style, const QString& text,
                const char* icon, const QString& tip, const char* slot, QMenu* menu = nullptr,
                QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup)
{
    // The caption is used twice, as the text of the action and as the text handed to res. The
    // group is used without a test, so a caller has to check what addGroup returned before it gets
    // here; the page methods do this with the if around each block.
    QAction* action = group->addAction(res(icon, text), text, style, menu, mode);
    // An empty tip leaves the action's tool tip untouched. QAction then falls back on its own
    // text, so a button such as "Line" still shows its caption as the tip.
    if (!tip.isEmpty())
        action->setToolTip(tip);
    // A null slot leaves the action unconnected, for a button that just opens its menu or that the
    // caller connects to another receiver, as the area helper of the Windows page does. The slot
    // is a SLOT() string, which Qt looks up at run time: a misspelt or undeclared slot still
    // compiles, and the button then does nothing but log a warning.
    if (slot != nullptr)
        QObject::connect(action, SIGNAL(triggered()), receiver, slot);
    // Handed back so that callers can go on with the action: append it to one of the action lists,
    // make it checkable or connect it further.
    return action;
}

// The usual form of a ribbon button, with the caption under the picture. It offers no menu and no
// popup mode, so a button that needs either calls button directly.
QAction* large(QObject* r, Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip,
               const char* slot)
{
    return button(r, g, Qt::ToolButtonTextUnderIcon, text, icon, tip, slot);
}

// Same as large but with the caption beside the picture; the Home page uses it for its file
// commands. The Windows RPC headers define a macro of the same name, so including them ahead of
// this code would break the function and its calls.
QAction* small(QObject* r, Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip,
               const char* slot)
{
    return button(r, g, Qt::ToolButtonTextBesideIcon, text, icon, tip, slot);
}

// An item of a drop-down. Unlike button it connects without testing the slot, so a slot must
// always be given. The action belongs to the menu and goes with it.
QAction* menuItem(QObject* r, QMenu* menu, const QString& text, const char* icon, const char* slot)
{
    QAction* action = menu->addAction(res(icon, text), text);
    QObject::connect(action, SIGNAL(triggered()), r, slot);
    return action;
}

} // namespace

// Adds the pages in the order of the calls, which is why that order matters. The window area and
// the project dock must exist before this runs, because createWindowsPage connects buttons to
// m_mdiArea and m_projectDock. A page that cannot be added makes its own method return early, and
// the pages after it are still built.
void MainWindow::createRibbonPages()
{
    createHomePage();
    createPlotPage();
    createSamplePartitionPage();
    createPretreatPage();
    createVarSelPage();
    createModelingPage();
    createModelTransferPage();
    createPredictionPage();
    createWindowsPage();
    createHelpPage();
    ribbonBar()->setFrameThemeEnabled(true);
}

// Each group is built inside its own if, so a group that could not be added costs its own buttons
// and leaves the rest of the page in place.
void MainWindow::createHomePage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Home"));
    if (page == nullptr)
        return;
    if (Qtitan::RibbonGroup* g = page->addGroup(res("smallNew.png", tr("File")), tr("File"))) {
        small(this, g, tr("New"), "smallNew.png", tr("Create a New Project."), SLOT(newProject()));
        small(this, g, tr("Open"), "smallOpen.png", tr("Open an Existing Project."), SLOT(openProject()));
        small(this, g, tr("Save"), "smallSave.png", tr("Save the Active Project"), SLOT(saveProject()));
        // The ribbon bar is the parent and therefore the owner of the menu. The local pointer may
        // go out of scope here, while the menu lives as long as the bar.
        auto* files = new QMenu(ribbonBar());
        // InstantPopup opens the menu wherever the button is pressed; the default of button,
        // MenuButtonPopup, would split off an arrow for it. In Qt's own tool buttons this mode
        // does not trigger the button's action, so the work is done by the slots of the items. The
        // items may be added after the menu is attached, since the button is given a pointer to
        // the menu and not a list of its entries.
        button(this, g, Qt::ToolButtonTextBesideIcon, tr("Data from Files"), "importFileSmall.png",
               tr("Import Data from Single File."), SLOT(pressButton()), files, QToolButton::InstantPopup);
        // One item and one slot for each file format, so a further format needs an entry here and
        // a slot of its own declared in MainWindow. The items share one picture, and the caption
        // tells them apart.
        menuItem(this, files, tr("ASCII file"), "file.png", SLOT(slot_loadASCIIFile()));
        menuItem(this, files, tr("Excel file"), "file.png", SLOT(slot_loadExcelFile()));
        menuItem(this, files, tr("Matlab file"), "file.png", SLOT(slot_loadMatFile()));
        menuItem(this, files, tr("SPC file"), "file.png", SLOT(slot_loadSpcFile()));
        menuItem(this, files, tr("SPA file"), "file.png", SLOT(slot_loadSpaFile()));
        menuItem(this, files, tr("Foss file"), "file.png", SLOT(slot_loadFossFile()));
        menuItem(this, files, tr("JCA-DX file"), "file.png", SLOT(slot_loadJcampFile()));
        small(this, g, tr("Data from File Folder"), "importFoldSmall.png", tr("Import Data from File Folder."),
              SLOT(loadData()));
        small(this, g, tr("Open Database"), "importDataBaseSmall.png", tr("Import Data from Database."),
              SLOT(openDataBase()));
        large(this, g, tr("Insert Data"), "insert.png", tr("Insert a New Data to the Project Explorer."),
              SLOT(slot_inertDataMatrix()));
        large(this, g, tr("Import Node"), "importFileSmall.png", tr("Import an Existing Node."),
              SLOT(slot_importNodeFromFile()));
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(res("smallNew.png", tr("Setting")), tr("Setting"))) {
        large(this, g, tr("Preference Setting"), "setting.png", tr("Set Personilized Preference."),
              SLOT(slot_preferenceSet()));
        large(this, g, tr("Parameters Setting"), "paramSetting.png",
              tr("Set the Parameters of all Algrithoms Included in the System."), SLOT(parameterSetDlg()));
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("Batch Processing"))) {
        g->setOptionButtonVisible(false);
        large(this, g, tr("Create New Batch"), "BatchProcess_CreateNewOne.png",
              tr("Create a New Batch Processing Method."), SLOT(slot_newBatchNodeDlg()));
        large(this, g, tr("Modify Batch"), "BatchProcess_Modify.png",
              tr("Modify an Existing Batch Processing Method."), SLOT(slot_modifyBatchNodeDlg()));
        large(this, g, tr("Apply Batch"), "BatchProcess_Apply.png",
              tr("Apply an Existing Batch Processing Method for Modeling."), SLOT(slot_applyBatchNodeDlg()));
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(res("smallNew.png", tr("Report")), tr("Report"))) {
        g->setOptionButtonVisible(false);
        large(this, g, tr("Create a New Report"), "Report_CreateNewReport.png", tr("Create a New Report."),
              SLOT(dataReportDlg()));
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(res("smallNew.png", tr("Help")), tr("Help"))) {
        large(this, g, tr("User Guide"), "userGuide.png",
              tr("A Simple Guide to Tell Users how to Quick Start the System."), SLOT(showUserGuid()));
    }
}

// Page and groups are kept in members because they are needed after this method is done:
// createMdiChild passes m_plotPage to NodeWindows::create for each window it makes. The other page
// methods hold their page in a local variable.
void MainWindow::createPlotPage()
{
    m_plotPage = ribbonBar()->addPage(tr("Plot"));
    // On this early return m_plotPage is null and the three group members are not assigned here.
    if (m_plotPage == nullptr)
        return;
    // Plot buttons are commands that act once per click, so the helper makes sure they hold no
    // pressed state. It passes an empty tip, which leaves the caption to serve as the tool tip.
    auto plain = [this](Qtitan::RibbonGroup* g, const QString& text, const char* icon, const char* slot) {
        QAction* a = large(this, g, text, icon, QString(), slot);
        a->setCheckable(false);
        a->setChecked(false);
    };
    // The assignment inside the condition is intended: it stores the group in the member and tests
    // it in one step. The second pair of parentheses tells the compiler, and the reader, that no
    // comparison was meant. The two groups below are made the same way.
    if ((m_plot2DGroup = m_plotPage->addGroup(tr("2D Plot")))) {
        m_plot2DGroup->setOptionButtonVisible(false);
        plain(m_plot2DGroup, tr("Line"), "plot_Line.png", SLOT(addLine()));
        plain(m_plot2DGroup, tr("Scatter"), "plot_Scatter.png", SLOT(addScatter()));
        plain(m_plot2DGroup, tr("Stick"), "plot_Stick.png", SLOT(addStick()));
        plain(m_plot2DGroup, tr("Area"), "plot_Area.png", SLOT(addArea()));
        plain(m_plot2DGroup, tr("Bar"), "plot_Bar.png", SLOT(addBar()));
    }
    if ((m_plot3DGroup = m_plotPage->addGroup(tr("3D Plot")))) {
        m_plot3DGroup->setOptionButtonVisible(false);
        plain(m_plot3DGroup, tr("3D Scatter"), "plot_3DScatter.png", SLOT(add3DScatter()));
        plain(m_plot3DGroup, tr("3D Surface"), "plot_3DSurface.png", SLOT(add3DSurface()));
    }
    if ((m_plotCustomGroup = m_plotPage->addGroup(QString()))) {
        m_plotCustomGroup->setOptionButtonVisible(false);
        plain(m_plotCustomGroup, tr("Custom"), "plot_Line.png", SLOT(slot_createCustomerPlotWidget()));
    }
    // Hidden once it is filled, so the window starts without the Plot tab although its buttons and
    // connections already exist. Showing the page later needs no further building.
    m_plotPage->hide();
}

// Besides building the buttons, this fills m_samplePartitionActionList in the order of the calls
// to add. With an empty list at the start, KS is entry 0, SPXY 1, KS (PCA-Score) 2, Random 3 and
// Manual 4. A button put in between moves the later ones, which matters to code that goes by
// position.
void MainWindow::createSamplePartitionPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Sample Partition"));
    if (page == nullptr)
        return;
    // Lets the main window's eventFilter see the events of the page before the page does. A Qt
    // event filter covers the one object it is installed on and not its children, which is why the
    // group gets a filter of its own below.
    page->installEventFilter(this);
    Qtitan::RibbonGroup* g = page->addGroup(tr("Sample Partition"));
    if (g == nullptr)
        return;
    g->installEventFilter(this);
    g->setOptionButtonVisible(false);
    // Ties building and listing together: a button made through add cannot be forgotten in the
    // list. The lambda captures by reference and is used only while this method runs, so the local
    // g stays valid for it.
    auto add = [&](const QString& text, const char* icon, const QString& tip, const char* slot) {
        m_samplePartitionActionList.append(large(this, g, text, icon, tip, slot));
    };
    add(tr("KS"), "SampleSelection-KS.png",
        tr("The KS (Kennard-Stone) algorithm will uniformly selected some samples as a calibration set, and the "
           "remaining samples as validation set."), SLOT(pop_SamplePartition_KS_Dialog()));
    add(tr("SPXY"), "SampleSelection-KS.png",
        tr("SPXY (Sample set Partitioning based on joint X-Y distances) selects a calibration set using the "
           "distances in both the X matrix and the y values; the remaining samples form the validation set."),
        SLOT(pop_SamplePartition_SPXY_Dialog()));
    add(tr("KS (PCA-Score)"), "SampleSelection-KS-PCA.png",
        tr("KS (PCA-Score) runs the Kennard-Stone algorithm on the principal component score matrix instead of "
           "the raw data, so the calibration set covers the main directions of variation."),
        SLOT(pop_SamplePartition_PCAScores_Dialog()));
    add(tr("Random"), "SampleSelection-KS-PCA.png",
        tr("Random partition divides the samples at random into a calibration set and a validation set of the "
           "chosen sizes."), SLOT(pop_SamplePartition_Random_Dialog()));
    add(tr("Manual"), "SampleSelection-KS-PCA.png",
        tr("The sample set can be divided into calibration set and validation set by means of manual "
           "operation(e.g.,1-5,9-11)"), SLOT(pop_SamplePartition_Manual_Dialog()));
}

// Fills m_pretreatActionList while it builds the page. If each group can be added and the list
// starts empty, it ends with 15 entries: 0 to 2 from Basics, 3 to 6 from Normalization, 7 to 10
// for the four drop-downs, 11 to 13 from Data Quality(II) and 14 for Calculation. A group that is
// missing shifts the positions after it.
void MainWindow::createPretreatPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Data Pre-processing"));
    if (page == nullptr)
        return;
    page->installEventFilter(this);
    // Adds a group that the main window filters events for. False for optionButton hides the
    // option button; true does not switch it on but leaves the group as it was created. A group
    // that could not be added comes back as null, and the if at the call then skips its buttons.
    auto group = [&](const QString& title, bool optionButton) {
        Qtitan::RibbonGroup* g = page->addGroup(title);
        if (g != nullptr) {
            g->installEventFilter(this);
            if (!optionButton)
                g->setOptionButtonVisible(false);
        }
        return g;
    };
    // Takes the action from large or button and lists it, so the calls below can be nested in one
    // expression. Arguments are evaluated first, which means the button is in its group before it
    // is in the list.
    auto listed = [&](QAction* a) { m_pretreatActionList.append(a); };
    // A drop-down whose menu is listed (before its items) instead of its button.
    auto dropDown = [&](Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip,
                        const char* slot) {
        // The title and icon set on the menu repeat those of the button because the menu itself
        // goes into the list, and a reader of the list has just the menu to take a caption and a
        // picture from.
        auto* menu = new QMenu(ribbonBar());
        menu->setTitle(text);
        menu->setIcon(res(icon, text));
        // The list thus holds menus next to plain actions, and code that walks it has to be ready
        // for both kinds. The items of a drop-down are not entries of their own; they are reached
        // through the actions of the menu.
        m_pretreatActionList.append(menu);
        button(this, g, Qt::ToolButtonTextUnderIcon, text, icon, tip, slot, menu, QToolButton::InstantPopup);
        // Returned empty: the caller fills it with menuItem, and the button shows the items
        // because it shares this same menu.
        return menu;
    };

    if (Qtitan::RibbonGroup* g = group(tr("Basics"), false)) {
        listed(large(this, g, tr("Reduce Average"), "Pretreat_GroupReduceAverage.png", QString(),
                     SLOT(pop_ReduceAverageDialog())));
        listed(large(this, g, tr("Interpolation"), "Pretreat_GroupInterpolate.png",
                     tr("Add or Reduce the Number of Data Points."), SLOT(pop_InterpolateDialog())));
        listed(large(this, g, tr("Data Transpose"), "Pretreat_GroupTranspose.png",
                     tr("Transpose the Row and Column of a Selected Data."), SLOT(pop_TransposeDialog())));
        // Made with large alone and not passed to listed, so it takes no position in the list:
        // Data Transpose is entry 2 and Sample Normalization, the first button of the next group,
        // is entry 3.
        large(this, g, tr("Add Noise"), "Pretreat_GroupNoise.png", tr("Add Noise to a Selected Data."),
              SLOT(pop_NoiseDialog()));
    }
    if (Qtitan::RibbonGroup* g = group(tr("Normalization"), false)) {
        listed(large(this, g, tr("Sample Normalization"), "Pretreat_GroupNormalization.png",
                     tr("Normalize a Selected Data along Sample Dimension."), SLOT(pop_Normalize_PeakNormDialog())));
        listed(large(this, g, tr("Variable Scaling"), "Pretreat_GroupCenterScale.png",
                     tr("Scaling Pre-treatment of a Selected Data along Variable Dimension."),
                     SLOT(pop_CenterScaleDialog())));
        listed(large(this, g, tr("SNV Transformation"), "Pretreat_GroupSNV.png",
                     tr("SNV Correction of a Selected Data."), SLOT(pop_SNVDialog())));
        listed(large(this, g, tr("Quantile"), "Pretreat_GroupQuantileNorm.png",
                     tr("Quantile Normalization of a Selected Data."), SLOT(pop_QuantileNormDialog())));
    }
    // The four drop-downs of this group become entries 7 to 10 of the list, one for each menu
    // however many items it has: Smoothing with five items counts as one, just like Alignment with
    // two.
    if (Qtitan::RibbonGroup* g = group(tr("Data Quality(I)"), true)) {
        QMenu* smoothing = dropDown(g, tr("Smoothing"), "Pretreat_GroupSmoothing.png",
                                    tr("Smoothing Calculation to Enhance Signal-to-noise, and Reduce the Influence of "
                                       "Unimportant Variables."), SLOT(pressButton()));
        menuItem(this, smoothing, tr("Moving Average"), "Pretreat_MoveAverage.png", SLOT(pop_MoveAverageDialog()));
        menuItem(this, smoothing, tr("Gaussian Filter"), "Pretreat_GaussiaFilter.png", SLOT(pop_GaussiaFilterDialog()));
        menuItem(this, smoothing, tr("Median Filter"), "Pretreat_MedianFilter.png", SLOT(pop_MedianFilterDialog()));
        menuItem(this, smoothing, tr("Savitzky-Golay"), "Pretreat_SG.png", SLOT(pop_SGDialog()));
        menuItem(this, smoothing, tr("Penalized Least Squares"), "Pretreat_PLS.png", SLOT(pop_PLSDialog()));

        // The four items are different ways to take a derivative, each with its own dialog slot.
        // The caption "Savitzky-Golay Method" resembles the smoothing item "Savitzky-Golay", but
        // the slots differ: pop_Derivative_SGDialog here and pop_SGDialog there.
        QMenu* derivative = dropDown(g, tr("Derivative"), "Pretreat_GroupDerivative.png",
                                     tr("Derivative Calculation to Enhance the Chance for Processing Response/Signal "
                                        "with Overlap."), SLOT(pressButton()));
        menuItem(this, derivative, tr("Direct Difference Method"), "Pretreat_Derivative_Diff.png",
                 SLOT(pop_Derivative_DiffDialog()));
        menuItem(this, derivative, tr("Gap Method"), "Pretreat_Derivative_Gap.png", SLOT(pop_Derivative_GapDialog()));
        menuItem(this, derivative, tr("Gap-Seg Method"), "Pretreat_Derivative_GapSeg.png",
                 SLOT(pop_Derivative_GapSegDialog()));
        menuItem(this, derivative, tr("Savitzky-Golay Method"), "Pretreat_Derivative_SG.png",
                 SLOT(pop_Derivative_SGDialog()));

        QMenu* baseline = dropDown(g, tr("Baseline Correction"), "Pretreat_GroupBaseLineRemove.png",
                                   tr("Remove Baseline to Improve Data Quality."), SLOT(pressButton()));
        menuItem(this, baseline, tr("Linear Offset"), "Pretreat_Offset.png",
                 SLOT(test_Pretreat_BaseLineRemove_Offset()));
        // menuItem returns the action, which allows the number to be attached in the same
        // statement. The action then carries a valid QVariant holding 0, where the other items of
        // this menu have an invalid one; a slot can read it from its sender.
        menuItem(this, baseline, tr("Manual"), "Pretreat_Manual.png", SLOT(test_Pretreat_BaseLineRemove_Manual()))
            ->setData(0);
        menuItem(this, baseline, tr("airPLS"), "Pretreat_AirPLS.png", SLOT(pop_BaseLineRemove_airPLSDialog()));
        menuItem(this, baseline, tr("airPLS with Manual Operation"), "Pretreat_Manual.png",
                 SLOT(test_Pretreat_BaseLineRemove_airPLSAndManual()));

        // The null slot goes through dropDown to button, which then makes no connection for the
        // button itself. The other three drop-downs name pressButton there; in each case the items
        // do the work.
        QMenu* alignment = dropDown(g, tr("Alignment"), "Pretreat_GroupAliment.png",
                                    tr("Correct Chemical Shift among Samples."), nullptr);
        menuItem(this, alignment, tr("Manual"), "Pretreat_AlimentManual.png", SLOT(test_Pretreat_Aliment_Manual()));
        menuItem(this, alignment, tr("COW (Correlation Optimized Warping)"), "Pretreat_AlimentCOW.png",
                 SLOT(pop_Aliment_COWDialg()));
    }
    if (Qtitan::RibbonGroup* g = group(tr("Data Quality(II)"), false)) {
        listed(large(this, g, tr("MSC"), "Pretreat_GroupMSC.png", tr("MSC Correction to Improve Data Quality."),
                     SLOT(pop_MSCDialog())));
        listed(large(this, g, tr("OSC"), "Pretreat_GroupOSC.png", tr("OSC Correction to Improve Data Quality."),
                     SLOT(pop_OSCDialog())));
        listed(large(this, g, tr("De-trending"), "Pretreat_GroupDeTrending.png",
                     tr("De-trending Running to Improve Data Quality."), SLOT(pop_DeTrendingDialog())));
    }
    if (Qtitan::RibbonGroup* g = group(QString(), false)) {
        // Calls button directly because large has no parameter for the popup mode. The menu is
        // null here, so this is a plain button with a slot of its own, and it closes the list as
        // entry 14.
        listed(button(this, g, Qt::ToolButtonTextUnderIcon, tr("Calculation (Sample/Variable)"),
                      "Pretreat_GroupCalculation.png",
                      tr("Calculation to Generate New Samples and/or Variables using an Existing Data."),
                      SLOT(pop_CalculateDialog()), nullptr, QToolButton::InstantPopup));
        g->setVisible(true);
    }
}

// Fills m_varSelActionList with buttons and menus in the order they are made. Starting empty and
// with each group added, it holds 16 entries: 0 to 3 from Classical, 4 to 7 for the menus VIP, SR,
// UVE and MC-UVE, 8 for MWPLS, 9 and 10 for the two S-plots, and 11 to 15 from MPA.
void MainWindow::createVarSelPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Variable Selection"));
    if (page == nullptr)
        return;
    page->installEventFilter(this);
    // Works as the helper of the same name on the pre-processing page: null is passed on to the
    // caller, and the option button is hidden only when the argument is false.
    auto group = [&](const QString& title, bool optionButton) {
        Qtitan::RibbonGroup* g = page->addGroup(title);
        if (g != nullptr) {
            g->installEventFilter(this);
            if (!optionButton)
                g->setOptionButtonVisible(false);
        }
        return g;
    };
    // The slot strings used with add carry no compile-time check, so renaming one of the
    // testVarSel slots also means changing its SLOT() text here.
    auto add = [&](Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip,
                   const char* slot) { m_varSelActionList.append(large(this, g, text, icon, tip, slot)); };
    // Differs from its namesake on the pre-processing page in taking no slot: each of these
    // buttons is connected to pressButton. The menu is again what gets listed, ahead of the button
    // being made, and its owner is the ribbon bar.
    auto dropDown = [&](Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip) {
        auto* menu = new QMenu(ribbonBar());
        menu->setTitle(text);
        menu->setIcon(res(icon, text));
        m_varSelActionList.append(menu);
        button(this, g, Qt::ToolButtonTextUnderIcon, text, icon, tip, SLOT(pressButton()), menu,
               QToolButton::InstantPopup);
        return menu;
    };

    if (Qtitan::RibbonGroup* g = group(tr("Classical"), false)) {
        add(g, tr("Unweighted"), "VarSel_UnweightedW.png",
            tr("Unweighted W, A Method for Variable Selection that ranks the variables by the size of their PLS "
               "loading weights, every component counting equally."), SLOT(testVarSel_UnweightedW()));
        add(g, tr("Weighted"), "VarSel_WeightedW.png",
            tr("Weighted W, A Method for Variable Selection that ranks the variables by their PLS loading weights, "
               "each component weighted by the response variance it explains."), SLOT(testVarSel_WeightedW()));
        add(g, tr("Fisher Ratio"), "VarSel_FisherCoefficient.png",
            tr("Fisher coefficient, A Method for Variable Selection through Calculating the ratio of the between- to "
               "the within-class variances."), SLOT(testVarSel_FisherCoefficient()));
        add(g, tr("Stepwise MLR"), "VarSel_StepMLR.png",
            tr("Stepwise Multiple Linear Regression, A Method for Variable Selection that adds and removes variables "
               "of a linear regression one at a time according to an F-test."), SLOT(testVarSel_StepMLR()));
    }
    if (Qtitan::RibbonGroup* g = group(tr("General"), false)) {
        // The four menus of this group follow one pattern: the method is the menu and the model it
        // is based on is the item, in the order PLS, PLS-DA, O-PLS, O-PLS-DA and PCR. That makes
        // 20 items with 20 slots but just four entries in the list.
        QMenu* vip = dropDown(g, tr("VIP"), "VarSel_VIP.png",
                              tr("Variable Importance in the Projection (VIP), A Method for Variable Selection that "
                                 "scores each variable by its contribution to the latent components of a model."));
        menuItem(this, vip, tr("VIP(PLS)"), "VarSel_VIP_PLS.png", SLOT(testVarSel_VIP_PLS()));
        menuItem(this, vip, tr("VIP(PLS-DA)"), "VarSel_VIP_PLSDA.png", SLOT(testVarSel_VIP_PLSDA()));
        menuItem(this, vip, tr("VIP(O-PLS)"), "VarSel_VIP_OPLS.png", SLOT(testVarSel_VIP_OPLS()));
        menuItem(this, vip, tr("VIP(O-PLS-DA)"), "VarSel_VIP_OPLSDA.png", SLOT(testVarSel_VIP_OPLSDA()));
        menuItem(this, vip, tr("VIP(PCR)"), "VarSel_VIP_PCR.png", SLOT(testVarSel_VIP_PCR()));
        QMenu* sr = dropDown(g, tr("SR"), "VarSel_SR.png",
                             tr("Selectivity Ratio (SR), A Method for Variable Selection that compares, for each "
                                "variable, the variance explained by the target-projected component with the "
                                "residual variance."));
        menuItem(this, sr, tr("SR(PLS)"), "VarSel_SR_PLS.png", SLOT(testVarSel_SR_PLS()));
        menuItem(this, sr, tr("SR(PLS-DA)"), "VarSel_SR_PLSDA.png", SLOT(testVarSel_SR_PLSDA()));
        menuItem(this, sr, tr("SR(O-PLS)"), "VarSel_SR_OPLS.png", SLOT(testVarSel_SR_OPLS()));
        menuItem(this, sr, tr("SR(O-PLS-DA)"), "VarSel_SR_OPLSDA.png", SLOT(testVarSel_SR_OPLSDA()));
        menuItem(this, sr, tr("SR(PCR)"), "VarSel_SR_PCR.png", SLOT(testVarSel_SR_PCR()));
        QMenu* uve = dropDown(g, tr("UVE"), "VarSel_UVE.png",
                              tr("Uninformative Variable Elimination (UVE), A Method for Variable Selection that "
                                 "compares the stability of each regression coefficient with that of added random "
                                 "variables and removes the variables no better than noise."));
        menuItem(this, uve, tr("UVE(PLS)"), "VarSel_UVE_PLS.png", SLOT(testVarSel_UVE_PLS()));
        menuItem(this, uve, tr("UVE(PLS-DA)"), "VarSel_UVE_PLSDA.png", SLOT(testVarSel_UVE_PLSDA()));
        menuItem(this, uve, tr("UVE(O-PLS)"), "VarSel_UVE_OPLS.png", SLOT(testVarSel_UVE_OPLS()));
        menuItem(this, uve, tr("UVE(O-PLS-DA)"), "VarSel_UVE_OPLSDA.png", SLOT(testVarSel_UVE_OPLSDA()));
        menuItem(this, uve, tr("UVE(PCR)"), "VarSel_UVE_PCR.png", SLOT(testVarSel_UVE_PCR()));
        QMenu* mcuve = dropDown(g, tr("MC-UVE"), "VarSel_MCUVE.png",
                                tr("Monte-Carlo Uninformative Variable Elimination (MC-UVE), A Method for Variable "
                                   "Selection that measures the stability of each regression coefficient over many "
                                   "random sub-models and keeps the most stable variables."));
        menuItem(this, mcuve, tr("MC-UVE(PLS)"), "VarSel_MCUVE_PLS.png", SLOT(testVarSel_MCUVE_PLS()));
        menuItem(this, mcuve, tr("MC-UVE(PLS-DA)"), "VarSel_MCUVE_PLSDA.png", SLOT(testVarSel_MCUVE_PLSDA()));
        menuItem(this, mcuve, tr("MC-UVE(O-PLS)"), "VarSel_MCUVE_OPLS.png", SLOT(testVarSel_MCUVE_OPLS()));
        menuItem(this, mcuve, tr("MC-UVE(O-PLS-DA)"), "VarSel_MCUVE_OPLSDA.png", SLOT(testVarSel_MCUVE_OPLSDA()));
        menuItem(this, mcuve, tr("MC-UVE(PCR)"), "VarSel_MCUVE_PCR.png", SLOT(testVarSel_MCUVE_PCR()));
        // From here on the group goes back to single buttons, each an entry of its own. MWPLS
        // follows the four menus and so gets position 8.
        add(g, tr("MWPLS"), "VarSel_MWPLS.png",
            tr("Moving Window Partial Least Squares, A Method for Variable Selection using PLS Method with the help of "
               "a Moving Window Strategy."), SLOT(testVarSel_MWPLS()));
        add(g, tr("S-plot (O-PLS)"), "VarSel_Splot_OPLS.png",
            tr("S-plot from O-PLS, A Method for Variable Selection that plots the covariance against the correlation "
               "of each variable with the predictive O-PLS component to find the important ones."),
            SLOT(testVarSel_SPlot_OPLS()));
        add(g, tr("S-plot (O-PLS-DA)"), "VarSel_Splot_OPLSDA.png",
            tr("S-plot from O-PLS-DA, A Method for Variable Selection that plots the covariance against the "
               "correlation of each variable with the predictive O-PLS-DA component to find the ones that separate "
               "the classes."), SLOT(testVarSel_SPlot_OPLSDA()));
    }
    // Passing true leaves the option button of this group as created, whereas the two groups
    // before it have theirs hidden.
    if (Qtitan::RibbonGroup* g = group(tr("MPA"), true)) {
        add(g, tr("CARS(PLS)"), "VarSel_CarsPLS.png",
            tr("Competitive Adaptive Reweighted Sampling (CARS), A Method for Variable Selection that repeatedly "
               "samples PLS models and keeps the variables with large coefficients, choosing the subset with the "
               "lowest cross-validation error."), SLOT(testVarSel_CarsPLS()));
        add(g, tr("Random Frog(PLS)"), "VarSel_RandomFrog_PLS.png",
            tr("Random Frog with PLS, A Method for Variable Selection that walks at random through variable subsets "
               "of PLS models and reports how often each variable is selected."), SLOT(testVarSel_RandomFrogPLS()));
        add(g, tr("Random Frog(PLS-DA)"), "VarSel_RandomFrog_PLSDA.png",
            tr("Random Frog with PLS-DA, A Method for Variable Selection that walks at random through variable "
               "subsets of PLS-DA models and reports how often each variable is selected."),
            SLOT(testVarSel_RandomFrogPLSDA()));
        add(g, tr("MIA(SVC)"), "VarSel_MIASVM_SVC.png",
            tr("Margin Influence Analysis for SVC, A Method for Variable Selection that measures how much each "
               "variable widens the margin of support vector classification models built on random subsets."),
            SLOT(testVarSel_MIA4SVC()));
        add(g, tr("MIA(SVR)"), "VarSel_MIASVM_SVR.png",
            tr("Margin Influence Analysis for SVR, A Method for Variable Selection that measures how much each "
               "variable changes the margin of support vector regression models built on random subsets."),
            SLOT(testVarSel_MIA4SVR()));
    }
}

// Fills m_modelActionList with buttons only, as this page has no drop-downs. From an empty list
// and with each group added there are 15 entries: 0 to 2 exploratory, 3 to 8 classification and 9
// to 14 regression.
void MainWindow::createModelingPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Modeling"));
    if (page == nullptr)
        return;
    // Takes no flag for the option button, since it is hidden in each group of this page. As on
    // the other pages, null is returned untouched for the caller's if to catch.
    auto group = [&](const QString& title) {
        Qtitan::RibbonGroup* g = page->addGroup(title);
        if (g != nullptr) {
            g->installEventFilter(this);
            g->setOptionButtonVisible(false);
        }
        return g;
    };
    auto add = [&](Qtitan::RibbonGroup* g, const QString& text, const char* icon, const QString& tip,
                   const char* slot) { m_modelActionList.append(large(this, g, text, icon, tip, slot)); };
    if (Qtitan::RibbonGroup* g = group(tr("Exploratory Analysis"))) {
        add(g, tr("PCA"), "Model_PCA.png",
            tr("Principal Component Analysis, A Method for Exploratory Analysis that projects the samples onto a few "
               "orthogonal components which explain most of the variance of the data."), SLOT(test_Model_PCA()));
        add(g, tr("HCA"), "Model_HCA.png",
            tr("Hierarchical Cluster Analysis, An Agglomerative Method that merges the closest samples or clusters "
               "step by step and shows the result as a dendrogram."), SLOT(test_Model_HCA()));
        add(g, tr("K-means"), "Model_KMeans.png",
            tr("K-means Clustering, A Method that divides the samples into K clusters, each sample belonging to the "
               "cluster with the nearest centre."), SLOT(test_Model_KMeans()));
    }
    if (Qtitan::RibbonGroup* g = group(tr("Classification"))) {
        add(g, tr("KNN"), "Model_KNN.png",
            tr("K-Nearest Neighbours, A Classifier that assigns each sample to the class held by most of its K "
               "nearest calibration samples."), SLOT(test_Model_KNN()));
        add(g, tr("PCA-MD"), "Model_PCAMD.png",
            tr("PCA with Mahalanobis Distance, A Classifier that assigns each sample to the class whose PCA model lies "
               "nearest in Mahalanobis distance."), SLOT(test_Model_PCAMD()));
        add(g, tr("PLS-DA"), "Model_PLSDA.png",
            tr("Partial Least Squares Discriminant Analysis, A Classifier based on a PLS regression onto the class "
               "membership."), SLOT(test_Model_PLSDA()));
        // Shares its picture with PLS-DA, so the caption and the slot are what separate the two
        // buttons. The same holds for PLS and PLS2 in the regression group.
        add(g, tr("PLS2-DA"), "Model_PLSDA.png",
            tr("PLS-2 Discriminant Analysis, A Classifier based on a PLS regression onto one response column per "
               "class."), SLOT(test_Model_PLS2DA()));
        add(g, tr("O-PLS-DA"), "Model_OPLSDA.png",
            tr("Orthogonal PLS Discriminant Analysis, A Classifier that separates the variation related to the "
               "classes from the orthogonal variation before discriminating."), SLOT(test_Model_OPLSDA()));
        add(g, tr("SVC"), "Model_SVC.png",
            tr("Support Vector Classification, A Non-linear Classifier based on Support Vector Machine(SVM)."),
            SLOT(test_Model_SVC()));
    }
    if (Qtitan::RibbonGroup* g = group(tr("Regression"))) {
        add(g, tr("PCR"), "Model_PCR.png",
            tr("Principle Component Regression, A Method for Regression Analysis based on Principle Component "
               "Analysis."), SLOT(test_Model_PCR()));
        add(g, tr("MLR"), "Model_MLR.png",
            tr("Multiple Linear Regression, A Method for Regression Analysis that fits the response as a linear "
               "combination of the variables by least squares."), SLOT(test_Model_MLR()));
        add(g, tr("PLS"), "Model_PLS.png",
            tr("Partial Least Squares Regression, A Method for Regression Analysis based on latent components that "
               "explain both the variables and the response."), SLOT(test_Model_PLS()));
        add(g, tr("PLS2"), "Model_PLS.png",
            tr("PLS-2 Regression, A Method for Regression Analysis of several responses at once with common latent "
               "components."), SLOT(test_Model_PLS2()));
        add(g, tr("O-PLS"), "Model_OPLS.png",
            tr("Orthogonal Projections to Latent Structures, A Method for Regression Analysis that separates the "
               "variation related to the response from the orthogonal variation."), SLOT(test_Model_OPLS()));
        add(g, tr("SVR"), "Model_SVR.png",
            tr("Support Vector Regression, A Non-linear Method for Regression Analysis based on Support Vector "
               "Machine(SVM)."), SLOT(test_Model_SVR()));
    }
}

// The buttons of this page go into no action list: what large returns is dropped here, and the
// group keeps the actions. Their slots are reached through the connection made in button.
void MainWindow::createModelTransferPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Model Transfer"));
    if (page == nullptr)
        return;
    page->installEventFilter(this);
    // The page has this one group, so returning when it is missing skips nothing else.
    Qtitan::RibbonGroup* g = page->addGroup(tr("New Model Transfer"));
    if (g == nullptr)
        return;
    large(this, g, tr("PDS"), "Model_Transfer_PDS.png",
          tr("Piecewise Direct Standardization (PDS) relates each variable of a secondary instrument to a window of "
             "variables of the primary instrument, so that a model of the primary instrument can be used on "
             "spectra of the secondary one."), SLOT(test_ModelTransfer_PDS()));
    large(this, g, tr("CCA"), "Model_Transfer_CCA.png",
          tr("Canonical correlation analysis (CCA) is  tool that is  suited for relating two sets of measurements."),
          SLOT(test_ModelTransfer_CCA()));
    large(this, g, tr("SB"), "Model_Transfer_SB.png",
          tr("Calibrations can be adjusted by using a simple univariate Slope/Bias correction of the predicted "
             "values."), SLOT(test_ModelTransfer_SB()));
}

// "Classification" and "Regression" appear in both groups with the same caption. The group gives
// them their meaning: under Validation they lead to the validation dialogs' slots, under
// Prediction(Unknown) to the prediction ones. Take care to edit the right pair.
void MainWindow::createPredictionPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Prediction"));
    if (page == nullptr)
        return;
    page->installEventFilter(this);
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("Validation"))) {
        g->setOptionButtonVisible(false);
        large(this, g, tr("Classification"), "Model_Validation_Classification.png",
              tr("Classification Analysis of Validation Set on the basis of an Existing Model."),
              SLOT(slot_classifiationValidationDlg()));
        large(this, g, tr("Regression"), "Model_Validation_Regression.png",
              tr("Regression Analysis of Validation Set on the basis of an Existing Model."),
              SLOT(slot_regressionValidationDlg()));
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("Prediction(Unknown)"))) {
        g->setOptionButtonVisible(false);
        large(this, g, tr("Exploratory Analysis"), "Model_Prediction_ExploringlyAnalysing.png",
              tr("Prediction of Unknown Observations by using Exploratory Analysis."),
              SLOT(slot_exploringlyPredictionDlg()));
        large(this, g, tr("Classification"), "Model_Prediction_Classification.png",
              tr("Prediction of Unknown Observations by using Classification Analysis."),
              SLOT(slot_classificationPredictionDlg()));
        large(this, g, tr("Regression"), "Model_Prediction_Regression.png",
              tr("Prediction of Unknown Observations by using Regression Analysis."),
              SLOT(slot_regressionPredictionDlg()));
    }
}

void MainWindow::createWindowsPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Windows"));
    if (page == nullptr)
        return;
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("Windows"))) {
        g->setOptionButtonVisible(false);
        // For commands that QMdiArea already has as slots. large is given a null slot so that
        // button makes no connection to the main window, and the action is then connected straight
        // to m_mdiArea. The slot names passed in must therefore be slots of QMdiArea, not of
        // MainWindow.
        auto area = [&](const QString& text, const char* icon, const char* slot) {
            QAction* a = large(this, g, text, icon, QString(), nullptr);
            connect(a, SIGNAL(triggered()), m_mdiArea, slot);
        };
        area(tr("Title Windows"), "Windows_TileWindows.png", SLOT(tileSubWindows()));
        area(tr("Cascade Windows"), "Windows_CascadeWindows.png", SLOT(cascadeSubWindows()));
        area(tr("Activate Previous"), "Windows_ActivatePrevious.png", SLOT(activatePreviousSubWindow()));
        area(tr("Activate Next"), "Windows_ActivateNext.png", SLOT(activateNextSubWindow()));
        g->addSeparator();
        // Close all, Close Others, Close Left and Close Right go to slots of the main window,
        // while Close this, in the middle of them, uses QMdiArea's own closeActiveSubWindow. That
        // is why large and area alternate here.
        large(this, g, tr("Close all"), "Windows_CloseALL.png", QString(), SLOT(slot_closeAll()));
        area(tr("Close this"), "Windows_CloseThis.png", SLOT(closeActiveSubWindow()));
        large(this, g, tr("Close Others"), "Windows_CloseThis.png", QString(), SLOT(slot_closeOthers()));
        large(this, g, tr("Close Left"), "Windows_CloseThis.png", QString(), SLOT(slot_closeLeft()));
        large(this, g, tr("Close Right"), "Windows_CloseThis.png", QString(), SLOT(slot_closeRight()));
        g->addSeparator();
        m_windowMenu = g->addMenu(res("Windows_WindowsList.png", tr("Switch Windows")), tr("Switch Windows"), Qt::ToolButtonTextUnderIcon);
        // Run once now so that the menu is up to date from the start, and again on each
        // aboutToShow, which Qt emits just before the menu appears. The list of windows is
        // therefore refreshed on opening and need not follow every window that opens or closes.
        updateWindowMenu();
        connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);
    }
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("View"))) {
        g->setOptionButtonVisible(false);
        QAction* pan = large(this, g, tr("Project Pan"), "ProjectPan.png", tr("Hide/Show Project Pan."),
                             SLOT(on_ProjectionPanel_clicked()));
        // Made checkable first, as a checked state means something only on a checkable action. It
        // starts out checked, to match a dock that is in view, and is corrected by the dock's next
        // signal if that differs.
        pan->setCheckable(true);
        pan->setChecked(true);
        // Keeps the button right when the dock is closed or shown by other means, such as its own
        // close button. It cannot loop back: setChecked emits toggled but not triggered, and the
        // slot of the button hangs on triggered. Qt also emits visibilityChanged when a tabbed
        // dock goes behind another tab, and the button then becomes unchecked too.
        connect(m_projectDock, &QDockWidget::visibilityChanged, pan, &QAction::setChecked);
    }
}

// The User Guide button here and the one on the Home page call the same slot, showUserGuid, so a
// change to that slot shows in both places. Their captions and tips are separate texts and have to
// be edited one by one.
void MainWindow::createHelpPage()
{
    Qtitan::RibbonPage* page = ribbonBar()->addPage(tr("Help"));
    if (page == nullptr)
        return;
    if (Qtitan::RibbonGroup* g = page->addGroup(tr("Help"))) {
        large(this, g, tr("Contents"), "Help_Contents.png", tr("Contents"), SLOT(openHelpDocument()));
        large(this, g, tr("User Guide"), "Help_UserGuide.png", tr("Guide to Help User how to Quick Start System."),
              SLOT(showUserGuid()));
        large(this, g, tr("About Us"), "Help_AboutUs.png", tr("Basic Information about the System."), SLOT(about()));
    }
}
