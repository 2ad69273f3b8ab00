/*
 * Holds one process-wide set of preferences in four records and moves it between memory, XML and
 * two global settings. The first Instance() call creates the store, publishes it and loads the
 * preference file through ReadFromXML_Content, which fills the records and sets gOpenMP_core_num
 * and gCalculate_x_residual. Saving goes the other way: the DOM and stream writers share one
 * template per group, so both forms carry the same attribute names. PreferenceCipher replaces a
 * password with a salted hash in setDefaultPara and again on writing.
 */
#include "nodePreferenceValue.h"

#include "core/VeltraneDLL.h"
#include "io/XmlDepth.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <array>

namespace VLT {
namespace Interfaces {

// ------------------------------------------------------------------ password

namespace PreferenceCipher {

namespace {
// Start of each text that protect builds; the pattern in isProtected spells out the same
// characters, so the two must change together.
const QString kPrefix = QStringLiteral("sha256$");

// Hashes the raw salt bytes followed by the UTF-8 text. Changing that order or encoding would make
// a recomputed digest differ from the one already stored.
QByteArray digest(const QByteArray& salt, const QString& text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(text.toUtf8());
    return hash.result();
}
} // namespace

// Checks the form alone. Upper-case hex digits or a shorter salt do not match, so protect would
// hash such text like a plain password.
bool isProtected(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^sha256\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    return form.match(text).hasMatch();
}

// One-way: a password can only be checked by hashing it with the salt kept in the result. A new
// salt is drawn each time, so equal passwords give different strings. A new result has 7 + 32 + 1
// + 64 = 104 characters.
QString protect(const QString& text)
{
    // Protected text must pass unchanged because setDefaultPara and writeBasic both call this on
    // the same value; hashing a hash would lose the match with the password.
    if (text.isEmpty() || isProtected(text))
        return text;
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), int(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
    return kPrefix + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
           + QString::fromLatin1(digest(salt, text).toHex());
}

} // namespace PreferenceCipher

// ------------------------------------------------------------------- records

nodePreferenceValue::preference_basicSet::preference_basicSet()
    : mSavePath(QDir::currentPath())
    , mOpenPath(QDir::currentPath())
{
}

// Takes the values as given, without range checks, and always returns true. The name and the
// password are kept only while encryption is on.
bool nodePreferenceValue::preference_basicSet::setDefaultPara(const int& language, const quint16& coreNum,
                                                              const bool& calculateXResidual,
                                                              const QString& savePath, const QString& openPath,
                                                              const QString& userName, const QString& cipher,
                                                              const bool& projectEncryption)
{
    mLanguage = language;
    mCoreNum = coreNum;
    mCalculateXResidual = calculateXResidual;
    mSavePath = savePath;
    mOpenPath = openPath;
    mBprojectEncryption = projectEncryption;
    if (projectEncryption) {
        mUserName = userName;
        // The record holds the hash, not the typed text. A hash loaded from a file passes through;
        // plain text found there is hashed.
        mCipher = PreferenceCipher::protect(cipher);
    } else {
        mUserName.clear();
        mCipher.clear();
    }
    return true;
}

bool nodePreferenceValue::preference_reportSet::setDefaultPara(const QString& user, const QString& company,
                                                               const QString& fileName, const QString& purpose,
                                                               const QString& remark)
{
    mUser = user;
    mCompany = company;
    mFileName = fileName;
    mPurpose = purpose;
    mRemark = remark;
    return true;
}

// All thirteen arguments have the same type, so swapped ones still compile; keep this order in
// step with the call in ReadFromXML_Content.
bool nodePreferenceValue::preference_database::setDefaultPara(
    const QString& recordName, const QString& recordUserName, const QString& companyName,
    const QString& recordDateTime, const QString& dataQuality, const QString& instrumentCategory,
    const QString& instrumentName, const QString& instrumentModel, const QString& sampleName,
    const QString& experimentCondition, const QString& dataFileType, const QString& note1, const QString& note2)
{
    mRecordName = recordName;
    mRecordUserName = recordUserName;
    mCompanyName = companyName;
    mRecordDateTime = recordDateTime;
    mDataQuality = dataQuality;
    mInstrumentCategory = instrumentCategory;
    mInstrumentName = instrumentName;
    mInstrumentModel = instrumentModel;
    mSampleName = sampleName;
    mExperimentCondition = experimentCondition;
    mDataFileType = dataFileType;
    mNote1 = note1;
    mNote2 = note2;
    return true;
}

// Any non-zero number counts as on, so 2 and -1 both give true. Addresses are stored even when
// their switch is off.
bool nodePreferenceValue::preference_aboutCompany::setDefaultPara(int acceptUpdata, int sendInformation,
                                                                  const QString& sentEmail, int acceptInformation,
                                                                  const QString& acceptEmail)
{
    mBAcceptUpdata = acceptUpdata != 0;
    mBSendInformation = sendInformation != 0;
    mSentEail = sentEmail;
    mBAcceptInformation = acceptInformation != 0;
    mAcceptEail = acceptEmail;
    return true;
}

// ----------------------------------------------------------------- singleton

QAtomicPointer<nodePreferenceValue> nodePreferenceValue::m_instance;
QMutex nodePreferenceValue::m_createMutex;

nodePreferenceValue* nodePreferenceValue::Instance()
{
    if (nodePreferenceValue* store = m_instance.loadAcquire())
        return store;
    QMutexLocker lock(&m_createMutex);
    // Checked again under the lock: another thread may have created the store while this one
    // waited for the mutex.
    if (!m_instance.loadAcquire()) {
        auto* store = new nodePreferenceValue(QString(), nullptr);
        m_instance.storeRelease(store);
        // Read after publishing so that a reader reaching back through
        // Instance() finds the store instead of building a second one.
        store->readPreferenceFile();
    }
    return m_instance.loadAcquire();
}

// Does nothing when no store exists. Pointers handed out earlier dangle afterwards, and a later
// Instance() builds a new store and reads the file again.
void nodePreferenceValue::releaseInstance()
{
    if (!m_instance.loadAcquire())
        return;
    QMutexLocker lock(&m_createMutex);
    // The pointer becomes null before the destructor runs; if another thread released first, this
    // deletes null, a no-op.
    delete m_instance.fetchAndStoreOrdered(nullptr);
}

nodePreferenceValue::nodePreferenceValue(const QString& name, NodeBase* parent) : NodeBase(name, parent) {}

nodePreferenceValue::~nodePreferenceValue() = default;

// The file lies beside the executable, not in the working folder. applicationDirPath needs an
// existing QCoreApplication, so the first Instance() call has to come after that object is made.
QString nodePreferenceValue::preferenceFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Preference Set.VT.xml");
}

// A file that cannot be opened or that the parser rejects leaves the current records and the two
// globals as they were, with no message.
void nodePreferenceValue::readPreferenceFile()
{
    const QString path = preferenceFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    file.close();
    QDomDocument doc;
    if (!XmlDepth::parse(content, doc))
        return;
    QDomElement root = doc.documentElement();
    ReadFromXML_Content(root);
}

// ----------------------------------------------------------------------- XML

namespace {

// Element names shared by reading and both ways of writing. Renaming one makes existing files lose
// that group without any error.
const QString kBasic = QStringLiteral("m_basicSet");
const QString kReport = QStringLiteral("m_reportSet");
const QString kDataBase = QStringLiteral("m_dataBaseSet");
const QString kAbout = QStringLiteral("m_aboutCompany");

// An absent attribute keeps the current value; present text that is not a
// number reads as 0.
QString text(const QDomElement& group, const char* key, const QString& current)
{
    const QString name = QString::fromLatin1(key);
    return group.hasAttribute(name) ? group.attribute(name) : current;
}

int integer(const QDomElement& group, const char* key, int current)
{
    const QString name = QString::fromLatin1(key);
    return group.hasAttribute(name) ? group.attribute(name).toInt() : current;
}

// Only numbers count: "1" and "2" read as true, "0" as false, and the word "true" also as false
// because it is not a number.
bool flag(const QDomElement& group, const char* key, bool current)
{
    return integer(group, key, current ? 1 : 0) != 0;
}

// Parsed as an unsigned 16-bit number: "8" gives 8, while "70000" and "-1" do not fit and give 0.
quint16 coreNumber(const QDomElement& group, quint16 current)
{
    const QString name = QStringLiteral("mCoreNum");
    return group.hasAttribute(name) ? group.attribute(name).toUShort() : current;
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Writers of one group, shared by the DOM and the stream form.
template<typename SetAttribute>
void writeBasic(const nodePreferenceValue::preference_basicSet& b, SetAttribute set)
{
    set("mLanguage", QString::number(b.mLanguage));
    set("mCoreNum", QString::number(b.mCoreNum));
    set("mSavePath", b.mSavePath);
    set("mOpenPath", b.mOpenPath);
    set("mBprojectEncryption", flagText(b.mBprojectEncryption));
    set("mCalculateXResidual", flagText(b.mCalculateXResidual));
    set("mUserName", b.mBprojectEncryption ? b.mUserName : QString());
    // Only the protected form reaches a file.
    set("mCipher", b.mBprojectEncryption ? PreferenceCipher::protect(b.mCipher) : QString());
}

template<typename SetAttribute>
void writeReport(const nodePreferenceValue::preference_reportSet& r, SetAttribute set)
{
    set("mUser", r.mUser);
    set("mCompany", r.mCompany);
    set("mFileName", r.mFileName);
    set("mPurpose", r.mPurpose);
    set("mRemark", r.mRemark);
}

template<typename SetAttribute>
void writeDataBase(const nodePreferenceValue::preference_database& d, SetAttribute set)
{
    set("mRecordName", d.mRecordName);
    set("mRecordUserName", d.mRecordUserName);
    set("mCompanyName", d.mCompanyName);
    set("mRecordDateTime", d.mRecordDateTime);
    set("mDataQuality", d.mDataQuality);
    set("mInstrumentCategory", d.mInstrumentCategory);
    set("mInstrumentName", d.mInstrumentName);
    set("mInstrumentModel", d.mInstrumentModel);
    set("mSampleName", d.mSampleName);
    set("mExperimentCondition", d.mExperimentCondition);
    set("mDataFileType", d.mDataFileType);
    set("mNote1", d.mNote1);
    set("mNote2", d.mNote2);
}

// An address is written as empty while its switch is off. An empty attribute still counts as
// present, so loading that file clears the address in memory.
template<typename SetAttribute>
void writeAbout(const nodePreferenceValue::preference_aboutCompany& a, SetAttribute set)
{
    set("mBAcceptUpdata", flagText(a.mBAcceptUpdata));
    set("mBSendInformation", flagText(a.mBSendInformation));
    set("mSentEail", a.mBSendInformation ? a.mSentEail : QString());
    set("mBAcceptInformation", flagText(a.mBAcceptInformation));
    set("mAcceptEail", a.mBAcceptInformation ? a.mAcceptEail : QString());
}

} // namespace

void nodePreferenceValue::ReadFromXML(QDomElement& element) { ReadFromXML_Content(element); }

// Missing groups need no special case: firstChildElement then returns a null element without
// attributes, so each helper falls back to the current value.
void nodePreferenceValue::ReadFromXML_Content(QDomElement& element)
{
    {
        const QDomElement g = element.firstChildElement(kBasic);
        preference_basicSet& b = m_basicSet;
        // The globals are assigned even when the group is absent. With 4 in the record and no
        // attribute, both become 4; with "8" in the file, both become 8.
        gOpenMP_core_num = coreNumber(g, b.mCoreNum);
        gCalculate_x_residual = flag(g, "mCalculateXResidual", b.mCalculateXResidual);
        const bool encryption = flag(g, "mBprojectEncryption", b.mBprojectEncryption);
        const int language = integer(g, "mLanguage", b.mLanguage);
        const quint16 coreNum = gOpenMP_core_num;
        const bool xResidual = gCalculate_x_residual;
        // Going through setDefaultPara applies the password rule: if encryption reads as off, the
        // name and password in the file are dropped.
        b.setDefaultPara(language, coreNum, xResidual, text(g, "mSavePath", b.mSavePath),
                         text(g, "mOpenPath", b.mOpenPath), text(g, "mUserName", b.mUserName),
                         text(g, "mCipher", b.mCipher), encryption);
    }
    {
        const QDomElement g = element.firstChildElement(kReport);
        preference_reportSet& r = m_reportSet;
        r.setDefaultPara(text(g, "mUser", r.mUser), text(g, "mCompany", r.mCompany),
                         text(g, "mFileName", r.mFileName), text(g, "mPurpose", r.mPurpose),
                         text(g, "mRemark", r.mRemark));
    }
    {
        const QDomElement g = element.firstChildElement(kDataBase);
        preference_database& d = m_dataBaseSet;
        d.setDefaultPara(text(g, "mRecordName", d.mRecordName), text(g, "mRecordUserName", d.mRecordUserName),
                         text(g, "mCompanyName", d.mCompanyName), text(g, "mRecordDateTime", d.mRecordDateTime),
                         text(g, "mDataQuality", d.mDataQuality),
                         text(g, "mInstrumentCategory", d.mInstrumentCategory),
                         text(g, "mInstrumentName", d.mInstrumentName),
                         text(g, "mInstrumentModel", d.mInstrumentModel), text(g, "mSampleName", d.mSampleName),
                         text(g, "mExperimentCondition", d.mExperimentCondition),
                         text(g, "mDataFileType", d.mDataFileType), text(g, "mNote1", d.mNote1),
                         text(g, "mNote2", d.mNote2));
    }
    {
        const QDomElement g = element.firstChildElement(kAbout);
        preference_aboutCompany& a = m_aboutCompany;
        a.mBAcceptUpdata = flag(g, "mBAcceptUpdata", a.mBAcceptUpdata);
        a.mBSendInformation = flag(g, "mBSendInformation", a.mBSendInformation);
        a.mBAcceptInformation = flag(g, "mBAcceptInformation", a.mBAcceptInformation);
        a.mSentEail = text(g, "mSentEail", a.mSentEail);
        a.mAcceptEail = text(g, "mAcceptEail", a.mAcceptEail);
    }
}

void nodePreferenceValue::Save2XML(QDomDocument& doc, QDomElement& element) { Save2XML_Content(doc, element); }

// Appends new groups without looking for old ones, so element should hold none yet: reading takes
// the first match and would see the older group.
void nodePreferenceValue::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    auto group = [&doc, &element](const QString& name) {
        // QDomElement is a handle to a shared node, so attributes set after the append, through
        // the returned copy, still land in the document.
        QDomElement g = doc.createElement(name);
        element.appendChild(g);
        return g;
    };
    QDomElement basic = group(kBasic);
    writeBasic(m_basicSet, [&basic](const char* key, const QString& value) { basic.setAttribute(key, value); });
    QDomElement report = group(kReport);
    writeReport(m_reportSet, [&report](const char* key, const QString& value) { report.setAttribute(key, value); });
    QDomElement dataBase = group(kDataBase);
    writeDataBase(m_dataBaseSet,
                  [&dataBase](const char* key, const QString& value) { dataBase.setAttribute(key, value); });
    QDomElement about = group(kAbout);
    writeAbout(m_aboutCompany, [&about](const char* key, const QString& value) { about.setAttribute(key, value); });
}

void nodePreferenceValue::Save3XML_Content(QXmlStreamWriter& writer)
{
    auto set = [&writer](const char* key, const QString& value) {
        writer.writeAttribute(QString::fromLatin1(key), value);
    };
    // QXmlStreamWriter accepts attributes only right after a start tag, so each group is opened,
    // filled and closed before the next begins.
    writer.writeStartElement(kBasic);
    writeBasic(m_basicSet, set);
    writer.writeEndElement();
    writer.writeStartElement(kReport);
    writeReport(m_reportSet, set);
    writer.writeEndElement();
    writer.writeStartElement(kDataBase);
    writeDataBase(m_dataBaseSet, set);
    writer.writeEndElement();
    writer.writeStartElement(kAbout);
    writeAbout(m_aboutCompany, set);
    writer.writeEndElement();
}

// The store never travels in a project file's stream form.
void nodePreferenceValue::Save3XML(QXmlStreamWriter&) {}
void nodePreferenceValue::Save3XML_Attributes(QXmlStreamWriter&) {}
void nodePreferenceValue::Save3XML_Labels(QXmlStreamWriter&) {}
// Reading is empty as well: the stream is not advanced and the records keep their values.
void nodePreferenceValue::Read3FromXML(QXmlStreamReader&) {}
void nodePreferenceValue::Read3FromXML_Content(QXmlStreamReader&) {}
void nodePreferenceValue::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void nodePreferenceValue::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
