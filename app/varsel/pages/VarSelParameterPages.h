/*
 * Declares four family bases and, over them, one thin page class for each selection method. A
 * page's constructor gives its base a VarSelPageKind, which says which command class is edited and
 * how the default record is read and written. Three of the bases also inherit a plain class that
 * holds the method's editors, while the threshold family has no such editors. Values travel
 * between command, editors and record as one VarSelPageValues, so a family needs to know nothing
 * about the record type behind a page.
 */
#pragma once
// The parameter pages of the UVE, MC-UVE, selectivity-ratio, VIP, S-plot,
// Fisher, stepwise-MLR and weight selections. A family base builds the
// method's editors and does the loading and writing; each page names the
// command class it edits and the default record it shows.

#include "varsel/pages/basicParaDlg.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// The values a page shows, in the units of the command and of its record.
struct VarSelPageValues
{
    // One struct serves every family, so a field that a method has no editor for keeps the value
    // given here unless the record function sets it. Enumerated settings travel as plain int.
    int algorithm = 1;
    int cvType = 3;
    int cvYOrder = 10;
    int fold = 7;
    int maxPC = 7;
    int startIndex = 1;
    int noiseVarNum = 100;
    int times = 1000;
    double ratio = 0.6;
    int center = 0;
    // The initial value is negative, so a sign test cannot stand for "not set".
    int scale = -1;
    // Its editor comes with the basic values of basicParaDlg, which is why none of the editor
    // classes below declares a threshold box.
    double threshold = 1.0;
};

// What tells one page of a family from another.
struct VarSelPageKind
{
    // The struct is an aggregate: a braced initialiser fills it in this order, and a pointer left
    // out becomes null. The meta object is static data, so the pointer needs no owner.
    const QMetaObject* command;        // the class (or a base) of the commands it edits
    // Goes to the UVE and MC-UVE builders; the SR and VIP builder has no parameter for it.
    bool plsAlgorithms;                // else the PCR list
    // Returns a copy, so changing the result leaves the record alone; store is the way back. Being
    // a plain function pointer, it accepts a lambda that captures nothing, but not one with
    // captures.
    VarSelPageValues (*record)();      // the method's default record
    void (*store)(const VarSelPageValues& values); // writes values to that record
};

// UVE method editors; m_algorithmCombo and m_cvYOrderCombo are never shown.
class varSelect_UVE_BaseParaDlg
{
public:
    // The class is no QObject, and this lets a page inherit it beside basicParaDlg: Qt allows a
    // single QObject base, and it has to come first.
    QWidget* m_methodWidget = nullptr;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;
    QComboBox* m_cvTypeCombo = nullptr;
    QComboBox* m_cvYOrderCombo = nullptr;
    QSpinBox* m_foldSpin = nullptr;
    QSpinBox* m_startIndexSpin = nullptr;
    QSpinBox* m_noisVarNumSpin = nullptr;

    // An editor that no layout adopts needs a QObject parent to be deleted with, and this class is
    // not one; hence the owner argument.
    QWidget* createUVEWidgets(bool plsAlgorithms, QObject* owner);
};

// MC-UVE method editors; m_algorithmCombo is never shown.
class varSelect_MCUVE_BaseParaDlg
{
public:
    // Compared with the UVE set, the cross-validation lists, the fold and the starting sample are
    // gone, and the run count and sampling ratio are added. The matching fields of
    // VarSelPageValues therefore have no editor here.
    QWidget* m_methodWidget = nullptr;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;
    QSpinBox* m_timesSpin = nullptr;
    QDoubleSpinBox* m_ratioSpin = nullptr;
    QSpinBox* m_noisVarNumSpin = nullptr;

    QWidget* createMCUVEWidgets(bool plsAlgorithms, QObject* owner);
};

// Selectivity-ratio, VIP and S-plot method editors; m_algorithmCombo is never shown.
class varSelect_SRandVIP_BaseParaDlg
{
public:
    QWidget* m_methodWidget = nullptr;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;

    // Takes no algorithm flag, so the page's plsAlgorithms has no way into these editors.
    QWidget* createSRandVIPWidgets(QObject* owner);
};

// ------------------------------------------------------------ family bases

class varSelect_UVE_Page : public basicParaDlg, public varSelect_UVE_BaseParaDlg
{
    Q_OBJECT
public:
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    // Takes no argument and so can be connected to the change signal of any editor, whatever value
    // type that signal carries.
    bool setValueToNode();

protected:
    // Protected, so that a page comes into being through a concrete class that supplies the kind.
    // The kind is copied and may be a temporary.
    varSelect_UVE_Page(QObject* node, const VarSelPageKind& kind);

private:
    // Takes the neutral struct, not a command or a record, so values from either source can be
    // shown by the same code.
    void showValues(const VarSelPageValues& v);
    VarSelPageKind m_kind;
};

// Same shape as the UVE page with the MC-UVE editors in place of the UVE ones. basicParaDlg must
// stay the first base, because moc expects the QObject side there.
class varSelect_MCUVE_Page : public basicParaDlg, public varSelect_MCUVE_BaseParaDlg
{
    Q_OBJECT
public:
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();

protected:
    varSelect_MCUVE_Page(QObject* node, const VarSelPageKind& kind);

private:
    void showValues(const VarSelPageValues& v);
    VarSelPageKind m_kind;
};

