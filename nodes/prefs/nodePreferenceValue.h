/*
 * Holds four plain records, for general settings, report headings, database fields and contact
 * choices, inside one shared node reached through a static accessor. The node hands out references
 * to its records, so a change made through one is seen by whoever reads the store next. Each
 * record has a setDefaultPara that takes its values in one call, and the node overrides the XML
 * hooks of NodeBase in a DOM and a stream form. A small namespace at the end turns the project
 * password into the form that the general settings keep.
 */
#pragma once
// Process-wide store of the user's preferences, read from the preference file
// beside the program when first used. Reading a preference file also hands
// the processor cap and the X-residual switch to the algorithms library.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <QAtomicPointer>
#include <QMutex>
#include <QString>

namespace VLT {
namespace Interfaces {

// The constructor is private, so the object comes from the class's own static functions and other
// code cannot create a second one.
class VELTRANEQTNODES_EXPORT nodePreferenceValue : public NodeBase
{
    Q_OBJECT
public:
    // A value type: a copy is a snapshot, and changing it leaves the store as it was. To change
    // the store, work on the reference from getBasicSet().
    struct VELTRANEQTNODES_EXPORT preference_basicSet
    {
        // Defined outside the class, so a value set there in the initialiser list or the body wins
        // over the initialisers next to the fields.
        preference_basicSet();
        preference_basicSet(const preference_basicSet&) = default;
        preference_basicSet& operator=(const preference_basicSet&) = default;
        ~preference_basicSet() = default;

        int getLanguage() const { return mLanguage; }
        quint16 getCoreNum() const { return mCoreNum; }
        bool getCalculateXResidual() const { return mCalculateXResidual; }
        // Tells whether the user name and cipher are in use. setDefaultPara clears both when it is
        // given false.
        bool getBEncryption() const { return mBprojectEncryption; }
        QString getSavePath() const { return mSavePath; }
        QString getOpenPath() const { return mOpenPath; }
        QString getUserName() const { return mUserName; }
        // The protected form only; the clear password is never kept.
        QString getCipher() const { return mCipher; }

        // The two path setters change the record in memory and nothing more. The other fields have
        // no setter of their own and go through setDefaultPara.
        void setSavePath(const QString& path) { mSavePath = path; }
        void setOpenPath(const QString& path) { mOpenPath = path; }

        // Without protection the user name and password are cleared. A
        // password not yet in protected form is stored as its salted digest.
        bool setDefaultPara(const int& language, const quint16& coreNum, const bool& calculateXResidual,
                            const QString& savePath, const QString& openPath, const QString& userName,
                            const QString& cipher, const bool& projectEncryption);

        int mLanguage = 1; // 0 Chinese, 1 English
        // Sixteen unsigned bits: a wider number wraps when converted, so 65537 arrives as 1 and -1
        // as 65535. Check the range before converting.
        quint16 mCoreNum = 1;
        bool mCalculateXResidual = false;
        QString mSavePath;
        QString mOpenPath;
        QString mUserName;
        // The field is public, and assigning to it directly skips the digesting done by
        // setDefaultPara. Pass the text through PreferenceCipher::protect first.
        QString mCipher;
        bool mBprojectEncryption = false;
    };

    // Five free texts, all empty in a record that has not been filled.
    struct VELTRANEQTNODES_EXPORT preference_reportSet
    {
        QString getUser() const { return mUser; }
        QString getCompany() const { return mCompany; }
        QString getFileName() const { return mFileName; }
        QString getPurpose() const { return mPurpose; }
        QString getRemark() const { return mRemark; }
        // With five strings in a row the compiler cannot notice two swapped arguments. The order
        // is that of the fields below.
        bool setDefaultPara(const QString& user, const QString& company, const QString& fileName,
                            const QString& purpose, const QString& remark);

        QString mUser;
        QString mCompany;
        QString mFileName;
        QString mPurpose;
        QString mRemark;
    };

