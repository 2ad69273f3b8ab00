/*
 * Turns a handful of shared plot windows into one class per model and plot, so that a node type
 * can be tied to a distinct window type. The page and node given to a constructor go unchanged to
 * the base, which owns the plot's behaviour. The sections follow the kinds of plot, and within a
 * section the OPLS and OPLSDA classes take an Orth base while the other models share the plain
 * one. Two PCA classes go further: one overrides the close handler and one adjusts an action after
 * construction. To change a plot for several models edit its base; to change it for one model,
 * edit its class here.
 */
#pragma once
// The result window of each plot of each model kind. A class adds nothing
// to the window of its kind of plot but its name; the node type code alone
// chooses it (registered in ModelResultWindows.cpp).

#include "results/MdiModelErrorCurves.h"
#include "results/MdiModelInfluence.h"
#include "results/MdiModelOrthScores.h"
#include "results/MdiModelPredictedReference.h"
#include "results/MdiModelRegressionLines.h"
#include "results/MdiModelScoresBase.h"

// ---------------------------------------------------------------- Scores

class MdiPCAScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    // The (page, node) signature is the same for each class in this header, which lets one factory
    // template build them all. A subclass that needed a further argument would not fit that
    // scheme.
    MdiPCAScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelScoresBase(page, node) {}
};

// Differs from MdiPCAScores only in its type. Through Q_OBJECT it has its own meta-object, so
// className() and qobject_cast tell the two apart.
class MdiPCRScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPCRScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelScoresBase(page, node) {}
};

class MdiPLSScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPLSScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelScoresBase(page, node) {}
};

class MdiPLSDAScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPLSDAScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelScoresBase(page, node) {}
};

// From here the scores use MdiModelOrthScoresBase, so a change made to MdiModelScoresBase should
// be checked against the Orth base as well.
class MdiOPLSScores : public MdiModelOrthScoresBase
{
    Q_OBJECT
public:
    MdiOPLSScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthScoresBase(page, node) {}
};

// Shares its base with MdiOPLSScores, so what is changed there affects both OPLS models at once.
class MdiOPLSDAScores : public MdiModelOrthScoresBase
{
    Q_OBJECT
public:
    MdiOPLSDAScores(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthScoresBase(page, node) {}
};

// ---------------------------------------------------------------- OScore

class MdiOPLSOScore : public MdiModelOrthOScoreBase
{
    Q_OBJECT
public:
    // The O score has one base and no plain counterpart, since only the OPLS and OPLSDA models
    // have this plot here.
    MdiOPLSOScore(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthOScoreBase(page, node) {}
};

class MdiOPLSDAOScore : public MdiModelOrthOScoreBase
{
    Q_OBJECT
public:
    MdiOPLSDAOScore(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthOScoreBase(page, node) {}
};

// ---------------------------------------------------------------- Influence2

class MdiPCAInfluence2 : public MdiModelInfluence2Base
{
    Q_OBJECT
public:
    // Belongs to NT_NodePCAInfluence2. The similarly named MdiPCAInfluence is another window with
    // its own type code.
    MdiPCAInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelInfluence2Base(page, node) {}
};

class MdiPCRInfluence2 : public MdiModelInfluence2Base
{
    Q_OBJECT
public:
    MdiPCRInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelInfluence2Base(page, node) {}
};

class MdiPLSInfluence2 : public MdiModelInfluence2Base
{
    Q_OBJECT
public:
    MdiPLSInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelInfluence2Base(page, node) {}
};

class MdiPLSDAInfluence2 : public MdiModelInfluence2Base
{
    Q_OBJECT
public:
    MdiPLSDAInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelInfluence2Base(page, node) {}
};

// The Orth counterpart of the Influence2 base that the four classes above share.
class MdiOPLSInfluence2 : public MdiModelOrthInfluence2Base
{
    Q_OBJECT
public:
    MdiOPLSInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthInfluence2Base(page, node) {}
};

class MdiOPLSDAInfluence2 : public MdiModelOrthInfluence2Base
{
    Q_OBJECT
public:
    MdiOPLSDAInfluence2(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthInfluence2Base(page, node) {}
};

// ---------------------------------------------------------------- LeverageHotellingT2

class MdiPCALeverageHotellingT2 : public MdiModelLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    // The base spells "Hotellings" where this class and its node type spell "Hotelling"; a text
    // search for one form misses the other.
    MdiPCALeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelLeverageHotellingsT2Base(page, node) {}
};

class MdiPCRLeverageHotellingT2 : public MdiModelLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiPCRLeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelLeverageHotellingsT2Base(page, node) {}
};

class MdiPLSLeverageHotellingT2 : public MdiModelLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiPLSLeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelLeverageHotellingsT2Base(page, node) {}
};

class MdiPLSDALeverageHotellingT2 : public MdiModelLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiPLSDALeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelLeverageHotellingsT2Base(page, node) {}
};