// Shared by selectivity ratio, VIP and S-plot, whose method editors are the same. The kind is what
// keeps a VIP page from showing selectivity-ratio defaults.
class varSelect_SRandVIP_Page : public basicParaDlg, public varSelect_SRandVIP_BaseParaDlg
{
    Q_OBJECT
public:
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();

protected:
    varSelect_SRandVIP_Page(QObject* node, const VarSelPageKind& kind);

private:
    void showValues(const VarSelPageValues& v);
    VarSelPageKind m_kind;
};

// Fisher, stepwise MLR and the weights: the basic values alone.
class varSelect_Threshold_Page : public basicParaDlg
{
    Q_OBJECT
public:
    // Of VarSelPageValues, this family has an editor for the threshold alone, so there is no
    // showValues step and plsAlgorithms has nothing to choose.
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();

protected:
    // A threshold range other than 0..10000000 is set before anything is loaded.
    varSelect_Threshold_Page(QObject* node, const VarSelPageKind& kind, double minimum = 0.0,
                             double maximum = 10000000.0, double step = 1.0);

private:
    VarSelPageKind m_kind;
};

// ------------------------------------------------------------------- pages

class varSelect_UVE_PLS_ParaDlg : public varSelect_UVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_UVE_PLS_ParaDlg(QObject* node);
};

// Adds nothing but a constructor. Q_OBJECT still gives the class a meta object of its own, so code
// that goes by page type can tell it from its siblings.
class varSelect_UVE_PLSDA_ParaDlg : public varSelect_UVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_UVE_PLSDA_ParaDlg(QObject* node);
};

class varSelect_UVE_PCR_ParaDlg : public varSelect_UVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_UVE_PCR_ParaDlg(QObject* node);
};

class varSelect_UVE_OPLS_ParaDlg : public varSelect_UVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_UVE_OPLS_ParaDlg(QObject* node);
};

class varSelect_UVE_OPLSDA_ParaDlg : public varSelect_UVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_UVE_OPLSDA_ParaDlg(QObject* node);
};

class varSelect_MCUVE_PLS_ParaDlg : public varSelect_MCUVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_MCUVE_PLS_ParaDlg(QObject* node);
};

class varSelect_MCUVE_PLSDA_ParaDlg : public varSelect_MCUVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_MCUVE_PLSDA_ParaDlg(QObject* node);
};

class varSelect_MCUVE_PCR_ParaDlg : public varSelect_MCUVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_MCUVE_PCR_ParaDlg(QObject* node);
};

class varSelect_MCUVE_OPLS_ParaDlg : public varSelect_MCUVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_MCUVE_OPLS_ParaDlg(QObject* node);
};

class varSelect_MCUVE_OPLSDA_ParaDlg : public varSelect_MCUVE_Page
{
    Q_OBJECT
public:
    explicit varSelect_MCUVE_OPLSDA_ParaDlg(QObject* node);
};

class varSelect_SR_PLS_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_SR_PLS_ParaDlg(QObject* node);
};

class varSelect_SR_PLSDA_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_SR_PLSDA_ParaDlg(QObject* node);
};

class varSelect_SR_PCR_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_SR_PCR_ParaDlg(QObject* node);
};

class varSelect_SR_OPLS_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_SR_OPLS_ParaDlg(QObject* node);
};

class varSelect_SR_OPLSDA_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_SR_OPLSDA_ParaDlg(QObject* node);
};

class varSelect_VIP_PLS_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_VIP_PLS_ParaDlg(QObject* node);
};

class varSelect_VIP_PLSDA_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_VIP_PLSDA_ParaDlg(QObject* node);
};

class varSelect_VIP_PCR_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_VIP_PCR_ParaDlg(QObject* node);
};

class varSelect_VIP_OPLS_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_VIP_OPLS_ParaDlg(QObject* node);
};

class varSelect_VIP_OPLSDA_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_VIP_OPLSDA_ParaDlg(QObject* node);
};

// The S-plot has two pages, for OPLS and OPLS-DA, where selectivity ratio and VIP have five each.
class varSelect_OplsSPlot_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_OplsSPlot_ParaDlg(QObject* node);
};

class varSelect_OplsDASPlot_ParaDlg : public varSelect_SRandVIP_Page
{
    Q_OBJECT
public:
    explicit varSelect_OplsDASPlot_ParaDlg(QObject* node);
};

class varSelect_FisherCoeff_ParaDlg : public varSelect_Threshold_Page
{
    Q_OBJECT
public:
    explicit varSelect_FisherCoeff_ParaDlg(QObject* node);
};

class varSelect_StepMLR_ParaDlg : public varSelect_Threshold_Page
{
    Q_OBJECT
public:
    explicit varSelect_StepMLR_ParaDlg(QObject* node);
};

class varSelect_WeightedW_ParaDlg : public varSelect_Threshold_Page
{
    Q_OBJECT
public:
    explicit varSelect_WeightedW_ParaDlg(QObject* node);
};

// Neither weight page adds a member, so whatever sets the two apart lies in the arguments their
// constructors pass to the base.
class varSelect_UnweightedW_ParaDlg : public varSelect_Threshold_Page
{
    Q_OBJECT
public:
    explicit varSelect_UnweightedW_ParaDlg(QObject* node);
};