    // The texts that describe one data record. Nothing in the types restricts them, so an empty
    // text is a valid value for any of them.
    struct VELTRANEQTNODES_EXPORT preference_database
    {
        QString getRecordName() const { return mRecordName; }
        QString getRecordUserName() const { return mRecordUserName; }
        QString getCompanyName() const { return mCompanyName; }
        QString getRecordDateTime() const { return mRecordDateTime; }
        QString getDataQuality() const { return mDataQuality; }
        QString getInstrumentCategory() const { return mInstrumentCategory; }
        QString getInstrumentName() const { return mInstrumentName; }
        QString getInstrumentModel() const { return mInstrumentModel; }
        QString getSampleName() const { return mSampleName; }
        QString getExperimentCondition() const { return mExperimentCondition; }
        QString getDataFileType() const { return mDataFileType; }
        QString getNote1() const { return mNote1; }
        QString getNote2() const { return mNote2; }
        // Thirteen arguments of the same type, in the order of the fields below. A new field
        // inserted in the middle shifts the later arguments, and a call with the wrong order still
        // compiles.
        bool setDefaultPara(const QString& recordName, const QString& recordUserName, const QString& companyName,
                            const QString& recordDateTime, const QString& dataQuality,
                            const QString& instrumentCategory, const QString& instrumentName,
                            const QString& instrumentModel, const QString& sampleName,
                            const QString& experimentCondition, const QString& dataFileType, const QString& note1,
                            const QString& note2);

        QString mRecordName;
        QString mRecordUserName;
        QString mCompanyName;
        // Kept as text, not as a QDateTime, so the type enforces no format and comparing two
        // values compares characters.
        QString mRecordDateTime;
        QString mDataQuality;
        QString mInstrumentCategory;
        QString mInstrumentName;
        QString mInstrumentModel;
        QString mSampleName;
        QString mExperimentCondition;
        QString mDataFileType;
        QString mNote1;
        QString mNote2;
    };

    struct VELTRANEQTNODES_EXPORT preference_aboutCompany
    {
        bool getAcceptUpdata() const { return mBAcceptUpdata; }
        bool getSendInformation() const { return mBSendInformation; }
        bool getAcceptInformation() const { return mBAcceptInformation; }
        QString getSentEmail() const { return mSentEail; }
        QString getAcceptEail() const { return mAcceptEail; }
        // The switches come in as int and are held as bool, so a number other than 0 or 1 cannot
        // be read back. The addresses stand between the switches, not after them.
        bool setDefaultPara(int acceptUpdata, int sendInformation, const QString& sentEmail, int acceptInformation,
                            const QString& acceptEmail);

        bool mBAcceptUpdata = false;
        bool mBSendInformation = false;
        QString mSentEail;
        bool mBAcceptInformation = false;
        QString mAcceptEail;
    };

    // The class owns the object. Do not delete the pointer, and do not use it, or a reference to
    // one of the records, after releaseInstance().
    static nodePreferenceValue* Instance();
    // Destroys the store without writing it.
    static void releaseInstance();

    ~nodePreferenceValue() override;

    // Returns a reference into the node, valid as long as the node lives. Bind it to a reference
    // to edit the store; storing it in a plain variable makes a copy.
    virtual preference_basicSet& getBasicSet() { return m_basicSet; }
    virtual preference_reportSet& getReportSet() { return m_reportSet; }
    virtual preference_database& getDataBaseSet() { return m_dataBaseSet; }
    virtual preference_aboutCompany& getAboutCompanySet() { return m_aboutCompany; }

    // The DOM form of the XML hooks. They are overrides, so code that holds a NodeBase pointer
    // reaches them too.
    void ReadFromXML(QDomElement& element) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML(QDomDocument& doc, QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML(QXmlStreamWriter& writer) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Save3XML_Attributes(QXmlStreamWriter& writer) override;
    void Save3XML_Labels(QXmlStreamWriter& writer) override;
    // The stream form of reading. A QXmlStreamReader moves forward only, so an element that one of
    // these hooks has passed cannot be visited again.
    void Read3FromXML(QXmlStreamReader& reader) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

    // applicationDirPath + "/Preference Set.VT.xml"
    static QString preferenceFilePath();

private:
    nodePreferenceValue(const QString& name, NodeBase* parent);
    void readPreferenceFile();

    // Atomic, so a thread can look at the pointer without holding the mutex.
    static QAtomicPointer<nodePreferenceValue> m_instance;
    static QMutex m_createMutex;

    // The records are held by value and live exactly as long as the node.
    preference_basicSet m_basicSet;
    preference_reportSet m_reportSet;
    preference_database m_dataBaseSet;
    preference_aboutCompany m_aboutCompany;
};

// Salted one-way form of the project password, "sha256$<salt hex>$<digest hex>".
namespace PreferenceCipher {
// Tells text already in the form above from clear text, which lets protect() be applied twice
// without digesting a digest. As each digest gets a fresh salt, protecting one password twice
// gives two different strings; comparing them as text does not show whether the passwords match.
VELTRANEQTNODES_EXPORT bool isProtected(const QString& text);
// Protected text unchanged, empty stays empty, anything else is digested with
// a fresh random salt.
VELTRANEQTNODES_EXPORT QString protect(const QString& text);
} // namespace PreferenceCipher

} // namespace Interfaces
} // namespace VLT