// Moves to the Orth base, which keeps the same "Hotellings" spelling.
class MdiOPLSLeverageHotellingT2 : public MdiModelOrthLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiOPLSLeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthLeverageHotellingsT2Base(page, node) {}
};

class MdiOPLSDALeverageHotellingT2 : public MdiModelOrthLeverageHotellingsT2Base
{
    Q_OBJECT
public:
    MdiOPLSDALeverageHotellingT2(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthLeverageHotellingsT2Base(page, node) {}
};

// ---------------------------------------------------------------- BetaCoefficients

class MdiPCRBetaCoefficients : public MdiModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    // The section starts with PCR because PCA has no beta coefficients window among these classes.
    MdiPCRBetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelBetaCoefficientsBase(page, node) {}
};

// MLR uses the same base as PCR, PLS and PLSDA, so that base also has to cope with MLR nodes. Keep
// this in mind before relying there on something that only the other models' nodes offer.
class MdiMLRBetaCoefficients : public MdiModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiMLRBetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelBetaCoefficientsBase(page, node) {}
};

class MdiPLSBetaCoefficients : public MdiModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiPLSBetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelBetaCoefficientsBase(page, node) {}
};

class MdiPLSDABetaCoefficients : public MdiModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiPLSDABetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelBetaCoefficientsBase(page, node) {}
};

// The OPLS models take the Orth base for their coefficients; the four classes above do not pass
// through this choice.
class MdiOPLSBetaCoefficients : public MdiModelOrthBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiOPLSBetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthBetaCoefficientsBase(page, node) {}
};

class MdiOPLSDABetaCoefficients : public MdiModelOrthBetaCoefficientsBase
{
    Q_OBJECT
public:
    MdiOPLSDABetaCoefficients(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthBetaCoefficientsBase(page, node) {}
};

// ---------------------------------------------------------------- PredictedReference

class MdiPCRPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    // The base named here serves six models, from PCR to SVR, which makes it the most widely
    // shared one in this header. A change to it should be tried on each of them.
    MdiPCRPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

class MdiMLRPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiMLRPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

class MdiPLSPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiPLSPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

class MdiPLSDAPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiPLSDAPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

// SVC and SVR have this one window in the header and share its base with the regression models,
// without a variant of their own.
class MdiSVCPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiSVCPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

class MdiSVRPredictedReference : public MdiModelPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiSVRPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelPredictedReferenceBase(page, node) {}
};

// Listed after SVC and SVR, but the split is the usual one: OPLS and OPLSDA use the Orth base.
class MdiOPLSPredictedReference : public MdiModelOrthPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiOPLSPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthPredictedReferenceBase(page, node) {}
};

class MdiOPLSDAPredictedReference : public MdiModelOrthPredictedReferenceBase
{
    Q_OBJECT
public:
    MdiOPLSDAPredictedReference(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthPredictedReferenceBase(page, node) {}
};

// ---------------------------------------------------------------- Residuals

class MdiPCAResiduals : public MdiModelResidualsBase
{
    Q_OBJECT
public:
    // Construction is the same as for the other residual windows; the difference of this class
    // lies in the close handler below.
    MdiPCAResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelResidualsBase(page, node) {}

protected:
    // The one event handler overridden in this header. Its body forwards to the base, so no
    // residual window closes differently from another on this account.
    void closeEvent(QCloseEvent* event) override;
};

class MdiPCRResiduals : public MdiModelResidualsBase
{
    Q_OBJECT
public:
    MdiPCRResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelResidualsBase(page, node) {}
};

class MdiPLSResiduals : public MdiModelResidualsBase
{
    Q_OBJECT
public:
    MdiPLSResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelResidualsBase(page, node) {}
};

class MdiPLSDAResiduals : public MdiModelResidualsBase
{
    Q_OBJECT
public:
    MdiPLSDAResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelResidualsBase(page, node) {}
};

// The OPLS and OPLSDA residuals use the Orth base and do not pass through the PCA close handler,
// which belongs to MdiPCAResiduals alone.
class MdiOPLSResiduals : public MdiModelOrthResidualsBase
{
    Q_OBJECT
public:
    MdiOPLSResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthResidualsBase(page, node) {}
};

class MdiOPLSDAResiduals : public MdiModelOrthResidualsBase
{
    Q_OBJECT
public:
    MdiOPLSDAResiduals(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthResidualsBase(page, node) {}
};

// ---------------------------------------------------------------- XOrY_ERCalVal

class MdiPCACalValERSamples : public MdiModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    // Named after its node type, NT_NodePCACalValERSamples, which breaks the pattern of the
    // section; the base is nevertheless the one used by the PCR, PLS and PLSDA classes below.
    MdiPCACalValERSamples(Qtitan::RibbonPage* page, QObject* node) : MdiModelXOrY_ERCalValBase(page, node) {}
};

class MdiPCRXOrY_ERCalVal : public MdiModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiPCRXOrY_ERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXOrY_ERCalValBase(page, node) {}
};

class MdiPLSXOrY_ERCalVal : public MdiModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiPLSXOrY_ERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXOrY_ERCalValBase(page, node) {}
};

class MdiPLSDAXOrY_ERCalVal : public MdiModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiPLSDAXOrY_ERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXOrY_ERCalValBase(page, node) {}
};

// Takes the Orth form of the base, as its OPLSDA sibling does.
class MdiOPLSXOrY_ERCalVal : public MdiModelOrthXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiOPLSXOrY_ERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXOrY_ERCalValBase(page, node) {}
};

class MdiOPLSDAXOrY_ERCalVal : public MdiModelOrthXOrY_ERCalValBase
{
    Q_OBJECT
public:
    MdiOPLSDAXOrY_ERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXOrY_ERCalValBase(page, node) {}
};

// ---------------------------------------------------------------- XYERCalVal

class MdiPCAExplained : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    // The PCA model has no Y block: "Dependent Variable y" is greyed out.
    MdiPCAExplained(Qtitan::RibbonPage* page, QObject* node);
};

// Leaves the y action as the base set it up, unlike MdiPCAExplained above, which shares this base.
class MdiPCRXYERCalVal : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    MdiPCRXYERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYERCalValBase(page, node) {}
};

class MdiPLSXYERCalVal : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    MdiPLSXYERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYERCalValBase(page, node) {}
};

class MdiPLSDAXYERCalVal : public MdiModelXYERCalValBase
{
    Q_OBJECT
public:
    MdiPLSDAXYERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYERCalValBase(page, node) {}
};

// Does not share a base with MdiPCAExplained, so a change to how the y action works may be needed
// in the Orth base too.
class MdiOPLSXYERCalVal : public MdiModelOrthXYERCalValBase
{
    Q_OBJECT
public:
    MdiOPLSXYERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXYERCalValBase(page, node) {}
};

class MdiOPLSDAXYERCalVal : public MdiModelOrthXYERCalValBase
{
    Q_OBJECT
public:
    MdiOPLSDAXYERCalVal(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXYERCalValBase(page, node) {}
};
